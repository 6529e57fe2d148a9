#include "gui/heard_file_dialog.h"

#include <QAbstractItemView>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "gui/accessibility.h"

namespace {

QLineEdit* name_field(const QFileDialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

bool is_pattern(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

}  // namespace

HeardFileDialog::HeardFileDialog(QWidget* owner, const QString& title, const QString& saved_as,
                                 const QString& missing)
    : QFileDialog(owner, title), saved_as_(saved_as), missing_(missing)
{
    // Only Qt's own dialog has the widgets below; a platform dialog would have none of them.
    setOption(QFileDialog::DontUseNativeDialog);
    setViewMode(QFileDialog::List);

    line_ = new QLabel(this);
    line_->setObjectName(QStringLiteral("HeardName"));
    line_->setTextFormat(Qt::PlainText);
    line_->setWordWrap(true);
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(line_, grid->rowCount(), 0, 1, grid->columnCount());

    // Each typed letter is echoed by the screen reader already; the whole name comes once
    // the pupil stops typing.
    pause_.setSingleShot(true);
    pause_.setInterval(600);
    connect(&pause_, &QTimer::timeout, this, [this] {
        if (!line_->text().isEmpty()) announce_text(this, line_->text());
    });
    if (QLineEdit* field = name_field(*this))
        connect(field, &QLineEdit::textChanged, this, [this] { follow_typing(); });
    connect(this, &QFileDialog::directoryEntered, this, [this] { follow_typing(); });
    for (auto* view : findChildren<QAbstractItemView*>())
        if (view->objectName() == QLatin1String("listView") || view->objectName() == QLatin1String("treeView"))
            view->installEventFilter(this);
}

bool HeardFileDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        auto* view = static_cast<QAbstractItemView*>(watched);
        QModelIndex at = view->currentIndex();
        if (!at.isValid() && view->model()) at = view->model()->index(0, 0, view->rootIndex());
        if (at.isValid()) announce_text(this, at.siblingAtColumn(0).data().toString());
    }
    return QFileDialog::eventFilter(watched, event);
}

QString HeardFileDialog::heard() const { return line_->text(); }

QString HeardFileDialog::typed() const
{
    const QLineEdit* field = name_field(*this);
    return field ? field->text().trimmed() : QString();
}

QString HeardFileDialog::name_to_save() const
{
    const QString name = typed();
    if (name.isEmpty() || is_pattern(name)) return {};
    // A folder's name opens the folder rather than save under it.
    if (QFileInfo(QDir(directory()).absoluteFilePath(name)).isDir()) return {};
    // What Save will hand back, the dialog's own ending added, rather than a guess at its rules.
    const QStringList files = selectedFiles();
    if (files.isEmpty()) return {};
    return QFileInfo(files.first()).fileName();
}

void HeardFileDialog::follow_typing()
{
    if (acceptMode() != QFileDialog::AcceptSave || saved_as_.isEmpty()) {
        // A name being typed to open is judged when Enter is pressed, not letter by letter.
        line_->clear();
        return;
    }
    const QString name = name_to_save();
    show_and_say(name.isEmpty() ? QString() : saved_as_.arg(name), false);
}

void HeardFileDialog::show_and_say(const QString& sentence, bool now)
{
    line_->setText(sentence);
    pause_.stop();
    if (sentence.isEmpty()) return;
    if (now) announce_text(this, sentence);
    else pause_.start();
}

void HeardFileDialog::accept()
{
    const QString name = typed();
    if (acceptMode() == QFileDialog::AcceptOpen && fileMode() == QFileDialog::ExistingFile && !missing_.isEmpty() &&
        !name.isEmpty() && !is_pattern(name)) {
        const QFileInfo file(QDir(directory()).absoluteFilePath(name));
        if (!file.exists()) {
            // Said here with its folder, where Qt's own box names neither the folder nor
            // reaches the screen reader as more than "file not found".
            show_and_say(missing_.arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())), true);
            return;
        }
    }
    QFileDialog::accept();
}
