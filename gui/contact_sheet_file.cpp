/*
 * Writes the contact sheet's PDF for the command line, with no window. It first refuses an output
 * name that art_af_navn accepts, then reads every source into class pictures and reports each one
 * that is not usable on stderr with its refusal. If at least one is usable, all the pictures go to
 * sheets_pdf with the page count, folder name and date, and the bytes are saved through
 * gem_sikkert. Each failure prints one line prefixed "trelvo: " and gives its exit status: 2 for
 * the name, 1 for no usable picture or a failed write.
 */
#include "gui/contact_sheet_file.h"

#include <QTextStream>

#include <cstdio>

#include "app/class_pictures.h"
#include "app/contact_sheet.h"
#include "app/file_reasons.h"
#include "files/file_name.h"
#include "files/safe_save.h"
#include "gui/command_line.h"
#include "gui/sheet_painter.h"

namespace {

void complain(const QString& text)
{
    QTextStream err(stderr);
    err << "trelvo: " << text << '\n';
}

// Names and refusals arrive as std::string bytes and are read as UTF-8 for the message.
QString utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

int write_contact_sheet(const CommandLine& command, trelvo::Language language)
{
    const bool english = language == trelvo::Language::english;
    // A slip of the fingers that names a pupil's picture as the output must not overwrite it.
    if (trelvo::files::art_af_navn(command.pdf_bytes)) {
        complain((english ? QStringLiteral("the PDF would replace a drawing file: ")
                          : QStringLiteral("PDF-filen ville erstatte en tegnefil: ")) +
                 command.pdf);
        return 2;
    }

    const std::vector<trelvo::ClassPicture> pictures = trelvo::read_class_pictures(command.sources, english);
    bool any = false;
    for (const trelvo::ClassPicture& p : pictures) {
        if (p.usable()) any = true;
        else complain(utf8(p.name) + QStringLiteral(": ") + utf8(p.refusal));
    }
    // A single usable picture is enough to go on; the unusable ones have already been reported.
    if (!any) {
        complain(english ? QStringLiteral("no picture could be used; nothing was written")
                         : QStringLiteral("intet billede kunne bruges; intet blev skrevet"));
        return 1;
    }

    trelvo::SheetOptions options;
    options.per_page = command.per_page;
    options.engelsk = english;
    options.folder_name = trelvo::class_folder_name(command.sources);
    options.date = sheet_date().toStdString();
    const QByteArray pdf = sheets_pdf(pictures, options);
    std::error_code e;
    // An empty PDF is treated as an I/O error, so it takes the same message path as a failed save
    // and nothing is written.
    if (pdf.isEmpty()) {
        e = std::make_error_code(std::errc::io_error);
    } else {
        // The writer's result tells gem_sikkert whether the stream stayed good after the whole
        // buffer was written.
        e = trelvo::files::gem_sikkert(command.pdf_bytes, [&](std::ostream& out) {
            out.write(pdf.constData(), static_cast<std::streamsize>(pdf.size()));
            return static_cast<bool>(out);
        });
    }
    if (e) {
        complain((english ? QStringLiteral("cannot write ") : QStringLiteral("kan ikke skrive ")) + command.pdf +
                 QStringLiteral(": ") +
                 utf8(trelvo::grund_tekst(trelvo::files::grund_af(e), 0, e.message(), english)));
        return 1;
    }
    return 0;
}
