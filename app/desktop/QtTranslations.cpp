#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace vexmar {

void LoadQtTranslations() {
    auto translator = std::make_unique<QTranslator>();
    // Tries each of the user's languages in turn, as the locale lists them: de_DE, then de.
    if (!translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return;
    }
    // The application keeps it to the end.
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.release());
}

} // namespace vexmar
