// The one list of what hangs on a document is complete by construction:
// every table layout the suite declares is read, column by column, and a
// column that names a stored document is in a table of that list, in a
// document kind's own tables, or in a table the list names as hanging on
// none, with its reason.
#include "documents/grabacion/AnexosDocumento.h"

#include "data/ModuloFichero.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "data/maestros/PresupuestosTemporal.h"
#include "data/produccion/MProduccion.h"
#include "data/ventas/AlbaranesTemporal.h"
#include "data/ventas/EtiquetasEnvio.h"
#include "data/ventas/FacturasTemporal.h"
#include "data/ventas/PedidosTemporal.h"
#include "documents/stock/TablasDocumento.h"
#include "session/inicio/CatalogoFicheros.h"
#include "support/FilasGuardadas.h"
#include "support/InstalacionDePrueba.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace torvex;
using documents::AnexoDocumento;
using documents::TablaSinAnexo;

namespace {

// What of a document a column names, by the suite's own naming: its series
// (a text of two whose name says "canal"), its kind beside its number (a
// text of four whose name ends in "documento" or "tipo"), or a till's
// session it was sold in (a name that says "aperturacierre"). Empty for any
// other column.
QString nombraDocumento(const data::CampoEsquema &c)
{
    const QString n = c.nombre.toLower();
    const bool texto = c.tipo == dao::FieldType::Text;
    if (texto && c.tamano > 0 && c.tamano <= 2 && n.contains(QLatin1String("canal")))
        return QStringLiteral("serie");
    if (texto && c.tamano == 4 && (n.endsWith(QLatin1String("documento")) || n.endsWith(QLatin1String("tipo"))))
        return QStringLiteral("clase");
    if (n.contains(QLatin1String("aperturacierre")))
        return QStringLiteral("sesión de caja");
    return {};
}

const char *const kTipos[] = {"PRES", "PEDI", "ALBA", "FACT", "CPED", "CALB", "CFAC"};

// A company made by TORVEX's creation path, opened as TORVEX opens it, and
// the files the programs open only for their own work opened as they open
// them: each list entry's file is then known by its open handle.
class AnexosCompletos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        instalacion.AbreEnEsteProceso();
        data::CreaBDProd();
        data::AbreBDProd();
        ASSERT_TRUE(data::AbreBDTraspasos());
        using Modulo = std::pair<void (*)(), void (*)()>;
        for (const Modulo &m : {Modulo{data::CreaBDFacturasTemporal, data::AbreBDFacturasTemporal},
                                Modulo{data::CreaBDAlbaranesTemporal, data::AbreBDAlbaranesTemporal},
                                Modulo{data::CreaBDPedidosTemporal, data::AbreBDPedidosTemporal},
                                Modulo{data::CreaBDPresupuestosTemporal, data::AbreBDPresupuestosTemporal},
                                Modulo{data::CreaBDEtiquetasEnvio, data::AbreBDEtiquetasEnvio}}) {
            m.first();
            m.second();
        }
    }

    // The catalogue's name of the file an open handle holds; empty when it
    // is not open.
    QString plantilla(const dao::DatabaseRef *b) const
    {
        if (!b || !b->isSet() || !(*b)->isOpen())
            return {};
        const QFileInfo f((*b)->name());
        const bool deEmpresa = QFileInfo(f.absolutePath()) == QFileInfo(instalacion.CarpetaEmpresa());
        const session::FicheroConocido *c =
            session::CatalogoFicheros::Busca(f.fileName(), deEmpresa, deEmpresa ? instalacion.empresa : QString());
        return c ? c->plantilla : QString();
    }

    test::InstalacionDePrueba instalacion;
};

using Tabla = std::pair<QString, QString>; // the file as the catalogue names it, the table

TEST_F(AnexosCompletos, CadaColumnaQueNombraUnDocumentoEstaEnLaListaODiceQueNoCuelga)
{
    // Each kind's own file, header and lines, and the key series of both.
    std::map<Tabla, const documents::TablasDocumento *> propias;
    std::set<QString> claves;
    std::map<QString, std::vector<const documents::TablasDocumento *>> ficherosDeTipos;
    for (const char *tipo : kTipos) {
        const documents::TablasDocumento *t = documents::TablasDe(QLatin1String(tipo));
        ASSERT_NE(t, nullptr) << tipo;
        const QString f = plantilla(t->base);
        ASSERT_FALSE(f.isEmpty()) << tipo << " has its file open";
        propias[{f, t->Cabecera()}] = t;
        propias[{f, t->Lineas()}] = t;
        claves.insert(t->C("Canal").toLower());
        claves.insert(t->L("Canal").toLower());
        ficherosDeTipos[f].push_back(t);
    }
    std::set<Tabla> declaradas;
    for (const session::FicheroConocido &f : session::CatalogoFicheros::Ficheros())
        for (const data::TablaEsquema &t : f.esquema)
            declaradas.insert({f.plantilla, t.nombre});
    // The tables of an entry: its own file's, or those of the kinds' own
    // files that hold it (the document's, or the later documents' it was
    // carried into). Each is one a layout declares.
    const auto tablasDe = [&](const dao::DatabaseRef *fichero, unsigned clases, const char *tabla) {
        std::set<Tabla> out;
        const QString nombre = QString::fromLatin1(tabla);
        if (fichero)
            out.insert({plantilla(fichero), nombre});
        else
            for (const auto &[f, tipos] : ficherosDeTipos)
                for (const documents::TablasDocumento *t : tipos)
                    if (t->Es(clases) && declaradas.count({f, nombre}))
                        out.insert({f, nombre});
        EXPECT_FALSE(out.empty()) << tabla;
        for (const Tabla &t : out)
            EXPECT_TRUE(declaradas.count(t)) << t.first.toStdString() << " " << tabla;
        return out;
    };
    std::map<Tabla, unsigned> enLaLista; // with the kinds its entries hang on
    for (const AnexoDocumento &a : documents::AnexosDocumento())
        for (const char *tabla : a.tablas)
            if (tabla)
                for (const Tabla &t : tablasDe(a.fichero, a.clases, tabla)) {
                    EXPECT_FALSE(t.first.isEmpty()) << a.nombre << ": its file is known";
                    enLaLista[t] |= a.clases;
                }
    std::set<Tabla> sinAnexo;
    for (const TablaSinAnexo &s : documents::TablasSinAnexo()) {
        EXPECT_GT(QString::fromUtf8(s.motivo).trimmed().size(), 10) << s.tabla << " says why";
        for (const Tabla &t : tablasDe(s.fichero, documents::kTodas, s.tabla)) {
            EXPECT_FALSE(t.first.isEmpty()) << s.tabla << ": its file is known";
            sinAnexo.insert(t);
        }
    }

    // What the census's layouts hold, table by table.
    std::set<Tabla> nombran;
    QStringList olvidadas;
    for (const session::FicheroConocido &f : session::CatalogoFicheros::Ficheros())
        for (const data::TablaEsquema &t : f.esquema) {
            const Tabla tabla{f.plantilla, t.nombre};
            const auto propia = propias.find(tabla);
            for (const data::CampoEsquema &c : t.campos) {
                const QString que = nombraDocumento(c);
                if (que.isEmpty())
                    continue;
                nombran.insert(tabla);
                const bool enSuLista = enLaLista.count(tabla) > 0;
                if (propia != propias.end()) {
                    // A kind's own key, a field its kind never stores, or an
                    // entry of its kind in that table.
                    if (claves.count(c.nombre.toLower()))
                        continue;
                    bool guarda = false;
                    for (const documents::CampoCabecera &h : documents::CamposDeCabecera())
                        if (propia->second->C(h.sufijo).compare(c.nombre, Qt::CaseInsensitive) == 0)
                            guarda = guarda || propia->second->Es(h.graban);
                    if (!guarda || (enSuLista && propia->second->Es(enLaLista.at(tabla))) || sinAnexo.count(tabla))
                        continue;
                } else if (enSuLista || sinAnexo.count(tabla)) {
                    continue;
                }
                olvidadas << QStringLiteral("%1 %2.%3 (%4)").arg(f.plantilla, t.nombre, c.nombre, que);
            }
        }
    EXPECT_EQ(olvidadas, QStringList()) << "columns that name a document, and whose table is neither in the list of "
                                           "what hangs on a document nor named there as hanging on none";

    // Today's layouts: the tables that name a document, as read above.
    QStringList vistas;
    for (const Tabla &t : nombran)
        vistas << t.first + u' ' + t.second;
    EXPECT_EQ(vistas, (QStringList{
                          "Albaranes1234.MDB ALBARANESLineas",
                          "Albaranes1234.MDB AlbaranesTabla",
                          "Albaranes1234.MDB RastroDocumento",
                          "AlbaranesTemporal USUARIOCENSO 1234.MDB ALBARANESLineas",
                          "AlbaranesTemporal USUARIOCENSO 1234.MDB AlbaranesTabla",
                          "Apuntes del ejercicio1234.mdb lineaapunte",
                          "Comisiones1234.MDB COMISIONESTAB",
                          "Comisiones1234.MDB LIQUIDACIONESLINEAS",
                          "ComprasAlbaranes1234.MDB COMPRASALBARANESLineas",
                          "ComprasAlbaranes1234.MDB ComprasAlbaranesTabla",
                          "ComprasAlbaranes1234.MDB RastroDocumento",
                          "ComprasFacturas1234.MDB ComprasFacturaSLineas",
                          "ComprasFacturas1234.MDB ComprasFacturaTabla",
                          "ComprasFacturas1234.MDB RastroDocumento",
                          "ComprasPedidos1234.MDB ComprasPedidosLineas",
                          "ComprasPedidos1234.MDB ComprasPedidosTabla",
                          "ETIQUETAS_ENVIO USUARIOCENSO.MDB ETIENVIOALBTAB",
                          "EXPORTTXT.MDB EXPORTXTTABLADIARIO",
                          "EXPORTTXT.MDB EXPORTXTTABLAIVA",
                          "EXPORTTXT.MDB EXPORTXTTABLAPLAN",
                          "EXPORTTXT.MDB EXPORTXTTABLAREMESAS",
                          "Facturas1234.MDB FACTURASLineas",
                          "Facturas1234.MDB FacturaTabla",
                          "Facturas1234.MDB RastroDocumento",
                          "FacturasTemporal USUARIOCENSO 1234.MDB FACTURASLineas",
                          "FacturasTemporal USUARIOCENSO 1234.MDB FacturaTabla",
                          "Movimientos.mdb MOVIMIENTOS",
                          "OPERACIONES1234.MDB APERTURACIERRECAJA",
                          "OPERACIONES1234.MDB ARQUEOCAJA",
                          "PROD.MDB PRODUCCION",
                          "Pedidos1234.MDB PEDIDOSLineas",
                          "Pedidos1234.MDB PedidosTabla",
                          "Pedidos1234.MDB RastroDocumento",
                          "PedidosTemporal USUARIOCENSO 1234.MDB PEDIDOSLineas",
                          "PedidosTemporal USUARIOCENSO 1234.MDB PedidosTabla",
                          "Presupuestos1234.MDB PresupuestoLineas",
                          "Presupuestos1234.MDB PresupuestoTabla",
                          "PresupuestosTemporal USUARIOCENSO 1234.MDB PresupuestoLineas",
                          "PresupuestosTemporal USUARIOCENSO 1234.MDB PresupuestoTabla",
                          "RECIBOSCARTERA.MDB ACUCARTERATABLA",
                          "RECIBOSCARTERA.MDB RECIBOSLIQUIDADOS",
                          "Traspasos.MDB FacturasTraspasadas",
                          "caducidades1234.MDB extendido",
                      }));
}

// The production file is one for every year, and an order's link names its
// note whole, year included: in 2026 order 2600000001 made note 00/1, moved
// to series AB; in 2027 order 2700000001 made its own note 00/1, moved to AB
// and back. Each move and deletion touches its own year's order only.
TEST_F(AnexosCompletos, UnAlbaranTrasladadoOBorradoSoloTocaLaOrdenDeSuEjercicio)
{
    const auto enlaces = [] {
        return test::FilasGuardadas(data::BaseProd, QStringLiteral("SELECT NORDEN, DOCUVATIPO, CANAL, DOCUVA, "
                                                                   "DOCUVAEJER FROM PRODUCCION ORDER BY NORDEN"));
    };
    // As the production program links an order to the note it saved.
    const auto orden = [](const char *numero) {
        data::BaseProd->Execute(QStringLiteral("INSERT INTO PRODUCCION (NORDEN, DOCUVATIPO, CANAL, DOCUVA, DOCUVAEJER) "
                                               "VALUES (?, 'ALBA', '00', 1, ?)"),
                                {QString::fromLatin1(numero), sesion().EjercicioActivo});
    };
    const auto traslada = [](const char *desde, const char *hasta) {
        EXPECT_EQ(documents::TrasladaAnexos({QStringLiteral("ALBA"), 1, QString::fromLatin1(desde)},
                                            QString::fromLatin1(hasta)),
                  nullptr)
            << desde << " > " << hasta;
    };
    struct Paso {
        const char *ejercicio;
        std::function<void()> haz;
        QStringList enlaces;
    };
    const Paso pasos[] = {
        {"2026", [&] { orden("2600000001"); }, {"2600000001|ALBA|00|1|2026"}},
        {"2026", [&] { traslada("00", "AB"); }, {"2600000001|ALBA|AB|1|2026"}},
        {"2027", [&] { orden("2700000001"); }, {"2600000001|ALBA|AB|1|2026", "2700000001|ALBA|00|1|2027"}},
        {"2027", [&] { traslada("00", "AB"); }, {"2600000001|ALBA|AB|1|2026", "2700000001|ALBA|AB|1|2027"}},
        {"2027", [&] { traslada("AB", "00"); }, {"2600000001|ALBA|AB|1|2026", "2700000001|ALBA|00|1|2027"}},
        {"2027", [] { documents::BorraAnexos({QStringLiteral("ALBA"), 1, QStringLiteral("AB")}); },
         {"2600000001|ALBA|AB|1|2026", "2700000001|ALBA|00|1|2027"}},
        {"2026", [] { documents::BorraAnexos({QStringLiteral("ALBA"), 1, QStringLiteral("AB")}); },
         {"2600000001||||", "2700000001|ALBA|00|1|2027"}},
    };
    int n = 0;
    for (const Paso &p : pasos) {
        ++n;
        sesion().EjercicioActivo = QString::fromLatin1(p.ejercicio);
        p.haz();
        EXPECT_EQ(enlaces(), p.enlaces) << "step " << n;
    }
    sesion().EjercicioActivo = instalacion.ejercicio;
}

} // namespace
