#include "documents/grabacion/EscrituraDocumento.h"

#include "data/Filas.h"
#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/empresa/Contadores.h"
#include "documents/grabacion/CamposGrabacion.h"
#include "documents/grabacion/ComisionesLinea.h"
#include "documents/grabacion/EjercicioDocumento.h"
#include "documents/grabacion/EntregaCartera.h"
#include "documents/grabacion/GrabacionVentas.h"
#include "documents/grabacion/HistoricoTarifa.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/stock/MovimientosStock.h"
#include "documents/stock/RastroDocumento.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/dao/Error.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <span>

namespace torvex::documents {

namespace {

using C = ColumnasLinea;

constexpr unsigned kFacturas = kFact | kCFac;
// The kinds whose lines name the document a conversion made them from.
constexpr unsigned kEnlazanOrigen = kPedi | kAlba | kFact | kCAlb | kCFac;

// A figure of the summary: an empty one stores 0 (on the purchase side a
// blank one too); a caption with a text that is not a number leaves its
// field.
void asignaFigura(dao::Recordset &cab, const QString &campo, const ResumenClase &k,
                  std::optional<double> ResumenClase::*figura, const LadoDocumento &lado)
{
    if (const std::optional<double> v = k.*figura) {
        AsignaCampo(cab, campo, *v);
        return;
    }
    const unsigned bit = ResumenClase::Bit(figura);
    if ((lado.ceroEnLaCaja ? k.vacias : k.enBlanco) & bit)
        AsignaCampo(cab, campo, 0.0);
}

// The VAT summary's three classes. With `regla` (the window's save) a
// class's rate is stored as computed, not as the summary shows it rounded;
// a road gives the rate it computed.
void escribeResumen(const RegistroDocumento &r, dao::Recordset &cab, const ClaseDocumento &k,
                    const ReglaDocumento *regla)
{
    const std::vector<ClaseIva> clases = regla ? ClasesDeLineas(r, *regla) : std::vector<ClaseIva>{};
    for (int i = 0; i < kClasesCabecera; ++i) {
        const ResumenClase &resumen = r.resumen[size_t(i)];
        const QString n = QString::number(i + 1);
        const int clave = int(std::lround(resumen.tipo.value_or(0)));
        for (const CampoResumen &c : CamposDelResumen()) {
            const QString campo = k.prefijo + QLatin1String(c.raiz) + n;
            asignaFigura(cab, campo, resumen, c.figura, k.lado());
            if (c.figura != &ResumenClase::porIva || (resumen.enBlanco & ResumenClase::Bit(c.figura)))
                continue;
            // The summary shows the classes in their order; classes of one
            // code (rates without one) are told apart by it.
            const ClaseIva *propia =
                size_t(i) < clases.size() && clases[size_t(i)].tipo == clave ? &clases[size_t(i)] : nullptr;
            for (const ClaseIva &clase : clases)
                if (!propia && clase.tipo == clave)
                    propia = &clase;
            if (propia)
                AsignaCampo(cab, campo, propia->porIva);
        }
    }
}

// The series and the header fields of the field table for the kind; with
// `conocidos`, only those a road knows.
void camposCabecera(const RegistroDocumento &r, dao::Recordset &cab, const ClaseDocumento &k, const QString &serie,
                    const CamposConocidos *conocidos)
{
    const CabeceraRegistro &h = r.cabecera;
    AsignaCampo(cab, k.C("Canal"), serie);
    for (const CampoCabecera &c : CamposDeCabecera()) {
        if (!k.Es(c.graban) || (conocidos && !conocidos->Sabe(c)))
            continue;
        const QString campo = k.C(c.sufijo);
        if (c.importe)
            AsignaCampo(cab, campo, (r.totales.*c.importe).Double());
        else if (c.porcentaje)
            AsignaCampo(cab, campo, r.totales.*c.porcentaje);
        else if (!c.texto)
            AsignaValor(cab, campo, c.valor, h.envio[size_t(c.envio)]);
        else if (c.valor == ValorCampo::Referencia)
            // Without the party's own reference, the number shown stands for it.
            AsignaValor(cab, campo, c.valor, (h.*c.texto).trimmed().isEmpty() ? h.numeroMostrado : h.*c.texto);
        else
            AsignaValor(cab, campo, c.valor, h.*c.texto);
    }
}

// A sales invoice paid by transfer names the company's account it is paid into.
void escribeTransferencia(const Documento &d, const RegistroDocumento &r, dao::Recordset &cab, const ClaseDocumento &k)
{
    if (d.OpcionTransferencia != 1) {
        AsignaCampo(cab, k.C("CampoLibreTexto1"), QString());
        return;
    }
    if (!data::BuscaFila(data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {r.cabecera.bancoCobro.trimmed().left(4)}))
        return;
    const auto parte = [](const char *campo) { return data::RsENTIDAD->value(QLatin1String(campo)).toString(); };
    AsignaCampo(cab, k.C("CampoLibreTexto1"), parte("ENTENTIDAD") + u' ' + parte("ENTSUCURSAL") + u' ' +
                                                  parte("ENTDIGCONT") + u' ' + parte("ENTCUENTA"));
}

// The details of the party's account chosen: the choice lists the party's
// own accounts.
void escribeBanco(const RegistroDocumento &r, dao::Recordset &cab, const ClaseDocumento &k)
{
    const LadoDocumento &lado = k.lado();
    if (!data::BuscaFila(*lado.bancos, QLatin1String(lado.indiceBancos),
                         {r.cabecera.tercero.trimmed(), r.cabecera.bancoTercero.trimmed()}))
        return;
    dao::Recordset &b = *lado.bancos->get();
    const auto parte = [&](const char *campo) {
        return b.value(QLatin1String(lado.prefijoBancos) + QLatin1String(campo)).toString().trimmed();
    };
    AsignaCampo(cab, k.C("ENTIDAD"), parte("ENTIDAD"));
    AsignaCampo(cab, k.C("SUCURSAL"), parte("SUCURSAL"));
    AsignaCampo(cab, k.C("DIGITO"), parte("DIGITO"));
    AsignaCampo(cab, k.C("CC"), parte("CUENTA"));
}

// A purchase made by a conversion names the order or delivery note it came from.
void escribeOrigenCompra(const Documento &d, dao::Recordset &cab, const ClaseDocumento &k)
{
    const QString origen = d.TipoOrigenConversion.trimmed();
    if (d.NumeroDocumentoOrigen <= 0 || origen.isEmpty())
        return;
    const QString numero = QString::number(qint64(d.NumeroDocumentoOrigen));
    if (origen == QLatin1String("CPED") && !k.Es(kCPed))
        AsignaCampo(cab, k.C("NumeroPedido"), numero);
    else if (origen == QLatin1String("CALB") && k.Es(kCFac))
        AsignaCampo(cab, k.C("NumeroAlbara"), numero);
}

// Whether any line of the document is stored.
bool hayLineas(const ClaseDocumento &k, dao::Recordset &lin, double numero, const QString &serie)
{
    const QString &p = k.prefijoLineas;
    const dao::RecordsetRef rs = (*k.base)->OpenRecordset(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2Numero = ? AND %2Canal = ? LIMIT 1").arg(lin.name(), p),
        dao::RecordsetType::Snapshot, {numero, serie});
    return !rs->eof();
}

// The serial number, supplier and warranty of a sales line, added: the
// document's rows were taken out before its lines.
void escribeExtendido(const LineaRegistro &l, const ClaseDocumento &k, int fila, double numero, const QString &serie)
{
    dao::Recordset *ext = Tabla(data::Rsextendido);
    if (!ext)
        throw dao::Error(dao::err::ObjectClosed, QStringLiteral("extendido"));
    ext->AddNew();
    AsignaCampo(*ext, QStringLiteral("docuex"), numero);
    AsignaCampo(*ext, QStringLiteral("lineaex"), double(fila));
    AsignaCampo(*ext, QStringLiteral("canalex"), serie);
    AsignaCampo(*ext, QStringLiteral("articuloex"), l.articulo.trimmed());
    AsignaCampo(*ext, QStringLiteral("proveedorex"), l.proveedor.trimmed());
    AsignaCampo(*ext, QStringLiteral("serieex"), l.numeroSerie.trimmed());
    AsignaCampo(*ext, QStringLiteral("cadudidadex"), l.garantia.trimmed());
    AsignaCampo(*ext, QStringLiteral("extendocumento"), k.codigoExtendido);
    ext->Update();
}

// Each save rewrites the rows kept beside a sales document's lines whole, so
// that each line keeps exactly the rows it shows: a commission set to 0, an
// article changed, a serial number emptied, a line moved or taken out
// leaves nothing of what it had. A new number may still name rows another
// document left: they go too.
void borraAnexos(const Documento &d, const RegistroDocumento &r, const ClaseDocumento &k, const Escritura &e)
{
    const AnexosVentas anexos = AnexosGrabados(d, r);
    if (anexos.extendido && Tabla(data::Rsextendido))
        data::BorraExtendidoDocumento(e.numero, e.serie, k.codigoExtendido);
    if (anexos.comisiones && Tabla(data::RsCOMISIONESTAB))
        data::BorraComisionesDocumento(e.numero, d.TipoDocumento, e.serie);
}

// What a user types into a line, and what the engine works out of it.
const char *const kEntradas[] = {"CodArticulo", "Cantidad", "Precio",         "Descuento", "Iva",
                                 "Irpf",        "PorcenRecar", "TasaPuntoVerde", "RegIva",    "Almacen"};
const char *const kFiguras[] = {"Importe", "CuotaDesc", "CuotaIVA", "CuotaIRPF", "CuotaRecar"};

bool mismoValor(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().trimmed().compare(b.toString().trimmed(), Qt::CaseInsensitive) == 0;
    return std::abs(NumeroDeCampo(a) - NumeroDeCampo(b)) < 1e-9;
}

// The stored line as the recordset holds it before the row is written over it.
struct LineaAnterior {
    std::vector<QVariant> entradas, figuras;
};

std::vector<QVariant> leeCampos(const dao::Recordset &lin, const ClaseDocumento &k, std::span<const char *const> campos)
{
    std::vector<QVariant> v;
    for (const char *c : campos)
        v.push_back(lin.value(k.prefijoLineas + QLatin1String(c)));
    return v;
}

void escribeLineas(Documento &d, const RegistroDocumento &r, const ClaseDocumento &k, const Escritura &e)
{
    const LadoDocumento &lado = k.lado();
    dao::Recordset *lin = Tabla(*k.lineas);
    if (!lin)
        throw dao::Error(dao::err::ObjectClosed, lado.compra ? k.tablaLineas : k.prefijoLineas);
    // A new header's number may still name rows left by another document:
    // one look for them per table, not one per line.
    const bool lineasPrevias = !e.nuevo || hayLineas(k, *lin, e.numero, e.serie);
    std::vector<double> ventas;
    if (lado.anexosDeLinea) {
        borraAnexos(d, r, k, e);
        ventas = VentasComision(r);
    }

    for (int fila = 1; fila <= int(r.lineas.size()); ++fila) {
        const LineaRegistro &l = r.lineas[size_t(fila - 1)];
        if (l.articulo.trimmed().isEmpty())
            continue;
        // The customer's own price of an invoice line.
        if (k.Es(kFact))
            HistoricoTarifa(d, r, fila);
        AbreLinea(*lin, k.indiceLineas, e.numero, fila, e.serie, lineasPrevias);
        // A stored line, with the general discount its shares were worked under.
        // Not a line whose quotas came by another road: what it holds is what
        // its ticket collected, split again when a line of its class went.
        std::optional<LineaAnterior> anterior;
        if (lin->editMode() == dao::EditMode::Edit && e.descuentoGuardado &&
            std::abs(*e.descuentoGuardado - r.totales.dtoDocumento) < 1e-9 && !CuotasFijas(l, l.cuotaDesc.Double()))
            anterior = LineaAnterior{leeCampos(*lin, k, kEntradas), leeCampos(*lin, k, kFiguras)};
        if (e.previos.linea)
            e.previos.linea(*lin, fila);
        CamposLinea(*lin, *k.tablas, l, double(fila), e.numero, e.serie);
        if (anterior) {
            const std::vector<QVariant> ahora = leeCampos(*lin, k, kEntradas);
            if (std::equal(ahora.begin(), ahora.end(), anterior->entradas.begin(), mismoValor))
                for (size_t i = 0; i < std::size(kFiguras); ++i)
                    AsignaCampo(*lin, k.prefijoLineas + QLatin1String(kFiguras[i]), anterior->figuras[i]);
        }
        if (k.Es(kEnlazanOrigen) && d.NumeroDocumentoOrigen > 0)
            AsignaCampo(*lin, k.L("DocuViene"), d.NumeroDocumentoOrigen);
        // A sales conversion into an invoice names the number shown: its source's.
        if (k.Es(kFact) && d.ConversionAFactura == 1)
            AsignaCampo(*lin, k.L("DocuViene"), e.mostrado);
        // An invoice line names its receipt; one stored keeps what it has
        // when the save draws none (an import's settlement mark).
        if (k.Es(kFacturas) && (d.NumeroReciboCartera != 0 || lin->editMode() != dao::EditMode::Edit))
            AsignaCampo(*lin, k.L("DocuVa"), d.NumeroReciboCartera);
        lin->Update();

        if (lado.anexosDeLinea) {
            if (k.Es(kPedi) || !l.numeroSerie.trimmed().isEmpty())
                escribeExtendido(l, k, fila, e.numero, e.serie);
            GuardarComisiones(d, r, fila, ventas[size_t(fila - 1)], e.numero, fila, e.serie);
        }
        if (e.trasLinea)
            e.trasLinea(d, fila);
    }
    if (k.Es(kFacturas))
        d.NumeroReciboCartera = 0;
    if (k.Es(kFact))
        d.ConversionAFactura = 0;
}

// The kind a record's trace and rows go by: an invoice of series AB is a return.
QString tipoRegistro(const ClaseDocumento &k, const QString &serie)
{
    return k.tipo == QLatin1String("FACT") && serie == QLatin1String("AB") ? QStringLiteral("DEVO") : k.tipo;
}

} // namespace

bool CabeceraGuardada(dao::Recordset &cab, const ClaseDocumento &k, double numero, const QString &serie)
{
    cab.setIndex(k.indiceCabecera);
    cab.Seek(QStringLiteral("="), {numero, serie});
    return !cab.noMatch();
}

std::optional<double> NumeroLibre(dao::Recordset *cab, const ClaseDocumento &k, const QString &campo,
                                  const QString &serie)
{
    constexpr int kIntentos = 1000;
    for (int intento = 0; intento < kIntentos; ++intento) {
        double numero = 0;
        try {
            numero = data::SiguienteNumeroContador(campo, serie);
        } catch (const dao::Error &e) {
            if (e.number() == dao::err::NoCurrentRecord)
                return std::nullopt;
            throw;
        }
        if (!cab || !CabeceraGuardada(*cab, k, numero, serie))
            return numero;
    }
    throw dao::Error(dao::err::DuplicateKey, k.tablaCabecera);
}

void EscribeCabecera(Documento &d, const RegistroDocumento &r, dao::Recordset &cab, const ClaseDocumento &k,
                     const QString &serie)
{
    const LadoDocumento &lado = k.lado();
    camposCabecera(r, cab, k, serie, nullptr);
    if (k.Es(kFacturas))
        AsignaCampo(cab, k.C("NumeroAsiento"), d.NumeroAsientoActual.trimmed());
    const ReglaDocumento regla = ReglaDeLaEmpresa(d.mascaras.MascaraImportes);
    escribeResumen(r, cab, k, &regla);
    if (lado.ceroEnLaCaja)
        MuestraCerosGuardados(d);
    if (k.Es(kFact))
        escribeTransferencia(d, r, cab, k);
    escribeBanco(r, cab, k);
    if (lado.compra)
        escribeOrigenCompra(d, cab, k);
}

void EscribeTotales(const RegistroDocumento &r, dao::Recordset &cab, const ClaseDocumento &k, const QString &serie,
                    const ReglaDocumento &regla)
{
    CamposConocidos totales;
    for (const CampoCabecera &c : CamposDeCabecera())
        if (c.importe)
            totales.totales.push_back(c.importe);
    camposCabecera(r, cab, k, serie, &totales);
    escribeResumen(r, cab, k, &regla);
}

void EscribeDocumento(Documento &d, const ClaseDocumento &k, dao::Recordset &cab, const Escritura &e,
                      RegistroDocumento &r)
{
    CompruebaEjercicio(r.cabecera.fecha);
    Escritura escritura = e;
    if (e.nuevo) {
        cab.AddNew();
    } else {
        cab.Edit();
        escritura.descuentoGuardado = NumeroDeCampo(cab.value(k.C("Descuetocomer")));
    }
    AsignaCampo(cab, k.C("Numero"), e.numero);
    d.NumeroDocumentoNuevo = 0;
    // A sales invoice stores how it was paid.
    if (k.Es(kFact))
        CompletaFormaPago(d, r);
    if (e.previos.cabecera)
        e.previos.cabecera(cab);
    EscribeCabecera(d, r, cab, k, e.serie);
    cab.Update();

    if (!k.lado().compra) {
        // The document shows the number drawn from now on; the receivables
        // take it from there.
        const QString numero = QString::number(qint64(e.numero)).rightJustified(10, u'0');
        MuestraTexto(d, &CabeceraRegistro::numeroMostrado, numero);
        r.cabecera.numeroMostrado = numero;
        if (k.Es(kFact))
            EntregaCartera(d, r);
    }
    escribeLineas(d, r, k, escritura);
}

void AnotaAsientoPago(const QString &tipo, double numero, const QString &serie, const QString &asiento)
{
    const TablasDocumento *t = TablasDe(tipo);
    if (!t)
        return;
    t->Base().Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4 = ?")
                          .arg(t->Cabecera(), t->C("NumeroAsientoDos"), t->C("Numero"), t->C("Canal")),
                      {asiento.trimmed().isEmpty() ? QVariant() : QVariant(asiento.trimmed()), numero, serie});
}

size_t ClasesDeIva(const RegistroDocumento &r)
{
    std::vector<QString> claves;
    for (const LineaRegistro &l : r.lineas)
        if (l.conImporte) {
            const QString clave = ClaveClaseIva(l.regIva, l.iva - l.porRecargo);
            if (std::find(claves.begin(), claves.end(), clave) == claves.end())
                claves.push_back(clave);
        }
    return claves.size();
}

QString MasClasesQueLaCabecera()
{
    return QStringLiteral("El documento tiene líneas de más de tres tipos de I.V.A. distintos y sólo se pueden grabar "
                          "tres. Pase las líneas del cuarto tipo a otro documento.");
}

void EscribeRegistro(const ClaseDocumento &k, const RegistroDocumento &r, const EscrituraRegistro &e)
{
    if (ClasesDeIva(r) > size_t(kClasesCabecera))
        throw DocumentoRechazado(MasClasesQueLaCabecera());
    CompruebaEjercicio(r.cabecera.fecha);
    dao::Recordset *cab = Tabla(*k.cabecera);
    dao::Recordset *lin = Tabla(*k.lineas);
    if (!cab || !lin)
        throw dao::Error(dao::err::ObjectClosed, cab ? k.tablaLineas : k.tablaCabecera);

    const bool nuevo = !CabeceraGuardada(*cab, k, e.numero, e.serie);
    if (nuevo)
        cab->AddNew();
    else
        cab->Edit();
    AsignaCampo(*cab, k.C("Numero"), e.numero);
    if (e.propios.cabecera)
        e.propios.cabecera(*cab);
    camposCabecera(r, *cab, k, e.serie, &e.conocidos);
    escribeResumen(r, *cab, k, nullptr);
    cab->Update();

    const bool lineasPrevias = !nuevo || hayLineas(k, *lin, e.numero, e.serie);
    for (size_t i = 0; i < r.lineas.size(); ++i) {
        const LineaRegistro &l = r.lineas[i];
        if (l.articulo.trimmed().isEmpty())
            continue;
        const int fila = int(i) + 1;
        const double linea = i < e.numerosLinea.size() ? e.numerosLinea[i] : double(fila);
        AbreLinea(*lin, k.indiceLineas, e.numero, linea, e.serie, lineasPrevias);
        if (e.propios.linea)
            e.propios.linea(*lin, fila);
        CamposLinea(*lin, *k.tablas, l, linea, e.numero, e.serie, &e.conocidos);
        lin->Update();
    }
    const QString tipo = tipoRegistro(k, e.serie);
    if (!e.sinStock) {
        BorraRastro(tipo, e.numero, e.serie);
        return;
    }
    RastroDocumento rastro;
    rastro.sinStock = true;
    for (size_t i = 0; i < r.lineas.size(); ++i) {
        const LineaRegistro &l = r.lineas[i];
        if (l.articulo.trimmed().isEmpty())
            continue;
        RastroLinea x;
        x.articulo = l.articulo.trimmed();
        x.almacen = AlmacenLinea(l.almacen);
        rastro.lineas[i < e.numerosLinea.size() ? e.numerosLinea[i] : double(i + 1)] = x;
    }
    GuardaRastro(tipo, e.numero, e.serie, rastro);
}

void RehaceComisionesRegistro(const ClaseDocumento &k, const RegistroDocumento &r, const EscrituraRegistro &e)
{
    if (k.lado().compra || !data::BaseComisiones.isSet() || !data::BaseComisiones->isOpen() ||
        !Tabla(data::RsCOMISIONESTAB))
        return;
    const QString tipo = tipoRegistro(k, e.serie);
    struct Tecleada {
        double porcentaje = 0;
        QString representante;
    };
    std::map<std::pair<double, QString>, Tecleada> tecleadas;
    dao::RecordsetRef rs = data::BaseComisiones->OpenRecordset(
        QStringLiteral("SELECT COMILINEA, COMIARTICULO, COMICOMISION, COMIREPRESENTANTE FROM COMISIONESTAB WHERE "
                       "COMIDOCUMENTO = ? AND COMISIONESDOCUMENTO = ? AND COMICANAL = ?"),
        dao::RecordsetType::Snapshot, {e.numero, tipo, e.serie.trimmed()});
    for (; !rs->eof(); rs->MoveNext())
        tecleadas[{NumeroDeCampo(rs->value(0)), rs->value(1).toString().trimmed()}] =
            Tecleada{NumeroDeCampo(rs->value(2)), rs->value(3).toString().trimmed()};
    rs->Close();
    if (tecleadas.empty())
        return;
    data::BorraComisionesDocumento(e.numero, tipo, e.serie);
    const std::vector<double> ventas = VentasComision(r);
    CabeceraRegistro h = r.cabecera;
    for (size_t i = 0; i < r.lineas.size(); ++i) {
        LineaRegistro l = r.lineas[i];
        const double linea = i < e.numerosLinea.size() ? e.numerosLinea[i] : double(i + 1);
        const auto t = tecleadas.find({linea, l.articulo.trimmed()});
        if (l.articulo.trimmed().isEmpty() || t == tecleadas.end())
            continue;
        h.representante = t->second.representante;
        l.comision = t->second.porcentaje;
        l.importeComision = ImportePlano(ImporteComision(
            l.comision, BaseComision(l.importe.Double(), l.cantidad, l.tasaPuntoVerde, l.cuotaDesc.Double()),
            PesetasExacto()));
        GuardaComisionLinea(tipo, h, l, ventas[i], e.numero, linea, e.serie.trimmed());
    }
}

} // namespace torvex::documents
