/*
 * Maps document kinds to their lookup list and loader, and runs the load of a stored document.
 * AbreDocumentoGuardado finds the kind, reserves its files, clears the document and hands over to
 * CargaDocumentoElegido. Purchase loaders go through a replaceable CargaCompras object that does
 * nothing by default.
 */
#include "documents/carga/AperturaDocumento.h"

#include "documents/carga/CargaDocumento.h"
#include "documents/carga/CargaVentas.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/EntradaTercero.h"

namespace torvex::documents {

CargaCompras::~CargaCompras() = default;

namespace {

CargaCompras *&instalada()
{
    static CargaCompras *c = nullptr;
    return c;
}

// Plain functions, because the table below holds function pointers; each asks cargaCompras() when
// called, so loaders installed after the table was built are still used.
void pedidosCompras(Documento &d) { cargaCompras().LeerPedidosCompras(d); }
void albaranesCompras(Documento &d) { cargaCompras().LeerAlbaranesCompras(d); }
void facturasCompras(Documento &d) { cargaCompras().LeerFacturasCompras(d); }

} // namespace

CargaCompras &cargaCompras()
{
    static CargaCompras vacia;
    return instalada() ? *instalada() : vacia;
}

void FijaCargaCompras(CargaCompras *c)
{
    instalada() = c;
}

std::optional<AperturaDocumento> AperturaDe(const QString &tipoDocumento)
{
    static const struct {
        const char *tipo;
        AperturaDocumento apertura;
    } ramas[] = {
        {"PRES", {22, &LeerPresupuesto}},    {"PEDI", {25, &LeerPedidos}},        {"ALBA", {26, &LeerAlbaranes}},
        {"FACT", {27, &LeerFacturas}},       {"DEVO", {27, &LeerFacturas}},       {"PROF", {27, &LeerFacturas}},
        {"CPED", {28, &pedidosCompras}},     {"CALB", {29, &albaranesCompras}},   {"CFAC", {30, &facturasCompras}},
        {"CDEV", {30, &facturasCompras}},
    };
    // Exact match, case included: DEVO gets list 27 and LeerFacturas just as FACT does, while
    // "fact" gets nothing.
    for (const auto &r : ramas)
        if (tipoDocumento == QLatin1String(r.tipo))
            return r.apertura;
    return std::nullopt;
}

void CargaDocumentoElegido(Documento &d, const AperturaDocumento &apertura, const QString &numero)
{
    // The loader receives only the document, so the number has to be in it before the call.
    MuestraTexto(d, &CabeceraRegistro::numeroMostrado, numero);
    d.NumeroDocumentoNuevo = NumeroInicial(numero);
    apertura.cargador(d);
    HabilitaPanelesTercero(d, true);
}

void AbreDocumentoGuardado(Documento &d, const QString &tipo, const QString &numero)
{
    const std::optional<AperturaDocumento> apertura = AperturaDe(tipo);
    if (!apertura)
        return;
    // Has to stay above the changes to d, and the variable has to live to the end although nothing
    // reads it: its lifetime covers the whole load.
    const std::unique_ptr<dao::ReadTransaction> lectura = ReservaLecturaCarga(tipo, {});
    d.TipoDocumento = tipo;
    LimpiaDocumento(d);
    CargaDocumentoElegido(d, *apertura, numero);
}

} // namespace torvex::documents
