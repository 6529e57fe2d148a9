#pragma once
// The modal dialogs the window's logic asks for, behind one small interface: the program
// uses the real Qt boxes, tests put in a scripted stand-in so no modal loop can block them.

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Yes/No; true only for Yes.
    virtual bool confirm(QWidget* owner, const QString& text) = 0;
    virtual void message(QWidget* owner, const QString& text) = 0;
    // Printing: the print dialog for this printer (true to print) and the name box.
    virtual bool print_setup(QWidget* owner, QPrinter& printer) = 0;
    virtual std::optional<QString> name(QWidget* owner, const QString& caption) = 0;
};

class QtDialogs : public Dialogs {
public:
    bool confirm(QWidget* owner, const QString& text) override;
    void message(QWidget* owner, const QString& text) override;
    // Printing: QPrintDialog and QInputDialog, in gui/print_dialogs.cpp.
    bool print_setup(QWidget* owner, QPrinter& printer) override;
    std::optional<QString> name(QWidget* owner, const QString& caption) override;
};
