/*
 * Turns the program's arguments into a CommandLine and carries out the actions that need no
 * window. arguments_of keeps each argument both as text and as its raw bytes; the Arguments form
 * of read_command_line checks options and their combinations on the text, then takes the file and
 * output names back from the raw bytes, so a name the locale cannot decode still reaches the file
 * system unchanged. run_without_window prints help, the version or a refusal, or writes a PNG or a
 * contact sheet, and gives the process's exit status.
 */
#include "gui/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>

#include <sys/stat.h>

#include <cstdio>

#include "app/contact_sheet.h"
#include "gui/contact_sheet_file.h"
#include "gui/png_file.h"

using trelvo::Language;

namespace {

// Both texts are UTF-8 literals, so the Danish letters survive the conversion.
QString say(Language language, const char* danish, const char* english)
{
    return QString::fromUtf8(language == Language::danish ? danish : english);
}

// No option has a description, as the help text is written out in full by help_text; the options
// that take a value have a value name, and replay is a plain flag.
struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}};
    QCommandLineOption export_png{QStringLiteral("export-png"), QString(), QStringLiteral("OUT.png")};
    QCommandLineOption size{QStringLiteral("size"), QString(), QStringLiteral("WxH")};
    QCommandLineOption contact_sheet{QStringLiteral("contact-sheet"), QString(), QStringLiteral("OUT.pdf")};
    QCommandLineOption per_page{QStringLiteral("per-page"), QString(), QStringLiteral("N")};
    QCommandLineOption step{QStringLiteral("step"), QString(), QStringLiteral("K")};
    QCommandLineOption replay{QStringLiteral("replay")};
};

// Every problem is printed with the program's name before it; may_be_qt_option marks an unknown
// option that looks like one of Qt's own, so the caller can treat it apart from a plain mistake.
CommandLine refusal(QString problem, bool may_be_qt_option = false)
{
    CommandLine c;
    c.action = CommandLine::Action::refuse;
    c.problem = QStringLiteral("trelvo: ") + problem;
    c.may_be_qt_option = may_be_qt_option;
    return c;
}

// A newline is added only when the text lacks one, so the help text, which ends in one, does not
// leave an empty line.
void print(FILE* to, const QString& text)
{
    QTextStream out(to);
    out << text;
    if (!text.endsWith(QLatin1Char('\n'))) out << '\n';
}

}  // namespace

Language command_line_language()
{
    // Only a Danish system locale gives Danish; every other language gives English.
    return QLocale::system().language() == QLocale::Danish ? Language::danish : Language::english;
}

CommandLine read_command_line(const QStringList& arguments, Language language)
{
    Options o;
    QCommandLineParser parser;
    parser.addOptions({o.help, o.version, o.export_png, o.size, o.contact_sheet, o.per_page, o.step, o.replay});
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // A failed parse with no unknown option can only be an option that lacks its value, so one
        // message names every option that needs one.
        if (unknown.isEmpty())
            return refusal(say(language, "--export-png, --size, --step, --contact-sheet og --per-page skal have en værdi",
                               "--export-png, --size, --step, --contact-sheet and --per-page need a value"));
        // Qt's own options are one dash and a word; ours are one letter or two dashes.
        static const QRegularExpression qt_like(QStringLiteral("^[a-z][a-z0-9]+$"));
        bool qt = false;
        // The program's name is skipped. "-platform" counts as Qt-like, since "platform" matches;
        // "-x" does not, since the pattern needs at least two characters, and "--foo" is ruled out
        // by its two dashes.
        for (const QString& a : arguments.mid(1))
            if (a.startsWith(QLatin1Char('-')) && !a.startsWith(QStringLiteral("--")) &&
                qt_like.match(a.mid(1)).hasMatch())
                qt = true;
        // The parser reports names without their dashes; a name longer than one letter is shown
        // with two, so "foo" is written "--foo" and "q" is written "-q".
        const QString name = (unknown.first().size() > 1 ? QStringLiteral("--") : QStringLiteral("-")) + unknown.first();
        return refusal(say(language, "ukendt tilvalg: ", "unknown option: ") + name +
                           say(language, " (se trelvo --help)", " (see trelvo --help)"),
                       qt);
    }

    CommandLine c;
    const QStringList files = parser.positionalArguments();
    // Help and version win over any other option given with them, without checking the rest.
    if (parser.isSet(o.help)) {
        c.action = CommandLine::Action::show_help;
        return c;
    }
    if (parser.isSet(o.version)) {
        c.action = CommandLine::Action::show_version;
        return c;
    }
    // Checked before the contact sheet branch, so --per-page alone is refused rather than ignored.
    if (parser.isSet(o.per_page) && !parser.isSet(o.contact_sheet))
        return refusal(say(language, "--per-page hører sammen med --contact-sheet",
                           "--per-page goes with --contact-sheet"));
    if (parser.isSet(o.contact_sheet)) {
        // --size is refused here too, under the same message, since it belongs to PNG export.
        if (parser.isSet(o.export_png) || parser.isSet(o.size))
            return refusal(say(language, "--contact-sheet kan ikke bruges sammen med --export-png",
                               "--contact-sheet cannot be used with --export-png"));
        if (files.isEmpty())
            return refusal(say(language, "--contact-sheet UD.pdf skal have en mappe eller billedfiler",
                               "--contact-sheet OUT.pdf needs a folder or picture files"));
        c.action = CommandLine::Action::contact_sheet;
        c.pdf = parser.value(o.contact_sheet);
        if (parser.isSet(o.per_page)) {
            bool number = false;
            // A value that is not a number leaves number false; valid_per_page then limits it to
            // the counts named in the message.
            const int n = parser.value(o.per_page).toInt(&number);
            if (!number || !trelvo::valid_per_page(n))
                return refusal(say(language, "--per-page skal være 1, 2, 4, 6 eller 9",
                                   "--per-page must be 1, 2, 4, 6 or 9"));
            c.per_page = n;
        }
        // Sources found by the text parse; the Arguments form of read_command_line builds them
        // again from the raw bytes.
        for (const QString& f : files) c.sources.push_back(QFile::encodeName(f).toStdString());
        return c;
    }
    // Outside a contact sheet at most one file is accepted, for opening, replaying or exporting.
    if (files.size() > 1)
        return refusal(say(language, "giv højst én fil", "give at most one file"));
    if (!files.isEmpty()) c.file = files.first();

    // Options that only change an export are refused without --export-png rather than dropped in
    // silence.
    if (parser.isSet(o.size) && !parser.isSet(o.export_png))
        return refusal(say(language, "--size hører sammen med --export-png",
                           "--size goes with --export-png"));
    if (parser.isSet(o.step) && !parser.isSet(o.export_png))
        return refusal(say(language, "--step hører sammen med --export-png",
                           "--step goes with --export-png"));
    // A replay needs a picture to open and cannot be mixed with an export.
    if (parser.isSet(o.replay)) {
        if (parser.isSet(o.export_png))
            return refusal(say(language, "--replay og --export-png kan ikke bruges sammen",
                               "--replay and --export-png cannot be used together"));
        if (c.file.isEmpty())
            return refusal(say(language, "--replay skal have en billedfil", "--replay needs a picture file"));
        c.replay = true;
    }
    if (parser.isSet(o.export_png)) {
        if (c.file.isEmpty())
            return refusal(say(language, "--export-png UD.png skal have en billedfil at eksportere",
                               "--export-png OUT.png needs a picture file to export"));
        c.action = CommandLine::Action::export_png;
        c.png = parser.value(o.export_png);
        if (parser.isSet(o.size)) {
            // An empty result covers both bad form and a side outside 1 to kLargestExportSide, as
            // the message says.
            const auto size = trelvo::parse_export_size(parser.value(o.size).toStdString());
            if (!size)
                return refusal(say(language, "--size skal være BREDDExHØJDE, hver fra 1 til ",
                                   "--size must be WIDTHxHEIGHT, each from 1 to ") +
                               QString::number(trelvo::kLargestExportSide) +
                               say(language, ", fx 1024x768", ", as in 1024x768"));
            c.size = *size;
        }
        if (parser.isSet(o.step)) {
            // One to nine digits only, so "-1", "+3" and "12a" are refused; nine digits never
            // exceed 999999999, which fits an unsigned long, so toULong cannot overflow.
            static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
            const QString k = parser.value(o.step);
            if (!digits.match(k).hasMatch())
                return refusal(say(language, "--step skal være et helt tal fra 0, fx 12",
                                   "--step must be a whole number from 0, as in 12"));
            c.step = static_cast<std::size_t>(k.toULong());
        }
    }
    return c;
}

// Each argument is decoded with the locale when its bytes survive the round trip; otherwise it is
// read as Latin-1, which gives one character per byte, so arguments with different bytes keep
// different texts and can be matched back by position.
Arguments arguments_of(int argc, char* argv[])
{
    Arguments a;
    for (int i = 0; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        const QString text = QString::fromLocal8Bit(raw);
        a.text << (text.toLocal8Bit() == raw ? text : QString::fromLatin1(raw));
        // The raw bytes sit at the same index as their text, which the matching below depends on.
        a.bytes.emplace_back(raw.constData(), static_cast<std::size_t>(raw.size()));
    }
    return a;
}

// The text parse decides everything; this form only replaces the names it found with the bytes
// they came from.
CommandLine read_command_line(const Arguments& arguments, Language language)
{
    CommandLine c = read_command_line(arguments.text, language);
    const QStringList& t = arguments.text;
    const auto& b = arguments.bytes;
    if (c.action == CommandLine::Action::contact_sheet) {
        // Every argument that is no option and no option's value is a source, in order.
        c.sources.clear();
        const QStringList with_value{QStringLiteral("--contact-sheet"), QStringLiteral("--per-page")};
        bool dashes = false;
        // Index 0 is the program's name; the bound on both lists keeps the index inside the
        // shorter one.
        for (qsizetype i = 1; i < t.size() && static_cast<std::size_t>(i) < b.size(); ++i) {
            const std::string& bytes = b[static_cast<std::size_t>(i)];
            // The first "--" ends the options; every argument after it is a source, even one that
            // begins with a dash.
            if (!dashes && t[i] == QStringLiteral("--")) {
                dashes = true;
            } else if (!dashes && with_value.contains(t[i])) {
                // Both options swallow the next argument; only --contact-sheet's value is kept, as
                // the PDF's bytes.
                if (t[i] == with_value.first() && i + 1 < t.size()) c.pdf_bytes = b[static_cast<std::size_t>(i + 1)];
                ++i;
            } else if (!dashes && t[i].startsWith(QStringLiteral("--contact-sheet="))) {
                // The "=" form carries the PDF name in the same argument, after the option's
                // prefix.
                c.pdf_bytes = bytes.substr(std::string("--contact-sheet=").size());
            } else if (dashes || !t[i].startsWith(QLatin1Char('-'))) {
                c.sources.push_back(bytes);
            }
        }
        // Without a raw PDF name, the parsed name is encoded in the locale's bytes.
        if (c.pdf_bytes.empty()) c.pdf_bytes = QFile::encodeName(c.pdf).toStdString();
        return c;
    }
    const QString png_option = QStringLiteral("--export-png");
    const QString png_equals = png_option + QLatin1Char('=');
    bool after_dashes = false;
    for (qsizetype i = 1; i < t.size() && static_cast<std::size_t>(i) < b.size(); ++i) {
        if (!after_dashes && t[i] == QStringLiteral("--")) {
            after_dashes = true;
            continue;
        }
        // The value is taken only when its text equals the parsed PNG name.
        if (!after_dashes && t[i] == png_option && i + 1 < t.size() && t[i + 1] == c.png) {
            c.png_bytes = b[static_cast<std::size_t>(i + 1)];
            ++i;
            continue;
        }
        if (!after_dashes && t[i].startsWith(png_equals) && t[i].mid(png_equals.size()) == c.png) {
            c.png_bytes = b[static_cast<std::size_t>(i)].substr(static_cast<std::size_t>(png_equals.size()));
            continue;
        }
        // The values of --size and --step are skipped, so a value such as "12" is never taken for
        // the picture file.
        if (!after_dashes && (t[i] == QStringLiteral("--size") || t[i] == QStringLiteral("--step"))) {
            ++i;
            continue;
        }
        // The first positional argument whose text equals the parsed file gives the file's bytes;
        // a later equal one is not taken.
        if ((after_dashes || !t[i].startsWith(QLatin1Char('-'))) && t[i] == c.file && c.file_bytes.empty())
            c.file_bytes = b[static_cast<std::size_t>(i)];
    }
    // Names never matched fall back to the locale's encoding of the parsed text.
    if (c.file_bytes.empty() && !c.file.isEmpty()) c.file_bytes = QFile::encodeName(c.file).toStdString();
    if (c.png_bytes.empty() && !c.png.isEmpty()) c.png_bytes = QFile::encodeName(c.png).toStdString();
    return c;
}

QString help_text(Language language)
{
    // The default size is written into both texts as width, "x", height.
    const auto standard = QStringLiteral("%1x%2").arg(trelvo::kStandardExportSize.width)
                              .arg(trelvo::kStandardExportSize.height);
    if (language == Language::danish)
        return QStringLiteral(
                   "Brug: trelvo [FIL]\n"
                   "       trelvo --replay BILLEDE\n"
                   "       trelvo --export-png UD.png [--size BxH] [--step K] BILLEDE\n"
                   "       trelvo --contact-sheet UD.pdf [--per-page N] MAPPE_ELLER_FILER...\n"
                   "\n"
                   "Trelvo: byg figurer på et prikgitter ved at styre en skildpadde.\n"
                   "\n"
                   "  FIL                  et billede (.tb1 .tb2 .tb3) eller en optagelse\n"
                   "                       (.op1 .op2 .op3), der åbnes når vinduet er oppe\n"
                   "  --export-png UD.png  tegn BILLEDE (.tb1 .tb2 .tb3) med gitter, uden\n"
                   "                       skildpadde, ind i en PNG-fil; intet vindue åbnes\n"
                   "  --size BxH           tegnefladens størrelse i pixels (standard %1)\n"
                   "  --contact-sheet UD.pdf\n"
                   "                       alle billeder i MAPPE eller FILER, N på en A4-side\n"
                   "                       med navn under hvert, i en PDF-fil; intet vindue åbnes\n"
                   "  --per-page N         billeder pr. side: 1, 2, 4, 6 eller 9 (standard 6)\n"
                   "  --step K             kun billedets første K trin (et trin er hvad\n"
                   "                       Ups tager tilbage)\n"
                   "  --replay BILLEDE     åbn billedet og se det blive til fra trin 0\n"
                   "  -h, --help           vis denne hjælp\n"
                   "  -v, --version        vis versionen\n")
            .arg(standard);
    return QStringLiteral(
               "Usage: trelvo [FILE]\n"
               "       trelvo --replay PICTURE\n"
               "       trelvo --export-png OUT.png [--size WxH] [--step K] PICTURE\n"
               "       trelvo --contact-sheet OUT.pdf [--per-page N] FOLDER_OR_FILES...\n"
               "\n"
               "Trelvo: build figures on a dot lattice by steering a turtle.\n"
               "\n"
               "  FILE                 a picture (.tb1 .tb2 .tb3) or a recording\n"
               "                       (.op1 .op2 .op3) to open once the window is up\n"
               "  --export-png OUT.png draw PICTURE (.tb1 .tb2 .tb3) with its lattice and\n"
               "                       without the turtle into a PNG file; no window opens\n"
               "  --size WxH           the drawing area's size in pixels (default %1)\n"
               "  --contact-sheet OUT.pdf\n"
               "                       every picture in FOLDER or FILES, N to an A4 page\n"
               "                       with its name under it, into a PDF; no window opens\n"
               "  --per-page N         pictures a page: 1, 2, 4, 6 or 9 (default 6)\n"
               "  --step K             only the picture's first K steps (a step is what\n"
               "                       one Undo takes back)\n"
               "  --replay PICTURE     open the picture and watch it being drawn from step 0\n"
               "  -h, --help           show this help\n"
               "  -v, --version        show the version\n")
        .arg(standard);
}

// Exit status 0 on success, 2 for a refused command line or an export that would overwrite its own
// picture, 1 when reading the picture or writing the PNG fails.
int run_without_window(const CommandLine& command, Language language)
{
    switch (command.action) {
    case CommandLine::Action::show_help:
        print(stdout, help_text(language));
        return 0;
    case CommandLine::Action::show_version:
        print(stdout, QStringLiteral("trelvo ") + QCoreApplication::applicationVersion());
        return 0;
    case CommandLine::Action::refuse:
        print(stderr, command.problem);
        return 2;
    case CommandLine::Action::export_png: {
        // A command made from text alone (not from argv) has its names in the locale's bytes.
        const std::string file = command.file_bytes.empty() ? QFile::encodeName(command.file).toStdString()
                                                            : command.file_bytes;
        const std::string png = command.png_bytes.empty() ? QFile::encodeName(command.png).toStdString()
                                                          : command.png_bytes;
        // The two names swapped or mistyped must not turn the pupil's picture into a PNG.
        struct stat source {}, target {};
        // Device and inode compared, so the same file is caught under two spellings or through a
        // hard link; when the PNG does not exist yet, its stat fails and the export goes on.
        if (::stat(file.c_str(), &source) == 0 && ::stat(png.c_str(), &target) == 0 &&
            source.st_dev == target.st_dev &&
            source.st_ino == target.st_ino) {
            print(stderr, QStringLiteral("trelvo: ") +
                              say(language, "PNG-filen ville erstatte selve billedet: ",
                                  "the PNG would replace the picture itself: ") +
                              command.png);
            return 2;
        }
        // The size and step are passed as parsed; a missing step option leaves the command's
        // default.
        const auto picture = trelvo::render_picture_file(file, command.size, command.step);
        if (!picture.ok()) {
            // The error message names the file by its text form, as the pupil typed it.
            print(stderr, QString::fromStdString(
                              picture.error().message(command.file.toStdString(), language)));
            return 1;
        }
        // An empty result means the PNG was written; any other text is the reason it was not.
        const QString problem = write_png(picture.canvas(), png, language);
        if (!problem.isEmpty()) {
            print(stderr, QStringLiteral("trelvo: ") +
                              say(language, "kan ikke skrive ", "cannot write ") + command.png +
                              QStringLiteral(": ") + problem);
            return 1;
        }
        return 0;
    }
    case CommandLine::Action::contact_sheet:
        // The contact sheet writer prints its own messages and chooses its own exit status.
        return write_contact_sheet(command, language);
    // Nothing is done for the window here; the status 0 below is returned and the window is left
    // to the caller.
    case CommandLine::Action::open_window:
        break;
    }
    return 0;
}
