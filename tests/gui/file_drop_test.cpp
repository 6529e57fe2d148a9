// A drawing file dropped on the window loads as its menu command would; anything else is
// refused at the door and changes nothing.

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fstream>

#include "tests/gui/window_fixture.h"

namespace {

// A turn right and one step to the right, as the program saves them.
const char kTurnAndStep[] =
    "1\r\n24\r\n"
    "3\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n-90\r\n0\r\n"
    "1\r\n0\r\n1\r\n1\r\n0\r\n0\r\n24\r\n0\r\n0\r\n0\r\n";

struct Drop {
    const char* what;
    QList<QUrl> (*urls)(const QTemporaryDir&);
    bool picture_command_enabled;
    bool accepted;
    std::size_t picture_actions;
    std::size_t recording_actions;
};

QUrl file(const QTemporaryDir& d, const char* name)
{
    return QUrl::fromLocalFile(d.filePath(QString::fromLatin1(name)));
}

const Drop kDrops[] = {
    {"a picture", [](const QTemporaryDir& d) { return QList<QUrl>{file(d, "hus.tb1")}; }, true,
     true, 2, 0},
    {"a recording", [](const QTemporaryDir& d) { return QList<QUrl>{file(d, "hus.op1")}; },
     true, true, 0, 2},
    {"a picture while its menu command is disabled",
     [](const QTemporaryDir& d) { return QList<QUrl>{file(d, "hus.tb1")}; }, false, false, 0, 0},
    {"a text file", [](const QTemporaryDir& d) { return QList<QUrl>{file(d, "hus.txt")}; }, true,
     false, 0, 0},
    {"two pictures at once",
     [](const QTemporaryDir& d) { return QList<QUrl>{file(d, "hus.tb1"), file(d, "hus.tb1")}; },
     true, false, 0, 0},
    {"a picture on the web",
     [](const QTemporaryDir&) { return QList<QUrl>{QUrl(QStringLiteral("https://example.org/hus.tb1"))}; },
     true, false, 0, 0},
};

class FileDropTest : public WindowTest {};

TEST_F(FileDropTest, DrawingFilesLoadAsTheirMenuCommandsAndNothingElseIsTaken)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"hus.tb1", "hus.op1", "hus.txt"})
        std::ofstream(dir.filePath(QString::fromLatin1(name)).toStdString(), std::ios::binary)
            << kTurnAndStep;

    for (const Drop& d : kDrops) {
        SCOPED_TRACE(d.what);
        open();
        window->port().aktiver(trelvo::Control::Hentbillede1, d.picture_command_enabled);
        QMimeData data;
        data.setUrls(d.urls(dir));
        const QPoint at = window->rect().center();

        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        EXPECT_EQ(enter.isAccepted(), d.accepted);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
        EXPECT_EQ(drop.isAccepted(), d.accepted);

        // The loading runs once the drop has finished.
        QTest::qWait(20);
        EXPECT_EQ(state().billede.size(), d.picture_actions);
        EXPECT_EQ(state().optagelse.size(), d.recording_actions);
        EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join(u'\n').toStdString();
        if (d.picture_actions > 0) {
            // Loaded as the menu command loads: the turtle at the end of the last action.
            EXPECT_EQ(state().pos_x, state().midt_x + 24);
            EXPECT_EQ(state().retning, 0.0);
        }
    }
}

}  // namespace
