/*
 * Drives a document from typed text to stored journal lines. A test calls Nuevo, which clears the
 * document, then Linea for each row, Calcula for the totals and Graba to save; the journal read
 * back can then be checked with compara. What is typed through d lives in m, so a test can copy m
 * and put it back later. The main bar and the purchase writer are registered by pointer outside
 * the fixture, so keep one of each alive at a time, for as long as documents are saved.
 */
#pragma once

// A company with customers, a supplier, articles, banks and accounts, a main
// bar with its series, and a document in memory to type sales and purchase
// documents into and save through the dispatcher.

#include "documents/ContabilidadDePrueba.h"
#include "documents/EmpresaDocumentos.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/Proveedores.h"
#include "data/empresa/BarraPrincipal.h"
#include "documents/contabilizacion/CuentasContables.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace torvex::test {

using C = documents::ColumnasLinea;

// A purchase invoice writer for the saves that need one: the header with
// its number, series, supplier, the supplier's number and the entry.
struct ComprasDePrueba : documents::GrabacionCompras {
    // Registers this very object, so it must outlive the saves that use it; the destructor
    // withdraws it to leave no dangling pointer.
    ComprasDePrueba() { documents::FijaGrabacionCompras(this); }
    ~ComprasDePrueba() override { documents::FijaGrabacionCompras(nullptr); }
    bool Instalada() const override { return true; }
    std::vector<dao::DatabaseRef> Bases(const documents::Documento &) override
    {
        // The invoice table's database and the one of the counters, from which a new invoice draws
        // its number.
        return {data::BaseComprasFacturas, data::BaseContadores};
    }
    double GuardaFacturasCompras(documents::Documento &d, documents::RegistroDocumento &) override
    {
        const QString serie = documents::SerieDocumento(d);
        // A loaded document keeps the number in its box; a new one takes the next of its series,
        // so a counter at 0 gives 1. Asking for a number on every save would store a second
        // invoice.
        const double numero = d.DocumentoCargado == 1 ? documents::NumeroInicial(TextoCaja(d, "cText61"))
                                                      : data::SiguienteNumeroDocumento("CFAC", serie);
        // Number and series together are the key: saving again edits the same row. The key fields
        // are set in the callback too, because an added row starts without them.
        data::EditaOAnadeFila(data::RsComprasFacturaTabla, "ComprasFacturaNumIndice", {numero, serie}, [&] {
            dao::RecordsetRef &rs = data::RsComprasFacturaTabla;
            rs->setValue("ComprasFacturaNumero", numero);
            rs->setValue("ComprasFacturaCanal", serie);
            rs->setValue("ComprasFacturaNumcli", TextoCaja(d, "cText72").trimmed());
            rs->setValue("ComprasFacturaNumerosudocu", TextoCaja(d, "cText75").trimmed());
            // The invoice's entry number must already be in the document when this runs, and must
            // not be that of its payment.
            rs->setValue("ComprasFacturaNumeroAsiento", d.NumeroAsientoActual.trimmed());
        });
        return numero;
    }
};

// What a stored line says, for comparing whole entries.
struct Esperado {
    // The pointers are meant for string literals. An amount not posted on a side is written as 0.
    const char *linea, *cuenta;
    double debe, haber;
    const char *concepto;
};

inline void compara(const std::vector<ApunteGuardado> &diario, const std::vector<Esperado> &esperado)
{
    // A fatal failure leaves only this helper, not the calling test; it keeps the loop from
    // indexing past the shorter list.
    ASSERT_EQ(diario.size(), esperado.size());
    for (std::size_t i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE(esperado[i].linea);
        EXPECT_EQ(diario[i].linea, esperado[i].linea);
        EXPECT_EQ(diario[i].cuenta, esperado[i].cuenta);
        EXPECT_DOUBLE_EQ(diario[i].debe, esperado[i].debe);
        EXPECT_DOUBLE_EQ(diario[i].haber, esperado[i].haber);
        // Concepts hold characters outside ASCII, such as the one in "nº", hence the explicit
        // UTF-8 decoding.
        EXPECT_EQ(diario[i].concepto, QString::fromUtf8(esperado[i].concepto));
    }
}

// Member order matters: barra takes the address of ventana and d is built on m, so each comes
// after what it needs and is destroyed before it.
struct Contabilizacion : EmpresaDocumentos, ContabilidadDePrueba {
    QWidget ventana;
    ui::CommandBar barra{&ventana, "barrasup"};
    documents::DocumentoEnMemoria m;
    documents::Documento d{m};

    Contabilizacion()
    {
        // Serie finds this combo by the name CANAL through the registered bar, so the name must
        // match there.
        ui::CommandBarTool *canal = barra.AddBand("BANDA", ui::CommandBarBand::Tipo::Toolbar)->AddCombo("CANAL");
        for (const char *s : {"00", "AB", "GS"})
            canal->AddItem(s);
        canal->setText("00");
        data::FijaBarraPrincipal(&barra);
        TiposIvaHabituales();
        // The customer's ledger account 4300000042 is only named here; the constructor opens no
        // Cuenta for it, as it does for the supplier's.
        Cliente({{"CliCodigo", "0000000042"}, {"CliNombre", "Ferretería Sol"}, {"CliCif", "B12345678"},
                 {"CliPGC", 4300000042.0}, {"CliIRPF", 0.0}});
        fila(data::RsCLIBANCOSDISP, {{"CLIBANCOSCODIGO", "0000000042"}, {"CLIBANCOSCUENTA", "1234567890"},
                                     {"CLIBANCOSENTIDAD", "2100"}, {"CLIBANCOSSUCURSAL", "0001"},
                                     {"CLIBANCOSDIGITO", "12"}, {"CLIBANCOSBANCO", "Caja de Prueba"},
                                     {"CLIBANCOSACTIVA", "1"}});
        const std::pair<const char *, const char *> articulos[] = {
            {"TORNILLO", "Tornillo 8 mm"}, {"TALADRO", "Taladro 600 W"}, {"LIBRO", "Manual de bricolaje"}};
        for (const auto &[codigo, descripcion] : articulos)
            Articulo({{"ArtCodigo", codigo}, {"Descripcion", QString::fromUtf8(descripcion)}, {"TipoIVA", "1"}});
        fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000007"}, {"ProvNombre", "Suministros Norte"},
                                        {"ProvCuentaPGC", 4000000007.0}});
        fila(data::RsPROVBANCOSDISP, {{"PROVBANCOSCODIGO", "0000000007"}, {"PROVBANCOSCUENTA", "5555555555"},
                                      {"PROVBANCOSENTIDAD", "0049"}, {"PROVBANCOSSUCURSAL", "0002"},
                                      {"PROVBANCOSDIGITO", "34"}, {"PROVBANCOSBANCO", "Banco del Proveedor"}});
        // Code, description and account make up the text of the bank in Combo2, "0001-Banco de
        // Ejemplo-0000012345"; ENTCTACONTABLE is the ledger account its payments use.
        fila(data::RsENTIDAD, {{"ENTCODIGO", "0001"}, {"ENTDESCRI", "Banco de Ejemplo"}, {"ENTCUENTA", "0000012345"},
                               {"ENTCTACONTABLE", 5720000001.0}});
        for (const char *cuenta : {"7000000001", "7000000002", "7000000003"})
            Cuenta(cuenta, "Ventas");
        Cuenta("4000000007", "Suministros Norte");
        // With both flags false an invoice is not paid on the spot, so it posts one entry. Tests
        // that want a payment call FormaPago again.
        FormaPago("0001", false, false);
        // Last numbers used: the first sales document is 45 and the first entry 0000123.
        FijaContador("EmpNumFacturaVentas", 44);
        FijaContador("proximoapunte", 122);
    }
    // Runs before the members are destroyed, so the bar is withdrawn while it still exists.
    ~Contabilizacion() { data::FijaBarraPrincipal(nullptr); }

    void Serie(const char *serie) { data::HerramientaBanda("CANAL")->setText(serie); }

    // A new document of the kind in the bar's series, dated, for the party.
    void Nuevo(const char *tipo, const char *fecha = "15/06/2026", const char *tercero = "0000000042")
    {
        // The kind is set first because the clearing and EsCompra below work on it. Purchases must
        // pass the supplier's code: the default party is the customer, and the name is chosen by
        // kind, not looked up.
        d.TipoDocumento = tipo;
        documents::LimpiaDocumento(d);
        FijaCaja(d, "cMaskedEdit1", fecha);
        FijaCaja(d, "cText72", tercero);
        FijaCaja(d, "cText73", d.EsCompra() ? "Suministros Norte" : "Ferretería Sol");
        FijaCaja(d, "CText122", "B12345678");
        FijaCaja(d, "cText8", "0001");
    }
    // A line: article, quantity, price, VAT (with surcharge), VAT type code,
    // its ledger account and green-dot levy per unit.
    void Linea(int f, const char *articulo, const char *cantidad, const char *precio, const char *iva, const char *tipo,
               const char *cuenta, const char *tasa = "0", const char *recargo = "0")
    {
        // Rows count from 1, and numbers are typed as text with a decimal comma, as in "0,01".
        FijaTextoCelda(d, f, C::Articulo, articulo);
        FijaTextoCelda(d, f, C::Descripcion, QString(articulo).toLower());
        FijaTextoCelda(d, f, C::Cantidad, cantidad);
        FijaTextoCelda(d, f, C::Precio, precio);
        // The rate includes the surcharge: 21 % with 5,2 % is typed "26,2", with "5,2" repeated in
        // the surcharge cell.
        FijaTextoCelda(d, f, C::Iva, iva);
        FijaTextoCelda(d, f, C::PorcenRecar, recargo);
        FijaTextoCelda(d, f, C::RegIva, tipo);
        FijaTextoCelda(d, f, C::CuentaVentas, cuenta);
        FijaTextoCelda(d, f, C::TasaPuntoVerde, tasa);
    }
    // The totals as the window leaves them.
    void Calcula()
    {
        // Call this after the last change to a line and before Graba; the values are formatted
        // only once all are calculated.
        documents::CalculaTodas(d);
        documents::FormateaValores(d);
    }
    bool Graba() { return documents::GrabarDocumento(d); }
    // The invoice of the worked example: one line of 100 at 21 %.
    bool FacturaSencilla()
    {
        Nuevo("FACT");
        // 100 units at 1 give a base of 100, VAT of 21 and a total of 121, posted in three lines.
        Linea(1, "TORNILLO", "100", "1", "21", "1", "7000000001");
        Calcula();
        return Graba();
    }
    // Joins what the program told the user, to explain a failed save in an assertion.
    QString Mensajes() const { return guion.Mensajes().join(" | "); }
};

} // namespace torvex::test
