#include "documents/flujo/Conversion.h"

#include "data/companias/Ciclos.h"
#include "data/companias/Stocks.h"
#include "data/empresa/Contadores.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/motor/ImpresionDocumento.h"
#include "documents/stock/Reservas.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <QDate>

#include <algorithm>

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
// header of a purchase source, names another document.
bool yaConvertido(const TablasDocumento &a, double numero, const QString &serie)
{
    dao::Database &b = a.Base();
    if (a.siguiente)
        return cuenta(b,
                      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2Numero = ? AND %2Canal = ? AND "
                                     "TRIM(IFNULL(%3, '')) <> ''")
                          .arg(QLatin1String(a.cabecera), QLatin1String(a.prefijo), QLatin1String(a.siguiente)),
                      {numero, serie}) > 0;
    return cuenta(b,
                  QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2Numero = ? AND %2Canal = ? AND "
                                 "(%2DocuVa IS NULL OR %2DocuVa <> 0)")
                      .arg(QLatin1String(a.lineas), QLatin1String(a.prefijoLineas)),
                  {numero, serie}) > 0;
}

// The next number of the kind in the series, drawn past numbers a stored
// document of the kind already has.
double numeroNuevo(const QString &tipo, const QString &serie)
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

double convierte(Documento &d, const QString &destino, QWidget *padre)
{
    const QString origen = d.TipoDocumento.trimmed();
    const QString tipoNuevo = TipoConvertido(origen, destino);
    const TablasDocumento *fuente = TablasDe(origen);
    if (tipoNuevo.isEmpty() || !fuente)
        return 0;

    Restaura restaura{d, d.TipoDocumento};
    d.ConversionEnCurso = 1;
    // The source as the user left it.
    if (!GrabarDocumento(d))
        return 0;
    const double numeroOrigen = NumeroInicial(d.T(QStringLiteral("cText61")));
    const QString serie = SerieDocumento(d);
    const QString fechaOrigen = d.T(QStringLiteral("cMaskedEdit1"));
    const std::vector<double> lineasGuardadas = [&d] {
        std::vector<double> v;
        for (int f = 0; f < d.c.Filas(); ++f)
            v.push_back(d.c.LineaGuardada(f));
        return v;
    }();

    // The same header and lines, as a new document of the target kind.
    d.TipoOrigenConversion = origen;
    d.TipoDocumento = tipoNuevo;
    d.DocumentoCargado = 0;
    d.NumeroDocumentoOrigen = numeroOrigen;
    if (tipoNuevo == QLatin1String("FACT")) {
        d.LineasDesdeAlbaran = origen == QLatin1String("ALBA") ? 1 : 0;
        d.ConversionAFactura = 1;
    }
    d.FijaT(QStringLiteral("cMaskedEdit1"), ui::FormateaFecha(torvex::Hoy()));

    const bool libera = origen == QLatin1String("PEDI") || origen == QLatin1String("CPED");
    std::vector<dao::DatabaseRef> bases = BasesGrabacion(d);
    anade(bases, data::BaseContadores);
    if (libera)
        anade(bases, data::BaseStocks);
    std::vector<dao::DatabaseRef> conOrigen = bases;
    anade(conOrigen, *fuente->base);

    // One unit: past what one connection holds, the source's links are the
    // files named last and follow the new document's commit on their own,
    // exactly once, so the source is never left pending.
    double numero = 0;
    try {
        dao::UnitOfWork unidad(conOrigen);
        if (!yaConvertido(*fuente, numeroOrigen, serie)) {
            numero = numeroNuevo(tipoNuevo, serie);
            sesion().NumeroPreasignado = numero;
            // The order no longer reserves (announces) what it hands on.
            if (libera)
                LiberaPendientesPedido(d, origen == QLatin1String("PEDI") ? 2 : 1);
            // A save that fails tells the user; nothing of the conversion stays.
            if (!GrabarDocumento(d))
                numero = 0;
            else
                enlaza(*fuente, numeroOrigen, serie, numero);
            if (numero != 0)
                unidad.commit();
        }
    } catch (const dao::Error &e) {
        aviso(QStringLiteral("No se ha podido generar el documento. No se ha guardado ninguno de sus datos."), &e);
        numero = 0;
    }

    if (numero != 0) {
        if (tipoNuevo == QLatin1String("FACT"))
            ImprimeDocumento(d, padre);
        else if (tipoNuevo == QLatin1String("CALB"))
            OfreceEtiquetasCompra(d, true);
    }

    // The source again, as it is stored.
    d.FijaT(QStringLiteral("cText61"), QString::number(qint64(numeroOrigen)).rightJustified(10, u'0'));
    d.FijaT(QStringLiteral("cText74"), serie);
    d.FijaT(QStringLiteral("cMaskedEdit1"), fechaOrigen);
    for (int f = 0; f < d.c.Filas() && f < int(lineasGuardadas.size()); ++f)
        d.c.FijaLineaGuardada(f, lineasGuardadas[size_t(f)]);
    d.DocumentoCargado = 1;
    d.Modificado = false;
    return numero;
}

} // namespace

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
