// The workshop's bills of materials window: a component's units typed anew,
// or a component added with its price, then saved; held against the bill as
// it stood before and what the step typed, with the cost rolled up by the
// check itself.

#include "secuencia/Operaciones.h"

#include "data/maestros/Articulos.h"
#include "data/maestros/Escandallos.h"
#include "data/companias/Empresas.h"
#include "data/produccion/MProduccion.h"
#include "data/produccion/OrdenesProduccion.h"
#include "data/ModuloFichero.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Produccion/Escandallo.h"
#include "programs/Produccion/FOrdenes.h"
#include "programs/Produccion/IMFACProduccion.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/OrdenesDeProduccion.h"
#include "secuencia/Secuencia.h"
#include "support/VentanasDePrueba.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QFileInfo>

#include <cmath>
#include <memory>
#include <optional>

namespace torvex::secuencia {

namespace {

// The grid's columns, as the window lays them out.
constexpr int kArticulo = 0, kUnidades = 3, kPrecio = 4;

// One component line of a bill. Units and price are optional so that a blank field stays distinct
// from a stored zero.
struct LineaBill {
    QString articulo, almacen;
    std::optional<double> unidades, precio;
};
// The header and lines of one bill, used both for what the file held before the step and for what
// it holds after the save.
struct Bill {
    QString articulo; // the article it makes
    std::optional<double> unidades, unitario, total;
    std::vector<LineaBill> lineas;
};

// Blank and null both become no value, while a stored 0 comes back as 0; the comparisons and the
// roll-up rely on that difference.
std::optional<double> cifra(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return Numero(v);
}

// The bill as stored, its lines in the order the window lists them.
std::optional<Bill> guardado(const QString &codigo)
{
    // Stays empty when no row has this code, which callers must test before reading it.
    std::optional<Bill> b;
    Filas(data::BaseEscandallos,
          QStringLiteral("SELECT ESCANCODARTI, ESCANUNIDADES, ESCANCOSTUNITARIO, ESCANCOSTTOTAL FROM ESCANTABLA WHERE "
                         "ESCANCODIGO = ?"),
          [&](dao::Recordset &r) {
              // The values fill the struct by position, so the order of the SELECT's columns has
              // to match the order of Bill's members.
              b = Bill{Texto(r.value(0)), cifra(r.value(1)), cifra(r.value(2)), cifra(r.value(3)), {}};
          },
          {codigo});
    // The lines are read only once a header exists, since the callback below writes through the
    // optional.
    if (b)
        Filas(data::BaseEscandallos,
              QStringLiteral("SELECT ESCANLINEACODART, ESCANLINEACODALMA, ESCANLINEAUNIDAD, ESCANLINEAPRECIO FROM "
                             "ESCANLINEAS WHERE ESCANLINEACODIGO = ?"),
              [&](dao::Recordset &r) {
                  b->lineas.push_back({Texto(r.value(0)), Texto(r.value(1)), cifra(r.value(2)), cifra(r.value(3))});
              },
              {codigo});
    return b;
}

// A figure as typed, with the comma or the point key.
double tecleada(const QString &t) { return QString(t).replace(u',', u'.').toDouble(); }

// Amounts are compared as whole cents, so binary fractions cannot make equal sums differ. Halves
// round away from zero: 14.30 gives 1430, and 0.125 gives 13.
qint64 centimos(double v) { return qint64(std::llround(v * 100)); }

// The window's roll-up: each line's units by its price, added to a running
// sum kept to the cent; a line of no price adds nothing.
qint64 costeUnitario(const std::vector<LineaBill> &lineas)
{
    qint64 suma = 0;
    // The sum is rounded after each line, not once at the end, so the order of the lines can
    // matter where amounts fall between cents. With 1.5 at 7.00 and then 2 at 1.90, it goes from 0
    // to 1050, then 10.50 + 3.80 makes 1430.
    for (const LineaBill &l : lineas)
        if (l.precio && l.unidades)
            suma = centimos(double(suma) / 100 + *l.unidades * *l.precio);
    return suma;
}

// "nada" tells a missing figure from a zero in the failure messages.
QString textoCifra(const std::optional<double> &v) { return v ? Unidades(*v) : QStringLiteral("nada"); }
QString textoImporte(const std::optional<double> &v) { return v ? Euros(centimos(*v)) : QStringLiteral("nada"); }

// Finished orders of the kit, whose booked stock the rules work out from the
// tool box's bill as it is: that bill is left as it stands once one exists.
bool hayKitTerminado()
{
    const QString ruta = data::RutaEmpresa(QStringLiteral("PROD.MDB"));
    // No production file means no orders at all, and the open below is not attempted.
    if (!QFileInfo::exists(ruta))
        return false;
    dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
    // ESTADO is compared as text, hence the state's number is passed as a string; both fields are
    // trimmed so that padding does not hide a match.
    dao::RecordsetRef rs = base->OpenRecordset(
        QStringLiteral("SELECT NORDEN FROM PRODUCCION WHERE TRIM(ESTADO) = ? AND TRIM(CODART) = ?"),
        dao::RecordsetType::Snapshot, {QString::number(data::Finalizado), Maestros::EscandalloKit()});
    // One row is enough to answer, and it has to be asked before the recordset is closed.
    const bool hay = !rs->eof();
    rs->Close();
    base->Close();
    return hay;
}

// The cost option's field the save writes the bill's cost to: "01" the
// average cost, "02" the last purchase; none otherwise.
QString opcionDeCoste()
{
    // Only the first two characters count, so a value with text after its code still compares
    // equal to "01" or "02". It stays empty if the company has no row, and the cost check is then
    // skipped.
    QString o;
    Filas(data::BaseEmpresas, QStringLiteral("SELECT emptippreciocoste FROM EMP WHERE MENUMEMPRESA = ?"),
          [&](dao::Recordset &r) { o = Texto(r.value(0)).left(2); }, {sesion().EmpresaActiva.trimmed()});
    return o;
}

// Anything other than "01" reads the last purchase, so the caller must first make sure the option
// is one of the two.
std::optional<double> costeDeFicha(const QString &articulo, const QString &opcion)
{
    std::optional<double> v;
    // A column name cannot be bound as a parameter, so it is put into the SQL text from these two
    // fixed names, while the article's code is bound.
    const QString campo = opcion == QLatin1String("01") ? QStringLiteral("MedioCoste") : QStringLiteral("UltCompra");
    Filas(data::BaseArticulos, QStringLiteral("SELECT %1 FROM ArticulosTabla WHERE ArtCodigo = ?").arg(campo),
          [&](dao::Recordset &r) { v = cifra(QVariant(Texto(r.value(0)).replace(u',', u'.'))); }, {articulo});
    return v;
}

// Reads the bill, draws a change, applies it to a copy in memory, drives the window, then reads
// the bill again and compares it with the copy. Nada means there was nothing to change, Rechazado
// that the change did not reach the file, and Hecho that the save was checked; differences found
// on the way are reported through Falla and do not alter that result.
Resultado cambiaEscandallo(Contexto &c)
{
    // The kit's bill can be drawn in every case; the tool box's joins it only while no finished
    // kit order depends on it.
    QStringList bills{Maestros::EscandalloKit()};
    if (!hayKitTerminado())
        bills.prepend(Maestros::Escandallo());
    const QString codigo = c.Uno(QStringLiteral("escandallo"), bills);
    const std::optional<Bill> antes = guardado(codigo);
    if (!antes || antes->lineas.empty())
        return Resultado::Nada;
    // Articles that may be added: neither the one the bill makes, which would then contain itself,
    // nor one already on a line, because the comparison by article below needs each to appear
    // once.
    QStringList libres;
    for (const QString &a : Maestros::Articulos())
        if (a != antes->articulo && std::none_of(antes->lineas.begin(), antes->lineas.end(),
                                                 [&](const LineaBill &l) { return l.articulo == a; }))
            libres << a;
    static const QStringList cambios{QStringLiteral("cambia unas unidades"), QStringLiteral("añade un componente")};
    // With no free article left, changing units is the only possible step and nothing is drawn.
    const QString cambio = libres.isEmpty() ? cambios[0] : c.Uno(QStringLiteral("cambio"), cambios);
    static const QStringList cantidades{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1,5"),
                                        QStringLiteral("0.5"), QStringLiteral("4")};
    // Even cents: no line's amount falls on half a cent.
    static const QStringList precios{QStringLiteral("7,00"), QStringLiteral("1,90"), QStringLiteral("0.46"),
                                     QStringLiteral("12,40")};

    // What the check expects the bill to hold once saved.
    std::vector<LineaBill> debe = antes->lineas;
    // The grid row to type in. Lines start at row 1, so row n matches element n - 1 of the
    // vectors.
    int fila = 0;
    // precio stays empty when only units change, and the window code below uses that to tell the
    // two cases apart.
    QString unidades, precio, componente;
    bool precioPrimero = false;
    if (cambio == cambios[0]) {
        QStringList suyos;
        for (const LineaBill &l : antes->lineas)
            suyos << l.articulo;
        componente = c.Uno(QStringLiteral("componente"), suyos);
        // Stored order is taken as grid order here; the window code checks that the row really
        // shows this component before typing. The second component gives row 2 and debe[1].
        fila = int(suyos.indexOf(componente)) + 1;
        unidades = c.Uno(QStringLiteral("unidades"), cantidades);
        debe[size_t(fila - 1)].unidades = tecleada(unidades);
        c.Cuenta(QStringLiteral("Escandallos: %1, %2 unidades de %3").arg(codigo, unidades, componente));
    } else {
        componente = c.Uno(QStringLiteral("componente nuevo"), libres);
        // The row just after the last line: a bill of three lines is extended in row 4.
        fila = int(antes->lineas.size()) + 1;
        unidades = c.Uno(QStringLiteral("unidades"), cantidades);
        precio = c.Uno(QStringLiteral("precio"), precios);
        precioPrimero = c.Moneda(QStringLiteral("el precio antes que las unidades"));
        // No warehouse is typed in the step, so "0001" is what the window is expected to fill in
        // by itself.
        debe.push_back({componente, QStringLiteral("0001"), tecleada(unidades), tecleada(precio)});
        c.Cuenta(QStringLiteral("Escandallos: %1, añade %2 unidades de %3 a %4").arg(codigo, unidades, componente, precio));
    }
    c.Camino(cambio == cambios[0] ? QStringLiteral("unidades de un componente de un escandallo")
                                  : QStringLiteral("componente añadido a un escandallo"));
    if (precioPrimero)
        c.Camino(QStringLiteral("precio de un componente tecleado antes que sus unidades"));

    // The stored prices stay: the window's offer to bring them to today's
    // costs is declined.
    c.usuario.Responde(QStringLiteral("actualizar el precio de los artículos que forman el escandallo"), ui::vbNo);
    // Set inside the window's callback and read after it; it remains false if the callback never
    // runs or the row is not the expected one.
    bool tecleado = false;
    PorElMenuDeProduccion(c, QStringLiteral("M04001"), [&] {
        test::CuandoAparezca<produccion::Escandallo>("Escandallo", [&](produccion::Escandallo *w) {
            EscribeCaja(w->Text7(), codigo);
            ui::FlexGrid &g = *w->vsFlexGrid1();
            // Row fila must exist before it is touched: adding to three lines needs five rows, the
            // heading, the three lines and an empty one.
            if (g.Rows() >= fila + 1) {
                if (!precio.isEmpty()) {
                    // The article goes in first, and the cell is read back to see whether the
                    // window kept it; units and price are typed only if it did.
                    TecleaCelda(g, fila, kArticulo, componente);
                    tecleado = g.TextMatrix(fila, kArticulo).trimmed() == componente;
                } else {
                    tecleado = g.TextMatrix(fila, kArticulo).trimmed() == componente;
                }
                // Nothing is saved unless the row holds the intended component, so a mismatch
                // cannot change another line's units.
                if (tecleado) {
                    if (precioPrimero)
                        TecleaCelda(g, fila, kPrecio, precio);
                    TecleaCelda(g, fila, kUnidades, unidades);
                    if (!precio.isEmpty() && !precioPrimero)
                        TecleaCelda(g, fila, kPrecio, precio);
                    w->Comando(QStringLiteral("GRABAR"));
                }
            }
            // Leaving is outside the conditions, so the window is closed even when nothing was
            // typed.
            w->Comando(QStringLiteral("SALIR"));
        });
    });
    if (!tecleado) {
        c.Cuenta(QStringLiteral("la ventana no muestra el componente en su línea"));
        return Resultado::Rechazado;
    }

    const std::optional<Bill> ahora = guardado(codigo);
    if (!ahora)
        return Resultado::Rechazado;
    // Tells whether the file still holds the old lines, by article and units in stored order.
    bool igual = ahora->lineas.size() == antes->lineas.size();
    for (size_t i = 0; igual && i < antes->lineas.size(); ++i)
        igual = ahora->lineas[i].articulo == antes->lineas[i].articulo &&
                ahora->lineas[i].unidades == antes->lineas[i].unidades;
    // An added component that left the lines as they were means the save was refused, which is a
    // valid outcome. Unchanged units are not treated so: the typed figure may equal the old one,
    // and if it does not, the comparison below reports it.
    if (igual && debe.size() != antes->lineas.size())
        return Resultado::Rechazado;

    // Every line the check left, with the units and price it typed or found;
    // the file keeps them in its own order, one line to an article.
    const auto porArticulo = [](std::vector<LineaBill> v) {
        // Sorting both sides by article makes the comparison independent of where the file puts
        // the new line.
        std::sort(v.begin(), v.end(), [](const LineaBill &a, const LineaBill &b) { return a.articulo < b.articulo; });
        return v;
    };
    debe = porArticulo(debe);
    const std::vector<LineaBill> guardadas = porArticulo(ahora->lineas);
    if (ahora->lineas.size() != debe.size())
        c.Falla(QStringLiteral("escandallo"), QStringLiteral("El escandallo %1 guarda %2 líneas y el paso dejó %3")
                                                  .arg(codigo)
                                                  .arg(ahora->lineas.size())
                                                  .arg(debe.size()));
    // After a mismatch in the number of lines, the shorter length keeps the loop within both
    // vectors.
    for (size_t i = 0; i < std::min(debe.size(), guardadas.size()); ++i) {
        const LineaBill &x = guardadas[i], &d = debe[i];
        // Two missing figures are equal, and a missing one differs from any figure, zero included.
        // The tolerance absorbs noise from the conversion to double.
        const auto distinta = [](const std::optional<double> &a, const std::optional<double> &b) {
            return a.has_value() != b.has_value() || (a && std::abs(*a - *b) > 1e-9);
        };
        if (x.articulo != d.articulo || distinta(x.unidades, d.unidades) || distinta(x.precio, d.precio) ||
            x.almacen != d.almacen)
            c.Falla(QStringLiteral("escandallo"),
                    QStringLiteral("El escandallo %2 guarda, en su línea %1 por artículo, %3 × %4 a %5 (almacén %6) y el paso dejó %7 × "
                                   "%8 a %9 (almacén %10)")
                        .arg(QString::number(i + 1), codigo, textoCifra(x.unidades), x.articulo, textoImporte(x.precio),
                             x.almacen, textoCifra(d.unidades), d.articulo, textoImporte(d.precio))
                        .arg(d.almacen));
    }
    // The roll-up: the bill's unit cost, its total for the units it makes,
    // and the finished article's cost where the company's option reads it.
    const qint64 unitario = costeUnitario(debe);
    // A missing unit cost counts as zero, which is right for a bill whose lines add nothing.
    if (centimos(ahora->unitario.value_or(0)) != unitario)
        c.Falla(QStringLiteral("escandallo"), QStringLiteral("El escandallo %1 guarda un coste unitario de %2 y sus "
                                                              "líneas suman %3")
                                                  .arg(codigo, textoImporte(ahora->unitario), Euros(unitario)));
    // A bill without units has no total to work out, so that check is skipped.
    if (ahora->unidades) {
        // Units are rounded to hundredths, then multiplied by the already rounded unit cost: 2
        // units at 1430 cents give 28.60, that is 2860.
        const qint64 total = centimos(double(centimos(*ahora->unidades)) / 100 * double(unitario) / 100);
        if (centimos(ahora->total.value_or(0)) != total)
            c.Falla(QStringLiteral("escandallo"),
                    QStringLiteral("El escandallo %1 guarda un coste total de %2 y %3 unidades a %4 son %5")
                        .arg(codigo, textoImporte(ahora->total), Unidades(*ahora->unidades), Euros(unitario), Euros(total)));
    }
    const QString opcion = opcionDeCoste();
    // Under another option the article's card is neither read nor expected to change.
    if (opcion == QLatin1String("01") || opcion == QLatin1String("02")) {
        const std::optional<double> ficha = costeDeFicha(antes->articulo, opcion);
        if (centimos(ficha.value_or(0)) != unitario)
            c.Falla(QStringLiteral("escandallo"),
                    QStringLiteral("El artículo %1 que fabrica el escandallo %2 cuesta %3 en su ficha y el escandallo %4")
                        .arg(antes->articulo, codigo, textoImporte(ficha), Euros(unitario)));
        // The check's cards follow: the article now costs the bill's cost.
        const QString medio = opcion == QLatin1String("01") ? QString::number(unitario) : QString();
        // Only the cost the option names is passed on, in whole cents such as "1430"; the other
        // stays empty.
        const QString ultimo = opcion == QLatin1String("02") ? QString::number(unitario) : QString();
        c.Lee(QStringLiteral("Ficha tras grabar"), antes->articulo, {medio, ultimo});
    }
    c.Cuenta(QStringLiteral("grabado el escandallo %1, coste unitario %2").arg(codigo, Euros(unitario)));
    return Resultado::Hecho;
}

// A new order of the tool box, finished at once, one of its materials'
// units typed anew in the order's grid before it is saved: the order keeps
// what was typed, and the stock rules book it.
Resultado ordenConMateriaCambiada(Contexto &c)
{
    // The bill is read only to learn which materials the order's grid should list; this step does
    // not alter it.
    const std::optional<Bill> bill = guardado(Maestros::Escandallo());
    if (!bill || bill->lineas.empty())
        return Resultado::Nada;
    QStringList suyos;
    for (const LineaBill &l : bill->lineas)
        suyos << l.articulo;
    const QString materia = c.Uno(QStringLiteral("materia"), suyos);
    static const QStringList cantidades{QStringLiteral("2"), QStringLiteral("1,5"), QStringLiteral("0.5"),
                                        QStringLiteral("3")};
    const QString cantidad = c.Uno(QStringLiteral("cantidad por unidad"), cantidades);
    const int unidades = c.Entre(QStringLiteral("unidades"), 1, 3);
    c.Cuenta(QStringLiteral("orden de producción de %1 de %2 terminada, %3 de %4 por unidad")
                 .arg(QString::number(unidades), Maestros::Escandallo(), cantidad, materia));
    c.Camino(QStringLiteral("materia de una orden de producción cambiada"));
    return EnProduccion(c, [&](produccion::FOrdenes &ventana) {
        produccion::FOrdenes *w = &ventana;
        // Becomes Hecho only once the order is found in the file, so a missing material or a
        // refused save both end as Rechazado.
        Resultado r = Resultado::Rechazado;
        w->Comando(QStringLiteral("NUEVO"));
        EscribeCaja(w->CODART(), Maestros::Escandallo());
        EscribeCaja(w->Cantidad(), QString::number(unidades));
        EscribeCaja(w->CliCodigo(), Maestros::Clientes().front());
        // findText gives -1 when no entry starts with "0001"; the max turns that into the first
        // entry.
        w->ALMDEST()->setCurrentIndex(std::max(0, w->ALMDEST()->findText(QStringLiteral("0001"), Qt::MatchStartsWith)));
        ui::FlexGrid &reja = *w->Reja();
        // Row 0 holds the headings, so the search starts at 1, and -1 means the material is not
        // listed.
        int fila = -1;
        for (int f = 1; f < reja.Rows(); ++f)
            if (reja.TextMatrix(f, kArticulo).trimmed() == materia)
                fila = f;
        if (fila > 0) {
            TecleaCelda(reja, fila, kUnidades, cantidad);
            w->ESTADO()->setCurrentIndex(data::Finalizado);
            // Setting the index from code does not make a QComboBox emit activated, which a user's
            // choice would, so it is emitted by hand for the window to react to the new state.
            emit w->ESTADO()->activated(data::Finalizado);
            // Taken before saving, while the boxes still show this order; the two texts joined
            // form the key for both queries below.
            const QString numero = w->CodOrden()->text() + w->Orden()->text();
            w->Comando(QStringLiteral("GRABAR"));
            std::optional<double> guardada;
            bool grabada = false;
            Filas(data::BaseProd, QStringLiteral("SELECT NORDEN FROM PRODUCCION WHERE NORDEN = ?"),
                  [&](dao::Recordset &) { grabada = true; }, {numero});
            // Read apart from the order itself, so an order saved without this material leaves
            // guardada empty and is reported.
            Filas(data::BaseProd,
                  QStringLiteral("SELECT PROLINEASUNI FROM PRODUCCIONLINEAS WHERE PROLINEASORDEN = ? AND "
                                 "TRIM(PROLINEASCODARTI) = ?"),
                  [&](dao::Recordset &x) { guardada = cifra(x.value(0)); }, {numero, materia});
            if (grabada) {
                r = Resultado::Hecho;
                c.Cuenta(QStringLiteral("grabada la orden %1").arg(numero));
                // The line keeps the quantity per unit made, not multiplied by the order's: with
                // "1,5" typed and 3 units ordered, 1.5 is expected and not 4.5.
                if (!guardada || std::abs(*guardada - tecleada(cantidad)) > 1e-9)
                    c.Falla(QStringLiteral("orden-materia"),
                            QStringLiteral("La orden %1 guarda %2 de %3 por unidad y el paso tecleó %4")
                                .arg(numero, textoCifra(guardada), materia, cantidad));
            }
        } else {
            c.Cuenta(QStringLiteral("la orden no lista %1").arg(materia));
        }
        return r;
    });
}

} // namespace

// The two operations are private to this file, so this is how the sequence gets hold of them.
void AnadeEscandallo(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("cambia un escandallo"), 1, cambiaEscandallo});
    ops.push_back({QStringLiteral("orden de producción con una materia cambiada"), 1, ordenConMateriaCambiada});
}

} // namespace torvex::secuencia
