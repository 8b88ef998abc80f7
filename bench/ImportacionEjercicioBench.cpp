// The importer over a company of 200,000 journal lines of one fiscal year:
// the whole run (general files, the company, the year) into a new
// installation, against the floor: the same new file made by its table
// module and filled with one raw INSERT … SELECT from the earlier file,
// attached to the same connection.
#include "SueloSqlite.h"

#include "programs/Update_Torvex_3/TraspasoVersionAnterior.h"

#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/empresa/Apuntes.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"

using namespace torvex;

namespace {

// At four lines to an entry this makes 50,000 entries.
constexpr int Lineas = 200000;
// The year in the name has to agree with the year handed to the importer, and the floor uses the
// same name for its source and its new file.
const QString Apuntes = QStringLiteral("APUNTES DEL EJERCICIO2002.MDB");

// The earlier installation, written once.
struct Origen {
    QTemporaryDir dir{bench::carpetaTemporal()};
    // Initialised from dir, so it must stay declared after it. The number in the folder name is
    // the one stored in EMP below.
    QString empresa = dir.path() + QStringLiteral("/Empresa00001/");
    Origen()
    {
        // A single text field of five characters, just enough for "00001".
        data::TablaEsquema emp{QStringLiteral("EMP"), {{QStringLiteral("MENUMEMPRESA"), dao::FieldType::Text, 5}}, {}};
        const QString empresas = dir.path() + QStringLiteral("/EMPRESAS DE TORVEX.MDB");
        data::CreaFichero(empresas, {emp});
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(empresas);
        dao::RecordsetRef rs = b->OpenRecordset(QStringLiteral("EMP"), dao::RecordsetType::Table);
        rs->AddNew();
        rs->setValue("MENUMEMPRESA", QStringLiteral("00001"));
        rs->Update();
        rs->Close();
        b->Close();

        // The company's folder has to exist before the journal file can be created in it.
        QDir().mkpath(empresa);
        data::CreaFichero(empresa + Apuntes, data::EsquemaApuntes());
        b = data::EspacioTrabajo().OpenDatabase(empresa + Apuntes);
        {
            // One transaction holds all 200,000 inserts, which spares a commit per row. The inner
            // block ends the unit of work before the database under it is closed.
            dao::UnitOfWork unidad(b);
            rs = b->OpenRecordset(QStringLiteral("lineaapunte"), dao::RecordsetType::Table);
            for (int i = 0; i < Lineas; ++i) {
                rs->AddNew();
                rs->setValue("NumeroAsiento", QStringLiteral("%1").arg(i / 4 + 1, 7, 10, QLatin1Char('0')));
                rs->setValue("NumeroLinea", QStringLiteral("%1").arg(i % 4 + 1, 5, 10, QLatin1Char('0')));
                // Days run from 01 to 28, always valid dates in March 2002.
                rs->setValue("FechaAsiento", QStringLiteral("%1/03/2002").arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
                // "43" and eight digits make a ten-character account. There are 997 different
                // ones, so i = 1000 falls on 4300000003.
                rs->setValue("CuentaAsiento", QStringLiteral("43%1").arg(i % 997, 8, 10, QLatin1Char('0')));
                rs->setValue("ConceptoAsiento", QStringLiteral("Factura %1").arg(i / 4));
                // Even lines fill the debit field and odd ones the credit, so a row sets just one
                // of the two; the amounts run from 1000 to 1499.
                rs->setValue(i % 2 ? "HaberAsiento" : "DebeAsiento", 1000.0 + i % 500);
                rs->setValue("Moneda", (1000.0 + i % 500) / 166.386);
                rs->setValue("Canal", QStringLiteral("00"));
                rs->Update();
            }
            rs->Close();
            unidad.commit();
        }
        b->Close();
    }
};

Origen &origen()
{
    // Written on the first call, before either benchmark enters its loop, and only read
    // afterwards, so both work from the same journal.
    static Origen o;
    return o;
}

// The journal's fields, named as the layout names them: with SELECT * of an
// identical table SQLite copies the file's pages instead of inserting rows,
// which no import that looks at its rows can do.
QByteArray columnas()
{
    // Yields a quoted list in parentheses, such as ("A", "B") for fields A and B. The opening
    // parenthesis is added with the first name, while c is still empty.
    QByteArray c;
    for (const data::CampoEsquema &f : data::EsquemaApuntes().front().campos)
        c += (c.isEmpty() ? "(\"" : ", \"") + f.nombre.toUtf8() + "\"";
    return c + ")";
}

// Receives the importer's progress calls and does nothing with them, so no display work enters the
// measured time.
struct SinAviso : actualizacion::AvisoTraspaso {
    void Paso(const QString &) override {}
    void Barra(int) override {}
    void MuestraBarra(bool) override {}
};

void BM_ImportacionEjercicio(benchmark::State &state)
{
    Origen &o = origen();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir destino(bench::carpetaTemporal());
        SinAviso aviso;
        state.ResumeTiming();
        // Takes the root of the earlier installation, the root of the new one and the list of
        // years, here just 2002.
        const actualizacion::InformeTraspaso informe =
            actualizacion::TraspasaDatosVersionAnterior({o.dir.path(), destino.path(), {"2002"}}, aviso);
        state.PauseTiming();
        // The source holds 200,000 journal lines and the one row of EMP, so a complete run copies
        // 200,001. Anything else, or any incident in the report, ends the program before a time
        // can be compared.
        if (informe.Copiadas() != Lineas + 1 || !informe.SinIncidencias()) {
            std::fprintf(stderr, "import: %lld copied\n%s", informe.Copiadas(), qPrintable(informe.Texto()));
            std::abort();
        }
        // Closed while the timer is stopped and before destino removes its folder at the end of
        // the round.
        data::CIERRABASES();
        state.ResumeTiming();
    }
}

void BM_ImportacionEjercicioSqlite(benchmark::State &state)
{
    Origen &o = origen();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir destino(bench::carpetaTemporal());
        // Timing starts before the folder and the file are made, because the importer also has to
        // create its own files within its measured time.
        state.ResumeTiming();
        const QString nuevo = destino.path() + QStringLiteral("/Empresa00001/");
        QDir().mkpath(nuevo);
        data::CreaFichero(nuevo + Apuntes, data::EsquemaApuntes());
        sqlite3 *db = bench::abreSuelo(nuevo, "APUNTES", {});
        // The source is in another folder than the new file, so it is attached here by its full
        // path under the name o.
        if (sqlite3_exec(db, "ATTACH '" + QFile::encodeName(o.empresa + Apuntes) + "' AS o", nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            bench::falla(db, "attach");
        const QByteArray lista = columnas();
        // INSERT wants the column list in parentheses and SELECT wants it bare, so mid drops the
        // first and last characters: ("A", "B") becomes "A", "B". Both sides name the columns in
        // the same order. sqlite3_exec stops at the first statement that fails, so COMMIT is not
        // reached after a failed insert.
        if (sqlite3_exec(db,
                         "BEGIN IMMEDIATE; INSERT INTO main.lineaapunte " + lista + " SELECT " +
                             lista.mid(1, lista.size() - 2) + " FROM o.lineaapunte; COMMIT",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            bench::falla(db, "insert select");
        sqlite3_close(db);
    }
}

// The floor reads the source itself and needs nothing from this benchmark, so the two can run in
// either order or alone.
BENCHMARK(BM_ImportacionEjercicio)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportacionEjercicioSqlite)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return bench::Principal(
        argc, argv,
        [](const bench::RatioReporter &r) {
            // The "/iterations:2" suffix comes from the Iterations calls and must follow them.
            r.Ratio("BM_ImportacionEjercicio/iterations:2", "BM_ImportacionEjercicioSqlite/iterations:2", 3.0);
        },
        [] { data::CIERRABASES(); });
}
