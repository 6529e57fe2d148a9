// The print dialog and the name box of the real program.

#include <QGuiApplication>
#include <QInputDialog>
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
    // Centred on the screen, where the name box has always appeared. The box settles its
    // size only as it is shown, so it is shown (modal already) before it is placed.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    centre_on_screen(box, owner);
    const bool accepted = box.exec() == QDialog::Accepted;
    give_focus_back(owner);
    if (!accepted) return std::nullopt;
    return box.textValue();
}
