/*
 * Gives the import tests their raw material: table layouts for the source databases, writers that
 * fill them with rows, and a company whose databases stand open in the data globals. A test names
 * its source files through CarpetasVQ, hands a layout and rows to Escribe, runs an import against
 * the company left by EmpresaConClientes and reads the outcome back with Filas. Escribe closes its
 * own handle before it returns, so an import can open the file next. The company lives in
 * session-wide state, so a new call to EmpresaConClientes replaces the one set up before.
 */
#pragma once

// Files of the other programs in their layouts, with only the tables and
// fields the imports read, and a company to import into.

#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/companias/Zonas.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Campos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "data/maestros/Telefonos.h"
#include "data/sesion/CodigosPostales.h"
#include "exchange/traspaso/TRASPASOVQ.h"
#include "platform/core/CodigoPagina.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/dao/Workspace.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <shapefil.h>
#include <QVariantMap>

// Texts shown as texts when a comparison fails.
#include "session/busqueda/ImprimeQString.h"

namespace torvex::prueba {

using namespace data::campos;

// Built on the first call and shared by reference from then on, like the other layouts here. FNCT
// holds 20 characters, more than the company's bank account field takes, so a test can store the
// eleven-digit account 01234567890 in the source and see the import refuse it.
inline const data::EsquemaFichero &EsquemaEmpresaVQ()
{
    static const data::EsquemaFichero e{
        {"CLIENTE",
         {Texto("NOMB", 40), Texto("NIF", 15), Texto("SG", 5), Texto("DOM", 40), Texto("NUM", 10), Texto("CPS", 10),
          Texto("TEF", 40), Texto("FNCT", 20), Texto("FENT", 40), Texto("FCLA", 6), Texto("FCOD", 6), Texto("FDIG", 4)},
         {Simple("ICLNIF", {"NIF"})}},
        {"PROVEED",
         {Texto("PNOM", 40), Texto("PNIF", 15), Texto("PTEF", 20), Texto("PSG", 5), Texto("PDOMB", 40),
          Texto("PNUM", 10), Texto("PCPS", 10), Texto("PNCT", 20), Texto("PENT", 40), Texto("PCLA", 6),
          Texto("PCOD", 6), Texto("PDIG", 4)},
         {Simple("IPRNIF", {"PNIF"})}},
    };
    return e;
}

// IMLIN, IME and IMR are text, so a row can carry values such as "-1" or "AB"; units and prices
// are doubles, so it can also carry infinity or 1e308. The key joins IMNIF and IMLIN, so the lines
// of one party need different IMLIN values.
inline const data::EsquemaFichero &EsquemaImportesVQ()
{
    static const data::EsquemaFichero e{
        {"IMPORTE",
         {Texto("IMNIF", 15), Texto("IMLIN", 3), Texto("IMCOD", 15), Texto("IMDES", 60), Texto("IME", 3),
          Texto("IMR", 3), Texto("IMT", 2), Doble("IMUNI"), Doble("IMUND"), Doble("IM1"), Doble("IM2")},
         {Primario("IMPNUM", {"IMNIF", "IMLIN"})}},
    };
    return e;
}

inline const data::EsquemaFichero &EsquemaFacturasVQ()
{
    // A lambda builds the layout once, because part of the header's columns come from loops and
    // cannot be listed in a plain initialiser.
    static const data::EsquemaFichero e = [] {
        std::vector<data::CampoEsquema> cabecera{Texto("FCFAC", 25), Texto("FCFEC", 10), Texto("FCNIF", 15),
                                                 Texto("CAJABA", 1), Texto("FCNOBA", 60), Texto("FCENTI", 6),
                                                 Texto("FCSUCU", 6), Texto("FCDIGI", 4), Texto("FCCUEN", 12)};
        // Six roots by three suffixes give 18 numeric columns. The suffix is appended as it is, so
        // TIPOI yields TIPOI1 to TIPOI3 and BASE0 yields BASE01 to BASE03.
        for (const char *raiz : {"TIPOI", "BASE0", "CUOII", "TIPOR", "CUOIR", "CUAAA"})
            for (int b = 1; b <= 3; ++b)
                cabecera.push_back(Doble(qPrintable(QString::fromLatin1(raiz) + QString::number(b))));
        for (const char *n : {"FCTOT2", "FCIVA", "FCIRPF", "FCTOTAL"})
            cabecera.push_back(Doble(n));
        return data::EsquemaFichero{
            {"FACTURA", cabecera, {Simple("INDDOC", {"FCFAC"})}},
            {"FACLINE",
             {Texto("FCFANU", 25), Doble("FCNULI"), Texto("FCCO1", 15), Memo("FCDE1"), Doble("FCUNIDADES1"),
              Doble("FCHON1"), Texto("FCIM1", 3), Doble("FCTOTUDS1"), Texto("FCIP1", 3)},
             {Simple("FACLIN", {"FCFANU", "FCNULI"})}},
        };
    }();
    return e;
}

// The index list is empty, unlike in the other layouts here, so this table offers no named index
// to search by.
inline const data::EsquemaFichero &EsquemaDiarioVQ()
{
    static const data::EsquemaFichero e{
        {"APUNTES",
         {Texto("ER", 1), Texto("OP", 2), Texto("FECHAS", 10), Texto("DOCUM", 12), Doble("BASES1"), Doble("CUOTIVA1"),
          Doble("TFACTURA"), Texto("CODCUENT", 15)},
         {}},
    };
    return e;
}

inline const data::EsquemaFichero &EsquemaEmpresasVQ()
{
    static const data::EsquemaFichero e{
        {"EMP", {Texto("NUMEMP", 5), Texto("RAZSOC", 40)}, {Primario("IEMNUM", {"NUMEMP"})}}};
    return e;
}

// NOMAN1 pairs with NOMAN6 and NOMAN2 with NOMAN7 as product and type: 99 and 5 are reported as
// product 99 of type 5. The dates are text of ten characters, which leaves room for 15/03/05,
// 01/02/2027 and an unfilled mask such as __/__/__.
inline const data::EsquemaFichero &EsquemaMantenimiento()
{
    static const data::EsquemaFichero e{
        {"CLIENTES",
         {Texto("NIFCLI", 15), Texto("TITUL", 40), Memo("NOTAS"), Texto("EMAIL", 60), Texto("DOMIC", 40),
          Texto("CPLOC", 10), Texto("TELEF", 40), Texto("NUCTA", 20), Texto("BANCO", 40), Texto("NUENT", 6),
          Texto("NUSUC", 6), Texto("FAXCLI", 20), Texto("ASESO", 60), Doble("NOMAN1"), Doble("NOMAN2"),
          Doble("NOMAN6"), Doble("NOMAN7"), Texto("FECHA1", 10), Texto("FECHA2", 10), Texto("modu2", 1),
          Texto("modu4", 1)},
         {Simple("NIFDICE", {"NIFCLI"})}},
    };
    return e;
}

inline const data::EsquemaFichero &EsquemaTelefonosVQ()
{
    static const data::EsquemaFichero e{
        {"TELTABLA", {Texto("NIFTEL", 15), Texto("TELEFONO", 40)}, {Simple("TELNUM", {"NIFTEL", "TELEFONO"})}}};
    return e;
}

// The import window keeps its source folder, company and program's end for
// the program's life: a test starts with none of them and leaves none.
inline void SinOrigenElegido()
{
    // Captures nothing and touches static members alone, so it can still run after this function
    // has returned.
    const auto olvida = [] {
        exchange::TRASPASOVQ::CarpetaOrigen.clear();
        exchange::TRASPASOVQ::EmpresaOrigen.clear();
        exchange::TRASPASOVQ::FinPrograma = {};
    };
    olvida();
    test::alTerminar(olvida);
}

// Rows written as field:value maps; a missing field stays Null.
inline void Escribe(const QString &ruta, const data::EsquemaFichero &esquema, const QString &tabla,
                    const QList<QVariantMap> &filas)
{
    // The layout counts only when the file does not exist yet. A later call with the same path
    // adds rows to the tables already there, whatever layout it passes.
    if (!QFileInfo::exists(ruta))
        data::CreaFichero(ruta, esquema);
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(ruta);
    {
        dao::RecordsetRef rs = b->OpenRecordset(tabla);
        for (const QVariantMap &f : filas) {
            rs->AddNew();
            // A QVariantMap is walked in key order, not in the order the test wrote the fields, so
            // a row must not depend on one field being set before another.
            for (auto it = f.cbegin(); it != f.cend(); ++it)
                rs->setValue(it.key(), it.value());
            rs->Update();
        }
        // The recordset is closed and its reference dropped at the end of this block, before the
        // database under it is closed.
        rs->Close();
    }
    b->Close();
}

// Every row a query gives, each row's values joined by "|".
inline QStringList Filas(dao::DatabaseRef &b, const QString &sql, const dao::Params &p = {})
{
    QStringList t;
    dao::RecordsetRef rs = b->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
    for (; !rs->eof(); rs->MoveNext()) {
        QStringList f;
        // Null and empty text both come out as nothing between two bars, so a comparison through
        // this function cannot tell them apart. Numbers take their shortest form: 60000.0 reads
        // "60000" and 3.5 reads "3.5".
        for (int i = 0; i < rs->fieldCount(); ++i)
            f << rs->value(i).toString();
        t << f.join(QLatin1Char('|'));
    }
    rs->Close();
    return t;
}

// The other program's folders: <raiz>/VELQUOR32/DATOS and <raiz>/MANTENIMIENTOS.
struct CarpetasVQ {
    QString datos;
    QString mantenimiento;
    explicit CarpetasVQ(const QString &raiz)
        : datos(raiz + QStringLiteral("/VELQUOR32/DATOS")), mantenimiento(raiz + QStringLiteral("/MANTENIMIENTOS"))
    {
        // mkpath also creates the missing parents and accepts a folder that already exists.
        QDir().mkpath(datos);
        QDir().mkpath(mantenimiento);
    }
    QString empresa(const char *f) const { return datos + QLatin1Char('/') + QString::fromLatin1(f); }
    QString man(const char *f) const { return mantenimiento + QLatin1Char('/') + QString::fromLatin1(f); }
};

// A dBASE table of text columns C00, C01, ... as wide as `anchura`.
inline void EscribeDbf(const QString &ruta, int columnas, const QList<QStringList> &filas, int anchura = 40)
{
    DBFHandle h = DBFCreateEx(QFile::encodeName(ruta).constData(), "LDID/87");
    // A table that cannot be created is left out silently; the test notices only when it looks for
    // the rows.
    if (!h)
        return;
    // The number is padded to two digits, so column 3 is named C03.
    for (int c = 0; c < columnas; ++c)
        DBFAddField(h, QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0')).toLatin1().constData(), FTString,
                    anchura, 0);
    // value(c) gives an empty string past the end of a row, so a row may list fewer cells than the
    // table has columns.
    for (int r = 0; r < filas.size(); ++r)
        for (int c = 0; c < columnas; ++c)
            DBFWriteStringAttribute(h, r, c, ACp1252(filas[r].value(c)).constData());
    DBFClose(h);
}

// Company 00001 with every file the imports write, opened, with `clientes`
// customers (the cash customer among them), codes 1 to `clientes`, tax
// identities "B" and eight digits.
inline void EmpresaConClientes(const QString &carpeta, int clientes)
{
    // Closes whatever an earlier test left open before the session points to another company.
    data::CIERRABASES();
    FijaEmpresaActiva(QStringLiteral("00001"));
    // The session values come before the create and open calls below, which take no arguments and
    // so can learn the company only from shared state.
    sesion().CarpetaEmpresa = carpeta + QStringLiteral("/");
    sesion().EjercicioActivo = QStringLiteral("2026");
    // Ten digits make an account of the group 430 and seven digits of the code: customer 7 gets
    // 4300000007.
    sesion().DigitosCuenta = 10;
    for (auto crea : {data::CreaBDClientes, data::CreaBDTelefonos, data::CreaBDPlanContable, data::CreaBDExportTxt,
                      data::CreaBDArticulos, data::CreaBDProveedores, data::CreaBDCodigosPostales,
                      data::CreaBDRepresentantes, data::CreaBDZonas})
        crea();
    for (auto abre : {data::AbreBDClientes, data::AbreBDTelefonos, data::AbreBDPlanContable, data::AbreBDExportTxt,
                      data::AbreBDArticulos, data::AbreBDProveedores, data::AbreBDCodigosPostales,
                      data::AbreBDRepresentantes, data::AbreBDZonas})
        abre();
    // The inserts share one unit of work, closed by the commit after the loop.
    dao::UnitOfWork u(data::BaseClientes);
    // Starts at 2 because customer 1 comes with the newly created database. With 250 asked for,
    // 249 are inserted here; number 7 gets code 0000000007 and tax identity B00000007.
    for (int i = 2; i <= clientes; ++i)
        data::BaseClientes->Execute(
            QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre, CliCif, CliPGC) VALUES (?, ?, ?, ?)"),
            {QString::number(i).rightJustified(10, u'0'), QStringLiteral("Cliente %1").arg(i),
             QStringLiteral("B%1").arg(i, 8, 10, QLatin1Char('0')), 4300000000.0 + i});
    u.commit();
    // The postal codes belong to the program folder, which may have them already.
    data::BaseCodigosPostales->Execute(QStringLiteral("DELETE FROM POSTA WHERE CPOSTAL = '46001'"));
    data::BaseCodigosPostales->Execute(QStringLiteral("INSERT INTO POSTA (CPOSTAL, LOCALI, LOPROVI) VALUES (?, ?, ?)"),
                                       {QStringLiteral("46001"), QStringLiteral("Valencia"), QStringLiteral("Valencia")});
}

} // namespace torvex::prueba
