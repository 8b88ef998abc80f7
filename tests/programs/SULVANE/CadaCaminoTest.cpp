// A backup SULVANE makes after each road of the suite that makes a
// company's files restores whole through its restore window, on a company
// TORVEX's creation path made: as made, after the year list switched to a
// later and to an earlier year once the login had read the company's
// ten-digit accounts, after an import of invoices, the periodic invoicing's
// summary and a currency conversion, and with files an earlier build made
// with those accounts as wide as they were, which the restore brings to
// today's layout.
#include "Instalacion.h"

#include "data/CierraBases.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/companias/Empresas.h"
#include "exchange/importacion/FacturasTraspasadas.h"
#include "finance/periodica/ResumenPeriodico.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "programs/SULVANE/Cadenas.h"
#include "programs/SULVANE/Respaldo.h"
#include "session/principal/AperturaEmpresa.h"
#include "session/principal/OpcionesEmpresa.h"
#include "support/InstalacionDePrueba.h"
#include "tools/asistentes/ConversionMoneda.h"

#include <gtest/gtest.h>

using namespace torvex;

namespace {

// Every file the backup window proposes, backed up, then restored through
// the restore window: what the restore said.
QStringList copiaYRestaura(const QString &datos, ui::DialogosGuion &guion)
{
    const QString zip = test::freshDir(QStringLiteral("camino")) + QStringLiteral("/EMPRESA.QVK");
    std::vector<sulvane::ArchivoCopia> lista = sulvane::ListaCopia(datos, true);
    EXPECT_GT(lista.size(), 40u);
    sulvane::PeticionCopia p;
    p.archivo = zip;
    const sulvane::ResultadoCopia r = sulvane::EjecutaCopia(lista, p);
    EXPECT_EQ(r.desenlace, sulvane::Desenlace::Hecho) << r.detalle.toStdString();
    guion.Responde(ui::vbOK);
    return test::restauraPorLaVentana(zip, guion);
}

int anchoDe(const QString &ruta, const QString &tabla, const QString &campo)
{
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
    const int ancho = b->TableDefs()[tabla]->Fields()[campo]->size();
    b->Close();
    return ancho;
}

} // namespace

TEST(CadaCamino, LaCopiaDeTrasCadaCaminoQueHaceFicherosSeRestaura)
{
    test::InstalacionDePrueba instalacion;
    const QString datos = test::programDir() + u'/';
    test::SulvaneSobre(datos);
    const QString empresa = QDir::cleanPath(instalacion.CarpetaEmpresa());
    ui::DialogosGuion guion;

    // The main bar's year list, the company's options read at the login as TORVEX reads them.
    const auto cambiaDeEjercicio = [&](const char *anio) {
        instalacion.AbreConSusOpciones();
        ASSERT_EQ(sesion().DigitosCuenta, 10);
        sesion().EjercicioActivo = QString::fromLatin1(anio);
        session::AperturaEmpresa::DeUnaEmpresa(instalacion.empresa);
        session::leelongi();
        data::CIERRABASES();
    };
    // What an earlier build left: the accounts of the accumulations and of
    // the expense templates as wide as the company's.
    const auto comoAntes = [&] {
        for (const auto &[fichero, tabla, campo] :
             {std::tuple{"Acumulados 2026.MDB", "ACUMCTA", "ACUCTANUM"},
              std::tuple{"TIPOS DE OPERACIONES.MDB", "TIPOSGTSOP", "TIPOSOPCUENTA"}}) {
            dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(empresa + u'/' + QLatin1String(fichero),
                                                                     dao::OpenMode::Exclusive);
            b->Execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TEXT(10)").arg(QLatin1String(tabla), QLatin1String(campo)));
            b->Close();
        }
    };
    const struct {
        const char *camino;
        std::function<void()> hace;
        QString fichero; // a file the road made
    } caminos[] = {
        {"la empresa recién creada", [] {}, QStringLiteral("Acumulados 2026.MDB")},
        {"un ejercicio posterior", [&] { cambiaDeEjercicio("2027"); }, QStringLiteral("Acumulados 2027.MDB")},
        {"un ejercicio anterior", [&] { cambiaDeEjercicio("2025"); }, QStringLiteral("Acumulados 2025.MDB")},
        {"una importación de facturas",
         [&] {
             sesion().EjercicioActivo = instalacion.ejercicio;
             ASSERT_TRUE(FijaEmpresaActiva(instalacion.empresa));
             ASSERT_TRUE(exchange::AbreBDTraspasos());
             exchange::CierraBDTraspasos();
         },
         QStringLiteral("Traspasos.MDB")},
        {"el resumen de la facturación periódica",
         [&] {
             QString error;
             ASSERT_TRUE(finance::CopiaResumen({}, &error)) << error.toStdString();
         },
         QStringLiteral("../TEMPLISTADO ADMINISTRADOR.MDB")},
        {"una conversión de moneda",
         [&] {
             // The company the creation path makes is in euros: it goes to pesetas.
             data::AbreBDEmpresas();
             data::AbreEmpresaActiva();
             const tools::ResultadoConversion r = tools::ConvierteEmpresa(false, false, {{}, {}, {}});
             EXPECT_EQ(r.estado, tools::EstadoConversion::Hecha);
             data::CIERRABASES();
         },
         QStringLiteral("CONVERSION MONEDAS.MDB")},
        {"una versión anterior", comoAntes, QStringLiteral("TIPOS DE OPERACIONES.MDB")},
    };
    for (const auto &c : caminos) {
        SCOPED_TRACE(c.camino);
        c.hace();
        ASSERT_TRUE(QFileInfo::exists(empresa + u'/' + c.fichero));
        const QStringList mensajes = copiaYRestaura(datos, guion);
        ASSERT_EQ(mensajes.size(), 1) << mensajes.join(u'\n').toStdString();
        EXPECT_EQ(mensajes[0].toStdString(), sulvane::Cadena(103).toStdString());
        EXPECT_TRUE(QFileInfo::exists(empresa + u'/' + c.fichero));
    }
    // The earlier build's accounts come back at today's width.
    EXPECT_EQ(anchoDe(empresa + QStringLiteral("/Acumulados 2026.MDB"), QStringLiteral("ACUMCTA"), QStringLiteral("ACUCTANUM")),
              255);
    EXPECT_EQ(anchoDe(empresa + QStringLiteral("/TIPOS DE OPERACIONES.MDB"), QStringLiteral("TIPOSGTSOP"),
                      QStringLiteral("TIPOSOPCUENTA")),
              255);
    EXPECT_EQ(anchoDe(empresa + QStringLiteral("/Acumulados 2027.MDB"), QStringLiteral("ACUMCTA"), QStringLiteral("ACUCTANUM")),
              255);
}
