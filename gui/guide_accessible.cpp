/*
 * Gives a QTextBrowser an accessibility interface that reports it as read-only, multi-line text
 * and serves the text interface straight from its QTextDocument. Every offset is clamped to 0
 * through characterCount. Selection and caret calls become text cursors built by span and set on
 * the browser. The at, before and after reads all rest on around, which finds the character, word,
 * laid-out line or paragraph holding an offset. The before and after reads step to the
 * neighbouring unit by asking around again just outside the current one.
 */
#include "gui/guide_accessible.h"

#include <QAccessibleWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace {

class GuideAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // Reported as editable text; state then marks it read-only, so it reads as a text document and
    // not as a label.
    explicit GuideAccessible(QTextBrowser* b) : QAccessibleWidget(b, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.focusable = true;
        return s;
    }

    void selection(int index, int* start, int* end) const override
    {
        const QTextCursor c = browser()->textCursor();
        // There is at most one selection, the cursor's own, at index 0. Any other index reports an
        // empty span at 0.
        if (index == 0 && c.hasSelection()) {
            *start = c.selectionStart();
            *end = c.selectionEnd();
        } else {
            *start = *end = 0;
        }
    }
    int selectionCount() const override { return browser()->textCursor().hasSelection() ? 1 : 0; }
    // Adding a selection replaces the current one.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override
    {
        QTextCursor c = browser()->textCursor();
        c.clearSelection();
        browser()->setTextCursor(c);
    }
    void setSelection(int, int start, int end) override { browser()->setTextCursor(span(start, end)); }
    int cursorPosition() const override { return browser()->textCursor().position(); }
    void setCursorPosition(int position) override { browser()->setTextCursor(span(position, position)); }
    QString text(int start, int end) const override
    {
        // Character by character: a cursor's selection across a table's cells takes whole
        // cells and rows, not the characters between the two offsets.
        QString t;
        // Both ends are clamped, and a start past the end yields an empty string.
        for (int i = clamp(start); i < clamp(end); ++i) {
            QChar ch = document()->characterAt(i);
            if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator || ch == QChar(0xfdd0) ||
                ch == QChar(0xfdd1))
                ch = QLatin1Char('\n');
            else if (ch == QChar::Nbsp)
                ch = QLatin1Char(' ');
            t += ch;
        }
        return t;
    }
    QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }
    // The document counts one more character than the text holds, its closing paragraph separator,
    // so one is subtracted, with a floor of 0.
    int characterCount() const override { return std::max(0, document()->characterCount() - 1); }
    QRect characterRect(int offset) const override
    {
        // A caret rectangle is about zero wide, so it is widened to an average character, at least
        // 1 px, and mapped from the viewport to screen coordinates.
        QRect r = browser()->cursorRect(span(offset, offset));
        r.setWidth(std::max(1, browser()->fontMetrics().averageCharWidth()));
        return QRect(browser()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return browser()->cursorForPosition(browser()->viewport()->mapFromGlobal(point)).position();
    }
    // Scrolls by moving the caret there and then restoring it, so the reader's place and selection
    // are unchanged. The end offset is ignored.
    void scrollToSubstring(int start, int) override
    {
        QTextCursor c = browser()->textCursor();
        browser()->setTextCursor(span(start, start));
        browser()->ensureCursorVisible();
        browser()->setTextCursor(c);
    }
    // No formatting is reported: one empty run covers the whole text.
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        Q_UNUSED(offset);
        return QString();
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override
    {
        const auto [s, e] = around(offset, boundary);
        *start = s;
        *end = e;
        return text(s, e);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override
    {
        // The unit before starts one character before the current unit. For a line spanning 10 to
        // 20, asking at 15 looks up the unit around 9.
        const int s0 = around(offset, boundary).first;
        if (s0 <= 0) {
            *start = *end = 0;
            return QString();
        }
        return textAtOffset(s0 - 1, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override
    {
        const int e0 = around(offset, boundary).second;
        // At the end of the text there is nothing after, so an empty span at the end is returned.
        if (e0 >= characterCount()) {
            *start = *end = characterCount();
            return QString();
        }
        return textAtOffset(e0, boundary, start, end);
    }

private:
    QTextBrowser* browser() const { return static_cast<QTextBrowser*>(widget()); }
    QTextDocument* document() const { return browser()->document(); }

    int clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // Anchored at start with the caret at end, so the caret sits at end.
    QTextCursor span(int start, int end) const
    {
        QTextCursor c(document());
        c.setPosition(clamp(start));
        c.setPosition(clamp(end), QTextCursor::KeepAnchor);
        return c;
    }

    // The unit of text that holds the offset; a line or paragraph with its line end, as a
    // screen reader expects when it reads on line by line.
    std::pair<int, int> around(int offset, QAccessible::TextBoundaryType boundary) const
    {
        const int count = characterCount();
        offset = clamp(offset);
        QTextCursor c(document());
        c.setPosition(offset);
        // Adds one character for the line end, capped at count. A block at 0 with length 6 has its
        // end at 5 and becomes (0, 6).
        auto with_end = [count](int s, int e) { return std::make_pair(s, std::min(count, e + 1)); };
        switch (boundary) {
        // At the last offset this is empty: (count, count).
        case QAccessible::CharBoundary: return {offset, std::min(count, offset + 1)};
        case QAccessible::WordBoundary: {
            c.movePosition(QTextCursor::StartOfWord);
            const int s = c.position();
            c.movePosition(QTextCursor::EndOfWord);
            return {s, c.position()};
        }
        case QAccessible::LineBoundary: {
            // The lines as laid out in the window; a wrapped line ends where the next begins,
            // only a paragraph's last one has a line end.
            const QTextBlock b = c.block();
            // The block length counts its separator, so block_end is the separator's own offset.
            const int block_end = b.position() + b.length() - 1;
            const QTextLayout* layout = b.layout();
            // A block that is not laid out yet is read as one whole line.
            if (!layout || layout->lineCount() == 0) return with_end(b.position(), block_end);
            QTextLine line = layout->lineForTextPosition(offset - b.position());
            // The separator's offset may belong to no line; it is then taken as the last line.
            if (!line.isValid()) line = layout->lineAt(layout->lineCount() - 1);
            const int s = b.position() + line.textStart();
            if (line.lineNumber() == layout->lineCount() - 1) return with_end(s, block_end);
            // A wrapped line starting at 40 with 30 characters gives (40, 70), and the next line
            // begins at 70.
            return {s, s + line.textLength()};
        }
        case QAccessible::SentenceBoundary:
        // Sentences are not found separately; each is read as its whole paragraph.
        case QAccessible::ParagraphBoundary: {
            const QTextBlock b = c.block();
            return with_end(b.position(), b.position() + b.length() - 1);
        }
        case QAccessible::NoBoundary: break;
        }
        // NoBoundary returns the whole text.
        return {0, count};
    }
};

}  // namespace

// Returns a newly allocated interface each time it is called.
QAccessibleInterface* guide_accessible(QTextBrowser* browser) { return new GuideAccessible(browser); }
