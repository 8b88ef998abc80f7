/*
 * Works out a document's VAT classes and totals on a RegistroDocumento of its own, then shows the
 * results and stores them in the document's record. CalculaTotalesDocumento has to come before
 * RecalculaTotalDocumento, which closes the total from the panel's figures, and FormateaValores
 * comes last.
 */
#include "documents/motor/TotalesDocumento.h"

#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/ImporteLinea.h"
#include "platform/core/Redondeo.h"

namespace torvex::documents {

namespace {

ReglaDocumento regla(const Documento &d)
{
    return ReglaDeLaEmpresa(d.mascaras.MascaraImportes);
}

// The lines the totals are worked out from, and the till that made them,
// if any: a till's classes charge what its tickets collected.
RegistroDocumento lineasParaTotales(const Documento &d)
{
    RegistroDocumento r;
    LeeLineasParaTotales(d, r);
    r.cabecera.caja = TextoDe(d, &CabeceraRegistro::caja);
    return r;
}

} // namespace

std::vector<ClaseIva> ClasesIvaDeLineas(const Documento &d)
{
    RegistroDocumento r = lineasParaTotales(d);
    r.totales.dtoDocumento = LeeDtoDocumento(d);
    TotalizaRegistro(r, regla(d));
    return r.totales.clases;
}

void CalculaTotalesDocumento(Documento &d)
{
    // The lines apart: without a window the record's own are the document.
    RegistroDocumento r = lineasParaTotales(d);
    // The totals are carried in first because `r` starts blank and replaces the record's totals at
    // the end: a figure not worked out again would be lost.
    r.totales = d.registro.totales;
    r.totales.dtoDocumento = LeeDtoDocumento(d);
    TotalizaRegistro(r, regla(d));
    MuestraClasesYSumas(r.totales, regla(d), d);
    d.registro.totales = std::move(r.totales);
}

void RecalculaTotalDocumento(Documento &d)
{
    TotalesVaciosACero(d);
    TotalesRegistro t = LeeTotales(d);
    CierraTotal(t, regla(d));
    MuestraGastosYTotal(t, regla(d), d);
    // The panel's totals replace the whole struct, so the classes left by CalculaTotalesDocumento
    // are set aside and put back.
    std::vector<ClaseIva> clases = std::move(d.registro.totales.clases);
    d.registro.totales = std::move(t);
    d.registro.totales.clases = std::move(clases);
}

void CalculaTodas(Documento &d)
{
    MuestraDtoDocumento(LeeDtoDocumento(d), d);
    for (int fila = 1; fila < Filas(d); ++fila) {
        const LineaRegistro l = LeeEntradaLinea(d, fila);
        // A line whose quantity or price rounds to 0 is not worked out again: it enters the totals
        // with the amount it already has.
        if (RedondeaImporte(l.cantidad) != 0 && RedondeaImporte(l.precio) != 0)
            CalculaImporteLinea(d, fila);
    }
    CalculaTotalesDocumento(d);
    RecalculaTotalDocumento(d);
}

void CalculaComoLaVentana(Documento &d)
{
    CalculaTodas(d);
    FormateaValores(d);
}

void RecalculaLinea(Documento &d, int fila)
{
    CalculaImporteLinea(d, fila);
    CalculaTotalesDocumento(d);
    RecalculaTotalDocumento(d);
    FormateaValores(d);
}

} // namespace torvex::documents
