/*
 * Lets one local file dropped on the main window be loaded by the window, by filtering the
 * window's own drag and drop events. The constructor turns drops on and installs the filter. While
 * a drag hovers or lands, eventFilter asks usable_file about its data, so the pointer's accept
 * sign and the real drop always follow the same rule. An accepted drop hands the path to the
 * window's open_after_activation.
 */
#include "gui/file_drop.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "files/file_name.h"
#include "gui/main_window.h"

FileDrop::FileDrop(MainWindow& window) : QObject(&window), window_(window)
{
    // The controls take no drops themselves, so a drop anywhere on the window reaches it.
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

QString FileDrop::usable_file(const QMimeData* data) const
{
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    // Several files or a remote URL are refused whole rather than taking the first.
    if (urls.size() != 1 || !urls.first().isLocalFile()) return {};
    const QString path = urls.first().toLocalFile();
    // A name that art_af_navn cannot classify yields nothing, so the drop is refused.
    const auto art = trelvo::files::art_af_navn(QFile::encodeName(path).toStdString());
    if (!art) return {};
    // A billede file is judged by Hentbillede1 and any other kind by Gem1; a disabled command
    // refuses the drop.
    const QAction* command = *art == trelvo::files::FilArt::billede ? window_.controls().Hentbillede1
                                                                    : window_.controls().Gem1;
    return command->isEnabled() ? path : QString();
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event)
{
    // Events of other watched objects pass through untouched.
    if (watched != &window_) return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (usable_file(e->mimeData()).isEmpty()) {
            e->ignore();
        } else {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        }
        // Returning true keeps the window from also handling the drag.
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const QString path = usable_file(e->mimeData());
        if (path.isEmpty()) {
            e->ignore();
        } else {
            e->setDropAction(Qt::CopyAction);
            e->accept();
            // The drag's source waits for the drop to finish; the loading, which may ask
            // the model question, runs after it.
            window_.open_after_activation(path);
        }
        return true;
    }
    default:
        return false;
    }
}
