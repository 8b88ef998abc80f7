/*
 * Checks that CIERRABASES closes the open databases of the shared workspace in reverse order of
 * opening, with their recordsets closed first, and raises no prompt. A tracing callback on the
 * SQLite connections notes the order and any watched recordset still open at that moment. The main
 * test then uses the handles that remain, repeats the closing and opens one file again.
 */
#include "Fixture.h"

#include "data/ModuloFichero.h"
#include "data/empresa/Acumulados.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "platform/dao/Connection.h"

#include <sqlite3.h>

using namespace torvex;
using namespace torvex::data;

namespace {

// Watches the engine's connections close, and what was still open then.
struct Cierres {
    // Holds its own references to the recordsets, so their state can still be asked while the
    // database is going away.
    struct Base {
        QString nombre;
        std::vector<dao::RecordsetRef> recordsets;
        Cierres *cierres;
    };
    // The address of a Base is handed to SQLite as context, so the objects live on the heap and
    // stay put when the vector grows.
    std::vector<std::unique_ptr<Base>> bases;
    QStringList orden;
    QStringList abiertosAlCerrar;

    void vigila(const QString &nombre, const dao::DatabaseRef &db)
    {
        // The list of recordsets is taken now; one opened after this call is not watched.
        bases.push_back(std::make_unique<Base>(Base{nombre, db->recordsets(), this}));
        sqlite3_trace_v2(db->connection().handle(), SQLITE_TRACE_CLOSE, &alCerrar, bases.back().get());
    }
    static int alCerrar(unsigned, void *ctx, void *, void *)
    {
        auto *b = static_cast<Base *>(ctx);
        b->cierres->orden << b->nombre;
        for (const auto &rs : b->recordsets) {
            if (rs->isOpen())
                b->cierres->abiertosAlCerrar << b->nombre + ":" + rs->name();
        }
        return 0;
    }
};

class CierraTodo : public fixture::EmpresaTest {};

} // namespace

TEST_F(CierraTodo, CierraLoAbiertoDelUltimoAlPrimeroSinDecirNada)
{
    CreaBDTiposIva();
    AbreBDTiposIva();
    CreaBDAcumulados();
    AbreBDAcumulados();
    CreaBDApuntes();
    AbreBDApuntes();
    CreaBDContadores();
    AbreBDContadores();
    // A window's own queries on an open file count as well.
    dao::RecordsetRef consulta = BaseAcumulados->OpenRecordset("SELECT * FROM ACUMCTA", dao::RecordsetType::Snapshot);
    // A file of another workspace is none of its business.
    dao::DatabaseRef otra = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(
        enEmpresa("Contadortmp2026.mdb"));

    Cierres cierres;
    cierres.vigila("iva", BaseTiposIva);
    cierres.vigila("acumulados", BaseAcumulados);
    cierres.vigila("apuntes", BaseApuntes);
    cierres.vigila("contadores", BaseContadores);
    // The two tables of the file plus the query opened above.
    ASSERT_EQ(cierres.bases[1]->recordsets.size(), 3u);

    CIERRABASES();
    EXPECT_EQ(cierres.orden, QStringList({"contadores", "apuntes", "acumulados", "iva"}));
    EXPECT_TRUE(cierres.abiertosAlCerrar.isEmpty()) << cierres.abiertosAlCerrar.join(",").toStdString();
    EXPECT_TRUE(EspacioTrabajo().databases().empty());
    EXPECT_TRUE(otra->isOpen());
    otra->Close();

    // The modules' handles keep the closed objects until their next opening.
    for (const dao::RecordsetRef *rs : {&RsContadorTabla, &Rslineaapunte, &RsACUMCTA, &RsIVATAB}) {
        // The handle is not null, so the call reaches a closed object and must fail with
        // ObjectClosed.
        try {
            (*rs)->MoveFirst();
            ADD_FAILURE() << "un recordset sigue abierto";
        } catch (const dao::Error &e) {
            EXPECT_EQ(e.number(), dao::err::ObjectClosed);
        }
    }
    EXPECT_NO_THROW(CIERRABASES());
    EXPECT_NO_THROW(CierraBDApuntes());
    EXPECT_NO_THROW(CierraBDContadores());
    EXPECT_TRUE(guion.Peticiones().isEmpty());

    // An opening after the closing brings back a live recordset, with the four default series.
    AbreBDContadores();
    EXPECT_EQ(RsContadorTabla->recordCount(), 4);
}

TEST_F(CierraTodo, SinNadaAbiertoNoHaceNada)
{
    EXPECT_NO_THROW(CIERRABASES());
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}
