#pragma once
// A picture or recording file dropped on the window is loaded by the same steps as its menu
// command, and only while that command could be chosen (the recorder disables it).

#include <QObject>
#include <QString>

class MainWindow;
class QMimeData;

class FileDrop : public QObject {
public:
    explicit FileDrop(MainWindow& window);

    // The one local drawing file the data names, when its menu command is available;
    // otherwise empty.
    QString usable_file(const QMimeData* data) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindow& window_;
};
