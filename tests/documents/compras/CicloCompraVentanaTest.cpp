// A purchase walked through the document window as a user does: the order,
// its delivery note and its invoice, each typed, saved and reopened.

#include "documents/VentanaDePrueba.h"
#include "documents/ContabilidadDePrueba.h"
#include "data/compras/ComprasPedidos.h"
#include "documents/compras/InstalacionCompras.h"
#include "documents/carga/AperturaDocumento.h"
#include "session/inicio/EstadoSesion.h"

#include <QToolButton>

using namespace torvex;
using namespace torvex::test;

namespace {

struct CicloCompra {
    VentaDePrueba empresa;
    ContabilidadDePrueba libros;

    CicloCompra()
    {
        data::CreaBDComprasPedidos();
        data::AbreBDComprasPedidos();
        documents::InstalaCompras();
        session::estado().ActualizaPreciosVenta = "03";
        fila(data::RsProveedoresTabla,
                     {{"ProvCodigo", "0000000007"}, {"ProvNombre", "Suministros Norte"}, {"ProvCif", "A11111111"},
                      {"ProvFormaPagoCodigo", "0002"}, {"ProvFormaPagoDesc", "Giro a 30 días"},
                      {"ProvCuentaPGC", 4000000007.0}, {"ProvTarifasCompras", "1"}});
        fila(data::RsPROVBANCOSDISP, {{"PROVBANCOSCODIGO", "0000000007"}, {"PROVBANCOSCUENTA", "5555555555"},
                                             {"PROVBANCOSENTIDAD", "0049"}, {"PROVBANCOSSUCURSAL", "0002"},
                                             {"PROVBANCOSDIGITO", "34"}});
        libros.Cuenta("4000000007", "Suministros Norte");
        libros.Cuenta("6000000000", "Compra de Mercaderías");
        libros.FormaPago("0002", true, false);
        libros.FijaContador("proximoapunte", 41);
        // The screws cost 0,80 so far; tariff 1 sells them at 50 % over.
        data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {"TORNILLO"});
        data::RsArticulosTabla->Edit();
        data::RsArticulosTabla->setValue("TarifaPrecioVenta1", 50.0);
        data::RsArticulosTabla->Update();
    }
    ~CicloCompra()
    {
        documents::FijaCargaCompras(nullptr);
        documents::FijaGrabacionCompras(nullptr);
    }

    // The supplier and two lines typed into a window of the kind.
    static void Teclea(VentanaDePrueba &w, const char *cantidadTornillos)
    {
        w.escribeCodigo("7");
        EXPECT_EQ(w.cText73->text(), "Suministros Norte");
        const struct {
            const char *articulo, *cantidad, *precio;
        } lineas[] = {{"TORNILLO", cantidadTornillos, "0,5"}, {"TALADRO", "2", "30"}};
        for (int i = 0; i < 2; ++i) {
            escribeCelda(w, i + 1, C::Articulo, lineas[i].articulo);
            escribeCelda(w, i + 1, C::Cantidad, lineas[i].cantidad);
            escribeCelda(w, i + 1, C::Precio, lineas[i].precio);
        }
    }
    static double Medio(const char *articulo)
    {
        data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {articulo});
        return data::RsArticulosTabla->value("MedioCoste").toDouble();
    }
    static double Valor(dao::DatabaseRef &base, const QString &sql)
    {
        dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot);
        const double v = rs->eof() ? -1 : rs->value(0).toDouble();
        rs->Close();
        return v;
    }
    QString Mensajes() const { return empresa.guion.Mensajes().join(" | "); }
};

} // namespace

TEST(CicloCompraVentana, PedidoAlbaranYFacturaDesdeLaVentana)
{
    CicloCompra t;

    // The order: numbered at its save, nothing learnt from it yet.
    {
        VentanaDePrueba w("CPED");
        CicloCompra::Teclea(w, "100");
        EXPECT_EQ(w.cText69->text(), "133,10");
        w.Command2->click();
        EXPECT_EQ(w.cText61->text(), "0000000001") << t.Mensajes().toStdString();
        EXPECT_EQ(w.Doc().DocumentoCargado, 1);
        EXPECT_EQ(CicloCompra::Valor(data::BaseComprasPedidos, "SELECT COUNT(*) FROM ComprasPedidosLineas"), 2);
        EXPECT_EQ(CicloCompra::Medio("TORNILLO"), 0);
    }

    // The delivery note of that order: each line learns its cost.
    {
        VentanaDePrueba w("CALB");
        CicloCompra::Teclea(w, "100");
        w.Doc().NumeroDocumentoOrigen = 1;
        w.Doc().TipoOrigenConversion = "CPED";
        w.Command2->click();
        EXPECT_EQ(w.cText61->text(), "0000000001") << t.Mensajes().toStdString();
        EXPECT_EQ(CicloCompra::Valor(data::BaseComprasAlbaranes,
                                     "SELECT COMPRASALBARANNumeroPedido FROM ComprasAlbaranesTabla"),
                  1);
        EXPECT_DOUBLE_EQ(CicloCompra::Medio("TORNILLO"), 0.5);
        EXPECT_DOUBLE_EQ(CicloCompra::Medio("TALADRO"), 30);
        data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {"TORNILLO"});
        EXPECT_DOUBLE_EQ(data::RsArticulosTabla->value("TarifaPrecioVenta7").toDouble(), 0.75);
        EXPECT_TRUE(w.grab().save(test::artifactDir() + "/IMFAC_CALB.png"));
    }

    // Reopened from the list, a quantity corrected and saved again: the note
    // is rewritten and the average follows it.
    {
        VentanaDePrueba w("CALB");
        w.respuestas << "1";
        w.Picture8->click();
        ASSERT_EQ(w.cText72->text(), "0000000007") << t.Mensajes().toStdString();
        EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Cantidad), "100");
        escribeCelda(w, 1, C::Cantidad, "120");
        escribeCelda(w, 1, C::Precio, "0,4");
        w.Command2->click();
        EXPECT_EQ(CicloCompra::Valor(data::BaseComprasAlbaranes, "SELECT COUNT(*) FROM ComprasAlbaranesTabla"), 1);
        EXPECT_EQ(CicloCompra::Valor(data::BaseComprasAlbaranes,
                                     "SELECT COMPRASALBARAN2Cantidad FROM COMPRASALBARANESLineas WHERE "
                                     "COMPRASALBARAN2Linea = 1"),
                  120);
        EXPECT_DOUBLE_EQ(CicloCompra::Medio("TORNILLO"), 0.4);
    }

    // The invoice of the note: posted, its receipt payable, the supplier's
    // prices learnt.
    {
        VentanaDePrueba w("CFAC");
        CicloCompra::Teclea(w, "120");
        escribeCelda(w, 1, C::Precio, "0,4");
        w.cText75->setText("F-2026-77");
        w.Doc().NumeroDocumentoOrigen = 1;
        w.Doc().TipoOrigenConversion = "CALB";
        EXPECT_EQ(w.cText69->text(), "130,68");
        w.Command2->click();
        EXPECT_EQ(w.cText61->text(), "0000000001") << t.Mensajes().toStdString();
        EXPECT_EQ(CicloCompra::Valor(data::BaseComprasFacturas, "SELECT ComprasFacturaNumeroAlbara FROM "
                                                                "ComprasFacturaTabla"),
                  1);
        const std::vector<ApunteGuardado> asiento = t.libros.Diario("0000042");
        ASSERT_FALSE(asiento.empty()) << t.Mensajes().toStdString();
        EXPECT_EQ(t.libros.Descuadre(asiento), 0);
        EXPECT_EQ(asiento.back().cuenta, "4000000007");
        EXPECT_DOUBLE_EQ(asiento.back().haber, 130.68);
        const std::vector<ReciboGuardado> recibos = t.libros.Recibos();
        ASSERT_EQ(recibos.size(), 1u);
        EXPECT_DOUBLE_EQ(recibos[0].importe, 130.68);
        EXPECT_EQ(CicloCompra::Valor(data::BaseProveedores, "SELECT provartiprecio FROM provarticli WHERE "
                                                            "provartilinea = 'TORNILLO'"),
                  0.4);
        EXPECT_EQ(CicloCompra::Valor(data::BaseComprasFacturas,
                                     "SELECT MIN(ComprasFacturaS2DocuViene) FROM ComprasFacturaSLineas"),
                  1);
        // The invoice does not count in the average cost.
        EXPECT_DOUBLE_EQ(CicloCompra::Medio("TORNILLO"), 0.4);

        // Reopened, it shows what was stored.
        w.Command6->click();
        w.respuestas << "1";
        w.Picture8->click();
        EXPECT_EQ(w.cText75->text(), "F-2026-77") << t.Mensajes().toStdString();
        EXPECT_EQ(w.cText69->text(), "130,68");
        EXPECT_EQ(w.CUERPOFA->TextMatrix(2, C::Articulo), "TALADRO");
    }
}
