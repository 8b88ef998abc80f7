#pragma once

// The same sales document saved over and over, by the tests of whole saves
// and by the child processes that save beside each other or are killed:
// the document, the company files it needs, and stock and receipts kept the
// plain way inside the save, so that a test can hold them against the
// documents stored.

#include "data/companias/Caducidades.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/companias/Comisiones.h"
#include "data/companias/FormasPago.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/Stocks.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Presupuestos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "documents/grabacion/GrabacionVentas.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "session/inicio/EstadoSesion.h"
#include "documents/EmpresaDocumentos.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <QString>
#include <QWidget>

namespace torvex::test {

// The kinds a repeated save goes through, in turn; a return is told from an
// invoice by its own reference.
inline const QStringList &TiposRepetidos()
{
    static const QStringList tipos = {"FACT", "ALBA", "DEVO", "PEDI", "PRES"};
    return tipos;
}

constexpr int kLineasRepetidas = 3;

inline QString ArticuloRepetido(int fila)
{
    return QStringLiteral("ART%1").arg(fila);
}

// The main toolbar with the series "00", where the loaders and saves read it.
struct BarraPrincipalDePrueba {
    QWidget ventana;
    ui::CommandBar barra{&ventana, QStringLiteral("barrasup")};
    BarraPrincipalDePrueba()
    {
        ui::CommandBarTool *canal =
            barra.AddBand(QStringLiteral("BANDA"), ui::CommandBarBand::Tipo::Toolbar)->AddCombo(QStringLiteral("CANAL"));
        canal->AddItem(QStringLiteral("00"));
        canal->setText(QStringLiteral("00"));
        data::FijaBarraPrincipal(&barra);
    }
    ~BarraPrincipalDePrueba() { data::FijaBarraPrincipal(nullptr); }
};

// The files a repeated save reads and writes, opened in the company folder.
inline void AbreFicherosVenta()
{
    for (void (*abre)() : {data::AbreBDTiposIva, data::AbreBDClientes, data::AbreBDArticulos, data::AbreBDFormasPago,
                           data::AbreBDContadores, data::AbreBDFacturas, data::AbreBDAlbaranes, data::AbreBDPedidos,
                           data::AbreBDPresupuestos, data::AbreBDCaducidades, data::AbreBDComisiones,
                           data::AbreBDStocks, data::AbreBDRecibosCartera})
        abre();
}

// A document of the kind, new, its numbers varying with `vuelta`: three
// lines with a serial number on the first, commissions on the first two,
// a customer keeping prices of its own.
inline void RellenaVenta(documents::Documento &d, const QString &tipo, int vuelta)
{
    using C = documents::ColumnasLinea;
    d.TipoDocumento = tipo;
    documents::LimpiaDocumento(d);
    const std::pair<const char *, QString> cajas[] = {
        {"cMaskedEdit1", "15/06/2026"}, {"cText72", "0000000042"}, {"cText73", "Ferretería Sol"},
        {"CText122", "B12345678"},      {"cText7", "0101"},        {"cText8", "0005"},
        {"cText75", tipo == QLatin1String("DEVO") ? QStringLiteral("DEVO") : QString()},
    };
    for (const auto &[caja, valor] : cajas)
        FijaCaja(d, QLatin1String(caja), valor);
    for (int f = 1; f <= kLineasRepetidas; ++f) {
        FijaTextoCelda(d, f, C::Articulo, ArticuloRepetido(f));
        FijaTextoCelda(d, f, C::Descripcion, QStringLiteral("Artículo %1").arg(f));
        FijaTextoCelda(d, f, C::Cantidad, QString::number(1 + (vuelta + f) % 7));
        FijaTextoCelda(d, f, C::Precio, documents::TextoNumero(1 + (vuelta % 50) * 0.25 + f));
        FijaTextoCelda(d, f, C::Iva, QStringLiteral("21"));
        FijaTextoCelda(d, f, C::RegIva, QStringLiteral("1"));
        FijaTextoCelda(d, f, C::Almacen, QStringLiteral("0001"));
        FijaTextoCelda(d, f, C::Comision, f < 3 ? QStringLiteral("5") : QStringLiteral("0"));
    }
    FijaTextoCelda(d, 1, C::NumeroSerie, QStringLiteral("SN-%1").arg(vuelta));
    d.TarifaPropiaCliente = 1;
    d.TarifaCliente = QStringLiteral("B");
    documents::CalculaTodas(d);
}

// Stock and receipts written the plain way, inside the save: a delivery
// note or invoice takes its units out of CSTOCK, a return puts them back;
// an invoice or return leaves one receipt for its total under its number.
struct PasosAlmacenCartera : documents::PasosStock, documents::PasosContables {
    PasosAlmacenCartera()
    {
        documents::FijaPasosStock(this);
        documents::FijaPasosContables(this);
    }
    ~PasosAlmacenCartera() override
    {
        documents::FijaPasosStock(nullptr);
        documents::FijaPasosContables(nullptr);
    }
    // One list for both seams: both take the document.
    std::vector<dao::DatabaseRef> Bases(const documents::Documento &) override
    {
        return {data::BaseStocks, data::BaseRecibosCartera};
    }

    static void mueve(const documents::Documento &d, double signo)
    {
        using C = documents::ColumnasLinea;
        dao::Recordset &s = *data::RsCSTOCK;
        for (int f = 1; f < d.vista->Filas(); ++f) {
            const QString articulo = TextoCelda(d, f, C::Articulo).trimmed();
            if (articulo.isEmpty())
                continue;
            s.setIndex(QStringLiteral("CSTOCKINDICENUM"));
            s.Seek(QStringLiteral("="), {articulo, TextoCelda(d, f, C::Almacen).left(4)});
            if (s.noMatch()) {
                s.AddNew();
                s.setValue(QStringLiteral("CSTOCKARTICULO"), articulo);
                s.setValue(QStringLiteral("CSTOCKALMACEN"), TextoCelda(d, f, C::Almacen).left(4));
                s.setValue(QStringLiteral("CSTOCKSTOCK"), 0.0);
            } else {
                s.Edit();
            }
            s.setValue(QStringLiteral("CSTOCKSTOCK"),
                       s.value(QStringLiteral("CSTOCKSTOCK")).toDouble() + signo * documents::Numero(TextoCelda(d, f, C::Cantidad)));
            s.Update();
        }
    }
    // The VAT-book record, the last step of an invoice's save: refused when asked.
    bool rechazaLibroIva = false;
    void GuardaIVDambelFac(documents::Documento &, const documents::RegistroDocumento &) override
    {
        if (rechazaLibroIva)
            throw dao::Error(dao::err::FieldRequired, QStringLiteral("IVDAMBEL"));
    }

    void DescontarStock(const documents::Documento &d, const documents::RegistroDocumento &, int) override
    {
        mueve(d, -1);
    }
    void AumentaStock(const documents::Documento &d, const documents::RegistroDocumento &) override { mueve(d, 1); }

    void GuardoCartera(documents::Documento &d, const documents::RegistroDocumento &registro) override
    {
        const double factura = documents::NumeroInicial(registro.cabecera.numeroMostrado);
        dao::Recordset &r = *data::RsACUCARTERATABLA;
        r.AddNew();
        r.setValue(QStringLiteral("ACUCARTERAEJERCICIO"), sesion().EjercicioActivo);
        r.setValue(QStringLiteral("ACUCARTERACODIGO"), QStringLiteral("0005"));
        r.setValue(QStringLiteral("ACUCARTERANUMRECIBO"), QString::number(qint64(factura)));
        r.setValue(QStringLiteral("ACUCARTERAFACTURA"), factura);
        r.setValue(QStringLiteral("ACUCARTERAIMPORTE"), registro.totales.total.Double());
        r.setValue(QStringLiteral("ACUCARTERACANAL"), QStringLiteral("00"));
        r.Update();
        d.NumeroReciboCartera = factura;
    }
};

} // namespace torvex::test
