#include "gui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void use_qt_translations(bool english)
{
    static QTranslator* danish = nullptr;
    static bool looked = false;
    static bool installed = false;
    if (!looked) {
        looked = true;
        auto* t = new QTranslator(QCoreApplication::instance());
        // Without Debian's Qt translations the standard buttons stay English; the program
        // works the same.
        if (t->load(QStringLiteral("qtbase_da"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) danish = t;
        else delete t;
    }
    if (!danish) return;
    if (!english && !installed) installed = QCoreApplication::installTranslator(danish);
    else if (english && installed) installed = !QCoreApplication::removeTranslator(danish);
}
