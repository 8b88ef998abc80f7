#pragma once

// Sales documents typed into a document without a window, stored through the
// save dispatcher and read back with the loaders: the sales data of
// VentaDePrueba, the main toolbar's series, the commissions file and a
// customer with two bank accounts (the second one active).

#include "documents/VentaDePrueba.h"
#include "data/companias/Comisiones.h"
#include "data/empresa/BarraPrincipal.h"
#include "documents/grabacion/TicketCaja.h"
#include "documents/carga/AperturaDocumento.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/motor/LineasDocumento.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <QWidget>

#include <array>

namespace torvex::test {

// Every row a query gives, each as its values by position.
inline QList<QVariantList> filasDe(dao::DatabaseRef &base, const QString &sql, const QVariantList &parametros = {})
{
    QList<QVariantList> filas;
    dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, parametros);
    for (; !rs->eof(); rs->MoveNext()) {
        QVariantList f;
        for (int i = 0; i < rs->fieldCount(); ++i)
            f << rs->value(i);
        filas << f;
    }
    rs->Close();
    return filas;
}

// Where each sales kind is stored, as the tests read it back.
struct TablasVentas {
    const char *tipo;
    dao::DatabaseRef *base;
    const char *cabecera, *prefijo, *lineas, *prefijoLineas;
    bool caja, fechas; // the kind stores till boxes, and its lines' dates
};

inline const std::array<TablasVentas, 5> &TablasDeVentas()
{
    static const std::array<TablasVentas, 5> t{{
        {"PRES", &data::BasePresupuestos, "PresupuestoTabla", "PRECOM", "PresupuestoLineas", "PRECOM2", false, false},
        {"PEDI", &data::BasePedidos, "PedidosTabla", "PEDIDOS", "PEDIDOSLineas", "PEDIDOS2", false, false},
        {"ALBA", &data::BaseAlbaranes, "AlbaranesTabla", "ALBARAN", "ALBARANESLineas", "ALBARAN2", true, true},
        {"FACT", &data::BaseFacturas, "FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2", true, true},
        {"DEVO", &data::BaseFacturas, "FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2", true, true},
    }};
    return t;
}

inline const TablasVentas &TablasDe(const QString &tipo)
{
    for (const TablasVentas &t : TablasDeVentas())
        if (tipo == QLatin1String(t.tipo))
            return t;
    return TablasDeVentas()[3];
}

// A line as it is typed: article, quantity and what else the case sets.
struct LineaTecleada {
    const char *articulo;
    const char *cantidad;
    const char *serie = nullptr;   // serial number (extended data)
    const char *detalle = nullptr; // extended description
};

struct TiendaDePrueba : VentaDePrueba {
    // Its documents carry a till's code, as the till's own do: saved as the
    // till saves them.
    const documents::ComoLaCaja comoLaCaja;
    QWidget ventana;
    ui::CommandBar barra{&ventana, "barrasup"};
    ui::CommandBarTool *canal = nullptr;
    documents::DocumentoEnMemoria m{30};
    documents::Documento d{m};

    TiendaDePrueba()
    {
        canal = barra.AddBand("BANDA", ui::CommandBarBand::Tipo::Toolbar)->AddCombo("CANAL");
        for (const char *s : {"00", "AB", "PR"})
            canal->AddItem(s);
        canal->setText("00");
        data::FijaBarraPrincipal(&barra);
        data::CreaBDComisiones();
        data::AbreBDComisiones();
        ClienteMayorista("B", 0, 2);
        for (const auto &[cuenta, activa] : {std::pair{"1111111111", "0"}, std::pair{"2222222222", "1"}})
            fila(data::RsCLIBANCOSDISP, {{"CLIBANCOSCODIGO", "0000000042"}, {"CLIBANCOSCUENTA", cuenta},
                                         {"CLIBANCOSENTIDAD", "2100"}, {"CLIBANCOSACTIVA", activa}});
    }
    ~TiendaDePrueba() { data::FijaBarraPrincipal(nullptr); }

    // A new document of the kind for the customer, its lines typed in.
    void Nuevo(const char *tipo, std::initializer_list<LineaTecleada> lineas)
    {
        using C = documents::ColumnasLinea;
        d.TipoDocumento = tipo;
        documents::LimpiaDocumento(d);
        FijaCaja(d, "cMaskedEdit1", "15/06/2026");
        FijaCaja(d, "cText72", "0000000042");
        documents::LeerCliente(d);
        const std::pair<const char *, const char *> cajas[] = {
            {"cText75", "PED-77"}, {"Text14", "2"}, {"Text15", "30"}, {"Text2", "Entregar por la tarde"},
            {"Combo3", "3"}, {"CText126", "0000000070"}, {"CText125", "Transportes Ruiz"}, {"cTextCaja", "0001"},
        };
        for (const auto &[caja, valor] : cajas)
            FijaCaja(d, caja, QString::fromUtf8(valor));
        m.FijaEnvio(0, "Calle Sur 5");
        m.FijaEnvio(1, "46002");
        m.FijaEnvio(2, "Valencia");
        int f = 0;
        for (const LineaTecleada &l : lineas) {
            ++f;
            FijaTextoCelda(d, f, C::Articulo, l.articulo);
            documents::EntraArticulo(d, f);
            FijaTextoCelda(d, f, C::Cantidad, l.cantidad);
            if (l.serie)
                FijaTextoCelda(d, f, C::NumeroSerie, l.serie);
            if (l.detalle)
                d.FijaDetalleLinea(f, QString::fromUtf8(l.detalle));
            FijaTextoCelda(d, f, C::Inicio, "01/06/2026");
        }
        documents::CalculaTodas(d);
        documents::FormateaValores(d);
    }

    // Stored through the save dispatcher; its number, 0 when refused.
    double Guarda()
    {
        if (!documents::GrabarDocumento(d))
            return 0;
        return documents::Numero(TextoCaja(d, "cText61"));
    }

    // The window cleared, then the stored document of that number loaded.
    void Carga(const char *tipo, double numero)
    {
        d.TipoDocumento = tipo;
        documents::LimpiaDocumento(d);
        documents::CargaDocumentoElegido(d, *documents::AperturaDe(tipo), QString::number(numero, 'f', 0));
    }
};

} // namespace torvex::test
