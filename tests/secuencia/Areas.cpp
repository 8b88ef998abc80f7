/*
 * Builds the fixed table of areas, each a named set of operations with those it is about (propias)
 * and a wider list that adds supporting ones (operaciones). Small functions return the operation
 * names shared by several areas, areas() joins them with names written in place, and area() merges
 * both lists. Areas() builds the table once, and AreaDe and NombresDeAreas read from it.
 * Operations are known by their exact text alone, so a name must be spelled alike wherever it is
 * repeated. Two areas also set their own starting date and number of days.
 */
#include "secuencia/Areas.h"

#include "secuencia/Secuencia.h"

namespace torvex::secuencia {

namespace {

// A kind's three operations: made, changed, deleted.
QStringList deTipo(const char *nuevo, const char *nombre)
{
    // The text goes through fromUtf8 because names such as "albarán" and "devolución" hold letters
    // outside ASCII.
    const QString n = QString::fromUtf8(nombre);
    // Only the first word agrees in gender with the noun, so the caller passes it: ("nuevo",
    // "pedido") gives "nuevo pedido", "cambia pedido", "borra pedido", and ("nueva", "factura")
    // starts with "nueva factura". The other two verbs are the same for every kind.
    return {QString::fromUtf8(nuevo) + u' ' + n, QStringLiteral("cambia ") + n, QStringLiteral("borra ") + n};
}

QStringList ventas()
{
    // Five kinds of three operations each, so 15 names. The documentos area has them as its own,
    // while comisiones takes the same list as support; a kind added here enters both.
    return deTipo("nuevo", "presupuesto") + deTipo("nuevo", "pedido") + deTipo("nuevo", "albarán") +
           deTipo("nueva", "factura") + deTipo("nueva", "devolución");
}

QStringList compras()
{
    // Three kinds, 9 names. The words "de compra" are part of the noun, so "cambia albarán de
    // compra" and the sales "cambia albarán" stay different names and neither hides the other when
    // lists are merged.
    return deTipo("nuevo", "pedido de compra") + deTipo("nuevo", "albarán de compra") +
           deTipo("nueva", "factura de compra");
}

QStringList procesos()
{
    // The order matters: comisiones takes the first six with mid(0, 6), which are the conversions
    // between sales documents, from "procesa presupuesto a pedido" to "procesa albarán a factura".
    // The three purchase conversions and "factura albaranes" follow. A name inserted among the
    // first six, or a change of order, would push a sales conversion out of that area or let a
    // purchase one in, without any error.
    return {QStringLiteral("procesa presupuesto a pedido"),       QStringLiteral("procesa presupuesto a albarán"),
            QStringLiteral("procesa presupuesto a factura"),      QStringLiteral("procesa pedido a albarán"),
            QStringLiteral("procesa pedido a factura"),           QStringLiteral("procesa albarán a factura"),
            QStringLiteral("procesa pedido de compra a albarán"), QStringLiteral("procesa pedido de compra a factura"),
            QStringLiteral("procesa albarán de compra a factura"), QStringLiteral("factura albaranes")};
}

QStringList ciclos()
{
    // Ten names in three families told apart by their prefix: "ciclo:", "ciclo en la ventana:" and
    // "ciclo con pasos sin usar:". The same conversion can stand in two of them, as "pedidos a
    // albaranes" does, so the prefix is what keeps the names distinct. Documentos has the list as
    // its own and comisiones as support.
    return {QStringLiteral("ciclo: presupuestos a pedidos"), QStringLiteral("ciclo: presupuestos a albaranes"),
            QStringLiteral("ciclo: pedidos a albaranes"), QStringLiteral("ciclo: factura presupuestos"),
            QStringLiteral("ciclo: factura pedidos"), QStringLiteral("ciclo en la ventana: presupuestos"),
            QStringLiteral("ciclo en la ventana: pedidos a albaranes"), QStringLiteral("ciclo en la ventana: factura pedidos"),
            QStringLiteral("ciclo en la ventana: factura albaranes"), QStringLiteral("ciclo con pasos sin usar: presupuestos")};
}

// Every name starts with "caja: ", and the caja area takes the whole list, so a name added here
// enters that area with no other edit. Other areas do not call this function but repeat single
// names as literals: cartera has "caja: factura de un ticket", and ejercicio has several, among
// them "caja: venta" and "caja: cierre tras medianoche". A name changed here has to be changed
// there as well, or those areas keep the old text.
QStringList caja()
{
    return {QStringLiteral("caja: tickets de un artículo y cierre"),
            QStringLiteral("caja: venta"),
            QStringLiteral("caja: venta con tarjeta"),
            QStringLiteral("caja: devolución"),
            QStringLiteral("caja: venta a peso"),
            QStringLiteral("caja: ticket pendiente"),
            QStringLiteral("caja: cobra un pendiente"),
            QStringLiteral("caja: borra un pendiente"),
            QStringLiteral("caja: factura de un ticket"),
            QStringLiteral("caja: arqueo"),
            QStringLiteral("caja: cierre"),
            QStringLiteral("caja: artículo tecleado de nuevo"),
            QStringLiteral("caja: devuelve un ticket"),
            QStringLiteral("caja: devuelve un ticket facturado"),
            QStringLiteral("caja: devuelve parte de un ticket"),
            QStringLiteral("caja: aviso de stock"),
            QStringLiteral("caja: movimiento de caja"),
            QStringLiteral("caja: cierre tras medianoche"),
            QStringLiteral("caja: pesadas de un tipo y cierre"),
            QStringLiteral("caja: pesadas de medio céntimo y cierre"),
            QStringLiteral("caja: abre el cajón sin venta"),
            QStringLiteral("caja: duplicado de un ticket"),
            QStringLiteral("caja: ticket nuevo sin cobrar"),
            QStringLiteral("caja: venta en oferta"),
            QStringLiteral("caja: arqueo impreso"),
            QStringLiteral("caja: cierre impreso"),
            QStringLiteral("caja: ticket corregido"),
            QStringLiteral("caja: ticket borrado con F3"),
            QStringLiteral("caja: pendiente cambiado"),
            QStringLiteral("caja: salida con un ticket"),
            QStringLiteral("caja: teclas sobre un cobrado"),
            QStringLiteral("caja: ficha de la caja"),
            QStringLiteral("caja: clave errada"),
            QStringLiteral("caja: celda de una línea tecleada"),
            QStringLiteral("caja: precio con permiso"),
            QStringLiteral("caja: artículo buscado por su nombre"),
            QStringLiteral("caja: movimiento de un grupo"),
            QStringLiteral("caja: cobro con entrega corta"),
            QStringLiteral("caja: cierre rehusado"),
            QStringLiteral("caja: máximo por factura y cierre"),
            QStringLiteral("caja: factura impresa de un ticket"),
            QStringLiteral("caja: oferta cambiada por días y horas"),
            QStringLiteral("caja: cierre con otro remanente"),
            QStringLiteral("caja: grupo de movimientos nuevo"),
            QStringLiteral("caja: venta desde otro almacén")};
}

// An area: what it is about, and what gives it something to work on.
Area area(const char *nombre, const char *que, const QStringList &propias, const QStringList &deApoyo)
{
    // Only the names and the two lists are filled in here. The fields desde and dias keep what
    // Area gives them by default, and an area that needs other values sets them on the returned
    // object.
    Area a;
    a.nombre = QString::fromUtf8(nombre);
    a.que = QString::fromUtf8(que);
    a.propias = propias;
    // The own operations open the full list in their given order, so operaciones always contains
    // all of propias. Code that works with an area can tell own from support by looking a name up
    // in propias.
    a.operaciones = propias;
    // The test looks at the list as it grows, so it drops a supporting name that is already an own
    // one and also one that support gives twice. Own {A, B} with support {B, C, C} ends as {A, B,
    // C}. This lets the callers join whole lists such as ventas() and ciclos() without checking
    // for overlaps. Repeats inside propias are not removed: that list is copied as it comes.
    for (const QString &o : deApoyo)
        if (!a.operaciones.contains(o))
            a.operaciones << o;
    return a;
}

// Makes a new table on each call; Areas() is the caller that keeps one. The order of the push_back
// calls is the order in which NombresDeAreas gives the names: documentos, cartera, comisiones,
// ejercicio, caja, herramientas.
std::vector<Area> areas()
{
    std::vector<Area> v;
    // The widest area: its own list starts with the 44 names of ventas(), compras(), procesos()
    // and ciclos(), then adds the operations that belong to no such group, such as expenses,
    // production orders and special invoices. The support is mostly reports and tax forms, with a
    // few settings such as the payment terms of a customer or supplier. A name moved from one list
    // to the other stays in operaciones but changes whether the area counts it as its own.
    v.push_back(area("documentos", "los documentos de la oficina",
                     ventas() + compras() + procesos() + ciclos() +
                         QStringList{QStringLiteral("procesa un albarán de compra cambiado a factura"),
                                     QStringLiteral("borra un pedido de compra llevado"),
                                     QStringLiteral("corrige más allá de cero lo cobrado en parte"),
                                     QStringLiteral("devolución a proveedores"),
                                     QStringLiteral("regulariza un artículo comprado"),
                                     QStringLiteral("albarán atrasado"),
                                     QStringLiteral("albarán de compra atrasado"),
                                     QStringLiteral("compra del día de su venta"),
                                     QStringLiteral("alquiler del local"),
                                     QStringLiteral("gasto"),
                                     QStringLiteral("corrige un gasto"),
                                     QStringLiteral("borra un gasto"),
                                     QStringLiteral("operación de gasto nueva"),
                                     QStringLiteral("cambia una operación de gasto"),
                                     QStringLiteral("borra una operación de gasto"),
                                     QStringLiteral("gasto con una operación tecleada"),
                                     QStringLiteral("contabiliza de nuevo los gastos"),
                                     QStringLiteral("borra un gasto tomado en la fila de entrada"),
                                     QStringLiteral("gasto por la cuenta del proveedor"),
                                     QStringLiteral("orden de producción terminada"),
                                     QStringLiteral("orden de producción empezada"),
                                     QStringLiteral("orden de producción del kit"),
                                     QStringLiteral("termina una orden de producción"),
                                     QStringLiteral("borra una orden de producción"),
                                     QStringLiteral("cambia un escandallo"),
                                     QStringLiteral("orden de producción con una materia cambiada"),
                                     QStringLiteral("cambia una orden de producción"),
                                     QStringLiteral("orden de producción con mano de obra"),
                                     QStringLiteral("escandallos nuevos, repreciados y borrados"),
                                     QStringLiteral("orden de producción con materias tecleadas"),
                                     QStringLiteral("operario nuevo en una orden de producción"),
                                     QStringLiteral("cambia una línea que viene de un pedido"),
                                     QStringLiteral("cambia una línea pendiente de un pedido"),
                                     QStringLiteral("borra la factura de una cuota única"),
                                     QStringLiteral("cambia los precios propios de un cliente"),
                                     QStringLiteral("artículo nuevo tras uno con números de serie"),
                                     QStringLiteral("consulta las garantías"),
                                     QStringLiteral("en el otro puesto"),
                                     QStringLiteral("borra en el otro puesto"),
                                     QStringLiteral("documento con el tercero buscado por su nombre"),
                                     QStringLiteral("vista del asiento de una factura"),
                                     QStringLiteral("línea añadida con el menú de las líneas"),
                                     QStringLiteral("factura con la cabecera de las lupas"),
                                     QStringLiteral("factura abierta con la lupa de su número"),
                                     QStringLiteral("factura con fecha anterior a la última de su serie"),
                                     QStringLiteral("búsqueda de cliente por nombre sin elegir"),
                                     QStringLiteral("factura borrada con la barra lateral"),
                                     QStringLiteral("factura de un cliente con descuento por tipo"),
                                     QStringLiteral("factura de un cliente con descuento comercial y tipo"),
                                     QStringLiteral("factura con transportista"),
                                     QStringLiteral("factura con dirección de envío"),
                                     QStringLiteral("gastos financieros de una factura"),
                                     QStringLiteral("contabiliza de nuevo todas las facturas"),
                                     QStringLiteral("pago al contado por el banco"),
                                     QStringLiteral("compra que pone los precios de venta"),
                                     QStringLiteral("factura de compra que guarda el precio del proveedor"),
                                     QStringLiteral("factura pagada por transferencia"),
                                     QStringLiteral("borra un albarán facturado con una línea suya")},
                     {QStringLiteral("cambia la opción de coste"), QStringLiteral("forma de pago de un cliente"),
                      QStringLiteral("forma de pago de un proveedor"), QStringLiteral("imprime una factura"),
                      QStringLiteral("ventas por artículos"), QStringLiteral("inventario"),
                      QStringLiteral("márgenes de un documento"), QStringLiteral("monitor de ventas"),
                      QStringLiteral("diario de ventas"), QStringLiteral("resumen anual de retenciones"),
                      QStringLiteral("modelo 300 de un trimestre"), QStringLiteral("modelo 300 grabado y su fichero"), QStringLiteral("modelo 115 de un trimestre"),
                      QStringLiteral("modelo 115 al fichero de la Agencia Tributaria"),
                      QStringLiteral("carátula del modelo 180"), QStringLiteral("modelo 115 con casillas tecleadas"),
                      QStringLiteral("modelo 115 sin cuenta de retenciones"),
                      QStringLiteral("modelo 300 con una casilla tecleada"), QStringLiteral("modelo 300 de un mes"),
                      QStringLiteral("modelo 180 del año"), QStringLiteral("modelo 180 de varios arrendadores"),
                      kCierreDeCompras}));
    // The support takes just the two kinds of invoice through deTipo, six names, and not the whole
    // of ventas() and compras(), so quotes and orders stay out of this area. Being own or support
    // is a matter of each area: "gasto" is support here and own in documentos, while "corrige más
    // allá de cero lo cobrado en parte" is own in both. One operation can therefore be listed in
    // several areas, and its text must match in all of them.
    v.push_back(area("cartera", "la cartera de recibos",
                     {QStringLiteral("cobra un recibo"), QStringLiteral("paga un recibo"),
                      QStringLiteral("envía un recibo a otra cartera"), QStringLiteral("remesa"),
                      QStringLiteral("factura con una forma de pago de cartera propia"),
                      QStringLiteral("recibo impagado"), QStringLiteral("recibo abonado"),
                      QStringLiteral("deshace una remesa"), QStringLiteral("fichero de una remesa"),
                      QStringLiteral("remesa abonada"), QStringLiteral("corrige más allá de cero lo cobrado en parte"),
                      QStringLiteral("estado de cuentas"), QStringLiteral("fichero de una remesa sin uno de sus recibos"),
                      QStringLiteral("envía el fichero de una remesa"),
                      QStringLiteral("remesa abonada con sus recibos marcados"),
                      QStringLiteral("teclea el vencimiento de un recibo impagado"),
                      QStringLiteral("remesa de lo que vence entre dos días"),
                      QStringLiteral("elimina un recibo de la cartera"),
                      QStringLiteral("teclea en «Pagado» lo que el recibo no admite"),
                      QStringLiteral("envía un recibo a una cartera del otro lado"),
                      QStringLiteral("remesa sobre el riesgo concedido del banco"),
                      QStringLiteral("recibo devuelto por el banco"),
                      QStringLiteral("deshace una remesa abonada"), QStringLiteral("lista la cartera"),
                      QStringLiteral("emite los recibos de la cartera"), QStringLiteral("lista las remesas"),
                      QStringLiteral("remesa a un banco sin su cuenta de riesgo"),
                      QStringLiteral("fichero de una remesa a un banco sin su cuenta")},
                     deTipo("nueva", "factura") + deTipo("nueva", "factura de compra") +
                         QStringList{QStringLiteral("nuevo albarán"),
                                     QStringLiteral("factura albaranes"),
                                     QStringLiteral("procesa albarán a factura"),
                                     QStringLiteral("alquiler del local"),
                                     QStringLiteral("gasto"),
                                     QStringLiteral("corrige un gasto"),
                                     QStringLiteral("importa facturas"),
                                     QStringLiteral("caja: factura de un ticket"),
                                     QStringLiteral("da de alta la cuenta de cobros por banco"),
                                     QStringLiteral("contabiliza de nuevo todas las facturas"),
                                     QStringLiteral("forma de pago de un cliente"),
                                     QStringLiteral("forma de pago de un proveedor"),
                                     QStringLiteral("imprime una factura"),
                                     QStringLiteral("en el otro puesto"),
                                     QStringLiteral("exporta la contabilidad")}));
    // Kept in a variable, and not pushed straight away as the areas above, because its dates are
    // set after area() returns. Its mid(0, 6) leaves out the last four names of procesos();
    // "factura albaranes", one of those four, is then added back by name, and the purchase side
    // comes in only as a new delivery note and a new invoice.
    Area comisiones = area(
        "comisiones", "las comisiones y sus liquidaciones",
        {QStringLiteral("liquida las comisiones"), QStringLiteral("recalcula las comisiones"),
         QStringLiteral("comisiones de un representante"), QStringLiteral("cambia un mes liquidado del año anterior"),
         QStringLiteral("comisión del representante por artículo"),
         QStringLiteral("representante tecleado en la cabecera de una factura"),
         QStringLiteral("cambia de ejercicio"), QStringLiteral("convierte a pesetas con comisiones de otro año")},
        ventas() + procesos().mid(0, 6) + ciclos() +
            QStringList{QStringLiteral("factura albaranes"), QStringLiteral("nuevo albarán de compra"),
                        QStringLiteral("nueva factura de compra"),
                        QStringLiteral("corrige más allá de cero lo cobrado en parte"),
                        QStringLiteral("facturación automática"), QStringLiteral("cambia la opción de coste")});
    // Most runs reach the new year, where the old one's settled months change.
    comisiones.desde = QDate(2026, 9, 1);
    // The length goes with the starting date above, and the two should be changed together. This
    // area has 90 from 1 September, and ejercicio has 75 from 1 October.
    comisiones.dias = 90;
    // The vector stores a copy, so desde and dias must be set before this line; a later change to
    // the variable would not reach the table.
    v.push_back(comisiones);
    // The own list gathers what touches the change of year, taken from several fields: late
    // delivery notes, a settled month of the year before, a till closed after midnight, work at
    // the other workstation. Some of it is also own elsewhere, such as "cambia de ejercicio" in
    // comisiones. The support names the everyday operations one by one instead of calling ventas()
    // or caja(), which keeps quotes, orders and most till operations out.
    Area ejercicio = area(
        "ejercicio", "los bordes del año",
        {QStringLiteral("cambia de ejercicio"), QStringLiteral("cambio de ejercicio cortado"), QStringLiteral("albarán atrasado"),
         QStringLiteral("albarán de compra atrasado"), QStringLiteral("cambia un mes liquidado del año anterior"),
         QStringLiteral("caja: cierre tras medianoche"), QStringLiteral("en el otro puesto"),
         QStringLiteral("borra en el otro puesto"), QStringLiteral("procesa en el ejercicio anterior")},
        {QStringLiteral("nueva factura"),         QStringLiteral("nuevo albarán"),
         QStringLiteral("cambia factura"),        QStringLiteral("cambia albarán"),
         QStringLiteral("borra factura"),         QStringLiteral("nueva factura de compra"),
         QStringLiteral("nuevo albarán de compra"), QStringLiteral("procesa albarán a factura"),
         QStringLiteral("procesa albarán de compra a factura"), QStringLiteral("factura albaranes"),
         QStringLiteral("cobra un recibo"),       QStringLiteral("paga un recibo"),
         QStringLiteral("remesa"),                QStringLiteral("gasto"),
         QStringLiteral("corrige un gasto"),      QStringLiteral("liquida las comisiones"),
         QStringLiteral("regulariza el stock"),   QStringLiteral("caja: venta"),
         QStringLiteral("caja: ticket pendiente"), QStringLiteral("caja: cobra un pendiente"),
         QStringLiteral("caja: cierre"),          QStringLiteral("inventario"),
         QStringLiteral("ventas por artículos"),  QStringLiteral("diario de ventas"),
         QStringLiteral("estado de cuentas"),     QStringLiteral("resumen anual de retenciones"),
         QStringLiteral("exporta la contabilidad")});
    // Every run meets New Year.
    ejercicio.desde = QDate(2026, 10, 1);
    // As in comisiones, both values must be in place before the push_back copies the area.
    ejercicio.dias = 75;
    v.push_back(ejercicio);
    // Three operations join those of caja() as own, two on invoices the till made and one on the
    // account of a group of movements. The support brings purchases in by delivery note and
    // invoice, and reads the results through the sales, stock and daily reports. The dates are
    // left at their defaults.
    v.push_back(area("caja", "la caja y sus facturas",
                     caja() + QStringList{QStringLiteral("cambia una factura de la caja"),
                                          QStringLiteral("borra una factura de la caja"),
                                          QStringLiteral("cuenta de un grupo de movimientos")},
                     {QStringLiteral("nuevo albarán de compra"), QStringLiteral("nueva factura de compra"),
                      QStringLiteral("ventas por artículos"), QStringLiteral("monitor de ventas"),
                      QStringLiteral("inventario"), QStringLiteral("diario de ventas"),
                      QStringLiteral("artículo nuevo tras uno con números de serie"),
                      QStringLiteral("genera variantes con Rezize")}));
    // The tools, with the documents they work on.
    v.push_back(area("herramientas", "las herramientas de la oficina",
                     {QStringLiteral("regulariza el stock"), QStringLiteral("regulariza una selección de artículos"), QStringLiteral("regulariza un artículo comprado"), QStringLiteral("importa facturas"),
                      QStringLiteral("exporta la contabilidad"), QStringLiteral("fichero de una remesa"),
                      QStringLiteral("facturación automática"), QStringLiteral("recalcula las comisiones"),
                      QStringLiteral("facturación automática con «Selec. Todos»"),
                      QStringLiteral("cambia la opción de coste"),
                      QStringLiteral("da de alta la cuenta de cobros por banco"), QStringLiteral("abona recibos"),
                      QStringLiteral("abona recibos de varios clientes"),
                      QStringLiteral("ventas por meses de un artículo"),
                      QStringLiteral("compras por meses de un proveedor"),
                      QStringLiteral("convierte a pesetas y vuelve a euros"), QStringLiteral("conversión a pesetas cortada"),
                      QStringLiteral("convierte a pesetas con comisiones de otro año"),
                      QStringLiteral("borra un pedido de compra llevado"),
                      QStringLiteral("intercambia pedidos con otra oficina"),
                      QStringLiteral("genera variantes con Rezize"), QStringLiteral("cambia de serie y vuelve"),
                      QStringLiteral("compacta y repara la empresa"), QStringLiteral("compactación cortada"),
                      QStringLiteral("importa la instalación anterior"), QStringLiteral("importación cortada"),
                      QStringLiteral("asistente de precios"), QStringLiteral("precios a mano en el asistente"), QStringLiteral("actualiza las cuotas periódicas"),
                      QStringLiteral("valor de una divisa")},
                     {QStringLiteral("nuevo pedido"),
                      QStringLiteral("nueva factura"), QStringLiteral("nuevo albarán"), QStringLiteral("cambia factura"),
                      QStringLiteral("borra factura"), QStringLiteral("nueva factura de compra"),
                      QStringLiteral("nuevo albarán de compra"), QStringLiteral("remesa"), QStringLiteral("gasto"),
                      kCierreDeCompras}));
    // From here on the table is not changed: Areas() hands it out as const, and its position in
    // the vector gives each area its place in the list of names.
    return v;
}

} // namespace

const std::vector<Area> &Areas()
{
    // Built on the first call and kept until the program ends; since C++11 the language makes that
    // first call safe from two threads at once. As the vector never grows afterwards, references
    // and pointers into it stay valid.
    static const std::vector<Area> v = areas();
    return v;
}

// The result points into the table of Areas(), so the caller does not own it and must not delete
// it.
const Area *AreaDe(const QString &nombre)
{
    // The comparison is exact, including case and accents: "caja" finds its area and "Caja" does
    // not. Were two areas to share a name, the first in the table would win and the second could
    // not be reached by name.
    for (const Area &a : Areas())
        if (a.nombre == nombre)
            return &a;
    // An unknown or empty name gives null, since none of the six areas has an empty name. The
    // caller has to test for it before reading the area.
    return nullptr;
}

QStringList NombresDeAreas()
{
    QStringList out;
    // The names come in table order, neither sorted nor translated, and each is the exact text
    // that AreaDe accepts. A new area added in areas() shows up here with no further change.
    for (const Area &a : Areas())
        out << a.nombre;
    return out;
}

} // namespace torvex::secuencia
