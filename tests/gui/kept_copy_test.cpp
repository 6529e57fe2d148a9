// The kept copy in the real window: written in a pause after a click, offered before a file
// named from outside opens, and gone after Afslut.

#include <QAction>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <memory>
#include <string>

#include "app/kept_copy.h"
#include "files/drawing_file.h"
#include "tests/gui/window_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

int drawing_files(const trelvo::TempFolder& dir)
{
    int n = 0;
    for (const std::string& name : dir.names())
        if (name.size() > 4 && (name.compare(name.size() - 4, 3, ".tb") == 0 || name.compare(name.size() - 4, 3, ".op") == 0))
            ++n;
    return n;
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

}  // namespace
