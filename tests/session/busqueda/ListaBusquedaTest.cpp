#include "ImprimeQString.h"
#include "data/ModuloFichero.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/dao/Workspace.h"
#include "session/busqueda/ListaBusqueda.h"
#include "session/busqueda/ModeloBusqueda.h"
#include "support/FailingVfs.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QPersistentModelIndex>

#include <gtest/gtest.h>

#include <set>

using namespace torvex;
using namespace torvex::session;

namespace {

// An empty customers file with a code and a name, each with its index.
dao::DatabaseRef abreClientes(const QString &ruta)
{
    data::CreaFichero(ruta, {{QStringLiteral("ClientesTabla"),
                              {{QStringLiteral("CliCodigo"), dao::FieldType::Text, 10},
                               {QStringLiteral("CliNombre"), dao::FieldType::Text, 35}},
                              {{QStringLiteral("CliCodigoIndice"), {QStringLiteral("CliCodigo")}, true, true},
                               {QStringLiteral("CliNombreIndice"), {QStringLiteral("CliNombre")}}}}});
    return data::EspacioTrabajo().OpenDatabase(ruta);
}

// A customers table of n rows named "Cliente 000".."Cliente n-1", every
// tenth one sharing the name "Igual" so that ties must keep their order.
class Paginas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        base = abreClientes(test::freshDir(QStringLiteral("lista")) + QStringLiteral("/Clientes.mdb"));
        for (int i = 0; i < 250; ++i)
            base->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) VALUES (?, ?)"),
                          {QString::number(i).rightJustified(4, u'0'),
                           i % 10 == 0 ? QStringLiteral("Igual") : QStringLiteral("Cliente %1").arg(i, 3, 10, QChar(u'0'))});
    }
    void TearDown() override { data::EspacioTrabajo().closeAll(); }

    static ConsultaBusqueda clientes()
    {
        ConsultaBusqueda c;
        c.columnas = {{QStringLiteral("CliCodigo"), QStringLiteral("Codigo")},
                      {QStringLiteral("CliNombre"), QStringLiteral("Cliente")}};
        c.tabla = QStringLiteral("ClientesTabla");
        c.orden = QStringLiteral("CliNombre");
        return c;
    }
    // The same rows read by counting: an order of two terms is never keyed.
    static ConsultaBusqueda contados()
    {
        ConsultaBusqueda c = clientes();
        c.orden = QStringLiteral("CliNombre, rowid");
        return c;
    }

    dao::DatabaseRef base;
};

TEST_F(Paginas, UnaListaContadaLeeSoloLasPaginasQueSeMiran)
{
    ListaBusqueda l;
    ASSERT_TRUE(l.Abre(base, clientes(), ListaBusqueda::Modo::Contada));
    EXPECT_EQ(l.Filas(), 250);
    EXPECT_FALSE(l.HayMas());
    EXPECT_EQ(l.PaginasLeidas(), 1);
    EXPECT_EQ(l.Titulo(0), "Codigo");
    EXPECT_EQ(l.Tamano(1), 35);
    EXPECT_EQ(l.Texto(0, 1), "Cliente 001");
    EXPECT_EQ(l.Texto(249, 1), "Igual");
    EXPECT_EQ(l.PaginasLeidas(), 2); // the last page only
    EXPECT_EQ(l.Texto(5, 0), "0006");
    EXPECT_EQ(l.PaginasLeidas(), 2); // kept
    EXPECT_EQ(l.Texto(250, 0), "");
    // Every row once over the pages, ties included.
    std::set<QString> codigos;
    for (qint64 f = 0; f < l.Filas(); ++f)
        codigos.insert(l.Texto(f, 0));
    EXPECT_EQ(codigos.size(), 250u);
}

TEST_F(Paginas, UnaBusquedaCreceAlRecorrerla)
{
    ConsultaBusqueda c = clientes();
    c.Donde(QStringLiteral("CliNombre LIKE ? ESCAPE '\\'"), {QStringLiteral("%")});
    ListaBusqueda l;
    ASSERT_TRUE(l.Abre(base, c, ListaBusqueda::Modo::Creciente));
    EXPECT_EQ(l.Filas(), 100);
    EXPECT_TRUE(l.HayMas());
    EXPECT_EQ(l.PaginasLeidas(), 1);
    l.CargaMas();
    l.CargaMas();
    EXPECT_EQ(l.Filas(), 250);
    EXPECT_FALSE(l.HayMas());
    l.CargaMas();
    EXPECT_EQ(l.Filas(), 250);
}

// The jump follows each kind's letter column: the code of a list whose first
// column is its number (receipts, remittances, production orders), by key,
// by counting or over an order that is not that column; a letter column the
// list does not have finds nothing.
TEST_F(Paginas, ElSaltoSigueLaColumnaDeLetraDeCadaLista)
{
    struct Caso {
        int letra;
        const char *orden, *texto;
        qint64 desde;
        const char *codigo; // "" none
    } casos[] = {
        {0, "CliCodigo", "012", 0, "0120"},
        {0, "CliCodigo, rowid", "012", 0, "0120"},
        {0, "CliNombre", "0121", 0, "0121"},
        {0, "CliCodigo", "Cliente", 0, ""},
        {1, "CliCodigo", "Cliente 12", 0, "0121"},
        {1, "CliCodigo", "0121", 0, ""},
        {2, "CliCodigo", "0", 0, ""},
        {-1, "CliCodigo", "0", 0, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.orden) + " " + c.texto + " " + std::to_string(c.letra));
        ConsultaBusqueda q = clientes();
        q.orden = QString::fromLatin1(c.orden);
        q.columnaLetra = c.letra;
        ListaBusqueda l;
        ASSERT_TRUE(l.Abre(base, q, ListaBusqueda::Modo::Contada));
        const qint64 f = l.PrimeraQueEmpieza(QString::fromUtf8(c.texto), c.desde);
        EXPECT_EQ(f < 0 ? QString() : l.Texto(f, 0), QString::fromUtf8(c.codigo));
    }
}

TEST_F(Paginas, SinBaseOSinTablaLaListaQuedaVacia)
{
    ListaBusqueda l;
    EXPECT_FALSE(l.Abre(dao::DatabaseRef(), clientes(), ListaBusqueda::Modo::Contada));
    EXPECT_EQ(l.Filas(), 0);
    ConsultaBusqueda c = clientes();
    c.tabla = QStringLiteral("NoExiste");
    EXPECT_FALSE(l.Abre(base, c, ListaBusqueda::Modo::Contada));
    EXPECT_EQ(l.Columnas(), 0);
    EXPECT_EQ(l.Texto(0, 0), "");
    EXPECT_EQ(l.PrimeraQueEmpieza(QStringLiteral("C"), 0), -1);
}

TEST_F(Paginas, ElSaltoPorInicialesBuscaDesdeLaFilaActual)
{
    base->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) VALUES ('9001', 'GARCÍA Pérez')"));
    base->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) VALUES ('9002', 'garcía luz')"));
    base->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) VALUES ('9003', 'Muñoz')"));
    ListaBusqueda l;
    ASSERT_TRUE(l.Abre(base, clientes(), ListaBusqueda::Modo::Contada));
    struct Caso {
        const char *texto;
        qint64 desde;
        const char *codigo; // "" none
    } casos[] = {
        {"GAR", 0, "9002"},       // "garcía luz" sorts before "GARCÍA Pérez"
        {"garcia p", 0, "9001"},  // accents and case do not count
        {"GAR", 226, "9001"},     // from the current row on
        {"GAR", 227, ""},         // past the rows that begin with it
        {"MUÑ", 0, "9003"},
        {"mun", 0, ""},           // ñ is a letter of its own
        {"Cliente 1", 0, "0101"},
        {"X", 0, ""},
    };
    for (const Caso &c : casos) {
        const qint64 f = l.PrimeraQueEmpieza(QString::fromUtf8(c.texto), c.desde);
        EXPECT_EQ(f < 0 ? QString() : l.Texto(f, 0), QString::fromUtf8(c.codigo)) << c.texto << " " << c.desde;
    }
}

// A list ordered by one key reads each page from the edge of a page it holds
// (or from the row a jump found) instead of counting the rows before it, and
// shows exactly what the counted reading shows: ties in table order, rows
// without a name first, in whatever order the pages are visited.
TEST_F(Paginas, PorClaveLasPaginasSeLeenDesdeSusVecinas)
{
    for (int i = 0; i < 150; ++i)
        base->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo) VALUES (?)"), {QStringLiteral("N%1").arg(i)});
    ListaBusqueda referencia;
    ASSERT_TRUE(referencia.Abre(base, contados(), ListaBusqueda::Modo::Contada));
    ASSERT_EQ(referencia.Filas(), 400);
    struct Caso {
        const char *nombre;
        std::vector<qint64> paginas; // visited in this order
        qint64 contadas;             // pages read by counting the rows before them
    } casos[] = {
        // Page 1 holds rows without a name, which have no key to read from:
        // they come first, so counting them costs little.
        {"hacia delante", {0, 1, 2, 3}, 1},
        {"hacia atrás", {3, 2, 1, 0}, 2},
        {"salteadas", {2, 0, 3, 1}, 2},
        {"con nombre", {2, 3}, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ListaBusqueda l;
        ASSERT_TRUE(l.Abre(base, clientes(), ListaBusqueda::Modo::Contada));
        for (qint64 n : c.paginas)
            for (qint64 f = n * 100; f < (n + 1) * 100; ++f)
                ASSERT_EQ(l.Texto(f, 0), referencia.Texto(f, 0)) << f;
        EXPECT_EQ(l.PaginasContadas(), c.contadas);
    }
}

// The typing jump finds its row on the index and places it from a page held
// before it, or by counting from the start: always the row the counted
// reading finds, with the rows around it.
TEST_F(Paginas, PorClaveElSaltoDaLaMismaFilaQueContando)
{
    for (int i = 0; i < 30; ++i)
        base->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo) VALUES (?)"), {QStringLiteral("N%1").arg(i)});
    ListaBusqueda referencia, l;
    ASSERT_TRUE(referencia.Abre(base, contados(), ListaBusqueda::Modo::Contada));
    ASSERT_TRUE(l.Abre(base, clientes(), ListaBusqueda::Modo::Contada));
    struct Caso {
        const char *texto;
        qint64 desde;
        qint64 fila; // -1 none
    } casos[] = {
        {"Igual", 0, 255},      // past the 30 without a name and 225 "Cliente"
        {"Cliente 2", 0, 210},  // before the page the last jump read
        {"Cliente 24", 0, 246},
        {"cliente 1", 0, 120},
        {"Cliente 1", 150, 150}, // from the current row on
        {"Cliente 1", 210, -1},
        {"Igual", 270, 270},
        {"Z", 0, -1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        const qint64 f = l.PrimeraQueEmpieza(QString::fromUtf8(c.texto), c.desde);
        EXPECT_EQ(f, c.fila);
        EXPECT_EQ(f, referencia.PrimeraQueEmpieza(QString::fromUtf8(c.texto), c.desde));
        for (qint64 g = std::max<qint64>(f - 3, 0); f >= 0 && g < std::min<qint64>(f + 3, 280); ++g)
            EXPECT_EQ(l.Texto(g, 0), referencia.Texto(g, 0)) << g;
    }
    EXPECT_EQ(l.PaginasContadas(), 0);

    // Placed from the first row of a page held before it.
    ListaBusqueda otra;
    ASSERT_TRUE(otra.Abre(base, clientes(), ListaBusqueda::Modo::Contada));
    EXPECT_EQ(otra.Texto(150, 0), referencia.Texto(150, 0));
    EXPECT_EQ(otra.PrimeraQueEmpieza("Igual", 0), 255);
    EXPECT_EQ(otra.Texto(254, 1), "Cliente 249");
    EXPECT_EQ(otra.PrimeraQueEmpieza("Cliente 05", 0), 75);
    EXPECT_EQ(otra.Texto(75, 1), "Cliente 051");
}

// 3000 more rows "Nombre 0000".."Nombre 2999" after the 250, half of them
// close together in the table and half spread far apart, so that a sample
// taken over the row ids sees mostly the spread half: the first half when
// `primerosDispersos`, else the second.
void nombres(const dao::DatabaseRef &base, bool primerosDispersos)
{
    dao::UnitOfWork u(base);
    for (int i = 0; i < 3000; ++i) {
        const bool disperso = (i < 1500) == primerosDispersos;
        const qint64 id = disperso ? 100000 + qint64(i) * 1000 : 10000 + i;
        base->Execute(QStringLiteral("INSERT INTO ClientesTabla (rowid, CliCodigo, CliNombre) VALUES (?, ?, ?)"),
                      {id, QStringLiteral("N%1").arg(i), QStringLiteral("Nombre %1").arg(i, 4, 10, QChar(u'0'))});
    }
    u.commit();
}

// Reads the list from row `f` towards the top (paso < 0) or the bottom,
// `paso` rows at a time and the end row last, as the grid does while the
// user scrolls, following the list's renumberings; returns where row `f`
// stands at the end.
qint64 recorre(ListaBusqueda &l, qint64 f, qint64 paso)
{
    for (qint64 g = f;;) {
        l.Texto(g, 0);
        if (l.Renumerada()) {
            const qint64 d = l.TomaRenumeracion().desplazamiento;
            f += d;
            g += d;
        }
        const qint64 fin = paso < 0 ? 0 : l.Filas() - 1;
        if (g == fin)
            return f;
        g = paso < 0 ? std::max(g + paso, fin) : std::min(g + paso, fin);
    }
}

// A jump far from the rows read places its row by a sample of the keys,
// counting nothing, with the rows around it in order; scrolling from there
// to the top or the bottom finds where it really stands, and the list is
// then the counted one row for row. The sample misjudges it both ways.
TEST_F(Paginas, PorClaveElSaltoLejanoSeColocaSinContarYLaListaQuedaEntera)
{
    const struct {
        const char *caso;
        bool primerosDispersos;
        bool soloNombres; // a list whose condition leaves out the first 250
        int nombre;       // the name jumped to
        qint64 fila;      // where it stands
    } casos[] = {{"colocada detrás", true, false, 1400, 1650},
                 {"colocada delante", false, false, 2900, 3150},
                 {"con condición", true, true, 1400, 1400}};
    for (const auto &[caso, primerosDispersos, soloNombres, nombre, fila] : casos) {
        SCOPED_TRACE(caso);
        base->Execute(QStringLiteral("DELETE FROM ClientesTabla WHERE CliCodigo LIKE 'N%'"));
        nombres(base, primerosDispersos);
        ConsultaBusqueda porClave = clientes(), contada = contados();
        if (soloNombres) {
            porClave.Donde(QStringLiteral("CliCodigo LIKE ?"), {QStringLiteral("N%")});
            contada.Donde(QStringLiteral("CliCodigo LIKE ?"), {QStringLiteral("N%")});
        }
        const qint64 filas = soloNombres ? 3000 : 3250;
        ListaBusqueda referencia;
        ASSERT_TRUE(referencia.Abre(base, contada, ListaBusqueda::Modo::Contada));
        ASSERT_EQ(referencia.Filas(), filas);
        // Scrolled a page at a time, or the scroll bar dragged to an end.
        const struct {
            const char *como;
            qint64 paso;
        } modos[] = {{"hacia arriba", -100}, {"hacia abajo", 100}, {"al principio", -10000}, {"al final", 10000}};
        for (const auto &[como, paso] : modos) {
            SCOPED_TRACE(como);
            ListaBusqueda l;
            ASSERT_TRUE(l.Abre(base, porClave, ListaBusqueda::Modo::Contada));
            const QString texto = QStringLiteral("Nombre %1").arg(nombre, 4, 10, QChar(u'0'));
            const qint64 f = l.PrimeraQueEmpieza(texto.toLower(), 0);
            ASSERT_GE(f, 0);
            EXPECT_NE(f, fila); // not counted: the sample misjudges it
            EXPECT_TRUE(l.TomaRenumeracion().nueva);
            // The rows beside it on its page, read with it.
            const qint64 pagina = f - f % ListaBusqueda::TamanoPagina;
            for (qint64 g = std::max(f - 3, pagina); g <= std::min({f + 3, pagina + 99, filas - 1}); ++g)
                EXPECT_EQ(l.Texto(g, 1), QStringLiteral("Nombre %1").arg(nombre + g - f, 4, 10, QChar(u'0'))) << g;
            EXPECT_EQ(l.PaginasContadas(), 0);
            EXPECT_EQ(recorre(l, f, paso), fila);
            for (qint64 g = 0; g < filas; ++g)
                ASSERT_EQ(l.Texto(g, 0), referencia.Texto(g, 0)) << g;
            EXPECT_FALSE(l.Renumerada());
        }
    }
}

// The grid keeps its current row and the ticks on their rows when the list
// numbers them anew.
TEST_F(Paginas, LaRejaSigueALasFilasQueSeRenumeran)
{
    nombres(base, true);
    ConsultaBusqueda c = clientes();
    c.columnas = {{QStringLiteral("''"), QStringLiteral("S")},
                  {QStringLiteral("CliNombre"), QStringLiteral("Cliente")},
                  {QStringLiteral("CliCodigo"), QStringLiteral("Codigo")}};
    ModeloBusqueda m;
    m.setMarcable(true);
    ASSERT_TRUE(m.Carga(base, c, ListaBusqueda::Modo::Contada));
    m.Marca(3, true); // "Cliente 004"
    const qint64 f = m.Lista().PrimeraQueEmpieza(QStringLiteral("nombre 1400"), 0);
    m.AlcanzaFilas();
    ASSERT_GE(f, 0);
    m.Marca(f, true);
    const QPersistentModelIndex actual = m.index(int(f), 1);
    EXPECT_EQ(m.TextosMarcados(1), (QStringList{"Cliente 004", "Nombre 1400"}));
    // The top read: the jump's row stands lower than placed.
    EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), "Cliente 001");
    QCoreApplication::processEvents();
    EXPECT_EQ(actual.row(), 1650);
    EXPECT_EQ(actual.data().toString(), "Nombre 1400");
    EXPECT_TRUE(m.Marcada(1650));
    EXPECT_TRUE(m.Marcada(3));
    EXPECT_FALSE(m.Marcada(f));
    EXPECT_EQ(m.TextosMarcados(1), (QStringList{"Cliente 004", "Nombre 1400"}));
}

// The keyed queries run on the key's index: no sort of the table, no scan.
TEST_F(Paginas, PorClaveLasConsultasVanPorElIndice)
{
    using Tramo = ConsultaBusqueda::Tramo;
    const ConsultaBusqueda c = clientes();
    const QString consultas[] = {c.SqlPaginaClave(Tramo::Tras, 100), c.SqlPaginaClave(Tramo::Antes, 100),
                                 c.SqlPaginaClave(Tramo::Desde, 100), c.SqlPrimeraConClave(), c.SqlCuentaEntre(),
                                 c.SqlCuentaEntreFilas(ListaBusqueda::Cerca), c.SqlCuentaTras()};
    for (const QString &sql : consultas) {
        SCOPED_TRACE(sql.toStdString());
        auto rs = base->OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, dao::RecordsetType::Snapshot,
                                      {QStringLiteral("Cliente 100"), 7, QStringLiteral("Cliente 200"), 3});
        QStringList plan;
        for (; !rs->eof(); rs->MoveNext())
            plan << rs->value(3).toString();
        EXPECT_TRUE(plan.join(u'|').contains(QStringLiteral("INDEX"))) << plan.join(u'|').toStdString();
        EXPECT_FALSE(plan.join(u'|').contains(QStringLiteral("TEMP B-TREE"))) << plan.join(u'|').toStdString();
        EXPECT_FALSE(plan.join(u'|').startsWith(QStringLiteral("SCAN ClientesTabla")));
    }
    // The sample of keys seeks by row id, never along the key's index, and
    // finds the range of row ids without reading the table.
    for (const QString &sql : {c.SqlMuestra(), c.SqlRangoIds()}) {
        auto rs = base->OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, dao::RecordsetType::Snapshot,
                                      {7, 1, 9});
        int busquedas = 0;
        for (; !rs->eof(); rs->MoveNext()) {
            const QString paso = rs->value(3).toString();
            if (!paso.contains(QStringLiteral("ClientesTabla")))
                continue;
            ++busquedas;
            EXPECT_TRUE(paso.startsWith(QStringLiteral("SEARCH ClientesTabla USING INTEGER PRIMARY KEY")) ||
                        paso == QStringLiteral("SEARCH ClientesTabla"))
                << paso.toStdString() << " in " << sql.toStdString();
        }
        EXPECT_EQ(busquedas, 2) << sql.toStdString();
    }
}

// A list over more of a file than SQLite keeps in memory by itself, read far
// down by counting and the page after by key, then opened again and read
// there again: what the first list read is not read from the file again.
TEST_F(Paginas, LoLeidoDeUnaListaGrandeNoSeVuelveALeerDelFichero)
{
    test::FailingVfs::install();
    auto grande = abreClientes(test::freshDir(QStringLiteral("listagrande")) + QStringLiteral("/Grande.mdb"));
    // 40,000 names in an order other than the codes'.
    grande->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) WITH RECURSIVE n(i) AS (SELECT 0 "
                                   "UNION ALL SELECT i + 1 FROM n WHERE i < 39999) SELECT printf('%010d', i), "
                                   "printf('Cliente %027d', (i * 7919) % 40000) FROM n"));
    const auto lee = [&] {
        ListaBusqueda l;
        ASSERT_TRUE(l.Abre(grande, clientes(), ListaBusqueda::Modo::Contada));
        EXPECT_EQ(l.Texto(36000, 1), "Cliente 000000000000000000000036000");
        EXPECT_EQ(l.Texto(36100, 1), "Cliente 000000000000000000000036100");
        EXPECT_EQ(l.PaginasContadas(), 1);
    };
    lee();
    const long long antes = test::FailingVfs::pagesRead(QStringLiteral("/grande.mdb"));
    lee();
    EXPECT_EQ(test::FailingVfs::pagesRead(QStringLiteral("/grande.mdb")) - antes, 0);
}

} // namespace
