// What the screen reader hears beyond the names of the controls: after every action the
// sentence the window's logic made for it, and the whole picture in words on Ctrl+I.

#include <QAction>
#include <QMenu>

#include "app/egne_tekster.h"
#include "gui/accessibility.h"
#include "gui/colour_grid.h"
#include "gui/main_window.h"

void MainWindow::build_speech()
{
    describe_ = c_.Rediger1->addAction(QString());
    describe_->setObjectName(QStringLiteral("Beskrivbilledet1"));
    describe_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    describe_->setShortcutContext(Qt::WindowShortcut);
    connect(describe_, &QAction::triggered, this, [this] {
        if (activated_) form_.Beskrivbilledet1Click();
    });
    // Each arrow on a colour grid says the colour it reached.
    for (ColourGrid* grid : {c_.ColorGrid1, c_.ColorGrid2})
        connect(grid, &ColourGrid::changed, this, [this, grid] {
            if (activated_ && grid->hasFocus())
                speak(grid->accessibleName() + QStringLiteral(", ") + grid->value_text());
        });
}

void MainWindow::speak(const QString& sentence)
{
    announce_text(this, sentence);
}
