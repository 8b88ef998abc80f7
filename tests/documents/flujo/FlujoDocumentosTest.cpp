// A quotation carried through an order and a delivery note into an invoice,
// and taken back by deleting; the conversions' failures and refusals.

#include "documents/flujo/CadenaDePrueba.h"
#include "documents/carga/OrigenDocumento.h"
#include "documents/flujo/BorradoDocumento.h"
#include "documents/flujo/Conversion.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/stock/TablasDocumento.h"
#include "data/ModuloFichero.h"
#include "data/companias/Comisiones.h"
#include "data/companias/Stocks.h"
#include "data/empresa/Contadores.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/Formats.h"
#include "support/FilasGuardadas.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <QDate>

#include <utility>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::documents;
using test::FlujoDePrueba;
using test::Cadena;
using test::arbol;
using test::contador;
using test::veces;
using C = ColumnasLinea;

namespace {

TEST(Flujo, DelPresupuestoALaFacturaYDeVueltaUnaSolaVez)
{
    Cadena t;
    report::ParametrosInforme impreso;
    report::FijaDialogoInforme([&](QWidget *) { impreso = report::parametrosInforme(); });
    const QString fechaDeHoy = QStringLiteral("15/06/2026");

    auto p = t.presupuesto();
    EXPECT_EQ(TextoCaja(p->d, "cText61"), "0000000007");
    EXPECT_EQ(arbol("PRES", 7), QStringList{"NOEX"});

    // Quotation 7 into order 42: the order reserves.
    EXPECT_EQ(GeneroPedido(p->d), 42);
    EXPECT_EQ(p->d.TipoDocumento, "PRES");
    EXPECT_EQ(TextoCaja(p->d, "cText61"), "0000000007");
    EXPECT_EQ(TextoCaja(p->d, "cMaskedEdit1"), "15/06/2026");
    EXPECT_EQ(p->d.DocumentoCargado, 1);
    EXPECT_EQ(contador("EmpNumPedidoVentas"), 42);
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BasePresupuestos, "PresupuestoLineas", "PRECOM2", "DocuVa", 7), veces(42, 3));
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BasePedidos, "PEDIDOSLineas", "PEDIDOS2", "DocuViene", 42), veces(7, 3));
    t.reservasSon(5, 2);
    t.stockEs(100, 10);
    EXPECT_EQ(arbol("PEDI", 42), (QStringList{"PRES", "PRES/Prenº 7 fecha: 15/06/2026 nº 7 fecha: 15/06/2026"}));
    // Carried on already: not again, and the user is told why.
    EXPECT_EQ(GeneroAlbaran(p->d), 0);
    EXPECT_EQ(contador("EmpNumAlbaranVentas"), 19);
    EXPECT_EQ(t.guion.Mensajes(),
              QStringList{"Este documento ya ha sido procesado en el documento número 42 y no se puede convertir otra vez."});
    t.guion.Limpia();

    // Order 42 into delivery note 20: the reservation goes, the stock leaves.
    auto o = FlujoDePrueba::Carga("PEDI", 42);
    EXPECT_EQ(TextoCaja(o->d, "cMaskedEdit1"), fechaDeHoy);
    EXPECT_EQ(GeneroAlbaran(o->d), 20);
    t.reservasSon(0, 0);
    t.stockEs(95, 8);
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BasePedidos, "PEDIDOSLineas", "PEDIDOS2", "DocuVa", 42), veces(20, 3));
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BaseAlbaranes, "ALBARANESLineas", "ALBARAN2", "DocuViene", 20), veces(42, 3));
    EXPECT_EQ(arbol("ALBA", 20),
              (QStringList{"PRES", "PEDI", "PEDI/Ped42 nº 42 fecha: " + fechaDeHoy,
                           "PRES/Prenº 7 fecha: 15/06/2026 nº 7 fecha: 15/06/2026"}));

    // Delivery note 20 into invoice 100, printed at once; its stock left with the note.
    auto a = FlujoDePrueba::Carga("ALBA", 20);
    EXPECT_EQ(GeneroFactura(a->d), 100);
    t.stockEs(95, 8);
    t.reservasSon(0, 0);
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BaseAlbaranes, "ALBARANESLineas", "ALBARAN2", "DocuVa", 20), veces(100, 3));
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BaseFacturas, "FACTURASLineas", "FACTURAS2", "DocuViene", 100), veces(20, 3));
    EXPECT_EQ(impreso.DesdeFacturas, 100);
    EXPECT_EQ(impreso.HastaFacturas, 100);
    EXPECT_TRUE(impreso.InformePlantilla.endsWith("/Informes/Factura.rpt")) << impreso.InformePlantilla.toStdString();
    EXPECT_EQ(arbol("FACT", 100),
              (QStringList{"PRES", "PEDI", "ALBA", "ALBA/Alb20 nº 20 fecha: " + fechaDeHoy,
                           "PEDI/Ped42 nº 42 fecha: " + fechaDeHoy,
                           "PRES/Prenº 7 fecha: 15/06/2026 nº 7 fecha: 15/06/2026"}));

    // The invoice deleted: the note's lines are pending again, no stock moves.
    auto f = FlujoDePrueba::Carga("FACT", 100);
    EXPECT_EQ(BorrarDocumento(f->d), Borrado::Hecho);
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BaseAlbaranes, "ALBARANESLineas", "ALBARAN2", "DocuVa", 20), veces(0, 3));
    EXPECT_EQ(FlujoDePrueba::Valor(data::BaseFacturas, "SELECT COUNT(*) FROM FACTURASLineas"), 0);
    t.stockEs(95, 8);
    EXPECT_EQ(BorrarDocumento(f->d), Borrado::Nada);
    t.stockEs(95, 8);

    // The note deleted: its stock back, the order's lines pending and reserved again.
    auto a2 = FlujoDePrueba::Carga("ALBA", 20);
    EXPECT_EQ(BorrarDocumento(a2->d), Borrado::Hecho);
    t.stockEs(100, 10);
    t.reservasSon(5, 2);
    EXPECT_EQ(FlujoDePrueba::Valor(data::BaseStocks, "SELECT CSTOCKDOCUPTESALIDA FROM CSTOCK WHERE CSTOCKARTICULO = "
                                                     "'TORNILLO'"),
              42);
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BasePedidos, "PEDIDOSLineas", "PEDIDOS2", "DocuVa", 42), veces(0, 3));
    EXPECT_EQ(BorrarDocumento(a2->d), Borrado::Nada);
    t.stockEs(100, 10);
    t.reservasSon(5, 2);
    // Numbers once given are never given again.
    EXPECT_EQ(contador("EmpNumAlbaranVentas"), 20);
    EXPECT_EQ(contador("EmpNumFacturaVentas"), 100);
    EXPECT_TRUE(t.guion.Mensajes().isEmpty()) << t.guion.Mensajes().join(" | ").toStdString();
    report::FijaDialogoInforme({});
}

TEST(Conversion, UnPresupuestoFacturadoSacaSuStock)
{
    Cadena t;
    auto p = t.presupuesto();
    EXPECT_EQ(GeneroFactura(p->d), 100);
    t.stockEs(95, 8);
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BaseFacturas, "FACTURASLineas", "FACTURAS2", "DocuViene", 100), veces(7, 3));
    // Deleting it gives the stock back and the quotation's lines are pending again.
    auto f = FlujoDePrueba::Carga("FACT", 100);
    EXPECT_EQ(BorrarDocumento(f->d), Borrado::Hecho);
    t.stockEs(100, 10);
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BasePresupuestos, "PresupuestoLineas", "PRECOM2", "DocuVa", 7), veces(0, 3));
}

TEST(Conversion, UnaConversionQueFallaNoDejaNada)
{
    Cadena t;
    auto p = t.presupuesto();
    auto o = FlujoDePrueba::Nuevo("PEDI");
    FlujoDePrueba::Linea(o->d, 1, "TORNILLO", 4);
    ASSERT_TRUE(GrabarDocumento(o->d));
    t.reservasSon(4, 0);

    // Without the delivery notes' file the new note cannot be stored.
    data::CierraBDAlbaranes();
    t.guion.Responde(ui::vbOK);
    EXPECT_EQ(GeneroAlbaran(o->d), 0);
    EXPECT_EQ(o->d.TipoDocumento, "PEDI");
    EXPECT_EQ(TextoCaja(o->d, "cText61"), "0000000042");
    EXPECT_EQ(sesion().NumeroPreasignado, 0);
    EXPECT_EQ(contador("EmpNumAlbaranVentas"), 19);
    t.reservasSon(4, 0); // the release went back with the rest
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BasePedidos, "PEDIDOSLineas", "PEDIDOS2", "DocuVa", 42), veces(0, 1));

    // A series with no counter row makes nothing either.
    data::BaseContadores->Execute("DELETE FROM ContadorTabla WHERE IdContador = '00'");
    t.guion.Responde(ui::vbOK);
    EXPECT_EQ(GeneroPedido(p->d), 0);
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BasePresupuestos, "PresupuestoLineas", "PRECOM2", "DocuVa", 7), veces(0, 3));
    EXPECT_EQ(p->d.TipoDocumento, "PRES");
}

// Every row of a table as stored, its fields joined, in storage order.
QStringList filas(dao::DatabaseRef &base, const char *tabla)
{
    return test::FilasGuardadas(base, QString("SELECT * FROM %1 ORDER BY rowid").arg(tabla));
}

// A delivery note changed and then turned into an invoice that cannot be
// stored: its own save went with the refusal, so the note, its commission
// rows and the stock are as the note was stored, and the window still holds
// the change to save.
TEST(Conversion, UnaFacturaQueNoSeGrabaDejaElAlbaranComoEstaba)
{
    Cadena t;
    auto a = FlujoDePrueba::Nuevo("ALBA");
    FlujoDePrueba::Linea(a->d, 1, "TORNILLO", 4);
    FijaTextoCelda(a->d, 1, C::Comision, "5");
    ASSERT_TRUE(GrabarDocumento(a->d)) << t.guion.Mensajes().join(" | ").toStdString();
    ASSERT_EQ(TextoCaja(a->d, "cText61"), "0000000020");
    const auto guardado = [] {
        return std::vector<QStringList>{filas(data::BaseAlbaranes, "AlbaranesTabla"),
                                        filas(data::BaseAlbaranes, "ALBARANESLineas"),
                                        filas(data::BaseComisiones, "COMISIONESTAB"), filas(data::BaseStocks, "CSTOCK"),
                                        filas(data::BaseContadores, "ContadorTabla")};
    };
    const std::vector<QStringList> antes = guardado();
    ASSERT_EQ(antes[2].size(), 1);

    FlujoDePrueba::Linea(a->d, 1, "TORNILLO", 6);
    FijaTextoCelda(a->d, 1, C::Comision, "8");
    a->d.Modificado = true;
    // Without the invoices' file the invoice cannot be stored.
    data::CierraBDFacturas();
    t.guion.Responde(ui::vbOK);
    EXPECT_EQ(GeneroFactura(a->d), 0);
    EXPECT_EQ(t.guion.Mensajes().size(), 1) << t.guion.Mensajes().join(" | ").toStdString();
    EXPECT_EQ(guardado(), antes);
    EXPECT_EQ(t.Stock("TORNILLO", "0001"), 96);
    EXPECT_EQ(a->d.TipoDocumento, "ALBA");
    EXPECT_EQ(TextoCaja(a->d, "cText61"), "0000000020");
    EXPECT_EQ(a->d.DocumentoCargado, 1);
    EXPECT_TRUE(a->d.Modificado) << "the change is still to save";
    EXPECT_EQ(contador("EmpNumFacturaVentas"), 99);
}

TEST(Conversion, CaminosDeCadaTipo)
{
    const struct {
        const char *origen, *destino, *nuevo;
    } casos[] = {
        {"PRES", "PEDI", "PEDI"}, {"PRES", "ALBA", "ALBA"}, {"PRES", "FACT", "FACT"}, {"PEDI", "PEDI", ""},
        {"PEDI", "ALBA", "ALBA"}, {"PEDI", "FACT", "FACT"}, {"ALBA", "ALBA", ""},     {"ALBA", "FACT", "FACT"},
        {"FACT", "FACT", ""},     {"CPED", "ALBA", "CALB"}, {"CPED", "FACT", "CFAC"}, {"CALB", "FACT", "CFAC"},
        {"CFAC", "FACT", ""},     {"DEVO", "FACT", ""},
    };
    for (const auto &k : casos)
        EXPECT_EQ(TipoConvertido(k.origen, k.destino), k.nuevo) << k.origen << " " << k.destino;
}

} // namespace

namespace {

// The purchase writers as far as the flow needs them: the header's number
// and series, and each line's article, units, warehouse and source.
struct ComprasDePrueba : GrabacionCompras {
    ComprasDePrueba() { FijaGrabacionCompras(this); }
    ~ComprasDePrueba() override { FijaGrabacionCompras(nullptr); }
    bool Instalada() const override { return true; }
    std::vector<dao::DatabaseRef> Bases(const Documento &) override
    {
        return {data::BaseComprasPedidos, data::BaseComprasAlbaranes, data::BaseComprasFacturas};
    }
    static double guarda(Documento &d)
    {
        const TablasDocumento &t = *TablasDe(d.TipoDocumento);
        const QString serie = SerieDocumento(d);
        double numero = NumeroInicial(TextoCaja(d, "cText61"));
        if (d.DocumentoCargado == 0)
            numero = sesion().NumeroPreasignado != 0 ? sesion().NumeroPreasignado
                                                     : data::SiguienteNumeroDocumento(d.TipoDocumento, serie);
        dao::Database &b = t.Base();
        // A stored header keeps what it holds; its lines are written anew.
        b.Execute(QString("DELETE FROM %1 WHERE %2 = ? AND %3 = ?").arg(t.Lineas(), t.L("Numero"), t.L("Canal")),
                  {numero, serie});
        if (d.DocumentoCargado == 0)
            b.Execute(QString("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(t.Cabecera(), t.C("Numero"), t.C("Canal")),
                      {numero, serie});
        for (int f = 1; f < d.vista->Filas(); ++f) {
            if (TextoCelda(d, f, C::Articulo).trimmed().isEmpty())
                continue;
            b.Execute(QString("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8) VALUES (?, ?, ?, ?, ?, ?, ?)")
                          .arg(t.Lineas(), t.L("Numero"), t.L("Linea"), t.L("Canal"), t.L("CodArticulo"),
                               t.L("Cantidad"), t.L("Almacen"), t.L("DocuViene")),
                      {numero, double(f), serie, TextoCelda(d, f, C::Articulo).trimmed(), Numero(TextoCelda(d, f, C::Cantidad)),
                       TextoCelda(d, f, C::Almacen).trimmed(), d.NumeroDocumentoOrigen});
        }
        return numero;
    }
    double GuardaPedidosCompras(Documento &d, documents::RegistroDocumento &) override { return guarda(d); }
    double GuardaAlbaranesCompras(Documento &d, documents::RegistroDocumento &) override { return guarda(d); }
    double GuardaFacturasCompras(Documento &d, documents::RegistroDocumento &) override { return guarda(d); }
};

TEST(Conversion, DeUnPedidoDeCompraAlAlbaranYDeVuelta)
{
    Cadena t;
    ComprasDePrueba compras;
    test::fijaContador("EmpNumAlbaranCompras", 30);
    auto p = FlujoDePrueba::Nuevo("CPED");
    FlujoDePrueba::Linea(p->d, 1, "TALADRO", 4, "0002");
    ASSERT_TRUE(GrabarDocumento(p->d));
    const double pedido = NumeroInicial(TextoCaja(p->d, "cText61"));
    EXPECT_EQ(data::LeeFilaStock("TALADRO", "0002")->pteEntrar, 4);

    // The delivery note names its order and the order names its note; the
    // units it announced have come in.
    EXPECT_EQ(GeneroAlbaran(p->d), 31);
    EXPECT_EQ(p->d.TipoDocumento, "CPED");
    const auto fila = data::LeeFilaStock("TALADRO", "0002");
    EXPECT_EQ(fila->pteEntrar, 0);
    EXPECT_EQ(fila->stock, 14);
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BaseComprasAlbaranes, "COMPRASALBARANESLineas", "COMPRASALBARAN2",
                                     "DocuViene", 31),
              veces(pedido, 1));
    const auto siguiente = [&] {
        dao::RecordsetRef rs = data::BaseComprasPedidos->OpenRecordset(
            "SELECT ComprasPedidosNumeroAlbara FROM ComprasPedidosTabla WHERE ComprasPedidosNumero = ?",
            dao::RecordsetType::Snapshot, dao::Params{pedido});
        const QVariant v = rs->value(0);
        rs->Close();
        return v;
    };
    EXPECT_EQ(siguiente().toString(), "31");
    // Carried on already: not again, and the user is told why.
    const struct {
        double (*genera)(Documento &);
        const char *mensaje;
    } otraVez[] = {
        {[](Documento &d) { return GeneroAlbaran(d); },
         "Este pedido ya se ha recibido en el albarán de compras número 31. No se puede convertir otra vez."},
        {[](Documento &d) { return GeneroFactura(d, nullptr); },
         "Este pedido ya se ha recibido en el albarán de compras número 31. Genere la factura desde ese albarán."},
    };
    for (const auto &c : otraVez) {
        t.guion.Limpia();
        t.guion.Responde(ui::vbOK);
        EXPECT_EQ(c.genera(p->d), 0);
        EXPECT_EQ(t.guion.Mensajes(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(p->d.TipoDocumento, "CPED");
    }

    // The note deleted: its units go out again and the order waits for them again.
    auto a = FlujoDePrueba::Nuevo("CALB");
    FijaCaja(a->d, "cText61", "31");
    a->d.DocumentoCargado = 1;
    EXPECT_EQ(BorrarDocumento(a->d), Borrado::Hecho);
    const auto despues = data::LeeFilaStock("TALADRO", "0002");
    EXPECT_EQ(despues->stock, 10);
    EXPECT_EQ(despues->pteEntrar, 4);
    EXPECT_TRUE(siguiente().isNull());
}

// Another workstation that changes a stored quotation's free text through
// a connection of its own at the moment a conversion asks the posting steps
// for their files: after the conversion saved the quotation, before its unit
// of work begins.
struct OtroPuestoEnMedio : PasosContables {
    dao::DatabaseRef otro;
    double presupuesto = 0; // armed while not 0
    OtroPuestoEnMedio() : otro(data::EspacioTrabajo().OpenDatabase(data::BasePresupuestos->name()))
    {
        FijaPasosContables(this);
    }
    ~OtroPuestoEnMedio() override { FijaPasosContables(nullptr); }
    std::vector<dao::DatabaseRef> Bases(const Documento &d) override
    {
        if (presupuesto != 0 && d.ConversionEnCurso == 1 && d.DocumentoCargado == 0) {
            otro->Execute("UPDATE PresupuestoTabla SET PRECOMCampoLibreMemo1 = 'De otro puesto' WHERE PRECOMNumero = ?",
                          {std::exchange(presupuesto, 0.0)});
        }
        return {};
    }
};

TEST(Conversion, ElOrigenQuedaComoLoGuardoLaConversionYOtroPuestoEnMedioLaDetiene)
{
    Cadena t;
    OtroPuestoEnMedio otroPuesto;
    const auto nota = [](double presupuesto) {
        return FlujoDePrueba::Valor(data::BasePresupuestos,
                                    "SELECT COUNT(*) FROM PresupuestoTabla WHERE PRECOMNumero = ? AND "
                                    "PRECOMCampoLibreMemo1 = 'De otro puesto'",
                                    {presupuesto});
    };

    // Converted, the quotation is checked against itself as the conversion
    // left it: saved again, nothing is refused.
    auto p = t.presupuesto();
    EXPECT_EQ(GeneroPedido(p->d), 42);
    FijaCaja(p->d, "Text2", "Otra nota");
    EXPECT_TRUE(GrabarDocumento(p->d)) << t.guion.Mensajes().join(" | ").toStdString();
    EXPECT_EQ(FlujoDePrueba::Valor(data::BasePresupuestos,
                                   "SELECT COUNT(*) FROM PresupuestoTabla WHERE PRECOMNumero = 7 AND "
                                   "PRECOMCampoLibreMemo1 = 'Otra nota'"),
              1);

    // Changed by another workstation as the conversion begins: the source's
    // save, the first step of its unit, finds it; nothing is made from rows
    // it no longer holds, and the window is still checked against what it
    // showed.
    auto q = t.presupuesto();
    const double numero = NumeroInicial(TextoCaja(q->d, "cText61"));
    ASSERT_EQ(numero, 8);
    otroPuesto.presupuesto = numero;
    t.guion.Responde(ui::vbOK);
    EXPECT_EQ(GeneroAlbaran(q->d), 0);
    EXPECT_EQ(otroPuesto.presupuesto, 0) << "the other workstation saved in between";
    EXPECT_EQ(t.guion.Mensajes(),
              QStringList{"No se ha podido grabar el documento. No se ha guardado ninguno de sus datos.\nOtro puesto ha "
                          "modificado o eliminado el documento número 8 de la serie 00 desde que se abrió aquí. Vuelva a "
                          "abrirlo para ver sus cambios antes de grabar."});
    t.guion.Limpia();
    EXPECT_EQ(contador("EmpNumAlbaranVentas"), 19);
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BasePresupuestos, "PresupuestoLineas", "PRECOM2", "DocuVa", 8), veces(0, 3));
    EXPECT_EQ(q->d.TipoDocumento, "PRES");
    t.guion.Responde(ui::vbOK);
    EXPECT_FALSE(GrabarDocumento(q->d));
    EXPECT_EQ(nota(8), 1) << "the other workstation's change stays";
    EXPECT_EQ(nota(7), 0);
}

} // namespace
