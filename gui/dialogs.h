#pragma once
// The modal dialogs the window's logic asks for, behind one small interface: the program
// uses the real Qt boxes, tests put in a scripted stand-in so no modal loop can block them.

#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

// After a modal box closes, the window it belonged to takes the keyboard again.
void give_focus_back(QWidget* owner);
// On the owner's screen (the primary one without an owner), wherever the owner stands.
void centre_on_screen(QWidget& box, QWidget* owner);

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Yes/No; true only for Yes.
    virtual bool confirm(QWidget* owner, const QString& text) = 0;
    virtual void message(QWidget* owner, const QString& text) = 0;
    // Printing: the print dialog for this printer (true to print) and the name box.
    virtual bool print_setup(QWidget* owner, QPrinter& printer) = 0;
    virtual std::optional<QString> name(QWidget* owner, const QString& caption) = 0;

    // File dialogs: the chosen full name, or an empty string when cancelled.
    struct FileChoice {
        QString title;
        QStringList filters;  // "Name (*.pattern)"
        int filter = 0;       // the one chosen at the start, counted from 0
        QString preset;       // the name field's first text
        QString suffix;       // added to a name saved without one; no dot
        // Said while a name is typed, for a pupil who hears the dialog: "%1" is the name that
        // will be saved; "%1", "%2" a name to open that is not there and its folder. Empty: silent.
        QString saved_as;
        QString missing;
    };
    // Asks before replacing an existing file.
    virtual QString save_file(QWidget* owner, const FileChoice& choice) = 0;
    // Only an existing file can be chosen.
    virtual QString open_file(QWidget* owner, const FileChoice& choice) = 0;

    // An existing folder, or an empty string when cancelled.
    virtual QString open_folder(QWidget* /*owner*/, const QString& /*title*/) { return {}; }
    // The name box of the print with its choice of swell paper; swell is set only when a
    // name (even an empty one) is given.
    virtual std::optional<QString> name_for_print(QWidget* owner, const QString& caption, const QString& /*swell_text*/,
                                                  bool& swell)
    {
        swell = false;
        return name(owner, caption);
    }
};

class QtDialogs : public Dialogs {
public:
    bool confirm(QWidget* owner, const QString& text) override;
    void message(QWidget* owner, const QString& text) override;
    // Printing: QPrintDialog and QInputDialog, in gui/print_dialogs.cpp.
    bool print_setup(QWidget* owner, QPrinter& printer) override;
    std::optional<QString> name(QWidget* owner, const QString& caption) override;

    // File dialogs
    QString save_file(QWidget* owner, const FileChoice& choice) override;
    QString open_file(QWidget* owner, const FileChoice& choice) override;
    QString open_folder(QWidget* owner, const QString& title) override;
    std::optional<QString> name_for_print(QWidget* owner, const QString& caption, const QString& swell_text,
                                          bool& swell) override;

private:
    std::optional<QString> name_box(QWidget* owner, const QString& caption, const QString& swell_text, bool& swell);
};
