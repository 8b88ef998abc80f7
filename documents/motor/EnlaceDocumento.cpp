#include "documents/motor/EnlaceDocumento.h"

#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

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

// A line's figures as they stand and their columns; the amounts the engine
// works out (kImportesLinea) and the second discount apart.
struct EnlaceCifraLinea {
    int columna;
    double LineaRegistro::*campo;
};
const EnlaceCifraLinea kCifrasLinea[] = {
    {C::Cantidad, &LineaRegistro::cantidad},        {C::Precio, &LineaRegistro::precio},
    {C::Descuento, &LineaRegistro::descuento},      {C::Iva, &LineaRegistro::iva},
    {C::PorcenRecar, &LineaRegistro::porRecargo},   {C::Irpf, &LineaRegistro::irpf},
    {C::Comision, &LineaRegistro::comision},        {C::TasaPuntoVerde, &LineaRegistro::tasaPuntoVerde},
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

// What a panel box shows of its figure. The record's VAT, as stored, holds
// the surcharge too; the "I.V.A." box shows the VAT alone, the summary's
// classes show the surcharge apart.
Importe cifraMostrada(const Documento &d, Importe TotalesRegistro::*campo, Importe valor)
{
    if (campo == &TotalesRegistro::iva)
        for (const ResumenClase &k : d.registro.resumen)
            valor -= Importe::Redondea(k.recargo.value_or(0.0));
    return valor;
}

// ---- Where a document without a window keeps what a control would show ----
// Every control the binding names is then a member of the record: what is
// written into it goes to that member, as the control would read it back.

// Every box the engine fills or reads is looked up here, some two hundred
// for each document a run makes: by hash, the tables read once.
QString CabeceraRegistro::*campoDeCaja(const QString &control)
{
    static const QHash<QString, QString CabeceraRegistro::*> porCaja = [] {
        QHash<QString, QString CabeceraRegistro::*> h;
        for (const EnlaceCabecera &e : kCabecera)
            if (!h.contains(QLatin1String(e.caja)))
                h.insert(QLatin1String(e.caja), e.campo);
        return h;
    }();
    return porCaja.value(control, nullptr);
}

int totalDeCaja(const QString &control)
{
    static const QHash<QString, int> porCaja = [] {
        QHash<QString, int> h;
        for (size_t i = 0; i < std::size(kTotales); ++i)
            if (!h.contains(caja(kTotales[i])))
                h.insert(caja(kTotales[i]), int(i));
        return h;
    }();
    return porCaja.value(control, -1);
}

// The three header lists, by their member.
int listaDeCaja(const QString &control)
{
    static constexpr QString CabeceraRegistro::*listas[] = {
        &CabeceraRegistro::libreDouble1, &CabeceraRegistro::bancoTercero, &CabeceraRegistro::bancoCobro};
    const QString CabeceraRegistro::*campo = campoDeCaja(control);
    for (size_t i = 0; i < std::size(listas); ++i)
        if (campo && listas[i] == campo)
            return int(i);
    return -1;
}

double TotalesRegistro::*porcentajeDeCaja(const QString &control)
{
    if (control == kDtoDocumento)
        return &TotalesRegistro::dtoDocumento;
    if (control == kGastos)
        return &TotalesRegistro::porGastos;
    return nullptr;
}

QString texto(const Documento &d, const QString &control)
{
    if (d.vista)
        return d.vista->Texto(control);
    if (QString CabeceraRegistro::*campo = campoDeCaja(control))
        return d.registro.cabecera.*campo;
    if (double TotalesRegistro::*p = porcentajeDeCaja(control))
        return TextoNumero(d.registro.totales.*p);
    if (const int i = totalDeCaja(control); i >= 0)
        return (d.registro.totalesEnBlanco >> i) & 1u ? QString()
                                                         : TextoNumero(cifraMostrada(d, kTotales[i].campo,
                                                                                     d.registro.totales.*kTotales[i].campo)
                                                                           .Double());
    return QString();
}

// The summary's captions and the panel's amounts take their figure from the
// record before they are written; a percentage is what its text reads. A
// shown box reports its new text itself (RecogeCaja).
void fijaTexto(Documento &d, const QString &control, const QString &texto)
{
    // Whether the panel shows a figure is the record's, with a window or
    // without.
    if (const int i = totalDeCaja(control); i >= 0) {
        unsigned &enBlanco = d.registro.totalesEnBlanco;
        enBlanco = texto.isEmpty() ? enBlanco | (1u << i) : enBlanco & ~(1u << i);
    }
    if (d.vista) {
        d.vista->FijaTexto(control, texto);
        return;
    }
    if (QString CabeceraRegistro::*campo = campoDeCaja(control))
        d.registro.cabecera.*campo = texto;
    else if (double TotalesRegistro::*p = porcentajeDeCaja(control))
        d.registro.totales.*p = Numero(texto);
}

// Grid columns whose cell holds a figure: a row never written holds none.
quint64 columnasDeCifras()
{
    quint64 m = quint64(1) << C::Descuento2;
    for (const EnlaceCifraLinea &e : kCifrasLinea)
        m |= quint64(1) << e.columna;
    for (const EnlaceLinea &e : kImportesLinea)
        m |= quint64(1) << e.columna;
    return m;
}

LineaRegistro lineaVacia()
{
    LineaRegistro l;
    l.sinNumero = columnasDeCifras();
    return l;
}

// What each grid column shows of a line, looked up once: every cell's
// change reaches the record through it. The second discount is kept apart
// (it may be none).
struct MiembroDeColumna {
    QString LineaRegistro::*texto = nullptr;
    double LineaRegistro::*cifra = nullptr;
    Importe LineaRegistro::*importe = nullptr;
    bool enRegistro = false;
};

const MiembroDeColumna *miembroDeColumna(int columna)
{
    static const std::array<MiembroDeColumna, C::NumeroColumnas> tabla = [] {
        std::array<MiembroDeColumna, C::NumeroColumnas> t{};
        for (const EnlaceTextoLinea &e : kTextosLinea)
            t[size_t(e.columna)].texto = e.campo;
        for (const EnlaceCifraLinea &e : kCifrasLinea)
            t[size_t(e.columna)].cifra = e.campo;
        for (const EnlaceLinea &e : kImportesLinea)
            t[size_t(e.columna)].importe = e.campo.importe;
        for (MiembroDeColumna &m : t)
            m.enRegistro = m.texto || m.cifra || m.importe;
        t[C::Descuento2].enRegistro = true;
        return t;
    }();
    return columna >= 0 && columna < C::NumeroColumnas ? &tabla[size_t(columna)] : nullptr;
}

const LineaRegistro *lineaDeFila(const Documento &d, int fila)
{
    return fila >= 1 && fila <= int(d.registro.lineas.size()) ? &d.registro.lineas[size_t(fila - 1)] : nullptr;
}

LineaRegistro *lineaDeFila(Documento &d, int fila)
{
    return const_cast<LineaRegistro *>(lineaDeFila(std::as_const(d), fila));
}

QString celda(const Documento &d, int fila, int columna)
{
    if (d.vista)
        return d.vista->Celda(fila, columna);
    const LineaRegistro *l = lineaDeFila(d, fila);
    const MiembroDeColumna *m = miembroDeColumna(columna);
    if (!l || !m)
        return QString();
    if (m->texto)
        return l->*m->texto;
    const bool sin = (l->sinNumero >> columna) & 1u;
    if (columna == C::Importe)
        return l->conImporte && !sin ? TextoNumero(l->importe.Double()) : QString();
    if (columna == C::Descuento2)
        return l->descuento2 ? TextoNumero(*l->descuento2) : QString();
    if (m->importe)
        return sin ? QString() : TextoNumero((l->*m->importe).Double());
    return m->cifra && !sin ? TextoNumero(l->*m->cifra) : QString();
}

// Whether the line's cell of a column holds any text.
void marcaTexto(LineaRegistro &l, int columna, bool conTexto)
{
    if (columna >= 0 && columna < C::NumeroColumnas) {
        const quint64 bit = quint64(1) << columna;
        l.conTexto = conTexto ? l.conTexto | bit : l.conTexto & ~bit;
    }
}

// A cell's text into the line's member its column shows: a figure as the
// number it reads, none when it reads none. The one way a cell's text
// reaches the record: what the user typed, or a stored document's text
// shown. What the engine works out is assigned, never read back.
void tomaCelda(LineaRegistro &l, int columna, const QString &texto)
{
    marcaTexto(l, columna, !texto.isEmpty());
    const MiembroDeColumna *m = miembroDeColumna(columna);
    if (!m || !m->enRegistro)
        return;
    if (m->texto) {
        l.*m->texto = texto;
        return;
    }
    const quint64 bit = quint64(1) << columna;
    const auto cifra = [&] {
        // An emptied cell, every cell of every row a new document clears,
        // reads as no number without the reader.
        const std::optional<double> n = texto.isEmpty() ? std::nullopt : NumeroRegional(texto);
        l.sinNumero = n ? l.sinNumero & ~bit : l.sinNumero | bit;
        return n;
    };
    if (m->importe) {
        if (columna == C::Importe)
            l.conImporte = !texto.isEmpty();
        l.*m->importe = Importe::DeCifra(cifra().value_or(0.0));
    } else if (columna == C::Descuento2) {
        l.descuento2 = cifra();
    } else if (m->cifra) {
        l.*m->cifra = cifra().value_or(0.0);
    }
}

// A shown window's cell is taken into the record when the grid reports it.
void fijaCelda(Documento &d, int fila, int columna, const QString &texto)
{
    if (d.vista)
        d.vista->FijaCelda(fila, columna, texto);
    else if (LineaRegistro *l = lineaDeFila(d, fila))
        tomaCelda(*l, columna, texto);
}

QStringList elementos(const Documento &d, const QString &combo)
{
    if (d.vista)
        return d.vista->Elementos(combo);
    const int i = listaDeCaja(combo);
    return i < 0 ? QStringList() : d.registro.cabecera.listas[size_t(i)];
}

void vaciaElementos(Documento &d, const QString &combo)
{
    if (d.vista) {
        d.vista->VaciaElementos(combo);
        return;
    }
    if (const int i = listaDeCaja(combo); i >= 0) {
        d.registro.cabecera.listas[size_t(i)].clear();
        fijaTexto(d, combo, QString());
    }
}

void anadeElemento(Documento &d, const QString &combo, const QString &texto)
{
    if (d.vista) {
        d.vista->AnadeElemento(combo, texto);
        return;
    }
    if (const int i = listaDeCaja(combo); i >= 0)
        d.registro.cabecera.listas[size_t(i)].append(texto);
}

void seleccionaElemento(Documento &d, const QString &combo, int posicion)
{
    if (d.vista) {
        d.vista->SeleccionaElemento(combo, posicion);
        return;
    }
    const int i = listaDeCaja(combo);
    if (i < 0)
        return;
    const QStringList &lista = d.registro.cabecera.listas[size_t(i)];
    fijaTexto(d, combo, posicion >= 0 && posicion < lista.size() ? lista[posicion] : QString());
}

QString envio(const Documento &d, int i)
{
    return i >= 0 && i < 5 ? d.registro.cabecera.envio[size_t(i)] : QString();
}

void fijaEnvio(Documento &d, int i, const QString &texto)
{
    if (d.vista)
        d.vista->FijaEnvio(i, texto);
    else if (i >= 0 && i < 5)
        d.registro.cabecera.envio[size_t(i)] = texto;
}

} // namespace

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
QString CajaRecargo() { return QStringLiteral("cTextRecargo"); }
QString CajaGastos() { return kGastos; }

namespace {

// The last grid row anything was typed into (a cell or the extended
// description), 0 for none. A save reads no row below it: the grid keeps
// dozens of empty rows, and each would cost a read of every figure it shows.
int ultimaFilaEnUso(const Documento &d)
{
    for (int fila = int(d.registro.lineas.size()); fila >= 1; --fila)
        if (d.registro.lineas[size_t(fila - 1)].conTexto || !d.DetalleLinea(fila).isEmpty())
            return fila;
    return 0;
}

// The grid column of a line's member; -1 for its extended description,
// which no cell shows.
int columnaDe(const MiembroLinea &m);

// The figures of a line a step works with, each as its cell reads now.
void leeCifras(const Documento &d, int fila, LineaRegistro &l, std::initializer_list<double LineaRegistro::*> cifras)
{
    const LineaRegistro *r = lineaDeFila(d, fila);
    for (double LineaRegistro::*c : cifras)
        l.*c = r ? r->*c : 0.0;
}

} // namespace

LineaRegistro LeeEntradaLinea(const Documento &d, int fila)
{
    using L = LineaRegistro;
    LineaRegistro l;
    leeCifras(d, fila, l,
              {&L::cantidad, &L::precio, &L::descuento, &L::tasaPuntoVerde, &L::iva, &L::porRecargo, &L::comision,
               &L::irpf});
    if (const LineaRegistro *r = lineaDeFila(d, fila))
        l.descuento2 = r->descuento2;
    return l;
}

LineaRegistro LeeImportesLinea(const Documento &d, int fila)
{
    using L = LineaRegistro;
    LineaRegistro l;
    const LineaRegistro *r = lineaDeFila(d, fila);
    if (!r || !r->conImporte)
        return l;
    l.conImporte = true;
    l.importe = r->importe;
    leeCifras(d, fila, l, {&L::regIva, &L::porRecargo, &L::iva, &L::irpf, &L::tasaPuntoVerde, &L::cantidad});
    for (Importe L::*cuota : {&L::cuotaIva, &L::cuotaRecargo, &L::cuotaIrpf, &L::cuotaDesc})
        l.*cuota = r->*cuota;
    return l;
}

void LeeLineasParaTotales(const Documento &d, RegistroDocumento &r)
{
    r.lineas.clear();
    // Every row: an empty one costs a look at its amount only.
    for (int fila = 1; fila < Filas(d); ++fila)
        r.lineas.push_back(LeeImportesLinea(d, fila));
}

double LeeDtoDocumento(const Documento &d)
{
    return d.registro.totales.dtoDocumento;
}

TotalesRegistro LeeTotales(const Documento &d)
{
    // The panel's amounts are the engine's own, never typed: they come from
    // the record, not from the boxes that show them. Only both percentages
    // are the user's.
    TotalesRegistro t;
    for (const EnlaceTotal &e : kTotales)
        t.*e.campo = d.registro.totales.*e.campo;
    t.porGastos = d.registro.totales.porGastos;
    t.dtoDocumento = LeeDtoDocumento(d);
    return t;
}

namespace {

LineaRegistro leeLinea(const Documento &d, int fila)
{
    const LineaRegistro *r = lineaDeFila(d, fila);
    LineaRegistro l = r ? *r : lineaVacia();
    l.detalle = d.DetalleLinea(fila);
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
    fijaTexto(d, RotuloDe(clase, figura), texto);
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
    r.totalesEnBlanco = d.registro.totalesEnBlanco;
    return r;
}

void RecogeCaja(Documento &d, const QString &control)
{
    if (!d.vista)
        return;
    if (QString CabeceraRegistro::*campo = campoDeCaja(control)) {
        d.registro.cabecera.*campo = d.vista->Texto(control);
    } else if (double TotalesRegistro::*p = porcentajeDeCaja(control)) {
        // The percentage as its box reads it. What the box refuses reaches
        // no total: the record keeps the last one it took, until the box
        // holds one of its kind again or is emptied.
        if (const std::optional<double> v = d.vista->Cifra(control))
            d.registro.totales.*p = *v;
        else if (d.vista->Texto(control).trimmed().isEmpty())
            d.registro.totales.*p = 0;
    }
}

void RecogeCeldas(Documento &d, int fila1, int columna1, int fila2, int columna2)
{
    // A figure the engine shows is in the record already.
    if (!d.vista || d.mostrandoCalculo)
        return;
    fila1 = std::max(fila1, 1);
    fila2 = std::min(fila2, int(d.registro.lineas.size()));
    columna1 = std::max(columna1, 0);
    columna2 = std::min(columna2, int(C::NumeroColumnas) - 1);
    for (int fila = fila1; fila <= fila2; ++fila)
        for (int columna = columna1; columna <= columna2; ++columna)
            tomaCelda(d.registro.lineas[size_t(fila - 1)], columna, d.vista->Celda(fila, columna));
}

namespace {

// Every row of the shown grid again: rows past the captions' are the lines.
void recogeLineas(Documento &d)
{
    d.registro.lineas.assign(size_t(std::max(d.vista->Filas() - 1, 0)), lineaVacia());
    RecogeCeldas(d, 1, 0, int(d.registro.lineas.size()), C::NumeroColumnas - 1);
}

} // namespace

void RecogeFilasPuestas(Documento &d, int fila, int cuantas)
{
    if (!d.vista)
        return;
    // The captions' row is no line: a change there reads every row again.
    if (fila < 1 || fila - 1 > int(d.registro.lineas.size())) {
        recogeLineas(d);
        return;
    }
    d.registro.lineas.insert(d.registro.lineas.begin() + (fila - 1), size_t(cuantas), lineaVacia());
    RecogeCeldas(d, fila, 0, fila + cuantas - 1, C::NumeroColumnas - 1);
}

void RecogeFilasQuitadas(Documento &d, int fila, int cuantas)
{
    if (!d.vista)
        return;
    if (fila < 1 || fila - 1 + cuantas > int(d.registro.lineas.size())) {
        recogeLineas(d);
        return;
    }
    const auto desde = d.registro.lineas.begin() + (fila - 1);
    d.registro.lineas.erase(desde, desde + cuantas);
}

void RecogeEnvio(Documento &d, int columna)
{
    if (d.vista && columna >= 0 && columna < 5)
        d.registro.cabecera.envio[size_t(columna)] = d.vista->Envio(columna);
}

void RecogeControles(Documento &d)
{
    if (!d.vista)
        return;
    for (const EnlaceCabecera &e : kCabecera)
        RecogeCaja(d, QLatin1String(e.caja));
    for (const QString &caja : {kDtoDocumento, kGastos})
        RecogeCaja(d, caja);
    recogeLineas(d);
    for (int i = 0; i < 5; ++i)
        RecogeEnvio(d, i);
}

CabeceraRegistro LeeCabecera(const Documento &d)
{
    return d.registro.cabecera;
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
    for (const EnlaceLinea &e : kImportesLinea)
        if (m.importe && e.campo.importe == m.importe)
            return e.columna;
    for (const EnlaceCifraLinea &e : kCifrasLinea)
        if (e.campo == m.cifra)
            return e.columna;
    return -1;
}

} // namespace

QString TextoDe(const Documento &d, QString CabeceraRegistro::*campo)
{
    return d.registro.cabecera.*campo;
}

double NumeroMostrado(const Documento &d)
{
    return NumeroInicial(TextoDe(d, &CabeceraRegistro::numeroMostrado));
}

QString TextoDe(const Documento &d, Importe TotalesRegistro::*campo)
{
    return texto(d, CajaDe(campo));
}

bool EnBlanco(const Documento &d, Importe TotalesRegistro::*campo)
{
    const int i = totalDeCaja(CajaDe(campo));
    return i >= 0 && ((d.registro.totalesEnBlanco >> i) & 1u) != 0;
}

QString TextoDe(const Documento &d, int fila, const MiembroLinea &miembro)
{
    const int columna = columnaDe(miembro);
    if (columna < 0)
        return d.DetalleLinea(fila);
    // A line's text is the record's; a figure as its cell shows it.
    if (miembro.texto) {
        const LineaRegistro *l = lineaDeFila(d, fila);
        return l ? l->*miembro.texto : QString();
    }
    return celda(d, fila, columna);
}

std::optional<double> CifraDe(const Documento &d, int fila, double LineaRegistro::*cifra)
{
    const LineaRegistro *l = lineaDeFila(d, fila);
    if (!l || SinNumero(*l, cifra))
        return std::nullopt;
    return l->*cifra;
}

std::optional<Importe> ImporteDe(const Documento &d, int fila)
{
    const LineaRegistro *l = lineaDeFila(d, fila);
    if (!l || !l->conImporte || SinNumero(*l, &LineaRegistro::importe))
        return std::nullopt;
    return l->importe;
}

bool SinNumero(const LineaRegistro &l, const MiembroLinea &miembro)
{
    const int columna = columnaDe(miembro);
    return columna >= 0 && (l.sinNumero & (quint64(1) << columna)) != 0;
}

QString CajaDe(QString CabeceraRegistro::*campo)
{
    // The names made once: a run asks for them at every box of every document.
    static const std::vector<QString> nombres = [] {
        std::vector<QString> n;
        for (const EnlaceCabecera &e : kCabecera)
            n.push_back(QLatin1String(e.caja));
        return n;
    }();
    for (size_t i = 0; i < std::size(kCabecera); ++i)
        if (kCabecera[i].campo == campo)
            return nombres[i];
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
        if (texto(d, caja(e)).trimmed().isEmpty())
            fijaTexto(d, caja(e), QStringLiteral("0"));
    for (const QString &c : {kGastos, kDtoDocumento})
        if (texto(d, c).trimmed().isEmpty())
            fijaTexto(d, c, QStringLiteral("0"));
    for (int i = 0; i < 3; ++i)
        for (const EnlaceResumen &e : kResumen)
            if (d.registro.resumen[size_t(i)].vacias & ResumenClase::Bit(e.campo))
                muestraFigura(d, i, e.campo, 0.0, QStringLiteral("0"));
}

void DtoVacioACero(Documento &d)
{
    if (texto(d, kDtoDocumento).trimmed().isEmpty())
        fijaTexto(d, kDtoDocumento, QStringLiteral("0"));
}

void TotalesVaciosACero(Documento &d)
{
    // The financial expenses' amount is worked out anew, never read.
    for (const EnlaceTotal &e : kTotales)
        if (e.campo != &TotalesRegistro::gastos && texto(d, caja(e)).isEmpty())
            fijaTexto(d, caja(e), QStringLiteral("0"));
    if (texto(d, kGastos).isEmpty())
        fijaTexto(d, kGastos, QStringLiteral("0"));
}

namespace {

// An amount the engine worked out into the line's record, and its cell
// showing it: the controls' report of that cell is not read back.
void asignaImporte(Documento &d, int fila, int columna, Importe LineaRegistro::*campo, Importe valor,
                   const QString &texto)
{
    LineaRegistro *r = lineaDeFila(d, fila);
    if (!r)
        return;
    r->*campo = valor;
    if (campo == &LineaRegistro::importe)
        r->conImporte = !texto.isEmpty();
    r->sinNumero &= ~(quint64(1) << columna);
    marcaTexto(*r, columna, !texto.isEmpty());
    if (d.vista) {
        const bool antes = std::exchange(d.mostrandoCalculo, true);
        d.vista->FijaCelda(fila, columna, texto);
        d.mostrandoCalculo = antes;
    }
}

} // namespace

void AsignaImportesLinea(Documento &d, int fila, const LineaRegistro &l, const ReglaDocumento &regla)
{
    for (const EnlaceLinea &e : kImportesLinea) {
        const Importe v = l.*e.campo.importe;
        QString texto = muestra(v.Double(), regla.pesetasLineas ? e.pesetas : e.euros, d);
        if (e.columna == C::Importe && texto.trimmed().isEmpty())
            texto = QStringLiteral("0");
        asignaImporte(d, fila, e.columna, e.campo.importe, v, texto);
    }
}

void AsignaImporte(Documento &d, int fila, Importe LineaRegistro::*campo, Importe valor)
{
    const int columna = columnaDe(campo);
    if (columna >= 0)
        asignaImporte(d, fila, columna, campo, valor, TextoNumero(valor.Double()));
}

void MuestraClasesYSumas(const TotalesRegistro &t, const ReglaDocumento &regla, Documento &d)
{
    for (int i = 0; i < 3; ++i) {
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
        MuestraTotal(d, e.campo, v,
                     muestra(cifraMostrada(d, e.campo, v).Double(), regla.pesetasTotales ? e.pesetas : e.euros, d));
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
    fijaTexto(d, kDtoDocumento, ConMascara(dto, QStringLiteral("#0.00")));
}

void FormateaValores(Documento &d)
{
    const bool pesetas = PesetasMayusculas();
    // To the cent, as the totals are worked out and the paper prints them.
    const QString importes = pesetas ? kEnteros : kDosDecimales;
    // The panel's amounts from the record, 0 blank.
    const auto formateaTotal = [&d, &importes](Importe TotalesRegistro::*campo) {
        const Importe v = cifraMostrada(d, campo, d.registro.totales.*campo);
        fijaTexto(d, CajaDe(campo), v.EsCero() ? QString() : ConMascara(v.Double(), importes));
    };
    using T = TotalesRegistro;
    for (Importe T::*campo : {&T::descuento, &T::suma, &T::irpf, &T::iva})
        formateaTotal(campo);
    // The expenses' rate as the record holds it, 0 blank.
    const double gastos = d.registro.totales.porGastos;
    const QString mascaraGastos = pesetas ? QStringLiteral("#0") : QStringLiteral("#0.00");
    fijaTexto(d, kGastos, gastos == 0 ? QString() : ConMascara(gastos, mascaraGastos));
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
    // The surcharge the I.V.A. box leaves out, so that the panel adds up to
    // its total as the paper does.
    const Importe recargo = -cifraMostrada(d, &T::iva, Importe{});
    fijaTexto(d, CajaRecargo(), recargo.EsCero() ? QString() : ConMascara(recargo.Double(), importes));
}

void MuestraTexto(Documento &d, QString CabeceraRegistro::*campo, const QString &texto)
{
    fijaTexto(d, CajaDe(campo), texto);
}

void MuestraTotal(Documento &d, Importe TotalesRegistro::*campo, Importe valor, const QString &texto)
{
    d.registro.totales.*campo = valor;
    fijaTexto(d, CajaDe(campo), texto);
}

void VaciaRecargo(Documento &d)
{
    fijaTexto(d, CajaRecargo(), QString());
}

void MuestraTexto(Documento &d, double TotalesRegistro::*campo, const QString &texto)
{
    fijaTexto(d, CajaDe(campo), texto);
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
        fijaCelda(d, fila, columna, texto);
}

void MuestraEnvio(Documento &d, int i, const QString &texto)
{
    fijaEnvio(d, i, texto);
}

void EligeBancoTercero(Documento &d, const QString &banco)
{
    const QString combo = CajaDe(&CabeceraRegistro::bancoTercero);
    qsizetype i = elementos(d, combo).indexOf(banco);
    if (i < 0) {
        anadeElemento(d, combo, banco);
        i = elementos(d, combo).size() - 1;
    }
    seleccionaElemento(d, combo, int(i));
}

QStringList ElementosDe(const Documento &d, QString CabeceraRegistro::*campo)
{
    return elementos(d, CajaDe(campo));
}

void MuestraElementos(Documento &d, QString CabeceraRegistro::*campo, const QStringList &elementos)
{
    const QString combo = CajaDe(campo);
    vaciaElementos(d, combo);
    for (const QString &e : elementos)
        anadeElemento(d, combo, e);
}

void AnadeElemento(Documento &d, QString CabeceraRegistro::*campo, const QString &elemento)
{
    anadeElemento(d, CajaDe(campo), elemento);
}

void EligeElemento(Documento &d, QString CabeceraRegistro::*campo, int posicion)
{
    seleccionaElemento(d, CajaDe(campo), posicion);
}

// ---- What posting, receivables and payments show back ------------------

void RecogeFormaPago(const Documento &d, CabeceraRegistro &c)
{
    for (QString CabeceraRegistro::*campo :
         {&CabeceraRegistro::formaPago, &CabeceraRegistro::nombreFormaPago, &CabeceraRegistro::plazos,
          &CabeceraRegistro::diasEntrePagos, &CabeceraRegistro::diasDesdeFactura, &CabeceraRegistro::diaPrimerPago,
          &CabeceraRegistro::diaSegundoPago})
        c.*campo = TextoDe(d, campo);
}

// ---- What the batch runs put into a document -----------------------------

bool EligeEnCabecera(Documento &d, QString CabeceraRegistro::*campo, const QString &elemento)
{
    const QString combo = CajaDe(campo);
    const int posicion = int(elementos(d, combo).indexOf(elemento));
    if (posicion < 0)
        return false;
    seleccionaElemento(d, combo, posicion);
    return true;
}

void CopiaParte(const Documento &de, const std::vector<int> &filas, Documento &a)
{
    for (const QString &caja : {kDtoDocumento, kGastos})
        fijaTexto(a, caja, texto(de, caja));
    int fila = 0;
    for (const int origen : filas) {
        ++fila;
        for (int col = 0; col < ColumnasLinea::NumeroColumnas; ++col)
            fijaCelda(a, fila, col, celda(de, origen, col));
    }
}

// ---- What the entry of a document shows ----------------------------------

void MuestraListaEnvio(Documento &d, int i, const QString &lista)
{
    if (d.vista)
        d.vista->FijaListaEnvio(i, lista);
}

void VaciaEnvio(Documento &d)
{
    for (int col = 0; col < 5; ++col) {
        if (d.vista)
        d.vista->FijaListaEnvio(col, QString());
        fijaEnvio(d, col, QString());
    }
}

namespace {
const char *const kPanelesTercero[] = {"Picture9", "Picture14", "Picture19", "Picture5", "CUERPOFA"};
} // namespace

void HabilitaPanelesTercero(Documento &d, bool si)
{
    for (const char *panel : kPanelesTercero)
        if (d.vista)
        d.vista->Habilita(QLatin1String(panel), si);
}

void PideFoco(Documento &d, QString CabeceraRegistro::*campo)
{
    if (d.vista)
        d.vista->PideFoco(CajaDe(campo));
}

// ---- The party's entry ----------------------------------------------------

// ---- The header's entry ---------------------------------------------------

void SerieVisible(Documento &d, bool si)
{
    if (d.vista)
        d.vista->Muestra(CajaDe(&CabeceraRegistro::serie), si);
}

void EnvioVisible(Documento &d, bool si)
{
    if (d.vista)
        d.vista->Muestra(QStringLiteral("vsFlexGrid3"), si);
}

QString TextoEnvio(const Documento &d, int i)
{
    return envio(d, i);
}

namespace {
void vaciaColumnas(Documento &d, int fila, int hasta)
{
    for (int col = 0; col <= hasta; ++col)
        fijaCelda(d, fila, col, QString());
}
} // namespace

void VaciaFila(Documento &d, int fila)
{
    // Without a window, every cell of a row emptied is the empty line, but
    // for what no cell shows (the stored line, the extended description):
    // one assignment where a new document would empty each of its rows cell
    // by cell.
    if (!d.vista) {
        if (LineaRegistro *l = lineaDeFila(d, fila)) {
            static_assert(C::NumeroColumnas < 64, "a bit for every column");
            constexpr quint64 columnas = (quint64(1) << C::NumeroColumnas) - 1;
            LineaRegistro vacia = lineaVacia(); // every figure's column without a number
            vacia.guardada = l->guardada;
            vacia.detalle = std::move(l->detalle);
            vacia.sinNumero |= l->sinNumero;
            vacia.conTexto = l->conTexto & ~columnas;
            *l = std::move(vacia);
        }
        return;
    }
    vaciaColumnas(d, fila, C::NumeroColumnas - 1);
}

// ---- The grid's rows ------------------------------------------------------

// Without a window each row past the captions' is a line of the record, and
// knows the stored line it shows.

int Filas(const Documento &d)
{
    return d.vista ? d.vista->Filas() : int(d.registro.lineas.size()) + 1;
}

void FijaFilas(Documento &d, int filas)
{
    if (d.vista) {
        d.vista->FijaFilas(filas);
        return;
    }
    const size_t lineas = size_t(std::max(filas, 1) - 1);
    d.registro.lineas.resize(lineas, lineaVacia());
}

void QuitaFila(Documento &d, int fila)
{
    if (d.vista) {
        d.vista->QuitaFila(fila);
        return;
    }
    if (!lineaDeFila(d, fila))
        return;
    d.registro.lineas.erase(d.registro.lineas.begin() + (fila - 1));
}

void InsertaFila(Documento &d, int fila)
{
    if (d.vista) {
        d.vista->InsertaFila(fila);
        return;
    }
    if (fila < 1 || fila > Filas(d))
        return;
    d.registro.lineas.insert(d.registro.lineas.begin() + (fila - 1), lineaVacia());
}

double LineaGuardada(const Documento &d, int fila)
{
    if (d.vista)
        return d.vista->LineaGuardada(fila);
    const LineaRegistro *l = lineaDeFila(d, fila);
    return l ? l->guardada : 0;
}

void FijaLineaGuardada(Documento &d, int fila, double linea)
{
    if (d.vista)
        d.vista->FijaLineaGuardada(fila, linea);
    else if (LineaRegistro *l = lineaDeFila(d, fila))
        l->guardada = linea;
}

void FijaLineaEnRojo(Documento &d, int fila, bool rojo)
{
    if (d.vista)
        d.vista->FijaLineaEnRojo(fila, rojo);
}

void MuestraStock(Documento &d, const QString &articulo)
{
    if (d.vista)
        d.vista->MuestraStock(articulo);
}

// ---- A line's entry -------------------------------------------------------

void VaciaCeldasArticulo(Documento &d, int fila)
{
    vaciaColumnas(d, fila, C::Libre21);
}

void MarcaLinea(Documento &d, int fila, bool si)
{
    if (d.vista)
        d.vista->FijaMarcada(fila, C::Marca, si);
}

void MuestraListaColumna(Documento &d, const MiembroLinea &miembro, const QString &lista)
{
    if (d.vista)
        d.vista->FijaListaColumna(columnaDe(miembro), lista);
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
