#include "documents/motor/EnlaceDocumento.h"

#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"

#include <algorithm>
#include <cmath>

namespace torvex::documents {

namespace {

using C = ColumnasLinea;
using F = FormatoCifra;

const QString kDtoDocumento = QStringLiteral("Text1");
const QString kGastos = QStringLiteral("CText123");
const QString kEnteros = QStringLiteral("#,##0");
const QString kDosDecimales = QStringLiteral("#,##0.00");
const QString kPesetas5 = QStringLiteral("#,##0.00000");

const EnlaceLinea kImportesLinea[] = {
    {C::Importe, &LineaRegistro::importe, F::Importes, F::Enteros},
    {C::CuotaDesc, &LineaRegistro::cuotaDesc, F::Plano, F::Enteros},
    {C::CuotaRecar, &LineaRegistro::cuotaRecargo, F::Plano, F::Pesetas5},
    {C::ImporteComision, &LineaRegistro::importeComision, F::Plano, F::Enteros},
    {C::CuotaIRPF, &LineaRegistro::cuotaIrpf, F::Plano, F::Pesetas5},
    {C::CuotaIVA, &LineaRegistro::cuotaIva, F::Plano, F::Plano},
};

// The sums first, as the lines give them; then what the percentages add.
const EnlaceTotal kTotales[] = {
    {"cText64", &TotalesRegistro::suma, F::DosDecimales, F::Enteros},
    {"cText66", &TotalesRegistro::irpf, F::DosDecimales, F::Enteros},
    {"cText1", &TotalesRegistro::iva, F::Plano, F::Enteros},
    {"cText65", &TotalesRegistro::descuento, F::Plano, F::Plano},
    {"CText124", &TotalesRegistro::gastos, F::DosDecimales, F::Plano},
    {"cText69", &TotalesRegistro::total, F::Plano, F::Plano},
};
constexpr int kSumas = 4;

QString muestra(double v, FormatoCifra f, const Documento &d)
{
    switch (f) {
    case F::Plano: return TextoNumero(v);
    case F::Importes: return ConMascara(v, d.mascaras.MascaraImportes);
    case F::Enteros: return ConMascara(v, kEnteros);
    case F::DosDecimales: return ConMascara(v, kDosDecimales);
    case F::Pesetas5: return ConMascara(v, kPesetas5);
    }
    return QString();
}

QString caja(const EnlaceTotal &e)
{
    return QLatin1String(e.caja);
}

} // namespace

std::span<const EnlaceLinea> EnlacesImportesLinea() { return kImportesLinea; }
std::span<const EnlaceTotal> EnlacesTotales() { return kTotales; }

const RotulosClaseIva &RotulosClase(int clase)
{
    static const RotulosClaseIva rotulos[3] = {
        {"cLabel106", "cLabel88", "cLabel89", "cLabel90", "cLabel103", "cLabel102", "cLabel99"},
        {"cLabel107", "cLabel91", "cLabel92", "cLabel93", "cLabel98", "cLabel101", "cLabel104"},
        {"cLabel108", "cLabel94", "cLabel95", "cLabel96", "cLabel97", "cLabel100", "cLabel105"},
    };
    return rotulos[std::clamp(clase, 0, 2)];
}

QString CajaDtoDocumento() { return kDtoDocumento; }
QString CajaGastos() { return kGastos; }

namespace {

// The last grid row anything was typed into (a cell or the extended
// description), 0 for none. A save reads no row below it: the grid keeps
// dozens of empty rows, and each would cost a read of every figure it shows.
int ultimaFilaEnUso(const Documento &d)
{
    for (int fila = d.c.Filas() - 1; fila >= 1; --fila) {
        if (!d.DetalleLinea(fila).isEmpty())
            return fila;
        for (int col = 0; col < ColumnasLinea::NumeroColumnas; ++col)
            if (!d.c.Celda(fila, col).isEmpty())
                return fila;
    }
    return 0;
}

// The grid column of a line's member; -1 for its extended description,
// which no cell shows.
int columnaDe(const MiembroLinea &m);

// The figures of a line a step works with, each as its cell reads now.
void leeCifras(const Documento &d, int fila, LineaRegistro &l, std::initializer_list<double LineaRegistro::*> cifras)
{
    for (double LineaRegistro::*c : cifras)
        l.*c = Numero(d.c.Celda(fila, columnaDe(c)));
}

} // namespace

LineaRegistro LeeEntradaLinea(const Documento &d, int fila)
{
    using L = LineaRegistro;
    LineaRegistro l;
    leeCifras(d, fila, l,
              {&L::cantidad, &L::precio, &L::descuento, &L::tasaPuntoVerde, &L::iva, &L::porRecargo, &L::comision,
               &L::irpf});
    l.descuento2 = NumeroRegional(d.c.Celda(fila, C::Descuento2));
    return l;
}

LineaRegistro LeeImportesLinea(const Documento &d, int fila)
{
    using L = LineaRegistro;
    LineaRegistro l;
    const QString importe = d.c.Celda(fila, C::Importe);
    if (importe.isEmpty())
        return l;
    l.conImporte = true;
    l.importe = Numero(importe);
    leeCifras(d, fila, l,
              {&L::regIva, &L::porRecargo, &L::iva, &L::tasaPuntoVerde, &L::cantidad, &L::cuotaIva, &L::cuotaRecargo,
               &L::cuotaIrpf});
    return l;
}

void LeeLineasParaTotales(const Documento &d, RegistroDocumento &r)
{
    r.lineas.clear();
    // Every row: an empty one costs a look at its amount only.
    for (int fila = 1; fila < d.c.Filas(); ++fila)
        r.lineas.push_back(LeeImportesLinea(d, fila));
}

double LeeDtoDocumento(const Documento &d)
{
    return Numero(d.c.Texto(kDtoDocumento));
}

TotalesRegistro LeeTotales(const Documento &d)
{
    // The panel's amounts are the engine's own, never typed: they come from
    // the record, not from the boxes that show them. Only both percentages
    // are the user's.
    TotalesRegistro t;
    for (const EnlaceTotal &e : kTotales)
        t.*e.campo = d.registro.totales.*e.campo;
    t.porGastos = Numero(d.c.Texto(kGastos));
    t.dtoDocumento = Numero(d.c.Texto(kDtoDocumento));
    return t;
}

namespace {

// A header box and the record's text it fills.
struct EnlaceCabecera {
    const char *caja;
    QString CabeceraRegistro::*campo;
};
const EnlaceCabecera kCabecera[] = {
    {"cMaskedEdit1", &CabeceraRegistro::fecha},
    {"cText61", &CabeceraRegistro::numeroMostrado},
    {"cText74", &CabeceraRegistro::serie},
    {"cText72", &CabeceraRegistro::tercero},
    {"cText73", &CabeceraRegistro::nombre},
    {"cText71", &CabeceraRegistro::domicilio},
    {"cText2", &CabeceraRegistro::codigoPostal},
    {"cText70", &CabeceraRegistro::localidad},
    {"CText122", &CabeceraRegistro::nif},
    {"cText3", &CabeceraRegistro::telefono},
    {"cText7", &CabeceraRegistro::representante},
    {"cText6", &CabeceraRegistro::nombreRepresentante},
    {"cText8", &CabeceraRegistro::formaPago},
    {"cText5", &CabeceraRegistro::nombreFormaPago},
    {"cText75", &CabeceraRegistro::suDocumento},
    {"CText126", &CabeceraRegistro::transportista},
    {"CText125", &CabeceraRegistro::nombreTransportista},
    {"cTextCaja", &CabeceraRegistro::caja},
    {"TextCierre", &CabeceraRegistro::cierre},
    {"TextArqueo", &CabeceraRegistro::arqueo},
    {"Text2", &CabeceraRegistro::memo},
    {"Combo3", &CabeceraRegistro::libreDouble1},
    {"Combo1", &CabeceraRegistro::bancoTercero},
    {"Combo2", &CabeceraRegistro::bancoCobro},
    {"Text14", &CabeceraRegistro::plazos},
    {"Text15", &CabeceraRegistro::diasEntrePagos},
    {"Text16", &CabeceraRegistro::diasDesdeFactura},
    {"Text17", &CabeceraRegistro::diaPrimerPago},
    {"Text19", &CabeceraRegistro::diaSegundoPago},
};

// A line's texts and the columns they are in.
struct EnlaceTextoLinea {
    int columna;
    QString LineaRegistro::*campo;
};
const EnlaceTextoLinea kTextosLinea[] = {
    {C::Articulo, &LineaRegistro::articulo},
    {C::Descripcion, &LineaRegistro::descripcion},
    {C::CuentaVentas, &LineaRegistro::cuentaVentas},
    {C::Almacen, &LineaRegistro::almacen},
    {C::Proveedor, &LineaRegistro::proveedor},
    {C::NumeroSerie, &LineaRegistro::numeroSerie},
    {C::Garantia, &LineaRegistro::garantia},
    {C::Inicio, &LineaRegistro::inicio},
    {C::Fin, &LineaRegistro::fin},
};

// A line's figures as they stand and their columns; the amount apart (an
// empty one is no amount), the class and the second discount too.
struct EnlaceCifraLinea {
    int columna;
    double LineaRegistro::*campo;
};
const EnlaceCifraLinea kCifrasLinea[] = {
    {C::Cantidad, &LineaRegistro::cantidad},        {C::Precio, &LineaRegistro::precio},
    {C::Descuento, &LineaRegistro::descuento},      {C::Iva, &LineaRegistro::iva},
    {C::PorcenRecar, &LineaRegistro::porRecargo},   {C::Irpf, &LineaRegistro::irpf},
    {C::Comision, &LineaRegistro::comision},        {C::TasaPuntoVerde, &LineaRegistro::tasaPuntoVerde},
    {C::CuotaDesc, &LineaRegistro::cuotaDesc},      {C::CuotaIVA, &LineaRegistro::cuotaIva},
    {C::CuotaRecar, &LineaRegistro::cuotaRecargo},  {C::CuotaIRPF, &LineaRegistro::cuotaIrpf},
    {C::ImporteComision, &LineaRegistro::importeComision},
    {C::RegIva, &LineaRegistro::regIva},            {C::Largo, &LineaRegistro::largo},
    {C::Ancho, &LineaRegistro::ancho},              {C::Grueso, &LineaRegistro::grueso},
    {C::Piezas, &LineaRegistro::piezas},            {C::DocuVa, &LineaRegistro::docuVa},
};

// The summary's captions in the order of ResumenClase.
struct EnlaceResumen {
    QString RotulosClaseIva::*rotulo;
    std::optional<double> ResumenClase::*campo;
};
const EnlaceResumen kResumen[] = {
    {&RotulosClaseIva::tipo, &ResumenClase::tipo},         {&RotulosClaseIva::base, &ResumenClase::base},
    {&RotulosClaseIva::porIva, &ResumenClase::porIva},     {&RotulosClaseIva::cuota, &ResumenClase::cuota},
    {&RotulosClaseIva::porRecargo, &ResumenClase::porRecargo}, {&RotulosClaseIva::recargo, &ResumenClase::recargo},
    {&RotulosClaseIva::irpf, &ResumenClase::irpf},
};

LineaRegistro leeLinea(const Documento &d, int fila)
{
    LineaRegistro l;
    for (const EnlaceTextoLinea &e : kTextosLinea)
        l.*e.campo = d.c.Celda(fila, e.columna);
    l.detalle = d.DetalleLinea(fila);
    const auto cifra = [&](int columna) {
        const std::optional<double> n = NumeroRegional(d.c.Celda(fila, columna));
        if (!n)
            l.sinNumero |= quint64(1) << columna;
        return n;
    };
    for (const EnlaceCifraLinea &e : kCifrasLinea)
        l.*e.campo = cifra(e.columna).value_or(0.0);
    l.descuento2 = cifra(C::Descuento2);
    const QString importe = d.c.Celda(fila, C::Importe);
    l.conImporte = !importe.isEmpty();
    l.importe = cifra(C::Importe).value_or(0.0);
    return l;
}

} // namespace

std::array<ResumenClase, 3> LeeResumen(const Documento &d)
{
    // The captions are the engine's own: the record holds what they show.
    return d.registro.resumen;
}

namespace {

// A caption of the summary and the figure of the record it shows, set
// together: the figure none when the caption holds none.
void muestraFigura(Documento &d, int clase, std::optional<double> ResumenClase::*figura, std::optional<double> valor,
                   const QString &texto)
{
    ResumenClase &k = d.registro.resumen[size_t(std::clamp(clase, 0, 2))];
    k.*figura = valor;
    const unsigned bit = ResumenClase::Bit(figura);
    k.vacias = texto.isEmpty() ? k.vacias | bit : k.vacias & ~bit;
    k.enBlanco = texto.trimmed().isEmpty() ? k.enBlanco | bit : k.enBlanco & ~bit;
    d.c.FijaTexto(RotuloDe(clase, figura), texto);
}

} // namespace

RegistroDocumento LeeRegistro(const Documento &d)
{
    RegistroDocumento r;
    r.cabecera = LeeCabecera(d);
    const int filas = ultimaFilaEnUso(d);
    r.lineas.reserve(size_t(filas));
    for (int fila = 1; fila <= filas; ++fila)
        r.lineas.push_back(leeLinea(d, fila));
    r.totales = LeeTotales(d);
    r.totales.clases = d.registro.totales.clases;
    r.resumen = LeeResumen(d);
    return r;
}

CabeceraRegistro LeeCabecera(const Documento &d)
{
    CabeceraRegistro h;
    for (const EnlaceCabecera &e : kCabecera)
        h.*e.campo = d.c.Texto(QLatin1String(e.caja));
    for (int i = 0; i < int(h.envio.size()); ++i)
        h.envio[size_t(i)] = d.c.Envio(i);
    return h;
}

LineaRegistro LeeLinea(const Documento &d, int fila)
{
    return leeLinea(d, fila);
}

namespace {

// The grid column of a line's member; -1 for its extended description,
// which no cell shows.
int columnaDe(const MiembroLinea &m)
{
    if (m.texto) {
        for (const EnlaceTextoLinea &e : kTextosLinea)
            if (e.campo == m.texto)
                return e.columna;
        return -1;
    }
    if (m.opcional == &LineaRegistro::descuento2)
        return C::Descuento2;
    if (m.cifra == &LineaRegistro::importe)
        return C::Importe;
    for (const EnlaceCifraLinea &e : kCifrasLinea)
        if (e.campo == m.cifra)
            return e.columna;
    return -1;
}

} // namespace

QString TextoDe(const Documento &d, QString CabeceraRegistro::*campo)
{
    return d.c.Texto(CajaDe(campo));
}

double NumeroMostrado(const Documento &d)
{
    return NumeroInicial(TextoDe(d, &CabeceraRegistro::numeroMostrado));
}

QString TextoDe(const Documento &d, Importe TotalesRegistro::*campo)
{
    return d.c.Texto(CajaDe(campo));
}

QString TextoDe(const Documento &d, int fila, const MiembroLinea &miembro)
{
    const int columna = columnaDe(miembro);
    return columna < 0 ? d.DetalleLinea(fila) : d.c.Celda(fila, columna);
}

bool SinNumero(const LineaRegistro &l, const MiembroLinea &miembro)
{
    const int columna = columnaDe(miembro);
    return columna >= 0 && (l.sinNumero & (quint64(1) << columna)) != 0;
}

QString CajaDe(QString CabeceraRegistro::*campo)
{
    for (const EnlaceCabecera &e : kCabecera)
        if (e.campo == campo)
            return QLatin1String(e.caja);
    return QString();
}

QString CajaDe(Importe TotalesRegistro::*campo)
{
    for (const EnlaceTotal &e : kTotales)
        if (e.campo == campo)
            return caja(e);
    return QString();
}

QString CajaDe(double TotalesRegistro::*campo)
{
    if (campo == &TotalesRegistro::dtoDocumento)
        return kDtoDocumento;
    if (campo == &TotalesRegistro::porGastos)
        return kGastos;
    return QString();
}

QString RotuloDe(int clase, std::optional<double> ResumenClase::*figura)
{
    for (const EnlaceResumen &e : kResumen)
        if (e.campo == figura)
            return RotulosClase(clase).*e.rotulo;
    return QString();
}

void MuestraCerosGuardados(Documento &d)
{
    for (const EnlaceTotal &e : kTotales)
        if (d.c.Texto(caja(e)).trimmed().isEmpty())
            d.c.FijaTexto(caja(e), QStringLiteral("0"));
    for (const QString &c : {kGastos, kDtoDocumento})
        if (d.c.Texto(c).trimmed().isEmpty())
            d.c.FijaTexto(c, QStringLiteral("0"));
    for (int i = 0; i < 3; ++i)
        for (const EnlaceResumen &e : kResumen)
            if (d.registro.resumen[size_t(i)].vacias & ResumenClase::Bit(e.campo))
                muestraFigura(d, i, e.campo, 0.0, QStringLiteral("0"));
}

void DtoVacioACero(Documento &d)
{
    if (d.c.Texto(kDtoDocumento).trimmed().isEmpty())
        d.c.FijaTexto(kDtoDocumento, QStringLiteral("0"));
}

void TotalesVaciosACero(Documento &d)
{
    // The financial expenses' amount is worked out anew, never read.
    for (const EnlaceTotal &e : kTotales)
        if (e.campo != &TotalesRegistro::gastos && d.c.Texto(caja(e)).isEmpty())
            d.c.FijaTexto(caja(e), QStringLiteral("0"));
    if (d.c.Texto(kGastos).isEmpty())
        d.c.FijaTexto(kGastos, QStringLiteral("0"));
}

void MuestraImportesLinea(const LineaRegistro &l, const ReglaDocumento &regla, Documento &d, int fila)
{
    for (const EnlaceLinea &e : kImportesLinea) {
        QString texto = muestra(l.*e.campo, regla.pesetasLineas ? e.pesetas : e.euros, d);
        if (e.columna == C::Importe && texto.trimmed().isEmpty())
            texto = QStringLiteral("0");
        d.c.FijaCelda(fila, e.columna, texto);
    }
}

void MuestraClasesYSumas(const TotalesRegistro &t, const ReglaDocumento &regla, Documento &d)
{
    for (int i = 0; i < 3; ++i) {
        const RotulosClaseIva &r = RotulosClase(i);
        const bool hay = i < int(t.clases.size());
        const ClaseIva k = hay ? t.clases[size_t(i)] : ClaseIva{};
        using R = ResumenClase;
        const auto figura = [&](std::optional<double> R::*campo, double valor, const QString &texto) {
            muestraFigura(d, i, campo, hay ? std::optional<double>(valor) : std::nullopt, hay ? texto : QString());
        };
        figura(&R::tipo, k.tipo, ConMascara(k.tipo, kEnteros));
        for (const auto &[campo, valor] : {std::pair{&R::base, k.base}, std::pair{&R::porIva, k.porIva},
                                           std::pair{&R::cuota, k.cuota}, std::pair{&R::porRecargo, k.porRecargo},
                                           std::pair{&R::recargo, k.recargo}, std::pair{&R::irpf, k.irpf}})
            figura(campo, valor, TextoNumero(valor));
    }
    for (int i = 0; i < kSumas; ++i) {
        const EnlaceTotal &e = kTotales[i];
        const Importe v = t.*e.campo;
        // No general discount shows no amount of it.
        if (e.campo == &TotalesRegistro::descuento && Importe::Redondea(t.dtoDocumento).EsCero()) {
            MuestraTotal(d, e.campo, Importe{}, QString());
            continue;
        }
        MuestraTotal(d, e.campo, v, muestra(v.Double(), regla.pesetasTotales ? e.pesetas : e.euros, d));
    }
}

void MuestraGastosYTotal(const TotalesRegistro &t, const ReglaDocumento &regla, Documento &d)
{
    for (size_t i = kSumas; i < std::size(kTotales); ++i) {
        const EnlaceTotal &e = kTotales[i];
        const Importe v = t.*e.campo;
        MuestraTotal(d, e.campo, v, muestra(v.Double(), regla.pesetasTotales ? e.pesetas : e.euros, d));
    }
}

void MuestraDtoDocumento(double dto, Documento &d)
{
    d.c.FijaTexto(kDtoDocumento, ConMascara(dto, QStringLiteral("#0.00")));
}

void FormateaValores(Documento &d)
{
    const bool pesetas = PesetasMayusculas();
    const QString importes = pesetas ? kEnteros : kDosDecimales;
    const auto formatea = [&d](const QString &control, const QString &mascara) {
        const QString texto = d.c.Texto(control);
        const std::optional<double> valor = NumeroRegional(texto);
        d.c.FijaTexto(control, (!valor || *valor == 0) ? QString() : ConMascara(*valor, mascara));
    };
    // The panel's amounts from the record, 0 blank.
    const auto formateaTotal = [&d, &importes](Importe TotalesRegistro::*campo) {
        const Importe v = d.registro.totales.*campo;
        d.c.FijaTexto(CajaDe(campo), v.EsCero() ? QString() : ConMascara(v.Double(), importes));
    };
    using T = TotalesRegistro;
    for (Importe T::*campo : {&T::descuento, &T::suma, &T::irpf, &T::iva})
        formateaTotal(campo);
    formatea(kGastos, pesetas ? QStringLiteral("#0") : QStringLiteral("#0.00"));
    for (Importe T::*campo : {&T::gastos, &T::total})
        formateaTotal(campo);
    // The summary's figures from the record: each shown with its mask, and
    // from then on the figure the caption shows; 0 blank.
    using R = ResumenClase;
    const std::pair<std::optional<double> R::*, QString> figuras[] = {
        {&R::base, importes},    {&R::porIva, QStringLiteral("#0")}, {&R::cuota, importes},
        {&R::porRecargo, QStringLiteral("#0.00")}, {&R::recargo, importes}, {&R::irpf, importes}};
    for (const auto &[campo, mascara] : figuras)
        for (int i = 0; i < 3; ++i) {
            const std::optional<double> valor = d.registro.resumen[size_t(i)].*campo;
            if (!valor || *valor == 0)
                muestraFigura(d, i, campo, std::nullopt, QString());
            else
                muestraFigura(d, i, campo, RedondeaMascara(*valor, mascara) + 0.0, ConMascara(*valor, mascara));
        }
}

void MuestraTexto(Documento &d, QString CabeceraRegistro::*campo, const QString &texto)
{
    d.c.FijaTexto(CajaDe(campo), texto);
}

void MuestraTotal(Documento &d, Importe TotalesRegistro::*campo, Importe valor, const QString &texto)
{
    d.registro.totales.*campo = valor;
    d.c.FijaTexto(CajaDe(campo), texto);
}

void MuestraTexto(Documento &d, double TotalesRegistro::*campo, const QString &texto)
{
    d.c.FijaTexto(CajaDe(campo), texto);
}

void MuestraTexto(Documento &d, int clase, std::optional<double> ResumenClase::*figura, const QString &texto)
{
    muestraFigura(d, clase, figura, NumeroRegional(texto), texto);
}

void MuestraTexto(Documento &d, int fila, const MiembroLinea &miembro, const QString &texto)
{
    const int columna = columnaDe(miembro);
    if (columna < 0)
        d.FijaDetalleLinea(fila, texto);
    else
        d.c.FijaCelda(fila, columna, texto);
}

void MuestraEnvio(Documento &d, int i, const QString &texto)
{
    d.c.FijaEnvio(i, texto);
}

void EligeBancoTercero(Documento &d, const QString &banco)
{
    const QString combo = CajaDe(&CabeceraRegistro::bancoTercero);
    qsizetype i = d.c.Elementos(combo).indexOf(banco);
    if (i < 0) {
        d.c.AnadeElemento(combo, banco);
        i = d.c.Elementos(combo).size() - 1;
    }
    d.c.SeleccionaElemento(combo, int(i));
}

QStringList ElementosDe(const Documento &d, QString CabeceraRegistro::*campo)
{
    return d.c.Elementos(CajaDe(campo));
}

void MuestraElementos(Documento &d, QString CabeceraRegistro::*campo, const QStringList &elementos)
{
    const QString combo = CajaDe(campo);
    d.c.VaciaElementos(combo);
    for (const QString &e : elementos)
        d.c.AnadeElemento(combo, e);
}

void AnadeElemento(Documento &d, QString CabeceraRegistro::*campo, const QString &elemento)
{
    d.c.AnadeElemento(CajaDe(campo), elemento);
}

void EligeElemento(Documento &d, QString CabeceraRegistro::*campo, int posicion)
{
    d.c.SeleccionaElemento(CajaDe(campo), posicion);
}

// ---- What posting, receivables and payments show back ------------------

void RecogeFormaPago(const Documento &d, CabeceraRegistro &c)
{
    for (QString CabeceraRegistro::*campo : {&CabeceraRegistro::formaPago, &CabeceraRegistro::nombreFormaPago})
        c.*campo = TextoDe(d, campo);
}

// ---- What the batch runs put into a document -----------------------------

bool EligeEnCabecera(Documento &d, QString CabeceraRegistro::*campo, const QString &elemento)
{
    const QString combo = CajaDe(campo);
    const int posicion = int(d.c.Elementos(combo).indexOf(elemento));
    if (posicion < 0)
        return false;
    d.c.SeleccionaElemento(combo, posicion);
    return true;
}

void CopiaParte(const Documento &de, const std::vector<int> &filas, Documento &a)
{
    for (const QString &caja : {kDtoDocumento, kGastos})
        a.c.FijaTexto(caja, de.c.Texto(caja));
    int fila = 0;
    for (const int origen : filas) {
        ++fila;
        for (int col = 0; col < ColumnasLinea::NumeroColumnas; ++col)
            a.c.FijaCelda(fila, col, de.c.Celda(origen, col));
    }
}

// ---- What the entry of a document shows ----------------------------------

void MuestraListaEnvio(Documento &d, int i, const QString &lista)
{
    d.c.FijaListaEnvio(i, lista);
}

void VaciaEnvio(Documento &d)
{
    for (int col = 0; col < 5; ++col) {
        d.c.FijaListaEnvio(col, QString());
        d.c.FijaEnvio(col, QString());
    }
}

namespace {
const char *const kPanelesTercero[] = {"Picture9", "Picture14", "Picture19", "Picture5", "CUERPOFA"};
} // namespace

void HabilitaPanelesTercero(Documento &d, bool si)
{
    for (const char *panel : kPanelesTercero)
        d.c.Habilita(QLatin1String(panel), si);
}

void PideFoco(Documento &d, QString CabeceraRegistro::*campo)
{
    d.c.PideFoco(CajaDe(campo));
}

// ---- The party's entry ----------------------------------------------------

// ---- The header's entry ---------------------------------------------------

void SerieVisible(Documento &d, bool si)
{
    d.c.Muestra(CajaDe(&CabeceraRegistro::serie), si);
}

void EnvioVisible(Documento &d, bool si)
{
    d.c.Muestra(QStringLiteral("vsFlexGrid3"), si);
}

QString TextoEnvio(const Documento &d, int i)
{
    return d.c.Envio(i);
}

namespace {
void vaciaColumnas(Documento &d, int fila, int hasta)
{
    for (int col = 0; col <= hasta; ++col)
        d.c.FijaCelda(fila, col, QString());
}
} // namespace

void VaciaFila(Documento &d, int fila)
{
    vaciaColumnas(d, fila, C::NumeroColumnas - 1);
}

// ---- The grid's rows ------------------------------------------------------

int Filas(const Documento &d) { return d.c.Filas(); }
void FijaFilas(Documento &d, int filas) { d.c.FijaFilas(filas); }
void QuitaFila(Documento &d, int fila) { d.c.QuitaFila(fila); }
void InsertaFila(Documento &d, int fila) { d.c.InsertaFila(fila); }
double LineaGuardada(const Documento &d, int fila) { return d.c.LineaGuardada(fila); }
void FijaLineaGuardada(Documento &d, int fila, double linea) { d.c.FijaLineaGuardada(fila, linea); }
void FijaLineaEnRojo(Documento &d, int fila, bool rojo) { d.c.FijaLineaEnRojo(fila, rojo); }
void MuestraStock(Documento &d, const QString &articulo) { d.c.MuestraStock(articulo); }

// ---- A line's entry -------------------------------------------------------

void VaciaCeldasArticulo(Documento &d, int fila)
{
    vaciaColumnas(d, fila, C::Libre21);
}

void MarcaLinea(Documento &d, int fila, bool si)
{
    d.c.FijaMarcada(fila, C::Marca, si);
}

void MuestraListaColumna(Documento &d, const MiembroLinea &miembro, const QString &lista)
{
    d.c.FijaListaColumna(columnaDe(miembro), lista);
}

int ColumnaBoton(const MiembroLinea &miembro)
{
    if (miembro.texto == &LineaRegistro::articulo)
        return C::IconoArticulo;
    if (miembro.texto == &LineaRegistro::descripcion)
        return C::IconoDescripcion;
    return -1;
}

} // namespace torvex::documents
