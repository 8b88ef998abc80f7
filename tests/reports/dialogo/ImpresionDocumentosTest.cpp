// Printing from a company as its users do: an invoice, a delivery note and a
// plain listing go through the report dialog onto paper (PDF files here), and
// the pages carry the lines, the VAT summary and the totals.
#include "EmpresaInformes.h"
#include "support/TestEnv.h"

#include "data/companias/Empresas.h"
#include "data/companias/Proveedores.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "data/companias/CarteraContabilidad.h"
#include "data/maestros/Almacenes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Fabricantes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/TiposCliente.h"
#include "platform/ui/SideBar.h"

#include "platform/report/DocumentoInforme.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/report/VistaPrevia.h"
#include "reports/dialogo/CopiasTemporales.h"
#include "reports/dialogo/LISTA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QRegularExpression>

namespace torvex::reports::test {
namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class ImpresionDocumentos : public EmpresaInformes
{
};

TEST_F(ImpresionDocumentos, FacturaImpresaConSusLineasIvaTotalesYRecibos)
{
    factura(57, "00", "12/03/2024",
            {{"TORN-8", "Tornillo hexagonal 8 mm (caja de 100)", 3, 12.40, 21},
             {"PINT-B", "Pintura plástica blanca 15 l", 2, 48.90, 21},
             {"SEM-TOM", "Semillas de tomate", 10, 1.75, 10}},
            QStringLiteral("0000000007"), 7001);
    // Lies outside the range 57 to 57, so its text must not reach the paper.
    factura(58, "00", "13/03/2024", {{"OTRA", "Factura que no se pide", 1, 1, 21}});
    recibo("7001", 57, "00", QDate(2024, 3, 12), QDate(2024, 4, 11), 90.0, 90.0);
    recibo("7002", 57, "00", QDate(2024, 3, 12), QDate(2024, 5, 11), 89.86, 89.86);

    report::ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = tipo::Facturas;
    p.InformePlantilla = CarpetaPrograma() + QStringLiteral("\\Informes\\Factura.rpt");
    p.InformeTitulo = QStringLiteral("Impresión de Facturas");
    p.DesdeFacturas = p.HastaFacturas = 57;
    // Not the first printer, where a job without a preference goes, so the check below can tell
    // the two apart.
    p.ImpresoraPreferida = QStringLiteral("Almacén");

    LISTA lista;
    lista.show();
    // Check1 adds the receipts as a second job after the invoice; it is expected to be cleared
    // again once printed.
    lista.Check1()->setChecked(true);
    lista.Combo1()->setEditText(QStringLiteral("2"));
    // DOS prints at once; UNO, used for the delivery note, opens a preview instead.
    lista.Comando(QStringLiteral("DOS"));
    // An empty list means the dialog asked and reported nothing; otherwise the messages say why
    // the run failed.
    ASSERT_TRUE(guion_.Peticiones().isEmpty()) << guion_.Mensajes().join(u'\n').toStdString();

    // The invoice, then its receipts, both on the preferred printer.
    const auto &impresas = impresoras_->Impresiones();
    // Fatal, because the checks below index both jobs.
    ASSERT_EQ(impresas.size(), 2u);
    EXPECT_EQ(impresas[0].impresora, QStringLiteral("Almacén"));
    EXPECT_EQ(impresas[0].copias, 2);
    EXPECT_EQ(impresas[0].titulo, QStringLiteral("Impresión de Facturas"));
    EXPECT_EQ(impresas[0].paginas, 1);
    EXPECT_EQ(impresas[1].titulo, QStringLiteral("Impresión de Recibos"));
    EXPECT_FALSE(lista.Check1()->isChecked());

    const QString texto = textoPdf(impresas[0].fichero);
    auto linea = [&](const QString &patron) { return tieneLinea(texto, patron); };
    EXPECT_TRUE(texto.contains(QStringLiteral("Ferretería Peña S.L."))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("FACTURA")));
    EXPECT_TRUE(linea(QStringLiteral("Número:\\s+00/57")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Construcciones Ñandú S.A.")));
    // The lines: code, description, quantity, price, VAT and amount.
    EXPECT_TRUE(linea(QStringLiteral("TORN-8\\s+Tornillo hexagonal 8 mm \\(caja de 100\\)\\s+3,00\\s+12,40\\s+21\\s+37,20")));
    EXPECT_TRUE(linea(QStringLiteral("PINT-B\\s+Pintura plástica blanca 15 l\\s+2,00\\s+48,90\\s+21\\s+97,80")));
    EXPECT_TRUE(linea(QStringLiteral("SEM-TOM\\s+Semillas de tomate\\s+10,00\\s+1,75\\s+10\\s+17,50")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Factura que no se pide")));
    // The VAT summary: one row per class with a base.
    EXPECT_TRUE(linea(QStringLiteral("^\\s*135,00\\s+21\\s+28,35")));
    // Anchored to the start of a line, so the amount 17,50 at the end of the seeds' line can't
    // stand in for this row.
    EXPECT_TRUE(linea(QStringLiteral("^\\s*17,50\\s+10\\s+1,75")));
    // The totals.
    EXPECT_TRUE(linea(QStringLiteral("Suma\\s+152,50")));
    // Equal to Suma, since documento stores no discount or surcharge.
    EXPECT_TRUE(linea(QStringLiteral("Base imponible\\s+152,50")));
    EXPECT_TRUE(linea(QStringLiteral("IVA\\s+30,10")));
    // 152.50 + 30.10, with the currency name set in SetUp.
    EXPECT_TRUE(linea(QStringLiteral("TOTAL\\s+182,60 Euros")));
    // The instalments from the portfolio, and the page count.
    EXPECT_TRUE(linea(QStringLiteral("11/04/2024\\s+90,00")));
    EXPECT_TRUE(linea(QStringLiteral("11/05/2024\\s+89,86")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1")));

    const QString recibos = textoPdf(impresas[1].fichero);
    EXPECT_TRUE(recibos.contains(QStringLiteral("RECIBO"))) << recibos.toStdString();
    // The number given to recibo, and also to factura as the first line's receipt.
    EXPECT_TRUE(recibos.contains(QStringLiteral("Nº 7001")));
}

// Leaves a picture of the invoice for a person to look at. It skips the dialog and calls the steps
// directly: copy the invoice to the temporary database, open the template, point its tables at the
// files, compose, draw page 0. Only success is checked, not the look of the page.
TEST_F(ImpresionDocumentos, PaginaDeFacturaParaMirar)
{
    factura(57, "00", "12/03/2024",
            {{"TORN-8", "Tornillo hexagonal 8 mm (caja de 100)", 3, 12.40, 21},
             {"PINT-B", "Pintura plástica blanca 15 l", 2, 48.90, 21},
             {"SEM-TOM", "Semillas de tomate", 10, 1.75, 10}});
    recibo("7001", 57, "00", QDate(2024, 3, 12), QDate(2024, 4, 11), 90.0, 90.0);
    recibo("7002", 57, "00", QDate(2024, 3, 12), QDate(2024, 5, 11), 89.86, 89.86);
    // Has to come before composing, since tables 1 and 2 are read from this temporary copy.
    ASSERT_TRUE(CopiaFacturasTemporal(57, 57, {}, {}, QStringLiteral("00")));
    QString error;
    auto t = report::TrabajoInforme::Abre(CarpetaPrograma() + QStringLiteral("/Informes/Factura.rpt"), &error);
    // The assertions on t and doc are fatal because both are dereferenced next.
    ASSERT_TRUE(t) << error.toStdString();
    // Table 0 is the letterhead; the tables are numbered from 0 here, while InformeBases is filled
    // from entry 1.
    t->FijaUbicacionTabla(0, sesion().CarpetaEmpresa + QStringLiteral("IMAGENES.MDB"));
    t->FijaUbicacionTabla(1, RutaTemporalDeTipo(tipo::Facturas));
    t->FijaUbicacionTabla(2, RutaTemporalDeTipo(tipo::Facturas));
    const auto doc = t->Compone(&error);
    ASSERT_TRUE(doc) << error.toStdString();
    const QImage pagina = report::ImagenDePagina(*doc, 0, 110);
    EXPECT_TRUE(pagina.save(torvex::test::artifactDir() + QStringLiteral("/Factura.png")));
}

// The preview path: nothing may reach the printers, and the paper is read from a PDF exported by
// the preview window. 12 x 6.10 = 73.20 and 20 x 2.35 = 47.00 give a base of 120.20; its VAT,
// 25.242, prints as 25,24 and the total, 145.442, as 145,44.
TEST_F(ImpresionDocumentos, AlbaranEnVistaPreviaYExportadoAPdf)
{
    albaran(31, "00", "20/03/2024",
            {{"CEM-25", "Cemento gris 25 kg", 12, 6.10, 21}, {"ARE-F", "Arena fina (saco)", 20, 2.35, 21}});
    albaran(32, "00", "21/03/2024", {{"OTRO", "Albarán que no se pide", 1, 1, 21}});
    report::ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = tipo::Albaranes;
    p.InformePlantilla = CarpetaPrograma() + QStringLiteral("\\Informes\\Albaran.rpt");
    p.InformeTitulo = QStringLiteral("Impresión de Albaranes");
    p.DesdeAlbaranes = p.HastaAlbaranes = 31;

    LISTA lista;
    lista.show();
    lista.SSListBar1()->ClickItem(lista.SSListBar1()->FindItem(QStringLiteral("UNO")));
    ASSERT_TRUE(guion_.Peticiones().isEmpty()) << guion_.Mensajes().join(u'\n').toStdString();
    ASSERT_EQ(lista.Impresion().Vistas().size(), 1u);
    report::VistaPrevia *vista = lista.Impresion().Vistas().front();
    EXPECT_EQ(vista->windowTitle(), QStringLiteral("Impresión de Albaranes"));
    EXPECT_TRUE(vista->isVisible());
    EXPECT_TRUE(impresoras_->Impresiones().empty());

    const QString pdf = salida_ + QStringLiteral("/albaran.pdf");
    // Queued before the export, which asks for the file name and gets this answer.
    guion_.Responde(pdf);
    vista->ExportaPdf();
    const QString texto = textoPdf(pdf);
    torvex::test::guardaArtefacto(pdf, QStringLiteral("Albaran.pdf"));
    auto linea = [&](const QString &patron) { return tieneLinea(texto, patron); };
    EXPECT_TRUE(texto.contains(QStringLiteral("ALBARÁN"))) << texto.toStdString();
    EXPECT_TRUE(linea(QStringLiteral("Número:\\s+00/31")));
    EXPECT_TRUE(linea(QStringLiteral("CEM-25\\s+Cemento gris 25 kg\\s+12,00\\s+6,10\\s+21\\s+73,20")));
    EXPECT_TRUE(linea(QStringLiteral("ARE-F\\s+Arena fina \\(saco\\)\\s+20,00\\s+2,35\\s+21\\s+47,00")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Albarán que no se pide")));
    EXPECT_TRUE(linea(QStringLiteral("^\\s*120,20\\s+21\\s+25,24")));
    EXPECT_TRUE(linea(QStringLiteral("TOTAL\\s+145,44 Euros")));
    // A delivery note has no instalments, so their heading must be missing.
    EXPECT_FALSE(texto.contains(QStringLiteral("Vencimientos")));
    // One line made of three fields: DireccionEnvio, CodigoPosEnvio and LocalidadEnvio.
    EXPECT_TRUE(texto.contains(QStringLiteral("Polígono Sur, nave 3, 46200 Paiporta")));

    // The dialog's jobs end with it: its preview closes too.
    QPointer<report::VistaPrevia> viva(vista);
    lista.close();
    // deleteLater only posts an event, and no event loop runs here, so the deferred deletions are
    // carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either deleted, when the QPointer has become null, or at least hidden. The raw vista pointer
    // may be dangling by now.
    EXPECT_TRUE(!viva || !viva->isVisible());
}

// A plain listing: no document type and no range, only a template, one database and a title.
TEST_F(ImpresionDocumentos, ListadoDeEmpresasEnPapel)
{
    // SetUp doesn't create this database, so the test does.
    data::CreaBDEmpresas();
    data::AbreBDEmpresas();
    // Entered out of order (2, 1, 10), so that the order on paper has to come from sorting by
    // code.
    const struct {
        const char *codigo, *nombre, *cif, *localidad;
    } empresas[] = {{"00002", "Zapatería Ñoño", "B22222222", "Teruel"},
                    {"00001", "Ferretería Peña S.L.", "B12345678", "Valencia"},
                    {"00010", "Almacenes Ruiz", "A10101010", "Cuenca"}};
    for (const auto &e : empresas) {
        data::RsEMP->AddNew();
        data::RsEMP->setValue(QStringLiteral("MENUMEMPRESA"), QString::fromUtf8(e.codigo));
        data::RsEMP->setValue(QStringLiteral("MENOMBRE"), QString::fromUtf8(e.nombre));
        data::RsEMP->setValue(QStringLiteral("MECIF"), QString::fromUtf8(e.cif));
        data::RsEMP->setValue(QStringLiteral("MELOCALIDAD"), QString::fromUtf8(e.localidad));
        data::RsEMP->Update();
    }
    // As the company window sets it.
    report::ParametrosInforme &p = report::parametrosInforme();
    p.InformePlantilla = CarpetaPrograma() + QStringLiteral("\\Informes\\Indice de Empresas.rpt");
    p.InformeBases[1] = CarpetaPrograma() + QStringLiteral("\\Empresas de Torvex.mdb");
    p.InformeTitulo = QStringLiteral("Listado de Empresas");
    LISTA lista;
    // Checked before anything runs: with no document type set, the dialog keeps this panel hidden.
    EXPECT_TRUE(lista.findChild<QWidget *>(QStringLiteral("Picture3"))->isHidden());
    lista.Comando(QStringLiteral("DOS"));
    ASSERT_TRUE(guion_.Peticiones().isEmpty()) << guion_.Mensajes().join(u'\n').toStdString();
    ASSERT_EQ(impresoras_->Impresiones().size(), 1u);
    // No preference and no copies were set, so the first printer and one copy are expected.
    EXPECT_EQ(impresoras_->Impresiones()[0].impresora, QStringLiteral("Oficina"));
    EXPECT_EQ(impresoras_->Impresiones()[0].copias, 1);
    const QString texto = textoPdf(impresoras_->Impresiones()[0].fichero);
    // Keeps just the rows that begin with a five-digit code starting with 000, and closes up the
    // column spacing, so whole rows can be compared in order.
    QStringList filas;
    for (const QString &l : texto.split(u'\n'))
        if (QRegularExpression(QStringLiteral("^\\s*000\\d\\d ")).match(l).hasMatch())
            filas << l.simplified();
    EXPECT_EQ(filas, (QStringList{"00001 Ferretería Peña S.L. B12345678 Valencia", "00002 Zapatería Ñoño B22222222 Teruel",
                                  "00010 Almacenes Ruiz A10101010 Cuenca"}))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Índice de Empresas")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Total empresas:\\s+3")).match(texto).hasMatch());
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1")));
}

// One label per package: delivery note 40 has 2 packages and yields 2 labels, 41 has 0 and yields
// none. Both lie in the range, so the customer's name, the same in both, has to appear exactly
// twice.
TEST_F(ImpresionDocumentos, EtiquetasDeEnvioDeLosAlbaranes)
{
    albaran(40, "00", "22/03/2024", {{"A", "Palés", 1, 1, 21}}, 2);
    albaran(41, "00", "22/03/2024", {{"A", "Sin bultos", 1, 1, 21}}, 0);
    report::ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = tipo::EtiquetasEnvio;
    p.InformePlantilla = CarpetaPrograma() + QStringLiteral("\\Informes\\Etiquetas de Albaranes.RPT");
    p.InformeBases[1] = sesion().CarpetaEmpresa + QStringLiteral("ETIQUETAS_ENVIO.MDB");
    p.InformeTitulo = QStringLiteral("Etiquetas de Albaranes");
    p.DesdeAlbaranes = 40;
    p.HastaAlbaranes = 41;
    LISTA lista;
    lista.Comando(QStringLiteral("DOS"));
    ASSERT_TRUE(guion_.Peticiones().isEmpty()) << guion_.Mensajes().join(u'\n').toStdString();
    ASSERT_EQ(impresoras_->Impresiones().size(), 1u);
    const QString texto = textoPdf(impresoras_->Impresiones()[0].fichero);
    EXPECT_EQ(texto.count(QStringLiteral("Construcciones Ñandú S.A.")), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Bulto 1 de 2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Bulto 2 de 2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("46200 Paiporta")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Albarán 00/40")));
}

// Runs the sales and purchase templates of the table below over documents that share number 5 and
// one line, 2 x 3.5 = 7.00. So one range and one line pattern serve all cases, and only type,
// template, heading and files differ.
TEST_F(ImpresionDocumentos, CadaPlantillaSuministradaComponeSuDocumento)
{
    for (auto [crea, abre] : std::initializer_list<std::pair<void (*)(), void (*)()>>{
             {data::CreaBDComprasPedidos, data::AbreBDComprasPedidos},
             {data::CreaBDComprasAlbaranes, data::AbreBDComprasAlbaranes},
             {data::CreaBDComprasFacturas, data::AbreBDComprasFacturas},
             {data::CreaBDProveedores, data::AbreBDProveedores},
             {data::CreaBDArticulos, data::AbreBDArticulos}}) {
        crea();
        abre();
    }
    const std::initializer_list<Linea> lineas{{"L-1", "Línea de prueba", 2, 3.5, 21}};
    documento(*data::TablaPedidos, *data::LineasPedidos, "PEDIDOS", "PEDIDOS2", 5, "00", "01/04/2024", "0000000007", lineas);
    // documento is called directly where no helper exists; the two prefixes are the table's own.
    documento(*data::RsPresupuestoTabla, *data::RsPresupuestoLineas, "PRECOM", "PRECOM2", 5, "00", "01/04/2024",
              "0000000007", lineas);
    factura(5, "00", "01/04/2024", lineas);
    // A second invoice of the same customer, from the month before. The heading of Factura
    // Tarvel.rpt expects 7,00: the net amount of a single invoice, not 14,00 for both nor 8,47
    // with VAT.
    factura(4, "00", "01/03/2024", lineas);
    documento(*data::RsComprasPedidosTabla, *data::RsComprasPedidosLineas, "ComprasPedidos", "ComprasPedidos2", 5, "00",
              "01/04/2024", "P01", lineas);
    documento(*data::RsComprasAlbaranesTabla, *data::RsCOMPRASALBARANESLineas, "COMPRASALBARAN", "COMPRASALBARAN2", 5,
              "00", "01/04/2024", "P01", lineas);
    documento(*data::RsComprasFacturaTabla, *data::RsComprasFacturaSLineas, "ComprasFactura", "ComprasFacturaS2", 5,
              "00", "01/04/2024", "P01", lineas);
    // File names are appended directly, so CarpetaEmpresa has to end in a separator.
    const QString e = sesion().CarpetaEmpresa;
    // The position of a file decides its entry, and the layouts differ: an order has the suppliers
    // in entry 5, after its own file twice, while delivery notes and invoices have them in entry
    // 2.
    const QStringList compraPedido{e + "IMAGENES.MDB", e + "COMPRASPEDIDOS2024.MDB", e + "COMPRASPEDIDOS2024.MDB",
                                   e + "PROVEEDORES.MDB", e + "ARTICULOS.MDB"};
    auto compra = [&](const char *fichero) {
        return QStringList{e + "IMAGENES.MDB", e + "PROVEEDORES.MDB", e + fichero, e + fichero, e + "ARTICULOS.MDB"};
    };
    const struct {
        const char *plantilla;
        int tipo;
        const char *titulo;
        QStringList bases; // entries 1, 2, 3, 5 and 6 of the purchase documents
    } casos[] = {
        {"Pedido.rpt", tipo::Pedidos, "PEDIDO", {}},
        {"Presupuesto.rpt", tipo::Presupuestos, "PRESUPUESTO", {}},
        {"Abono.rpt", tipo::Facturas, "FACTURA RECTIFICATIVA", {}},
        {"Factura Tarvel.rpt", tipo::Facturas, "Acumulado facturado en el ejercicio: 7,00 Euros", {}},
        {"Pedido Prov.RPT", tipo::PedidosCompra, "PEDIDO A PROVEEDOR", compraPedido},
        {"Albaran Prov.RPT", tipo::AlbaranesCompra, "ALBARÁN DE PROVEEDOR", compra("COMPRASALBARANES2024.MDB")},
        {"Factura Prov.RPT", tipo::FacturasCompra, "FACTURA DE PROVEEDOR", compra("COMPRASFACTURAS2024.MDB")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.plantilla);
        report::ParametrosInforme &p = report::parametrosInforme();
        // Assigns through the reference, so the global is reset and nothing of the previous case
        // remains.
        p = report::ParametrosInforme{};
        p.InformeTipo = c.tipo;
        p.InformePlantilla = CarpetaPrograma() + QStringLiteral("\\Informes\\") + QString::fromUtf8(c.plantilla);
        // All ranges are set, so a case needn't know which one its type reads.
        p.DesdeFacturas = p.HastaFacturas = p.DesdePedidos = p.HastaPedidos = p.DesdeAlbaranes = p.HastaAlbaranes = 5;
        p.DesdePresupuestos = p.HastaPresupuestos = 5;
        // Position i of bases goes to entry entradas[i]: the fourth file lands in entry 5, as
        // entry 4 is left alone.
        const int entradas[] = {1, 2, 3, 5, 6};
        for (int i = 0; i < c.bases.size(); ++i)
            p.InformeBases[size_t(entradas[i])] = c.bases[i];
        LISTA lista;
        lista.Comando(QStringLiteral("DOS"));
        ASSERT_TRUE(guion_.Peticiones().isEmpty()) << guion_.Mensajes().join(u'\n').toStdString();
        ASSERT_FALSE(impresoras_->Impresiones().empty());
        // Jobs pile up across the cases, so the last one is this case's.
        const QString texto = textoPdf(impresoras_->Impresiones().back().fichero);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("L-1\\s+Línea de prueba\\s+2,00\\s+3,50\\s+21\\s+7,00"))
                        .match(texto)
                        .hasMatch());
        EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1")));
    }
}

// A row written into one of the open tables of the company.
void fila(dao::Recordset &rs, std::initializer_list<std::pair<const char *, QVariant>> campos)
{
    rs.AddNew();
    // Field names are taken as Latin-1, so plain ASCII names are the simple choice. Values given
    // as text literals become QString from UTF-8 inside QVariant, so accents are kept.
    for (const auto &[campo, valor] : campos)
        rs.setValue(QLatin1String(campo), valor);
    rs.Update();
}

// Fills the master tables with a few rows, then prints each listing from its own databases and
// looks for lines that those rows must produce.
TEST_F(ImpresionDocumentos, LosIndicesDeLosMaestrosYLasVentasPorFamilia)
{
    for (auto [crea, abre] : std::initializer_list<std::pair<void (*)(), void (*)()>>{
             {data::CreaBDFabricantes, data::AbreBDFabricantes},
             {data::CreaBDFamilias, data::AbreBDFamilias},
             {data::CreaBDTiposCliente, data::AbreBDTiposCliente},
             {data::CreaBDAlmacenes, data::AbreBDAlmacenes},
             {data::CreaBDCarteraContabilidad, data::AbreBDCarteraContabilidad},
             {data::CreaBDArticulos, data::AbreBDArticulos}}) {
        crea();
        abre();
    }
    fila(*data::RsFABRICA, {{"FABCODIGO", "0802"}, {"FABDESCRIPCION", "Herramientas Ñu"}});
    fila(*data::RsFABRICA, {{"FABCODIGO", "0801"}, {"FABDESCRIPCION", "Pinturas Sol"}});
    // famipublic 1 is expected on paper as Sí; the next family leaves the field unset.
    fila(*data::RsFAMI, {{"FAMICODIGO", "FERR"}, {"FAMIDESCRIPCION", "Ferretería"}, {"famipublic", "1"}});
    fila(*data::RsFAMI, {{"FAMICODIGO", "PINT"}, {"FAMIDESCRIPCION", "Pinturas"}});
    fila(*data::RsTIPOCLI, {{"TIPOCODIGO", "0803"}, {"TIPODESCRIPCION", "Mayorista"}});
    fila(*data::RsALMACEN, {{"ALMCODIGO", "0809"}, {"ALMDESCRI", "Nave del puerto"}, {"ALMCODPOSTAL", "46024"},
                            {"ALMPOBLACION", "Valencia"}});
    fila(*data::RsCarteraTabla, {{"CarCodigo", "0807"}, {"CarDescripcion", "Efectos a cobrar"}, {"CarTipo", "C"}});
    // Prices 7 and 12 are set and the ones between left empty. The pattern spans the gap with .*
    // and expects 1234.5 as 1.234,50, with a thousands point.
    fila(*data::RsArticulosTabla, {{"ArtCodigo", "TORN-8"}, {"Descripcion", "Tornillo"}, {"Familia", "FERR"},
                                   {"TarifaPrecioVenta7", 0.25}, {"TarifaPrecioVenta12", 1234.5}});
    // Only two prices are set; the next column is expected as 0,00, not blank.
    fila(*data::RsArticulosTabla, {{"ArtCodigo", "MART"}, {"Descripcion", "Martillo"}, {"Familia", "FERR"},
                                   {"TarifaPrecioVenta7", 15.0}, {"TarifaPrecioVenta8", 14.2}});
    fila(*data::RsArticulosTabla, {{"ArtCodigo", "PINT-B"}, {"Descripcion", "Pintura"}, {"Familia", "PINT"}});
    // Sales are grouped by the article's family, found through its code. FERR gets 3 + 1 = 4 units
    // and 37.20 + 15.00 = 52.20, PINT 2 units and 97.80; together 6 units and 150.00, without VAT.
    factura(1, "00", "02/01/2024", {{"TORN-8", "Tornillo", 3, 12.40, 21}, {"PINT-B", "Pintura", 2, 48.90, 21}});
    factura(2, "00", "03/01/2024", {{"MART", "Martillo", 1, 15, 21}});

    // Files are listed in the order of the template's tables. Their names vary in case,
    // Imagenes.mdb here and IMAGENES.MDB elsewhere for the same database, so finding them can't
    // depend on case.
    const struct {
        const char *plantilla;
        const char *titulo;
        QStringList bases;
        QStringList lineas; // patterns of lines the paper shows
    } casos[] = {
        {"indice de fabricantes.rpt", "Índice de Fabricantes", {"fabricantes.mdb", "Imagenes.mdb"},
         {"0801\\s+Pinturas Sol", "0802\\s+Herramientas Ñu", "Total:\\s+2"}},
        {"indice de familias.rpt", "Índice de Familias", {"FAMILIAS DE ARTICULOS.mdb", "Imagenes.mdb"},
         {"FERR\\s+Ferretería\\s+Sí", "PINT\\s+Pinturas"}},
        {"indice de tipos de clientes.rpt", "Índice de Tipos de Clientes", {"tipos de clientes.mdb", "Imagenes.mdb"},
         {"0803\\s+Mayorista"}},
        {"listado de almacenes.rpt", "Índice de Almacenes", {"ALMACENES.mdb", "Imagenes.MDB"},
         {"0809\\s+Nave del puerto\\s+46024 Valencia"}},
        {"indice carteras.rpt", "Índice de Carteras", {"cartera contabilidad.mdb", "Imagenes.mdb"},
         {"0807\\s+Efectos a cobrar\\s+C"}},
        {"Ventas por familias.rpt", "Ventas por Familias",
         {"FAMILIAS DE ARTICULOS.mdb", "ARTICULOS.mdb", "FACTURAS2024.mdb", "Imagenes.MDB"},
         {"FERR\\s+Ferretería\\s+4,00\\s+52,20", "PINT\\s+Pinturas\\s+2,00\\s+97,80",
          "Total ventas\\s+6,00\\s+150,00"}},
        {"Tarifa por familias.rpt", "Tarifas de precios por familias",
         {"FAMILIAS DE ARTICULOS.mdb", "ARTICULOS.mdb", "Imagenes.MDB"},
         {"FERR\\s+Ferretería", "MART\\s+Martillo\\s+15,00\\s+14,20\\s+0,00", "TORN-8\\s+Tornillo\\s+0,25.*1.234,50",
          "PINT\\s+Pinturas", "PINT-B\\s+Pintura"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.plantilla);
        // As the maintenance windows ask for it: the files in table order.
        report::ParametrosInforme &p = report::parametrosInforme();
        // Type, ranges and title stay at their defaults for a listing; only template and files are
        // set.
        p = report::ParametrosInforme{};
        p.InformePlantilla = CarpetaPrograma() + QStringLiteral("/Informes/") + QString::fromUtf8(c.plantilla);
        const int entradas[] = {1, 2, 3, 5};
        for (int i = 0; i < c.bases.size(); ++i)
            p.InformeBases[size_t(entradas[i])] = sesion().CarpetaEmpresa + c.bases[i];
        LISTA lista;
        lista.Comando(QStringLiteral("DOS"));
        ASSERT_TRUE(guion_.Peticiones().isEmpty()) << guion_.Mensajes().join(u'\n').toStdString();
        const QString texto = textoPdf(impresoras_->Impresiones().back().fichero);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Ferretería Peña S.L.")));
        for (const QString &patron : c.lineas)
            EXPECT_TRUE(tieneLinea(texto, patron)) << patron.toStdString() << "\n" << texto.toStdString();
    }
}

} // namespace
} // namespace torvex::reports::test
