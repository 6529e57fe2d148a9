// The real name box of the print command: its look, Enter for OK and Esc for Cancel.

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "gui/dialogs.h"

namespace {

// What the timer saw of the input box; reset before each call so one call's findings never carry
// over into the next.
struct Seen {
    bool shown = false;
    QString title, label;
    int max_length = 0;
    bool empty = false;
    bool centred = false;
    bool modal = false;
    bool wide_enough = false;
    int width = 0, needed = 0;
};

TEST(NameBox, CaptionEmptyPromptAndFieldCentredAndModal_EnterTakesTheNameEscCancels)
{
    QtDialogs dialogs;
    Seen seen;
    // Arms a 200 ms one-shot timer that fires inside the modal loop of dialogs.name, records the
    // active input box, types `typed` into its field and presses `key` to end it.
    const auto look = [&](const QString& typed, Qt::Key key) {
        seen = Seen{};
        QTimer::singleShot(200, [&, typed, key] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            // With no input box open by then, nothing is recorded and the assertions on `shown`
            // fail instead of the test hanging.
            if (!box) return;
            seen.shown = true;
            seen.title = box->windowTitle();
            seen.label = box->labelText();
            seen.modal = box->isModal();
            // The caption in the title bar beside a window manager's buttons (about 100
            // pixels of them), in a title font up to a third larger than the box's own.
            seen.width = box->width();
            // Title width plus a third, plus 100; e.g. a title 150 pixels wide needs 300.
            seen.needed = box->fontMetrics().horizontalAdvance(seen.title) * 4 / 3 + 100;
            seen.wide_enough =
                box->width() >= box->fontMetrics().horizontalAdvance(seen.title) * 4 / 3 + 100;
            auto* field = box->findChild<QLineEdit*>();
            seen.max_length = field ? field->maxLength() : 0;
            seen.empty = field && field->text().isEmpty();
            const QPoint middle = box->frameGeometry().center();
            // Centred means the frame's middle is within 2 pixels, counted as the sum of x and y
            // offsets, of the middle of the screen's available area.
            seen.centred =
                (middle - box->screen()->availableGeometry().center()).manhattanLength() <= 2;
            if (field) QTest::keyClicks(field, typed);
            // Without a field the key goes to the box itself, so Escape can still close it.
            QTest::keyClick(field ? static_cast<QWidget*>(field) : box, key);
        });
    };

    look(QStringLiteral("Åse"), Qt::Key_Return);
    const auto name = dialogs.name(nullptr, QStringLiteral("Skriv dit navn"));
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, QStringLiteral("Skriv dit navn"));
    EXPECT_EQ(seen.label, QString());
    EXPECT_EQ(seen.max_length, 255);
    EXPECT_TRUE(seen.empty);
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.centred);
    EXPECT_EQ(name, QStringLiteral("Åse"));

    look(QStringLiteral("Bo"), Qt::Key_Escape);
    // Escape cancels, so the typed "Bo" is dropped and no name comes back.
    EXPECT_EQ(dialogs.name(nullptr, QStringLiteral("Write your name")), std::nullopt);
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.wide_enough) << "the English caption fits the title bar " << seen.width << " " << seen.needed;
    // Shows the second box does not start with the first box's "Åse".
    EXPECT_TRUE(seen.empty) << "each name box starts empty";
}

}  // namespace
