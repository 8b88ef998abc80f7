#include "finance/expenses/EscrituraGastos.h"

#include "finance/expenses/OperacionesGasto.h"

#include "data/Filas.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/FormasPago.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/compras/ComprasFacturas.h"
#include "data/contabilidad/AsientoContable.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "documents/carga/AperturaDocumento.h"
#include "documents/contabilizacion/BorradoApuntes.h"
#include "documents/flujo/BorradoDocumento.h"
#include "documents/grabacion/ClasesDocumento.h"
#include "documents/grabacion/EscrituraDocumento.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/dao/ValueCodec.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace torvex::finance {

namespace {

using E = EntradaGastos;
using documents::Importe;

const QString TituloGastos = QStringLiteral("TorVex.- Gestión de Gastos");

QString serieActual()
{
    if (ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL")))
        return canal->Text().trimmed();
    return QStringLiteral("GS");
}

// An amount as the fields that still take a double want it.
std::optional<double> comoDouble(const std::optional<Importe> &v)
{
    return v ? std::optional<double>(v->Double()) : std::nullopt;
}

// A code cell: the number it begins with ("07" is 7).
double codigo(const QString &celda)
{
    return dao::ValueCodec::leadingNumber(celda);
}

// The rate and surcharge of a code of the rates table.
std::optional<std::pair<double, double>> tasas(double codigo)
{
    if (!data::BuscaFila(data::RsIVATAB, QStringLiteral("INDIVA"), {QString::number(qint64(codigo))}))
        return std::nullopt;
    return std::pair{data::RsIVATAB->value(QStringLiteral("TipoIVA")).toDouble(),
                     data::RsIVATAB->value(QStringLiteral("RecaIVA")).toDouble()};
}

QString texto(const dao::RecordsetRef &rs, const char *campo)
{
    return data::TextoDeCampo(rs, campo).value_or(QString());
}

QString numeroTexto(double n, int ancho)
{
    return QString::number(n, 'f', 0).rightJustified(ancho, u'0');
}

bool abierta(const dao::DatabaseRef &db)
{
    return db.isSet() && db->isOpen();
}

// The files one expense writes: the invoice, the counters, the expense
// article, and the journal with the chart and the export file the journal
// writer keeps in step.
std::vector<dao::DatabaseRef> basesDelGasto()
{
    std::vector<dao::DatabaseRef> bases;
    for (const dao::DatabaseRef *db : {&data::BaseComprasFacturas, &data::BaseContadores, &data::BaseArticulos,
                                       &data::BaseApuntes, &data::BasePlanContable, &data::BaseExportTxt})
        if (abierta(*db))
            bases.push_back(*db);
    return bases;
}

// The posting template of an operation type; none when it is not stored.
std::vector<LineaPlantilla> plantilla(const QString &operacion)
{
    const std::optional<OperacionGasto> o = LeeOperacion(operacion);
    return o ? o->lineas : std::vector<LineaPlantilla>{};
}

// Takes the lines of an entry out of the journal before it is posted again;
// false, with the user told, when one of them lies in a locked period.
bool borraAsiento(const QString &asiento)
{
    if (!abierta(data::BaseApuntes))
        return true;
    dao::RecordsetRef rs = data::BaseApuntes->OpenRecordset(
        QStringLiteral("SELECT FechaAsiento FROM lineaapunte WHERE NumeroAsiento = ?"), dao::RecordsetType::Snapshot,
        {asiento});
    bool bloqueado = false;
    for (; !rs->eof() && !bloqueado; rs->MoveNext()) {
        const QDate fecha = ui::LeeFecha(rs->value(0).toString().trimmed());
        bloqueado = data::CompruebaBloqueoPeriodo(asiento, QString::number(fecha.isValid() ? fecha.month() : 0));
    }
    rs->Close();
    if (bloqueado) {
        ui::dialogos().MsgBox(QStringLiteral("El periodo o apunte que está intentando grabar está bloqueado"),
                              ui::vbOKOnly | ui::vbInformation, QStringLiteral("TorVex.- Grabación de Apuntes"));
        return false;
    }
    documents::QuitaExportacionDeAsiento(asiento);
    data::BaseApuntes->Execute(QStringLiteral("DELETE FROM lineaapunte WHERE NumeroAsiento = ?"), {asiento});
    return true;
}

// The account of a template line: its own when it is a full account code,
// else the supplier's, else the general creditors' one; the latter two are
// put in the chart when it lacks them.
QString cuentaDeLinea(const LineaPlantilla &t, const FilaGasto &fila)
{
    const QString propia = t.cuenta.trimmed();
    const int ancho = sesion().DigitosCuenta;
    if (!propia.isEmpty() && propia.size() >= ancho)
        return propia;
    data::CuentaEnCurso c;
    if (data::BuscaFila(data::RsProveedoresTabla, QStringLiteral("ProvCodigoIndice"), {fila.proveedor.trimmed()})) {
        const double cuenta = data::RsProveedoresTabla->value(QStringLiteral("ProvCuentaPGC")).toDouble();
        c.NumCuenta = cuenta == 0 ? QString() : QString::number(cuenta, 'f', 0);
        c.Titulo = texto(data::RsProveedoresTabla, "ProvNombre");
    } else {
        c.NumCuenta = QStringLiteral("41").leftJustified(ancho, u'0');
        c.Titulo = QStringLiteral("Acreedores");
    }
    data::EscribeCuentaPlan(c);
    return c.NumCuenta;
}

// The full account a template posts the base to; "" for none.
QString cuentaDeLaBase(const std::vector<LineaPlantilla> &lineas)
{
    for (const LineaPlantilla &t : lineas)
        if (t.tipo.trimmed() == QLatin1String("Base") && t.cuenta.trimmed().size() >= sesion().DigitosCuenta)
            return t.cuenta.trimmed();
    return {};
}

// The amount of the expense a template line posts, by its kind; a line of
// no known kind posts nothing.
Importe importeDeLinea(const LineaPlantilla &t, const FilaGasto &fila)
{
    static const std::pair<const char *, std::optional<Importe> FilaGasto::*> columnas[] = {
        {"Base", &FilaGasto::base}, {"Cta_IVA", &FilaGasto::cuotaIva}, {"Cta_Recargo", &FilaGasto::recargo},
        {"Cta_IRPF", &FilaGasto::cuotaIrpf}, {"Total", &FilaGasto::total}};
    for (const auto &[tipo, columna] : columnas)
        if (t.tipo.trimmed() == QLatin1String(tipo))
            return (fila.*columna).value_or(Importe());
    return Importe();
}

QString importeTexto(Importe v)
{
    return ui::FormateaNumero(v.Double(), QStringLiteral("#,##0.00"));
}

// Why the entry `lineas` would post for the expense does not balance;
// nothing when it does or when there are no lines.
std::optional<QString> descuadre(const FilaGasto &fila, const QString &operacion,
                                 const std::vector<LineaPlantilla> &lineas)
{
    if (lineas.empty())
        return std::nullopt;
    Importe debe, haber;
    for (const LineaPlantilla &t : lineas)
        (t.debhab.trimmed() == QLatin1String("Debe") ? debe : haber) += importeDeLinea(t, fila);
    if (debe == haber)
        return std::nullopt;
    // Named by what has nowhere to go, when that is why.
    static const std::pair<const char *, std::pair<const char *, std::optional<Importe> FilaGasto::*>> partes[] = {
        {"Cta_IVA", {"el IVA", &FilaGasto::cuotaIva}},
        {"Cta_Recargo", {"el recargo", &FilaGasto::recargo}},
        {"Cta_IRPF", {"la retención", &FilaGasto::cuotaIrpf}}};
    QStringList sinCuenta;
    for (const auto &[tipo, parte] : partes) {
        const Importe v = (fila.*parte.second).value_or(Importe());
        if (v == Importe())
            continue;
        if (std::none_of(lineas.begin(), lineas.end(),
                         [&](const LineaPlantilla &t) { return t.tipo.trimmed() == QLatin1String(tipo); }))
            sinCuenta << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(parte.first), importeTexto(v));
    }
    if (!sinCuenta.isEmpty())
        return QStringLiteral("la operación %1 no lleva a ninguna cuenta %2 del gasto")
            .arg(operacion, sinCuenta.join(QStringLiteral(" ni ")));
    return QStringLiteral("el asiento de la operación %1 sumaría %2 al debe y %3 al haber")
        .arg(operacion, importeTexto(debe), importeTexto(haber));
}

// The journal entry of an expense, line by line from the template; false
// when a line was refused (the journal writer told the user).
bool asienta(const FilaGasto &fila, double numero, const QString &asiento, const std::vector<LineaPlantilla> &lineas,
             const QString &serie)
{
    const QString suDocumento = fila.suDocumento.trimmed();
    const QString documento = suDocumento.isEmpty() ? numeroTexto(numero, 10) : suDocumento.rightJustified(10, u'0');
    data::AsientoContable entrada;
    for (const LineaPlantilla &t : lineas) {
        data::ApunteEnCurso a;
        a.Asiento = asiento.trimmed().rightJustified(7, u'0');
        a.Linea = QString::number(t.linea).rightJustified(5, u'0');
        a.Fecha = fila.fecha.trimmed();
        a.Cuenta = cuentaDeLinea(t, fila);
        a.Documento = documento;
        if (!t.concepto.trimmed().isEmpty())
            a.Concepto = t.concepto.trimmed() + u' ' + documento;
        else if (!fila.descripcion.trimmed().isEmpty())
            a.Concepto = fila.descripcion.trimmed();
        else
            a.Concepto = QStringLiteral("Su Factura nº ") + documento;
        const double cantidad = importeDeLinea(t, fila).Double();
        if (t.debhab.trimmed() == QLatin1String("Debe"))
            a.Debe = cantidad;
        else
            a.Haber = cantidad;
        a.Canal = serie;
        // Posted as an invoice is: the outside books get it too.
        entrada.Graba(a);
    }
    return entrada.Confirma();
}

// The invoice header and its one line; the expense article is made the
// first time it is needed.
void escribeFactura(const FilaGasto &fila, double numero, const QString &asiento, const QString &serie,
                    const QString &cuentaBase)
{
    const std::optional<Importe> &base = fila.base;
    const std::optional<Importe> &cuotaIva = fila.cuotaIva;
    const std::optional<Importe> &recargo = fila.recargo;
    const std::optional<Importe> &cuotaIrpf = fila.cuotaIrpf;
    const std::optional<std::pair<double, double>> iva = tasas(codigo(fila.iva));
    const double irpf = tasas(codigo(fila.irpf)).value_or(std::pair{0.0, 0.0}).first;

    struct Proveedor {
        QString telefono, nombre, direccion, cif, postal, localidad;
    };
    std::optional<Proveedor> proveedor;
    if (data::BuscaFila(data::RsProveedoresTabla, QStringLiteral("ProvCodigoIndice"), {fila.proveedor.trimmed()}))
        proveedor = Proveedor{texto(data::RsProveedoresTabla, "ProvTelefono"), texto(data::RsProveedoresTabla, "ProvNombre"),
                              texto(data::RsProveedoresTabla, "ProvDireccion"), texto(data::RsProveedoresTabla, "ProvCif"),
                              texto(data::RsProveedoresTabla, "ProvCodPostal"),
                              texto(data::RsProveedoresTabla, "ProvLocalidad")};
    std::optional<QString> formaPago;
    if (data::BuscaFila(data::RsFORMASPAGO, QStringLiteral("FORMASPAGOINDICE"), {fila.cobro.trimmed()}))
        formaPago = texto(data::RsFORMASPAGO, "FORMDESCRI");

    using H = documents::CabeceraRegistro;
    using R = documents::TotalesRegistro;
    using L = documents::LineaRegistro;
    using C = documents::ColumnasLinea;
    documents::RegistroDocumento r;
    documents::EscrituraRegistro e;
    e.numero = numero;
    e.serie = serie;
    // An expense buys nothing into the stock.
    e.sinStock = true;
    documents::CabeceraRegistro &h = r.cabecera;
    h.fecha = fila.fecha.trimmed();
    h.tercero = fila.proveedor.trimmed();
    h.suDocumento = fila.suDocumento.trimmed();
    e.conocidos.cabecera = {&H::fecha, &H::tercero, &H::suDocumento};
    if (proveedor) {
        h.telefono = proveedor->telefono;
        h.nombre = proveedor->nombre;
        h.domicilio = proveedor->direccion;
        h.nif = proveedor->cif;
        h.codigoPostal = proveedor->postal;
        h.localidad = proveedor->localidad;
        e.conocidos.cabecera.insert(e.conocidos.cabecera.end(), {&H::telefono, &H::nombre, &H::domicilio, &H::nif,
                                                                 &H::codigoPostal, &H::localidad});
    }
    if (formaPago) {
        h.formaPago = fila.cobro.trimmed();
        h.nombreFormaPago = *formaPago;
        e.conocidos.cabecera.insert(e.conocidos.cabecera.end(), {&H::formaPago, &H::nombreFormaPago});
    }
    // One class, of the expense's own figures; an amount that is not a
    // number leaves its field as it was.
    documents::ResumenClase &clase = r.resumen[0];
    clase.tipo = codigo(fila.iva);
    clase.base = comoDouble(base);
    clase.cuota = comoDouble(cuotaIva);
    clase.recargo = comoDouble(recargo);
    clase.irpf = comoDouble(cuotaIrpf);
    if (iva) {
        clase.porIva = iva->first;
        clase.porRecargo = iva->second;
    }
    const auto importeConocido = [&](Importe R::*campo, const std::optional<Importe> &valor) {
        if (valor) {
            r.totales.*campo = *valor;
            e.conocidos.totales.push_back(campo);
        }
    };
    importeConocido(&R::suma, base);
    if (cuotaIva && recargo)
        importeConocido(&R::iva, Importe::DeCifra(cuotaIva->Double() + recargo->Double()));
    importeConocido(&R::irpf, cuotaIrpf);
    importeConocido(&R::total, fila.total);
    // The entry it is posted under and the operation type it was posted by.
    e.propios.cabecera = [&](dao::Recordset &cab) {
        cab.setValue(QStringLiteral("ComprasFacturaNumeroAsiento"), asiento);
        cab.setValue(QStringLiteral("ComprasFacturaNumeroRecibo"), fila.tipo.trimmed());
    };

    const auto pon = [](dao::RecordsetRef &rs, const char *campo, const QVariant &valor) {
        rs->setValue(QLatin1String(campo), valor);
    };
    QString descripcion = fila.descripcion.trimmed();
    if (!data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ArtCodigoIndice"), {ArticuloGastos})) {
        dao::RecordsetRef &art = data::RsArticulosTabla;
        art->AddNew();
        data::GrabaFila(art, [&] {
            pon(art, "ArtCodigo", ArticuloGastos);
            pon(art, "Descripcion", QStringLiteral("Gastos Varios"));
            pon(art, "TipoArticuloObsoleto", QStringLiteral("1"));
        });
        if (!data::BuscaFila(art, QStringLiteral("ArtCodigoIndice"), {ArticuloGastos}))
            throw dao::Error(dao::err::NoCurrentRecord, QStringLiteral("ArticulosTabla"));
    }
    if (descripcion.isEmpty())
        descripcion = texto(data::RsArticulosTabla, "Descripcion");

    // Its one line, on the expense article.
    L l;
    l.articulo = ArticuloGastos;
    l.descripcion = descripcion;
    l.cantidad = 1;
    l.iva = iva ? iva->first + iva->second : 0;
    l.porRecargo = iva ? iva->second : 0;
    l.irpf = irpf;
    l.regIva = codigo(fila.iva);
    l.conImporte = true;
    l.sinNumero = 0;
    const auto cifra = [&l](double L::*campo, int columna, const std::optional<double> &valor) {
        if (valor)
            l.*campo = *valor;
        else
            l.sinNumero |= quint64(1) << columna;
    };
    const auto importe = [&l](Importe L::*campo, int columna, const std::optional<Importe> &valor) {
        if (valor)
            l.*campo = *valor;
        else
            l.sinNumero |= quint64(1) << columna;
    };
    cifra(&L::precio, C::Precio, comoDouble(base));
    // The line's VAT quota holds its surcharge, as every other road's does.
    importe(&L::cuotaIva, C::CuotaIVA, cuotaIva && recargo ? std::optional<Importe>(*cuotaIva + *recargo) : cuotaIva);
    importe(&L::cuotaIrpf, C::CuotaIRPF, cuotaIrpf);
    importe(&L::cuotaRecargo, C::CuotaRecar, recargo);
    if (base)
        l.importe = *base;
    else
        l.sinNumero |= quint64(1) << C::Importe;
    // The account its template posts the base to: the purchase window
    // posts a reopened expense there too.
    l.cuentaVentas = cuentaBase;
    if (cuentaBase.isEmpty())
        l.sinNumero |= quint64(1) << C::CuentaVentas;
    r.lineas.push_back(std::move(l));
    e.conocidos.lineas = {&L::articulo, &L::descripcion, &L::cantidad,  &L::precio,     &L::iva,
                          &L::irpf,     &L::importe,     &L::cuotaIva,  &L::cuotaIrpf,  &L::cuotaRecargo,
                          &L::regIva,   &L::porRecargo,  &L::cuentaVentas};
    documents::EscribeRegistro(*documents::ClaseComprasDe(QStringLiteral("CFAC")), r, e);
}

// The withholding code (11 to 20) of a stored line's rate, the first of
// that rate; "" for none.
QString codigoDeRetencion(double tasa)
{
    if (tasa == 0)
        return {};
    try {
        for (const TipoDeGasto &t : TiposDeGasto(11))
            if (std::abs(t.tasa - tasa) < 1e-9)
                return CodigoDeTipo(t.codigo);
    } catch (const dao::Error &) {
        // No rates file: the row lists without it.
    }
    return {};
}

void avisaFallo(const dao::Error &e)
{
    // What the expense holds is refused in its own words (a date of another year).
    if (const auto *rechazo = dynamic_cast<const documents::DocumentoRechazado *>(&e)) {
        ui::dialogos().MsgBox(rechazo->Mensaje(), ui::vbOKOnly | ui::vbExclamation, TituloGastos);
        return;
    }
    ui::dialogos().MsgBox(QStringLiteral("No se ha podido grabar el gasto. No se ha guardado ninguno de sus datos.\n")
                              + e.description(),
                          ui::vbOKOnly | ui::vbCritical, TituloGastos);
}

} // namespace

std::optional<QString> IvaQueFalta(const FilaGasto &fila)
{
    if (codigo(fila.iva) > 0)
        return std::nullopt;
    const std::optional<OperacionGasto> o = LeeOperacion(fila.tipo.trimmed());
    if (!o)
        return std::nullopt;
    for (const LineaPlantilla &l : o->lineas)
        if (l.tipo.trimmed() == QLatin1String("Cta_IVA")) {
            // The row took no code from its operation: it is told why.
            const QString porQue = TiposDe(*o).iva ? QString()
                                                   : QStringLiteral(", que no es la cuenta de ningún tipo de IVA de "
                                                                    "la empresa");
            return QStringLiteral("La operación %1 lleva el IVA a la cuenta %2%3, y el gasto no tiene tipo de IVA: "
                                  "elija su tipo en la columna IVA antes de grabarlo, o grábelo con una operación sin "
                                  "IVA.")
                .arg(o->codigo.trimmed(), l.cuenta.trimmed(), porQue);
        }
    return std::nullopt;
}

std::optional<GastoGrabado> GrabaGasto(const FilaGasto &fila, bool reescribe)
{
    const QString operacion = fila.tipo.trimmed();
    if (operacion.isEmpty())
        return std::nullopt;
    const QString serie = serieActual();
    try {
        // A template that posts VAT is not stored at 0,00 without a word.
        if (const std::optional<QString> falta = IvaQueFalta(fila)) {
            ui::dialogos().MsgBox(*falta, ui::vbOKOnly | ui::vbExclamation, TituloGastos);
            return std::nullopt;
        }
        const std::vector<LineaPlantilla> lineas = plantilla(operacion);
        // An entry that would not balance is not posted: nothing is stored.
        if (const std::optional<QString> porQue = descuadre(fila, operacion, lineas)) {
            ui::dialogos().MsgBox(QStringLiteral("El gasto no se ha grabado: %1, y su asiento no cuadraría. Corrija el "
                                                 "gasto, o su operación, antes de grabarlo.")
                                      .arg(*porQue),
                                  ui::vbOKOnly | ui::vbExclamation, TituloGastos);
            return std::nullopt;
        }
        dao::UnitOfWork unidad(basesDelGasto());
        double numero = 0;
        QString asiento;
        if (reescribe) {
            numero = codigo(fila.factura);
            asiento = fila.asiento.trimmed();
            // Posted again in place: its earlier lines go first.
            if (!asiento.isEmpty() && !borraAsiento(asiento))
                return std::nullopt;
        }
        if (numero <= 0) {
            // Drawn as it is stored, past a number a stored invoice has.
            do
                numero = data::SiguienteNumeroContador(QStringLiteral("EmpNumFacturaCompras"), serie);
            while (data::BuscaFila(data::RsComprasFacturaTabla, QStringLiteral("ComprasFacturaNumIndice"), {numero, serie}));
        }
        // A template without lines posts nothing and takes no entry number.
        if (lineas.empty())
            asiento.clear();
        else if (asiento.isEmpty())
            asiento = numeroTexto(data::SiguienteAsiento(), 7);
        escribeFactura(fila, numero, asiento, serie, cuentaDeLaBase(lineas));
        if (!lineas.empty() && !asienta(fila, numero, asiento, lineas, serie))
            return std::nullopt;
        unidad.commit();
        return GastoGrabado{numeroTexto(numero, 10), asiento};
    } catch (const dao::Error &e) {
        avisaFallo(e);
        return std::nullopt;
    }
}

std::vector<FilaGasto> FacturasDeGastos()
{
    std::vector<FilaGasto> filas;
    if (!abierta(data::BaseComprasFacturas))
        return filas;
    try {
        dao::RecordsetRef rs = data::BaseComprasFacturas->OpenRecordset(
            QStringLiteral("SELECT ComprasFacturaTabla.ComprasFacturaNumeroRecibo, ComprasFacturaTabla.ComprasFacturaNumerosudocu, "
                           "ComprasFacturaTabla.ComprasFacturaFecha, ComprasFacturaTabla.ComprasFacturaNumcli, "
                           "ComprasFacturaTabla.ComprasFacturaSuma, ComprasFacturaTabla.ComprasFacturaTIPO1, "
                           "ComprasFacturaTabla.ComprasFacturaCuotas1, ComprasFacturaTabla.ComprasFacturaRecequiv1, "
                           "ComprasFacturaTabla.ComprasFacturaRetirpf1, ComprasFacturaTabla.ComprasFacturaTotal, "
                           "ComprasFacturaTabla.ComprasFacturaNumFPAGO, ComprasFacturaSLineas.ComprasFacturaS2DesArticulo, "
                           "ComprasFacturaTabla.ComprasFacturaNumero, ComprasFacturaTabla.ComprasFacturaNumeroAsiento, "
                           "ComprasFacturaSLineas.ComprasFacturaS2Irpf "
                           "FROM ComprasFacturaSLineas INNER JOIN ComprasFacturaTabla ON "
                           "ComprasFacturaSLineas.ComprasFacturaS2Canal = ComprasFacturaTabla.ComprasFacturaCanal AND "
                           "ComprasFacturaSLineas.ComprasFacturaS2Numero = ComprasFacturaTabla.ComprasFacturaNumero "
                           "WHERE ComprasFacturaTabla.ComprasFacturaCanal = ? ORDER BY ComprasFacturaTabla.ComprasFacturaNumero, "
                           "ComprasFacturaSLineas.ComprasFacturaS2Linea"),
            dao::RecordsetType::Snapshot, {serieActual()});
        const auto valor = [&rs](int i) {
            const QVariant v = rs->value(i);
            if (v.isNull())
                return QString();
            return v.typeId() == QMetaType::Double ? E::Numero(v.toDouble()) : v.toString();
        };
        for (; !rs->eof(); rs->MoveNext()) {
            FilaGasto f;
            static const int columnas[] = {E::ColTipo,     E::ColSuDoc,   E::ColFecha,    E::ColProveedor,
                                           E::ColBase,     E::ColIva,     E::ColCuotaIva, E::ColRecargo,
                                           E::ColCuotaIrpf, E::ColTotal,  E::ColCobro,    E::ColDescripcion};
            // The amounts as they are stored, the rest as texts.
            for (int i = 0; i < int(std::size(columnas)); ++i) {
                if (!FilaGasto::EsCifra(columnas[i])) {
                    f.PonCelda(columnas[i], valor(i));
                    continue;
                }
                bool numero = false;
                const double v = NumeroDeValor(rs->value(i), &numero);
                f.PonCifra(columnas[i], numero ? std::optional(v) : std::nullopt);
            }
            f.factura = rs->value(12).isNull() ? QString() : numeroTexto(rs->value(12).toDouble(), 10);
            f.asiento = valor(13);
            // The VAT code as the grid lists it ("01"), so that its list finds it.
            const double iva = rs->value(5).isNull() ? 0 : rs->value(5).toDouble();
            f.iva = iva > 0 ? CodigoDeTipo(int(std::lround(iva))) : QString();
            // Its withholding code, so that a correction works it out again.
            f.irpf = codigoDeRetencion(rs->value(14).isNull() ? 0 : rs->value(14).toDouble());
            // Each goes in at the top: the highest number ends first.
            filas.insert(filas.begin(), f);
        }
        rs->Close();
    } catch (const dao::Error &) {
    }
    return filas;
}

bool BorraGasto(const FilaGasto &fila)
{
    const double numero = codigo(fila.factura);
    const std::optional<documents::AperturaDocumento> apertura = documents::AperturaDe(QStringLiteral("CFAC"));
    if (numero <= 0 || !apertura)
        return false;
    documents::Documento d;
    d.TipoDocumento = QStringLiteral("CFAC");
    documents::LimpiaDocumento(d);
    documents::MuestraTexto(d, &documents::CabeceraRegistro::serie, serieActual());
    documents::CargaDocumentoElegido(d, *apertura, numeroTexto(numero, 10));
    if (d.DocumentoCargado != 1) {
        ui::dialogos().MsgBox(QStringLiteral("El gasto de la factura nº %1 ya no está guardado: otro puesto lo ha "
                                             "eliminado.")
                                  .arg(qint64(numero)),
                              ui::vbOKOnly | ui::vbInformation, TituloGastos);
        return false;
    }
    return documents::BorrarDocumento(d) == documents::Borrado::Hecho;
}

std::optional<QString> Descuadre(const FilaGasto &fila)
{
    const QString operacion = fila.tipo.trimmed();
    return descuadre(fila, operacion, plantilla(operacion));
}

Recontabilizado RecontabilizaGasto(FilaGasto &fila)
{
    const QString operacion = fila.tipo.trimmed();
    const QString serie = serieActual();
    constexpr Recontabilizado Fallido = Recontabilizado::Fallido;
    try {
        const std::vector<LineaPlantilla> lineas = plantilla(operacion);
        // Its old entry stays rather than one that does not balance.
        if (descuadre(fila, operacion, lineas))
            return Recontabilizado::Descuadrado;
        dao::UnitOfWork unidad(basesDelGasto());
        const double numero = codigo(fila.factura);
        QString asiento = fila.asiento.trimmed();
        if (!asiento.isEmpty() && !borraAsiento(asiento))
            return Fallido;
        if (lineas.empty()) {
            // Its template posts nothing now: the invoice names no entry, as
            // one saved with it does.
            if (!asiento.isEmpty()
                && data::BuscaFila(data::RsComprasFacturaTabla, QStringLiteral("ComprasFacturaNumIndice"), {numero, serie})) {
                data::RsComprasFacturaTabla->Edit();
                data::GrabaFila(data::RsComprasFacturaTabla, [&] {
                    data::RsComprasFacturaTabla->setValue(QStringLiteral("ComprasFacturaNumeroAsiento"), QString());
                });
            }
            unidad.commit();
            fila.asiento.clear();
            return Recontabilizado::Hecho;
        }
        if (asiento.isEmpty()) {
            asiento = numeroTexto(data::SiguienteAsiento(), 7);
            // The invoice keeps the entry it is now posted under.
            if (data::BuscaFila(data::RsComprasFacturaTabla, QStringLiteral("ComprasFacturaNumIndice"), {numero, serie})) {
                data::RsComprasFacturaTabla->Edit();
                data::GrabaFila(data::RsComprasFacturaTabla, [&] {
                    data::RsComprasFacturaTabla->setValue(QStringLiteral("ComprasFacturaNumeroAsiento"), asiento);
                });
            }
        }
        if (!asienta(fila, numero, asiento, lineas, serie))
            return Fallido;
        unidad.commit();
        fila.asiento = asiento;
        return Recontabilizado::Hecho;
    } catch (const dao::Error &e) {
        avisaFallo(e);
        return Fallido;
    }
}

} // namespace torvex::finance
