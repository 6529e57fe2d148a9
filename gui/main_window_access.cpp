// Every pupil: the names a screen reader reads, the order Tab goes in, the keyboard's way
// to the menus and to the right click, the program's own words and Qt's standard buttons
// in the interface's language, and the window's icon.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QComboBox>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include <string>
#include <vector>

#include "app/beskrivelse.h"
#include "app/egne_tekster.h"
#include "app/farvetabel.h"
#include "app/genvejstaster.h"
#include "gui/accessibility.h"
#include "gui/area_panel.h"
#include "gui/colour_grid.h"
#include "gui/drawing_area.h"
#include "gui/main_window.h"
#include "gui/radio_group.h"
#include "gui/replay_band.h"
#include "gui/translations.h"

using trelvo::EgenTekst;

namespace {

QString utf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The caption a menu head or item was given, before its letter is marked.
const char* const kCaption = "trelvo_caption";

QString caption_of(QAction* a)
{
    const QVariant v = a->property(kCaption);
    return v.isValid() ? v.toString() : a->text();
}

void mark_level(const QList<QAction*>& actions)
{
    std::vector<QAction*> shown;
    std::vector<std::string> captions;
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        shown.push_back(a);
        captions.push_back(caption_of(a).toStdString());
    }
    const std::vector<std::string> marked = trelvo::med_genvejstaster(captions);
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i]->setText(utf8(marked[i]));
}

}  // namespace

void set_caption(QAction* a, const QString& caption)
{
    a->setProperty(kCaption, caption);
}

void MainWindow::build_access()
{
    install_accessibility();
    setWindowIcon(QIcon(QStringLiteral(":/icons/256x256/trelvo.png")));
    // Until the texts file has spoken, the interface is Danish.
    use_qt_translations(false);

    // Every control is a stop for Tab (radio groups at their chosen item), none for a click.
    for (QWidget* w : std::initializer_list<QWidget*>{
             c_.SpeedButton1, c_.SpeedButton2, c_.SpeedButton3, c_.SpeedButton4, c_.SpeedButton5,
             c_.SpeedButton6, c_.SpeedButton7, c_.SpeedButton8, c_.Button1, c_.Button2})
        w->setFocusPolicy(Qt::TabFocus);
    // Reading order: the top band, the left band, the drawing area.
    const std::initializer_list<QWidget*> order{
        c_.RadioGroup3->item(0), c_.RadioGroup3->item(1), c_.RadioGroup2->item(0),
        c_.RadioGroup2->item(1), c_.ColorGrid1,           c_.ColorGrid2,
        c_.SpeedButton1,         c_.SpeedButton2,         c_.SpeedButton3,
        c_.SpeedButton4,         c_.RadioGroup1->item(0), c_.RadioGroup1->item(1),
        c_.SpeedButton7,         c_.SpeedButton8,         c_.SpeedButton5,
        c_.SpeedButton6,         c_.Button1,              c_.Button2,
        c_.PaintBox1,            replay_band_->back,      replay_band_->play,
        replay_band_->forward,   replay_band_->slider,    replay_band_->speed,
        replay_band_->go_on,     replay_band_->close};
    QWidget* before = nullptr;
    for (QWidget* w : order) {
        if (before) setTabOrder(before, w);
        before = w;
    }

    auto namer = [this](int cell) {
        const auto colour = trelvo::farve_for_celle(cell);
        return colour ? utf8(trelvo::farvenavn(*colour, english_)) : QString();
    };
    c_.ColorGrid1->set_namer(namer);
    c_.ColorGrid2->set_namer(namer);
    c_.PaintBox1->set_describer([this] { return utf8(form_.beskrivelse()); });

    // The right click for the keyboard.
    auto if_active = [this](auto&& f) {
        return [this, f] {
            if (!activated_) return;
            f();
            announce();
        };
    };
    connect(c_.PaintBox1, &DrawingArea::enter_pressed, this, if_active([this] { form_.PaintBox1Enter(); }));
    connect(c_.PaintBox1, &DrawingArea::escape_pressed, this, if_active([this] { form_.PaintBox1Escape(); }));
    connect(c_.PaintBox1, &DrawingArea::pressed, this, if_active([this] { form_.PaintBox1Escape(); }));
    connect(c_.PaintBox1, &DrawingArea::focus_changed, this, [this](bool in) {
        // The focus mark lies on the panel's edge around the area, never on its pixels.
        static_cast<AreaPanel*>(c_.Panel2)->set_marked(in);
        if (!in && activated_) {
            form_.PaintBox1Escape();
            announce();
        }
    });
    connect(&arrows_, &ArrowKeys::used, this, [this] { announce(); });
    // F10 and Alt: the keyboard to the menu bar, at its first menu; from there the arrows walk
    // the menus and Escape goes back.
    connect(&arrows_, &ArrowKeys::menu_key, this, [this] {
        // The menu bar walks between its menus without a stray focus only in its keyboard mode,
        // where it holds the focus itself and gives it back when the walk ends. Outside it, each
        // Left or Right hands the focus back to the window for a moment, and a screen reader
        // reads the drawing area and the window instead of the next menu. Qt enters that mode
        // when Escape closes a menu the bar opened (Alt alone does not, on this platform), so
        // the first menu is opened and closed that way before it opens for the pupil, within
        // this one event, never painted.
        QAction* first = nullptr;
        for (QAction* head : menuBar()->actions())
            if (head->isEnabled() && head->isVisible() && head->menu()) {
                first = head;
                break;
            }
        if (!first) return;
        if (!menuBar()->hasFocus()) {
            menuBar()->setActiveAction(first);
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(first->menu(), &escape);
        }
        menuBar()->setActiveAction(first);
    });

    build_speech();
    apply_language(false);
    // The window opens with the keyboard where it always did, at the first choice of the top
    // band, and shows no focus mark until a key moves it.
    c_.RadioGroup3->item(0)->setFocus(Qt::OtherFocusReason);
}

void MainWindow::apply_language(bool english)
{
    english_ = english;
    use_qt_translations(english);
    auto say = [english](EgenTekst t) { return utf8(trelvo::egen_tekst(t, english)); };

    struct Hinted {
        QWidget* w;
        EgenTekst hint;
        bool named_by_hint;  // a button with a picture and no caption
    };
    const Hinted hinted[] = {
        {c_.SpeedButton1, EgenTekst::Frem, true},
        {c_.SpeedButton2, EgenTekst::Bak, true},
        {c_.SpeedButton3, EgenTekst::DrejVenstre, true},
        {c_.SpeedButton4, EgenTekst::DrejHoejre, true},
        {c_.SpeedButton7, EgenTekst::StartOptagelse, true},
        {c_.SpeedButton8, EgenTekst::AfslutOptagelse, true},
        {c_.SpeedButton5, EgenTekst::AfspilOptagelse, true},
        {c_.Button1, EgenTekst::Fortryd, false},
        {c_.Button2, EgenTekst::SletTegningen, false},
        {c_.ColorGrid1, EgenTekst::VaelgStregfarve, false},
        {c_.ColorGrid2, EgenTekst::VaelgFyldfarve, false},
    };
    for (const Hinted& h : hinted) {
        h.w->setToolTip(say(h.hint));
        if (h.named_by_hint) h.w->setAccessibleName(say(h.hint));
    }
    c_.RadioGroup3->setAccessibleName(say(EgenTekst::Finhed));
    c_.RadioGroup2->setAccessibleName(say(EgenTekst::Stregbredde));
    c_.RadioGroup1->setAccessibleName(say(EgenTekst::KravlEllerFlyv));
    c_.ColorGrid1->setAccessibleName(say(EgenTekst::Stregfarve));
    c_.ColorGrid2->setAccessibleName(say(EgenTekst::Fyldfarve));
    c_.PaintBox1->setAccessibleName(say(EgenTekst::Tegneflade));
    set_caption(c_.Hjlp1->menuAction(), say(EgenTekst::Hjaelp));
    set_caption(c_.Vejledning1, say(EgenTekst::Vejledning));
    caption_gallery_item();
    if (describe_) set_caption(describe_, say(EgenTekst::BeskrivBilledet));
    apply_replay_language(english);
    apply_mnemonics();
}

void MainWindow::apply_mnemonics()
{
    mark_level(menuBar()->actions());
    for (QMenu* m : {c_.Filer1, c_.Rediger1, c_.Model1, c_.Hjlp1}) {
        mark_level(m->actions());
        // An open menu carries its head's name: a screen reader asked where it is can say
        // which menu, not an unnamed popup.
        m->setAccessibleName(caption_of(m->menuAction()));
    }
}

void MainWindow::announce()
{
    keep_later();
    const auto at = form_.fyldmarkoer();
    c_.PaintBox1->set_fill_pointer(at ? std::optional<QPoint>(QPoint(at->x, at->y)) : std::nullopt);
    // Made afresh after each action (a few words, and one pass over the picture's list for its
    // count) and told only when it changed, so a click that changed nothing says nothing.
    const QString now = c_.PaintBox1->description();
    if (now == last_description_) return;
    last_description_ = now;
    announce_description(c_.PaintBox1);
    emit c_.PaintBox1->description_changed(now);
}
