#include "gui/help_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), browser_(new QTextBrowser(this)),
      home_(new QPushButton(this)), back_(new QPushButton(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Links outside the guide go to the desktop's browser, never into the help window.
    browser_->setOpenExternalLinks(true);
    home_->setAutoDefault(false);
    back_->setAutoDefault(false);
    back_->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(home_);
    buttons->addWidget(back_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);

    connect(home_, &QPushButton::clicked, browser_, &QTextBrowser::home);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    resize(640, 720);
}

void HelpWindow::show_guide(const QUrl& guide, bool english)
{
    setWindowTitle(english ? QStringLiteral("Trelvo - Guide") : QStringLiteral("Trelvo - Vejledning"));
    home_->setText(english ? QStringLiteral("Contents") : QStringLiteral("Indhold"));
    back_->setText(english ? QStringLiteral("Back") : QStringLiteral("Tilbage"));
    // Each opening starts afresh at the contents, whatever was read last time.
    browser_->clearHistory();
    browser_->setSource(QUrl());
    browser_->setSource(guide);
    browser_->verticalScrollBar()->setValue(0);
    show();
    raise();
    activateWindow();
}
