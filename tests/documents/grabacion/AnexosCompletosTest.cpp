// The one list of what hangs on a document is complete by construction:
// every table layout the suite declares is read, column by column, and a
// column its layout declares to name a stored document is in a table of
// that list, in a document kind's own tables, or in a table the list names
// as hanging on none, with its reason. And the tools do what each entry
// says with its rows, through the list.
#include "documents/grabacion/AnexosDocumento.h"

#include "data/ModuloFichero.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "data/maestros/PresupuestosTemporal.h"
#include "data/produccion/MProduccion.h"
#include "data/ventas/AlbaranesTemporal.h"
#include "data/ventas/EtiquetasEnvio.h"
#include "data/ventas/FacturasTemporal.h"
#include "data/ventas/PedidosTemporal.h"
#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/VariacionDocumentos.h"
#include "documents/grabacion/ClasesDocumento.h"
#include "documents/stock/RastroDocumento.h"
#include "documents/stock/TablasDocumento.h"
#include "data/ClasesDeCampos.h"
#include "data/maestros/Campos.h"
#include "exchange/pedidos/PedidosEnviados.h"
#include "session/inicio/CatalogoFicheros.h"
#include "support/FilasGuardadas.h"
#include "support/InstalacionDePrueba.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

using namespace torvex;
using documents::AnexoDocumento;
using documents::TablaSinAnexo;

namespace {

// What of a stored document a column names, as its layout declares it;
// empty for none.
QString parteDe(const data::CampoEsquema &c)
{
    switch (c.documento) {
    case data::ParteDocumento::Serie:
        return QStringLiteral("serie");
    case data::ParteDocumento::Clase:
        return QStringLiteral("clase");
    case data::ParteDocumento::Numero:
        return QStringLiteral("número");
    case data::ParteDocumento::Sesion:
        return QStringLiteral("sesión de caja");
    case data::ParteDocumento::Ninguna:
        break;
    }
    return {};
}

// What the suite's naming says a column names: a series (a text of two
// whose name says "canal"), a kind (a text of four whose name ends in
// "documento" or "tipo"), a till's session ("aperturacierre"). A net under
// the declarations: such a column declares what it names.
bool pareceDocumento(const data::CampoEsquema &c)
{
    const QString n = c.nombre.toLower();
    const bool texto = c.tipo == dao::FieldType::Text;
    return (texto && c.tamano > 0 && c.tamano <= 2 && n.contains(QLatin1String("canal"))) ||
           (texto && c.tamano == 4 && (n.endsWith(QLatin1String("documento")) || n.endsWith(QLatin1String("tipo")))) ||
           n.contains(QLatin1String("aperturacierre"));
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
                                Modulo{data::CreaBDEtiquetasEnvio, data::AbreBDEtiquetasEnvio},
                                Modulo{data::CreaBDVariacionDocumentos, data::AbreBDVariacionDocumentos}}) {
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

// Every layout the suite declares: the catalogue's files, and beside them
// the exchange file of orders, which no company holds.
std::vector<data::FicheroDeClases> ficherosDeLaSuite()
{
    std::vector<data::FicheroDeClases> l;
    for (const session::FicheroConocido &f : session::CatalogoFicheros::Ficheros())
        l.push_back({f.plantilla, f.esquema});
    l.push_back({QStringLiteral("PedidosEnviados.mdb"), exchange::EsquemaPedidosEnviados()});
    return l;
}

// The census: each column of those layouts that declares it names a stored
// document, and whose table is neither in the list of what hangs on a
// document nor named there as hanging on none, as "FILE TABLE.COLUMN
// (what it names)". The tables that have such a column go in `nombran`.
QStringList censa(const std::vector<data::FicheroDeClases> &ficheros,
                  const std::function<QString(const dao::DatabaseRef *)> &plantilla, std::set<Tabla> &nombran)
{
    // Each kind's own file, header and lines, and the key series of both.
    std::map<Tabla, const documents::TablasDocumento *> propias;
    std::set<QString> claves;
    std::map<QString, std::vector<const documents::TablasDocumento *>> ficherosDeTipos;
    for (const char *tipo : kTipos) {
        const documents::TablasDocumento *t = documents::TablasDe(QLatin1String(tipo));
        EXPECT_NE(t, nullptr) << tipo;
        if (!t)
            continue;
        const QString f = plantilla(t->base);
        EXPECT_FALSE(f.isEmpty()) << tipo << " has its file open";
        propias[{f, t->Cabecera()}] = t;
        propias[{f, t->Lineas()}] = t;
        claves.insert(t->C("Canal").toLower());
        claves.insert(t->L("Canal").toLower());
        ficherosDeTipos[f].push_back(t);
    }
    std::set<Tabla> declaradas;
    for (const data::FicheroDeClases &f : ficheros)
        for (const data::TablaEsquema &t : f.esquema)
            declaradas.insert({f.nombre, t.nombre});
    // The tables of an entry: its own file's, or those of the kinds' own
    // files that hold it (the document's, or the later documents' it was
    // carried into). Each is one a layout declares.
    const auto tablasDe = [&](const dao::DatabaseRef *fichero, unsigned clases, const char *tabla, const char *fuera) {
        std::set<Tabla> out;
        const QString nombre = QString::fromLatin1(tabla);
        if (fuera)
            out.insert({QString::fromLatin1(fuera), nombre});
        else if (fichero)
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
                for (const Tabla &t : tablasDe(a.fichero, a.clases, tabla, nullptr)) {
                    EXPECT_FALSE(t.first.isEmpty()) << a.nombre << ": its file is known";
                    enLaLista[t] |= a.clases;
                }
    std::set<Tabla> sinAnexo;
    for (const TablaSinAnexo &s : documents::TablasSinAnexo()) {
        EXPECT_GT(QString::fromUtf8(s.motivo).trimmed().size(), 10) << s.tabla << " says why";
        for (const Tabla &t : tablasDe(s.fichero, documents::kTodas, s.tabla, s.fuera)) {
            EXPECT_FALSE(t.first.isEmpty()) << s.tabla << ": its file is known";
            sinAnexo.insert(t);
        }
    }

    QStringList olvidadas;
    for (const data::FicheroDeClases &f : ficheros)
        for (const data::TablaEsquema &t : f.esquema) {
            const Tabla tabla{f.nombre, t.nombre};
            const auto propia = propias.find(tabla);
            for (const data::CampoEsquema &c : t.campos) {
                const QString que = parteDe(c);
                if (que.isEmpty())
                    continue;
                nombran.insert(tabla);
                const bool enSuLista = enLaLista.count(tabla) > 0;
                if (propia != propias.end()) {
                    // A kind's own key or links, a field its kind never
                    // stores, or an entry of its kind in that table.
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
                olvidadas << QStringLiteral("%1 %2.%3 (%4)").arg(f.nombre, t.nombre, c.nombre, que);
            }
        }
    return olvidadas;
}

TEST_F(AnexosCompletos, CadaColumnaQueNombraUnDocumentoEstaEnLaListaODiceQueNoCuelga)
{
    const std::vector<data::FicheroDeClases> ficheros = ficherosDeLaSuite();
    std::set<Tabla> nombran;
    EXPECT_EQ(censa(ficheros, [this](const dao::DatabaseRef *b) { return plantilla(b); }, nombran), QStringList())
        << "columns that name a document, and whose table is neither in the list of what hangs on a document nor "
           "named there as hanging on none";

    // A column named as the suite names a series, a kind or a till's
    // session says so in its layout.
    QStringList sinDeclarar;
    for (const data::FicheroDeClases &f : ficheros)
        for (const data::TablaEsquema &t : f.esquema)
            for (const data::CampoEsquema &c : t.campos)
                if (pareceDocumento(c) && c.documento == data::ParteDocumento::Ninguna)
                    sinDeclarar << QStringLiteral("%1 %2.%3").arg(f.nombre, t.nombre, c.nombre);
    EXPECT_EQ(sinDeclarar, QStringList());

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
                          "PedidosEnviados.mdb PEDIDOSLineas",
                          "PedidosEnviados.mdb PedidosTabla",
                          "PedidosTemporal USUARIOCENSO 1234.MDB PEDIDOSLineas",
                          "PedidosTemporal USUARIOCENSO 1234.MDB PedidosTabla",
                          "Presupuestos1234.MDB PresupuestoLineas",
                          "Presupuestos1234.MDB PresupuestoTabla",
                          "PresupuestosTemporal USUARIOCENSO 1234.MDB PresupuestoLineas",
                          "PresupuestosTemporal USUARIOCENSO 1234.MDB PresupuestoTabla",
                          "RECIBOSCARTERA.MDB ACUCARTERATABLA",
                          "RECIBOSCARTERA.MDB RECIBOSLIQUIDADOS",
                          "STOCKS1234.MDB CSTOCK",
                          "Traspasos.MDB FacturasTraspasadas",
                          "VARIACIONDOCUMENTOS.MDB VARIADOCUTABLA",
                          "caducidades1234.MDB extendido",
                      }));
}

// The census names a column declared to name a document in a table of no
// list, however it is called: a series not called "canal", a document
// named by its number alone, each added to a customer's layout.
TEST_F(AnexosCompletos, ElCensoNombraLaColumnaDeclaradaDeUnaTablaFueraDeLasListas)
{
    std::vector<data::FicheroDeClases> ficheros = ficherosDeLaSuite();
    bool anadidas = false;
    for (data::FicheroDeClases &f : ficheros)
        if (f.nombre == QLatin1String("Clientes.mdb"))
            for (data::TablaEsquema &t : f.esquema)
                if (t.nombre == QLatin1String("ClientesTabla")) {
                    t.campos.push_back(data::campos::SerieDeDocumento("CliSerieUltimaVenta", 3));
                    t.campos.push_back(data::campos::NumeroDeDocumento("CliUltimaVenta"));
                    anadidas = true;
                }
    ASSERT_TRUE(anadidas);
    std::set<Tabla> nombran;
    EXPECT_EQ(censa(ficheros, [this](const dao::DatabaseRef *b) { return plantilla(b); }, nombran),
              (QStringList{QStringLiteral("Clientes.mdb ClientesTabla.CliSerieUltimaVenta (serie)"),
                           QStringLiteral("Clientes.mdb ClientesTabla.CliUltimaVenta (número)")}));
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

// What a tool does with each entry's rows, as the entry says it: a
// document is stored with rows of the entry's tables, moved from series 00
// to AB, then deleted there (or in 00 when it could not move). The rows are
// read back by what they name.
struct Seguimiento {
    documents::Anexo anexo;
    const char *nombre;
    const char *tipo;           // the document's kind
    QStringList tablas;         // the entry's tables its rows lie in
    std::function<void(double n)> siembra; // rows of document n in series 00
    std::function<QString(double n)> serie; // the series they name now; empty when gone
    const char *retenido;       // the entry that keeps it where it is, when one does
    const char *trasladado;     // the series they name once moved (or not)
    const char *borrado;        // and once the document is deleted
};

dao::DatabaseRef &base(const char *tipo)
{
    return *documents::TablasDe(QLatin1String(tipo))->base;
}

// The series the rows a query gives name, each once, in order.
QString series(dao::DatabaseRef &b, const QString &sql, double n)
{
    QStringList l = test::FilasGuardadas(b, sql, {n});
    l.removeDuplicates();
    l.sort();
    return l.join(u',');
}

std::vector<Seguimiento> seguimientos()
{
    using documents::Anexo;
    const QString ano = sesion().EjercicioActivo;
    const auto ejecuta = [](dao::DatabaseRef &b, const char *sql, const dao::Params &p) {
        b->Execute(QString::fromLatin1(sql), p);
    };
    const auto traza = [](const char *tipo, double n, const documents::OrigenLinea &origen) {
        documents::RastroDocumento r;
        r.guardado = true;
        r.lineas[1] = documents::RastroLinea{QStringLiteral("ART1"), QStringLiteral("01"), -1, origen};
        documents::GuardaRastro(QLatin1String(tipo), n, QStringLiteral("00"), r);
    };
    const QString extendido = documents::ClaseVentasDe(QStringLiteral("FACT"))->codigoExtendido;
    const QString lado = data::LadoRecibos(false);
    return {
        {Anexo::Rastro, "su rastro", "FACT", {"RastroDocumento"},
         [=](double n) { traza("FACT", n, {}); },
         [](double n) {
             return series(base("FACT"), QStringLiteral("SELECT RastroCanal FROM RastroDocumento WHERE RastroNumero = ?"),
                           n);
         },
         nullptr, "AB", ""},
        // Invoice n + 100 was made of note n's line 1.
        {Anexo::Enlaces, "los documentos hechos de sus líneas", "ALBA", {"RastroDocumento"},
         [=](double n) {
             ejecuta(base("ALBA"),
                     "INSERT INTO ALBARANESLineas (ALBARAN2Numero, ALBARAN2Linea, ALBARAN2Canal, ALBARAN2DocuVa) "
                     "VALUES (?, 1, '00', ?)",
                     {n, n + 100});
             traza("FACT", n + 100, {QStringLiteral("ALBA"), n, 1, {}});
         },
         [](double n) {
             const documents::RastroDocumento r = documents::LeeRastro(QStringLiteral("FACT"), n + 100, QStringLiteral("00"));
             return r.lineas.count(1) ? r.lineas.at(1).origen.SerieDe(QStringLiteral("00")) : QString();
         },
         nullptr, "AB", "AB"},
        {Anexo::Reservas, "lo que reservó", "PEDI", {"CSTOCK"}, {}, {}, nullptr, "", ""},
        {Anexo::Comisiones, "sus comisiones", "FACT", {"COMISIONESTAB"},
         [=](double n) {
             ejecuta(data::BaseComisiones,
                     "INSERT INTO COMISIONESTAB (COMIDOCUMENTO, COMIARTICULO, COMILINEA, COMISIONESDOCUMENTO, COMICANAL) "
                     "VALUES (?, 'ART1', 1, 'FACT', '00')",
                     {n});
         },
         [](double n) {
             return series(data::BaseComisiones,
                           QStringLiteral("SELECT COMICANAL FROM COMISIONESTAB WHERE COMIDOCUMENTO = ? AND "
                                          "COMISIONESDOCUMENTO = 'FACT'"),
                           n);
         },
         nullptr, "AB", ""},
        {Anexo::Liquidaciones, "lo que pagaron sus liquidaciones de comisiones", "FACT", {"LIQUIDACIONESLINEAS"},
         [=](double n) {
             ejecuta(data::BaseComisiones,
                     "INSERT INTO LIQUIDACIONESLINEAS (LIQLNUMERO, LIQLDOCUMENTO, LIQLCANAL, LIQLTIPO, LIQLLINEA, "
                     "LIQLARTICULO) VALUES (1, ?, '00', 'FACT', 1, 'ART1')",
                     {n});
         },
         [](double n) {
             return series(data::BaseComisiones,
                           QStringLiteral("SELECT LIQLCANAL FROM LIQUIDACIONESLINEAS WHERE LIQLDOCUMENTO = ?"), n);
         },
         nullptr, "AB", "AB"},
        {Anexo::Asiento, "su asiento", "FACT", {"lineaapunte"},
         [=](double n) {
             const documents::TablasDocumento &t = *documents::TablasDe(QStringLiteral("FACT"));
             base("FACT")->Execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, '00', '5')")
                                       .arg(t.Cabecera(), t.C("Numero"), t.C("Canal"), t.C("NumeroAsiento")),
                                   {n});
         },
         [](double n) {
             return series(base("FACT"), QStringLiteral("SELECT FACTURACanal FROM FacturaTabla WHERE FACTURANumero = ?"),
                           n);
         },
         "su asiento", "00", "00"},
        {Anexo::Recibos, "sus recibos", "FACT", {"ACUCARTERATABLA"},
         [=](double n) {
             ejecuta(data::BaseRecibosCartera,
                     "INSERT INTO ACUCARTERATABLA (ACUCARTERAEJERCICIO, ACUCARTERACODIGO, ACUCARTERANUMRECIBO, "
                     "ACUCARTERAFACTURA, ACUCARTERACANAL, ACUCARTERALADO) VALUES (?, '0001', '1', ?, '00', ?)",
                     {ano, n, lado});
         },
         [](double n) {
             return series(data::BaseRecibosCartera,
                           QStringLiteral("SELECT ACUCARTERACANAL FROM ACUCARTERATABLA WHERE ACUCARTERAFACTURA = ?"), n);
         },
         "sus recibos", "00", ""},
        {Anexo::Cobros, "los cobros de sus recibos", "FACT", {"RECIBOSLIQUIDADOS"},
         [=](double n) {
             ejecuta(data::BaseRecibosCartera,
                     "INSERT INTO RECIBOSLIQUIDADOS (LIQUIEJERCICIO, LIQUILADO, LIQUIFACTURA, LIQUICANAL, "
                     "LIQUINUMRECIBO) VALUES (?, ?, ?, '00', '1')",
                     {ano, lado, n});
         },
         [](double n) {
             return series(data::BaseRecibosCartera,
                           QStringLiteral("SELECT LIQUICANAL FROM RECIBOSLIQUIDADOS WHERE LIQUIFACTURA = ?"), n);
         },
         "los cobros de sus recibos", "00", ""},
        {Anexo::Remesas, "las remesas de sus recibos", "FACT", {"REMESAS"}, {}, {}, nullptr, "", ""},
        {Anexo::Exportacion, "sus líneas para la exportación contable", "FACT",
         {"EXPORTXTTABLAIVA", "EXPORTXTTABLADIARIO", "EXPORTXTTABLAREMESAS"},
         [=](double n) {
             ejecuta(data::BaseExportTxt, "INSERT INTO EXPORTXTTABLAIVA (EXPIVACODIGO, EXPIVACANAL) VALUES (?, '00')",
                     {n});
         },
         [](double n) {
             return series(data::BaseExportTxt,
                           QStringLiteral("SELECT EXPIVACANAL FROM EXPORTXTTABLAIVA WHERE EXPIVACODIGO = ?"), n);
         },
         "sus líneas para la exportación contable", "00", "00"},
        {Anexo::Formularios, "el modelo 115", "FACT", {"MODEL115"}, {}, {}, nullptr, "", ""},
        {Anexo::Formularios, "el modelo 180", "FACT", {"MODE180", "M180CAB"}, {}, {}, nullptr, "", ""},
        {Anexo::Extendido, "los números de serie de sus líneas", "FACT", {"extendido"},
         [=](double n) {
             ejecuta(data::BaseCaducidades,
                     "INSERT INTO extendido (docuex, lineaex, canalex, articuloex, extendocumento) "
                     "VALUES (?, 1, '00', 'ART1', ?)",
                     {n, extendido});
         },
         [](double n) {
             return series(data::BaseCaducidades, QStringLiteral("SELECT canalex FROM extendido WHERE docuex = ?"), n);
         },
         nullptr, "AB", ""},
        // Unlinked once the note is gone: it names no series.
        {Anexo::Orden, "la orden de producción de la que salió", "ALBA", {"PRODUCCION"},
         [=](double n) {
             ejecuta(data::BaseProd,
                     "INSERT INTO PRODUCCION (NORDEN, DOCUVATIPO, CANAL, DOCUVA, DOCUVAEJER) VALUES (?, 'ALBA', '00', ?, ?)",
                     {QString::number(qint64(n)), n, ano});
         },
         [](double n) {
             return test::FilasGuardadas(data::BaseProd,
                                         QStringLiteral("SELECT COALESCE(CANAL, '') FROM PRODUCCION WHERE NORDEN = ?"),
                                         {QString::number(qint64(n))})
                 .join(u',');
         },
         nullptr, "AB", ""},
        // A ticket of till 01's session 3, which has not closed.
        {Anexo::Caja, "su sesión de caja", "ALBA", {"AlbaranesTabla", "FacturaTabla"},
         [=](double n) {
             ejecuta(base("ALBA"),
                     "INSERT INTO AlbaranesTabla (ALBARANNumero, ALBARANCanal, ALBARANCodigoCaja, "
                     "ALBARANNumeroAperturaCierre) VALUES (?, '00', '01', 3)",
                     {n});
             ejecuta(base("ALBA"),
                     "INSERT INTO ALBARANESLineas (ALBARAN2Numero, ALBARAN2Linea, ALBARAN2Canal, ALBARAN2CodArticulo, "
                     "ALBARAN2DocuVa) VALUES (?, 1, '00', 'ART1', 0)",
                     {n});
         },
         [](double n) {
             return series(base("ALBA"),
                           QStringLiteral("SELECT ALBARANCanal FROM AlbaranesTabla WHERE ALBARANNumero = ?"), n);
         },
         "su sesión de caja", "00", "00"},
        {Anexo::Traspaso, "el registro de su importación", "FACT", {"FacturasTraspasadas"},
         [=](double n) {
             ejecuta(data::BaseTraspasos,
                     "INSERT INTO FacturasTraspasadas (TRASEjercicio, TRASNumero, TRASCanal) VALUES (?, ?, '00')",
                     {ano, n});
         },
         [](double n) {
             return series(data::BaseTraspasos,
                           QStringLiteral("SELECT TRASCanal FROM FacturasTraspasadas WHERE TRASNumero = ?"), n);
         },
         nullptr, "AB", ""},
    };
}

// What the tools do with the rows of one, walking `lista`: where it went
// wrong, named by the entry.
QStringList sigue(const Seguimiento &s, double n, std::span<const AnexoDocumento> lista)
{
    QStringList mal;
    const auto nota = [&](const QString &que) { mal << QStringLiteral("%1: %2").arg(QString::fromUtf8(s.nombre), que); };
    if (!s.siembra)
        return mal;
    s.siembra(n);
    if (s.serie(n) != QLatin1String("00"))
        nota(QStringLiteral("sembrado, nombra «%1»").arg(s.serie(n)));
    const QString tipo = QLatin1String(s.tipo);
    const AnexoDocumento *queda = documents::TrasladaAnexos({tipo, n, QStringLiteral("00")}, QStringLiteral("AB"), lista);
    const QString retenido = queda ? QString::fromUtf8(queda->nombre) : QString();
    if (retenido != QString::fromUtf8(s.retenido ? s.retenido : ""))
        nota(QStringLiteral("el traslado lo retiene «%1»").arg(retenido));
    if (s.serie(n) != QLatin1String(s.trasladado))
        nota(QStringLiteral("trasladado, nombra «%1»").arg(s.serie(n)));
    documents::BorraAnexos({tipo, n, queda ? QStringLiteral("00") : QStringLiteral("AB")}, lista);
    if (s.serie(n) != QLatin1String(s.borrado))
        nota(QStringLiteral("borrado, nombra «%1»").arg(s.serie(n)));
    return mal;
}

// Each entry of the list, its rows made, moved and deleted by the tools:
// each of its tables follows the document as the entry says.
TEST_F(AnexosCompletos, LasFilasDeCadaEntradaSiguenAlDocumentoTrasladadoYBorrado)
{
    const std::vector<Seguimiento> casos = seguimientos();
    // Every entry is one of those followed, with its tables and no others.
    QStringList seguidas;
    for (const Seguimiento &s : casos)
        seguidas << QString::fromUtf8(s.nombre);
    QStringList enLaLista;
    for (const AnexoDocumento &a : documents::AnexosDocumento()) {
        enLaLista << QString::fromUtf8(a.nombre);
        QStringList tablas;
        for (const char *t : a.tablas)
            if (t)
                tablas << QString::fromLatin1(t);
        const auto s = std::find_if(casos.begin(), casos.end(),
                                    [&](const Seguimiento &c) { return QString::fromUtf8(c.nombre) == a.nombre; });
        if (s != casos.end())
            EXPECT_EQ(tablas, s->tablas) << a.nombre;
        // What it does, it has the work for.
        EXPECT_EQ(a.traslado == documents::AlTrasladar::Sigue, a.acciones.mueve != nullptr) << a.nombre;
        EXPECT_EQ(a.traslado == documents::AlTrasladar::Impide, a.acciones.retiene != nullptr) << a.nombre;
        EXPECT_EQ(a.borrado == documents::AlBorrar::Borra, a.acciones.quita != nullptr) << a.nombre;
    }
    EXPECT_EQ(enLaLista, seguidas) << "what hangs on a document and is followed here is the list's, in its order";

    QStringList mal;
    double n = 10;
    for (const Seguimiento &s : casos)
        mal << sigue(s, ++n, documents::AnexosDocumento());
    EXPECT_EQ(mal, QStringList());
}

// The same walk over the list with one entry moved to what hangs on none
// leaves its rows where they were, or lets the document move, and names
// that entry: for each entry the tools act on.
TEST_F(AnexosCompletos, UnaEntradaQueNoCuelgaDejaSusFilasYSeNombra)
{
    const std::span<const AnexoDocumento> lista = documents::AnexosDocumento();
    double n = 10;
    int probadas = 0;
    for (const Seguimiento &s : seguimientos()) {
        ++n;
        if (!s.siembra)
            continue;
        std::vector<AnexoDocumento> sin;
        for (const AnexoDocumento &a : lista)
            if (QString::fromUtf8(a.nombre) != QString::fromUtf8(s.nombre))
                sin.push_back(a);
        ASSERT_EQ(sin.size() + 1, lista.size()) << s.nombre;
        const QStringList mal = sigue(s, n, sin);
        ++probadas;
        EXPECT_FALSE(mal.isEmpty()) << s.nombre << ": taken off the list, the tools still move or delete its rows";
        for (const QString &m : mal)
            EXPECT_TRUE(m.startsWith(QString::fromUtf8(s.nombre) + u':')) << m.toStdString();
    }
    EXPECT_EQ(probadas, 12);
}

} // namespace
