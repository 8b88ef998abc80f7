/*
 * Builds, for each test, a small company on disk, in the global session and in the global tables,
 * so that reports can be run and their paper read back. SetUp empties the company folder, creates
 * and opens the databases, stores the letterhead and sets up printers that write PDF files. A test
 * then adds rows with the static helpers, which write straight to the open tables, and runs the
 * dialog. It reads the result from the PDF that impresoras_ recorded, as text matched against
 * patterns. The helpers work only between SetUp and TearDown, while the tables are open.
 */
#pragma once

// A company with the files the report dialog prints from: the letterhead, a
// year of invoices, delivery notes, orders and quotations, the portfolio's
// receipts, customers and the postal codes; the shipped templates installed;
// two printers that print to PDF files.
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/Imagenes.h"
#include "data/companias/RecibosCartera.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Presupuestos.h"
#include "data/sesion/CodigosPostales.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/report/Impresoras.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/DialogosGuion.h"
#include "resources/Recursos.h"
#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace torvex::reports::test {

// One line of a document as a test writes it. The texts are UTF-8 and iva is a percentage;
// documento puts 21 into the first VAT class and any other value into the second, so lines should
// carry 21 or 10.
struct Linea {
    const char *codigo;
    const char *descripcion;
    double cantidad;
    double precio;
    double iva;
};

class EmpresaInformes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Closed first, because the folder holding the database files is deleted further down.
        data::CIERRABASES();
        // The parameters are global and outlive a test; a range or template left from the one
        // before would change what the dialog prints.
        report::parametrosInforme() = report::ParametrosInforme{};
        recursos::InstalaRecursos();
        // A failure here leaves SetUp before the folder is deleted, and googletest then skips the
        // test body.
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        // Each test starts from new files, so document numbers can repeat between tests without
        // meeting old rows.
        QDir(sesion().CarpetaEmpresa).removeRecursively();
        QDir().mkpath(sesion().CarpetaEmpresa);
        sesion().EjercicioActivo = QStringLiteral("2024");
        sesion().UsuarioActivo = QStringLiteral("ANA");
        session::estado().MonedaBase = QStringLiteral("Euros");
        // Each database is created, then opened, which makes the global tables ready for the
        // helpers. A test that needs further databases repeats this pattern itself.
        for (auto [crea, abre] : std::initializer_list<std::pair<void (*)(), void (*)()>>{
                 {data::CreaBDImagenes, data::AbreBDImagenes},
                 {data::CreaBDFacturas, data::AbreBDFacturas},
                 {data::CreaBDAlbaranes, data::AbreBDAlbaranes},
                 {data::CreaBDPedidos, data::AbreBDPedidos},
                 {data::CreaBDPresupuestos, data::AbreBDPresupuestos},
                 {data::CreaBDRecibosCartera, data::AbreBDRecibosCartera},
                 {data::CreaBDClientes, data::AbreBDClientes},
                 {data::CreaBDCodigosPostales, data::AbreBDCodigosPostales}}) {
            crea();
            abre();
        }
        // Writes through data::RsLOGOTIPO, so it has to follow the loop that opens the databases.
        membrete();
        salida_ = torvex::test::freshDir(QStringLiteral("impresiones"));
        // The order matters: with no preferred printer set, a job is expected on Oficina, the
        // first one.
        impresoras_ = std::make_unique<report::ImpresorasPrueba>(
            QStringList{QStringLiteral("Oficina"), QStringLiteral("Almacén")}, salida_);
    }

    // googletest runs this even after a failed assertion, so the next test finds the tables
    // closed.
    void TearDown() override
    {
        data::CIERRABASES();
        report::parametrosInforme() = report::ParametrosInforme{};
    }

    static void membrete()
    {
        QImage logo(240, 120, QImage::Format_RGB32);
        logo.fill(QColor(0x1e, 0x3a, 0x5f));
        QPainter p(&logo);
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 40, QFont::Bold));
        p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("FP"));
        p.end();
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        logo.save(&b, "PNG");
        dao::Recordset &rs = *data::RsLOGOTIPO;
        rs.AddNew();
        rs.setValue(QStringLiteral("LOGOCODIGO"), QStringLiteral("00001"));
        rs.setValue(QStringLiteral("LOGO"), png);
        rs.setValue(QStringLiteral("MENOMBRE"), QStringLiteral("Ferretería Peña S.L."));
        rs.setValue(QStringLiteral("MECIF"), QStringLiteral("B12345678"));
        rs.setValue(QStringLiteral("MEDOMICILIO"), QStringLiteral("Calle Mayor"));
        rs.setValue(QStringLiteral("MENUM"), QStringLiteral("14"));
        rs.setValue(QStringLiteral("MECP"), QStringLiteral("46001"));
        rs.setValue(QStringLiteral("MELOCALIDAD"), QStringLiteral("Valencia"));
        rs.setValue(QStringLiteral("MEPROVINCIA"), QStringLiteral("Valencia"));
        rs.setValue(QStringLiteral("METELEFONO"), QStringLiteral("963000000"));
        rs.setValue(QStringLiteral("MECORREOELECT"), QStringLiteral("tienda@ferreteriapena.es"));
        rs.setValue(QStringLiteral("empdatosregistro"),
                    QStringLiteral("Inscrita en el Registro Mercantil de Valencia, tomo 1234, folio 56, hoja V-7890."));
        rs.Update();
    }

    // A sales document with its lines, its VAT classes worked out from the
    // lines (21 % and 10 %) and its totals.
    // The first line carries the number of the document's first receipt.
    static void documento(dao::Recordset &cab, dao::Recordset &lin, const QString &h, const QString &l, double numero,
                          const QString &serie, const QString &fecha, const QString &cliente,
                          std::initializer_list<Linea> lineas, double bultos = 0, double recibo = 0)
    {
        // The header row stays open while the lines are written, since its bases and totals are
        // summed from them; cab.Update() at the end stores it. Field names are the prefix plus a
        // suffix: h FACTURA gives FACTURANumero, l FACTURAS2 gives FACTURAS2Linea.
        cab.AddNew();
        // Purchase documents have no free fields.
        auto pon = [&](const QString &campo, const QVariant &v) {
            if (cab.hasField(h + campo))
                cab.setValue(h + campo, v);
        };
        pon("Numero", numero);
        pon("Fecha", fecha);
        pon("Canal", serie);
        pon("Numcli", cliente);
        pon("Nombrecli", QStringLiteral("Construcciones Ñandú S.A."));
        pon("NifCliente", QStringLiteral("A87654321"));
        pon("Domiciliocli", QStringLiteral("Avenida del Puerto 8"));
        pon("Cpostalcli", QStringLiteral("46024"));
        pon("Loccli", QStringLiteral("Valencia"));
        pon("Nombrefpago", QStringLiteral("Recibo a 30 y 60 días"));
        pon("DireccionEnvio", QStringLiteral("Polígono Sur, nave 3"));
        pon("CodigoPosEnvio", QStringLiteral("46200"));
        pon("LocalidadEnvio", QStringLiteral("Paiporta"));
        pon("Telefonocli", QStringLiteral("961112233"));
        pon("CampoLibreDouble1", bultos);
        double base[2] = {0, 0};
        double suma = 0;
        int n = 0;
        for (const Linea &x : lineas) {
            const double importe = x.cantidad * x.precio;
            lin.AddNew();
            lin.setValue(l + "Numero", numero);
            lin.setValue(l + "Linea", double(++n));
            lin.setValue(l + "Canal", serie);
            lin.setValue(l + "CodArticulo", QString::fromUtf8(x.codigo));
            lin.setValue(l + "DesArticulo", QString::fromUtf8(x.descripcion));
            lin.setValue(l + "Cantidad", x.cantidad);
            lin.setValue(l + "Precio", x.precio);
            lin.setValue(l + "Iva", x.iva);
            lin.setValue(l + "Importe", importe);
            if (n == 1)
                lin.setValue(l + "DocuVa", recibo);
            lin.Update();
            base[x.iva == 21 ? 0 : 1] += importe;
            suma += importe;
        }
        // Amounts aren't rounded here. With lines of 37.20 and 97.80 at 21 % and 17.50 at 10 %,
        // the bases are 135.00 and 17.50, the VAT 28.35 and 1.75, and the total 182.60.
        const double cuota[2] = {base[0] * 0.21, base[1] * 0.10};
        pon("Bases1", base[0]);
        pon("PorCuotas1", 21.0);
        pon("Cuotas1", cuota[0]);
        pon("Bases2", base[1]);
        pon("PorCuotas2", 10.0);
        pon("Cuotas2", cuota[1]);
        pon("Suma", suma);
        pon("IVA", cuota[0] + cuota[1]);
        pon("Total", suma + cuota[0] + cuota[1]);
        cab.Update();
    }

    // The prefixes have to match the tables' field names: documento skips a header field that
    // doesn't exist, but sets line fields unchecked. recibo goes on the first line only and stays
    // 0 when the test names no receipt.
    static void factura(double numero, const QString &serie, const QString &fecha, std::initializer_list<Linea> lineas,
                        const QString &cliente = QStringLiteral("0000000007"), double recibo = 0)
    {
        documento(*data::TablaFacturas, *data::LineasFacturas, QStringLiteral("FACTURA"), QStringLiteral("FACTURAS2"),
                  numero, serie, fecha, cliente, lineas, 0, recibo);
    }

    static void albaran(double numero, const QString &serie, const QString &fecha, std::initializer_list<Linea> lineas,
                        double bultos = 0)
    {
        documento(*data::TablaAlbaranes, *data::LineasAlbaranes, QStringLiteral("ALBARAN"), QStringLiteral("ALBARAN2"),
                  numero, serie, fecha, QStringLiteral("0000000007"), lineas, bultos);
    }

    // A receipt of the portfolio for an invoice.
    static void recibo(const QString &numero, double factura, const QString &serie, const QDate &fechaFactura,
                       const QDate &vencimiento, double importe, double pendiente,
                       const QString &cliente = QStringLiteral("0000000007"))
    {
        // Carries the invoice's number and series, which tie it to the invoice. The invoice date
        // also serves as the receipt's own date.
        dao::Recordset &rs = *data::RsACUCARTERATABLA;
        rs.AddNew();
        rs.setValue(QStringLiteral("ACUCARTERAEJERCICIO"), QStringLiteral("2024"));
        rs.setValue(QStringLiteral("ACUCARTERACODIGO"), QStringLiteral("0001"));
        rs.setValue(QStringLiteral("ACUCARTERANUMRECIBO"), numero);
        rs.setValue(QStringLiteral("ACUCARTERAFECHARECIBO"), fechaFactura);
        rs.setValue(QStringLiteral("ACUCARTERAFACTURA"), factura);
        rs.setValue(QStringLiteral("ACUCARTERAFECHAFACTURA"), fechaFactura);
        rs.setValue(QStringLiteral("ACUCARTERAVENCIMIENTO"), vencimiento);
        rs.setValue(QStringLiteral("ACUCARTERACODIGOCLIENTE"), cliente);
        rs.setValue(QStringLiteral("ACUCARTERADESCRICLIENTE"), QStringLiteral("Construcciones Ñandú S.A."));
        rs.setValue(QStringLiteral("ACUCARTERAIMPORTE"), importe);
        rs.setValue(QStringLiteral("ACUCARTERAIMPPENDIENTE"), pendiente);
        rs.setValue(QStringLiteral("ACUCARTERACANAL"), serie);
        rs.Update();
    }

    // The full qualification reaches the support function; the bare name would call this method
    // again.
    static QString textoPdf(const QString &pdf) { return torvex::test::textoPdf(pdf); }

    // Some line of a PDF's text matches the pattern.
    static bool tieneLinea(const QString &texto, const QString &patron)
    {
        // With MultilineOption, ^ and $ match at every line of the text. \s also matches a line
        // break, so a pattern can run on into the next line.
        return QRegularExpression(patron, QRegularExpression::MultilineOption).match(texto).hasMatch();
    }

    // Stands in for the user: a test queues answers with Responde and checks Peticiones to see
    // that no dialog was asked for.
    ui::DialogosGuion guion_;
    QString salida_;
    // Built in SetUp once salida_ is known; it keeps a record of the jobs, in order, for the whole
    // test.
    std::unique_ptr<report::ImpresorasPrueba> impresoras_;
};

} // namespace torvex::reports::test
