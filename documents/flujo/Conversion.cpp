#include "documents/flujo/Conversion.h"

#include "data/companias/Ciclos.h"
#include "data/companias/Stocks.h"
#include "data/empresa/Contadores.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/grabacion/EjercicioDocumento.h"
#include "documents/grabacion/OrdenDeFechas.h"
#include "documents/grabacion/TicketCaja.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/motor/ImpresionDocumento.h"
#include "documents/stock/HuellaDocumento.h"
#include "documents/stock/RastroDocumento.h"
#include "documents/stock/Reservas.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/core/Ejercicio.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <QDate>

#include <algorithm>
#include <optional>

namespace torvex::documents {

namespace {

const QString kEmpresarial = QStringLiteral("TorVex.- Gestión Empresarial");

// A document drawn again past numbers stored already, as a save does, gives
// up rather than drawing for ever.
constexpr int kIntentosNumero = 1000;

double cuenta(dao::Database &b, const QString &sql, const dao::Params &p)
{
    dao::RecordsetRef rs = b.OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
    const double n = rs->eof() ? 0 : rs->value(0).toDouble();
    rs->Close();
    return n;
}

// The source was carried on already: a line of a sales source, or the
// header of a purchase source, names another document. Gives the number
// it names ("" when a line's link is empty), or nothing.
std::optional<QString> yaConvertido(const TablasDocumento &a, double numero, const QString &serie)
{
    dao::Database &b = a.Base();
    const QString sql =
        a.siguiente ? QStringLiteral("SELECT %3 FROM %1 WHERE %2Numero = ? AND %2Canal = ? AND TRIM(IFNULL(%3, '')) <> ''")
                          .arg(QLatin1String(a.cabecera), QLatin1String(a.prefijo), QLatin1String(a.siguiente))
                    : QStringLiteral("SELECT %2DocuVa FROM %1 WHERE %2Numero = ? AND %2Canal = ? AND "
                                     "(%2DocuVa IS NULL OR %2DocuVa <> 0)")
                          .arg(QLatin1String(a.lineas), QLatin1String(a.prefijoLineas));
    dao::RecordsetRef rs = b.OpenRecordset(sql, dao::RecordsetType::Snapshot, dao::Params{numero, serie});
    std::optional<QString> destino;
    if (!rs->eof())
        destino = rs->value(0).isNull() ? QString() : QString::number(qint64(NumeroDeCampo(rs->value(0))));
    rs->Close();
    return destino;
}

// Why a source carried on already is not converted again.
void avisaConvertido(const QString &origen, const QString &destino, const QString &numero)
{
    QString texto;
    if (origen == QLatin1String("CPED"))
        texto = QStringLiteral("Este pedido ya se ha recibido en el albarán de compras número %1.").arg(numero) +
                (destino == QLatin1String("FACT") ? QStringLiteral(" Genere la factura desde ese albarán.")
                                                  : QStringLiteral(" No se puede convertir otra vez."));
    else
        texto = QStringLiteral("Este documento ya ha sido procesado") +
                (numero.isEmpty() ? QString() : QStringLiteral(" en el documento número ") + numero) +
                QStringLiteral(" y no se puede convertir otra vez.");
    ui::dialogos().MsgBox(texto, ui::vbOKOnly | ui::vbInformation, kEmpresarial);
}

// The source names the new document: the pending lines of a sales source,
// the header of a purchase one (as digits, no zeros in front).
void enlaza(const TablasDocumento &a, double origen, const QString &serie, double numero)
{
    if (a.siguiente) {
        a.Base().Execute(QStringLiteral("UPDATE %1 SET %3 = ? WHERE %2Numero = ? AND %2Canal = ?")
                            .arg(QLatin1String(a.cabecera), QLatin1String(a.prefijo), QLatin1String(a.siguiente)),
                        {QString::number(qint64(numero)), origen, serie});
        return;
    }
    a.Base().Execute(QStringLiteral("UPDATE %1 SET %2DocuVa = ? WHERE %2Numero = ? AND %2Canal = ? AND %2DocuVa = 0")
                        .arg(QLatin1String(a.lineas), QLatin1String(a.prefijoLineas)),
                    {numero, origen, serie});
}

void aviso(const QString &texto, const dao::Error *e)
{
    ui::dialogos().MsgBox(texto + (e ? QStringLiteral("\n") + e->description() : QString()),
                          ui::vbOKOnly | ui::vbCritical, kEmpresarial);
}

// Whatever happens, the document shows its source again with the marks of
// a conversion cleared.
struct Restaura {
    Documento &d;
    QString tipo;
    ~Restaura()
    {
        d.TipoDocumento = tipo;
        d.TipoOrigenConversion.clear();
        d.ConversionEnCurso = 0;
        d.NumeroDocumentoOrigen = 0;
        d.ConversionAFactura = 0;
        d.LineasDesdeAlbaran = 0;
        sesion().NumeroPreasignado = 0;
    }
};

void anade(std::vector<dao::DatabaseRef> &bases, const dao::DatabaseRef &b)
{
    if (b.isSet() && std::find(bases.begin(), bases.end(), b) == bases.end())
        bases.push_back(b);
}

// The day the new document is dated: today in the active year. Working in
// a year that today is not in (December's paperwork in January), the day
// the user gives, offered as a new document's date is. Nothing when the
// user gives none, or a day the new document may not take (told).
std::optional<QDate> fechaDelNuevo(const Documento &d, const QString &tipoNuevo)
{
    QDate dia = torvex::Hoy();
    if (RechazoDeEjercicio(dia)) {
        const QString respuesta =
            ui::dialogos()
                .InputBox(ui::Fecha(),
                          QStringLiteral("Hoy, %1, no está en el ejercicio activo, %2. Escriba la fecha del "
                                         "ejercicio con que se graba el nuevo documento:")
                              .arg(ui::FormateaFecha(dia))
                              .arg(AnioDelEjercicio()),
                          kEmpresarial, ui::FormateaFecha(DiaPropuesto()))
                .trimmed();
        if (respuesta.isEmpty())
            return std::nullopt;
        dia = ui::LeeFecha(respuesta);
        if (!dia.isValid()) {
            ui::dialogos().MsgBox(QStringLiteral("«%1» no es una fecha: el documento no se ha generado.").arg(respuesta),
                                  ui::vbOKOnly | ui::vbExclamation, kEmpresarial);
            return std::nullopt;
        }
        if (const std::optional<QString> rechazo = RechazoDeEjercicio(dia)) {
            ui::dialogos().MsgBox(*rechazo, ui::vbOKOnly | ui::vbExclamation, kEmpresarial);
            return std::nullopt;
        }
    }
    if (!AceptaOrdenDeFechas(tipoNuevo, SerieDocumento(d), 0, dia))
        return std::nullopt;
    return dia;
}

double convierte(Documento &d, const QString &destino, QWidget *padre)
{
    const QString origen = d.TipoDocumento.trimmed();
    const QString tipoNuevo = TipoConvertido(origen, destino);
    const TablasDocumento *fuente = TablasDe(origen);
    // What a refusal lacks is this conversion's, or nothing.
    d.CuentasPorDar.clear();
    if (tipoNuevo.isEmpty() || !fuente)
        return 0;

    // A stored source carried on already is told so, and left as it is; a
    // till's ticket is invoiced at the till.
    if (d.DocumentoCargado == 1) {
        try {
            if (const QString rechazo = RechazoDeTicket(origen, NumeroMostrado(d), SerieDocumento(d));
                !rechazo.isEmpty()) {
                ui::dialogos().MsgBox(rechazo, ui::vbOKOnly | ui::vbExclamation, kEmpresarial);
                return 0;
            }
            if (OrigenYaConvertido(origen, destino, NumeroMostrado(d), SerieDocumento(d)))
                return 0;
        } catch (const dao::Error &e) {
            aviso(QStringLiteral("No se ha podido leer el documento de origen."), &e);
            return 0;
        }
    }

    // What the source's save would refuse is said before the new document's
    // date is asked for (a till's ticket was told above).
    if (!GrabacionAdmitida(d, false))
        return 0;
    // The new document's date, chosen before the source is saved: nothing
    // is written without one.
    const std::optional<QDate> fecha = fechaDelNuevo(d, tipoNuevo);
    if (!fecha)
        return 0;

    Restaura restaura{d, d.TipoDocumento};
    d.ConversionEnCurso = 1;
    const bool libera = origen == QLatin1String("PEDI") || origen == QLatin1String("CPED");
    // One unit for the whole conversion: the source's save, then the new
    // document, so that a refusal of the new one leaves the source as it was
    // stored too. Its files: the new document's, then those of the source's
    // save (a line taken out frees the line it came from). Past what one
    // connection holds, the source's own file is named last and follows the
    // new document's commit on its own, exactly once, so the source is never
    // left pending.
    std::vector<dao::DatabaseRef> bases;
    {
        const QString tipo = d.TipoDocumento, tipoOrigen = d.TipoOrigenConversion;
        const int desdeAlbaran = d.LineasDesdeAlbaran;
        const double cargado = d.DocumentoCargado, aFactura = d.ConversionAFactura;
        d.TipoDocumento = tipoNuevo;
        d.TipoOrigenConversion = origen;
        d.DocumentoCargado = 0;
        d.LineasDesdeAlbaran = tipoNuevo == QLatin1String("FACT") && origen == QLatin1String("ALBA") ? 1 : 0;
        d.ConversionAFactura = tipoNuevo == QLatin1String("FACT") ? 1 : 0;
        bases = BasesGrabacion(d);
        d.TipoDocumento = tipo;
        d.TipoOrigenConversion = tipoOrigen;
        d.DocumentoCargado = cargado;
        d.LineasDesdeAlbaran = desdeAlbaran;
        d.ConversionAFactura = aFactura;
    }
    anade(bases, data::BaseContadores);
    if (libera)
        anade(bases, data::BaseStocks);
    std::vector<dao::DatabaseRef> delOrigen = BasesGrabacion(d);
    for (const dao::DatabaseRef &b : BasesDeOrigenes(origen))
        delOrigen.push_back(b);
    for (const dao::DatabaseRef &b : delOrigen)
        if (b != *fuente->base)
            anade(bases, b);
    anade(bases, *fuente->base);

    // What the window holds of the source before its save, shown again when
    // the unit is given up.
    const double cargado = d.DocumentoCargado;
    const QByteArray huellaAntes = d.HuellaCargada;
    const bool modificado = d.Modificado;
    const QString numeroAntes = TextoDe(d, &CabeceraRegistro::numeroMostrado);
    std::vector<double> lineasAntes;
    for (int f = 0; f < Filas(d); ++f)
        lineasAntes.push_back(LineaGuardada(d, f));

    double numero = 0;
    double numeroOrigen = 0;
    QString serie;
    QString fechaOrigen;
    QDate garantiasOrigen;
    QByteArray huellaOrigen;
    std::vector<double> lineasGuardadas;
    bool origenGrabado = false;
    try {
        dao::UnitOfWork unidad(bases);
        // The source as the user left it.
        if (GrabarDocumento(d)) {
            origenGrabado = true;
            numeroOrigen = NumeroMostrado(d);
            serie = SerieDocumento(d);
            // The source as that save stored it: what the window goes on showing.
            huellaOrigen = d.HuellaCargada;
            fechaOrigen = TextoDe(d, &CabeceraRegistro::fecha);
            garantiasOrigen = d.GarantiasDesde;
            for (int f = 0; f < Filas(d); ++f)
                lineasGuardadas.push_back(LineaGuardada(d, f));

            // The same header and lines, as a new document of the target kind.
            d.TipoOrigenConversion = origen;
            d.TipoDocumento = tipoNuevo;
            d.DocumentoCargado = 0;
            d.NumeroDocumentoOrigen = numeroOrigen;
            if (tipoNuevo == QLatin1String("FACT")) {
                d.LineasDesdeAlbaran = origen == QLatin1String("ALBA") ? 1 : 0;
                d.ConversionAFactura = 1;
            }
            MuestraTexto(d, &CabeceraRegistro::fecha, ui::FormateaFecha(*fecha));
            // A line carried on keeps the warranty its source gave it.
            d.GarantiasDesde = *fecha;

            if (!OrigenYaConvertido(origen, destino, numeroOrigen, serie)) {
                numero = SiguienteNumeroLibre(tipoNuevo, serie);
                sesion().NumeroPreasignado = numero;
                // The order no longer reserves (announces) what it hands on.
                if (libera && (origen != QLatin1String("PEDI") || ReservaSusUnidades(numeroOrigen, serie)))
                    LiberaPendientesPedido(d, origen == QLatin1String("PEDI") ? 2 : 1);
                // A save that fails tells the user; nothing of the conversion stays.
                if (!GrabarDocumento(d))
                    numero = 0;
                else
                    enlaza(*fuente, numeroOrigen, serie, numero);
                if (numero != 0) {
                    // Read in the unit that holds the file: the source with its links, as it commits.
                    const QByteArray enlazado = HuellaGuardada(origen, numeroOrigen, serie);
                    unidad.commit();
                    huellaOrigen = enlazado;
                }
            }
        }
    } catch (const dao::Error &e) {
        aviso(QStringLiteral("No se ha podido generar el documento. No se ha guardado ninguno de sus datos."), &e);
        numero = 0;
    }

    // Given up: nothing was stored, the source shows what it showed.
    if (numero == 0) {
        d.TipoDocumento = restaura.tipo;
        d.DocumentoCargado = cargado;
        d.HuellaCargada = huellaAntes;
        // The source's save went with the unit: the source is as the user left it.
        d.Modificado = modificado;
        MuestraTexto(d, &CabeceraRegistro::numeroMostrado, numeroAntes);
        if (origenGrabado) {
            MuestraTexto(d, &CabeceraRegistro::fecha, fechaOrigen);
            d.GarantiasDesde = garantiasOrigen;
        }
        for (int f = 0; f < Filas(d) && f < int(lineasAntes.size()); ++f)
            FijaLineaGuardada(d, f, lineasAntes[size_t(f)]);
        return 0;
    }

    if (numero != 0) {
        if (tipoNuevo == QLatin1String("FACT"))
            ImprimeDocumento(d, padre);
        else if (tipoNuevo == QLatin1String("CALB"))
            OfreceEtiquetasCompra(d, true, numero);
    }

    // The source again, as it is stored.
    MuestraTexto(d, &CabeceraRegistro::numeroMostrado, QString::number(qint64(numeroOrigen)).rightJustified(10, u'0'));
    MuestraTexto(d, &CabeceraRegistro::serie, serie);
    MuestraTexto(d, &CabeceraRegistro::fecha, fechaOrigen);
    d.GarantiasDesde = garantiasOrigen;
    for (int f = 0; f < Filas(d) && f < int(lineasGuardadas.size()); ++f)
        FijaLineaGuardada(d, f, lineasGuardadas[size_t(f)]);
    d.DocumentoCargado = 1;
    // The source as it was stored here, its links to the new document included.
    d.HuellaCargada = huellaOrigen;
    d.Modificado = false;
    return numero;
}

} // namespace

double SiguienteNumeroLibre(const QString &tipo, const QString &serie)
{
    const TablasDocumento *a = TablasDe(tipo);
    for (int intento = 0; intento < kIntentosNumero; ++intento) {
        const double n = data::SiguienteNumeroDocumento(tipo, serie);
        if (!a || cuenta(a->Base(),
                         QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2Numero = ? AND %2Canal = ?")
                             .arg(QLatin1String(a->cabecera), QLatin1String(a->prefijo)),
                         {n, serie}) == 0)
            return n;
    }
    throw dao::Error(dao::err::DuplicateKey, QLatin1String(a->cabecera));
}

bool OrigenYaConvertido(const QString &origen, const QString &destino, double numero, const QString &serie)
{
    const TablasDocumento *fuente = TablasDe(origen);
    if (!fuente)
        return false;
    const auto hecho = yaConvertido(*fuente, numero, serie);
    if (hecho)
        avisaConvertido(origen, destino, *hecho);
    return hecho.has_value();
}

CicloVentas LeerCicloVentasFac()
{
    CicloVentas ciclo{};
    dao::Recordset *ciclos = Tabla(data::RsCICLOTAB);
    if (!ciclos)
        return ciclo;
    try {
        ciclos->setIndex(QStringLiteral("CICLOSINDICE"));
        ciclos->Seek(QStringLiteral("="), {QStringLiteral("I")});
        if (ciclos->noMatch())
            return ciclo;
        for (int i = 1; i <= 4; ++i)
            ciclo[size_t(i)] = NumeroInicial(ciclos->value(QStringLiteral("CICDOCU%1").arg(i)).toString());
    } catch (const dao::Error &) {
    }
    return ciclo;
}

QString TipoConvertido(const QString &tipoOrigen, const QString &destino)
{
    static const struct {
        const char *origen, *destino, *nuevo;
    } caminos[] = {
        {"PRES", "PEDI", "PEDI"}, {"PRES", "ALBA", "ALBA"}, {"PEDI", "ALBA", "ALBA"}, {"PRES", "FACT", "FACT"},
        {"PEDI", "FACT", "FACT"}, {"ALBA", "FACT", "FACT"}, {"CPED", "ALBA", "CALB"}, {"CPED", "FACT", "CFAC"},
        {"CALB", "FACT", "CFAC"},
    };
    for (const auto &c : caminos)
        if (tipoOrigen.trimmed() == QLatin1String(c.origen) && destino == QLatin1String(c.destino))
            return QLatin1String(c.nuevo);
    return QString();
}

double GeneroPedido(Documento &d)
{
    return convierte(d, QStringLiteral("PEDI"), nullptr);
}

double GeneroAlbaran(Documento &d)
{
    return convierte(d, QStringLiteral("ALBA"), nullptr);
}

double GeneroFactura(Documento &d, QWidget *padre)
{
    return convierte(d, QStringLiteral("FACT"), padre);
}

} // namespace torvex::documents
