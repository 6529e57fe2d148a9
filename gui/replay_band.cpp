/*
 * Builds the replay band's controls in one row and leaves them as public members for the window to
 * connect to; the band itself only fills them. apply_language sets the captions, tooltips and
 * accessible names in the chosen language, and show_view copies a trelvo::ReplayView into the
 * controls with the slider's and speed list's signals blocked, then shows or hides the band by its
 * open flag. The band starts hidden.
 */
#include "gui/replay_band.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

QString utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    // Like every control of the window: reached by Tab, never taken by a click, so a click
    // leaves the arrows to the band's steps.
    w->setFocusPolicy(Qt::TabFocus);
    return w;
}

}  // namespace

ReplayBand::ReplayBand(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Replay"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    back = named(new QPushButton(QStringLiteral("◀"), this), "Replay-back");
    play = named(new QPushButton(this), "Replay-play");
    forward = named(new QPushButton(QStringLiteral("▶"), this), "Replay-forward");
    slider = named(new QSlider(Qt::Horizontal, this), "Replay-slider");
    // Page Up, Page Down or a click in the trough moves ten steps at a time.
    slider->setPageStep(10);
    count = new QLabel(this);
    count->setObjectName(QStringLiteral("Replay-count"));
    count->setTextFormat(Qt::PlainText);
    // Room for the longest count, so the slider does not jump as the number grows.
    count->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("step 00000 of 00000")));
    speed = named(new QComboBox(this), "Replay-speed");
    go_on = named(new QPushButton(this), "Replay-continue");
    close = named(new QPushButton(this), "Replay-close");
    // The two arrow buttons hold one sign each and are kept narrow; the slider, with stretch 1,
    // takes the spare width.
    for (QPushButton* b : {back, forward}) b->setFixedWidth(32);
    row->addWidget(back);
    row->addWidget(play);
    row->addWidget(forward);
    row->addWidget(slider, 1);
    row->addWidget(count);
    row->addWidget(speed);
    row->addWidget(go_on);
    row->addWidget(close);
    // One empty entry per replay speed; apply_language gives them their names, so the entries must
    // exist before that call.
    for (int i = 0; i < static_cast<int>(trelvo::kReplaySpeeds.size()); ++i) speed->addItem(QString());
    // The captions start with the non-English texts.
    apply_language(false);
    hide();
}

void ReplayBand::apply_language(bool english)
{
    using trelvo::ReplayText;
    auto say = [english](ReplayText t) { return utf8(trelvo::replay_text(t, english)); };
    setAccessibleName(say(ReplayText::Band));
    slider->setAccessibleName(say(ReplayText::Slider));
    back->setAccessibleName(say(ReplayText::Back));
    back->setToolTip(say(ReplayText::Back));
    forward->setAccessibleName(say(ReplayText::Forward));
    forward->setToolTip(say(ReplayText::Forward));
    speed->setAccessibleName(say(ReplayText::Speed));
    speed->setToolTip(say(ReplayText::Speed));
    count->setAccessibleName(say(ReplayText::Count));
    go_on->setText(say(ReplayText::Continue));
    close->setText(say(ReplayText::Close));
    for (int i = 0; i < speed->count(); ++i) speed->setItemText(i, utf8(trelvo::replay_speed_name(i, english)));
    // The play caption is set here only while still empty, because show_view sets it from the view
    // (play or pause); a change of language leaves the caption show_view last gave it.
    if (play->text().isEmpty()) play->setText(say(ReplayText::Play));
}

void ReplayBand::show_view(const trelvo::ReplayView& v)
{
    // Set from the logic, not by the pupil: no signal goes back to it.
    const QSignalBlocker a(slider), b(speed);
    // The range is set before the value because QSlider clamps a value to its current range.
    slider->setRange(0, static_cast<int>(v.steps));
    slider->setValue(static_cast<int>(v.position));
    // The speed is an index into the same list of speeds the entries were made from.
    speed->setCurrentIndex(v.speed);
    play->setText(utf8(v.play));
    count->setText(utf8(v.count));
    // The counter's text is also the slider's description, so a screen reader on the slider hears
    // the current step.
    slider->setAccessibleDescription(utf8(v.count));
    setVisible(v.open);
}
