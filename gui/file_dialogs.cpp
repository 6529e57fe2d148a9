// The real file dialogs behind the file commands.

#include <QFileDialog>

#include "gui/dialogs.h"
#include "gui/heard_file_dialog.h"

namespace {

void set_up(QFileDialog& d, const Dialogs::FileChoice& choice)
{
    d.setNameFilters(choice.filters);
    if (choice.filter >= 0 && choice.filter < choice.filters.size())
        d.selectNameFilter(choice.filters.at(choice.filter));
    d.setDefaultSuffix(choice.suffix);
    // A proposal such as "*.tb2" is a filter, already shown as the chosen type; put in the
    // name field, Save would hand it back as a name. Only a real name is proposed there.
    if (!choice.preset.isEmpty() && !choice.preset.contains(QLatin1Char('*')) &&
        !choice.preset.contains(QLatin1Char('?')))
        d.selectFile(choice.preset);
}

bool is_pattern(const QString& name)
{
    const QString last = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    return last.contains(QLatin1Char('*')) || last.contains(QLatin1Char('?'));
}

QString chosen(QFileDialog& d)
{
    for (;;) {
        const bool accepted = d.exec() == QDialog::Accepted;
        if (!accepted) break;
        const QStringList files = d.selectedFiles();
        if (files.isEmpty()) break;
        // A name with "*" or "?" typed in is a filter, never a file: the dialog shows what
        // it matches and stays open, as a pupil expects of a pattern.
        if (is_pattern(files.first())) {
            const QString pattern = files.first().mid(files.first().lastIndexOf(QLatin1Char('/')) + 1);
            d.setNameFilter(pattern);
            d.selectFile(QString());
            continue;
        }
        give_focus_back(d.parentWidget());
        return files.first();
    }
    give_focus_back(d.parentWidget());
    return {};
}

}  // namespace

QString QtDialogs::save_file(QWidget* owner, const FileChoice& choice)
{
    HeardFileDialog d(owner, choice.title, choice.saved_as, choice.missing);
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
    HeardFileDialog d(owner, choice.title, choice.saved_as, choice.missing);
    d.setObjectName(QStringLiteral("OpenDialog1"));
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setOption(QFileDialog::DontUseNativeDialog);
    set_up(d, choice);
    return chosen(d);
}

QString QtDialogs::open_folder(QWidget* owner, const QString& title)
{
    QFileDialog d(owner, title);
    d.setObjectName(QStringLiteral("FolderDialog1"));
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly);
    d.setOption(QFileDialog::DontUseNativeDialog);
    const bool accepted = d.exec() == QDialog::Accepted;
    give_focus_back(owner);
    if (!accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}
