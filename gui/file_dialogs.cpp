// The real file dialogs behind the file commands.

#include <QFileDialog>

#include "gui/dialogs.h"

namespace {

void set_up(QFileDialog& d, const Dialogs::FileChoice& choice)
{
    d.setNameFilters(choice.filters);
    if (choice.filter >= 0 && choice.filter < choice.filters.size())
        d.selectNameFilter(choice.filters.at(choice.filter));
    d.setDefaultSuffix(choice.suffix);
    if (!choice.preset.isEmpty()) d.selectFile(choice.preset);
}

QString chosen(QFileDialog& d)
{
    if (d.exec() != QDialog::Accepted) return {};
    const QStringList files = d.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

}  // namespace

QString QtDialogs::save_file(QWidget* owner, const FileChoice& choice)
{
    QFileDialog d(owner, choice.title);
    d.setObjectName(QStringLiteral("SaveDialog1"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    // Any name, new or old: a dialog that took existing files only would refuse every new one.
    d.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog adds the default suffix before it asks about replacing, so typing "hus"
    // asks about hus.tb2; a platform dialog may ask about "hus" and then replace hus.tb2
    // without a word.
    d.setOption(QFileDialog::DontUseNativeDialog);
    set_up(d, choice);
    return chosen(d);
}

QString QtDialogs::open_file(QWidget* owner, const FileChoice& choice)
{
    QFileDialog d(owner, choice.title);
    d.setObjectName(QStringLiteral("OpenDialog1"));
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setOption(QFileDialog::DontUseNativeDialog);
    set_up(d, choice);
    return chosen(d);
}
