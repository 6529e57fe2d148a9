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
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> QtDialogs::name(QWidget* owner, const QString& caption)
{
    QInputDialog box(owner);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(caption);
    box.setLabelText(QString());
    box.setTextValue(QString());
    if (auto* field = box.findChild<QLineEdit*>()) field->setMaxLength(kLongestName);
    // Centred on the screen, where the name box has always appeared. The box settles its
    // size only as it is shown, so it is shown (modal already) before it is placed.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        QRect r = box.frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        box.move(r.topLeft());
    }
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}
