// The operations of the document engine that work on the record name no
// control and read no box or cell: the scan first, over snippets, then
// over those files.
#include "arquitectura/Pantalla.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace torvex;

namespace {

TEST(MotorSinPantalla, ElRastreoVeCadaFormaDeTocarUnControlYNadaMas)
{
    struct Caso {
        const char *fuente;
        bool usa;
    };
    const Caso casos[] = {
        {R"(const double total = Numero(d.T(QStringLiteral("cText69")));)", true},
        {R"(d.FijaT(r.base, texto);)", true},
        {R"(const double x = d.LN(fila, C::Importe);)", true},
        {R"(doc->FijaL(fila, 9, t);)", true},
        {R"(const QString t = d.c.Texto(caja);)", true},
        {R"(d.c.FijaEnvio(0, t);)", true},
        {R"(static const char *k = "CText124";)", true},
        {R"(x = "cLabel106";)", true},
        {R"(x = "cMaskedEdit1";)", true},
        {R"(x = "Combo2";)", true},
        {R"(x = "TextCierre";)", true},
        {R"(x = "cTextCaja";)", true},
        {R"(// shows the total in "cText69")", false},
        {R"(t.total = Importe::Redondea(total); // not d.T("cText69"))", false},
        {R"(const QString s = "Texto libre";)", false},
        {R"(l.importe = x.importe; r.totales.suma += l.cuotaIva;)", false},
        {R"(const TotalesRegistro &t = r.totales; LeeTotales(d);)", false},
        {R"(QString T(const QString &control) const;)", false},
        {R"(AsignaCampo(*lin, k.L("DocuViene"), numero);)", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(!pantalla::UsosDeControles(c.fuente).empty(), c.usa) << c.fuente;
    // The line number comes with what it found.
    const auto usos = pantalla::UsosDeControles("int a;\n// d.T(\"cText1\")\nx = d.N(k);\n");
    ASSERT_EQ(usos.size(), 1u);
    EXPECT_EQ(usos[0], "3: x = d.N(k);");
}

// Each step of the move to the record adds its files here.
const char *const kSobreElRegistro[] = {
    "documents/motor/CalculoRegistro.cpp",
    "documents/motor/ImporteLinea.cpp",
    "documents/motor/TotalesDocumento.cpp",
    "documents/grabacion/EscrituraDocumento.cpp",
    "documents/stock/TablasDocumento.cpp",
    "documents/grabacion/CamposGrabacion.cpp",
    "documents/carga/AperturaDocumento.cpp",
    "documents/carga/CamposCarga.cpp",
    "documents/carga/CargaDocumento.cpp",
    "documents/carga/OrigenDocumento.cpp",
    "documents/ciclo/FacturacionCiclo.cpp",
    "finance/periodica/GeneracionPeriodica.cpp",
    "programs/Produccion/AlbaranOrden.cpp",
    "pos/terminal/FacturaTicket.cpp",
    "pos/terminal/ImportesTicket.cpp",
    "documents/flujo/Conversion.cpp",
    "documents/contabilizacion/AsientosDocumento.cpp",
    "documents/contabilizacion/BancosDocumento.cpp",
    "documents/contabilizacion/BorradoApuntes.cpp",
    "documents/contabilizacion/CarteraFactura.cpp",
    "documents/contabilizacion/ContabilizacionDocumentos.cpp",
    "documents/contabilizacion/LibroIva.cpp",
    "documents/contabilizacion/NumeroContable.cpp",
    "documents/contabilizacion/PagosFactura.cpp",
    "documents/contabilizacion/Recontabilizacion.cpp",
    "documents/grabacion/EntregaCartera.cpp",
    "finance/retenciones/Declaracion115.cpp",
    "documents/stock/MovimientosStock.cpp",
    "documents/stock/Reservas.cpp",
    "documents/grabacion/ComisionesLinea.cpp",
    "documents/grabacion/HistoricoTarifa.cpp",
    "documents/grabacion/LineasGuardadas.cpp",
    "documents/grabacion/GrabacionVentas.cpp",
    "documents/compras/PreciosCompra.cpp",
    "documents/compras/EscrituraCompras.cpp",
    "documents/grabacion/DespachoGrabacion.cpp",
    "documents/flujo/BorradoDocumento.cpp",
};

TEST(MotorSinPantalla, LasOperacionesSobreElRegistroNoNombranNingunControl)
{
    for (const char *f : kSobreElRegistro) {
        const std::filesystem::path p = std::filesystem::path(TORVEX_SOURCE_DIR) / f;
        ASSERT_TRUE(std::filesystem::exists(p)) << f;
        std::string usos;
        for (const std::string &u : pantalla::UsosEnFichero(p))
            usos += "\n  " + u;
        EXPECT_TRUE(usos.empty()) << f << usos;
    }
}

} // namespace
