/*
 * Works out how a document is printed and runs the report dialog with it. ParametrosImpresion
 * finds the kind's row in kFilas, completes it from the sales-cycle settings and the company's
 * folder, and touches no shared report state. ImprimeDocumento then copies the result into the
 * report module's shared parameters, which must be filled before the dialog opens.
 */
#include "documents/motor/ImpresionDocumento.h"

#include "data/companias/Ciclos.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/dao/Recordset.h"
#include "platform/report/TrabajoInforme.h"

namespace torvex::documents {

namespace {

// One printable kind of document. A row has either a step, whose template name is read from the
// settings, or a fixed template; the printer comes from the settings in both cases.
struct Fila {
    const char *tipo;
    const char *titulo;
    int paso;             // sales-cycle step of the template; 0: a fixed template
    const char *fija;     // the fixed template
    int impresora;        // sales-cycle step of the printer
    double informe;
    ImpresionDocumento::Familia familia;
};

const Fila kFilas[] = {
    {"PRES", "Impresión de Presupuestos", 1, nullptr, 1, 4, ImpresionDocumento::Presupuestos},
    {"PEDI", "Impresión de Pedidos", 2, nullptr, 2, 3, ImpresionDocumento::Pedidos},
    {"ALBA", "Impresión de Albaranes", 3, nullptr, 3, 2, ImpresionDocumento::Albaranes},
    {"FACT", "Impresión de Facturas", 4, nullptr, 4, 1, ImpresionDocumento::Facturas},
    {"DEVO", "Impresión de Abonos", 0, "Abono.rpt", 4, 1, ImpresionDocumento::Facturas},
    {"CPED", "Impresión de Pedidos", 0, "Pedido Prov.RPT", 2, 5, ImpresionDocumento::Pedidos},
    {"CALB", "Impresión de Albaranes", 0, "Albaran Prov.RPT", 3, 7, ImpresionDocumento::Albaranes},
    // A purchase invoice goes to the delivery notes' printer.
    {"CFAC", "Impresión de Facturas", 0, "Factura Prov.RPT", 3, 8, ImpresionDocumento::Facturas},
};

// Reads one field of the settings row with key "I". A closed table, a missing row or a failed read
// all give an empty text, so printing goes on without that setting.
QString campoCiclos(const QString &campo)
{
    dao::Recordset *ciclos = Tabla(data::RsCICLOTAB);
    if (!ciclos)
        return QString();
    try {
        ciclos->setIndex(QStringLiteral("CICLOSINDICE"));
        ciclos->Seek(QStringLiteral("="), {QStringLiteral("I")});
        return ciclos->noMatch() ? QString() : ciclos->value(campo).toString();
    } catch (const std::exception &) {
        return QString();
    }
}

} // namespace

std::optional<ImpresionDocumento> ParametrosImpresion(const Documento &d)
{
    if (TextoDe(d, &CabeceraRegistro::tercero).trimmed().isEmpty())
        return std::nullopt;
    const Fila *fila = nullptr;
    for (const Fila &f : kFilas)
        if (d.TipoDocumento == QLatin1String(f.tipo))
            fila = &f;
    // A kind without a row in kFilas ends here, so a new printable kind needs its row there.
    if (!fila)
        return std::nullopt;

    ImpresionDocumento p;
    p.titulo = QString::fromUtf8(fila->titulo);
    p.tipo = fila->informe;
    p.familia = fila->familia;
    p.numero = NumeroMostrado(d);
    // A FACT document reads CICPRINTER4 here and DOCCICDOCU4 below; a DEVO reads the same printer
    // field but takes Abono.rpt as its template.
    p.impresora = campoCiclos(QStringLiteral("CICPRINTER%1").arg(fila->impresora));
    const QString nombre = fila->fija ? QString::fromUtf8(fila->fija) : campoCiclos(QStringLiteral("DOCCICDOCU%1").arg(fila->paso));
    p.plantilla = report::RutaPlantilla(nombre).value_or(QString());

    const QString carpeta = sesion().CarpetaEmpresa;
    QString ejercicio = sesion().EjercicioActivo;
    ejercicio.remove(u' ');
    // The pieces are joined as they are, so the folder must already end in its separator. The year
    // has lost its spaces because it is part of the file name.
    const auto fichero = [&](const char *palabra) { return carpeta + QLatin1String(palabra) + ejercicio + QStringLiteral(".MDB"); };
    const QString imagenes = carpeta + QStringLiteral("IMAGENES.MDB");
    const QString proveedores = carpeta + QStringLiteral("PROVEEDORES.MDB");
    const QString articulos = carpeta + QStringLiteral("ARTICULOS.MDB");
    // The position in the list decides which table reads which file. Orders have their own file at
    // 2 and 3 and the suppliers at 5; delivery notes and invoices have the suppliers at 2 and
    // their own file at 3 and 5. Sales leave the list empty.
    if (d.TipoDocumento == QLatin1String("CPED"))
        p.bases = {QString(), imagenes, fichero("COMPRASPEDIDOS"), fichero("COMPRASPEDIDOS"), QString(), proveedores, articulos};
    else if (d.TipoDocumento == QLatin1String("CALB"))
        p.bases = {QString(), imagenes, proveedores, fichero("COMPRASALBARANES"), QString(), fichero("COMPRASALBARANES"), articulos};
    else if (d.TipoDocumento == QLatin1String("CFAC"))
        p.bases = {QString(), imagenes, proveedores, fichero("COMPRASFACTURAS"), QString(), fichero("COMPRASFACTURAS"), articulos};
    return p;
}

bool ImprimeDocumento(const Documento &d, QWidget *padre)
{
    const std::optional<ImpresionDocumento> p = ParametrosImpresion(d);
    if (!p)
        return false;
    report::ParametrosInforme &r = report::parametrosInforme();
    r.InformeTitulo = p->titulo;
    r.InformePlantilla = p->plantilla;
    r.InformeTipo = p->tipo;
    r.ImpresoraPreferida = p->impresora;
    if (d.EsCompra())
        r.InformeBases = p->bases;
    // The rows must stay in the order of Familia, whose value is the index: Pedidos is 2 and picks
    // the third pair. Both ends get the same number, so the range holds just this document.
    double *rango[][2] = {{&r.DesdeFacturas, &r.HastaFacturas},
                          {&r.DesdeAlbaranes, &r.HastaAlbaranes},
                          {&r.DesdePedidos, &r.HastaPedidos},
                          {&r.DesdePresupuestos, &r.HastaPresupuestos}};
    *rango[p->familia][0] = p->numero;
    *rango[p->familia][1] = p->numero;
    report::MuestraDialogoInforme(padre);
    // The dialog clears the rest when it closes; the printer is ours to clear.
    r.ImpresoraPreferida.clear();
    return true;
}

} // namespace torvex::documents
