#pragma once

// The files and documents the flow of documents goes through: the sales
// company of the end-to-end tests with commission rows, receipts, the sales
// cycle and the purchase files, the main toolbar on series "00", a sales
// document typed into memory, and short reads of stock rows and stored lines.

#include "documents/VentaDePrueba.h"
#include "data/companias/Ciclos.h"
#include "data/companias/Comisiones.h"
#include "data/companias/ControlStock.h"
#include "data/companias/RecibosCartera.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "data/empresa/BarraPrincipal.h"
#include "documents/carga/CargaVentas.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <QWidget>

#include <memory>

namespace torvex::test {

struct FlujoDePrueba : VentaDePrueba {
    QWidget principal;
    ui::CommandBar barra{&principal, "barrasup"};

    FlujoDePrueba()
    {
        for (auto [crea, abre] : std::initializer_list<std::pair<void (*)(), void (*)()>>{
                 {data::CreaBDComisiones, data::AbreBDComisiones},
                 {data::CreaBDRecibosCartera, data::AbreBDRecibosCartera},
                 {data::CreaBDCiclos, data::AbreBDCiclos},
                 {data::CreaBDComprasPedidos, data::AbreBDComprasPedidos},
                 {data::CreaBDComprasFacturas, data::AbreBDComprasFacturas},
             }) {
            crea();
            abre();
        }
        ui::CommandBarTool *canal = barra.AddBand("BANDA", ui::CommandBarBand::Tipo::Toolbar)->AddCombo("CANAL");
        for (const char *s : {"00", "AB"})
            canal->AddItem(s);
        canal->setText("00");
        data::FijaBarraPrincipal(&barra);
        ClienteMayorista("A");
        // A minimum stock, so that what is left for sale differs from the stock.
        data::BaseArticulos->Execute("UPDATE ArticulosTabla SET StockMin = 10 WHERE ArtCodigo = 'TORNILLO'");
        Articulo({{"ArtCodigo", "PORTES"}, {"Descripcion", "Portes"}, {"TipoIVA", "1"}, {"TipoEsServicio", "1"},
                  {"TarifaPrecioVenta7", 6.0}});
    }
    ~FlujoDePrueba() { data::FijaBarraPrincipal(nullptr); }

    // A document of the kind in memory, cleared as the window clears it.
    struct Doc {
        documents::DocumentoEnMemoria m;
        documents::Documento d{m};
    };
    static std::unique_ptr<Doc> Nuevo(const char *tipo)
    {
        auto n = std::make_unique<Doc>();
        n->d.TipoDocumento = tipo;
        documents::LimpiaDocumento(n->d);
        FijaCaja(n->d, "cMaskedEdit1", "15/06/2026");
        FijaCaja(n->d, "cText72", "0000000042");
        FijaCaja(n->d, "cText73", "Ferretería Sol");
        FijaCaja(n->d, "CText122", "B12345678");
        FijaCaja(n->d, "cText8", "0001");
        return n;
    }
    // A line typed on a row: article, units, warehouse (may be empty).
    static void Linea(documents::Documento &d, int f, const char *articulo, double cantidad, const char *almacen = "")
    {
        using C = documents::ColumnasLinea;
        FijaTextoCelda(d, f, C::Articulo, articulo);
        FijaTextoCelda(d, f, C::Descripcion, articulo);
        FijaTextoCelda(d, f, C::Cantidad, documents::TextoNumero(cantidad));
        FijaTextoCelda(d, f, C::Precio, "10");
        FijaTextoCelda(d, f, C::Iva, "21");
        FijaTextoCelda(d, f, C::RegIva, "1");
        FijaTextoCelda(d, f, C::Almacen, almacen);
        documents::CalculaTodas(d);
    }
    // The stored document of a kind and number loaded into memory.
    static std::unique_ptr<Doc> Carga(const char *tipo, double numero)
    {
        auto n = std::make_unique<Doc>();
        n->d.TipoDocumento = tipo;
        documents::LimpiaDocumento(n->d);
        FijaCaja(n->d, "cText61", QString::number(qint64(numero)));
        const QString t(tipo);
        if (t == "PRES")
            documents::LeerPresupuesto(n->d);
        else if (t == "PEDI")
            documents::LeerPedidos(n->d);
        else if (t == "ALBA")
            documents::LeerAlbaranes(n->d);
        else
            documents::LeerFacturas(n->d);
        return n;
    }

    // The stock row's figures (0 when the row is missing).
    static double Stock(const char *articulo, const char *almacen)
    {
        const auto f = data::LeeFilaStock(articulo, almacen);
        return f ? f->stock.value_or(0) : 0;
    }
    static double Reservado(const char *articulo, const char *almacen)
    {
        const auto f = data::LeeFilaStock(articulo, almacen);
        return f ? f->reservado.value_or(0) : 0;
    }
    static bool HayFila(const char *articulo, const char *almacen)
    {
        return data::LeeFilaStock(articulo, almacen).has_value();
    }
    // A figure of the article's record.
    static double DeArticulo(const char *articulo, const char *campo)
    {
        dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
            QString("SELECT %1 FROM ArticulosTabla WHERE ArtCodigo = ?").arg(campo), dao::RecordsetType::Snapshot,
            dao::Params{QString(articulo)});
        const double v = rs->eof() ? 0 : rs->value(0).toDouble();
        rs->Close();
        return v;
    }
    // One value of a query, as a number.
    static double Valor(dao::DatabaseRef &base, const QString &sql, const dao::Params &p = {})
    {
        dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
        const double v = rs->eof() ? 0 : rs->value(0).toDouble();
        rs->Close();
        return v;
    }
    // The values of one field of a document's lines, in line order.
    static QList<double> Enlaces(dao::DatabaseRef &base, const QString &tabla, const QString &prefijo, const char *campo,
                                 double numero, const char *serie = "00")
    {
        dao::RecordsetRef rs = base->OpenRecordset(QString("SELECT %1%2 FROM %3 WHERE %1Numero = ? AND %1Canal = ? "
                                                           "ORDER BY %1Linea")
                                                       .arg(prefijo, campo, tabla),
                                                   dao::RecordsetType::Snapshot, dao::Params{numero, QString(serie)});
        QList<double> v;
        for (; !rs->eof(); rs->MoveNext())
            v << rs->value(0).toDouble();
        rs->Close();
        return v;
    }
    static void PonStock(const char *articulo, const char *almacen, double stock, double reservado = 0)
    {
        data::CambioStock c;
        c.articulo = articulo;
        c.almacen = almacen;
        c.stock = stock;
        c.reservado = reservado;
        data::AplicaCambioStock(c);
    }
};

} // namespace torvex::test
