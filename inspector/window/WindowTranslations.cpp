/*
 * Loads Qt's translation and the program's own and hands both to the application object.
 */
#include "WindowTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace vexmar::inspector {
namespace {

void Install(const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    // Without a matching file the translator is freed here and the texts stay untranslated.
    if (!translator->load(QLocale(), name, QStringLiteral("_"), folder)) {
        return;
    }
    // The application keeps it to the end.
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.release());
}

} // namespace

void LoadWindowTranslations() {
    Install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Installed last, so Qt searches it first.
    Install(QStringLiteral("vexmar-inspector"), QStringLiteral(":/i18n"));
}

} // namespace vexmar::inspector
