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
    const QString folder = dialogs_.open_folder(
        this, QString::fromStdString(trelvo::gallery_text(trelvo::GalleryText::choose_folder, english_)));
    if (folder.isEmpty()) return;
    show_gallery({QFile::encodeName(folder).toStdString()});
}

void MainWindow::show_gallery(const std::vector<std::string>& sources)
{
    Gallery gallery(sources, dialogs_, english_, this);
    gallery.exec();
    give_focus_back(this);
    // The usual way in, model question and all, once the gallery is gone; a teacher opens a
    // pupil's picture to see how it was made, so it opens in the replay at its first step.
    if (!gallery.chosen().empty() && form_.hent_fil(gallery.chosen()) && !form_.state().billede.empty())
        form_.aabn_replay(true);
    announce();
}

void MainWindow::caption_gallery_item()
{
    if (auto* item = findChild<QAction*>(QStringLiteral("Klassenstegninger1")))
        set_caption(item, QString::fromStdString(trelvo::gallery_text(trelvo::GalleryText::menu_item, english_)));
}
