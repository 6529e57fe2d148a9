#pragma once
// The white panel around the drawing area, with its own edge: a raised bevel while the area
// is without the focus and the focus mark when it has it. The picture's own edge is a black
// line, so the mark is a colour that stands out by 3 to 1 against black as well as against
// the bands' face; the bands' darker bevels would swallow it, so on the left and at the top,
// where the bands lie, a line of face keeps it apart from them.

#include <QColor>
#include <QFrame>
#include <QMargins>

class AreaPanel : public QFrame {
    Q_OBJECT
public:
    explicit AreaPanel(QWidget* parent);

    // Left and top: a line of face and two of bevel or mark; right and bottom, at the
    // window's edge: two of bevel or mark.
    static constexpr QMargins kEdge{3, 3, 2, 2};
    // The page's focus colour as well.
    static QColor mark_colour() { return QColor(0x00, 0x60, 0xd0); }

    void set_marked(bool marked);
    bool marked() const { return marked_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool marked_ = false;
};
