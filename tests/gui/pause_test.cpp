// At a pause after drawing, the window rebuilds the picture through the rebuild cache, so
// that the first undo after a long session drawn live finds checkpoints. The rebuild must
// leave the picture exactly as drawn, and must never run while a box is open in the middle
// of a handler.
#include <QMessageBox>
#include <QTest>

#include "tests/gui/window_fixture.h"
#include "turtle/keys.h"

namespace {

class PauseTest : public WindowTest {
public:
    // Live drawing: steps, and fills of the open lattice, each dear enough for a checkpoint.
    void draw()
    {
        trelvo::TForm1& form = window->form();
        for (int i = 0; i < 6; ++i) {
            form.AppMessage(trelvo::WM_KEYDOWN, 38u);
            form.AppMessage(trelvo::WM_KEYDOWN, 39u);
            form.PaintBox1MouseUp(trelvo::MouseButton::Right, state().midt_x + 7 + 40 * i, state().midt_y + 9);
        }
    }
    std::size_t checkpoints() { return window->form().genopbygning().checkpoint_count(); }
    std::vector<raster::Colour> screen() { return window->form().skaerm().pixels(); }
};

TEST_F(PauseTest, APauseGivesTheCacheItsCheckpointsAndLeavesThePictureAsDrawn)
{
    draw();
    ASSERT_EQ(checkpoints(), 0u) << "live drawing takes no checkpoint";
    const auto drawn = screen();
    const std::size_t actions = state().billede.size();

    QTest::qWait(600);
    EXPECT_GT(checkpoints(), 0u);
    EXPECT_EQ(screen(), drawn);
    EXPECT_EQ(state().billede.size(), actions);
}

TEST_F(PauseTest, NoRebuildWhileABoxIsOpen)
{
    // A box a handler waits for: the window keeps its hands off the picture meanwhile.
    QMessageBox box(QMessageBox::Question, "Trelvo", "?", QMessageBox::Yes | QMessageBox::No, window.get());
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == &box; }));
    draw();
    QTest::qWait(600);
    EXPECT_EQ(checkpoints(), 0u);

    box.close();
    QTest::qWait(600);
    EXPECT_GT(checkpoints(), 0u);
}

}  // namespace
