// The event table: each control's event to its handler in the window's logic.

#include <QAction>
#include <QPushButton>
#include <QToolButton>

#include <optional>

#include "gui/colour_grid.h"
#include "gui/drawing_area.h"
#include "gui/main_window.h"
#include "gui/radio_group.h"

namespace {

std::optional<trelvo::MouseButton> mouse_button(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return trelvo::MouseButton::Left;
    case Qt::RightButton: return trelvo::MouseButton::Right;
    case Qt::MiddleButton: return trelvo::MouseButton::Middle;
    default: return std::nullopt;
    }
}

}  // namespace

void MainWindow::bind_events()
{
    using F = trelvo::TForm1;
    // Until the first activation there is no centre to draw from: a press or a key then is
    // ignored, never kept for later.
    auto on = [this](auto* sender, auto signal, void (F::*handler)()) {
        connect(sender, signal, this, [this, handler] {
            if (!activated_) return;
            (form_.*handler)();
            announce();
        });
    };

    on(c_.SpeedButton1, &QToolButton::clicked, &F::SpeedButton1Click);
    on(c_.SpeedButton2, &QToolButton::clicked, &F::SpeedButton2Click);
    on(c_.SpeedButton3, &QToolButton::clicked, &F::SpeedButton3Click);
    on(c_.SpeedButton4, &QToolButton::clicked, &F::SpeedButton4Click);
    on(c_.RadioGroup1, &RadioGroup::clicked, &F::RadioGroup1Click);
    on(c_.Button1, &QPushButton::clicked, &F::Button1Click);
    on(c_.Button2, &QPushButton::clicked, &F::Button2Click);
    on(c_.RadioGroup3, &RadioGroup::clicked, &F::RadioGroup3Click);
    on(c_.RadioGroup2, &RadioGroup::clicked, &F::RadioGroup2Click);
    on(c_.ColorGrid1, &ColourGrid::changed, &F::ColorGrid1Change);
    on(c_.ColorGrid2, &ColourGrid::changed, &F::ColorGrid2Change);
    on(c_.SpeedButton5, &QToolButton::clicked, &F::SpeedButton5Click);
    on(c_.SpeedButton6, &QToolButton::clicked, &F::SpeedButton6Click);
    on(c_.SpeedButton7, &QToolButton::clicked, &F::SpeedButton7Click);
    on(c_.SpeedButton8, &QToolButton::clicked, &F::SpeedButton8Click);
    // Start and stop show whether the recorder runs, whatever a press did or did not change;
    // a press on the one already down keeps it down.
    for (QToolButton* b : {c_.SpeedButton7, c_.SpeedButton8})
        connect(b, &QToolButton::clicked, this, [this] {
            c_.SpeedButton7->setChecked(form_.state().optager);
            c_.SpeedButton8->setChecked(!form_.state().optager);
        });
    on(c_.Afslut1, &QAction::triggered, &F::Afslut1Click);
    on(c_.Kvadratgitter90grader1, &QAction::triggered, &F::Kvadratgitter90grader1Click);
    on(c_.Kvadratgitter45grader1, &QAction::triggered, &F::Kvadratgitter45grader1Click);
    on(c_.Isometriskgitter1, &QAction::triggered, &F::Isometriskgitter1Click);
    // Printing, the clipboard and the help.
    on(c_.Udskrivbillede1, &QAction::triggered, &F::Udskrivbillede1Click);
    on(c_.Kopierbilledetilklippebord1, &QAction::triggered, &F::Kopierbilledetilklippebord1Click);
    on(c_.Vejledning1, &QAction::triggered, &F::Vejledning1Click);
    // File commands
    on(c_.Gembillede1, &QAction::triggered, &F::Gembillede1Click);
    on(c_.Gemoptagelse1, &QAction::triggered, &F::Gemoptagelse1Click);
    on(c_.Hentbillede1, &QAction::triggered, &F::Hentbillede1Click);
    on(c_.Gem1, &QAction::triggered, &F::Gem1Click);

    connect(c_.PaintBox1, &DrawingArea::released, this, [this](Qt::MouseButton b, int x, int y) {
        if (!activated_) return;
        if (const auto button = mouse_button(b)) {
            form_.PaintBox1MouseUp(*button, x, y);
            c_.PaintBox1->update();
            announce();
        }
    });
    // The screen canvas follows the drawing area; once the window is up, a new size is
    // a moment the picture is rebuilt, as a system repaint would.
    connect(c_.PaintBox1, &DrawingArea::resized, this, [this](int w, int h) {
        form_.skaerm_stoerrelse(w, h);
        repaint_drawing();
    });
}
