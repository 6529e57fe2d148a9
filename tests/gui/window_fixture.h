#pragma once
// A shown, activated main window on the offscreen platform.

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "gui/main_window.h"
#include "tests/gui/scripted_dialogs.h"

inline void open_window(MainWindow& w)
{
    w.create();
    w.show_maximised();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.activated(); }));
    ASSERT_EQ(QApplication::activeWindow(), &w);
}

// Public throughout, so tables of cases can reach into it.
class WindowTest : public ::testing::Test {
public:
    void SetUp() override { open(); }

    void open()
    {
        dialogs = std::make_unique<ScriptedDialogs>();
        window = std::make_unique<MainWindow>(*dialogs);
        open_window(*window);
    }

    trelvo::State& state() { return window->form().state(); }
    const Controls& c() const { return window->controls(); }

    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<MainWindow> window;
};
