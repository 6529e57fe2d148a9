#pragma once
// The class's pictures at once: every picture file of a folder as a tile with the picture,
// the pupil's name and the number of steps, or the reason it cannot be used. A tile opens its
// picture in the main window; the gallery prints them all. The main window is left as it is
// until a picture is opened.

#include <QAbstractButton>
#include <QDialog>
#include <QImage>

#include <string>
#include <vector>

#include "app/class_pictures.h"

class Dialogs;
class QCheckBox;
class QGridLayout;
class QPushButton;

class GalleryTile : public QAbstractButton {
    Q_OBJECT
public:
    GalleryTile(const trelvo::ClassPicture& picture, bool english, QWidget* parent);

    const std::string& path() const { return path_; }
    bool usable() const { return usable_; }
    QSize sizeHint() const override;

    // The picture at tile size, as the core drew it.
    static constexpr int kImageWidth = 200;
    static constexpr int kImageHeight = 140;

signals:
    void opened(GalleryTile* tile);
    void move_focus(GalleryTile* tile, int dx, int dy);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    std::string path_;
    bool usable_ = false;
    QImage image_;
    QString name_, below_;
};

class Gallery : public QDialog {
    Q_OBJECT
public:
    // Reads the pictures given (folders and files) at once; the tiles are ready when the
    // constructor returns.
    Gallery(const std::vector<std::string>& sources, Dialogs& dialogs, bool english, QWidget* parent);

    const std::vector<GalleryTile*>& tiles() const { return tiles_; }
    const std::vector<trelvo::ClassPicture>& pictures() const { return pictures_; }
    // The file the teacher chose to open; empty when the gallery was closed without one.
    const std::string& chosen() const { return chosen_; }

    QPushButton* print_button() const { return print_; }
    QCheckBox* swell_box() const { return swell_; }

    // Every usable picture through the print dialog; a message when nothing could be printed.
    void print_all();

private:
    void open_tile(GalleryTile* tile);
    void move_from(GalleryTile* tile, int dx, int dy);

    Dialogs& dialogs_;
    bool english_ = false;
    std::vector<trelvo::ClassPicture> pictures_;
    std::vector<GalleryTile*> tiles_;
    std::string folder_name_;
    std::string chosen_;
    int columns_ = 4;
    QPushButton* print_ = nullptr;
    QCheckBox* swell_ = nullptr;
};
