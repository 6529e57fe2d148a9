// A file to open from outside the window: it waits for the first activation, which fixes
// the centre the file's points are placed around.

#include <QFile>
#include <QTimer>

#include <utility>

#include "gui/main_window.h"

void MainWindow::open_after_activation(const QString& path)
{
    open_after_activation(QFile::encodeName(path).toStdString());
}

void MainWindow::open_after_activation(const std::string& path, bool replay)
{
    pending_path_ = path;
    pending_replay_ = replay;
    if (activated_) open_pending();
}

void MainWindow::open_pending()
{
    if (pending_path_.empty()) return;
    std::string path = std::exchange(pending_path_, std::string());
    // Posted, so that the window has finished its activation and is on the screen before
    // the model question or a message box can appear over it.
    const bool replay = std::exchange(pending_replay_, false);
    QTimer::singleShot(0, this, [this, path = std::move(path), replay] {
        // A picture that could not be loaded leaves nothing to watch: the picture already in
        // the window is not the one asked for.
        if (form_.hent_fil(path) && replay && !form_.state().billede.empty()) form_.aabn_replay(true);
        announce();
    });
}
