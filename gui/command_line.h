#pragma once
// The command line: help, version, a file to open, and the PNG export that runs without a
// window. Qt's own options (-platform, -style, ...) are taken off by QApplication first.

#include <QString>
#include <QStringList>

#include "app/picture_export.h"

struct CommandLine {
    enum class Action { open_window, show_help, show_version, export_png, refuse };
    Action action = Action::open_window;
    QString file;  // the file to open in the window, or the picture to export
    QString png;   // where the export goes
    trelvo::ExportSize size = trelvo::kStandardExportSize;
    QString problem;  // for refuse: one line for stderr
    // For refuse: an option the parser did not know looks like one of Qt's own
    // (one dash and a word), which only QApplication can take off.
    bool may_be_qt_option = false;
};

// The user's language for the command line's own texts: Danish under a Danish locale.
trelvo::Language command_line_language();

// arguments[0] is the program itself.
CommandLine read_command_line(const QStringList& arguments, trelvo::Language language);

QString help_text(trelvo::Language language);

// Help, version, export or a refusal: prints what it has to say and gives the exit status.
// Needs no display and opens no window.
int run_without_window(const CommandLine& command, trelvo::Language language);
