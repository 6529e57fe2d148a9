// The print dialog and the name box of the real program.

#include <QGuiApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include "gui/dialogs.h"

namespace {

constexpr int kLongestName = 255;

}  // namespace

bool QtDialogs::print_setup(QWidget* owner, QPrinter& printer)
{
    QPrintDialog dialog(&printer, owner);
    // One page and no selection: only the printer, the file and the paper are choices.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    give_focus_back(owner);
    return accepted;
}

std::optional<QString> QtDialogs::name(QWidget* owner, const QString& caption)
{
    bool swell = false;
    return name_box(owner, caption, QString(), swell);
}

std::optional<QString> QtDialogs::name_for_print(QWidget* owner, const QString& caption, const QString& swell_text,
                                                 bool& swell)
{
    return name_box(owner, caption, swell_text, swell);
}

std::optional<QString> QtDialogs::name_box(QWidget* owner, const QString& caption, const QString& swell_text,
                                           bool& swell)
{
    QInputDialog box(owner);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(caption);
    box.setLabelText(QString());
    box.setTextValue(QString());
    // The caption is the box's only text, in its title bar; the box is wide enough for it
    // ("Write your name" and its kin) beside the title bar's buttons, whose font the window
    // manager picks, so with room to spare. The box's layout sizes it from the field.
    if (auto* field = box.findChild<QLineEdit*>()) {
        field->setMaxLength(kLongestName);
        field->setMinimumWidth(box.fontMetrics().horizontalAdvance(caption) * 3 / 2 + 160);
    }
    QCheckBox* swell_box = nullptr;
    if (!swell_text.isEmpty()) {
        // Below the field, before the buttons: the choice belongs to what is printed.
        swell_box = new QCheckBox(swell_text, &box);
        swell_box->setObjectName(QStringLiteral("Swell"));
        if (auto* column = qobject_cast<QBoxLayout*>(box.layout())) column->insertWidget(column->count() - 1, swell_box);
    }
    // Centred on the screen, where the name box has always appeared. The box settles its
    // size only as it is shown, so it is shown (modal already) before it is placed.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    centre_on_screen(box, owner);
    const bool accepted = box.exec() == QDialog::Accepted;
    give_focus_back(owner);
    if (!accepted) return std::nullopt;
    swell = swell_box && swell_box->isChecked();
    return box.textValue();
}
