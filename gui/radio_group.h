#pragma once
// A framed column of radio items without a group caption. clicked() fires only when the
// pupil moves the choice to another item; the program's own changes of the choice or of
// an item's text stay silent.
//
// The group is one stop for Tab, its chosen item, as on any desktop; there the arrow keys
// move the choice. A click chooses without taking the keyboard, so the arrows stay with the
// turtle.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QStringList& items, QWidget* parent);

    int item_index() const;
    void set_item_index(int index);
    void set_item_text(int index, const QString& text);
    QRadioButton* item(int index) const;
    int count() const;

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Only the chosen item is a stop for Tab.
    void follow_choice();

    QButtonGroup* buttons_;
};
