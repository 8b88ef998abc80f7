/*
 * Types a complete sales document into memory, with no window, so that a test can save it and read
 * the stored tables. Grabacion fills the boxes and grid cells and works out the totals as it is
 * built, so a test changes only what it cares about before saving. Pasos stands in for the stock
 * and accounting steps, notes each call and leaves fixed numbers for the save to store. The helper
 * functions work on recordsets shared with the code under test.
 */
#pragma once

// A sales document typed into a document without a window, in a company of
// its own, and a recorder of the steps other areas add to a save.

#include "documents/EmpresaDocumentos.h"
#include "data/companias/Comisiones.h"
#include "data/empresa/BarraPrincipal.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/grabacion/GrabacionVentas.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <QWidget>

namespace torvex::test {

using documents::Documento;
using documents::DocumentoEnMemoria;
using documents::PasosContables;
using documents::PasosStock;
using documents::FijaPasosContables;
using documents::FijaPasosStock;
using C = documents::ColumnasLinea;

// Leaves the shared recordset on the row of the series, with its index changed. The series must
// have a counter row, since a miss is not checked.
inline double contador(const char *campo, const char *serie = "00")
{
    data::RsContadorTabla->setIndex("IdContadorIndice");
    data::RsContadorTabla->Seek("=", {serie});
    return data::RsContadorTabla->value(campo).toDouble();
}

inline void fijaContador(const char *campo, double valor, const char *serie = "00")
{
    data::RsContadorTabla->setIndex("IdContadorIndice");
    data::RsContadorTabla->Seek("=", {serie});
    data::RsContadorTabla->Edit();
    data::RsContadorTabla->setValue(campo, valor);
    data::RsContadorTabla->Update();
}

// Counts through a recordset of its own, so the current row of the shared ones stays put. COUNT(*)
// yields a row even for an empty table, so value(0) needs no check.
inline qint64 filas(dao::DatabaseRef &base, const QString &tabla)
{
    dao::RecordsetRef rs = base->OpenRecordset("SELECT COUNT(*) FROM " + tabla, dao::RecordsetType::Snapshot);
    const qint64 n = rs->value(0).toLongLong();
    rs->Close();
    return n;
}

// A sales document typed in: a customer and two lines (rows 1 and 3).
struct Grabacion : test::EmpresaDocumentos {
    // Declaration order matters: the bar takes the window as its parent and the document refers to
    // m, so each is built after, and destroyed before, what it uses.
    QWidget ventana;
    ui::CommandBar barra{&ventana, "barrasup"};
    DocumentoEnMemoria m;
    Documento d{m};

    explicit Grabacion(const char *tipo = "FACT")
    {
        ui::CommandBarTool *canal = barra.AddBand("BANDA", ui::CommandBarBand::Tipo::Toolbar)->AddCombo("CANAL");
        for (const char *s : {"00", "AB", "ZZ"})
            canal->AddItem(s);
        canal->setText("00");
        data::FijaBarraPrincipal(&barra);
        d.TipoDocumento = tipo;
        LimpiaDocumento(d);
        // The blanks around some values are deliberate: the tests expect them stored trimmed, as "
        // B12345678 " becoming "B12345678".
        const std::pair<const char *, const char *> cajas[] = {
            {"cMaskedEdit1", "15/06/2026"}, {"cText72", "0000000042"}, {"cText73", "Ferretería Sol"},
            {"CText122", " B12345678 "}, {"cText3", "961000001"}, {"cText7", "0101"}, {"cText8", "0001"},
            {"cText5", "Contado"}, {"Text2", "  Entregar por la mañana  "}, {"Text14", "2"}, {"Combo3", " 3"},
            {"CText126", " 0000000070 "}, {"Text1", "10"},
        };
        for (const auto &[caja, valor] : cajas)
            FijaCaja(d, caja, QString::fromUtf8(valor));
        m.FijaEnvio(0, " Calle Sur 5 ");
        // Row 2 stays empty, so that a line numbered by its grid row (3) differs from one numbered
        // by its position (2).
        linea(1, "TORNILLO", "Tornillo 8 mm", "10", "0,5", "21", "1", "0001 Principal");
        linea(3, "TUERCA", "Tuerca", "4", "0,25", "10", "2", "0002");
        d.FijaDetalleLinea(1, " Acero ");
        FijaTextoCelda(d, 1, C::CuentaVentas, "70000001");
        FijaTextoCelda(d, 3, C::Descuento2, "5");
        // Runs after the last cell is set, so that the totals count the 5 % discount of row 3: 4 x
        // 0,25 less 5 % is 0,95.
        CalculaTodas(d);
    }
    // The bar dies with this object, so the global pointer to it is cleared first.
    ~Grabacion() { data::FijaBarraPrincipal(nullptr); }

    // Only fills cells; a caller that adds lines later has to run CalculaTodas again before
    // saving.
    void linea(int f, const char *art, const char *desc, const char *cant, const char *precio, const char *iva,
               const char *tipo, const char *almacen)
    {
        FijaTextoCelda(d, f, C::Articulo, art);
        FijaTextoCelda(d, f, C::Descripcion, desc);
        FijaTextoCelda(d, f, C::Cantidad, cant);
        FijaTextoCelda(d, f, C::Precio, precio);
        FijaTextoCelda(d, f, C::Iva, iva);
        FijaTextoCelda(d, f, C::RegIva, tipo);
        FijaTextoCelda(d, f, C::Almacen, almacen);
    }
};

// Records the order in which the steps of a save run.
struct Pasos : PasosStock, PasosContables {
    QStringList orden;
    // Both registrations hold a pointer to this object, so it has to outlive the saves it records;
    // the destructor withdraws them.
    Pasos()
    {
        FijaPasosStock(this);
        FijaPasosContables(this);
    }
    ~Pasos() override
    {
        FijaPasosStock(nullptr);
        FijaPasosContables(nullptr);
    }
    void DescontarStock(const Documento &, const documents::RegistroDocumento &, int origen) override
    {
        orden << QString("DescontarStock %1").arg(origen);
    }
    void AumentaStock(const Documento &, const documents::RegistroDocumento &) override { orden << "AumentaStock"; }
    void CalculaPendienteRecibirLineas(const Documento &, const documents::RegistroDocumento &, int t) override
    {
        orden << QString("Pendiente %1").arg(t);
    }
    void BorraApuntes(Documento &, const documents::RegistroDocumento &) override { orden << "BorraApuntes"; }
    void contable(Documento &d, const documents::RegistroDocumento &) override
    {
        orden << "contable";
        // Differs from the number ContableAbonos leaves, so a stored entry number tells which of
        // the two ran.
        d.NumeroAsientoActual = "0000031";
    }
    void ContableAbonos(Documento &d, const documents::RegistroDocumento &) override
    {
        orden << "ContableAbonos";
        d.NumeroAsientoActual = "0000032";
    }
    void GuardaIVDambelFac(Documento &, const documents::RegistroDocumento &) override { orden << "GuardaIVDambelFac"; }
    // Counts the stored rows at the moment of the call, which places this step among the writes of
    // the save. The receipt number 77 is later looked for in the lines of the invoice.
    void GuardoCartera(Documento &d, const documents::RegistroDocumento &) override
    {
        // The header is stored and no line yet.
        orden << QString("GuardoCartera cabecera %1 lineas %2")
                     .arg(filas(data::BaseFacturas, "FacturaTabla"))
                     .arg(filas(data::BaseFacturas, "FACTURASLineas"));
        d.NumeroReciboCartera = 77;
    }
    void PagoFacturasCaja(Documento &, const documents::RegistroDocumento &) override { orden << "PagoFacturasCaja"; }
    void PagoFacturasBanco(Documento &, const documents::RegistroDocumento &) override { orden << "PagoFacturasBanco"; }
};

// The payment method "0001" sends its receipts to the portfolio too.
inline void carteraEnContado()
{
    data::RsFORMASPAGO->setIndex("FORMASPAGOINDICE");
    data::RsFORMASPAGO->Seek("=", {"0001"});
    data::RsFORMASPAGO->Edit();
    data::RsFORMASPAGO->setValue("FORMINCLREMESAS", "1");
    data::RsFORMASPAGO->Update();
}

} // namespace torvex::test
