#include "gui/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QStringList& items, QWidget* parent)
    : QGroupBox(parent), buttons_(new QButtonGroup(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 2, 4, 2);
    column->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        buttons_->addButton(b, i);
        column->addWidget(b);
    }
    if (!items.isEmpty()) item(0)->setChecked(true);
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) emit clicked();
    });
}

int RadioGroup::item_index() const
{
    return buttons_->checkedId();
}

void RadioGroup::set_item_index(int index)
{
    QAbstractButton* b = buttons_->button(index);
    if (!b) return;
    const QSignalBlocker quiet(buttons_);
    b->setChecked(true);
}

void RadioGroup::set_item_text(int index, const QString& text)
{
    if (QAbstractButton* b = buttons_->button(index)) b->setText(text);
}

QRadioButton* RadioGroup::item(int index) const
{
    return qobject_cast<QRadioButton*>(buttons_->button(index));
}

int RadioGroup::count() const
{
    return static_cast<int>(buttons_->buttons().size());
}
