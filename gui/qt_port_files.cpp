// The port's file dialogs: the window's filter text in Qt's form, names in the file system's.

#include <QFile>

#include "app/egne_tekster.h"
#include "gui/dialogs.h"
#include "gui/main_window.h"
#include "gui/qt_port.h"

namespace {

// The explicit length converts the whole string, an embedded null included, rather than stopping
// at the first null.
QString from_utf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// "Billede model1|*.tb1|Opt. model1|*.op1" as "Billede model1 (*.tb1)", "Opt. model1 (*.op1)".
Dialogs::FileChoice choice_for(const trelvo::Port::FilValg& valg, bool english)
{
    Dialogs::FileChoice c;
    c.title = from_utf8(valg.titel);
    const QStringList parts = from_utf8(valg.filter).split(u'|');
    // Parts are taken in pairs of caption then pattern; an odd last part with no pattern after it
    // is dropped, so "A|*.a|B" gives the single filter "A (*.a)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        c.filters << QStringLiteral("%1 (%2)").arg(parts.at(i).trimmed(), parts.at(i + 1));
    // The index in valg counts from 1 and is taken down by one for the list built above, so 1
    // picks the first filter.
    c.filter = valg.filter_indeks - 1;
    c.preset = from_utf8(valg.filnavn);
    c.suffix = from_utf8(valg.standard_endelse);
    c.saved_as = from_utf8(trelvo::egen_tekst(trelvo::EgenTekst::GemmesSom, english));
    c.missing = from_utf8(trelvo::egen_tekst(trelvo::EgenTekst::FindesIkke, english));
    return c;
}

std::optional<std::string> as_name(const QString& path)
{
    // An empty path gives no name, so the caller sees that nothing was chosen.
    if (path.isEmpty()) return std::nullopt;
    // encodeName turns the path into the file system's 8-bit encoding.
    return QFile::encodeName(path).toStdString();
}

}  // namespace

std::optional<std::string> QtPort::gem_som(const FilValg& valg)
{
    // The dialog's texts follow the window's language as it is each time the dialog opens.
    return as_name(dialogs_.save_file(&window_, choice_for(valg, window_.english())));
}

std::optional<std::string> QtPort::aabn(const FilValg& valg)
{
    return as_name(dialogs_.open_file(&window_, choice_for(valg, window_.english())));
}
