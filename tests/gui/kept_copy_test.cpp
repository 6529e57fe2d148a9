// The kept copy in the real window: written in a pause after a click, offered before a file
// named from outside opens, kept for later when the question is cancelled, told when it
// cannot be written, and gone after Afslut.

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/kept_copy.h"
#include "files/drawing_file.h"
#include "gui/dialogs.h"
#include "tests/gui/modal_answer.h"
#include "tests/gui/window_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

int drawing_files(const std::filesystem::path& folder)
{
    int n = 0;
    std::error_code e;
    for (const auto& entry : std::filesystem::directory_iterator(folder, e)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && (name.compare(name.size() - 4, 3, ".tb") == 0 || name.compare(name.size() - 4, 3, ".op") == 0))
            ++n;
    }
    return n;
}
int drawing_files(const trelvo::TempFolder& dir) { return drawing_files(dir.path()); }

// A picture of `steps` steps up as its file's bytes.
std::string picture(int steps)
{
    trelvo::Liste l;
    for (int i = 0; i < steps; ++i) trelvo::opdat(l, trelvo::trin, 0, true, 0, -24.0 * i, 0, -24.0 * (i + 1), -90, -90, 1);
    std::string bytes;
    trelvo::files::gem_liste(bytes, 1, 24, 0, 0, l);
    return bytes;
}

TEST(KeptCopyWindow, TheCopyComesInAPauseIsOfferedBeforeAFileAndAfslutRemovesIt)
{
    trelvo::TempFolder dir, files;
    {
        ScriptedDialogs dialogs;
        MainWindow window(dialogs);
        window.keep_copy(dir.path().string());
        open_window(window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.kept_copy() && dialogs.questions.isEmpty(); }));
        QTest::qWait(50);
        window.controls().SpeedButton1->click();
        window.controls().SpeedButton4->click();
        window.controls().SpeedButton1->click();
        // Nothing is written on the click itself; within a second of it, the copy is there.
        EXPECT_EQ(drawing_files(dir), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return drawing_files(dir) == 2; }, 2000));
        // The window goes without its close event: what a killed program leaves.
    }

    {
        trelvo::Liste steps;
        trelvo::opdat(steps, trelvo::trin, 0, true, 0, 0, 0, -24, -90, -90, 1);
        std::string bytes;
        trelvo::files::gem_liste(bytes, 3, 12, 0, 0, steps);
        trelvo::write_bytes(files / "hus.tb3", bytes);
    }
    ScriptedDialogs dialogs;
    dialogs.answers = {true, true};
    MainWindow window(dialogs);
    window.keep_copy(dir.path().string());
    window.open_after_activation(QString::fromStdString(files / "hus.tb3"));
    open_window(window);
    const auto& s = window.form().state();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.model == 3; }));
    // The kept drawing's question first, then the file's own about its lattice.
    ASSERT_EQ(dialogs.questions.size(), 2);
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("Vil du have tegningen tilbage")));
    EXPECT_TRUE(dialogs.questions[1].contains(QStringLiteral("skifte  model")));
    EXPECT_EQ(s.billede.size(), 1u);

    // The file's drawing is in a file: nothing at risk, nothing kept.
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawing_files(dir) == 0; }, 2000));
    window.controls().SpeedButton1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawing_files(dir) == 2; }, 2000));
    dialogs.answers = {true};
    window.controls().Afslut1->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(dir.names().empty());
}

// The real question tells a cancel from No: Esc and closing the box are no answer at all.
TEST(KeptCopyWindow, TheQuestionTellsACancelFromNo)
{
    struct Case {
        const char* what;
        std::function<void(QMessageBox&)> give;
        Dialogs::Answer answer;
    } cases[] = {
        {"Enter", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, Dialogs::Answer::yes},
        {"No clicked", [](QMessageBox& b) { b.button(QMessageBox::No)->click(); }, Dialogs::Answer::no},
        {"No by the keyboard", [](QMessageBox& b) {
             b.button(QMessageBox::No)->setFocus();
             QTest::keyClick(b.button(QMessageBox::No), Qt::Key_Space);
         }, Dialogs::Answer::no},
        {"Esc", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, Dialogs::Answer::cancelled},
        {"closed", [](QMessageBox& b) { b.close(); }, Dialogs::Answer::cancelled},
    };
    QtDialogs dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModalAnswer box;
        box.arm(c.give);
        EXPECT_EQ(dialogs.ask(nullptr, QStringLiteral("Bekræft"), QStringLiteral("?")), c.answer);
        EXPECT_EQ(box.caption, QStringLiteral("Bekræft"));
        // Every answer but Yes is still No to the questions that know only Yes and No.
        box = ModalAnswer();
        box.arm(c.give);
        EXPECT_EQ(dialogs.confirm(nullptr, QStringLiteral("?")), c.answer == Dialogs::Answer::yes);
    }
}

// Esc on the real question is no No: the drawing waits for the next start. The question is
// titled in the interface's language, and a file named from outside is neither drawn behind
// it nor dropped: it opens once the question is answered.
TEST(KeptCopyWindow, EscKeepsTheCopyForLaterAndTheFileFromOutsideOpensAfterTheQuestion)
{
    trelvo::TempFolder dir, files;
    trelvo::write_bytes(dir / "1-1.lock", "");
    trelvo::write_bytes(dir / "1-1.tb1", picture(2));
    trelvo::write_bytes(dir / "1-1.op1", "1\r\n24\r\n");
    trelvo::write_bytes(files / "hus.tb1", picture(1));

    QtDialogs dialogs;
    MainWindow window(dialogs);
    window.keep_copy(dir.path().string());
    window.open_after_activation(QString::fromStdString(files / "hus.tb1"));
    ModalAnswer box;
    std::size_t drawn_while_asked = 99;
    box.arm([&](QMessageBox& b) {
        drawn_while_asked = window.form().state().billede.size();
        QTest::keyClick(&b, Qt::Key_Escape);
    });
    open_window(window);
    const auto& s = window.form().state();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.billede.size() == 1; }));
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.caption, QStringLiteral("Bekræft"));
    EXPECT_TRUE(box.text.contains(QStringLiteral("Vil du have tegningen tilbage")));
    EXPECT_EQ(drawn_while_asked, 0u);
    EXPECT_EQ(trelvo::read_bytes(dir / "1-1.tb1"), picture(2));

    // Offered again at the next start.
    ScriptedDialogs next_dialogs;
    next_dialogs.answers = {true};
    MainWindow next(next_dialogs);
    next.keep_copy(dir.path().string());
    open_window(next);
    ASSERT_TRUE(QTest::qWaitFor([&] { return next.form().state().billede.size() == 2; }));
    EXPECT_EQ(next_dialogs.questions.size(), 1);
}

// A copy that cannot be written is told once, however long the pupil goes on, and once more
// when it can be written again, through the window's own message box.
TEST(KeptCopyWindow, ACopyThatCannotBeWrittenIsToldOnceAndAgainWhenItWorks)
{
    trelvo::TempFolder dir;
    trelvo::write_bytes(dir / "state", "a file where the folder should be");
    ScriptedDialogs dialogs;
    MainWindow window(dialogs);
    window.keep_copy(dir / "state/trelvo");
    window.kept_copy()->retry_after(std::chrono::milliseconds(200));
    open_window(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages.isEmpty(); }));
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Din tegning kan ikke gemmes")));
    for (int i = 0; i < 3; ++i) {
        window.controls().SpeedButton1->click();
        QTest::qWait(1200);
    }
    EXPECT_EQ(dialogs.messages.size(), 1);

    // Mended while the pupil has stopped drawing: the copy is tried again by itself.
    ASSERT_EQ(::unlink((dir / "state").c_str()), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.messages.size() == 2; }, 3000));
    EXPECT_EQ(dialogs.messages[1], QStringLiteral("Din tegning gemmes igen, hvis Trelvo stopper ved et uheld."));
    EXPECT_EQ(drawing_files(dir.path() / "state/trelvo"), 2);
}

}  // namespace
