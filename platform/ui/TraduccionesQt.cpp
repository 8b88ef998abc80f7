#include "platform/ui/TraduccionesQt.h"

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
} // namespace

bool CargaTraduccionesQt()
{
    static QTranslator *qt = nullptr;
    if (qt)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    // The user interface is Spanish whatever the machine's language.
    if (!t->load(espanol(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    qt = t;
    return true;
}

bool PreparaIdioma()
{
    const bool traducido = CargaTraduccionesQt();
    QLocale::setDefault(espanol());
    DetectaSeparadores();
    if (PruebaDeArranque()) {
        const QString linea = QCoreApplication::translate("QPlatformTheme", "Cancel") + QStringLiteral(" | ") +
                              FormateaNumero(1234.5, QStringLiteral("#,##0.00")) + QStringLiteral(" | ") +
                              QLocale().toString(QDate(2026, 12, 18), QLocale::LongFormat);
        std::fprintf(stderr, "Idioma: %s\n", linea.toUtf8().constData());
        std::fflush(stderr);
    }
    return traducido;
}

} // namespace torvex::ui
