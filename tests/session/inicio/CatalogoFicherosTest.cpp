// The database files the suite keeps, as its table modules tell them.
#include "session/inicio/CatalogoFicheros.h"

#include "data/ModuloFichero.h"
#include "data/empresa/BarraPrincipal.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "support/InstalacionDePrueba.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace torvex;
using session::CatalogoFicheros;

namespace {

QStringList todoLoQueHay(const QString &carpeta)
{
    QStringList l;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        l << it.next();
    l.sort();
    return l;
}

// A company TORVEX made and opened, as its login and company opening leave
// the program folder: every database there and in the company folder is a
// file the catalogue knows by its very name, and each fits its layout.
TEST(CatalogoFicheros, LosFicherosDeUnaEmpresaHechaYAbiertaPorTorvexSonTodosConocidosYCuadran)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreEnEsteProceso();
    const QString empresa = instalacion.CarpetaEmpresa();
    int vistos = 0;
    for (const auto &[carpeta, deEmpresa] : {std::pair{empresa, true}, std::pair{test::programDir(), false}}) {
        for (const QFileInfo &f : QDir(carpeta).entryInfoList({QStringLiteral("*.mdb")}, QDir::Files)) {
            SCOPED_TRACE(f.fileName().toStdString());
            ++vistos;
            const session::FicheroConocido *c =
                CatalogoFicheros::Busca(f.fileName(), deEmpresa, deEmpresa ? instalacion.empresa : QString());
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->deEmpresa, deEmpresa);
            dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(f.absoluteFilePath(), dao::OpenMode::ReadOnly);
            EXPECT_EQ(data::AjenoAlEsquema(*b, c->esquema), QStringList());
            if (deEmpresa) {
                EXPECT_EQ(data::EmpresaDeFichero(*b), instalacion.empresa) << "a new company's file says whose it is";
            }
            b->Close();
        }
    }
    EXPECT_GT(vistos, 50);
}

// The names as a backup of the suite writes them, and near misses: another
// letter case, a blank more, another company's code, a file of the other
// place, and names of nothing; and the name the suite gives each, told in
// any letter case, with its own year and user.
TEST(CatalogoFicheros, UnNombreSeReconoceTalCualYLoQueSoloDifiereEnMayusculasOEspaciosSeDistingue)
{
    const struct {
        const char *nombre;
        bool deEmpresa;
        const char *codigo;
        const char *busca;    // the known file, as found exactly; "" none
        const char *parecido; // the one it resembles; "" none
        const char *suite;    // the name the suite gives it, in any letter case; "" none
    } casos[] = {
        {"ARTICULOS.MDB", true, "00001", "ARTICULOS.MDB", "ARTICULOS.MDB", "ARTICULOS.MDB"},
        {"Clientes.mdb", true, "00001", "Clientes.mdb", "Clientes.mdb", "Clientes.mdb"},
        {"Facturas2024.MDB", true, "00001", "Facturas1234.MDB", "Facturas1234.MDB", "Facturas2024.MDB"},
        {"Facturas2031.MDB", true, "00002", "Facturas1234.MDB", "Facturas1234.MDB", "Facturas2031.MDB"},
        {"18202600001.MDB", true, "00001", "18123498765.MDB", "18123498765.MDB", "18202600001.MDB"},
        {"18202600001.MDB", true, "00002", "", "", ""},
        {"FacturasTemporal ADMINISTRADOR 2026.MDB", true, "00001", "FacturasTemporal USUARIOCENSO 1234.MDB",
         "FacturasTemporal USUARIOCENSO 1234.MDB", "FacturasTemporal ADMINISTRADOR 2026.MDB"},
        {"Empresas de Torvex.mdb", false, "", "Empresas de Torvex.mdb", "Empresas de Torvex.mdb", "Empresas de Torvex.mdb"},
        {"TEMPPENSION.MDB", false, "", "TEMPPENSION.MDB", "TEMPPENSION.MDB", "TEMPPENSION.MDB"},
        {"ARTICULOS.MDB ", true, "00001", "", "ARTICULOS.MDB", ""},
        {" ARTICULOS.MDB", true, "00001", "", "ARTICULOS.MDB", ""},
        {"articulos.mdb", true, "00001", "", "ARTICULOS.MDB", "ARTICULOS.MDB"},
        {"Empresas de  Torvex.mdb", false, "", "", "Empresas de Torvex.mdb", ""},
        {"EMPRESAS DE TORVEX.MDB", false, "", "", "Empresas de Torvex.mdb", "Empresas de Torvex.mdb"},
        {"Facturas 2024.MDB", true, "00001", "", "Facturas1234.MDB", ""},
        {"ARTICULOS.MDB", false, "", "", "", ""},
        {"Empresas de Torvex.mdb", true, "00001", "", "", ""},
        {"Clientes.mdb-journal", true, "00001", "", "", ""},
        {"Clientes.mdb-wal", true, "00001", "", "", ""},
        {"A.MDB", true, "00001", "", "", ""},
        {"Ticket1.tck", false, "", "", "", ""},
        // As an earlier installation and its importer spelt them.
        {"CLIENTES.MDB", true, "00001", "", "Clientes.mdb", "Clientes.mdb"},
        {"APUNTES DEL EJERCICIO2002.MDB", true, "00001", "", "Apuntes del ejercicio1234.mdb",
         "Apuntes del ejercicio2002.mdb"},
        {"facturastemporal marta 2026.mdb", true, "00001", "", "FacturasTemporal USUARIOCENSO 1234.MDB",
         "FacturasTemporal marta 2026.MDB"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString nombre = QString::fromUtf8(c.nombre), codigo = QString::fromLatin1(c.codigo);
        const session::FicheroConocido *b = CatalogoFicheros::Busca(nombre, c.deEmpresa, codigo);
        const session::FicheroConocido *p = CatalogoFicheros::Parecido(nombre, c.deEmpresa, codigo);
        EXPECT_EQ(b ? b->plantilla : QString(), QString::fromUtf8(c.busca));
        EXPECT_EQ(p ? p->plantilla : QString(), QString::fromUtf8(c.parecido));
        EXPECT_EQ(CatalogoFicheros::NombreDeLaSuite(nombre, c.deEmpresa, codigo), QString::fromUtf8(c.suite));
    }
}

// The census behind it makes nothing and says nothing, and leaves the
// session as it found it.
TEST(CatalogoFicheros, ElCensoNoHaceNadaNiDiceNada)
{
    ui::DialogosGuion guion;
    const QString programa = test::programDir();
    const QStringList antes = todoLoQueHay(programa);
    const QStringList temporal = todoLoQueHay(QDir::tempPath() + QStringLiteral("/.censo-de-ficheros"));
    sesion().EmpresaActiva = QStringLiteral("00007");
    sesion().EjercicioActivo = QStringLiteral("2026");
    const std::vector<session::FicheroConocido> censo = CatalogoFicheros::Censo();
    EXPECT_GT(censo.size(), 60u);
    EXPECT_EQ(todoLoQueHay(programa), antes);
    EXPECT_EQ(todoLoQueHay(QDir::tempPath() + QStringLiteral("/.censo-de-ficheros")), temporal);
    EXPECT_EQ(guion.Mensajes(), QStringList());
    EXPECT_EQ(sesion().EmpresaActiva, QStringLiteral("00007"));
    EXPECT_EQ(sesion().EjercicioActivo, QStringLiteral("2026"));
}

// Made inside TORVEX, whose main bar names the year the journal is opened
// for, the census still names each year's file by its own mark and gives
// the bar back: a journal of any year is known (with the bar at 2027 only
// "Apuntes del ejercicio2027.mdb" was, and a backup holding 2026's could
// not be restored).
TEST(CatalogoFicheros, ElAnoDeLaBarraPrincipalNoEntraEnElCenso)
{
    QWidget principal;
    auto *barra = new ui::CommandBar(&principal, QStringLiteral("principal"));
    ui::CommandBarTool *ano =
        barra->AddBand(QStringLiteral("BANDA"), ui::CommandBarBand::Tipo::Toolbar)->AddCombo(QStringLiteral("EJERCICIO"));
    ano->AddItem(QStringLiteral("2027"));
    ano->setText(QStringLiteral("2027"));
    ui::CommandBar *antes = data::BarraPrincipal();
    data::FijaBarraPrincipal(barra);
    ASSERT_EQ(data::EjercicioDeLaBarra(), QStringLiteral("2027"));
    std::set<QString> plantillas;
    for (const session::FicheroConocido &f : CatalogoFicheros::Censo())
        if (f.deEmpresa)
            plantillas.insert(f.plantilla);
    const ui::CommandBar *despues = data::BarraPrincipal();
    data::FijaBarraPrincipal(antes);
    EXPECT_EQ(despues, barra);
    EXPECT_TRUE(plantillas.count(QStringLiteral("Apuntes del ejercicio1234.mdb")));
    EXPECT_FALSE(plantillas.count(QStringLiteral("Apuntes del ejercicio2027.mdb")));
}

} // namespace

// Every file is made with one layout whatever the session holds when it is
// made: before any company's options are read (a new company's creation)
// or with the company's accounts of ten, six or twelve digits (a year
// switched after the login). The accounts of the accumulations and of the
// expense templates take the widest text.
TEST(CatalogoFicheros, CadaFicheroSeHaceConUnSoloDisenoTengaLaSesionLoQueTenga)
{
    const auto disenos = [] {
        std::map<QString, QStringList> m;
        for (const session::FicheroConocido &f : CatalogoFicheros::Censo()) {
            QStringList &campos = m[(f.deEmpresa ? QStringLiteral("empresa/") : QStringLiteral("programa/")) + f.plantilla];
            for (const data::TablaEsquema &t : f.esquema)
                for (const data::CampoEsquema &c : t.campos)
                    campos << QStringLiteral("%1.%2 %3 %4").arg(t.nombre, c.nombre).arg(int(c.tipo)).arg(c.tamano);
        }
        return m;
    };
    sesion().DigitosCuenta = 0;
    const std::map<QString, QStringList> sinOpciones = disenos();
    const auto campo = [&](const char *fichero, const char *tabla, const char *nombre) {
        const QStringList &campos = sinOpciones.at(QStringLiteral("empresa/") + QLatin1String(fichero));
        for (const QString &c : campos)
            if (c.startsWith(QStringLiteral("%1.%2 ").arg(QLatin1String(tabla), QLatin1String(nombre))))
                return c;
        return QString();
    };
    EXPECT_EQ(campo("Acumulados 1234.MDB", "ACUMCTA", "ACUCTANUM"), QStringLiteral("ACUMCTA.ACUCTANUM 10 255"));
    EXPECT_EQ(campo("TIPOS DE OPERACIONES.MDB", "TIPOSGTSOP", "TIPOSOPCUENTA"),
              QStringLiteral("TIPOSGTSOP.TIPOSOPCUENTA 10 255"));
    for (const int digitos : {10, 6, 12}) {
        SCOPED_TRACE(digitos);
        sesion().DigitosCuenta = digitos;
        const std::map<QString, QStringList> conOpciones = disenos();
        EXPECT_EQ(conOpciones.size(), sinOpciones.size());
        for (const auto &[fichero, campos] : sinOpciones)
            EXPECT_EQ(conOpciones.count(fichero) ? conOpciones.at(fichero) : QStringList(), campos) << fichero.toStdString();
    }
}
