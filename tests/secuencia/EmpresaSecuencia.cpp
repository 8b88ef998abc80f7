#include "secuencia/EmpresaSecuencia.h"

#include "secuencia/Comisiones.h"
#include "secuencia/Anexos.h"
#include "secuencia/Documentos.h"
#include "secuencia/FichasTecleadas.h"
#include "secuencia/GastosDevueltos.h"
#include "secuencia/NombresDeArticulos.h"
#include "secuencia/Gastos.h"
#include "secuencia/Operaciones.h"
#include "secuencia/RecibosBorrados.h"

#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/companias/ConfiguradorDocumentos.h"
#include "data/companias/CuentasImpuestos.h"
#include "data/companias/Empresas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FormasPago.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Escandallos.h"
#include "data/maestros/Representantes.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/Dispositivos.h"
#include "finance/expenses/OperacionesGasto.h"
#include "masters/formaspago/FPAGO.h"
#include "documents/compras/InstalacionCompras.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "programs/Produccion/ClavesProduccion.h"
#include "platform/registry/Registro.h"
#include "resources/Recursos.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/empresa/EMPRESA.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/ControlAcceso.h"
#include "session/inicio/EstadoSesion.h"
#include "session/mando/ValoresMando.h"
#include "session/principal/AperturaEmpresa.h"
#include "session/principal/OpcionesEmpresa.h"
#include "support/InstalacionDePrueba.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <sodium.h>

#include <stdexcept>

namespace torvex::secuencia {

void EscribeCaja(QWidget &v, const char *caja, const QString &texto)
{
    auto *e = v.findChild<QLineEdit *>(QLatin1String(caja));
    ASSERT_NE(e, nullptr) << caja;
    EscribeCaja(e, texto);
}

void EscribeCaja(QLineEdit *e, const QString &texto)
{
    if (!e)
        return;
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Tab);
}

QString Corto(const QString &codigo)
{
    QString t = codigo.trimmed();
    while (t.size() > 1 && t.startsWith(u'0'))
        t.remove(0, 1);
    return t;
}

namespace {

// What is bought and sold, with its VAT type, its tariffs A and B and the
// margins over cost the article window showed for them (percentages, kept
// as it keeps them, to four decimals).
const struct ArticuloDeVenta {
    const char *codigo, *descripcion, *iva;
    double precio, precioB, coste, margenA, margenB;
} kArticulos[] = {
    {"0000000001", "Clavo de acero", "1", 0.5, 0.45, 0.3, 66.6667, 50},
    {"0000000002", "Martillo", "1", 12.4, 11.5, 7.0, 77.1429, 64.2857},
    {"0000000003", "Manual de bricolaje", "2", 20.0, 18.5, 11.0, 81.8182, 68.1818},
    {"0000000004", "Cola blanca", "1", 3.35, 3.1, 1.9, 76.3158, 63.1579},
};

QString carpetaCopia() { return test::workDir() + QStringLiteral("/empresa-secuencia"); }


void fila(const dao::RecordsetRef &rs, const char *indice, const QVariantList &clave, const QVariantMap &valores)
{
    data::EditaOAnadeFila(rs, QString::fromLatin1(indice), clave, [&] {
        for (auto it = valores.begin(); it != valores.end(); ++it)
            rs->setValue(it.key(), it.value());
    });
}

void cuenta(const char *numero, const char *titulo)
{
    data::CuentaEnCurso c;
    c.NumCuenta = QString::fromLatin1(numero);
    c.Titulo = QString::fromUtf8(titulo);
    ASSERT_TRUE(data::EscribeCuentaPlan(c)) << numero;
}

void formaPago(const FormaDePago &f)
{
    fila(data::RsFORMASPAGO, "FORMASPAGOINDICE", {QString::fromLatin1(f.codigo)},
         {{"FORMCODIGO", f.codigo},
          {"FORMDESCRI", QString::fromUtf8(f.descripcion)},
          {"FORMINCLREMESAS", "1"},
          {"FORMNUMPLAZOS", f.plazos},
          {"FORMDIASENTPAGOS", f.entre},
          {"FORMDIASDESDEFACT", f.primero},
          {"FORMCARTERACONTAB", f.cartera}});
}

// A method of two instalments at 30 and 60 days made in the payment-method
// window as the office makes one: Nueva, its name, "Incluir en remesas"
// ticked (each side's portfolio as the window proposes it: the customers'
// for sales, the suppliers' for purchases), Alt+G. Its code.
QString formaPagoEnSuVentana(const char *descripcion)
{
    masters::FPAGO v;
    v.show();
    QApplication::setActiveWindow(&v);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&v)) << "la ventana de formas de pago no se activa";
    v.BarraLateral()->ClickItem(v.BarraLateral()->FindItem(QStringLiteral("NUEVA")));
    const QString codigo = v.findChild<QLineEdit *>(QStringLiteral("Text1"))->text().trimmed();
    v.findChild<QLineEdit *>(QStringLiteral("Text2"))->insert(QString::fromUtf8(descripcion));
    auto *remesas = v.findChild<QCheckBox *>(QStringLiteral("Check3"));
    QTest::mouseClick(remesas, Qt::LeftButton, {}, QPoint(4, remesas->height() / 2));
    EscribeCaja(v, "Text14", QStringLiteral("2"));
    EscribeCaja(v, "Text15", QStringLiteral("30"));
    EscribeCaja(v, "Text16", QStringLiteral("30"));
    QTest::keyClick(&v, Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(data::BuscaFila(data::RsFORMASPAGO, "FORMASPAGOINDICE", {codigo})) << codigo.toStdString();
    EXPECT_EQ(data::RsFORMASPAGO->value("FORMCARTERACONTAB").toString().trimmed(), QStringLiteral("0001"));
    EXPECT_EQ(data::RsFORMASPAGO->value("FORMCARTERACOMPRAS").toString().trimmed(), QStringLiteral("0002"));
    v.close();
    return codigo;
}

// What TORVEX's start installs: invoices post, purchases load and save.
void comoTorvex()
{
    documents::InstalaContabilizacion();
    documents::InstalaCompras();
}

// In the year given: the one TORVEX was working in.
void abreComoTorvex(const QString &ejercicio = EmpresaSecuencia::Ejercicio())
{
    sesion().UsuarioActivo = QStringLiteral("ADMINISTRADOR");
    sesion().EjercicioActivo = ejercicio;
    ASSERT_TRUE(FijaEmpresaActiva(EmpresaSecuencia::Codigo()));
    session::ControlAcceso::CargaUsuarios();
    session::AbreBasesComunes();
    session::leelongi();
    session::AperturaEmpresa::DeUnaEmpresa(EmpresaSecuencia::Codigo());
    comoTorvex();
}

// The masters of the office's first hour, stored as their windows store them.
void maestros()
{
    for (const Maestros::Tasa &t : Maestros::Tasas()) {
        QVariantMap valores{{"CodiIVA", QString::number(t.codigo)}, {"DescIVA", QString::fromUtf8(t.descripcion)},
                            {"TipoIVA", t.tipo}};
        if (t.clave)
            valores.insert(QStringLiteral("AdonIVA"), QString::fromLatin1(t.clave));
        else
            valores.insert(QStringLiteral("RecaIVA"), t.recargo);
        fila(data::RsIVATAB, "INDIVA", {QString::number(t.codigo)}, valores);
    }
    data::CuentasImpuestos impuestos;
    impuestos.tipoIva[0] = QStringLiteral("21,00");
    impuestos.tipoIva[1] = QStringLiteral("10,00");
    impuestos.tipoIva[3] = QStringLiteral("21,00");
    impuestos.recargoIva[3] = 5.2;
    impuestos.tipoIva[4] = QStringLiteral("10,00");
    impuestos.recargoIva[4] = 1.4;
    impuestos.tipoIrpf[0] = QStringLiteral("15,00");
    impuestos.tipoIrpf[8] = QStringLiteral("19,00");
    ASSERT_TRUE(data::RellenaCuentas(impuestos, 10));
    data::EscribeCasillas(EmpresaSecuencia::Codigo(), impuestos);
    data::GuardaCuentas(impuestos, {}, {});

    cuenta("5700000000", "Caja");
    cuenta("7000000000", "Ventas de mercaderías");
    cuenta("6000000000", "Compras de mercaderías");
    cuenta("5720000002", "Banco del Ebro");
    cuenta("4310000002", "Efectos en gestión de cobro");
    cuenta("5208000002", "Deudas por efectos descontados");
    // The cash entity 9999 as the company's creation leaves it, with no
    // account of its own: it takes the cash account, 5700000000.
    fila(data::RsENTIDAD, "ENTIDADINDICE", {QStringLiteral("0002")},
         {{"ENTCODIGO", "0002"}, {"ENTDESCRI", "Banco del Ebro"}, {"ENTCTACONTABLE", 5720000002.0},
          {"ENTCTARIESGO", "4310000002"}, {"ENTCTARIESGODTO", "5208000002"}, {"ENTRIESGOSCONCED", 0.0},
          {"ENTORDENASUFIJO", "001"}, {"ENTPRESENSUFIJO", "001"},
          {"ENTENTIDAD", "2085"}, {"ENTSUCURSAL", "0100"}, {"ENTDIGCONT", "51"}, {"ENTCUENTA", "0123456789"}});
    // The bank's magnetic-media tab names no one, as a new office leaves it:
    // its files take the company's tax id and name, and the bank's account.
    ASSERT_GT(data::BaseEmpresas->Execute(QStringLiteral("UPDATE EMP SET MECIF = ? WHERE MENUMEMPRESA = ?"),
                                          {QStringLiteral("B46000001"), EmpresaSecuencia::Codigo()}),
              0);

    for (const FormaDePago &f : Maestros::FormasDePago())
        formaPago(f);
    // The till's card sales wait in the portfolio until the card company
    // pays, as the till chapter of the README sets the seeded card method up.
    fila(data::RsFORMASPAGO, "FORMASPAGOINDICE", {QStringLiteral("0006")},
         {{"FORMINCLREMESAS", "1"}, {"FORMCARTERACONTAB", "0001"}});
    // The representative earns 5 % of every line.
    fila(data::RsREPTABLA, "REPINDICE", {QStringLiteral("0001")},
         {{"REPCODIGO", "0001"}, {"REPCOMIFIJA", "1"}, {"REPPORFIJA", 5.0}});

    // 45 is in the surcharge regime, 46 a professional whose invoices
    // withhold 15 % (the first of the customer window's withholding list).
    // 47 buys at tariff B and keeps the prices its invoices were last made
    // at ("Actualizar Tarifas sobre última venta").
    const struct {
        const char *codigo, *nombre, *forma;
        double plazos, cuenta;
        const char *representante;
        double regimen;
        const char *sujeto, *tarifa, *propia;
    } clientes[] = {
        {"0000000042", "Ferretería Sol", "0001", 0, 4300000042.0, "", 0, "0", "A", "0"},
        {"0000000043", "Pinturas Mar", "0008", 2, 4300000043.0, "0001", 0, "0", "A", "0"},
        {"0000000044", "Bazar Luna", "0009", 1, 4300000044.0, "", 0, "0", "A", "0"},
        {"0000000045", "Droguería Río", "0009", 1, 4300000045.0, "0001", 1, "0", "A", "0"},
        {"0000000046", "Asesoría Vidal", "0009", 1, 4300000046.0, "", 0, "1", "A", "0"},
        {"0000000047", "Papelería Sauce", "0001", 0, 4300000047.0, "", 0, "0", "B", "1"},
    };
    for (const auto &c : clientes) {
        cuenta(QString::number(qint64(c.cuenta)).toLatin1().constData(), c.nombre);
        fila(data::RsClientesTabla, "CliCodigoIndice", {QString::fromLatin1(c.codigo)},
             {{"CliCodigo", c.codigo},
              {"CliNombre", QString::fromUtf8(c.nombre)},
              {"CliCif", "B12345678"},
              {"CLITARIFA", c.tarifa},
              {"CliTarifaPropia", c.propia},
              {"CliPGC", c.cuenta},
              {"CliFormaPagoCodigo", c.forma},
              {"CliNumeroPlazos", c.plazos},
              {"CliDiasEntrePagos", c.plazos > 0 ? 30.0 : 0.0},
              {"CliFechaFacturaPrimerPago", c.plazos > 0 ? 30.0 : 0.0},
              {"RepresentanteCodigo", c.representante},
              {"CliIVA", c.regimen},
              {"CliExentoIRPF", c.sujeto},
              {"CliIRPF", 0.0}});
    }
    // The customers whose receipts the bank charges give it their accounts;
    // the others' receipts reach no bank file.
    for (const auto &[cliente, banco, entidad, sucursal, digito, cuenta] :
         {std::tuple{"0000000043", "Caja Rural", "3058", "0990", "27", "1234567890"},
          std::tuple{"0000000045", "Banco Río", "0049", "1500", "05", "0000098765"}})
        fila(data::RsCLIBANCOSDISP, "CLIBANCOSINDICE", {QString::fromLatin1(cliente), QString::fromLatin1(cuenta)},
             {{"CLIBANCOSCODIGO", cliente},
              {"CLIBANCOSBANCO", QString::fromUtf8(banco)},
              {"CLIBANCOSENTIDAD", entidad},
              {"CLIBANCOSSUCURSAL", sucursal},
              {"CLIBANCOSDIGITO", digito},
              {"CLIBANCOSCUENTA", cuenta},
              {"CLIBANCOSACTIVA", "1"}});
    // 73 is paid by a giro whose sales side is the customers' portfolio: its
    // receipts are payables all the same.
    const QString giro = formaPagoEnSuVentana("Giro 30 y 60 días");
    // 72 lets the shop's premises: its rent withholds 19 % (code 19, the
    // eighth of the supplier window's withholding list). Each card holds
    // its method's instalments and days, as the window proposes them.
    const struct {
        const char *codigo, *nombre;
        QString forma;
        double cuenta, sujeto, retencion, plazos;
    } proveedores[] = {
        {"0000000070", "Tornillería Norte", QStringLiteral("0010"), 4000000070.0, 0, 0, 1},
        {"0000000071", "Maderas Sur", QStringLiteral("0001"), 4000000071.0, 0, 0, 0},
        {"0000000072", "Inmuebles Ebro", QStringLiteral("0001"), 4100000072.0, 1, 8, 0},
        {"0000000073", "Cerrajería Alta", giro, 4000000073.0, 0, 0, 2},
        // The hardware shop that buys from the company sells to it too, under
        // its customer's number, as offices numbering both from 1 meet.
        {"0000000042", "Ferretería Sol", QStringLiteral("0010"), 4000000042.0, 0, 0, 1},
    };
    for (const auto &p : proveedores) {
        cuenta(QString::number(qint64(p.cuenta)).toLatin1().constData(), p.nombre);
        fila(data::RsProveedoresTabla, "ProvCodigoIndice", {QString::fromLatin1(p.codigo)},
             {{"ProvCodigo", p.codigo},
              {"ProvNombre", QString::fromUtf8(p.nombre)},
              {"ProvCif", "B87654321"},
              {"ProvCuentaPGC", p.cuenta},
              {"ProvFormaPagoCodigo", p.forma},
              {"ProvNumeroPlazos", p.plazos},
              {"ProvDiasEntrePagos", p.plazos > 0 ? 30.0 : 0.0},
              {"ProvFechaFacturaPrimerPago", p.plazos > 0 ? 30.0 : 0.0},
              {"ProvSujetoIrpf", p.sujeto},
              {"ProvPorcenirIrpf", p.retencion}});
    }
    // What the landlord bills: the month's rent, a service.
    cuenta("6210000000", "Arrendamientos y cánones");
    fila(data::RsArticulosTabla, "ArtCodigoIndice", {Maestros::Alquiler()},
         {{"ArtCodigo", Maestros::Alquiler()},
          {"Descripcion", "Alquiler del local"},
          {"TipoIVA", "1"},
          {"CuentaVentas", 7000000000.0},
          {"CuentaCompras", 6210000000.0},
          {"TipoEsServicio", "1"},
          {"Stock", 0.0}});
    for (const auto &a : kArticulos)
        fila(data::RsArticulosTabla, "ArtCodigoIndice", {QString::fromLatin1(a.codigo)},
             {{"ArtCodigo", a.codigo},
              {"Descripcion", QString::fromUtf8(a.descripcion)},
              {"TipoIVA", a.iva},
              {"CuentaVentas", 7000000000.0},
              {"CuentaCompras", 6000000000.0},
              {"TarifaPrecioVenta1", a.margenA},
              {"TarifaPrecioVenta2", a.margenB},
              {"TarifaPrecioVenta7", a.precio},
              {"TarifaPrecioVenta8", a.precioB},
              {"Stock", 0.0}});
    // The hammer's warranty, as the article window's «Días de garantía» stores it.
    fila(data::RsArticulosTabla, "ArtCodigoIndice", {Maestros::ConGarantia()},
         {{"FabricDiasGarantia", double(Maestros::DiasDeGarantia(Maestros::ConGarantia()))}});
}

// An article made in the workshop by its bill of materials, each component
// taken from warehouse 0001.
void escandallo(const QString &codigo, const QString &articulo, const char *descripcion, double precio,
                const std::vector<std::tuple<QString, const char *, double>> &componentes)
{
    fila(data::RsArticulosTabla, "ArtCodigoIndice", {articulo},
         {{"ArtCodigo", articulo},
          {"Descripcion", QString::fromUtf8(descripcion)},
          {"TipoIVA", "1"},
          {"CuentaVentas", 7000000000.0},
          {"CuentaCompras", 6000000000.0},
          {"TarifaPrecioVenta7", precio},
          {"TipoMateriaPrima", "0"},
          {"TipoEsServicio", "0"},
          {"Stock", 0.0}});
    data::BaseEscandallos->Execute(
        QStringLiteral("INSERT INTO ESCANTABLA (ESCANCODIGO, ESCANDESCRI, ESCANCODARTI) VALUES (?, ?, ?)"),
        {codigo, QString::fromUtf8(descripcion), articulo});
    for (const auto &[componente, nombre, unidades] : componentes)
        data::BaseEscandallos->Execute(
            QStringLiteral("INSERT INTO ESCANLINEAS (ESCANLINEACODIGO, ESCANLINEACODART, ESCANLINEADESART, "
                           "ESCANLINEAUNIDAD, ESCANLINEACODALMA) VALUES (?, ?, ?, ?, '0001')"),
            {codigo, componente, QString::fromUtf8(nombre), unidades});
}

// What the shop, the workshop and the office's other desks set up besides:
// the till's prices and seller, a bill of materials, an expense type and
// the customers' periodic items.
void maestrosDeOtrosPuestos()
{
    // The till's prices, VAT included, and the barcodes, as the article
    // window stores them.
    for (const QString &codigo : Maestros::Articulos())
        fila(data::RsArticulosTabla, "ArtCodigoIndice", {codigo},
             {{"TPVPrecio", double(Maestros::PrecioCaja(codigo)) / 100},
              {"ARTIMENSAJECODIGOBARRAS", Maestros::CodigoDeBarras(codigo)}});
    // The seller who works the till, with a password of her own, in its
    // one-way form at argon2id's least cost: she logs in at every till step.
    char clave[crypto_pwhash_STRBYTES];
    const QByteArray suya(Maestros::ClaveVendedora());
    if (sodium_init() < 0 || crypto_pwhash_str_alg(clave, suya.constData(), size_t(suya.size()), crypto_pwhash_OPSLIMIT_MIN,
                                                   crypto_pwhash_MEMLIMIT_MIN, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("no se puede cifrar la clave de la vendedora");
    fila(data::RsREPTABLA, "REPINDICE", {QStringLiteral("0002")},
         {{"REPCODIGO", "0002"}, {"REPDESCRI", "Marta Ruiz"}, {"REPTIPOREPRES", "2"},
          {"REPPASSWORD", QString::fromLatin1(clave)}});
    // She may take up to 15 % off a line, as the Permisos tab lets her.
    fila(data::RsPermisosRep, "PERMISOSINDICE", {QStringLiteral("0002")},
         {{"USUARIO", "0002"}, {"EDITADESCUENTO", "1"}, {"MAXDESCUENTO", 15.0}});
    // The till prints nothing when a ticket is paid; it leaves 100,00 for
    // change in the drawer.
    data::AbreBDCajas();
    fila(data::RsCAJASTABLA, "CAJASINDICE", {QStringLiteral("0001")},
         {{"CAJASIMPRIMETICCOBRAR", "0"}, {"CAJASREMANENTE", double(Maestros::RemanenteCaja()) / 100}});
    // Its customer display, two lines of twenty, on a serial port of the
    // till's group of devices.
    data::AbreBDDispositivos();
    fila(data::RsVisorTabla, "DispVisIndice", {QStringLiteral("0001")},
         {{"DispVisCodigo", "0001"},
          {"DispVisModelo", "4"},
          {"DispVisNumLineas", "2"},
          {"DispVisCaracLinea", "20"},
          {"DispVisBitsParada", 1.0},
          {"DispVisPuerto", Maestros::PuertoVisor().mid(3)},
          {"DispVisVelocidad", 9600.0},
          {"DispVisBitsDatos", 8.0},
          {"DispVisParidad", "N"},
          {"DispVisProtocolo", 0.0}});
    // Its ticket printer, on a serial port, through which the drawer opens.
    fila(data::RsImpresorasTabla, "DispImpIndice", {QStringLiteral("0001")},
         {{"DispImpCodigo", "0001"},
          {"DispImpNombre", "Impresora del mostrador"},
          {"dispimpTipoPuerto", "Serie"},
          {"DispImpPuerto", Maestros::PuertoImpresora()},
          {"DispImpVelocidad", 9600.0},
          {"DispImpBitsDatos", 8.0},
          {"DispImpParidad", "N"},
          {"DispImpProtocolo", 0.0},
          {"DispImpBitsParada", 1.0},
          {"DispImpNumeroColumnas", "42"},
          {"DispImpAbreCajon", QStringLiteral("p0") + QChar(0x19) + QChar(0xFA)}});
    // Its barcode reader, on a serial port as well: the seller also types
    // codes, or reads them with a scanner that types them.
    fila(data::RsLectorTabla, "DispLecIndice", {QStringLiteral("0001")},
         {{"DispLecCodigo", "0001"},
          {"DispLecNombre", "Lector del mostrador"},
          {"displecTipoConexion", "Serie"},
          {"DispLecPuerto", Maestros::PuertoLector().mid(3)},
          {"DispLecVelocidad", 9600.0},
          {"DispLecBitsDatos", 8.0},
          {"DispLecParidad", "N"},
          {"DispLecProtocolo", 0.0},
          {"DispLecBitsParada", "1"}});
    fila(data::RsGruposTabla, "DispGrpIndice", {QStringLiteral("0001")},
         {{"DispGrpVisor", "0001"}, {"DispGrpImpresora", "0001"}, {"DispGrpLector", "0001"}});
    // The workshop makes its finished orders into their customers' delivery
    // notes, as its options window ticks "Procesar".
    produccion::CreaClavesProduccion();
    RaizRegistro = 0;
    ESCRIBEREGISTRO(QStringLiteral("Software\\Kestrelon\\Torvex\\Produccion"), QStringLiteral("Check1"),
                    QStringLiteral("1"), 1);
    // A tool box, made in the workshop of a hammer, twenty nails and a glue;
    // a tool kit, made of a tool box (itself made in the workshop) and a manual.
    escandallo(Maestros::Escandallo(), Maestros::Fabricado(), "Caja de herramientas", 30.0,
               {{QStringLiteral("0000000002"), "Martillo", 1},
                {QStringLiteral("0000000001"), "Clavo de acero", 20},
                {QStringLiteral("0000000004"), "Cola blanca", 1}});
    escandallo(Maestros::EscandalloKit(), Maestros::Kit(), "Kit de bricolaje", 45.0,
               {{Maestros::Fabricado(), "Caja de herramientas", 1},
                {QStringLiteral("0000000003"), "Manual de bricolaje", 1}});
    // The electricity bill and the adviser's fee, paid from the bank.
    cuenta("6280000000", "Suministros");
    cuenta("6230000000", "Servicios de profesionales");
    cuenta("4751000015", "H.P. acreedora por retenciones practicadas");
    for (const finance::OperacionGasto &o : Maestros::OperacionesDeGasto())
        finance::GuardaOperacion(o);
    for (const Cuota &q : Maestros::Cuotas())
        fila(data::RsclientescycTabla, "clientescyccodigoindice",
             {QString::fromLatin1(q.articulo), QString::fromLatin1(q.cliente), q.linea},
             {{"clientescyccliente", q.cliente},
              {"clientescycarticulo", q.articulo},
              {"clientescylineas", q.linea},
              {"clientescycdescrip", QStringLiteral("Cuota de %1").arg(QLatin1String(q.articulo))},
              {"clientescycfecvcto", q.vencimiento},
              {"clientescycPE", q.periodo},
              {"clientescycprecio", q.precio},
              {"clientescycT", q.tipo},
              {"clientescycIM", "1"},
              {"clientescycRE", q.retencion},
              {"clientescycfecbaja", ""},
              {"clientescycunidades", q.unidades}});
}

// The lines of every document kind show the warehouse column, as the
// column configurator of the document window leaves it ticked: goods are
// bought into and sold from the second warehouse too.
void columnaDeAlmacen()
{
    for (const char *grupo : {"Presupuestos", "Pedidos", "Albaranes", "Facturas"})
        fila(data::RsCONFIGURADOC, "CONFIGURADOCINDICE", {QString::fromLatin1(grupo), 10.0},
             {{"CONFDOCUMENTO", grupo}, {"CONFCOLUMNA", 10.0}, {"CONFVALOR", 1.0}});
}

// Posted invoices may be corrected, on both sides: ticked in the company
// window as the refusal to correct one says; a second series is added there.
void permiteCorregirFacturas()
{
    session::EMPRESA e;
    e.Caja(QStringLiteral("Text14"))->setText(EmpresaSecuencia::Codigo());
    e.CARGAEMPRESA();
    ui::FlexGrid &fa = *e.fa();
    int marcadas = 0;
    for (int f = 1; f < fa.Rows(); ++f)
        if (fa.TextMatrix(f, 1).startsWith(QStringLiteral("Permitir modificar facturas"))) {
            fa.Select(f, 2);
            ASSERT_TRUE(fa.EditCell());
            fa.setEditText(QStringLiteral("Sí"));
            ASSERT_TRUE(fa.commitEdit());
            ++marcadas;
        }
    ASSERT_EQ(marcadas, 2);
    // The counter's series beside the main one, as the office adds it.
    e.Caja(QStringLiteral("Text23"))->setText(QStringLiteral("01"));
    e.Caja(QStringLiteral("Text24"))->setText(QStringLiteral("Mostrador"));
    e.Comando(QStringLiteral("GRABAR"));
}

} // namespace

// Every file below `origen` into `destino`, which is emptied first.
void CopiaCarpeta(const QString &origen, const QString &destino)
{
    QDir(destino).removeRecursively();
    QDir().mkpath(destino);
    QDirIterator it(origen, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString relativa = QDir(origen).relativeFilePath(ruta);
        if (it.fileInfo().isDir())
            QDir().mkpath(destino + u'/' + relativa);
        else
            QFile::copy(ruta, destino + u'/' + relativa);
    }
}

const QStringList &Maestros::Clientes()
{
    static const QStringList c{QStringLiteral("0000000042"), QStringLiteral("0000000043"),
                               QStringLiteral("0000000044"), QStringLiteral("0000000045"),
                               QStringLiteral("0000000046"), QStringLiteral("0000000047")};
    return c;
}

const QStringList &Maestros::Proveedores()
{
    static const QStringList p{QStringLiteral("0000000070"), QStringLiteral("0000000071"),
                               QStringLiteral("0000000073"), QStringLiteral("0000000042")};
    return p;
}

const std::vector<FormaDePago> &Maestros::FormasDePago()
{
    static const std::vector<FormaDePago> f{
        {"0008", "Giro 30 y 60", "0001", 2, 30, 30},
        {"0009", "Recibo a 30 días", "0001", 1, 30, 30},
        {"0010", "Pagaré a 30 días", "0002", 1, 30, 30},
    };
    return f;
}

const std::vector<Cuota> &Maestros::Cuotas()
{
    static const std::vector<Cuota> c{
        {"0000000044", "0000000003", "31/01/2026", "01", "1", "", 45.0, 1, 1},
        {"0000000043", "0000000004", "15/02/2026", "03", "1", "", 30.0, 1, 1},
        {"0000000043", "0000000002", "31/05/2026", "01", "1", "", 12.5, 2, 2},
        {"0000000046", "0000000003", "28/02/2026", "01", "1", "11", 60.0, 1, 1},
        {"0000000045", "0000000002", "31/03/2026", "", "3", "", 18.0, 1, 1},
    };
    return c;
}

const std::vector<finance::OperacionGasto> &Maestros::OperacionesDeGasto()
{
    static const std::vector<finance::OperacionGasto> o{
        {TipoGasto(),
         QStringLiteral("Suministro eléctrico"),
         {{1, "Base", "6280000000", "", "Debe"},
          {2, "Cta_IVA", "4720000021", "IVA soportado", "Debe"},
          {3, "Total", "5720000002", "", "Haber"}}},
        // 15 % is withheld of it.
        {TipoGastoConRetencion(),
         QStringLiteral("Asesoría con retención"),
         {{1, "Base", "6230000000", "", "Debe"},
          {2, "Cta_IVA", "4720000021", "IVA soportado", "Debe"},
          {3, "Cta_IRPF", "4751000015", "Retención", "Haber"},
          {4, "Total", "5720000002", "", "Haber"}}},
    };
    return o;
}

const std::vector<Maestros::Tasa> &Maestros::Tasas()
{
    static const std::vector<Tasa> t{
        {1, "General", 21.0, 0.0, nullptr},
        {2, "Reducido", 10.0, 0.0, nullptr},
        // The surcharges of rates 1 and 2, for a customer in the surcharge regime.
        {4, "General con recargo", 21.0, 5.2, nullptr},
        {5, "Reducido con recargo", 10.0, 1.4, nullptr},
        {11, "Profesionales", 15.0, 0.0, "1"},
        // The one the rents' return reads.
        {19, "Arrendamientos", 19.0, 0.0, "2"},
    };
    return t;
}

std::optional<Maestros::Tasa> Maestros::TasaDe(const QString &codigo)
{
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    for (const Tasa &t : Tasas())
        if (ok && t.codigo == n)
            return t;
    return std::nullopt;
}

namespace {

struct EnLaCaja {
    const char *articulo;
    qint64 centimos;
    const char *barras; // EAN-13, its check digit worked out
};
const EnLaCaja enLaCaja[] = {{"0000000001", 60, "8412345000010"},
                             {"0000000002", 1500, "8412345000027"},
                             {"0000000003", 2200, "8412345000034"},
                             {"0000000004", 405, "8412345000041"}};

const EnLaCaja *deLaCaja(const QString &articulo)
{
    for (const EnLaCaja &a : enLaCaja)
        if (articulo == QLatin1String(a.articulo))
            return &a;
    return nullptr;
}

} // namespace

qint64 Maestros::PrecioCaja(const QString &articulo)
{
    const EnLaCaja *a = deLaCaja(articulo);
    return a ? a->centimos : 0;
}

QString Maestros::CodigoDeBarras(const QString &articulo)
{
    const EnLaCaja *a = deLaCaja(articulo);
    return a ? QString::fromLatin1(a->barras) : QString();
}

Maestros::DeVenta Maestros::Venta(const QString &articulo)
{
    for (const ArticuloDeVenta &a : kArticulos)
        if (articulo == QLatin1String(a.codigo))
            return {QString::fromUtf8(a.descripcion), QString::fromLatin1(a.iva), a.precio, a.precioB, a.margenA, a.margenB};
    return {};
}

int Maestros::DiasDeGarantia(const QString &articulo) { return articulo == ConGarantia() ? 1095 : 0; }

QString Maestros::CuentaDelIva(const QString &codigoIva)
{
    const std::optional<Tasa> t = TasaDe(codigoIva);
    if (!t || t->clave)
        return QString();
    return QStringLiteral("477%1").arg(qint64(t->tipo), 7, 10, QLatin1Char('0'));
}

const QStringList &Maestros::Articulos()
{
    static const QStringList a{QStringLiteral("0000000001"), QStringLiteral("0000000002"),
                               QStringLiteral("0000000003"), QStringLiteral("0000000004")};
    return a;
}

EmpresaSecuencia::EmpresaSecuencia()
{
    recursos::InstalaRecursos();
    if (!QDir(carpetaCopia()).exists())
        preparaCopia();
}

EmpresaSecuencia::~EmpresaSecuencia() { Cierra(); }

void EmpresaSecuencia::preparaCopia()
{
    const session::EstadoSesion antes = session::estado();
    {
        test::InstalacionDePrueba instalacion(Codigo(), QStringLiteral("Comercial Peña, S.L."),
                                              QStringLiteral("ADMINISTRADOR"), Ejercicio());
        abreComoTorvex();
        maestros();
        maestrosDeOtrosPuestos();
        columnaDeAlmacen();
        permiteCorregirFacturas();
        CierraFicheros();
    }
    session::estado() = antes;
    CopiaCarpeta(test::programDir(), carpetaCopia() + QStringLiteral("/program"));
    CopiaCarpeta(test::registryDir(), carpetaCopia() + QStringLiteral("/registry"));
}

void EmpresaSecuencia::Abre(const QDate &dia)
{
    Cierra();
    CopiaCarpeta(carpetaCopia() + QStringLiteral("/program"), test::programDir());
    CopiaCarpeta(carpetaCopia() + QStringLiteral("/registry"), test::registryDir());
    AbreComoEstaba(dia, Ejercicio());
    // A fresh company: no line has come from anywhere yet.
    RegistroDeOrigenes().clear();
    DocumentosDeCuotas().clear();
    OlvidaLosTicketsDeLaCaja();
    OlvidaLaCopia();
    // Nor has any expense been typed.
    Tecleados().clear();
    TasasDadas().clear();
    FilasCopiadas().clear();
    FacturasImportadas().clear();
    NotasDeOrdenes().clear();
    FormasTecleadas().clear();
    NumerosUsados().clear();
    // Nor any master card, nor a line's warranty.
    ArticulosTecleados().clear();
    NombresDeArticulos().clear();
    CuentasTecleadas().clear();
    GarantiasTecleadas().clear();
    // Nor any receipt deleted, nor a bank's charges typed.
    RecibosBorrados().clear();
    CargosDelBancoTecleados().clear();
    VencimientosTecleados().clear();
    abierta_ = true;
}

void EmpresaSecuencia::AbreComoEstaba(const QDate &dia, const QString &ejercicio)
{
    session::estado() = session::EstadoSesion{};
    sesion() = Sesion{};
    FijaAhora(QDateTime(dia, QTime(10, 0)));
    session::mando().PaginaInicialCartera = 0;
    abreComoTorvex(ejercicio);
}

void EmpresaSecuencia::CierraFicheros()
{
    documents::FijaPasosContables(nullptr);
    documents::FijaCargaCompras(nullptr);
    documents::FijaGrabacionCompras(nullptr);
    data::CIERRABASES();
}

void EmpresaSecuencia::Conserva(const QString &carpeta) const { CopiaCarpeta(test::programDir(), carpeta); }

void EmpresaSecuencia::Guarda(const QString &carpeta)
{
    CopiaCarpeta(test::programDir(), carpeta + QStringLiteral("/program"));
    CopiaCarpeta(test::registryDir(), carpeta + QStringLiteral("/registry"));
}

void EmpresaSecuencia::Vuelve(const QString &carpeta, const session::EstadoSesion &estado, const Sesion &s,
                              const session::ValoresMando &mando)
{
    Cierra();
    CopiaCarpeta(carpeta + QStringLiteral("/program"), test::programDir());
    CopiaCarpeta(carpeta + QStringLiteral("/registry"), test::registryDir());
    session::estado() = estado;
    sesion() = s;
    session::mando() = mando;
    abreComoTorvex(s.EjercicioActivo);
    abierta_ = true;
}

std::function<void()> EmpresaSecuencia::Registros()
{
    // Every record Abre() clears, as it stands now.
    return [origenes = RegistroDeOrigenes(), cuotas = DocumentosDeCuotas(), tickets = RecuerdaLosTicketsDeLaCaja(),
            gastos = Tecleados(), tasas = TasasDadas(), copiadas = FilasCopiadas(),
            importadas = FacturasImportadas(), notas = NotasDeOrdenes(), formas = FormasTecleadas(), numeros = NumerosUsados(),
            articulos = ArticulosTecleados(), nombres = NombresDeArticulos(), cuentas = CuentasTecleadas(),
            garantias = GarantiasTecleadas(), borrados = RecibosBorrados(), cargos = CargosDelBancoTecleados(),
            vencimientos = VencimientosTecleados(), copia = RecuerdaLaCopia()] {
        RegistroDeOrigenes() = origenes;
        DocumentosDeCuotas() = cuotas;
        tickets();
        Tecleados() = gastos;
        TasasDadas() = tasas;
        FilasCopiadas() = copiadas;
        FacturasImportadas() = importadas;
        NotasDeOrdenes() = notas;
        FormasTecleadas() = formas;
        NumerosUsados() = numeros;
        ArticulosTecleados() = articulos;
        NombresDeArticulos() = nombres;
        CuentasTecleadas() = cuentas;
        GarantiasTecleadas() = garantias;
        RecibosBorrados() = borrados;
        CargosDelBancoTecleados() = cargos;
        VencimientosTecleados() = vencimientos;
        copia();
    };
}

OtroPrograma::OtroPrograma()
    : estado_(session::estado()), sesion_(sesion()), barra_(data::BarraPrincipal()), programa_(data::ProgramaEnCurso())
{
    // It starts as its own process does, with none of TORVEX's files open and
    // without TORVEX's main bar (whose year would name the files it opens):
    // its main window, if it has one, gives it its own.
    EmpresaSecuencia::CierraFicheros();
    data::FijaBarraPrincipal(nullptr);
}

OtroPrograma::~OtroPrograma()
{
    EmpresaSecuencia::CierraFicheros();
    session::estado() = estado_;
    sesion() = sesion_;
    // TORVEX's main bar, which the other program's main window took.
    data::FijaBarraPrincipal(barra_);
    data::FijaProgramaEnCurso(programa_);
    abreComoTorvex(sesion_.EjercicioActivo);
}

EnOtroEjercicio::EnOtroEjercicio(const QString &ejercicio)
{
    EmpresaSecuencia::CierraFicheros();
    abreComoTorvex(ejercicio);
}

void EmpresaSecuencia::Cierra()
{
    if (!abierta_)
        return;
    CierraFicheros();
    abierta_ = false;
}

} // namespace torvex::secuencia
