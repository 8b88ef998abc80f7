/*
 * Flattens a record into a list of strings in a fixed order, so that two records can be compared
 * as two lists. The strings carry no labels: a value is known by its position, and the order here
 * must be the same for both sides. Members are reached through lists of member pointers, so a
 * member added to the record is compared once it is added to its list here.
 */
#pragma once

// An open document's record as text, to compare two records member for
// member.
#include "documents/motor/RegistroDocumento.h"

#include <QStringList>

namespace torvex::test {

// Every member of a record as text, doubles to the last bit.
inline QStringList volcado(const documents::RegistroDocumento &r)
{
    using namespace documents;
    using H = CabeceraRegistro;
    using L = LineaRegistro;
    using T = TotalesRegistro;
    using R = ResumenClase;
    // Seventeen significant digits tell any two different doubles apart: 0.3 gives
    // 0.29999999999999999 and 0.1 + 0.2 gives 0.30000000000000004.
    const auto n = [](double v) { return QString::number(v, 'g', 17); };
    QStringList v;
    for (QString H::*campo : {&H::fecha, &H::numeroMostrado, &H::serie, &H::tercero, &H::nombre, &H::domicilio,
                              &H::codigoPostal, &H::localidad, &H::nif, &H::telefono, &H::representante,
                              &H::nombreRepresentante, &H::formaPago, &H::nombreFormaPago, &H::suDocumento,
                              &H::transportista, &H::nombreTransportista, &H::caja, &H::cierre, &H::arqueo, &H::memo,
                              &H::libreDouble1, &H::bancoTercero, &H::bancoCobro, &H::plazos, &H::diasEntrePagos,
                              &H::diasDesdeFactura, &H::diaPrimerPago, &H::diaSegundoPago})
        v << r.cabecera.*campo;
    for (const QString &e : r.cabecera.envio)
        v << e;
    // Each line adds 35 strings, so records with a different number of lines give lists of
    // different length.
    for (const L &l : r.lineas) {
        for (QString L::*campo : {&L::articulo, &L::descripcion, &L::cuentaVentas, &L::almacen, &L::proveedor,
                                  &L::numeroSerie, &L::garantia, &L::inicio, &L::fin, &L::detalle})
            v << l.*campo;
        for (double L::*campo : {&L::cantidad, &L::precio, &L::descuento, &L::iva, &L::porRecargo, &L::irpf,
                                 &L::comision, &L::tasaPuntoVerde, &L::regIva, &L::largo, &L::ancho, &L::grueso,
                                 &L::piezas, &L::docuVa})
            v << n(l.*campo);
        for (Importe L::*campo : {&L::cuotaDesc, &L::cuotaIva, &L::cuotaRecargo, &L::cuotaIrpf, &L::importeComision})
            v << n((l.*campo).Double());
        // The decimals go in beside the value, so equal amounts held with different precision
        // still differ.
        v << n(l.importe.Double()) << QString::number(l.importe.Decimales());
        // A missing second discount is written as "-", which keeps it apart from a discount of 0.
        v << (l.descuento2 ? n(*l.descuento2) : QStringLiteral("-")) << QString::number(l.sinNumero, 16) << QString::number(l.conTexto, 16)
          << QString::number(l.conImporte);
    }
    // Totals are compared in whole cents, unlike the line amounts, which go through Double.
    for (Importe T::*campo : {&T::suma, &T::descuento, &T::iva, &T::irpf, &T::gastos, &T::total})
        v << QString::number((r.totales.*campo).Centimos());
    v << n(r.totales.dtoDocumento) << n(r.totales.porGastos);
    for (const ClaseIva &k : r.totales.clases)
        v << QString::number(k.tipo) << n(k.base) << n(k.porIva) << n(k.cuota) << n(k.porRecargo) << n(k.recargo)
          << n(k.irpf);
    for (const R &k : r.resumen) {
        // An unset figure gives "-" and a stored zero gives "0"; the two are different results.
        for (std::optional<double> R::*f : {&R::tipo, &R::base, &R::porIva, &R::cuota, &R::porRecargo, &R::recargo,
                                            &R::irpf})
            v << ((k.*f) ? n(*(k.*f)) : QStringLiteral("-"));
        v << QString::number(k.vacias) << QString::number(k.enBlanco);
    }
    return v;
}

} // namespace torvex::test
