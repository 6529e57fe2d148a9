/*
 * Builds the class gallery dialog. The constructor reads every picture from the sources, makes one
 * GalleryTile per picture in a grid of columns_ columns, and connects each tile's opened and
 * move_focus signals to open_tile and move_from. A tile paints its shrunken image, or the refusal
 * text for an unusable picture, and turns Enter, Space, a double click and the arrow keys into
 * those signals. open_tile stores the chosen path and accepts the dialog, and print_all sends
 * pictures_ through the print dialog with the swell box's setting.
 */
#include "gui/gallery.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "gui/dialogs.h"
#include "gui/sheet_painter.h"

namespace {

// Converts by explicit length, so the string need not end at a null.
QString utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QImage tile_image(const trelvo::ClassPicture& p)
{
    // The full picture is drawn first and then reduced to 200 by 140 colours.
    const std::vector<raster::Colour> pixels =
        trelvo::shrink_to_tile(trelvo::draw_class_picture(p), GalleryTile::kImageWidth, GalleryTile::kImageHeight);
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    // 0x00BBGGRR words lie in memory as R, G, B, unused.
    return QImage(reinterpret_cast<const uchar*>(pixels.data()), GalleryTile::kImageWidth, GalleryTile::kImageHeight,
                  GalleryTile::kImageWidth * 4, QImage::Format_RGBX8888)
        .copy();
}

}  // namespace

// A usable picture gets its image and its step text. An unusable one gets no image, and its
// refusal text is painted inside the picture box instead.
GalleryTile::GalleryTile(const trelvo::ClassPicture& picture, bool english, QWidget* parent)
    : QAbstractButton(parent), path_(picture.path), usable_(picture.usable()), name_(utf8(picture.name))
{
    setObjectName(QStringLiteral("tile"));
    // Reached by Tab and the arrows, never taken by a click from whatever had the keys.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(utf8(trelvo::tile_description(picture, english)));
    setText(name_);
    if (usable_) {
        image_ = tile_image(picture);
        below_ = utf8(trelvo::steps_text(picture.steps, english));
    } else {
        below_ = utf8(picture.refusal);
    }
    // The tooltip repeats the full description that a screen reader gets.
    setToolTip(accessibleName());
}

QSize GalleryTile::sizeHint() const
{
    const QFontMetrics fm(font());
    // Room for the 200 × 140 image with a 6 px margin on each side, plus three text lines. With a
    // 16 px font the hint is 212 × 200.
    return {kImageWidth + 12, kImageHeight + 12 + fm.height() * 3};
}

void GalleryTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect all = rect();
    p.fillRect(all, palette().base());
    const QRect picture(6, 6, kImageWidth, kImageHeight);
    if (!image_.isNull()) {
        p.drawImage(picture.topLeft(), image_);
    } else {
        p.setPen(palette().color(QPalette::Text));
        p.drawText(picture.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, below_);
    }
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    // Shrunk by one pixel so that the 1 px border stays inside the 200 × 140 box.
    p.drawRect(picture.adjusted(0, 0, -1, -1));

    const QFontMetrics fm(font());
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(palette().color(QPalette::Text));
    // The name row starts 4 px below the picture; the box's bottom is 145, so the row starts at y
    // 149.
    const QRect name(4, picture.bottom() + 4, all.width() - 8, fm.height());
    p.drawText(name, Qt::AlignHCenter | Qt::TextSingleLine,
               QFontMetrics(bold).elidedText(name_, Qt::ElideRight, name.width()));
    // Only a usable tile has a second line, because an unusable one shows its refusal text in the
    // picture box.
    if (usable_) {
        p.setFont(font());
        p.drawText(name.translated(0, fm.height()), Qt::AlignHCenter | Qt::TextSingleLine, below_);
    }
    if (hasFocus()) {
        // A focus frame thick enough to find at a glance across a class's worth of tiles.
        p.setPen(QPen(palette().color(QPalette::Highlight), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(all.adjusted(1, 1, -2, -2));
    }
}

void GalleryTile::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit opened(this);
        return;
    // Each arrow reports a step of one in x or y; Gallery turns that into a tile index.
    case Qt::Key_Left: emit move_focus(this, -1, 0); return;
    case Qt::Key_Right: emit move_focus(this, 1, 0); return;
    case Qt::Key_Up: emit move_focus(this, 0, -1); return;
    case Qt::Key_Down: emit move_focus(this, 0, 1); return;
    default: QAbstractButton::keyPressEvent(e);
    }
}

// Only a double click opens a tile: the button's clicked signal is not connected, so a single
// click only gives focus.
void GalleryTile::mouseDoubleClickEvent(QMouseEvent*) { emit opened(this); }

Gallery::Gallery(const std::vector<std::string>& sources, Dialogs& dialogs, bool english, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), english_(english)
{
    setObjectName(QStringLiteral("Gallery"));
    const auto say = [&](trelvo::GalleryText t) { return utf8(trelvo::gallery_text(t, english)); };
    setWindowTitle(say(trelvo::GalleryText::title));
    folder_name_ = trelvo::class_folder_name(sources);
    pictures_ = trelvo::read_class_pictures(sources, english);

    auto* grid_holder = new QWidget;
    auto* grid = new QGridLayout(grid_holder);
    grid->setSpacing(8);
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        auto* tile = new GalleryTile(pictures_[i], english, grid_holder);
        // Filled row by row: with 4 columns, tile 5 lands in row 1, column 1.
        grid->addWidget(tile, static_cast<int>(i) / columns_, static_cast<int>(i) % columns_);
        connect(tile, &GalleryTile::opened, this, &Gallery::open_tile);
        connect(tile, &GalleryTile::move_focus, this, &Gallery::move_from);
        tiles_.push_back(tile);
    }
    // An empty row and column after the last ones take the spare room, so tiles stay packed at the
    // top left at their hinted size.
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(columns_, 1);
    // A picture's list is wanted again only for printing; the tiles keep their images.
    auto* scroll = new QScrollArea;
    scroll->setWidget(grid_holder);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);

    print_ = new QPushButton(say(trelvo::GalleryText::print_all));
    print_->setObjectName(QStringLiteral("Gallery-print"));
    // Printing is offered only if at least one picture is usable.
    print_->setEnabled(std::any_of(pictures_.begin(), pictures_.end(), [](const auto& p) { return p.usable(); }));
    swell_ = new QCheckBox(say(trelvo::GalleryText::swell));
    swell_->setObjectName(QStringLiteral("Swell"));
    auto* close = new QPushButton(say(trelvo::GalleryText::close));
    close->setObjectName(QStringLiteral("Gallery-close"));
    for (QWidget* w : std::initializer_list<QWidget*>{print_, swell_, close}) w->setFocusPolicy(Qt::StrongFocus);
    connect(print_, &QPushButton::clicked, this, &Gallery::print_all);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Enter on a tile opens the tile; no button takes it as the dialog's default.
    print_->setAutoDefault(false);
    close->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print_);
    buttons->addWidget(swell_);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    // With no pictures, the message sits above an empty scroll area.
    if (tiles_.empty()) {
        auto* none = new QLabel(say(trelvo::GalleryText::no_pictures));
        layout->addWidget(none);
    }
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    const QSize tile = tiles_.empty() ? QSize(220, 200) : tiles_.front()->sizeHint();
    // With 212 × 200 tiles the window is 4 × 220 + 60 = 940 wide. Its height covers (n + 3) / 4
    // rows, kept between 1 and 3: 10 tiles give 3 rows, 2 tiles 1 row, 0 tiles 1 row with the 220
    // × 200 fallback.
    resize(columns_ * (tile.width() + 8) + 60, std::min(3, std::max<int>(1, static_cast<int>((tiles_.size() + 3) / 4))) * (tile.height() + 8) + 90);
    // The first tile gets focus so that the arrows and Enter work at once.
    if (!tiles_.empty()) tiles_.front()->setFocus();
}

void Gallery::open_tile(GalleryTile* tile)
{
    // A refused file opens nothing; its tile already says why.
    if (!tile->usable()) return;
    chosen_ = tile->path();
    accept();
}

void Gallery::move_from(GalleryTile* tile, int dx, int dy)
{
    const auto at = std::find(tiles_.begin(), tiles_.end(), tile);
    if (at == tiles_.end()) return;
    const int i = static_cast<int>(at - tiles_.begin());
    // With 4 columns, Right from tile 3 gives 4 and Up from tile 1 gives −3.
    const int next = i + dx + dy * columns_;
    // Left and right run on across the rows as reading does; up and down stay in the column.
    if (next < 0 || next >= static_cast<int>(tiles_.size())) return;
    tiles_[static_cast<std::size_t>(next)]->setFocus(Qt::TabFocusReason);
}

void Gallery::print_all()
{
    QPrinter printer(QPrinter::HighResolution);
    // The swell box both prints in grey and sets the sheets' swell option.
    printer.setColorMode(swell_->isChecked() ? QPrinter::GrayScale : QPrinter::Color);
    // With no printer at all the dialog offers only a PDF file; name one by the class.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFileName(QDir::current().absoluteFilePath(
            (folder_name_.empty() ? QStringLiteral("trelvo") : utf8(folder_name_)) + QStringLiteral(".pdf")));
    // A cancelled print dialog prints nothing and shows no message.
    if (!dialogs_.print_setup(this, printer)) return;
    trelvo::SheetOptions options;
    options.swell = swell_->isChecked();
    options.engelsk = english_;
    options.folder_name = folder_name_;
    options.date = sheet_date().toStdString();
    if (!print_sheets_safely(printer, pictures_, options))
        dialogs_.message(this, utf8(trelvo::gallery_text(trelvo::GalleryText::cannot_print, english_)));
}
