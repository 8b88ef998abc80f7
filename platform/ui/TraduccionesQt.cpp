/*
 * Loads Qt's Spanish texts, sets the default locale and then the number separators, in that order.
 * The installed translator is held in one static pointer, which tells later calls that the work is
 * done and gives the path to report. The application object must exist first, as it owns the
 * translator.
 */
#include "platform/ui/TraduccionesQt.h"

#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/ui/BuclePrograma.h"
#include "platform/ui/Formats.h"

#include <QCoreApplication>
#include <QDate>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace torvex::ui {

namespace {
QLocale espanol() { return QLocale(QLocale::Spanish, QLocale::Spain); }

// Returned by reference so that CargaTraduccionesQt can set the pointer the other functions read.
QTranslator *&traductorQt()
{
    static QTranslator *t = nullptr;
    return t;
}
} // namespace

bool CargaTraduccionesQt()
{
    QTranslator *&qt = traductorQt();
    // Only success is remembered: after a failed load, the next call searches the folders again.
    if (qt)
        return true;
    // The installed suite's own copy first: Qt's may be missing or another version.
    QStringList carpetas;
    if (const QString instalada = CarpetaInstalada(); !instalada.isEmpty())
        carpetas << instalada + QStringLiteral("/traducciones");
    carpetas << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &carpeta : carpetas) {
        auto *t = new QTranslator(QCoreApplication::instance());
        // The user interface is Spanish whatever the machine's language.
        if (t->load(espanol(), QStringLiteral("qtbase"), QStringLiteral("_"), carpeta)) {
            QCoreApplication::installTranslator(t);
            qt = t;
            return true;
        }
        delete t;
    }
    return false;
}

QString TraduccionesQtCargadas()
{
    return traductorQt() ? traductorQt()->filePath() : QString();
}

bool PreparaIdioma()
{
    const bool traducido = CargaTraduccionesQt();
    // Set before the separators are detected, since they are taken from the default locale.
    QLocale::setDefault(espanol());
    DetectaSeparadores();
    if (PruebaDeArranque()) {
        const QString linea = QCoreApplication::translate("QPlatformTheme", "Cancel") + QStringLiteral(" | ") +
                              FormateaNumero(1234.5, QStringLiteral("#,##0.00")) + QStringLiteral(" | ") +
                              QLocale().toString(QDate(2026, 12, 18), QLocale::LongFormat);
        std::fprintf(stderr, "Idioma: %s\n", linea.toUtf8().constData());
        std::fprintf(stderr, "Traducciones: %s\n", TraduccionesQtCargadas().toUtf8().constData());
        std::fflush(stderr);
    }
    return traducido;
}

} // namespace torvex::ui
