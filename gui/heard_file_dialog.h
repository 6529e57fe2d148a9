#pragma once
// Qt's own file dialog, made usable by ear: its list of files a screen reader reads name by
// name as the arrows move, shown as a plain list of names. A line under the name field says what will really happen with the typed name: the name that will
// be saved, with the added ending, or that a name to open is not in the folder, and which
// folder; the screen reader hears it once the typing pauses, or at once when Enter finds no file.
// Reached by Tab, the list says the name it stands on, which the screen reader does not: with
// a single file, no arrow would ever move and read it.

#include <QFileDialog>
#include <QTimer>

class QLabel;

class HeardFileDialog : public QFileDialog {
    Q_OBJECT
public:
    // saved_as: "%1" is the name that will be saved; missing: "%1" a name that is not
    // there, "%2" its folder. Either may be empty, and then nothing is said for it.
    HeardFileDialog(QWidget* owner, const QString& title, const QString& saved_as, const QString& missing);

    // The line under the name field, as shown and spoken.
    QString heard() const;

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString typed() const;
    // The typed name with the ending the dialog adds when it saves; empty for no name.
    QString name_to_save() const;
    void follow_typing();
    void show_and_say(const QString& sentence, bool now);

    QString saved_as_;
    QString missing_;
    QLabel* line_ = nullptr;
    QTimer pause_;
};
