// Opening a customer with 5,000 support queries on the technical-service
// card: the card's whole read (the record, its grids and the tree of its
// queries, painted as far as it is in view) against SQLite selecting the
// same queries, number, subject and state, through its index.
// Another customer's 5,000 queries share the table, as they would.
#include "EmpresaVentasBanco.h"
#include "SueloSqlite.h"

#include "data/CierraBases.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Telefonos.h"
#include "data/servicio/Asistencias.h"
#include "data/servicio/ConsultasServicio.h"
#include "masters/clientes/FichaCliente.h"
#include "platform/dao/UnitOfWork.h"
#include "programs/KOVEL/climant.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTreeView>

#include <memory>

using namespace torvex;

namespace {

// The number each of the two customers owns; the table holds twice as many.
constexpr int Consultas = 5000;
const QString Cliente = QStringLiteral("0000000002");

struct Banco {
    QTemporaryDir carpeta{bench::carpetaTemporal()};
    bench::Silencio silencio;
    // The card and the raw connection stay open from one iteration to the next, so neither
    // benchmark measures its own opening.
    std::unique_ptr<kovel::climant> ficha;
    sqlite3 *suelo = nullptr;
    sqlite3_stmt *consulta = nullptr;

    Banco()
    {
        bench::abreEmpresa(carpeta.path(), {{data::CreaBDClientes, data::AbreBDClientes},
                                            {data::CreaBDTelefonos, data::AbreBDTelefonos},
                                            {data::CreaBDAsistencias, data::AbreBDAsistencias}});
        masters::Cliente c;
        c.codigo = Cliente;
        c.campos.insert(QStringLiteral("CliNombre"), QStringLiteral("Talleres Sur"));
        // A true result means the customer was not stored, and the card would then have nobody to
        // show.
        if (masters::FichaCliente::Graba(c, {}, true)) {
            std::fprintf(stderr, "the customer was not stored\n");
            std::abort();
        }
        {
            // One transaction for the 10,000 inserts.
            dao::UnitOfWork u(data::BaseAsistencias);
            // Odd i goes to the measured customer, even i to the other, so their rows alternate
            // and the measured ones have ORDEN 2, 4, up to 10,000. Every third i is closed, which
            // leaves this customer 1,667 closed queries and 3,333 open.
            for (int i = 0; i < 2 * Consultas; ++i)
                data::BaseAsistencias->Execute(
                    QStringLiteral("INSERT INTO CONS (ORDEN, CLICONSULTA, TEMA, FEINICIO, ESTADO) VALUES (?, ?, ?, ?, ?)"),
                    {double(i + 1), i % 2 ? Cliente : QStringLiteral("0000000003"), QStringLiteral("Consulta %1").arg(i),
                     QStringLiteral("15/06/2026"), i % 3 ? QStringLiteral("01 Abierta") : QStringLiteral("02 Cerrada")});
            u.commit();
        }
        ficha = std::make_unique<kovel::climant>();
        // Qt does not paint a hidden widget, so the window is shown and the page chosen here;
        // otherwise the repaint in the benchmark could cost nothing.
        ficha->show();
        ficha->SSTab1()->setEnabled(true);
        ficha->SSTab1()->setCurrentIndex(3);
        suelo = bench::abreSuelo(carpeta.path(), "ASISTENCIAS", {});
        consulta = bench::prepara(
            suelo, "SELECT ORDEN, TEMA, ESTADO FROM CONS WHERE CLICONSULTA = ? ORDER BY ORDEN");
    }
    ~Banco()
    {
        // The statement goes before its connection, and the card before the bases it reads from
        // are closed.
        sqlite3_finalize(consulta);
        sqlite3_close(suelo);
        ficha.reset();
        data::CIERRABASES();
    }
};

bench::Perezoso<Banco> banco;

void BM_AbreClienteEnLaFicha(benchmark::State &state)
{
    Banco &b = banco();
    for (auto _ : state) {
        // LeerClientes is called after the code is in its box, as a user would have typed it.
        b.ficha->Caja(QStringLiteral("Text49"))->setText(Cliente);
        b.ficha->LeerClientes();
        // repaint paints immediately, whereas update would only queue the work and leave it
        // outside the measurement.
        b.ficha->TreeView1()->viewport()->repaint();
    }
    const QAbstractItemModel *m = b.ficha->TreeView1()->model();
    // The queries are counted as children of the first two top-level nodes, 5,000 between them. A
    // total of 10,000 would mean the other customer's had been let in.
    if (m->rowCount(m->index(0, 0)) + m->rowCount(m->index(1, 0)) != Consultas) {
        std::fprintf(stderr, "the tree does not hold the customer's queries\n");
        std::abort();
    }
}

void BM_SelectIndexado(benchmark::State &state)
{
    Banco &b = banco();
    // Kept outside the loop because SQLITE_STATIC makes SQLite use this buffer without copying it,
    // so it must live as long as the binding.
    const QByteArray cliente = Cliente.toUtf8();
    for (auto _ : state) {
        sqlite3_bind_text(b.consulta, 1, cliente.constData(), int(cliente.size()), SQLITE_STATIC);
        int filas = 0;
        while (sqlite3_step(b.consulta) == SQLITE_ROW) {
            // The columns are fetched and passed to DoNotOptimize so that reading the values is
            // part of the cost, not just stepping over the rows.
            benchmark::DoNotOptimize(sqlite3_column_double(b.consulta, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(b.consulta, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(b.consulta, 2));
            ++filas;
        }
        // A statement that has been stepped must be reset before a value can be bound to it again
        // in the next iteration.
        sqlite3_reset(b.consulta);
        if (filas != Consultas)
            state.SkipWithError("the select found another number of queries");
    }
}

BENCHMARK(BM_SelectIndexado)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_AbreClienteEnLaFicha)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    return bench::Principal(
        argc, argv,
        [](const bench::RatioReporter &r) {
            // "min_time:1.000" is how the library writes MinTime(1.0) into the names, so both
            // places change together.
            r.Ratio("BM_AbreClienteEnLaFicha/min_time:1.000", "BM_SelectIndexado/min_time:1.000", 3.0);
        },
        [] { banco.reset(); });
}
