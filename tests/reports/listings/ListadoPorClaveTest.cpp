// Everything a listing key stands for, key by key: its tree place, its
// template and files, its option panels, its selection and sort, its
// ranges. Paths show the program folder as "<P>" and the company's as "<E>".
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "reports/listings/CatalogoListados.h"
#include "reports/listings/DefinicionListado.h"
#include "reports/listings/FormulaListado.h"
#include "reports/listings/RangosListado.h"

#include <gtest/gtest.h>

namespace torvex::reports {
namespace {

// Flattens a range to titulo/limite/desde-hasta/tipoBusqueda/contador, the form the expected text
// uses. The first range of C1 comes out as "Desde Artículo/10/0000000001-9999999999/11/", with
// nothing after the last slash because its contador is empty. The second range of D6 comes out as
// "Desde Factura/0/1-/27/FACT", where hasta is the empty part and contador is filled.
QString rango(const std::optional<RangoListado> &r)
{
    // An absent range prints as a lone dash, so it can't be confused with a range whose parts are
    // empty, which would still show its slashes. C0 has neither range and gives "- | -"; C2 has
    // just the first and ends in "| -".
    if (!r)
        return QStringLiteral("-");
    // Each arg call fills the lowest-numbered markers still left: titulo takes %1, limite %2, then
    // desde and hasta go into %3 and %4 together, tipoBusqueda into %5 and contador into %6. Calls
    // put in another order could still compile and would swap the parts.
    return QStringLiteral("%1/%2/%3-%4/%5/%6").arg(r->titulo).arg(r->limite).arg(r->desde, r->hasta).arg(r->tipoBusqueda).arg(r->contador);
}

// Dates and boxes that keep every condition; then the boxes at the key's
// own default ends, which leave the code ranges out.
EntradasFormula conTodo()
{
    EntradasFormula e;
    // The two dates appear in the expected text as "Date(2005, 4, 5) to Date(2005, 12, 31)". With
    // month 4 and day 5, a swap of the two would be noticed, and so would zero padding.
    e.desde = QDate(2005, 4, 5);
    e.hasta = QDate(2005, 12, 31);
    // The apostrophe exercises the quoting: inside a quoted literal it has to be doubled, so this
    // box appears as 'A''1' in the formulas, for example "{FAMI.FAMICODIGO} in 'A''1' to 'Z'" for
    // C4. A single one would end the literal early.
    e.texto1 = QStringLiteral("A'1");
    e.texto2 = QStringLiteral("Z");
    // Digits suit both kinds of field that the second pair of boxes feeds. Codes are quoted, as in
    // "{ArticulosTabla.Familia} in '7' to '9'" for C1, while document numbers are written bare, as
    // in "{FacturaTabla.FACTURANumero} in 7 to 9" for D6.
    e.texto3 = QStringLiteral("7");
    e.texto4 = QStringLiteral("9");
    // In the expected text this adds a condition to C15 and C16 alone: TipoArticuloObsoleto must
    // be '0' or null. C14 also has opciones=1 and yet its formula shows no such condition, so the
    // options panel by itself does not bring it in.
    e.sinObsoletos = true;
    // Asks for stock above zero, again seen in C15 and C16. The field tested isn't fixed: with its
    // warehouse range present C16 uses {CSTOCK.CSTOCKSTOCK} > 0, and in the defecto line, where
    // that range has dropped out, it uses {ArticulosTabla.Stock} > 0.
    e.soloConStock = true;
    return e;
}

// Takes conTodo and overwrites the boxes with the ends the key itself offers, so the result
// depends on clave. The dates and soloConStock stay as conTodo set them, which is why the defecto
// lines of dated listings still carry the date condition, and C15 and C16 the stock one. Fixed
// conditions survive too: F20 keeps {COMISIONESTAB.COMISIONESDOCUMENTO} = 'ALBA' in both lines.
EntradasFormula porDefecto(const QString &clave)
{
    EntradasFormula e = conTodo();
    // Turned off so that the obsolete condition disappears together with the ranges. C15, which
    // has four conditions in its formula line, is left with {ArticulosTabla.Stock} > 0 alone.
    e.sinObsoletos = false;
    // When the key has no first range the block is skipped and the boxes keep A'1 and Z from
    // conTodo. T1 is such a key, and its formula is empty with either set of inputs, so the
    // leftover text has no effect there.
    if (const auto r = PrimerRango(clave)) {
        // For C4 this puts 0001 and 9999 in the first two boxes. Those are the whole span on
        // offer, so FormulaListado writes no condition and the defecto line is empty, where the
        // formula line had {FAMI.FAMICODIGO} in 'A''1' to 'Z'.
        e.texto1 = r->desde;
        e.texto2 = r->hasta;
    }
    // The second pair is handled on its own, since a key can have a first range and no second, as
    // C3 does. C1 has both: article codes fill texto1 and texto2, family codes 0001 and 9999 fill
    // texto3 and texto4, and both conditions vanish.
    if (const auto r = SegundoRango(clave)) {
        e.texto3 = r->desde;
        // The upper end may be empty. For D6 the second range runs from 1 to an empty hasta, and
        // the expected defecto line still has a number condition, written "in 1 to 0", while the
        // client range of the first pair has dropped out.
        e.texto4 = r->hasta;
    }
    return e;
}

// Describes one key in six lines: def, paneles, formula, defecto, orden and rangos, each opening
// with the key so that a mismatch names its listing. The key is passed on exactly as given,
// without trimming, and that matters for the padded key in volcado.
QStringList vuelca(const QString &clave, const QString &titulo)
{
    QStringList l;
    // The title is an input as well as an output. E1 enters as "Pedidos" and comes back as
    // "Impresión de Pedidos", while C4 keeps "Familias". For H0 the title even names the template:
    // " Resumen.rpt " gives <P>/Informes/Propios/Resumen.rpt, trimmed in the path but not in the
    // title.
    const DefinicionListado d = DefineListado(clave, titulo);
    QStringList bases;
    // Empty slots are left out but the others keep their index: D8 prints 1, 2, 3 and 5, which
    // shows that slot 4 is unused. Numbering the survivors in sequence would hide a file moved to
    // another slot. A definition with no files prints [].
    for (size_t i = 0; i < d.bases.size(); ++i)
        if (!d.bases[i].isEmpty())
            bases << QStringLiteral("%1=%2").arg(i).arg(d.bases[i]);
    // The four texts go in through one arg call, filling %1 to %4 at once, and the numbers follow
    // one by one in marker order. The brackets and quotes make blanks and empty values visible:
    // C17 shows an empty template as two spaces before [], and H0 shows the blanks around its
    // title. The casts print dialogo, etiquetasCodigos and porNombre as plain numbers. In the
    // expected text porNombre=1 goes with an empty file list, as in D9 and F1.
    l << QStringLiteral("%1 def %2 [%3] \"%4\" tipo=%5 dialogo=%6 ciclo=%7 etiquetas=%8 porNombre=%9")
             .arg(clave, d.plantilla, bases.join(u','), d.titulo)
             .arg(d.tipo)
             .arg(int(d.dialogo))
             .arg(d.ciclo)
             .arg(int(d.etiquetasCodigos))
             .arg(int(d.porNombre));
    // PanelesDe takes the key alone, with no title. The padded key shows that it reads keys more
    // loosely than the other functions: " C14 " still gets orden=1 and opciones=1, the same as
    // C14, while its template, formulas, sort fields and ranges come back empty.
    const PanelesListado p = PanelesDe(clave);
    // The panel flags don't settle what the other lines hold. C15 has orden=1 with both sort
    // fields empty, and C14 has opciones=1 with a formula of just its code range, so the flags are
    // recorded separately.
    l << QStringLiteral("%1 paneles orden=%2 opciones=%3").arg(clave).arg(int(p.orden)).arg(int(p.opciones));
    // Conditions are joined with "and" in a steady order: dates, first range, second range, then
    // fixed conditions or options, as in E4, which ends with
    // IsNull({ComprasPedidosTabla.ComprasPedidosNumeroAlbara}). An offered range doesn't guarantee
    // a condition: C2 has a client range and no formula, and its first file is the per-user
    // "Listado de Clientes ANA.MDB".
    l << QStringLiteral("%1 formula %2").arg(clave, FormulaListado(clave, conTodo()));
    // Read next to the formula line, this one tells which conditions come from the boxes and which
    // stand without them. For F27 the client and article ranges go, and the dates and
    // {PEDIDOSLineas.PEDIDOS2DocuVa} <> 0 remain. For C5 nothing remains and the line ends after
    // the word defecto.
    l << QStringLiteral("%1 defecto %2").arg(clave, FormulaListado(clave, porDefecto(clave)));
    // The flag picks the sort field: false gives the one on the left, true the one on the right.
    // For C1 they are {articulostabla.artcodigo} and {articulostabla.descripcion}, so left is by
    // code and right by description. A key without sort fields leaves just the bar.
    l << QStringLiteral("%1 orden %2 | %3").arg(clave, CampoOrdenListado(clave, false), CampoOrdenListado(clave, true));
    // The ranges follow the boxes, so their order matters: F1 offers articles first and clients
    // second, F2 the reverse, and their formulas put 'A''1' to 'Z' on the matching field. Similar
    // listings may differ too: F2 has two ranges, while F19, also by client, has one.
    l << QStringLiteral("%1 rangos %2 | %3").arg(clave, rango(PrimerRango(clave)), rango(SegundoRango(clave)));
    return l;
}

// Holds the session at fixed values while it lives and puts the previous ones back when it goes
// out of scope, on whatever path the function is left. The company folder, the year in file names,
// the user's file and the account code width all come from these fields, so without it the dump
// could vary with whatever ran before in the process.
struct SesionDePrueba {
    // A copy of the whole session, taken by the member initializer, which runs before the
    // constructor body. That order is what makes the restore work: taken after the assignments
    // below, it would save the test values instead. Copying the whole object also covers fields
    // the constructor doesn't touch.
    Sesion antes = sesion();
    SesionDePrueba()
    {
        // The trailing slash is needed, as file names are put straight after the folder: the
        // expected text has <E>ARTICULOS.mdb with no separator, in contrast to <P>/Informes. The
        // same literal is searched for in volcado, so the two must change together.
        sesion().CarpetaEmpresa = QStringLiteral("/empresas/E01/");
        // The year becomes part of some file names, such as FACTURAS2005.MDB, stocks2005.mdb and
        // COMPRASPEDIDOS2005.MDB, while ARTICULOS.MDB carries none. The dates in conTodo are a
        // separate input and reach the formulas.
        sesion().EjercicioActivo = QStringLiteral("2005");
        // Seen in the expected text as "Listado de Clientes ANA.MDB", the first file of C2; the
        // user in the name keeps one user's file apart from another's.
        sesion().UsuarioActivo = QStringLiteral("ANA");
        // Gives C12 its range, six digits wide: limit 6, from 000001 to 999999. With another value
        // here, the rangos line of that key has to follow.
        sesion().DigitosCuenta = 6;
    }
    // Assigns the saved copy back through the reference that sesion() returns, so later tests in
    // the same process find the session as it was.
    ~SesionDePrueba() { sesion() = antes; }
};

// Builds the full dump: each tree node in tree order, one nodo line plus the six from vuelca, then
// four keys given by hand with six lines each and no nodo line. Order counts, because the test
// compares by position; a node added in the middle shifts the lines after it by seven.
QStringList volcado()
{
    // Must be a named local that outlives the loop: the definitions and ranges read the session
    // while vuelca runs, and an unnamed temporary would be destroyed at the end of its own
    // statement, putting the former session back too early.
    SesionDePrueba s;
    QStringList l;
    // Group nodes are dumped too, not just listings. GENE, VENT and the like give an empty
    // template, no files, no panels and no ranges, so a group that started to act as a listing
    // would be noticed.
    for (const NodoListado &n : NodosFijosListados()) {
        // padre is empty for a top-level group, which leaves two blanks after nodo, as in GENE;
        // VENTAS is a group inside ESTA. In the expected text imagen is 1 for groups and 2 for
        // listings.
        l << QStringLiteral("%1 nodo %2 \"%3\" %4").arg(n.clave, n.padre, n.titulo).arg(n.imagen);
        // The node's own title goes in, so the nodo and def lines can be set side by side: E6
        // reads "Etiquetas" in the tree and "Etiquetas de Envío por Pedido" in its definition.
        l << vuelca(n.clave, n.titulo);
    }
    // Keys outside the tree: an own template, an unknown key, a padded key.
    l << vuelca(QStringLiteral("H0"), QStringLiteral(" Resumen.rpt "));
    // For H0 and H1 the title stands for a template file, and one that climbs out of the folder
    // with ".." yields an empty template, unlike H0. porNombre is 1 all the same, so the empty
    // path is the sign that the name was turned down.
    l << vuelca(QStringLiteral("H1"), QStringLiteral("../fuera.rpt"));
    // F3 isn't in the tree, though F2 and F4 are. It gets no template, panels, formula, sort field
    // or range, and its title comes back as given. An unknown key thus yields an empty definition
    // and is not reported through an exception.
    l << vuelca(QStringLiteral("F3"), QStringLiteral("Nada"));
    // Blanks around the key aren't trimmed for the definition: the template is empty, although
    // plain C14 has one. The title in the def line is the "Entidades" passed in this call, not the
    // tree's "Entidades Bancarias".
    l << vuelca(QStringLiteral(" C14 "), QStringLiteral("Entidades"));
    // Works on the finished lines, by reference so that the replacements stick, and covers
    // formulas and titles as well as paths.
    for (QString &t : l) {
        // The program folder depends on where the test runs, so it has to be masked for the text
        // to match on another machine. The slash that follows it is left in place, hence
        // <P>/Informes.
        t.replace(CarpetaPrograma(), QStringLiteral("<P>"));
        // Here the trailing slash is part of what is replaced, which is why company files read
        // <E>Ofertas.mdb. It is plain text substitution on the value set in SesionDePrueba.
        t.replace(QStringLiteral("/empresas/E01/"), QStringLiteral("<E>"));
    }
    // s is destroyed on the way out, so the caller gets the text with the session already
    // restored.
    return l;
}

// The dump as it must be, with seven lines per tree node. The custom delimiter is needed: titles
// such as "Vtas. por Cajas (Facturas)" contain a parenthesis followed by a quote, which would
// close a plain raw string. Letter case counts, so the spelling of each path is fixed: C1 has
// ARTICULOS.mdb and C15 articulos.mdb. Blanks inside a line count as well, like the two in "C2
// orden  |", but those at its ends do not. After an intended change, the dump printed under
// TORVEX_VUELCA_LISTADOS shows the new lines.
const char *const esperado = R"vuelco(
GENE nodo  "Generales" 1
GENE def  [] "Generales" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
GENE paneles orden=0 opciones=0
GENE formula
GENE defecto
GENE orden  |
GENE rangos - | -
C0 nodo GENE "Indice de Empresas" 2
C0 def <P>/Informes/Indice de Empresas.rpt [1=<P>/Empresas de Torvex.mdb] "Indice de Empresas" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
C0 paneles orden=1 opciones=0
C0 formula
C0 defecto
C0 orden {emp.menumempresa} | {emp.menombre}
C0 rangos - | -
C1 nodo GENE "Artículos" 2
C1 def <P>/Informes/LISTADO DE ARTICULOS.rpt [1=<E>ARTICULOS.mdb,2=<E>Imagenes.MDB] "Artículos" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
C1 paneles orden=1 opciones=0
C1 formula {ArticulosTabla.ArtCodigo} in 'A''1' to 'Z' and {ArticulosTabla.Familia} in '7' to '9'
C1 defecto
C1 orden {articulostabla.artcodigo} | {articulostabla.descripcion}
C1 rangos Desde Artículo/10/0000000001-9999999999/11/ | Desde Familia/4/0001-9999/10/
C2 nodo GENE "Clientes" 2
C2 def <P>/Informes/Listado de Clientes.rpt [1=<E>Listado de Clientes ANA.MDB,2=<E>Imagenes.MDB] "Clientes" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
C2 paneles orden=0 opciones=0
C2 formula
C2 defecto
C2 orden  |
C2 rangos Desde Cliente/10/0000000001-9999999999/20/ | -
C3 nodo GENE "Almacenes" 2
C3 def <P>/Informes/LISTADO DE ALMACENES.RPT [1=<E>ALMACENES.MDB,2=<E>Imagenes.MDB] "Almacenes" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
C3 paneles orden=1 opciones=0
C3 formula {ALMACEN.ALMCODIGO} in 'A''1' to 'Z'
C3 defecto
C3 orden {almacen.almcodigo} | {almacen.almdescri}
C3 rangos Desde Almacén/4/0001-9999/2/ | -
C4 nodo GENE "Familias" 2
C4 def <P>/Informes/indice de familias.rpt [1=<E>familias de articulos.MDB,2=<E>Imagenes.mdb] "Familias" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
C4 paneles orden=1 opciones=0
C4 formula {FAMI.FAMICODIGO} in 'A''1' to 'Z'
C4 defecto
C4 orden {fami.famicodigo} | {fami.famidescripcion}
C4 rangos Desde Familia/4/0001-9999/10/ | -
C5 nodo GENE "Proveedores" 2
C5 def <P>/Informes/LISTADO DE PROVEEDORES.RPT [1=<E>PROVEEDORES.MDB,2=<E>PROVEEDORES.MDB,3=<E>PROVEEDORES.MDB,4=<E>Imagenes.MDB] "Proveedores" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
C5 paneles orden=1 opciones=0
C5 formula {PROVEEDORESTABLA.PROVCODIGO} in 'A''1' to 'Z'
C5 defecto
C5 orden {proveedorestabla.provcodigo} | {proveedorestabla.provnombre}
C5 rangos Desde Proveedor/10/0000000001-9999999999/21/ | -
C6 nodo GENE "Formas de pago" 2
C6 def <P>/Informes/indice de formas de pago.rpt [1=<E>FORMAS DE PAGO.MDB,2=<E>Imagenes.mdb] "Formas de pago" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
C6 paneles orden=1 opciones=0
C6 formula {FORMASPAGO.FORMCODIGO} in 'A''1' to 'Z'
C6 defecto
C6 orden {formaspago.formcodigo} | {formaspago.formdescri}
C6 rangos Desde F. Pago/4/0001-9999/8/ | -
C7 nodo GENE "Representantes" 2
C7 def <P>/Informes/INDICE DE REPRESENTANTES.RPT [1=<E>REPRESENTANTES DE EMPRESA.MDB,2=<E>Imagenes.mdb] "Representantes" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
C7 paneles orden=1 opciones=0
C7 formula {REPTABLA.REPCODIGO} in 'A''1' to 'Z'
C7 defecto
C7 orden {reptabla.repcodigo} | {reptabla.repdescri}
C7 rangos Desde Repres./4/0001-9999/17/ | -
C8 nodo GENE "Códigos postales" 2
C8 def <P>/Informes/INDICE DE CODIGOS POSTALES.RPT [1=<P>/CODIGOS POSTALES.MDB] "Códigos postales" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
C8 paneles orden=1 opciones=0
C8 formula {POSTA.CPOSTAL} in 'A''1' to 'Z'
C8 defecto
C8 orden {posta.cpostal} | {posta.locali}
C8 rangos Desde C.P./5/00001-99999/3/ | -
C9 nodo GENE "Delegaciones de Hacienda" 2
C9 def <P>/Informes/indice AEAT.rpt [1=<P>/DATOS AUXILIARES.MDB] "Delegaciones de Hacienda" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
C9 paneles orden=1 opciones=0
C9 formula {DELEG.ZCOD} in 'A''1' to 'Z'
C9 defecto
C9 orden {deleg.Zcod} | {deleg.Zdel}
C9 rangos Desde AEAT/5/00001-99999/6/ | -
C10 nodo GENE "Tipos de Clientes" 2
C10 def <P>/Informes/indice de tipos de clientes.rpt [1=<E>tipos de clientes.mdb,2=<E>Imagenes.mdb] "Tipos de Clientes" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
C10 paneles orden=1 opciones=0
C10 formula {TIPOCLI.TIPOCODIGO} in 'A''1' to 'Z'
C10 defecto
C10 orden {tipocli.tipocodigo} | {tipocli.tipodescripcion}
C10 rangos Desde Tipo Clien/4/0001-9999/15/ | -
C11 nodo GENE "Fabricantes" 2
C11 def <P>/Informes/indice de fabricantes.rpt [1=<E>FABRICANTES.MDB,2=<E>Imagenes.mdb] "Fabricantes" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
C11 paneles orden=1 opciones=0
C11 formula {FABRICA.FABCODIGO} in 'A''1' to 'Z'
C11 defecto
C11 orden {fabrica.fabcodigo} | {fabrica.fabdescripcion}
C11 rangos Desde fabricante/4/0001-9999/5/ | -
C12 nodo GENE "Maestro de Cuentas" 2
C12 def <P>/Informes/MAESTRO DE CUENTAS.RPT [1=<E>Imagenes.MDB,2=<E>PLAN contable.MDB] "Maestro de Cuentas" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
C12 paneles orden=1 opciones=0
C12 formula {cta.numcuenta} in 'A''1' to 'Z'
C12 defecto
C12 orden {cta.numcuenta} | {cta.titulodelacuenta}
C12 rangos Desde Cuenta/6/000001-999999/40/ | -
C13 nodo GENE "Zonas" 2
C13 def <P>/Informes/Indice de Zonas.RPT [1=<E>ZONAS.MDB,2=<E>Imagenes.mdb] "Zonas" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
C13 paneles orden=1 opciones=0
C13 formula {ZONATAB.ZONCODIGO} in 'A''1' to 'Z'
C13 defecto
C13 orden {zonatab.zoncodigo} | {zonatab.zondescripcion}
C13 rangos Desde Zona/10/0000000001-9999999999/9/ | -
C14 nodo GENE "Entidades Bancarias" 2
C14 def <P>/Informes/LISTADO DE ENTIDADESBANCARIAS.RPT [1=<E>ENTIDADES BANCARIAS.MDB,2=<E>Imagenes.MDB] "Entidades Bancarias" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
C14 paneles orden=1 opciones=1
C14 formula {ENTIDAD.ENTCODIGO} in 'A''1' to 'Z'
C14 defecto
C14 orden {entidad.entcodigo} | {entidad.entdescri}
C14 rangos Desde Entidad/4/0001-9999/7/ | -
C15 nodo GENE "Tarifas de Venta" 2
C15 def <P>/Informes/TARIFAS DE VENTA.RPT [1=<E>articulos.mdb,2=<E>Imagenes.MDB] "Tarifas de Venta" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
C15 paneles orden=1 opciones=1
C15 formula {ArticulosTabla.ArtCodigo} in 'A''1' to 'Z' and {ArticulosTabla.Familia} in '7' to '9' and ({ArticulosTabla.TipoArticuloObsoleto} = '0' or IsNull({ArticulosTabla.TipoArticuloObsoleto})) and {ArticulosTabla.Stock} > 0
C15 defecto {ArticulosTabla.Stock} > 0
C15 orden  |
C15 rangos Desde Artículo/10/0000000001-9999999999/11/ | Desde Familia/4/0001-9999/10/
C16 nodo GENE "Inventario Simple" 2
C16 def <P>/Informes/INVENTARIO SIMPLE.RPT [1=<E>IMAGENES.MDB,2=<E>stocks2005.mdb,3=<E>ARTICULOS.MDB,4=<E>ALMACENES.MDB] "Inventario Simple" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
C16 paneles orden=1 opciones=1
C16 formula {CSTOCK.CSTOCKALMACEN} in 'A''1' to 'Z' and {ArticulosTabla.Familia} in '7' to '9' and ({ArticulosTabla.TipoArticuloObsoleto} = '0' or IsNull({ArticulosTabla.TipoArticuloObsoleto})) and {CSTOCK.CSTOCKSTOCK} > 0
C16 defecto {ArticulosTabla.Stock} > 0
C16 orden {cstock.cstockarticulo} | {articulostabla.descripcion}
C16 rangos Desde Almacén/4/0001-9999/2/ | Desde Familia/4/0001-9999/10/
C17 nodo GENE "Códigos de Barras de Artículos" 2
C17 def  [] "Códigos de Barras de Artículos" tipo=0 dialogo=0 ciclo=0 etiquetas=1 porNombre=0
C17 paneles orden=0 opciones=0
C17 formula
C17 defecto
C17 orden  |
C17 rangos - | -
VENT nodo  "Ventas" 1
VENT def  [] "Ventas" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
VENT paneles orden=0 opciones=0
VENT formula
VENT defecto
VENT orden  |
VENT rangos - | -
D1 nodo VENT "Presupuestos" 2
D1 def  [] "Presupuestos" tipo=4 dialogo=1 ciclo=1 etiquetas=0 porNombre=0
D1 paneles orden=0 opciones=0
D1 formula
D1 defecto
D1 orden  |
D1 rangos - | -
D2 nodo VENT "Pedidos" 2
D2 def  [] "Pedidos" tipo=3 dialogo=1 ciclo=2 etiquetas=0 porNombre=0
D2 paneles orden=0 opciones=0
D2 formula
D2 defecto
D2 orden  |
D2 rangos - | -
D3 nodo VENT "Albaranes" 2
D3 def  [] "Albaranes" tipo=2 dialogo=1 ciclo=3 etiquetas=0 porNombre=0
D3 paneles orden=0 opciones=0
D3 formula
D3 defecto
D3 orden  |
D3 rangos - | -
D4 nodo VENT "Etiquetas de Envio" 2
D4 def <P>/Informes/Etiquetas de Albaranes.RPT [1=<E>ETIQUETAS_ENVIO.MDB] "Etiquetas de Envio" tipo=8881 dialogo=1 ciclo=0 etiquetas=0 porNombre=0
D4 paneles orden=0 opciones=0
D4 formula
D4 defecto
D4 orden  |
D4 rangos - | -
D5 nodo VENT "Facturas" 2
D5 def  [] "Facturas" tipo=1 dialogo=1 ciclo=4 etiquetas=0 porNombre=0
D5 paneles orden=0 opciones=0
D5 formula
D5 defecto
D5 orden  |
D5 rangos - | -
D6 nodo VENT "Diario de Ventas" 2
D6 def <P>/Informes/DIARIO DE VENTAS.rpt [1=<E>FACTURAS2005.MDB,2=<E>IMAGENES.MDB] "Diario de Ventas" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
D6 paneles orden=1 opciones=0
D6 formula DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {FacturaTabla.FACTURANumcli} in 'A''1' to 'Z' and {FacturaTabla.FACTURANumero} in 7 to 9
D6 defecto DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {FacturaTabla.FACTURANumero} in 1 to 0
D6 orden {FacturaTabla.FACTURANumero} | {FacturaTabla.FACTURANombrecli}
D6 rangos Desde Cliente/10/0000000001-9999999999/20/ | Desde Factura/0/1-/27/FACT
D7 nodo VENT "Libro Oficial de Ventas" 2
D7 def <P>/Informes/Libro de Ventas.RPT [1=<E>FACTURAS2005.MDB,2=<E>IMAGENES.MDB] "Libro Oficial de Ventas" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
D7 paneles orden=0 opciones=0
D7 formula DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {FacturaTabla.FACTURANumcli} in 'A''1' to 'Z' and {FacturaTabla.FACTURANumero} in 7 to 9
D7 defecto DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {FacturaTabla.FACTURANumero} in 1 to 0
D7 orden  |
D7 rangos Desde Cliente/10/0000000001-9999999999/20/ | Desde Factura/0/1-/27/FACT
D8 nodo VENT "Recibos" 2
D8 def <P>/Informes/recibo.rpt [1=<E>RECIBOSCARTERA.MDB,2=<E>imagenes.MDB,3=<E>facturas2005.MDB,5=<E>clientes.MDB] "Recibos" tipo=333 dialogo=1 ciclo=0 etiquetas=0 porNombre=0
D8 paneles orden=0 opciones=0
D8 formula
D8 defecto
D8 orden  |
D8 rangos - | -
D9 nodo VENT "Estado de Cuentas" 2
D9 def <P>/Informes/estadocuentas2.rpt [] "Estado de Cuentas" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
D9 paneles orden=0 opciones=0
D9 formula {ACUCARTERATABLA.ACUCARTERAFECHAFACTURA} in Date(2005, 4, 5) to Date(2005, 12, 31) and {ACUCARTERATABLA.ACUCARTERACODIGOCLIENTE} in 'A''1' to 'Z' and {ACUCARTERATABLA.ACUCARTERAFACTURA} in 7 to 9
D9 defecto {ACUCARTERATABLA.ACUCARTERAFECHAFACTURA} in Date(2005, 4, 5) to Date(2005, 12, 31) and {ACUCARTERATABLA.ACUCARTERAFACTURA} in 1 to 0
D9 orden  |
D9 rangos Desde Cliente/10/0000000001-9999999999/20/ | Desde Factura/0/1-/27/FACT
D10 nodo VENT "Cartas de Facturas" 2
D10 def <P>/Informes/Cartas de Facturas.rpt [1=<E>IMAGENES.MDB,2=<E>FACTURAS2005.MDB] "Cartas de Facturas" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
D10 paneles orden=0 opciones=0
D10 formula DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {FacturaTabla.FACTURANumcli} in 'A''1' to 'Z'
D10 defecto DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
D10 orden  |
D10 rangos Desde Cliente/10/0000000001-9999999999/20/ | -
COMP nodo  "Compras" 1
COMP def  [] "Compras" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
COMP paneles orden=0 opciones=0
COMP formula
COMP defecto
COMP orden  |
COMP rangos - | -
E1 nodo COMP "Pedidos" 2
E1 def <P>/Informes/Pedido Prov.RPT [1=<E>IMAGENES.MDB,2=<E>COMPRASPEDIDOS2005.MDB,3=<E>COMPRASPEDIDOS2005.MDB,5=<E>PROVEEDORES.MDB,6=<E>ARTICULOS.MDB] "Impresión de Pedidos" tipo=5 dialogo=1 ciclo=0 etiquetas=0 porNombre=0
E1 paneles orden=0 opciones=0
E1 formula
E1 defecto
E1 orden  |
E1 rangos - | -
E2 nodo COMP "Albaranes" 2
E2 def <P>/Informes/Albaran Prov.RPT [1=<E>IMAGENES.MDB,2=<E>PROVEEDORES.MDB,3=<E>COMPRASALBARANES2005.MDB,5=<E>COMPRASALBARANES2005.MDB,6=<E>ARTICULOS.MDB] "Impresión de Albaranes" tipo=7 dialogo=1 ciclo=0 etiquetas=0 porNombre=0
E2 paneles orden=0 opciones=0
E2 formula
E2 defecto
E2 orden  |
E2 rangos - | -
E3 nodo COMP "Facturas" 2
E3 def <P>/Informes/Factura Prov.RPT [1=<E>IMAGENES.MDB,2=<E>PROVEEDORES.MDB,3=<E>COMPRASFACTURAS2005.MDB,5=<E>COMPRASFACTURAS2005.MDB,6=<E>ARTICULOS.MDB] "Impresión de Facturas" tipo=8 dialogo=1 ciclo=0 etiquetas=0 porNombre=0
E3 paneles orden=0 opciones=0
E3 formula
E3 defecto
E3 orden  |
E3 rangos - | -
E4 nodo COMP "Pedidos Pendientes de recibir" 2
E4 def <P>/Informes/Pedidos pendientes de recibir.RPT [1=<E>COMPRASPEDIDOS2005.MDB,2=<E>IMAGENES.MDB] "Pedidos Pendientes de recibir" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
E4 paneles orden=1 opciones=0
E4 formula DateValue({ComprasPedidosTabla.ComprasPedidosFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ComprasPedidosTabla.ComprasPedidosNumcli} in 'A''1' to 'Z' and {ComprasPedidosTabla.ComprasPedidosNumero} in 7 to 9 and IsNull({ComprasPedidosTabla.ComprasPedidosNumeroAlbara})
E4 defecto DateValue({ComprasPedidosTabla.ComprasPedidosFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ComprasPedidosTabla.ComprasPedidosNumero} in 1 to 0 and IsNull({ComprasPedidosTabla.ComprasPedidosNumeroAlbara})
E4 orden {ComprasPedidosTabla.ComprasPedidosNumero} | {ComprasPedidosTabla.ComprasPedidosNombrecli}
E4 rangos Desde Proveedor/10/0000000001-9999999999/21/ | Desde Pedido/0/1-/28/CPED
E5 nodo COMP "Artículos pendientes de entrar" 2
E5 def <P>/Informes/Articulos Pendientes de Entrar.RPT [1=<E>COMPRASPEDIDOS2005.MDB,2=<E>IMAGENES.MDB,3=<E>COMPRASPEDIDOS2005.MDB] "Artículos pendientes de entrar" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
E5 paneles orden=0 opciones=0
E5 formula DateValue({ComprasPedidosTabla.ComprasPedidosFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ComprasPedidosLineas.ComprasPedidos2CodArticulo} in 'A''1' to 'Z' and {ComprasPedidosTabla.ComprasPedidosNumcli} in '7' to '9' and IsNull({ComprasPedidosTabla.ComprasPedidosNumeroAlbara})
E5 defecto DateValue({ComprasPedidosTabla.ComprasPedidosFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and IsNull({ComprasPedidosTabla.ComprasPedidosNumeroAlbara})
E5 orden  |
E5 rangos Desde Artículo/10/0000000001-9999999999/11/ | Desde Proveedor/10/0000000001-9999999999/21/
E6 nodo COMP "Etiquetas" 2
E6 def <P>/Informes/ETIpedido.RPT [1=<E>COMPRASPEDIDOS2005.MDB] "Etiquetas de Envío por Pedido" tipo=5 dialogo=1 ciclo=0 etiquetas=0 porNombre=0
E6 paneles orden=0 opciones=0
E6 formula
E6 defecto
E6 orden  |
E6 rangos - | -
E7 nodo COMP "Libro Oficial de Compras" 2
E7 def <P>/Informes/Libro de Compras.RPT [1=<E>COMPRASFACTURAS2005.MDB,2=<E>IMAGENES.MDB] "Libro Oficial de Compras" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
E7 paneles orden=0 opciones=0
E7 formula DateValue({ComprasFacturaTabla.ComprasFacturaFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ComprasFacturaTabla.ComprasFacturaNumcli} in 'A''1' to 'Z' and {ComprasFacturaTabla.ComprasFacturaNumero} in 7 to 9
E7 defecto DateValue({ComprasFacturaTabla.ComprasFacturaFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ComprasFacturaTabla.ComprasFacturaNumero} in 1 to 0
E7 orden  |
E7 rangos Desde Proveedor/10/0000000001-9999999999/21/ | Desde Factura/0/1-/30/CFAC
ESTA nodo  "Estadísticas" 1
ESTA def  [] "Estadísticas" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
ESTA paneles orden=0 opciones=0
ESTA formula
ESTA defecto
ESTA orden  |
ESTA rangos - | -
VENTAS nodo ESTA "Ventas por Facturas" 1
VENTAS def  [] "Ventas por Facturas" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
VENTAS paneles orden=0 opciones=0
VENTAS formula
VENTAS defecto
VENTAS orden  |
VENTAS rangos - | -
F1 nodo VENTAS "Vtas. por Artículos" 2
F1 def <P>/Informes/Estadisticas-ventas por articuloF.rpt [] "Vtas. por Artículos" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F1 paneles orden=0 opciones=0
F1 formula DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {FACTURASLineas.FACTURAS2CodArticulo} in 'A''1' to 'Z' and {FacturaTabla.FACTURANumcli} in '7' to '9'
F1 defecto DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F1 orden  |
F1 rangos Desde Artículo/10/0000000001-9999999999/11/ | Desde Cliente/10/0000000001-9999999999/20/
F2 nodo VENTAS "Vtas. por Clientes" 2
F2 def <P>/Informes/estadisticas-ventas por clienteF.rpt [] "Vtas. por Clientes" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F2 paneles orden=0 opciones=0
F2 formula DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {FacturaTabla.FACTURANumcli} in 'A''1' to 'Z' and {FACTURASLineas.FACTURAS2CodArticulo} in '7' to '9'
F2 defecto DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F2 orden  |
F2 rangos Desde Cliente/10/0000000001-9999999999/20/ | Desde Artículo/10/0000000001-9999999999/11/
F4 nodo VENTAS "Comisiones por Representante" 2
F4 def <P>/Informes/Estadisticas-ventas ComisionesF.rpt [] "Comisiones por Representante" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F4 paneles orden=0 opciones=0
F4 formula DateValue({COMISIONESTAB.COMIFECHALIQUID}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {REPTABLA.REPCODIGO} in 'A''1' to 'Z' and {COMISIONESTAB.COMISIONESDOCUMENTO} in ['FACT', 'DEVO']
F4 defecto DateValue({COMISIONESTAB.COMIFECHALIQUID}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {COMISIONESTAB.COMISIONESDOCUMENTO} in ['FACT', 'DEVO']
F4 orden  |
F4 rangos Desde Repres./4/0001-9999/17/ | -
F33 nodo VENTAS "Ventas por Representante" 2
F33 def <P>/Informes/Estadisticas-ventas RepresentanteF.rpt [] "Ventas por Representante" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F33 paneles orden=0 opciones=0
F33 formula DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {FacturaTabla.FACTURANumrepre} in 'A''1' to 'Z'
F33 defecto DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F33 orden  |
F33 rangos Desde Repres./4/0001-9999/17/ | -
F5 nodo VENTAS "Vtas. por Tipos de Cliente" 2
F5 def <P>/Informes/Estadisticas-ventas tipo clienteF.rpt [] "Vtas. por Tipos de Cliente" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F5 paneles orden=0 opciones=0
F5 formula DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ClientesTabla.TipoClienteCodigo} in 'A''1' to 'Z'
F5 defecto DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F5 orden  |
F5 rangos Desde Tipo Clien/4/0001-9999/15/ | -
F6 nodo VENTAS "Vtas. por Familias" 2
F6 def <P>/Informes/Estadisticas-ventas por familiaF.rpt [] "Vtas. por Familias" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F6 paneles orden=0 opciones=0
F6 formula DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ArticulosTabla.Familia} in 'A''1' to 'Z'
F6 defecto DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F6 orden  |
F6 rangos Desde Familia/4/0001-9999/10/ | -
F7 nodo VENTAS "Vtas. por Zonas" 2
F7 def <P>/Informes/Estadisticas-ventas por zonasF.rpt [] "Vtas. por Zonas" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F7 paneles orden=0 opciones=0
F7 formula DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ClientesTabla.ZonaCodigo} in 'A''1' to 'Z'
F7 defecto DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F7 orden  |
F7 rangos Desde Zona/10/0000000001-9999999999/9/ | -
F8 nodo VENTAS "Vtas. por Centros" 2
F8 def <P>/Informes/Estadisticas-ventas por direccionesF.rpt [] "Vtas. por Centros" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F8 paneles orden=0 opciones=0
F8 formula DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {FacturaTabla.FACTURANumcli} in 'A''1' to 'Z'
F8 defecto DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F8 orden  |
F8 rangos Desde Cliente/10/0000000001-9999999999/20/ | -
F13 nodo VENTAS "Vtas. por Series" 2
F13 def <P>/Informes/Factura listado.rpt [] "Vtas. por Series" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F13 paneles orden=0 opciones=0
F13 formula DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {FacturaTabla.FACTURANumcli} in 'A''1' to 'Z'
F13 defecto DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F13 orden  |
F13 rangos Desde Cliente/10/0000000001-9999999999/20/ | -
VENTAS1 nodo ESTA "Ventas por Albaranes/Tickets" 1
VENTAS1 def  [] "Ventas por Albaranes/Tickets" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
VENTAS1 paneles orden=0 opciones=0
VENTAS1 formula
VENTAS1 defecto
VENTAS1 orden  |
VENTAS1 rangos - | -
F18 nodo VENTAS1 "Vtas. por Artículos" 2
F18 def <P>/Informes/Estadisticas-ventas por articuloA.rpt [] "Vtas. por Artículos" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F18 paneles orden=0 opciones=0
F18 formula DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ALBARANESLineas.ALBARAN2CodArticulo} in 'A''1' to 'Z' and {AlbaranesTabla.ALBARANNumcli} in '7' to '9'
F18 defecto DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F18 orden  |
F18 rangos Desde Artículo/10/0000000001-9999999999/11/ | Desde Cliente/10/0000000001-9999999999/20/
F19 nodo VENTAS1 "Vtas. por Clientes" 2
F19 def <P>/Informes/Estadisticas-ventas por clienteA.rpt [] "Vtas. por Clientes" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F19 paneles orden=0 opciones=0
F19 formula DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {AlbaranesTabla.ALBARANNumcli} in 'A''1' to 'Z'
F19 defecto DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F19 orden  |
F19 rangos Desde Cliente/10/0000000001-9999999999/20/ | -
F20 nodo VENTAS1 "Comisiones por Representante" 2
F20 def <P>/Informes/Estadisticas-ventas ComisionesA.rpt [] "Comisiones por Representante" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F20 paneles orden=0 opciones=0
F20 formula DateValue({COMISIONESTAB.COMIFECHALIQUID}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {REPTABLA.REPCODIGO} in 'A''1' to 'Z' and {COMISIONESTAB.COMISIONESDOCUMENTO} = 'ALBA'
F20 defecto DateValue({COMISIONESTAB.COMIFECHALIQUID}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {COMISIONESTAB.COMISIONESDOCUMENTO} = 'ALBA'
F20 orden  |
F20 rangos Desde Repres./4/0001-9999/17/ | -
F34 nodo VENTAS1 "Ventas por Representante" 2
F34 def <P>/Informes/Estadisticas-ventas RepresentanteA.rpt [] "Ventas por Representante" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F34 paneles orden=0 opciones=0
F34 formula DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {AlbaranesTabla.ALBARANNumrepre} in 'A''1' to 'Z'
F34 defecto DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F34 orden  |
F34 rangos Desde Repres./4/0001-9999/17/ | -
F21 nodo VENTAS1 "Vtas. por Tipos de Cliente" 2
F21 def <P>/Informes/Estadisticas-ventas tipo clienteA.rpt [] "Vtas. por Tipos de Cliente" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F21 paneles orden=0 opciones=0
F21 formula DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ClientesTabla.TipoClienteCodigo} in 'A''1' to 'Z'
F21 defecto DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F21 orden  |
F21 rangos Desde Tipo Clien/4/0001-9999/15/ | -
F22 nodo VENTAS1 "Vtas. por Familias" 2
F22 def <P>/Informes/Estadisticas-ventas por familiaA.rpt [] "Vtas. por Familias" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F22 paneles orden=0 opciones=0
F22 formula DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ArticulosTabla.Familia} in 'A''1' to 'Z'
F22 defecto DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F22 orden  |
F22 rangos Desde Familia/4/0001-9999/10/ | -
F23 nodo VENTAS1 "Vtas. por Zonas" 2
F23 def <P>/Informes/Estadisticas-ventas por zonasA.rpt [] "Vtas. por Zonas" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F23 paneles orden=0 opciones=0
F23 formula DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ClientesTabla.ZonaCodigo} in 'A''1' to 'Z'
F23 defecto DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F23 orden  |
F23 rangos Desde Zona/10/0000000001-9999999999/9/ | -
F24 nodo VENTAS1 "Vtas. por Centros" 2
F24 def <P>/Informes/Estadisticas-ventas por direccionesA.rpt [] "Vtas. por Centros" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F24 paneles orden=0 opciones=0
F24 formula DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {AlbaranesTabla.ALBARANNumcli} in 'A''1' to 'Z'
F24 defecto DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F24 orden  |
F24 rangos Desde Cliente/10/0000000001-9999999999/20/ | -
VENTAS2 nodo ESTA "Ventas por Pedidos" 1
VENTAS2 def  [] "Ventas por Pedidos" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
VENTAS2 paneles orden=0 opciones=0
VENTAS2 formula
VENTAS2 defecto
VENTAS2 orden  |
VENTAS2 rangos - | -
F25 nodo VENTAS2 "General(Clientes)" 2
F25 def <P>/Informes/Estadisticas-ventas Pedidos GenericosClientes.rpt [] "General(Clientes)" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F25 paneles orden=0 opciones=0
F25 formula DateValue({PedidosTabla.PEDIDOSFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {PedidosTabla.PEDIDOSNumcli} in 'A''1' to 'Z' and {PEDIDOSLineas.PEDIDOS2CodArticulo} in '7' to '9'
F25 defecto DateValue({PedidosTabla.PEDIDOSFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F25 orden  |
F25 rangos Desde Cliente/10/0000000001-9999999999/20/ | Desde Artículo/10/0000000001-9999999999/11/
F26 nodo VENTAS2 "Ptes de Servir(Clientes)" 2
F26 def <P>/Informes/Estadisticas-ventas Pedidos PendientesClientes.rpt [] "Ptes de Servir(Clientes)" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F26 paneles orden=0 opciones=0
F26 formula DateValue({PedidosTabla.PEDIDOSFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {PedidosTabla.PEDIDOSNumcli} in 'A''1' to 'Z' and {PEDIDOSLineas.PEDIDOS2CodArticulo} in '7' to '9' and {PEDIDOSLineas.PEDIDOS2DocuVa} = 0
F26 defecto DateValue({PedidosTabla.PEDIDOSFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {PEDIDOSLineas.PEDIDOS2DocuVa} = 0
F26 orden  |
F26 rangos Desde Cliente/10/0000000001-9999999999/20/ | Desde Artículo/10/0000000001-9999999999/11/
F27 nodo VENTAS2 "Servidos(Clientes)" 2
F27 def <P>/Informes/Estadisticas-ventas Pedidos Servidos1Clientes.rpt [] "Servidos(Clientes)" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F27 paneles orden=0 opciones=0
F27 formula DateValue({PedidosTabla.PEDIDOSFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {PedidosTabla.PEDIDOSNumcli} in 'A''1' to 'Z' and {PEDIDOSLineas.PEDIDOS2CodArticulo} in '7' to '9' and {PEDIDOSLineas.PEDIDOS2DocuVa} <> 0
F27 defecto DateValue({PedidosTabla.PEDIDOSFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {PEDIDOSLineas.PEDIDOS2DocuVa} <> 0
F27 orden  |
F27 rangos Desde Cliente/10/0000000001-9999999999/20/ | Desde Artículo/10/0000000001-9999999999/11/
F28 nodo VENTAS2 "General(Articulos)" 2
F28 def <P>/Informes/Estadisticas-ventas Pedidos GenericosArticulos.rpt [] "General(Articulos)" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F28 paneles orden=0 opciones=0
F28 formula DateValue({PedidosTabla.PEDIDOSFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {PEDIDOSLineas.PEDIDOS2CodArticulo} in 'A''1' to 'Z' and {PedidosTabla.PEDIDOSNumcli} in '7' to '9'
F28 defecto DateValue({PedidosTabla.PEDIDOSFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F28 orden  |
F28 rangos Desde Artículo/10/0000000001-9999999999/11/ | Desde Cliente/10/0000000001-9999999999/20/
F29 nodo VENTAS2 "Ptes de Servir(Articulos)" 2
F29 def <P>/Informes/Estadisticas-ventas Pedidos PendientesArticulos.rpt [] "Ptes de Servir(Articulos)" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F29 paneles orden=0 opciones=0
F29 formula DateValue({PedidosTabla.PEDIDOSFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {PEDIDOSLineas.PEDIDOS2CodArticulo} in 'A''1' to 'Z' and {PedidosTabla.PEDIDOSNumcli} in '7' to '9' and {PEDIDOSLineas.PEDIDOS2DocuVa} = 0
F29 defecto DateValue({PedidosTabla.PEDIDOSFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {PEDIDOSLineas.PEDIDOS2DocuVa} = 0
F29 orden  |
F29 rangos Desde Artículo/10/0000000001-9999999999/11/ | Desde Cliente/10/0000000001-9999999999/20/
F30 nodo VENTAS2 "Servidos(Articulos)" 2
F30 def <P>/Informes/Estadisticas-ventas Pedidos Servidos1Articulos.rpt [] "Servidos(Articulos)" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F30 paneles orden=0 opciones=0
F30 formula DateValue({PedidosTabla.PEDIDOSFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {PEDIDOSLineas.PEDIDOS2CodArticulo} in 'A''1' to 'Z' and {PedidosTabla.PEDIDOSNumcli} in '7' to '9' and {PEDIDOSLineas.PEDIDOS2DocuVa} <> 0
F30 defecto DateValue({PedidosTabla.PEDIDOSFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {PEDIDOSLineas.PEDIDOS2DocuVa} <> 0
F30 orden  |
F30 rangos Desde Artículo/10/0000000001-9999999999/11/ | Desde Cliente/10/0000000001-9999999999/20/
COMPRA nodo ESTA "Compras" 1
COMPRA def  [] "Compras" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
COMPRA paneles orden=0 opciones=0
COMPRA formula
COMPRA defecto
COMPRA orden  |
COMPRA rangos - | -
G1 nodo COMPRA "Compras por Artículos" 2
G1 def <P>/Informes/COMPRAS POR ARTICULO.rpt [] "Compras por Artículos" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
G1 paneles orden=0 opciones=0
G1 formula DateValue({ComprasFacturaTabla.ComprasFacturaFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ComprasFacturasLineas.ComprasFacturas2CodArticulo} in 'A''1' to 'Z'
G1 defecto DateValue({ComprasFacturaTabla.ComprasFacturaFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
G1 orden  |
G1 rangos Desde Artículo/10/0000000001-9999999999/11/ | -
G2 nodo COMPRA "Compras por Proveedores" 2
G2 def <P>/Informes/COMPRAS POR PROVEEDOR.rpt [] "Compras por Proveedores" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
G2 paneles orden=0 opciones=0
G2 formula DateValue({ComprasFacturaTabla.ComprasFacturaFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ComprasFacturaTabla.ComprasFacturaNumcli} in 'A''1' to 'Z'
G2 defecto DateValue({ComprasFacturaTabla.ComprasFacturaFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
G2 orden  |
G2 rangos Desde Proveedor/10/0000000001-9999999999/21/ | -
MOVIMTOS nodo ESTA "Movimientos por Facturas" 1
MOVIMTOS def  [] "Movimientos por Facturas" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
MOVIMTOS paneles orden=0 opciones=0
MOVIMTOS formula
MOVIMTOS defecto
MOVIMTOS orden  |
MOVIMTOS rangos - | -
F9 nodo MOVIMTOS "Mvtos. por Articulos Entrada" 2
F9 def <P>/Informes/Movimientos por articulos entradaF.rpt [] "Mvtos. por Articulos Entrada" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F9 paneles orden=0 opciones=0
F9 formula DateValue({ComprasFacturaTabla.ComprasFacturaFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ComprasFacturasLineas.ComprasFacturas2CodArticulo} in 'A''1' to 'Z'
F9 defecto DateValue({ComprasFacturaTabla.ComprasFacturaFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F9 orden  |
F9 rangos Desde Artículo/10/0000000001-9999999999/11/ | -
F10 nodo MOVIMTOS "Mvtos. por Proveedores" 2
F10 def <P>/Informes/Movimientos por proveedoresF.rpt [] "Mvtos. por Proveedores" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F10 paneles orden=0 opciones=0
F10 formula DateValue({ComprasFacturaTabla.ComprasFacturaFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ComprasFacturaTabla.ComprasFacturaNumcli} in 'A''1' to 'Z'
F10 defecto DateValue({ComprasFacturaTabla.ComprasFacturaFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F10 orden  |
F10 rangos Desde Proveedor/10/0000000001-9999999999/21/ | -
F11 nodo MOVIMTOS "Mvtos. por Articulos" 2
F11 def <P>/Informes/Movimientos por articulosF.rpt [] "Mvtos. por Articulos" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F11 paneles orden=0 opciones=0
F11 formula DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {FACTURASLineas.FACTURAS2CodArticulo} in 'A''1' to 'Z'
F11 defecto DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F11 orden  |
F11 rangos Desde Artículo/10/0000000001-9999999999/11/ | -
F12 nodo MOVIMTOS "Mvtos. por Clientes" 2
F12 def <P>/Informes/Movimientos por ClientesF.rpt [] "Mvtos. por Clientes" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F12 paneles orden=0 opciones=0
F12 formula DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {FacturaTabla.FACTURANumcli} in 'A''1' to 'Z'
F12 defecto DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F12 orden  |
F12 rangos Desde Cliente/10/0000000001-9999999999/20/ | -
MOVIMTOS1 nodo ESTA "Movimientos por Albaranes/Tickets" 1
MOVIMTOS1 def  [] "Movimientos por Albaranes/Tickets" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
MOVIMTOS1 paneles orden=0 opciones=0
MOVIMTOS1 formula
MOVIMTOS1 defecto
MOVIMTOS1 orden  |
MOVIMTOS1 rangos - | -
F14 nodo MOVIMTOS1 "Mvtos. por Articulos Entrada" 2
F14 def <P>/Informes/Movimientos por articulos entradaA.rpt [] "Mvtos. por Articulos Entrada" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F14 paneles orden=0 opciones=0
F14 formula DateValue({ComprasAlbaranesTabla.ComprasAlbaranFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ComprasAlbaranesLineas.ComprasAlbaran2CodArticulo} in 'A''1' to 'Z'
F14 defecto DateValue({ComprasAlbaranesTabla.ComprasAlbaranFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F14 orden  |
F14 rangos Desde Artículo/10/0000000001-9999999999/11/ | -
F15 nodo MOVIMTOS1 "Mvtos. por Proveedores" 2
F15 def <P>/Informes/Movimientos por proveedoresA.rpt [] "Mvtos. por Proveedores" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F15 paneles orden=0 opciones=0
F15 formula DateValue({ComprasAlbaranesTabla.ComprasAlbaranFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ComprasAlbaranesTabla.ComprasAlbaranNumcli} in 'A''1' to 'Z'
F15 defecto DateValue({ComprasAlbaranesTabla.ComprasAlbaranFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F15 orden  |
F15 rangos Desde Proveedor/10/0000000001-9999999999/21/ | -
F16 nodo MOVIMTOS1 "Mvtos. por Articulos" 2
F16 def <P>/Informes/Movimientos por articulosA.rpt [] "Mvtos. por Articulos" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F16 paneles orden=0 opciones=0
F16 formula DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {ALBARANESLineas.ALBARAN2CodArticulo} in 'A''1' to 'Z'
F16 defecto DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F16 orden  |
F16 rangos Desde Artículo/10/0000000001-9999999999/11/ | -
F17 nodo MOVIMTOS1 "Mvtos. por Clientes" 2
F17 def <P>/Informes/Movimientos por ClientesA.rpt [] "Mvtos. por Clientes" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
F17 paneles orden=0 opciones=0
F17 formula DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {AlbaranesTabla.ALBARANNumcli} in 'A''1' to 'Z'
F17 defecto DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
F17 orden  |
F17 rangos Desde Cliente/10/0000000001-9999999999/20/ | -
TPV nodo  "Terminal Punto Venta" 1
TPV def  [] "Terminal Punto Venta" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
TPV paneles orden=0 opciones=0
TPV formula
TPV defecto
TPV orden  |
TPV rangos - | -
T1 nodo TPV "Listado de Ofertas" 2
T1 def <P>/Informes/Listado de Ofertas.RPT [1=<E>Imagenes.mdb,2=<E>Ofertas.mdb,3=<E>Ofertas.mdb] "Listado de Ofertas" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
T1 paneles orden=1 opciones=0
T1 formula
T1 defecto
T1 orden {OfertasTabla.OfCodigo} | {OfertasTabla.Ofdescripcion}
T1 rangos - | -
T2 nodo TPV "Vtas. por Cajas (Facturas)" 2
T2 def <P>/Informes/Estadisticas-ventas por cajaF.rpt [1=<E>IMAGENES.MDB,2=<E>FACTURAS2005.MDB,3=<P>/Configuracion de Cajas.MDB] "Vtas. por Cajas (Facturas)" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
T2 paneles orden=0 opciones=0
T2 formula DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {FacturaTabla.FACTURACodigoCaja} in 'A''1' to 'Z'
T2 defecto DateValue({FacturaTabla.FACTURAFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
T2 orden  |
T2 rangos Desde Caja/4/0001-9999/43/ | -
T3 nodo TPV "Vtas. por Cajas (Tickets)" 2
T3 def <P>/Informes/Estadisticas-ventas por cajaA.rpt [1=<E>IMAGENES.MDB,2=<E>Albaranes2005.MDB,3=<P>/Configuracion de Cajas.MDB] "Vtas. por Cajas (Tickets)" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
T3 paneles orden=0 opciones=0
T3 formula DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {AlbaranesTabla.ALBARANCodigoCaja} in 'A''1' to 'Z'
T3 defecto DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
T3 orden  |
T3 rangos Desde Caja/4/0001-9999/43/ | -
T4 nodo TPV "Arqueo Detallado" 2
T4 def <P>/Informes/ArqueoDetallado.rpt [1=<E>Albaranes2005.MDB,2=<E>Movimientos.MDB,3=<E>Operaciones2005.MDB] "Arqueo Detallado" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
T4 paneles orden=0 opciones=0
T4 formula {ARQUEOCAJA.FECHA} in Date(2005, 4, 5) to Date(2005, 12, 31) and {ARQUEOCAJA.CODIGOCAJA} in 'A''1' to 'Z'
T4 defecto {ARQUEOCAJA.FECHA} in Date(2005, 4, 5) to Date(2005, 12, 31)
T4 orden  |
T4 rangos Desde Caja/4/0001-9999/43/ | -
T5 nodo TPV "Cierre Detallado" 2
T5 def <P>/Informes/CierreDetallado.rpt [1=<E>Albaranes2005.MDB,2=<E>Movimientos.MDB,3=<E>Operaciones2005.MDB,4=<E>Operaciones2005.MDB] "Cierre Detallado" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
T5 paneles orden=0 opciones=0
T5 formula {APERTURACIERRECAJA.CIERREFECHA} in Date(2005, 4, 5) to Date(2005, 12, 31) and {APERTURACIERRECAJA.CODIGOCAJA} in 'A''1' to 'Z'
T5 defecto {APERTURACIERRECAJA.CIERREFECHA} in Date(2005, 4, 5) to Date(2005, 12, 31)
T5 orden  |
T5 rangos Desde Caja/4/0001-9999/43/ | -
T6 nodo TPV "Grupos de Dispositivos" 2
T6 def <P>/Informes/Grupos de dispositivos.rpt [1=<E>Imagenes.mdb,2=<P>/Configuracion de dispositivos.mdb,3=<P>/Configuracion de dispositivos.mdb,4=<P>/Configuracion de dispositivos.mdb,5=<P>/Configuracion de dispositivos.mdb] "Grupos de Dispositivos" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
T6 paneles orden=1 opciones=0
T6 formula
T6 defecto
T6 orden {GruposTabla.DispGrpCodigo} | {GruposTabla.DispGrpNombre}
T6 rangos - | -
T7 nodo TPV "Configuración de Cajas" 2
T7 def <P>/Informes/Configuracion de cajas.rpt [1=<E>IMAGENES.MDB,2=<P>/Configuracion de Cajas.MDB,3=<E>Clientes.MDB,4=<E>Formas de pago.MDB,5=<E>Almacenes.MDB] "Configuración de Cajas" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
T7 paneles orden=1 opciones=0
T7 formula {CAJASTABLA.CAJASCODIGO} in 'A''1' to 'Z'
T7 defecto
T7 orden {CAJASTABLA.CAJASCODIGO} | {CAJASTABLA.CAJASDESCRIPCION}
T7 rangos Desde Caja/4/0001-9999/43/ | -
T8 nodo TPV "Índice de Movimientos" 2
T8 def <P>/Informes/Indice de Movimientos.rpt [1=<E>IMAGENES.MDB,2=<E>Movimientos.MDB] "Índice de Movimientos" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
T8 paneles orden=1 opciones=0
T8 formula
T8 defecto
T8 orden {GRUPOS.CODGRUP} | {GRUPOS.DESCRIPCIONGRUP}
T8 rangos - | -
T9 nodo TPV "Índice de Ofertas" 2
T9 def <P>/Informes/Indice de ofertas.RPT [1=<E>Imagenes.mdb,2=<E>Ofertas.mdb] "Índice de Ofertas" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
T9 paneles orden=1 opciones=0
T9 formula
T9 defecto
T9 orden {OfertasTabla.OfCodigo} | {OfertasTabla.Ofdescripcion}
T9 rangos - | -
T10 nodo TPV "Importes por Oferta" 2
T10 def <P>/Informes/Importe ofertas.rpt [1=<E>Imagenes.mdb,2=<E>Ofertas.mdb,3=<E>Albaranes2005.MDB,4=<E>Albaranes2005.MDB] "Importes por Oferta" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
T10 paneles orden=0 opciones=0
T10 formula DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31) and {OfertasTabla.OfCodigo} in 'A''1' to 'Z'
T10 defecto DateValue({AlbaranesTabla.ALBARANFecha}) in Date(2005, 4, 5) to Date(2005, 12, 31)
T10 orden  |
T10 rangos Desde Oferta/4/0001-9999/14/ | -
PROP nodo  "Propios" 1
PROP def  [] "Propios" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
PROP paneles orden=0 opciones=0
PROP formula
PROP defecto
PROP orden  |
PROP rangos - | -
H0 def <P>/Informes/Propios/Resumen.rpt [] " Resumen.rpt " tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
H0 paneles orden=0 opciones=0
H0 formula
H0 defecto
H0 orden  |
H0 rangos - | -
H1 def  [] "../fuera.rpt" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=1
H1 paneles orden=0 opciones=0
H1 formula
H1 defecto
H1 orden  |
H1 rangos - | -
F3 def  [] "Nada" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
F3 paneles orden=0 opciones=0
F3 formula
F3 defecto
F3 orden  |
F3 rangos - | -
 C14  def  [] "Entidades" tipo=0 dialogo=0 ciclo=0 etiquetas=0 porNombre=0
 C14  paneles orden=1 opciones=1
 C14  formula
 C14  defecto
 C14  orden  |
 C14  rangos - | -
)vuelco";

// Compares the whole dump with the expected text by position. No check here stops the test, so the
// differences are reported in one run, and since lines begin with their key, a changed value shows
// just that listing's lines unless lines were added or removed.
TEST(ListadoPorClave, CadaClaveGuardaLoQueTenia)
{
    QStringList obtenido = volcado();
    // Even an empty value of the variable will do, as just its presence is tested. The print comes
    // before the trimming, so it shows the lines as generated, blanks at the ends included, and
    // the comparison still runs afterwards.
    if (qEnvironmentVariableIsSet("TORVEX_VUELCA_LISTADOS"))
        std::fputs(qPrintable(obtenido.join(u'\n') + u'\n'), stdout);
    // The raw string begins with a newline, right after its opening parenthesis, and ends with
    // another. Without trimmed() the split would give an empty first line, and each later line
    // would be compared with the wrong neighbour. fromUtf8 matters for accented titles such as
    // "Artículos".
    const QStringList espera = QString::fromUtf8(esperado).trimmed().split(u'\n');
    // Empty values leave blanks at the end: the formula line of C0 is generated with one, and the
    // expected text has none. The padded key also starts its lines with a blank. Trimming both
    // sides evens out both cases.
    for (QString &t : obtenido)
        t = t.trimmed();
    // Goes up to the longer of the two lists. Past the end of the shorter one value(i) returns an
    // empty string, where an index would be out of range, so missing or surplus lines with text
    // are shown as mismatches. The number in the message counts from 1 at "GENE nodo", not from
    // the top of the source.
    for (qsizetype i = 0; i < std::max(obtenido.size(), espera.size()); ++i)
        EXPECT_EQ(obtenido.value(i).toStdString(), espera.value(i).trimmed().toStdString()) << "línea " << i + 1;
    // Still needed after the loop: a surplus blank line would equal the empty string that value()
    // gives past the end, so the count is the one check that notices it.
    EXPECT_EQ(obtenido.size(), espera.size());
}

} // namespace
} // namespace torvex::reports
