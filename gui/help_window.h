#pragma once
// The program's help window: the guide in a text browser, opened at its contents, with a way
// back and a way home. It stays open beside the main window while the pupil works.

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

private:
    QTextBrowser* browser_;
    QPushButton* home_;
    QPushButton* back_;
};
