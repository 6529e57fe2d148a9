#pragma once
// The program's help window: the guide in a text browser, opened at its contents, with a way
// back and a way home. It stays open beside the main window while the pupil works; Close,
// Escape and Ctrl+W put it away.

#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner);

    // Shows the guide at its top, in the window's language for the window's own captions.
    void show_guide(const QUrl& guide, bool english);

    QTextBrowser* browser() const { return browser_; }
    QPushButton* close_button() const { return close_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void say_link();

    // As large as it was designed, but never larger than the screen it opens on, and
    // centred over the window that opened it.
    void place();

    QTextBrowser* browser_;
    QPushButton* home_;
    QPushButton* back_;
    QPushButton* close_;
};
