#pragma once
// Left and Right in an open menu of the menu bar go to the neighbouring menu and open it
// without choosing its first item, so that a screen reader hears the menu's name ("Edit")
// as it does after F10, and Down then reads the items one by one. Qt's own walk opens the
// next menu at its first item, and the name of the menu is never heard.

#include <QObject>

class QMenuBar;

class MenuWalk : public QObject {
public:
    explicit MenuWalk(QMenuBar& bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenuBar& bar_;
};
