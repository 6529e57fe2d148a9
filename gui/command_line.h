#pragma once
// The command line: help, version, a file to open, and the PNG export that runs without a
// window. Qt's own options (-platform, -style, ...) are taken off by QApplication first.

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

#include "app/picture_export.h"

struct CommandLine {
    enum class Action { open_window, show_help, show_version, export_png, contact_sheet, refuse };
    Action action = Action::open_window;
    QString file;  // the file to open in the window, or the picture to export
    QString png;   // where the export goes
    // The same two names as the file system's bytes, as they came in argv: a name from a USB
    // stick in Windows-1252 is no text in a UTF-8 locale, and only its bytes open it.
    std::string file_bytes;
    std::string png_bytes;
    trelvo::ExportSize size = trelvo::kStandardExportSize;
    // The contact sheet: where the PDF goes, how many pictures a page, and the folders and
    // files it is made of, each as its bytes.
    QString pdf;
    std::string pdf_bytes;
    int per_page = 6;
    std::vector<std::string> sources;
    // --step K: the export shows only the picture's first K steps.
    std::optional<std::size_t> step;
    // --replay: the file opens in the replay at its first step.
    bool replay = false;
    QString problem;  // for refuse: one line for stderr
    // For refuse: an option the parser did not know looks like one of Qt's own
    // (one dash and a word), which only QApplication can take off.
    bool may_be_qt_option = false;
};

// The user's language for the command line's own texts: Danish under a Danish locale.
trelvo::Language command_line_language();

// The program's arguments as text for the parser, each with the bytes it came as. An
// argument that is no text in the locale's encoding is shown byte for character (Latin-1),
// which keeps every such argument distinct.
struct Arguments {
    QStringList text;
    std::vector<std::string> bytes;
};
Arguments arguments_of(int argc, char* argv[]);

// arguments[0] is the program itself.
CommandLine read_command_line(const QStringList& arguments, trelvo::Language language);
// The same, with the two names taken back to their bytes.
CommandLine read_command_line(const Arguments& arguments, trelvo::Language language);

QString help_text(trelvo::Language language);

// Help, version, export or a refusal: prints what it has to say and gives the exit status.
// Needs no display and opens no window.
int run_without_window(const CommandLine& command, trelvo::Language language);
