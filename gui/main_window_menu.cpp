// The main menu, every head and item in the order the pupil knows them.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <array>

#include "gui/main_window.h"
#include "gui/menu_walk.h"

using trelvo::Control;

namespace {

// Adds a head to the bar with the given caption and gives it an object name taken from the Latin-1
// name, so other code can find the head by that name with findChild.
QMenu* head(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    set_caption(m->menuAction(), caption);
    return m;
}

// Adds an item at the end of the menu; items therefore appear in the order of the calls below. The
// object name is how caption_gallery_item later finds the gallery item.
QAction* item(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    set_caption(a, caption);
    return a;
}

}  // namespace

// Fills the c_ members that bind_events connects, so this must run before bind_events; connect
// needs a real sender.
void MainWindow::build_menu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    c_.Filer1 = head(bar, "Filer1", QStringLiteral("Filer"));
    // Caption and handler are paired through the member: bind_events sends c_.Gem1 to Gem1Click,
    // whatever this caption says.
    c_.Gem1 = item(c_.Filer1, "Gem1", QStringLiteral("Hent optagelse..."));
    c_.Gemoptagelse1 = item(c_.Filer1, "Gemoptagelse1", QStringLiteral("Gem optagelse..."));
    c_.Hentbillede1 = item(c_.Filer1, "Hentbillede1", QStringLiteral("Hent billede..."));
    c_.Gembillede1 = item(c_.Filer1, "Gembillede1", QStringLiteral("Gem billede..."));
    c_.Udskrivbillede1 = item(c_.Filer1, "Udskrivbillede1", QStringLiteral("Udskriv billede..."));
    // Kept out of c_ and connected straight to open_gallery, not through bind_events' wrapper, so
    // the activated_ test does not apply to it.
    QAction* gallery = item(c_.Filer1, "Klassenstegninger1", QStringLiteral("Klassens tegninger..."));
    connect(gallery, &QAction::triggered, this, &MainWindow::open_gallery);
    c_.Afslut1 = item(c_.Filer1, "Afslut1", QStringLiteral("Afslut"));

    c_.Rediger1 = head(bar, "Rediger1", QStringLiteral("Rediger"));
    c_.Kopierbilledetilklippebord1 = item(c_.Rediger1, "Kopierbilledetilklippebord1",
                                          QStringLiteral("Kopier billede til klippebord"));

    c_.Model1 = head(bar, "Model1", QStringLiteral("Gitter"));
    c_.Kvadratgitter90grader1 =
        item(c_.Model1, "Kvadratgitter90grader1", QStringLiteral("Kvadratgitter (90 grader)"));
    c_.Kvadratgitter45grader1 =
        item(c_.Model1, "Kvadratgitter45grader1", QStringLiteral("Kvadratgitter (45 grader)"));
    c_.Isometriskgitter1 =
        item(c_.Model1, "Isometriskgitter1", QStringLiteral("Isometrisk gitter"));

    // The lattice in use is the checked item, read as such by a screen reader. The marks are
    // set from the window's logic each time the menu opens: a change answered No, a loaded
    // picture or the command line may have left them behind.
    auto* lattices = new QActionGroup(c_.Model1);
    // The index is the model number minus one; this array is the only link between
    // form_.state().model and an item.
    const std::array<QAction*, 3> by_model{c_.Kvadratgitter90grader1, c_.Kvadratgitter45grader1,
                                           c_.Isometriskgitter1};
    for (QAction* a : by_model) {
        a->setCheckable(true);
        lattices->addAction(a);
    }
    auto mark_lattice = [this, by_model] {
        const int model = form_.state().model;
        // With model 3 the loop leaves 90 and 45 unchecked and checks Isometriskgitter1.
        for (int m = 1; m <= 3; ++m) by_model[static_cast<std::size_t>(m - 1)]->setChecked(m == model);
    };
    connect(c_.Model1, &QMenu::aboutToShow, this, mark_lattice);
    // Marks the items once now, from the state form_ holds at build time, as well as on every
    // opening.
    mark_lattice();

    c_.Hjlp1 = head(bar, "Hjlp1", QStringLiteral("Hjælp"));
    c_.Vejledning1 = item(c_.Hjlp1, "Vejledning1", QStringLiteral("Vejledning"));
    // F1 opens the help wherever the focus is in the window.
    c_.Vejledning1->setShortcut(QKeySequence(Qt::Key_F1));
    c_.Vejledning1->setShortcutContext(Qt::WindowShortcut);

    // MenuWalk takes the bar as its parent, so the bar owns it; it filters key presses on these
    // four menus only.
    auto* walk = new MenuWalk(*bar);
    for (QMenu* m : {c_.Filer1, c_.Rediger1, c_.Model1, c_.Hjlp1}) m->installEventFilter(walk);

    // Each pair registers the object under its Control id, which QtPort reads back through
    // window_.control. The gallery item is not registered; it gets its caption from
    // caption_gallery_item.
    enrol(Control::Filer1, c_.Filer1);
    enrol(Control::Gem1, c_.Gem1);
    enrol(Control::Gemoptagelse1, c_.Gemoptagelse1);
    enrol(Control::Hentbillede1, c_.Hentbillede1);
    enrol(Control::Gembillede1, c_.Gembillede1);
    enrol(Control::Udskrivbillede1, c_.Udskrivbillede1);
    enrol(Control::Afslut1, c_.Afslut1);
    enrol(Control::Rediger1, c_.Rediger1);
    enrol(Control::Kopierbilledetilklippebord1, c_.Kopierbilledetilklippebord1);
    enrol(Control::Model1, c_.Model1);
    enrol(Control::Kvadratgitter90grader1, c_.Kvadratgitter90grader1);
    enrol(Control::Kvadratgitter45grader1, c_.Kvadratgitter45grader1);
    enrol(Control::Isometriskgitter1, c_.Isometriskgitter1);
    enrol(Control::Hjlp1, c_.Hjlp1);
    enrol(Control::Vejledning1, c_.Vejledning1);
}
