// The class's pictures from the Filer menu: the gallery reads a folder on its own, and the
// main window changes only when a picture is opened from it.

#include <QAction>
#include <QFile>

#include "app/class_pictures.h"
#include "gui/dialogs.h"
#include "gui/gallery.h"
#include "gui/main_window.h"

void MainWindow::open_gallery()
{
    // The handler keeps to the table itself, not only the greyed item: a key or a script
    // may reach it while recording.
    if (!form_.Klassenstegninger1Click()) return;
    const QString folder = dialogs_.open_folder(
        this, QString::fromStdString(trelvo::gallery_text(trelvo::GalleryText::choose_folder, english_)));
    if (folder.isEmpty()) return;
    show_gallery({QFile::encodeName(folder).toStdString()});
}

void MainWindow::show_gallery(const std::vector<std::string>& sources)
{
    Gallery gallery(sources, dialogs_, english_, this);
    form_.gallery_shown(true);
    gallery.exec();
    form_.gallery_shown(false);
    give_focus_back(this);
    // A teacher opens a pupil's picture to see how it was made: it opens in the replay at its
    // first step, over the drawing, which comes back as it was when the replay closes.
    if (!gallery.chosen().empty()) form_.watch_picture(gallery.chosen());
    announce();
}

void MainWindow::caption_gallery_item()
{
    if (auto* item = findChild<QAction*>(QStringLiteral("Klassenstegninger1")))
        set_caption(item, QString::fromStdString(trelvo::gallery_text(trelvo::GalleryText::menu_item, english_)));
}
