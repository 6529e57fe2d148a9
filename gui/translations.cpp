/*
 * Loads Qt's Danish base translation at the first call and then installs or removes it as the
 * language switches. If the file cannot be loaded, nothing is installed and the next call tries to
 * load it again.
 */
#include "gui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void use_qt_translations(bool english)
{
    static QTranslator* danish = nullptr;
    static bool installed = false;
    if (!danish) {
        danish = new QTranslator(QCoreApplication::instance());
        // Without the translations installed the standard buttons stay English; the
        // program works the same.
        if (!danish->load(QStringLiteral("qtbase_da"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete danish;
            danish = nullptr;
            return;
        }
    }
    // installed tracks the state, so the translator is never installed twice nor removed while
    // absent.
    if (!english && !installed) installed = QCoreApplication::installTranslator(danish);
    else if (english && installed) installed = !QCoreApplication::removeTranslator(danish);
}
