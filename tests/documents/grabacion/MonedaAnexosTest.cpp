// The documents' conversion takes each column of what hangs on them as its
// layout declares it: a commission row's unit cost is a price, which goes
// to the decimals that bring it back, and its sale and commission amounts
// go to the coin, both ways.
#include "documents/grabacion/AnexosDocumento.h"

#include "data/companias/Comisiones.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "support/InstalacionDePrueba.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace torvex;

namespace {

TEST(MonedaAnexos, ElCosteDeUnaComisionVaYVuelveComoPrecio)
{
    test::InstalacionDePrueba instalacion;
    ASSERT_TRUE(FijaEmpresaActiva(instalacion.empresa));
    const QStringList hay = QDir(sesion().CarpetaEmpresa).entryList({"Comisiones2026.MDB"}, QDir::Files);
    ASSERT_EQ(hay.size(), 1);
    const QString ruta = sesion().CarpetaEmpresa + hay.front();

    // A unit cost in euros and what it is in pesetas; each row its own
    // document, so that no row takes another's difference.
    struct Caso {
        double euros;
        double pesetas;
    };
    const Caso casos[] = {
        {0.125, 20.79825},   // as an amount: 21 pesetas, back as 0,13
        {0.0125, 2.079825},  // as an amount: 2 pesetas, back as 0,01
        {3.5, 582},          // a price to the cent is whole pesetas
        {0, 0},
    };
    {
        dao::DatabaseRef db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(ruta);
        int documento = 0;
        for (const Caso &c : casos)
            db->Execute("INSERT INTO COMISIONESTAB (COMIDOCUMENTO, COMIARTICULO, COMILINEA, COMIREPRESENTANTE, "
                        "COMICOMISION, COMIIMPCOMISION, COMIPRECIOVENTA, COMIPRECIOCOSTE, COMIUNIDADCOSTE, "
                        "COMISIONESDOCUMENTO, COMICANAL) VALUES (?, '0000000001', 1, '0001', 10, 1.25, 12.5, ?, 100, "
                        "'FACT', '00')",
                        {++documento, c.euros});
        db->Close();
    }
    // Each row's cost, commission, sale, units and percentage, after a run.
    const auto convierte = [&](bool aEuros) {
        dao::DatabaseRef db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(ruta);
        EXPECT_TRUE(documents::ConvierteAnexos(&data::BaseComisiones, *db, aEuros));
        std::vector<std::vector<double>> filas;
        dao::RecordsetRef rs = db->OpenRecordset("SELECT COMIPRECIOCOSTE, COMIIMPCOMISION, COMIPRECIOVENTA, "
                                                 "COMIUNIDADCOSTE, COMICOMISION FROM COMISIONESTAB "
                                                 "ORDER BY COMIDOCUMENTO",
                                                 dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            filas.push_back({rs->value(0).toDouble(), rs->value(1).toDouble(), rs->value(2).toDouble(),
                             rs->value(3).toDouble(), rs->value(4).toDouble()});
        rs->Close();
        db->Close();
        return filas;
    };
    const std::vector<std::vector<double>> enPesetas = convierte(false);
    ASSERT_EQ(enPesetas.size(), std::size(casos));
    for (size_t i = 0; i < enPesetas.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "coste " << casos[i].euros);
        EXPECT_EQ(enPesetas[i], (std::vector<double>{casos[i].pesetas, 208, 2080, 100, 10}));
    }
    const std::vector<std::vector<double>> deVuelta = convierte(true);
    ASSERT_EQ(deVuelta.size(), std::size(casos));
    for (size_t i = 0; i < deVuelta.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "coste " << casos[i].euros);
        EXPECT_EQ(deVuelta[i], (std::vector<double>{casos[i].euros, 1.25, 12.5, 100, 10}));
    }
}

} // namespace
