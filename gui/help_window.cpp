#include "gui/help_window.h"

#include "gui/accessibility.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), browser_(new QTextBrowser(this)),
      home_(new QPushButton(this)), back_(new QPushButton(this)), close_(new QPushButton(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Links outside the guide go to the desktop's browser, never into the help window.
    browser_->setOpenExternalLinks(true);
    // A caret, so that the arrows read the guide line by line with a screen reader; Tab still
    // goes from link to link.
    browser_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    browser_->installEventFilter(this);
    home_->setAutoDefault(false);
    back_->setAutoDefault(false);
    back_->setEnabled(false);
    close_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(home_);
    buttons->addWidget(back_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);

    connect(home_, &QPushButton::clicked, browser_, &QTextBrowser::home);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    for (const QKeySequence& k : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* s = new QShortcut(k, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, &QWidget::close);
    }
}

void HelpWindow::place()
{
    QWidget* owner = parentWidget();
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 640, 720);
    // The frame the window manager adds is not known before the first showing; a margin
    // keeps the title bar on the screen too.
    const int frame = 40;
    const QSize size(qMin(640, qMax(room.width() - frame, 200)), qMin(720, qMax(room.height() - frame, 200)));
    resize(size);
    QRect r(QPoint(0, 0), size);
    r.moveCenter(owner ? owner->frameGeometry().center() : room.center());
    // Kept inside the screen, however the owner stands.
    r.moveLeft(qBound(room.left(), r.left(), qMax(room.left(), room.right() - size.width() + 1)));
    r.moveTop(qBound(room.top() + frame / 2, r.top(), qMax(room.top(), room.bottom() - size.height() + 1)));
    move(r.topLeft());
}

void HelpWindow::show_guide(const QUrl& guide, bool english)
{
    setWindowTitle(english ? QStringLiteral("Trelvo - Guide") : QStringLiteral("Trelvo - Vejledning"));
    browser_->setAccessibleName(english ? QStringLiteral("guide") : QStringLiteral("vejledning"));
    home_->setText(english ? QStringLiteral("Contents") : QStringLiteral("Indhold"));
    back_->setText(english ? QStringLiteral("Back") : QStringLiteral("Tilbage"));
    close_->setText(english ? QStringLiteral("Close") : QStringLiteral("Luk"));
    // Each opening starts afresh at the contents, whatever was read last time.
    browser_->clearHistory();
    browser_->setSource(QUrl());
    browser_->setSource(guide);
    browser_->verticalScrollBar()->setValue(0);
    if (!isVisible()) place();
    show();
    raise();
    activateWindow();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The link Tab reaches is said by its words, as a link: the browser only marks it, and a
    // screen reader hears nothing of that. The mark is read once the browser has moved it.
    if (watched == browser_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) QTimer::singleShot(0, this, &HelpWindow::say_link);
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::say_link()
{
    const QTextCursor c = browser_->textCursor();
    if (!c.hasSelection()) return;
    auto href_at = [this](int position) {
        QTextCursor probe(browser_->document());
        probe.setPosition(position);
        return probe.charFormat().anchorHref();
    };
    const QString href = href_at(c.selectionStart() + 1);
    if (href.isEmpty() || href_at(c.selectionEnd()) != href) return;
    const QString words = c.selectedText().simplified();
    if (!words.isEmpty()) announce_text(this, words + QStringLiteral(", link"));
}
