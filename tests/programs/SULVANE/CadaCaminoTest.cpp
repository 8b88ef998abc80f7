// A backup SULVANE makes after each road of the suite that makes a
// company's files restores whole through its restore window, on a company
// TORVEX's creation path made, onto its own folder and onto another
// machine's empty one: as made, after the year list switched to a later and
// to an earlier year once the login had read the company's ten-digit
// accounts, after an import of invoices, the periodic invoicing's summary
// and a currency conversion, with files an earlier build made with those
// accounts as wide as they were, which the restore brings to today's
// layout, after the importer brought in an earlier installation of the
// company, and with the files under the earlier installation's names in
// capitals, as the importer of an earlier build left them. A backup an
// earlier SULVANE made of such a company, under those names, restores on
// another machine too.
#include "Instalacion.h"

#include "data/CierraBases.h"
#include "platform/archive/Archivo.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/companias/Empresas.h"
#include "exchange/importacion/FacturasTraspasadas.h"
#include "finance/periodica/ResumenPeriodico.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "programs/SULVANE/Cadenas.h"
#include "programs/SULVANE/Respaldo.h"
#include "programs/Update_Torvex_3/Update2000.h"
#include "session/principal/AperturaEmpresa.h"
#include "session/principal/OpcionesEmpresa.h"
#include "support/FilasGuardadas.h"
#include "support/InstalacionDePrueba.h"
#include "support/ZipAMano.h"
#include "tools/asistentes/ConversionMoneda.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace torvex;

namespace {

// The databases of an archive that it holds under another name than the
// one the suite gives them in their place.
QStringList malNombradas(const QString &zip)
{
    QList<archive::EntradaZip> entradas;
    EXPECT_TRUE(archive::Lista(zip, &entradas));
    QStringList l;
    for (const archive::EntradaZip &e : entradas) {
        const sulvane::ArchivoCopia a = sulvane::ClasificaEntrada(e.nombre);
        const bool deEmpresa = a.Tipo == QLatin1String("FI");
        if ((deEmpresa || a.Tipo == QLatin1String("RE"))
            && !session::CatalogoFicheros::Busca(a.Nombre.trimmed(), deEmpresa, deEmpresa ? a.Codigo : QString()))
            l << e.nombre;
    }
    return l;
}

// The archive restored through the restore window onto another machine's
// empty data folder, which it returns, SULVANE set back on `datos` after.
QString restauraEnOtroEquipo(const QString &zip, const QString &datos, ui::DialogosGuion &guion)
{
    const QString otra = test::freshDir(QStringLiteral("otro equipo")) + u'/';
    test::SulvaneSobre(otra);
    guion.Responde(ui::vbOK);
    const QStringList mensajes = test::restauraPorLaVentana(zip, guion);
    test::SulvaneSobre(datos);
    EXPECT_EQ(mensajes.join(u'\n').toStdString(), sulvane::Cadena(103).toStdString()) << "on another machine";
    return otra;
}

// Every file the backup window proposes, backed up under the suite's names,
// then restored through the restore window onto its own folder and onto
// another machine's: the other machine's data folder.
QString copiaYRestaura(const QString &datos, ui::DialogosGuion &guion)
{
    const QString zip = test::freshDir(QStringLiteral("camino")) + QStringLiteral("/EMPRESA.QVK");
    std::vector<sulvane::ArchivoCopia> lista = sulvane::ListaCopia(datos, true);
    EXPECT_GT(lista.size(), 40u);
    sulvane::PeticionCopia p;
    p.archivo = zip;
    const sulvane::ResultadoCopia r = sulvane::EjecutaCopia(lista, p);
    EXPECT_EQ(r.desenlace, sulvane::Desenlace::Hecho) << r.detalle.toStdString();
    EXPECT_EQ(malNombradas(zip).join(u'\n').toStdString(), "");
    guion.Responde(ui::vbOK);
    const QStringList mensajes = test::restauraPorLaVentana(zip, guion);
    EXPECT_EQ(mensajes.join(u'\n').toStdString(), sulvane::Cadena(103).toStdString()) << "onto its own folder";
    return restauraEnOtroEquipo(zip, datos, guion);
}

// The archive an earlier SULVANE made of the data folder: each file under
// its name on disk.
QString copiaComoAntes(const QString &datos)
{
    const QString zip = test::freshDir(QStringLiteral("copia anterior")) + QStringLiteral("/EMPRESA.QVK");
    QList<std::tuple<QString, QByteArray, bool>> entradas;
    const std::vector<sulvane::ArchivoCopia> lista = sulvane::ListaCopia(datos, true);
    for (size_t i = 1; i < lista.size(); ++i) {
        const QString ruta = lista[i].Carpeta + u'/' + lista[i].Nombre.trimmed();
        entradas << std::tuple{lista[i].Entrada.isEmpty() ? sulvane::NombreEnArchivo(ruta) : lista[i].Entrada,
                               test::leeFichero(ruta), false};
    }
    test::zipAMano(zip, entradas);
    return zip;
}

QStringList clientesDe(const QString &ruta)
{
    if (!QFileInfo::exists(ruta))
        return {};
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
    const QStringList l = test::FilasGuardadas(b, QStringLiteral("SELECT CliCodigo, CliNombre FROM ClientesTabla ORDER BY 1"));
    b->Close();
    return l;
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
    // An earlier installation of the company, its files under the names it
    // gave them, with two customers of its own; imported over TORVEX's
    // installation through the importer's wizard.
    const auto importa = [&] {
        data::CIERRABASES();
        const QString antes = test::freshDir(QStringLiteral("instalacion anterior"));
        const QString suya = QStringLiteral("Empresa") + instalacion.empresa + u'/';
        test::escribeFichero(antes + QStringLiteral("/Torvex.exe"), "MZ");
        QDir().mkpath(antes + u'/' + suya);
        for (const auto &[hoy, deAntes] :
             {std::pair{QStringLiteral("Empresas de Torvex.mdb"), QStringLiteral("EMPRESAS DE TORVEX.MDB")},
              std::pair{suya + QStringLiteral("Clientes.mdb"), suya + QStringLiteral("CLIENTES.MDB")},
              std::pair{suya + QStringLiteral("Plan Contable.MDB"), suya + QStringLiteral("PLAN CONTABLE.MDB")},
              std::pair{suya + QStringLiteral("Facturas2026.MDB"), suya + QStringLiteral("FACTURAS2026.MDB")}})
            ASSERT_TRUE(QFile::copy(dao::DBEngine::resolvePath(datos + hoy), antes + u'/' + deAntes));
        {
            dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(antes + u'/' + suya + QStringLiteral("CLIENTES.MDB"));
            b->Execute(QStringLiteral("DELETE FROM ClientesTabla"));
            b->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) VALUES ('0000000042', "
                                      "'Ferretería Sol'), ('0000000043', 'Talleres Ñandú')"));
            b->Close();
        }
        actualizacion::Update2000 w;
        w.show();
        guion.Responde(antes + QStringLiteral("/Torvex.exe")).Responde(datos + QStringLiteral("Empresas de Torvex.mdb"));
        w.findChild<QToolButton *>(QStringLiteral("Picture9"))->click();
        w.findChild<QToolButton *>(QStringLiteral("Picture4"))->click();
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        ASSERT_EQ(w.PasoActual(), 3);
        guion.Responde(ui::vbOK);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        EXPECT_TRUE(w.Informe().SinIncidencias()) << w.Informe().Texto().toStdString();
    };
    // As the importer of an earlier build left the company: its files under
    // the earlier installation's names, all in capitals.
    const auto enMayusculas = [&] {
        data::CIERRABASES();
        for (const QString &f : {empresa + QStringLiteral("/Clientes.mdb"), empresa + QStringLiteral("/Plan Contable.MDB"),
                                 empresa + QStringLiteral("/Facturas2026.MDB"), datos + QStringLiteral("Empresas de Torvex.mdb")}) {
            const QString real = dao::DBEngine::resolvePath(f);
            const QString mayusculas = QFileInfo(f).path() + u'/' + QFileInfo(f).fileName().toUpper();
            if (real != mayusculas) {
                ASSERT_TRUE(QFile::rename(real, mayusculas)) << real.toStdString();
            }
        }
    };
    const QStringList importados{QStringLiteral("0000000042|Ferretería Sol"), QStringLiteral("0000000043|Talleres Ñandú")};
    const struct {
        const char *camino;
        std::function<void()> hace;
        QString fichero; // a file the road made, as the suite names it
        bool importados = false; // the earlier installation's customers are the company's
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
        {"una importación de la instalación anterior", importa, QStringLiteral("Clientes.mdb"), true},
        {"los nombres de la instalación anterior", enMayusculas, QStringLiteral("Clientes.mdb"), true},
    };
    for (const auto &c : caminos) {
        SCOPED_TRACE(c.camino);
        c.hace();
        ASSERT_TRUE(QFileInfo::exists(dao::DBEngine::resolvePath(empresa + u'/' + c.fichero)));
        const QString otra = copiaYRestaura(datos, guion);
        EXPECT_TRUE(QFileInfo::exists(dao::DBEngine::resolvePath(empresa + u'/' + c.fichero)));
        // The other machine has it under the suite's own name.
        const QString otraEmpresa = otra + QStringLiteral("Empresa") + instalacion.empresa;
        EXPECT_TRUE(QFileInfo::exists(otraEmpresa + u'/' + c.fichero)) << otraEmpresa.toStdString();
        if (c.importados) {
            EXPECT_EQ(clientesDe(otraEmpresa + QStringLiteral("/Clientes.mdb")), importados);
        }
    }
    // A backup an earlier SULVANE made of the company left so, each file
    // under its name on disk, restores on another machine under the suite's.
    {
        const QString zip = copiaComoAntes(datos);
        EXPECT_TRUE(malNombradas(zip).contains(sulvane::NombreEnArchivo(empresa + QStringLiteral("/CLIENTES.MDB"))));
        const QString otra = restauraEnOtroEquipo(zip, datos, guion);
        EXPECT_EQ(clientesDe(otra + QStringLiteral("Empresa") + instalacion.empresa + QStringLiteral("/Clientes.mdb")),
                  importados);
        EXPECT_TRUE(QFileInfo::exists(otra + QStringLiteral("Empresas de Torvex.mdb")));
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
