/*
 * Brings the sales invoices of an MDB source file into the company's own invoice tables, then
 * posts their journal entry and payment and marks their lines as settled. LEERFACTURA gathers the
 * source lines by invoice number, checks each header against the rates, customers and invoices the
 * company has, and writes an accepted invoice in one unit of work, with its new articles and, when
 * asked, its posting. A row in FacturasTraspasadas records that an invoice came from an import;
 * that row decides whether an existing number may be overwritten, and it feeds the lists that
 * contable and SALDAFACTURAS walk. The set deEsteTraspaso_ carries the numbers handled in this run
 * from the first two to the last, so LEERFACTURA and contable have to run before SALDAFACTURAS.
 * The methods share the global recordsets of the data namespace, and a lookup there also moves the
 * current row that later reads depend on.
 */
#include "exchange/importacion/FacturasTraspasadas.h"
#include "exchange/importacion/Traspaso.h"

#include "data/Filas.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/companias/Empresas.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/PlanContable.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Telefonos.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/ventas/Facturas.h"
#include "documents/carga/CargaVentas.h"
#include "documents/contabilizacion/Asiento.h"
#include "documents/contabilizacion/AsientosDocumento.h"
#include "documents/contabilizacion/BorradoApuntes.h"
#include "data/empresa/Apuntes.h"
#include "documents/grabacion/AnexosDocumento.h"
#include "documents/grabacion/ClasesDocumento.h"
#include "documents/grabacion/EscrituraDocumento.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/DesgloseIva.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"

#include <QDir>
#include <QMap>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace torvex::exchange {

struct Traspaso::LineaOrigen {
    QVariant linea; // as read
    // The number parsed from linea, which is kept as read for the messages. It is 0 when linea
    // cannot be parsed, and fallos then holds the reason, so that 0 is not stored.
    double numeroLinea = 0;
    // What of it cannot be stored as the source holds it.
    QStringList fallos;
    QString articulo; // as read
    QString descripcion;
    double cantidad = 0;
    double precio = 0;
    // A code and not a rate: bandaDeLinea turns it into one of the header's three bands.
    QString iva;
    double importe = 0;
    // Also a code; tipoIrpf gives the percentage for it.
    QString irpf;
    // Worked out before the invoice is written: the VAT of the header's band
    // its code names, and the company's class key for it.
    double porIva = 0;
    double porRecargo = 0;
    double clave = 0;
};

namespace {

// Null becomes an empty string, so callers can trim, compare or parse the result without testing
// for null first.
QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// Lines whose invoice number is none, by the text they give.
struct LineasSinNumero {
    // The reason given for the last line read with this text; the lines themselves are only
    // counted.
    QString motivo;
    qint64 lineas = 0;
};

// A VAT rate and its surcharge, per cent.
struct TipoIva {
    double iva = 0;
    double recargo = 0;
};

// The company's VAT rows "1" to "10", in code order, each with the class key
// the document window gives a line at its rate (its AdonIVA).
struct FilaIvaEmpresa {
    TipoIva tipo;
    double clave = 0;
};

// Codes the table lacks are skipped, so a position in the result is not the code minus one: with
// rows 1, 2 and 4, the third entry is the row of code 4.
std::vector<FilaIvaEmpresa> tiposIvaEmpresa()
{
    std::vector<FilaIvaEmpresa> filas;
    for (int codigo = 1; codigo <= 10; ++codigo) {
        dao::RecordsetRef &t = data::RsIVATAB;
        if (!data::BuscaFila(t, QStringLiteral("INDIVA"), {QString::number(codigo)}))
            continue;
        // The rates are rounded here in the same way as claveDeTipo rounds the rate it looks for,
        // which is what lets it compare doubles with ==.
        filas.push_back({{RedondeaImporte(t->value("TipoIVA")), RedondeaImporte(t->value("RecaIVA"))},
                         NumeroDeValor(texto(t->value("AdonIVA")))});
    }
    return filas;
}

// A source line's VAT code 1, 2 or 3 names the band of its invoice's header
// whose rate and surcharge it bears; any other code bears none.
std::optional<size_t> bandaDeLinea(const QString &codigo)
{
    // The result is an index from zero into the band arrays: code "2" gives 1. An empty or unknown
    // code gives nullopt, and the caller then treats the line as untaxed.
    const double n = NumeroDeValor(codigo.trimmed());
    return n == 1 || n == 2 || n == 3 ? std::optional<size_t>(size_t(n) - 1) : std::nullopt;
}

// The class key of the first company row at that rate (and surcharge, when
// there is one): the document window keeps a stored line's rate and classes
// it by that key. A line bearing no tax needs no row.
std::optional<double> claveDeTipo(const std::vector<FilaIvaEmpresa> &filas, const TipoIva &t)
{
    const TipoIva buscado{RedondeaImporte(t.iva), RedondeaImporte(t.recargo)};
    // Table order decides between rows of equal rate. Looking for 21 without surcharge takes the
    // first row at 21 whatever its surcharge, while 21 with 5.2 needs a row that has both.
    for (const FilaIvaEmpresa &f : filas)
        if (f.tipo.iva == buscado.iva && (buscado.recargo == 0 || f.tipo.recargo == buscado.recargo))
            return f.clave;
    // Reached only when no row has a zero rate; if one has, its own key was returned above.
    if (buscado.iva == 0 && buscado.recargo == 0)
        return 0.0;
    // No value means that the rate is unknown to the company, and LEERFACTURA then leaves the
    // whole invoice out.
    return std::nullopt;
}

QString porCiento(double v)
{
    // Up to 15 significant digits without trailing zeros, and a decimal comma: 5.2 reads "5,2 %"
    // and 21 reads "21 %".
    return QString::number(v, 'g', 15).replace(u'.', u',') + QStringLiteral(" %");
}

QString sinFilaDeTipo(const TipoIva &t)
{
    return QStringLiteral("ningún tipo de IVA de la empresa es del %1%2 (Archivo → Datos Tributación → Tipos IVA/IGIC).")
        .arg(porCiento(t.iva), t.recargo == 0 ? QString() : QStringLiteral(" con un recargo del ") + porCiento(t.recargo));
}

double tipoIrpf(const QString &codigo)
{
    const QString c = codigo.trimmed();
    // Any code but these three, an empty one included, gives a rate of 0.
    return c == QLatin1String("11") ? 20 : c == QLatin1String("12") ? 1 : c == QLatin1String("13") ? 2 : 0;
}

// The source's date as the company's documents write it.
QDate fechaOrigen(const QVariant &v)
{
    // An invalid date is how this function says "no date"; LEERFACTURA tests isValid() and skips
    // the invoice.
    if (v.isNull())
        return QDate();
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate();
    // Ten characters hold a full date, so a time written after it is dropped: "31/12/2020
    // 00:00:00" is read as "31/12/2020".
    return FechaDeTexto(v.toString().trimmed().left(10));
}


// The main bar's series is the one the document engine reads: "00" while the
// imported invoices are posted, the user's again afterwards.
class SerieCero {
public:
    // The tool may be missing, in which case canal_ is null and both the constructor and the
    // destructor do nothing.
    SerieCero() : canal_(data::HerramientaBanda(QStringLiteral("CANAL")))
    {
        if (canal_) {
            antes_ = canal_->Text();
            canal_->setText(QStringLiteral("00"));
        }
    }
    // Being a destructor, it gives the user's series back also when posting throws.
    ~SerieCero()
    {
        if (canal_)
            canal_->setText(antes_);
    }
    // A copy would put the old text back when it died, while the first object still counted on
    // "00".
    SerieCero(const SerieCero &) = delete;
    SerieCero &operator=(const SerieCero &) = delete;

private:
    ui::CommandBarTool *canal_;
    QString antes_;
};


// Everything stored of an imported invoice, header and lines: a re-import
// that changes none of it leaves its entries alone.
QVariantList huellaFactura(double numero)
{
    QVariantList v;
    // The lines are read in line number order, so two fingerprints of unchanged data compare
    // equal. Values are appended without their column names, header first; a line added or removed
    // changes the length of the list and so counts as a change too.
    for (const char *sql : {"SELECT * FROM FacturaTabla WHERE FACTURANumero = ? AND FACTURACanal = '00'",
                            "SELECT * FROM FACTURASLineas WHERE FACTURAS2Numero = ? AND FACTURAS2Canal = '00' "
                            "ORDER BY FACTURAS2Linea"}) {
        dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(QString::fromLatin1(sql),
                                                                 dao::RecordsetType::Snapshot, {numero});
        for (; !rs->eof(); rs->MoveNext())
            for (int i = 0; i < rs->fieldCount(); ++i)
                v << rs->value(i);
        rs->Close();
    }
    return v;
}

// What posting an invoice reads more than once: held for reading while its
// unit runs, not locked anew at each read.
std::vector<dao::DatabaseRef> lecturasDePosteo()
{
    return {data::BaseTiposIva,    data::BaseClientes, data::BaseBloqueos,   data::BaseTelefonos,
            data::BaseCaducidades, data::BaseEmpresas, data::BaseComisiones, data::BaseArticulos};
}

QString conceptoPago(const QString &documento)
{
    // contabilizaFactura uses this text both to write the payment and to find the old one when
    // posting again. A change of wording would keep payments stored earlier from being matched by
    // their concept.
    return QStringLiteral("Pago Ntra.Fra. ") + documento;
}

} // namespace

// Creates the article a line names when the company lacks it, with its sales and purchase
// accounts. It has to run inside the invoice's unit and before lineasFactura, which looks the
// article up again and leaves out a line whose article is not there. The ordinal belongs to the
// caller and numbers the new articles of the whole run.
void Traspaso::articuloDeLinea(const LineaOrigen &l, qint64 &ordinal)
{
    const QString codigo = l.articulo.trimmed();
    dao::RecordsetRef &a = data::RsArticulosTabla;
    // An empty code creates nothing here; lineasFactura then decides on that line by its own
    // lookup.
    if (codigo.isEmpty() || data::BuscaFila(a, QStringLiteral("ArtCodigoIndice"), {codigo}))
        return;
    // The length is that of the text as read, blanks included, because that is the text stored in
    // ArtCodigo; the trimmed code serves for lookups and messages.
    if (l.articulo.size() > 10) {
        // No article to store: no ordinal and no accounts for it.
        anota(quien_, QStringLiteral("el código de artículo «%1» no cabe en diez caracteres").arg(l.articulo));
        return;
    }
    // The text up to the first line break is the description, the rest the details.
    const QString d = l.descripcion;
    qsizetype p = d.indexOf(QStringLiteral("\r\n"));
    // Without a line break, a text of up to 50 characters is all description and leaves the
    // details empty. A longer one is split after its 49th character, so 60 characters give 49 of
    // description and 11 of details.
    if (p < 0)
        p = d.size() > 50 ? 49 : d.size();
    QString descripcion = d.left(p);
    if (descripcion.size() > 50) {
        anota(quien_, QStringLiteral("la descripción del artículo %1 se ha cortado a 50 caracteres").arg(codigo));
        descripcion = descripcion.left(50);
    }
    const int digitos = sesion().DigitosCuenta;
    // Both accounts are built from the ordinal this article will take, which is advanced only
    // after the row is stored. Either result may be empty when the number does not fit the
    // company's account length.
    const std::optional<double> ventas = CuentaDeParte(QStringLiteral("700"), ordinal + 1, digitos);
    const std::optional<double> compras = CuentaDeParte(QStringLiteral("600"), ordinal + 1, digitos);
    a->AddNew();
    pon(*a, "ArtCodigo", l.articulo, true);
    pon(*a, "Descripcion", descripcion);
    pon(*a, "Detalles", d.mid(p));
    pon(*a, "Familia", QStringLiteral("0001"));
    pon(*a, "DescripcionFamilia", QStringLiteral("Familia Principal"));
    pon(*a, "TipoIVA", QStringLiteral("1"));
    // Both accounts or neither: an article for which only one fits is stored without any, and no
    // account is opened in the plan for it.
    if (ventas && compras) {
        pon(*a, "CuentaVentas", *ventas);
        pon(*a, "CuentaCompras", *compras);
    } else {
        anota(quien_, QStringLiteral("el artículo %1 queda sin cuentas: no caben en %2 dígitos").arg(codigo).arg(digitos));
    }
    a->Update();
    ++ordinal;
    // The accounts follow the stored article, within the same unit.
    if (ventas && compras) {
        // Formatting with 'f' and no decimals writes the account in full digits. The default
        // format of QString::number keeps six significant digits and would turn 7000000001 into
        // "7e+09".
        for (const auto &[numero, titulo] : {std::pair{*ventas, QStringLiteral("Ventas ")},
                                             std::pair{*compras, QStringLiteral("Compras ")}})
            cuentaPlan(QString::number(numero, 'f', 0), titulo + descripcion);
    }
}

// Turns the source lines into register lines, adding them to r.lineas and their numbers to
// e.numerosLinea. It works in two passes because DesglosaIva takes all the lines of the invoice
// together, so the amounts of one line are known only once the full list is built.
void Traspaso::lineasFactura(const QList<LineaOrigen> &lineas, documents::RegistroDocumento &r,
                             documents::EscrituraRegistro &e)
{
    struct Articulo {
        QVariant descripcion, detalles, cuenta;
    };
    // The lists escritas, articulos and iva run in parallel, and desglose.lineas is read with the
    // same index. A line skipped for want of its article must enter none of them, or later lines
    // would take the tax of their neighbours. The pointers lead into the caller's list, which has
    // to stay unchanged until the end.
    QList<const LineaOrigen *> escritas;
    QList<Articulo> articulos;
    std::vector<documents::LineaIva> iva;
    dao::RecordsetRef &a = data::RsArticulosTabla;
    for (const LineaOrigen &l : lineas) {
        if (!data::BuscaFila(a, QStringLiteral("ArtCodigoIndice"), {l.articulo.trimmed()})) {
            anota(quien_, QStringLiteral("la línea %1 nombra el artículo «%2», que no existe: no se ha traspasado")
                              .arg(texto(l.linea), l.articulo.trimmed()));
            continue;
        }
        escritas << &l;
        // Copied now, since the lookup for the next line moves the shared recordset to another
        // row.
        articulos << Articulo{a->value("Descripcion"), a->value("Detalles"), a->value("CuentaVentas")};
        // Keyed as the document engine keys the stored line's class.
        documents::LineaIva v;
        v.clase = documents::ClaveClaseIva(l.clave, l.porIva);
        v.tipo = double(std::lround(l.clave));
        v.porIva = l.porIva;
        v.porRecargo = l.porRecargo;
        v.porIrpf = tipoIrpf(l.irpf);
        v.importe = documents::Importe::DeCifra(l.importe);
        iva.push_back(std::move(v));
    }
    const documents::DesgloseIva desglose = documents::DesglosaIva(iva);
    using C = documents::ColumnasLinea;
    for (qsizetype i = 0; i < escritas.size(); ++i) {
        const LineaOrigen &l = *escritas[i];
        const Articulo &art = articulos[i];
        const documents::RepartoLinea &parte = desglose.lineas[size_t(i)];
        documents::LineaRegistro x;
        x.articulo = l.articulo;
        x.descripcion = texto(art.descripcion);
        x.detalle = texto(art.detalles);
        x.cantidad = l.cantidad;
        x.precio = l.precio;
        // The VAT column carries the surcharge too, as the document window keeps it.
        x.iva = l.porIva + l.porRecargo;
        x.cuotaIva = parte.cuota + parte.recargo;
        x.regIva = l.clave;
        x.porRecargo = l.porRecargo;
        x.cuotaRecargo = parte.recargo;
        x.cuotaIrpf = parte.irpf;
        // Taken from the breakdown's input, so the stored percentage is the one the withheld
        // amount was worked out with.
        x.irpf = iva[size_t(i)].porIrpf;
        x.conImporte = true;
        x.importe = documents::Importe::DeCifra(l.importe);
        x.almacen = QStringLiteral("0001");
        x.sinNumero = 0;
        // An article without an account leaves the line's unset.
        if (art.cuenta.isNull())
            x.sinNumero |= quint64(1) << C::CuentaVentas;
        else
            x.cuentaVentas = QString::number(art.cuenta.toDouble(), 'f', 0);
        r.lineas.push_back(std::move(x));
        // Kept in step with r.lineas: entry i is the line number of register line i. LEERFACTURA
        // also uses this list to decide which stored lines survive a second import.
        e.numerosLinea.push_back(l.numeroLinea);
    }
}

// Works in three passes: the lines are grouped by invoice, the header numbers of the active year
// are counted, and then each header is checked and written. The checks that refuse an invoice come
// before its unit is opened, so a refused one leaves the stored data untouched. With conAsiento a
// new or unposted invoice is posted in the same unit; one already posted is posted again if its
// contents change, whatever the flag says.
void Traspaso::LEERFACTURA(bool conAsiento)
{
    const QString fichero = QDir(carpeta_).filePath(QStringLiteral("FAC-%1.MDB").arg(empresa_));
    std::unique_ptr<BaseOrigen> base = AbreBaseOrigen(fichero);
    TablaOrigen *facturas = tabla(base.get(), QStringLiteral("FACTURA"));
    TablaOrigen *lineas = tabla(base.get(), QStringLiteral("FACLINE"));
    if (!facturas || !lineas) {
        informe_.fallos << QStringLiteral("No se han podido leer las facturas de %1.").arg(QDir::toNativeSeparators(fichero));
        // The entry is keyed by the address of the base, which the unique_ptr frees on leaving the
        // function, so it has to be removed on every way out, as it is here and at the other
        // exits.
        tablas_.remove(base.get());
        return;
    }
    if (!AbreBDTraspasos()) {
        informe_.fallos << QStringLiteral("No se ha podido abrir Traspasos.MDB de la empresa: no se ha traspasado "
                                          "ninguna factura.");
        tablas_.remove(base.get());
        return;
    }
    // The lines by invoice number, in the source's order; those whose
    // invoice number is none, by the text they give.
    QHash<qint64, QList<LineaOrigen>> porFactura;
    // Holds one entry for each row that a later one replaced. It feeds the notes about repeated
    // lines and the line count of invoices without a header.
    QHash<qint64, QList<double>> repetidas;
    QMap<QString, LineasSinNumero> sinNumero;
    lineas->Orden(QStringLiteral("FACLIN"));
    for (lineas->Primero(); !lineas->Fin(); lineas->Siguiente()) {
        const QVariant numero = lineas->Valor(QStringLiteral("FCFANU"));
        LineaOrigen l;
        l.linea = lineas->Valor(QStringLiteral("FCNULI"));
        // A line without either number is noted and dropped at once. As it cannot be tied to a
        // line of an invoice, it does not refuse one either.
        if (numero.isNull() || l.linea.isNull()) {
            anota(QString(), QStringLiteral("Una línea de factura sin número de factura o de línea no se ha traspasado."));
            continue;
        }
        QString motivo;
        const std::optional<double> factura =
            LeeCifra(numero, Cifra::Documento, QStringLiteral("el número de factura (FCFANU)"), &motivo);
        if (!factura) {
            // Grouped by the trimmed text, so lines with the same unusable number give one note
            // with a count instead of one note each.
            LineasSinNumero &s = sinNumero[numero.toString().trimmed()];
            s.motivo = motivo;
            ++s.lineas;
            continue;
        }
        // Each value the line stores, as the source holds it; one that cannot
        // be stored so refuses the line's invoice.
        const auto lee = [&](const char *campo, Cifra como, const QString &nombre) {
            const std::optional<double> v = LeeCifra(lineas->Valor(QString::fromLatin1(campo)), como,
                                                     QStringLiteral("%1 (%2)").arg(nombre, QLatin1String(campo)),
                                                     &motivo);
            // The 0 returned in place of the value is not stored: a line with an entry in fallos
            // makes LEERFACTURA refuse its whole invoice.
            if (!v)
                l.fallos << motivo;
            return v.value_or(0);
        };
        l.numeroLinea = lee("FCNULI", Cifra::Linea, QStringLiteral("el número de línea"));
        const QString deLinea = QStringLiteral(" de la línea %1").arg(texto(l.linea));
        l.articulo = lineas->Texto(QStringLiteral("FCCO1"));
        l.descripcion = lineas->Texto(QStringLiteral("FCDE1"));
        l.cantidad = lee("FCUNIDADES1", Cifra::Numero, QStringLiteral("la cantidad") + deLinea);
        l.precio = lee("FCHON1", Cifra::Importe, QStringLiteral("el precio") + deLinea);
        l.iva = lineas->Texto(QStringLiteral("FCIM1"));
        l.importe = lee("FCTOTUDS1", Cifra::Importe, QStringLiteral("el importe") + deLinea);
        l.irpf = lineas->Texto(QStringLiteral("FCIP1"));
        // A line number the invoice has already is stored over the line
        // before: only the last row of it is the invoice's, and its VAT
        // is shared out among the lines that are stored.
        const qint64 clave = qint64(*factura);
        QList<LineaOrigen> &suyas = porFactura[clave];
        // Two rows are taken as the same line only when both were read without a failure. A faulty
        // row stays in the list beside the other, so its reasons still reach the header check
        // instead of vanishing under a good row.
        const auto repetida = std::find_if(suyas.begin(), suyas.end(), [&](const LineaOrigen &x) {
            return x.fallos.isEmpty() && l.fallos.isEmpty() && x.numeroLinea == l.numeroLinea;
        });
        if (repetida == suyas.end()) {
            suyas << l;
            continue;
        }
        // The newer row takes the place of the older one in the list, so the position of the line
        // does not change.
        repetidas[clave] << l.numeroLinea;
        *repetida = l;
    }
    // The invoice numbers the headers give (and the texts of those that give
    // none), so that lines of no invoice are told apart.
    QSet<qint64> conCabecera;
    QSet<QString> textosRechazados;
    cargaClientes();
    const std::vector<FilaIvaEmpresa> tiposEmpresa = tiposIvaEmpresa();
    const int ejercicio = int(NumeroDeValor(sesion().EjercicioActivo));
    // The year serves in two forms: the integer is compared with invoice dates, while the trimmed
    // text is the key under which FacturasTraspasadas stores it.
    const QString anoActivo = sesion().EjercicioActivo.trimmed();
    const qint64 total = facturas->Filas();
    // The ordinal lives for the whole run and not for one invoice, so that new articles of
    // different invoices do not ask for the same accounts.
    qint64 cuenta = 0, ordinal = 0, deOtroAnio = 0;
    facturas->Orden(QStringLiteral("INDDOC"));
    // A number the source gives twice in the year is stored over itself, so
    // only its last row is the invoice: the rows before it are not worked
    // out at all, or their figures would meet the last row's lines.
    QHash<qint64, qint64> filasDeNumero;
    for (facturas->Primero(); !facturas->Fin(); facturas->Siguiente()) {
        const std::optional<double> n =
            LeeCifra(facturas->Valor(QStringLiteral("FCFAC")), Cifra::Documento, QStringLiteral("FCFAC"));
        const QDate f = fechaOrigen(facturas->Valor(QStringLiteral("FCFEC")));
        // This condition has to match the checks made before the countdown in the main loop. A row
        // counted here but skipped there would leave the count above zero at the last valid row,
        // and the invoice would be passed over.
        if (n && f.isValid() && f.year() == ejercicio)
            ++filasDeNumero[qint64(*n)];
    }
    for (facturas->Primero(); !facturas->Fin(); facturas->Siguiente()) {
        ++cuenta;
        const QString fcfac = facturas->Texto(QStringLiteral("FCFAC"));
        rotulo(QStringLiteral("Traspasando Factura ") + fcfac);
        // A whole percentage: row 1 of 3 gives 33. The cap at 100 covers a walk that meets more
        // rows than Filas() announced.
        if (avisos_.progreso)
            avisos_.progreso(std::min(100.0, std::nearbyint(double(cuenta) * 100.0 / double(total))));
        QString sinNumeroPorque;
        const std::optional<double> leido = LeeCifra(facturas->Valor(QStringLiteral("FCFAC")), Cifra::Documento,
                                                     QStringLiteral("el número (FCFAC)"), &sinNumeroPorque);
        const double numero = leido.value_or(0);
        if (leido)
            conCabecera.insert(qint64(numero));
        else
            textosRechazados.insert(fcfac.trimmed());
        const QString quien = leido ? QStringLiteral("Factura %1").arg(numero, 0, 'f', 0)
                                    : QStringLiteral("Factura «%1»").arg(fcfac.trimmed());
        const QDate fecha = fechaOrigen(facturas->Valor(QStringLiteral("FCFEC")));
        if (!fecha.isValid()) {
            anota(quien, QStringLiteral("no tiene fecha: no se ha traspasado"));
            continue;
        }
        // Each invoice goes into the files of its own year, with that year active.
        if (fecha.year() != ejercicio) {
            ++deOtroAnio;
            continue;
        }
        // Counts down the rows of this number. If the source gives 15 three times, the count goes
        // to 2 and then 1, both skipped, and reaches 0 at the third row, which is the one
        // imported.
        if (leido && --filasDeNumero[qint64(numero)] > 0) {
            anota(quien, QStringLiteral("está repetida en el origen: se ha traspasado la última"));
            continue;
        }
        // Every figure as the source holds it, or the invoice stays out whole.
        QStringList noGuardables;
        if (!leido)
            noGuardables << sinNumeroPorque;
        // Reads on after a failure and collects the reasons, so the report names all the
        // unreadable figures of an invoice at once. The 0 it returns meanwhile goes no further
        // than the check below.
        const auto cifraDe = [&](const QString &campo, Cifra como, const QString &nombre) {
            QString motivo;
            const std::optional<double> v =
                LeeCifra(facturas->Valor(campo), como, QStringLiteral("%1 (%2)").arg(nombre, campo), &motivo);
            if (!v)
                noGuardables << motivo;
            return v.value_or(0);
        };
        std::array<TipoIva, 3> bandas;
        struct Banda {
            double base = 0, cuota = 0, recargo = 0, irpf = 0;
        };
        std::array<Banda, 3> deBanda;
        for (int b = 1; b <= 3; ++b) {
            const QString k = QString::number(b);
            bandas[size_t(b - 1)] = {
                cifraDe(QStringLiteral("TIPOI") + k, Cifra::Numero, QStringLiteral("el tipo de IVA ") + k),
                cifraDe(QStringLiteral("TIPOR") + k, Cifra::Numero, QStringLiteral("el tipo de recargo ") + k)};
            Banda &d = deBanda[size_t(b - 1)];
            d.base = cifraDe(QStringLiteral("BASE0") + k, Cifra::Importe, QStringLiteral("la base ") + k);
            d.cuota = cifraDe(QStringLiteral("CUOII") + k, Cifra::Importe, QStringLiteral("la cuota de IVA ") + k);
            d.recargo = cifraDe(QStringLiteral("CUOIR") + k, Cifra::Importe, QStringLiteral("el recargo ") + k);
            d.irpf = cifraDe(QStringLiteral("CUAAA") + k, Cifra::Importe, QStringLiteral("la retención ") + k);
        }
        const double suma = cifraDe(QStringLiteral("FCTOT2"), Cifra::Importe, QStringLiteral("la suma"));
        const double iva = cifraDe(QStringLiteral("FCIVA"), Cifra::Importe, QStringLiteral("el IVA"));
        const double irpf = cifraDe(QStringLiteral("FCIRPF"), Cifra::Importe, QStringLiteral("la retención"));
        const double totalFactura = cifraDe(QStringLiteral("FCTOTAL"), Cifra::Importe, QStringLiteral("el total"));
        // A copy of the list, which the loop below completes with rates and keys; porFactura keeps
        // the lines as they were read and is still counted at the end.
        QList<LineaOrigen> deLaFactura = leido ? porFactura.value(qint64(numero)) : QList<LineaOrigen>();
        for (const LineaOrigen &l : deLaFactura)
            noGuardables << l.fallos;
        if (!noGuardables.isEmpty()) {
            informe_.fallos << quien + QStringLiteral(": ") + noGuardables.join(QStringLiteral("; ")) + QLatin1Char('.');
            continue;
        }
        const QString nif = facturas->Texto(QStringLiteral("FCNIF"));
        // An empty tax number is not looked up at all and counts as no customer.
        const std::optional<QString> cliente = nif.trimmed().isEmpty() ? std::nullopt : clientePorNif(nif, QString());
        if (!cliente) {
            anota(quien, QStringLiteral("ningún cliente tiene el NIF «%1»: no se ha traspasado").arg(nif.trimmed()));
            continue;
        }
        const bool existe =
            data::BuscaFila(data::TablaFacturas, QStringLiteral("FacturaNumIndice"), {numero, QStringLiteral("00")});
        const bool traspasada = data::BuscaFila(RsFacturasTraspasadas, QStringLiteral("TRASIndice"),
                                                {anoActivo, numero, QStringLiteral("00")});
        // Two facts decide. Neither present: a new invoice. Both present: it is overwritten.
        // Marked but absent from the invoices: it is written again under the mark it has. Present
        // but unmarked: it belongs to the office and is left alone.
        if (existe && !traspasada) {
            informe_.fallos << quien + QStringLiteral(": ya hay una factura con ese número en la serie 00 que no "
                                                      "viene de un traspaso; se ha dejado como estaba.");
            continue;
        }
        // Each line keeps its band's rate. A rate the company's VAT table
        // lacks has no class the document window knows: the invoice stays out.
        std::array<std::optional<double>, 3> claveDeBanda;
        std::optional<TipoIva> sinFila;
        for (LineaOrigen &l : deLaFactura) {
            const std::optional<size_t> banda = bandaDeLinea(l.iva);
            // A line whose code names no band gets a rate of 0 and a surcharge of 0, for which
            // claveDeTipo always finds a key.
            const TipoIva t = banda ? bandas[*banda] : TipoIva{};
            const std::optional<double> clave = claveDeTipo(tiposEmpresa, t);
            if (!clave) {
                // The first rate without a row is enough to refuse the invoice, so a report names
                // one missing rate at a time.
                sinFila = t;
                break;
            }
            l.porIva = t.iva;
            l.porRecargo = t.recargo;
            l.clave = *clave;
            if (banda)
                claveDeBanda[*banda] = *clave;
        }
        if (sinFila) {
            informe_.fallos << quien + QStringLiteral(": ") + sinFilaDeTipo(*sinFila);
            continue;
        }
        // Written over again, what hangs on its lines goes in its unit too.
        const documents::DocumentoGuardado guardada{QStringLiteral("FACT"), numero, QStringLiteral("00")};
        std::vector<dao::DatabaseRef> bases =
            abiertas({data::BaseFacturas, BaseTraspasos, data::BaseArticulos, data::BaseContadores,
                      data::BasePlanContable, data::BaseExportTxt, data::BaseApuntes, data::BaseComisiones});
        if (traspasada)
            for (const dao::DatabaseRef &b : documents::BasesDeAnexos(guardada, documents::UsoAnexos::Reescritura))
                if (std::find(bases.begin(), bases.end(), b) == bases.end())
                    bases.push_back(b);
        try {
            graba(quien, bases,
                  {&data::TablaFacturas, &data::LineasFacturas, &RsFacturasTraspasadas, &data::RsArticulosTabla,
                   &data::RsContadorTabla, &data::RsCOMISIONESTAB},
                  [&] {
                      // A posted invoice that the source corrected is posted again over
                      // its own entries in this unit, so the ledger follows what it says.
                      const bool contabilizada =
                          data::BuscaFila(data::TablaFacturas, QStringLiteral("FacturaNumIndice"),
                                          {numero, QStringLiteral("00")}) &&
                          NumeroDeValor(texto(data::TablaFacturas->value("FACTURANumeroAsiento"))) != 0;
                      // Taken before anything is written in this unit, as it is the state the
                      // result is compared with after the rewrite.
                      const QVariantList antes = contabilizada ? huellaFactura(numero) : QVariantList();
                      dao::RecordsetRef &c = data::RsClientesTabla;
                      data::BuscaFila(c, QStringLiteral("CliCodigoIndice"), {*cliente});
                      const auto campo = [&c](const char *n) { return texto(c->value(n)); };
                      using H = documents::CabeceraRegistro;
                      using R = documents::TotalesRegistro;
                      using L = documents::LineaRegistro;
                      documents::RegistroDocumento r;
                      H &h = r.cabecera;
                      h.fecha = TextoDeFecha(fecha);
                      h.tercero = *cliente;
                      h.nombre = campo("CliNombre");
                      h.nif = campo("CliCif");
                      h.domicilio = campo("CliDireccion");
                      h.codigoPostal = campo("CliCodPostal");
                      h.localidad = campo("CliCodPostalLocali");
                      // Only "B" means bank; any other value, an empty one included, gives cash.
                      const bool banco = facturas->Texto(QStringLiteral("CAJABA")).trimmed() == QLatin1String("B");
                      h.formaPago = banco ? QStringLiteral("0002") : QStringLiteral("0001");
                      h.nombreFormaPago = banco ? QStringLiteral("Giro") : QStringLiteral("Contado");
                      h.plazos = QStringLiteral("1");
                      h.diasEntrePagos = h.diasDesdeFactura = h.diaPrimerPago = h.diaSegundoPago = QStringLiteral("0");
                      // The base and the amounts are copied whether or not a line bears the band;
                      // only the key and the two rates depend on it. The arrays hold three bands,
                      // so resumen must not be longer than that.
                      for (size_t b = 0; b < r.resumen.size(); ++b) {
                          // The key its lines share. A band no line bears keeps
                          // no key and no rates, as the document window stores
                          // a class it does not have.
                          const std::optional<double> &clave = claveDeBanda[b];
                          const TipoIva tipo = clave ? bandas[b] : TipoIva{};
                          documents::ResumenClase &resumen = r.resumen[b];
                          resumen.tipo = clave.value_or(0);
                          resumen.base = deBanda[b].base;
                          resumen.porIva = tipo.iva;
                          resumen.cuota = deBanda[b].cuota;
                          resumen.porRecargo = tipo.recargo;
                          resumen.recargo = deBanda[b].recargo;
                          resumen.irpf = deBanda[b].irpf;
                      }
                      // The source's own figures, as it printed them.
                      r.totales.suma = documents::Importe::DeCifra(suma);
                      r.totales.iva = documents::Importe::DeCifra(iva);
                      r.totales.irpf = documents::Importe::DeCifra(irpf);
                      r.totales.total = documents::Importe::DeCifra(totalFactura);

                      documents::EscrituraRegistro e;
                      e.numero = numero;
                      e.serie = QStringLiteral("00");
                      // The source's stock is its own: the import moves none.
                      e.sinStock = true;
                      e.conocidos.cabecera = {&H::fecha,          &H::tercero,        &H::telefono,
                                              &H::nombre,         &H::nif,            &H::domicilio,
                                              &H::codigoPostal,   &H::localidad,      &H::formaPago,
                                              &H::nombreFormaPago, &H::plazos,        &H::diasEntrePagos,
                                              &H::diasDesdeFactura, &H::diaPrimerPago, &H::diaSegundoPago};
                      e.conocidos.totales = {&R::suma, &R::iva, &R::irpf, &R::total};
                      // The discounts and fee the source has none of are
                      // written too: a line the office gave one is the
                      // source's again when imported again.
                      e.conocidos.lineas = {&L::articulo,   &L::descripcion, &L::detalle,    &L::cantidad,
                                            &L::precio,     &L::iva,         &L::cuotaIva,   &L::regIva,
                                            &L::porRecargo, &L::cuotaRecargo, &L::cuotaIrpf, &L::irpf,
                                            &L::importe,    &L::almacen,     &L::cuentaVentas, &L::descuento,
                                            &L::descuento2, &L::cuotaDesc,  &L::tasaPuntoVerde};
                      // The source's bank: its name as it wrote it and its
                      // account, not one of the customer's.
                      e.propios.cabecera = [&](dao::Recordset &f) {
                          pon(f, "FACTURABANCO", facturas->Texto(QStringLiteral("FCNOBA")).left(35));
                          // Trimmed before being cut, so that leading blanks do not use up the
                          // four places. Whether this field is empty later decides, in
                          // contabilizaFactura and saldaFactura, between cash and bank.
                          pon(f, "FACTURAENTIDAD", facturas->Texto(QStringLiteral("FCENTI")).trimmed().left(4));
                          pon(f, "FACTURASUCURSAL", facturas->Texto(QStringLiteral("FCSUCU")).trimmed().left(4));
                          pon(f, "FACTURADIGITO", facturas->Texto(QStringLiteral("FCDIGI")).trimmed().left(2));
                          pon(f, "FACTURACC", facturas->Texto(QStringLiteral("FCCUEN")).trimmed().left(10));
                          // Imported again, it is what the source says now:
                          // a general discount or expenses typed in the office
                          // since would stand beside the source's totals.
                          if (traspasada)
                              for (const char *cero : {"FACTURADescuetocomer", "FACTURADescuentos",
                                                       "FACTURAGastosFinancieros", "FACTURAGastosFinancierosImp"})
                                  if (NumeroDeValor(texto(f.value(cero))) != 0)
                                      f.setValue(cero, 0.0);
                      };

                      // The mark is written in the same unit as the invoice, so a failure leaves
                      // neither. On a second import the row is there already and is not added
                      // again.
                      if (!traspasada) {
                          RsFacturasTraspasadas->AddNew();
                          pon(*RsFacturasTraspasadas, "TRASEjercicio", anoActivo, true);
                          pon(*RsFacturasTraspasadas, "TRASNumero", numero, true);
                          pon(*RsFacturasTraspasadas, "TRASCanal", QStringLiteral("00"), true);
                          pon(*RsFacturasTraspasadas, "TRASOrigen",
                              QStringLiteral("VelQuor %1 factura %2").arg(empresa_, fcfac.trimmed()).left(50));
                          RsFacturasTraspasadas->Update();
                      }
                      // All the articles are created before any line is built, because
                      // lineasFactura finds them through the same table.
                      for (const LineaOrigen &l : deLaFactura)
                          articuloDeLinea(l, ordinal);
                      lineasFactura(deLaFactura, r, e);
                      for (const double repetida : repetidas.value(qint64(numero)))
                          anota(quien, QStringLiteral("la línea %1 está repetida en el origen: se ha traspasado la última")
                                           .arg(repetida, 0, 'f', 0));
                      if (traspasada)
                          for (documents::LineaRegistro &x : r.lineas)
                              x.descuento2 = 0.0;
                      // From here on the stored lines hold the source's figures; the clean-up
                      // below, the counter and the posting all build on this write.
                      documents::EscribeRegistro(*documents::ClaseVentasDe(QStringLiteral("FACT")), r, e);
                      // Lines the office added since the last import are not the source's:
                      // every line but those just written goes, whatever their numbers.
                      if (traspasada) {
                          QString escritas;
                          QVariantList p{numero};
                          for (const double n : e.numerosLinea) {
                              escritas += escritas.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
                              p << n;
                          }
                          QString sql = QStringLiteral("DELETE FROM FACTURASLineas WHERE FACTURAS2Numero = ? AND "
                                                       "FACTURAS2Canal = '00'");
                          // When no line was written the clause is left out, as an empty list is
                          // not valid SQL, and the DELETE removes all the lines of the invoice.
                          if (!escritas.isEmpty())
                              sql += QStringLiteral(" AND FACTURAS2Linea NOT IN (%1)").arg(escritas);
                          data::BaseFacturas->Execute(sql, p);
                          // A commission the office gave a line follows what the line says now.
                          documents::RehaceComisionesRegistro(*documents::ClaseVentasDe(QStringLiteral("FACT")), r, e);
                          // A serial number stays with its line's article, not with another.
                          documents::SueltaAnexosDeLineasCambiadas(guardada);
                      }

                      // The counter is only raised, never brought back.
                      dao::RecordsetRef &k = data::RsContadorTabla;
                      // With the counter at 120, importing invoice 95 leaves it at 120 and
                      // importing 130 raises it to 130. If series "00" has no counter row, nothing
                      // is created.
                      if (data::BuscaFila(k, QStringLiteral("IdContadorIndice"), {QStringLiteral("00")}) &&
                          k->value("EmpNumFacturaVentas").toDouble() < numero) {
                          k->Edit();
                          k->setValue("EmpNumFacturaVentas", numero);
                          k->Update();
                      }
                      // Posted in this unit as well: the invoice lands with its
                      // entry and its payment, or not at all.
                      if (conAsiento && !contabilizada) {
                          SerieCero serie;
                          documents::Documento d;
                          try {
                              contabilizaFactura(numero, d, false);
                          } catch (const documents::AsientoRechazado &e) {
                              // The handler around graba takes only dao::Error. Left as it is, the
                              // refusal would pass it by and end the whole import instead of this
                              // one invoice.
                              throw dao::Error(dao::err::InvalidOperation, QString::fromUtf8(e.what()));
                          }
                          saldaFactura(numero);
                      }
                      // Compared after the write and the deletion of surplus lines, so it sees the
                      // invoice in its final form. An import that stores the same values again
                      // leaves the entries alone.
                      if (contabilizada && huellaFactura(numero) != antes) {
                          SerieCero serie;
                          documents::Documento d;
                          QString motivo;
                          try {
                              contabilizaFactura(numero, d, true);
                          } catch (const documents::AsientoRechazado &e) {
                              motivo = QString::fromUtf8(e.what());
                          } catch (const dao::Error &e) {
                              motivo = e.description();
                          }
                          // Throwing here makes the unit fail, so the invoice keeps its former
                          // contents together with its former entries, and the ledger and the
                          // invoice do not drift apart.
                          if (!motivo.isEmpty())
                              throw dao::Error(dao::err::InvalidOperation,
                                               QStringLiteral("estaba contabilizada y ha cambiado, pero no se ha "
                                                              "actualizado porque su asiento no se puede grabar de "
                                                              "nuevo: ") + motivo);
                          // Both numbers are read from the row that contabilizaFactura has just
                          // updated.
                          anota(quien, QStringLiteral("estaba contabilizada y ha cambiado: su asiento %1 y su pago %2 "
                                                      "se han vuelto a grabar con lo que dice ahora")
                                           .arg(texto(data::TablaFacturas->value("FACTURANumeroAsiento")),
                                                texto(data::TablaFacturas->value("FACTURANumeroAsientoDos"))));
                      }
                  },
                  lecturasDePosteo());
        } catch (const dao::Error &) {
            // An invoice whose unit fails is neither counted nor added to deEsteTraspaso_; the
            // loop goes on with the next one.
            continue;
        }
        // Reached only once the unit has ended without error. SALDAFACTURAS reads this set to tell
        // the invoices of this run from those posted earlier.
        deEsteTraspaso_.insert(numero);
        if (traspasada)
            ++informe_.actualizados;
        else
            ++informe_.anadidos;
    }
    // Lines no invoice of the source takes: none of them is stored.
    const auto ninguna = [](qint64 n) {
        // The count is put into the text only from two lines up, as the singular has its own
        // wording.
        return n == 1 ? QStringLiteral("no se ha traspasado su línea")
                      : QStringLiteral("no se ha traspasado ninguna de sus %1 líneas").arg(n);
    };
    // A text that some header also gives belongs to that header, so it is not reported as lines
    // without an invoice. Both sides were trimmed before the comparison.
    for (auto it = sinNumero.cbegin(); it != sinNumero.cend(); ++it)
        if (!textosRechazados.contains(it.key()))
            anota(QStringLiteral("Líneas de la factura «%1»").arg(it.key()),
                  it->motivo + QStringLiteral("; ") + ninguna(it->lineas));
    QList<qint64> sinCabecera;
    for (auto it = porFactura.cbegin(); it != porFactura.cend(); ++it)
        if (!conCabecera.contains(it.key()))
            sinCabecera << it.key();
    // QHash keeps no order of its own; sorting makes the notes come out by ascending invoice
    // number.
    std::sort(sinCabecera.begin(), sinCabecera.end());
    // Replaced rows are counted as well as kept ones: three lines held and one replaced are
    // reported as four, the number of rows the source has.
    for (const qint64 n : sinCabecera)
        anota(QStringLiteral("Factura %1").arg(n),
              QStringLiteral("no está en las facturas del origen; ")
                  + ninguna(porFactura.value(n).size() + repetidas.value(n).size()));
    if (deOtroAnio == 1)
        informe_.avisos << QStringLiteral("1 factura de otro ejercicio no se ha traspasado: se traspasa con el "
                                          "ejercicio de su fecha activo.");
    else if (deOtroAnio > 1)
        informe_.avisos << QStringLiteral("%1 facturas de otros ejercicios no se han traspasado: cada una se traspasa "
                                          "con el ejercicio de su fecha activo.")
                               .arg(deOtroAnio);
    tablas_.remove(base.get());
}

// Lists the invoices marked as imported for the active year in series "00", by ascending number.
// No value means that the list could not be read, while an empty list means that there is nothing
// to do; the callers stop at once on the former.
std::optional<QList<double>> Traspaso::facturasTraspasadas()
{
    if (!AbreBDTraspasos())
        return std::nullopt;
    QList<double> numeros;
    try {
        dao::RecordsetRef rs = BaseTraspasos->OpenRecordset(
            QStringLiteral("SELECT TRASNumero FROM FacturasTraspasadas WHERE TRASEjercicio = ? AND TRASCanal = '00' "
                           "ORDER BY TRASNumero"),
            dao::RecordsetType::Snapshot, {sesion().EjercicioActivo.trimmed()});
        for (; !rs->eof(); rs->MoveNext())
            numeros << rs->value(0).toDouble();
        rs->Close();
    } catch (const dao::Error &e) {
        informe_.fallos << QStringLiteral("No se han podido leer las facturas traspasadas: ") + e.description();
        return std::nullopt;
    }
    return numeros;
}


// Posts one stored invoice and its payment in full, then writes both entry numbers back to the
// header. Every failure is thrown, possibly after some entries were written, so it has to run
// inside a unit that graba can undo. It also needs the main bar on series "00", which the callers
// ensure with a SerieCero. With deNuevo the old entries are deleted first.
void Traspaso::contabilizaFactura(double numero, documents::Documento &d, bool deNuevo)
{
    const QString documento = documents::DocumentoAsiento(numero);
    dao::RecordsetRef &f = data::TablaFacturas;
    if (!data::BuscaFila(f, QStringLiteral("FacturaNumIndice"), {numero, QStringLiteral("00")}))
        throw dao::Error(dao::err::NoCurrentRecord, QStringLiteral("no está en las facturas"));
    // What is needed from the row is copied out at the start, since the calls below work with
    // shared recordsets and the current row is not relied on after them.
    const QString fecha = texto(f->value("FACTURAFecha")).trimmed();
    const double total = f->value("FACTURATotal").toDouble();
    const bool porBanco = !texto(f->value("FACTURAENTIDAD")).trimmed().isEmpty();
    const QString cliente = texto(f->value("FACTURANumcli")).trimmed();
    const QString pagoGuardado = texto(f->value("FACTURANumeroAsientoDos")).trimmed();
    const int digitos = sesion().DigitosCuenta;
    // The accounts are filled with zeros to the company's length: with 8 digits, cash is 57000000
    // and the bank is 57200001. The lower bound of 0 keeps a very short length from asking for a
    // negative number of zeros.
    const QString caja = QStringLiteral("570") + QString(std::max(0, digitos - 3), u'0');
    const QString banco = QStringLiteral("572") + QString(std::max(0, digitos - 4), u'0') + QStringLiteral("1");

    documents::LimpiaDocumento(d);
    // LeerFacturas receives nothing but the document, so the date and number have to be shown in
    // it first, after the clearing that would wipe them.
    documents::MuestraTexto(d, &documents::CabeceraRegistro::fecha, fecha);
    documents::MuestraTexto(d, &documents::CabeceraRegistro::numeroMostrado, QString::number(qint64(numero)));
    documents::LeerFacturas(d);
    if (d.DocumentoCargado != 1)
        throw dao::Error(dao::err::NoCurrentRecord, QStringLiteral("no se ha podido leer"));
    // Posted again over its own entries: they leave the journal first and
    // their numbers are kept.
    double numeroPago = 0;
    if (deNuevo) {
        documents::BorraApuntes(d, documents::LeeRegistro(d));
        // The document, the series and the concept are passed along with the stored number, which
        // ties the deletion to the payment of this invoice.
        numeroPago = documents::BorraApuntesDeConcepto(pagoGuardado, documento, QStringLiteral("00"),
                                                       conceptoPago(documento));
    }
    // The qualification matters: inside this class a bare contable would name the method
    // Traspaso::contable.
    documents::contable(d, documents::LeeRegistro(d));
    // An empty entry number after posting means that no entry was made, so the invoice must not be
    // marked as posted.
    if (d.NumeroAsientoActual.trimmed().isEmpty())
        throw dao::Error(dao::err::InvalidOperation, QStringLiteral("no tiene nada que contabilizar"));
    if (!data::BuscaFila(data::RsClientesTabla, QStringLiteral("CliCodigoIndice"), {cliente}))
        throw dao::Error(dao::err::NoCurrentRecord, QStringLiteral("no está su cliente %1").arg(cliente));
    documents::Asiento a;
    // The payment bears the date of the invoice and its whole total: an imported invoice is taken
    // as paid in full on the day it was issued.
    a.fecha = fecha;
    a.documento = documento;
    a.canal = QStringLiteral("00");
    a.deQue = QStringLiteral("el pago de la factura ") + documento;
    const QString concepto = conceptoPago(documento);
    const QString cuentaCliente = QString::number(data::RsClientesTabla->value("CliPGC").toDouble(), 'f', 0);
    const documents::Importe pagado = documents::Importe::DeCifra(total);
    // Both lines carry the same amount on opposite sides, so the entry balances: for a total of
    // 121, 121 goes to the bank or cash account and 121 to the customer's.
    a.lineas.push_back({1, true, porBanco ? banco : caja, pagado, QString(), QString(), concepto});
    a.lineas.push_back({2, false, cuentaCliente, pagado, QString(), QString(), concepto});
    const QString pago = documents::GrabaAsiento(a, numeroPago);
    // The invoice row is looked up again because Edit works on the current row, and the posting
    // above may have moved it.
    data::BuscaFila(f, QStringLiteral("FacturaNumIndice"), {numero, QStringLiteral("00")});
    f->Edit();
    // A non-zero value in this field is what LEERFACTURA, contable and SALDAFACTURAS take to mean
    // that the invoice is posted.
    pon(*f, "FACTURANumeroAsiento", d.NumeroAsientoActual.trimmed());
    pon(*f, "FACTURANumeroAsientoDos", pago);
    f->Update();
}

// Posts the imported invoices of the active year that have no entry yet, whether they came in
// during this run or an earlier one. Each has its own unit, so one that fails does not undo those
// before it.
void Traspaso::contable()
{
    const std::optional<QList<double>> numeros = facturasTraspasadas();
    if (!numeros)
        return;
    SerieCero serie;
    // One document serves for all the invoices, as contabilizaFactura clears it before each use.
    documents::Documento d;
    qint64 cuenta = 0;
    for (double numero : *numeros) {
        ++cuenta;
        rotulo(QStringLiteral("Contabilizando Factura %1").arg(numero, 0, 'f', 0));
        if (avisos_.progreso)
            avisos_.progreso(std::min(100.0, std::nearbyint(double(cuenta) * 100.0 / double(numeros->size()))));
        dao::RecordsetRef &f = data::TablaFacturas;
        // The mark in FacturasTraspasadas can outlive the invoice, so a number without an invoice
        // is passed over in silence.
        if (!data::BuscaFila(f, QStringLiteral("FacturaNumIndice"), {numero, QStringLiteral("00")}))
            continue;
        // Posted once: a second run leaves the invoice and its entries alone
        // (a re-import that changes it posts it again itself).
        if (NumeroDeValor(texto(f->value("FACTURANumeroAsiento"))) != 0)
            continue;
        const QString quien = QStringLiteral("Factura %1").arg(numero, 0, 'f', 0);
        // The invoice, the journal counter and what its entries write; no
        // receipts, stock or VAT book.
        const std::vector<dao::DatabaseRef> bases = abiertas(
            {data::BaseFacturas, data::BaseContadores, data::BaseApuntes, data::BasePlanContable, data::BaseExportTxt});
        try {
            graba(quien, bases, {&data::TablaFacturas, &data::RsContadorTabla},
                  [&] {
                      try {
                          contabilizaFactura(numero, d, false);
                      } catch (const documents::AsientoRechazado &e) {
                          // Turned into a dao::Error so that the handler below catches it and the
                          // loop goes on to the next invoice.
                          throw dao::Error(dao::err::InvalidOperation, QString::fromUtf8(e.what()));
                      }
                  },
                  lecturasDePosteo());
            // Recorded so that SALDAFACTURAS settles the invoice although it now counts as posted.
            deEsteTraspaso_.insert(numero);
        } catch (const dao::Error &) {
            continue;
        }
    }
}

// Marks the lines of one invoice as settled. It opens no unit of its own and leaves errors to the
// caller, so LEERFACTURA can run it in the same unit as the posting.
void Traspaso::saldaFactura(double numero)
{
    if (!data::BuscaFila(data::TablaFacturas, QStringLiteral("FacturaNumIndice"), {numero, QStringLiteral("00")}))
        return;
    // 1 in cash, 2 through a bank.
    const double marca = texto(data::TablaFacturas->value("FACTURAENTIDAD")).trimmed().isEmpty() ? 1 : 2;
    // Only lines whose mark is null or 0 are touched. A mark set before is kept, and running this
    // twice on the same invoice changes nothing the second time.
    data::BaseFacturas->Execute(QStringLiteral("UPDATE FACTURASLineas SET FACTURAS2DocuVa = ? WHERE FACTURAS2Numero = ? "
                                               "AND FACTURAS2Canal = '00' AND (FACTURAS2DocuVa IS NULL OR "
                                               "FACTURAS2DocuVa = 0)"),
                                {marca, numero});
}

// Settles the imported invoices of the active year, reading the numbers from FacturasTraspasadas
// and not from the source file. An unposted invoice is settled too; a posted one only if this run
// imported or posted it.
void Traspaso::SALDAFACTURAS()
{
    const std::optional<QList<double>> numeros = facturasTraspasadas();
    if (!numeros)
        return;
    qint64 cuenta = 0;
    for (double numero : *numeros) {
        ++cuenta;
        rotulo(QStringLiteral("Traspasando Factura %1").arg(numero, 0, 'f', 0));
        if (avisos_.progreso)
            avisos_.progreso(std::min(100.0, std::nearbyint(double(cuenta) * 100.0 / double(numeros->size()))));
        if (!data::BuscaFila(data::TablaFacturas, QStringLiteral("FacturaNumIndice"), {numero, QStringLiteral("00")}))
            continue;
        // Settled with its posting, once: an invoice an earlier run posted
        // was settled then, and the lines typed in the window since stay as
        // they were typed.
        if (NumeroDeValor(texto(data::TablaFacturas->value("FACTURANumeroAsiento"))) != 0 &&
            !deEsteTraspaso_.contains(numero))
            continue;
        // Each invoice is settled in its own unit, and an error in one does not keep the following
        // ones from being settled.
        try {
            graba(QStringLiteral("Factura %1").arg(numero, 0, 'f', 0), abiertas({data::BaseFacturas}),
                  {&data::LineasFacturas}, [&] { saldaFactura(numero); });
        } catch (const dao::Error &) {
        }
    }
}

} // namespace torvex::exchange
