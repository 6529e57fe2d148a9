// The panels and controls at the places and sizes the window was designed with.

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/farvetabel.h"
#include "gui/area_panel.h"
#include "gui/button_pictures.h"
#include "gui/colour_grid.h"
#include "gui/drawing_area.h"
#include "gui/main_window.h"
#include "gui/radio_group.h"

using trelvo::Control;

namespace {

QFrame* panel(const char* name, QWidget* parent, bool double_bevel)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(name));
    // Two raised bevels read as one raised edge two pixels wide.
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setLineWidth(double_bevel ? 2 : 1);
    return p;
}

template <class W>
W* placed(W* w, const char* name, int left, int top, int width, int height)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(left, top, width, height);
    return w;
}

QToolButton* speed_button(const char* name, QWidget* parent, QRect at, const QPixmap& picture,
                          const QString& hint)
{
    auto* b = placed(new QToolButton(parent), name, at.x(), at.y(), at.width(), at.height());
    // Reached by Tab only (build_access): a click never takes the keyboard from the turtle.
    b->setFocusPolicy(Qt::TabFocus);
    if (!picture.isNull()) {
        b->setIcon(QIcon(picture));
        b->setIconSize(picture.deviceIndependentSize().toSize());
    }
    b->setToolTip(hint);
    return b;
}

}  // namespace

void MainWindow::build_panels()
{
    auto* client = new QWidget(this);
    auto* rows = new QVBoxLayout(client);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    // The drawing area's edge is wider than a bevel so that its focus mark can be two pixels
    // wide (gui/area_panel.h), and the bands give up those pixels rather than the area: the
    // canvas keeps its size, so every picture, its print and its export stay as they were.
    c_.Panel3 = panel("Panel3", client, true);
    c_.Panel3->setFixedHeight(66 - AreaPanel::kEdge.top() - AreaPanel::kEdge.bottom());
    rows->addWidget(c_.Panel3);

    auto* lower = new QHBoxLayout;
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(0);
    rows->addLayout(lower, 1);

    c_.Panel1 = panel("Panel1", client, true);
    c_.Panel1->setFixedWidth(107 - AreaPanel::kEdge.left() - AreaPanel::kEdge.right());
    lower->addWidget(c_.Panel1);

    c_.Panel2 = new AreaPanel(client);
    c_.Panel2->setObjectName(QStringLiteral("Panel2"));
    lower->addWidget(c_.Panel2, 1);

    // The panel's contents margins already keep the layout inside its edge; a layout margin
    // as well would take more pixels off every side of the drawing area.
    auto* inside = new QVBoxLayout(c_.Panel2);
    inside->setContentsMargins(0, 0, 0, 0);
    c_.PaintBox1 = new DrawingArea(form_.skaerm(), c_.Panel2);
    c_.PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    inside->addWidget(c_.PaintBox1);

    setCentralWidget(client);
}

void MainWindow::build_top_band()
{
    QWidget* band = c_.Panel3;
    c_.RadioGroup3 = placed(new RadioGroup({QStringLiteral(" groft gitter"),
                                            QStringLiteral(" fint gitter")},
                                           band),
                            "RadioGroup3", 8, 2, 129, 55);
    c_.RadioGroup2 = placed(new RadioGroup({QStringLiteral(" tynd streg"),
                                            QStringLiteral(" tyk streg")},
                                           band),
                            "RadioGroup2", 144, 2, 113, 57);
    c_.Label1 = placed(new QLabel(QStringLiteral("Spor"), band), "Label1", 277, 24, 30, 16);
    // The layout shows cell 7; the activation moves the choice to cell 0.
    c_.ColorGrid1 = placed(new ColourGrid(trelvo::farvetabel, 7, band), "ColorGrid1", 328, 10,
                           48, 48);
    c_.ColorGrid1->setToolTip(QStringLiteral("vælg stregens farve"));
    c_.Label2 = placed(new QLabel(QStringLiteral("Fyld"), band), "Label2", 392, 24, 28, 16);
    c_.ColorGrid2 = placed(new ColourGrid(trelvo::farvetabel, 0, band), "ColorGrid2", 440, 10,
                           48, 48);
    c_.ColorGrid2->setToolTip(QStringLiteral("vælg farven til udfyldning"));
    for (QLabel* l : {c_.Label1, c_.Label2}) {
        l->setTextFormat(Qt::PlainText);
        l->adjustSize();
    }

    enrol(Control::RadioGroup3, c_.RadioGroup3);
    enrol(Control::RadioGroup2, c_.RadioGroup2);
    enrol(Control::Label1, c_.Label1);
    enrol(Control::ColorGrid1, c_.ColorGrid1);
    enrol(Control::Label2, c_.Label2);
    enrol(Control::ColorGrid2, c_.ColorGrid2);
}

void MainWindow::build_left_band()
{
    QWidget* band = c_.Panel1;
    const qreal density = devicePixelRatioF();
    c_.SpeedButton1 = speed_button("SpeedButton1", band, {8, 8, 41, 41},
                                   pictures::arrow_up(density), QStringLiteral("frem"));
    c_.SpeedButton2 = speed_button("SpeedButton2", band, {56, 8, 41, 41},
                                   pictures::line_over_tip(density), QStringLiteral("bak"));
    c_.SpeedButton3 = speed_button("SpeedButton3", band, {8, 56, 41, 41},
                                   pictures::flag_left(density),
                                   QStringLiteral("drej til venstre"));
    c_.SpeedButton4 = speed_button("SpeedButton4", band, {56, 56, 41, 41},
                                   pictures::flag_right(density),
                                   QStringLiteral("drej til højre"));

    c_.RadioGroup1 = placed(new RadioGroup({QStringLiteral(" kravl"), QStringLiteral(" flyv")},
                                           band),
                            "RadioGroup1", 8, 104, 89, 57);
    c_.RadioGroup1->setAutoFillBackground(true);
    QPalette silver = c_.RadioGroup1->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    c_.RadioGroup1->setPalette(silver);

    c_.Panel4 = placed(panel("Panel4", band, false), "Panel4", 8, 168, 89, 113);

    c_.Button1 = placed(new QPushButton(QStringLiteral("Ups"), band), "Button1", 8, 288, 89, 25);
    c_.Button1->setToolTip(QStringLiteral("fortryd"));
    c_.Button2 = placed(new QPushButton(QStringLiteral("Rens"), band), "Button2", 8, 320, 89,
                        25);
    c_.Button2->setToolTip(QStringLiteral("slet hele tegningen"));

    enrol(Control::SpeedButton1, c_.SpeedButton1);
    enrol(Control::SpeedButton2, c_.SpeedButton2);
    enrol(Control::SpeedButton3, c_.SpeedButton3);
    enrol(Control::SpeedButton4, c_.SpeedButton4);
    enrol(Control::RadioGroup1, c_.RadioGroup1);
    enrol(Control::Button1, c_.Button1);
    enrol(Control::Button2, c_.Button2);
}

void MainWindow::build_recorder()
{
    QWidget* box = c_.Panel4;
    const qreal density = devicePixelRatioF();
    c_.Label3 = placed(new QLabel(QStringLiteral("Båndoptager"), box), "Label3", 12, 8, 62, 14);
    c_.Label3->setTextFormat(Qt::PlainText);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(11);
    c_.Label3->setFont(arial);
    QPalette black = c_.Label3->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    c_.Label3->setPalette(black);
    c_.Label3->adjustSize();

    c_.SpeedButton7 = speed_button("SpeedButton7", box, {8, 32, 25, 41},
                                   pictures::record(density), QStringLiteral("start optagelse"));
    c_.SpeedButton8 = speed_button("SpeedButton8", box, {32, 32, 25, 41},
                                   pictures::stop(density), QStringLiteral("afslut optagelse"));
    // Exactly one of start and stop is down (main_window_events.cpp keeps them so). They are
    // not an exclusive button group: Qt lets Tab reach only the pressed button of such a
    // group, and a keyboard pupil must reach both.
    for (QToolButton* b : {c_.SpeedButton7, c_.SpeedButton8}) b->setCheckable(true);
    c_.SpeedButton8->setChecked(true);

    c_.SpeedButton5 = speed_button("SpeedButton5", box, {56, 32, 25, 41},
                                   pictures::play(density), QStringLiteral("afspil optagelse"));
    c_.SpeedButton6 = speed_button("SpeedButton6", box, {8, 88, 73, 17}, QPixmap(), QString());
    c_.SpeedButton6->setText(QStringLiteral("Slet optagelse"));
    QFont small = c_.SpeedButton6->font();
    small.setFamily(QStringLiteral("Small Fonts"));
    small.setPixelSize(9);
    c_.SpeedButton6->setFont(small);

    enrol(Control::Label3, c_.Label3);
    enrol(Control::SpeedButton7, c_.SpeedButton7);
    enrol(Control::SpeedButton8, c_.SpeedButton8);
    enrol(Control::SpeedButton5, c_.SpeedButton5);
    enrol(Control::SpeedButton6, c_.SpeedButton6);
}
