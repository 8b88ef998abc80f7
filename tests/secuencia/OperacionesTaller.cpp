// The workshop's orders changed after they were saved: an order in
// progress, or a finished one an administrator unlocks, loaded by its
// number, its units or a material's units a unit typed anew, and left by
// Grabar, or by Nuevo or Salir answering the window's question. What the
// file keeps is held to what the step typed (or to the order as it stood,
// when the step chose not to save), and a finished one processed after it
// to a note of those units; the stock rules book it.

#include "secuencia/Operaciones.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Escandallos.h"
#include "data/produccion/MProduccion.h"
#include "data/produccion/OrdenesProduccion.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Produccion/FOrdenes.h"
#include "programs/Produccion/IMFACProduccion.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Lectura.h"
#include "secuencia/Secuencia.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <cmath>
#include <map>
#include <optional>

namespace torvex::secuencia {

namespace {

// Columns of the order window's material grid: the article code, by which a material's row is
// found, and its units for one unit made, where the new figure is typed.
constexpr int kArticulo = 0, kUnidades = 3;

// One order's state, used three ways in cambiaOrden: as it stood before, as the step should leave
// it, and as the file holds it afterwards. leida fills it by position, so the order of the fields
// matters.
struct OrdenLeida {
    double unidades = 0;
    // Minus one matches neither the finished nor the in-progress state.
    int estado = -1;
    QString cliente;
    std::map<QString, double> lineas; // material -> units a unit made
    // True when the order's DOCUVA holds a number above zero, that is, when it is linked to a
    // delivery note.
    bool conAlbaran = false;
};

// The order as its file keeps it; nothing when it is not there.
std::optional<OrdenLeida> leida(const QString &numero)
{
    // Stays empty until the header row is read, so a caller can tell an absent order from one
    // whose fields are blank.
    std::optional<OrdenLeida> o;
    DeFichero(data::BaseProd, QStringLiteral("PROD.MDB"), [&](const dao::DatabaseRef &b) {
        Filas(b, QStringLiteral("SELECT UNIDADES, ESTADO, CODCLI, DOCUVA FROM PRODUCCION WHERE NORDEN = ?"),
              [&](dao::Recordset &r) {
                  o = OrdenLeida{Numero(r.value(0)), Texto(r.value(1)).toInt(), Texto(r.value(2)), {},
                                 !r.value(3).isNull() && Numero(r.value(3)) > 0};
              },
              {numero});
        // Lines are read only for an order that exists. Rows naming the same material add up, so
        // two rows of 1 and 0.5 give 1.5; an order without lines leaves the map empty.
        if (o)
            Filas(b,
                  QStringLiteral("SELECT PROLINEASCODARTI, PROLINEASUNI FROM PRODUCCIONLINEAS WHERE PROLINEASORDEN = ?"),
                  [&](dao::Recordset &r) { o->lineas[Texto(r.value(0))] += Numero(r.value(1)); }, {numero});
    });
    return o;
}

// Orders of the open year (its prefix) in progress or finished whose stock
// this year's books hold: the booking's year, else the closing's or the
// order's date.
QStringList ordenesCambiables()
{
    QStringList out;
    const QString ano = sesion().EjercicioActivo.trimmed();
    DeFichero(data::BaseProd, QStringLiteral("PROD.MDB"), [&](const dao::DatabaseRef &b) {
        // The subquery takes the reservation row with a blank article, whose CANTIDAD is used
        // below as the year of the booking and not as a quantity.
        Filas(b,
              QStringLiteral("SELECT o.NORDEN, (SELECT r.CANTIDAD FROM PRODUCCIONRESERVAS r WHERE r.NORDEN = o.NORDEN "
                             "AND r.CODART = '' LIMIT 1), o.FCIERRE, o.FORDEN, o.ESTADO FROM PRODUCCION o ORDER BY "
                             "o.NORDEN"),
              [&](dao::Recordset &r) {
                  const QString numero = Texto(r.value(0));
                  const int estado = Texto(r.value(4)).toInt();
                  // The order's number begins with the last two digits of its year: with 2024
                  // open, only numbers starting with 24 go on, and of those only the ones in
                  // progress or finished.
                  if (!numero.startsWith(ano.right(2)) || (estado != data::EnCurso && estado != data::Finalizado))
                      return;
                  // No reservation row gives null, read as 0, which sends the choice of year on to
                  // the dates.
                  const int reservado = r.value(1).isNull() ? 0 : int(Numero(r.value(1)));
                  const QDate cierre = r.value(2).toDate(), fecha = r.value(3).toDate();
                  // With no booking, an order finished and closed on 3 January 2025 belongs to
                  // 2025, while one in progress dated 30 December 2024 belongs to 2024.
                  const int suyo = reservado > 0 ? reservado
                                   : estado == data::Finalizado && cierre.isValid() ? cierre.year()
                                                                                     : fecha.year();
                  // A finished order must also have been closed in that same year. One booked in
                  // 2024 but closed in 2025 is left out, and so is one without a closing date,
                  // since an invalid QDate gives year 0.
                  if (QString::number(suyo) == ano && (estado != data::Finalizado || cierre.year() == suyo))
                      out << numero;
              });
    });
    return out;
}

// The article a bill makes; the bill's own code when it names none.
QString articuloDe(const QString &bill)
{
    // The bill's code stands unless a row names an article; a blank ESCANCODARTI leaves it as it
    // is.
    QString a = bill;
    Filas(data::BaseEscandallos, QStringLiteral("SELECT ESCANCODARTI FROM ESCANTABLA WHERE ESCANCODIGO = ?"),
          [&](dao::Recordset &r) {
              if (!Texto(r.value(0)).isEmpty())
                  a = Texto(r.value(0));
          },
          {bill});
    return a;
}

// The order's bill and its delivery note (series, number) as its link names them.
std::pair<QString, std::pair<QString, double>> billYAlbaran(const QString &numero)
{
    // When the order is not found this stays as an empty bill, an empty series and number 0.
    std::pair<QString, std::pair<QString, double>> out;
    DeFichero(data::BaseProd, QStringLiteral("PROD.MDB"), [&](const dao::DatabaseRef &b) {
        Filas(b, QStringLiteral("SELECT CODART, CANAL, DOCUVA FROM PRODUCCION WHERE NORDEN = ?"),
              [&](dao::Recordset &r) {
                  // A blank series is read as 00 and a null note number as 0, so callers take a
                  // number above zero as the sign that there is a note to look for.
                  const QString serie = Texto(r.value(1)).toUpper();
                  out = {Texto(r.value(0)),
                         {serie.isEmpty() ? QStringLiteral("00") : serie, r.value(2).isNull() ? 0 : Numero(r.value(2))}};
              },
              {numero});
    });
    return out;
}

// A box typed as EscribeCaja types it, left with Enter instead of Tab.
void EscribeConIntro(QLineEdit *e, const QString &texto)
{
    e->setFocus();
    // What the box held is selected first, so that the typed text replaces it instead of being
    // added to it.
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
}

// The state chosen as a user does: the list opened, a click on its row.
void clicEnEstado(QComboBox *lista, int estado)
{
    // The list has to be open before its row is measured and clicked. The state's value serves as
    // its row number, just as it serves as the combo's index elsewhere in this step.
    lista->showPopup();
    QAbstractItemView *v = lista->view();
    const QPoint punto = v->visualRect(v->model()->index(estado, 0)).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, punto);
    // If the click did not close the list it is closed here, so that it does not stay open over
    // the keys and commands that follow.
    if (lista->view()->isVisible())
        lista->hidePopup();
}

// Takes either decimal mark: "1,5" gives 1.5 and "0.5" gives 0.5. The text is copied because
// replace changes the string it is called on.
double tecleada(const QString &t) { return QString(t).replace(u',', u'.').toDouble(); }

QString estadoTexto(int e)
{
    // Any value other than the two named states reads as "pendiente", the -1 of an unread order
    // included.
    return e == data::Finalizado ? QStringLiteral("terminada")
           : e == data::EnCurso  ? QStringLiteral("en curso")
                                 : QStringLiteral("pendiente");
}

// Draws the whole change first and builds in debe what the file should hold, then types it in the
// window, reads the file again and compares. Nada means there was no order fit to change,
// Rechazado that the window did not let the change through; a mismatch is reported with Falla and
// the step still counts as Hecho.
Resultado cambiaOrden(Contexto &c)
{
    const QStringList hay = ordenesCambiables();
    if (hay.isEmpty())
        return Resultado::Nada;
    const QString numero = c.Uno(QStringLiteral("orden"), hay);
    const std::optional<OrdenLeida> antes = leida(numero);
    // An order without lines is passed over, since a change of material needs one of its own to
    // choose.
    if (!antes || antes->lineas.empty())
        return Resultado::Nada;
    const bool terminada = antes->estado == data::Finalizado;

    // The code below tells the choices apart by position: anything but the second changes the
    // units, anything but the first changes a material.
    static const QStringList cambios{QStringLiteral("unidades"), QStringLiteral("materia"), QStringLiteral("las dos")};
    const QString cambio = c.Uno(QStringLiteral("cambio"), cambios);
    // Starts as a copy of the order, so whatever the step does not touch is also held to its old
    // value.
    OrdenLeida debe = *antes;
    QString unidades, materia, cantidad;
    if (cambio != cambios[1]) {
        // The present figure is left out so that the step really changes something: an order of 3
        // units may go to 1, 2, 4 or 5.
        QStringList otras;
        for (int u = 1; u <= 5; ++u)
            if (std::abs(u - antes->unidades) > 1e-9)
                otras << QString::number(u);
        unidades = c.Uno(QStringLiteral("unidades"), otras);
        debe.unidades = unidades.toDouble();
    }
    if (cambio != cambios[0]) {
        QStringList suyas;
        for (const auto &[a, u] : antes->lineas)
            suyas << a;
        materia = c.Uno(QStringLiteral("materia"), suyas);
        QStringList otras;
        // The quantities mix comma and point so that both ways of typing decimals get used. The
        // material's present figure is left out: at 1.5 the choice is 2, 0.5 or 3.
        for (const QString &t : {QStringLiteral("2"), QStringLiteral("1,5"), QStringLiteral("0.5"), QStringLiteral("3")})
            if (std::abs(tecleada(t) - antes->lineas.at(materia)) > 1e-9)
                otras << t;
        cantidad = c.Uno(QStringLiteral("cantidad por unidad"), otras);
        debe.lineas[materia] = tecleada(cantidad);
    }
    // Now and then it goes to another customer: its note, when it has one,
    // must follow, so it is then processed again.
    // Not once a line of its note went on into another document: that note
    // is not made again.
    bool notaLibre = true;
    // An order with no note keeps notaLibre true. A linked note that is not in the books counts as
    // not free, the same as one with a line already carried into another document.
    if (antes->conAlbaran) {
        const auto nota = billYAlbaran(numero).second;
        const Libro libro = LeeLibro();
        const DocumentoGuardado *d = libro.Busca(QStringLiteral("ALBA"), nota.first, nota.second);
        notaLibre = d && std::none_of(d->lineas.begin(), d->lineas.end(),
                                      [](const LineaGuardada &l) { return l.docuVa > 0; });
    }
    QString cliente;
    QStringList otros;
    for (const QString &k : Maestros::Clientes())
        if (k != antes->cliente && notaLibre)
            otros << k;
    // When the note is not free the list is empty, so the coin is not tossed and the customer
    // stays.
    if (!otros.isEmpty() && c.Moneda(QStringLiteral("otro cliente"), 25)) {
        cliente = c.Uno(QStringLiteral("cliente"), otros);
        debe.cliente = cliente;
    }
    // In progress, it may be finished in the same save.
    const bool termina = !terminada && c.Moneda(QStringLiteral("la termina"), 40);
    if (termina)
        debe.estado = data::Finalizado;
    // The wording is also the logic: the endings and beginnings of these texts, and the positions
    // of the first and the last, decide which commands are given and whether the change is to be
    // kept.
    static const QStringList salidas{QStringLiteral("Grabar"), QStringLiteral("Nuevo y Grabar"),
                                     QStringLiteral("Nuevo y No grabar"), QStringLiteral("Salir y Grabar"),
                                     QStringLiteral("Salir y No grabar"), QStringLiteral("Salir, Cancelar y Grabar")};
    const QString salida = c.Uno(QStringLiteral("cómo la deja"), salidas);
    // The boxes left with Enter now and then; the state clicked in its list.
    const bool conIntro = c.Moneda(QStringLiteral("las cajas con Intro"), 30);
    const bool conClic = termina && c.Moneda(QStringLiteral("el estado con un clic"), 50);
    // "Salir, Cancelar y Grabar" counts as saved, because after the cancelled exit the step gives
    // Grabar.
    const bool graba = !salida.endsWith(QStringLiteral("No grabar"));
    // Leaving without saving drops the whole change at once, units, material, customer and state,
    // so the file is held to the order as first read.
    if (!graba)
        debe = *antes;

    c.Cuenta(QStringLiteral("cambia la orden de producción %1 (%2): %3%4%5, %6")
                 .arg(numero, estadoTexto(antes->estado),
                      unidades.isEmpty() ? QString() : QStringLiteral("%1 unidades").arg(unidades),
                      unidades.isEmpty() || materia.isEmpty() ? QString() : QStringLiteral(" y "),
                      materia.isEmpty() ? QString() : QStringLiteral("%1 de %2 por unidad").arg(cantidad, materia),
                      salida));
    if (!cliente.isEmpty())
        c.Cuenta(QStringLiteral("para el cliente %1").arg(cliente));
    if (terminada)
        c.Camino(QStringLiteral("orden terminada desbloqueada y cambiada"));
    if (!cliente.isEmpty())
        c.Camino(QStringLiteral("orden de producción a otro cliente"));
    if (salida != salidas[0])
        c.Camino(QStringLiteral("orden cambiada dejada con Nuevo o Salir"));

    bool tecleado = false;
    // How many messages had been seen before the window opens; the search for a refused save
    // starts here, so that an earlier step's message is not taken for this one's.
    const qsizetype vistos = c.usuario.Vistos().size();
    const Resultado r = EnProduccion(c, [&](produccion::FOrdenes &ventana) {
        // Nuevo or Salir may do away with the window. A QPointer turns null when its object is
        // destroyed, so it can still be tested after those commands.
        QPointer<produccion::FOrdenes> w(&ventana);
        // The number is split over two boxes: 240012 would be 24, which the window must already
        // show, and 0012, typed below. With another prefix on screen the order cannot be reached
        // and nothing is done.
        if (w->CodOrden()->text() != numero.left(2))
            return Resultado::Nada;
        if (conIntro)
            EscribeConIntro(w->Orden(), numero.mid(2));
        else
            EscribeCaja(w->Orden(), numero.mid(2));
        // A finished order has to be unlocked before anything is typed; the units box becoming
        // enabled is the sign that it was.
        if (terminada) {
            w->Comando(QStringLiteral("DESBLOQUEAR"));
            if (!w->Cantidad()->isEnabled()) {
                c.Cuenta(QStringLiteral("la orden sigue bloqueada"));
                return Resultado::Rechazado;
            }
        }
        if (!unidades.isEmpty()) {
            if (conIntro)
                EscribeConIntro(w->Cantidad(), unidades);
            else
                EscribeCaja(w->Cantidad(), unidades);
        }
        if (!materia.isEmpty()) {
            ui::FlexGrid &reja = *w->Reja();
            int fila = -1;
            // Row 0 is skipped, and the material is looked for by its code because its row on
            // screen need not match its place in the sorted map.
            for (int f = 1; f < reja.Rows(); ++f)
                if (reja.TextMatrix(f, kArticulo).trimmed() == materia)
                    fila = f;
            if (fila < 0) {
                c.Cuenta(QStringLiteral("la orden no lista %1").arg(materia));
                return Resultado::Rechazado;
            }
            TecleaCelda(reja, fila, kUnidades, cantidad);
        }
        if (termina && conClic) {
            clicEnEstado(w->ESTADO(), data::Finalizado);
            // The click has to have chosen the state by itself. If it did not, that is reported,
            // and the state is not set by other means.
            if (w->ESTADO()->currentIndex() != data::Finalizado)
                c.Falla(QStringLiteral("orden-cambiada"),
                        QStringLiteral("Un clic en «%1» de la lista de estados deja la orden %2 %3")
                            .arg(w->ESTADO()->itemText(data::Finalizado), numero,
                                 estadoTexto(w->ESTADO()->currentIndex())));
        } else if (termina) {
            w->ESTADO()->setCurrentIndex(data::Finalizado);
            // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
            // user, so it is emitted by hand for whatever listens to it.
            emit w->ESTADO()->activated(data::Finalizado);
        }
        if (!cliente.isEmpty())
            EscribeCaja(w->CliCodigo(), cliente);
        // Set only once every change has been typed, just before the order is left.
        tecleado = true;
        const QString pregunta = QStringLiteral("La orden tiene cambios que no se han grabado");
        if (salida == salidas[0]) {
            w->Comando(QStringLiteral("GRABAR"));
        } else if (salida.startsWith(QStringLiteral("Nuevo"))) {
            // The answer is given beforehand, since the question comes up while the command is
            // running.
            c.usuario.Responde(pregunta, graba ? ui::vbYes : ui::vbNo);
            w->Comando(QStringLiteral("NUEVO"));
            // A new order proposed: nothing of the old one left on screen.
            if (w && !w->Orden()->text().trimmed().isEmpty() && w->Orden()->text() == numero.mid(2))
                c.Falla(QStringLiteral("orden-cambiada"),
                        QStringLiteral("Nuevo tras la orden %1 la deja en la ventana").arg(numero));
        } else if (salida == salidas[5]) {
            // Cancel must leave the window open with its changes, so that the Grabar after it can
            // still store them. A window that has closed is reported and the step ends there, with
            // nothing left to give Grabar to.
            c.usuario.Responde(pregunta, ui::vbCancel);
            w->Comando(QStringLiteral("SALIR"));
            if (!w || !w->isVisible()) {
                c.Falla(QStringLiteral("orden-cambiada"),
                        QStringLiteral("Cancelar a la pregunta de Salir cierra la ventana de la orden %1").arg(numero));
                return Resultado::Hecho;
            }
            w->Comando(QStringLiteral("GRABAR"));
        } else {
            c.usuario.Responde(pregunta, graba ? ui::vbYes : ui::vbNo);
            w->Comando(QStringLiteral("SALIR"));
        }
        return Resultado::Hecho;
    });
    if (r != Resultado::Hecho)
        return r;
    if (!tecleado)
        return Resultado::Rechazado;
    // Read from the file and not from the window, so that what is compared is what was really
    // stored.
    const std::optional<OrdenLeida> ahora = leida(numero);
    // The save refused, saying why: the order stays as it was.
    for (qsizetype i = vistos; i < c.usuario.Vistos().size(); ++i)
        if (c.usuario.Vistos()[i].contains(QStringLiteral("No se ha podido grabar la orden"))) {
            c.Cuenta(QStringLiteral("la orden %1 no se graba").arg(numero));
            // The two readings come from the same columns, so the units are compared exactly,
            // without the tolerance that typed figures get below. The step ends as Rechazado
            // whether or not they agree.
            if (ahora && (ahora->unidades != antes->unidades || ahora->estado != antes->estado ||
                          ahora->cliente != antes->cliente || ahora->lineas != antes->lineas))
                c.Falla(QStringLiteral("orden-cambiada"),
                        QStringLiteral("La orden %1 no se graba y su fichero ya no la guarda como estaba").arg(numero));
            return Resultado::Rechazado;
        }
    if (!ahora) {
        c.Falla(QStringLiteral("orden-cambiada"), QStringLiteral("La orden %1 ya no está en su fichero").arg(numero));
        return Resultado::Hecho;
    }
    // Without saving, debe is the order as it stood: one in progress, marked finished and left
    // with "No grabar", must still be in progress.
    if (ahora->estado != debe.estado)
        c.Falla(QStringLiteral("orden-cambiada"), QStringLiteral("La orden %1 queda %2 y el paso la dejó %3")
                                                      .arg(numero, estadoTexto(ahora->estado), estadoTexto(debe.estado)));
    if (std::abs(ahora->unidades - debe.unidades) > 1e-9)
        c.Falla(QStringLiteral("orden-cambiada"), QStringLiteral("La orden %1 guarda %2 unidades y el paso dejó %3")
                                                      .arg(numero, Unidades(ahora->unidades), Unidades(debe.unidades)));
    if (ahora->cliente != debe.cliente)
        c.Falla(QStringLiteral("orden-cambiada"), QStringLiteral("La orden %1 es del cliente %2 y el paso la dejó del %3")
                                                      .arg(numero, ahora->cliente, debe.cliente));
    // This pass finds materials that are missing or hold another figure; the one after it finds
    // those the file has and the step did not expect. Both are needed for the two lists to be the
    // same.
    for (const auto &[a, u] : debe.lineas) {
        const auto i = ahora->lineas.find(a);
        if (i == ahora->lineas.end() || std::abs(i->second - u) > 1e-9)
            c.Falla(QStringLiteral("orden-cambiada"),
                    QStringLiteral("La orden %1 guarda %2 de %3 por unidad y el paso dejó %4")
                        .arg(numero, i == ahora->lineas.end() ? QStringLiteral("nada") : Unidades(i->second), a,
                             Unidades(u)));
    }
    for (const auto &[a, u] : ahora->lineas)
        if (!debe.lineas.count(a))
            c.Falla(QStringLiteral("orden-cambiada"),
                    QStringLiteral("La orden %1 guarda %2 de %3, que el paso no le dio").arg(numero, Unidades(u), a));
    // Finished and saved, it may be processed (again): its note then
    // carries the units the order was left with.
    const bool debeSeguir = !cliente.isEmpty() && antes->conAlbaran;
    // The state is taken from the file, so an order that was not stored as finished is not
    // processed. When a changed customer obliges a new note, no coin is tossed.
    if (graba && ahora->estado == data::Finalizado &&
        (debeSeguir || c.Moneda(QStringLiteral("procesa su albarán"), 40))) {
        c.Camino(QStringLiteral("albarán de una orden cambiada"));
        if (OrdenOtraVez(c, numero, false) == Resultado::Hecho) {
            // The link is read again after processing, as the note it names now may not be the one
            // it named before.
            const auto [bill, nota] = billYAlbaran(numero);
            // The note's lines are matched by the article the bill makes, which may have a code
            // other than the bill's own.
            const QString hecho = articuloDe(bill);
            const Libro libro = LeeLibro();
            const DocumentoGuardado *d = nota.second > 0 ? libro.Busca(QStringLiteral("ALBA"), nota.first, nota.second)
                                                        : nullptr;
            if (!d) {
                c.Falla(QStringLiteral("orden-cambiada"),
                        QStringLiteral("La orden %1 procesada no enlaza ningún albarán que exista").arg(numero));
            } else {
                // Only lines of the article made are added up, so two lines of 2 and 1 meet an
                // order of 3 units, and lines of other articles do not count.
                double llevadas = 0;
                for (const LineaGuardada &l : d->lineas)
                    if (l.articulo == hecho)
                        llevadas += l.cantidad;
                if (d->tercero.trimmed() != debe.cliente.trimmed())
                    c.Falla(QStringLiteral("orden-cambiada"),
                            QStringLiteral("El albarán %1/%2 de la orden %3 es del cliente %4 y la orden del %5")
                                .arg(nota.first, QString::number(qint64(nota.second)), numero, d->tercero, debe.cliente));
                if (std::abs(llevadas - debe.unidades) > 1e-9)
                    c.Falla(QStringLiteral("orden-cambiada"),
                            QStringLiteral("El albarán %1/%2 de la orden %3 lleva %4 de %5 y la orden hizo %6")
                                .arg(nota.first, QString::number(qint64(nota.second)), numero, Unidades(llevadas), hecho,
                                     Unidades(debe.unidades)));
                else
                    c.Cuenta(QStringLiteral("su albarán %1/%2 lleva %3 de %4")
                                 .arg(nota.first, QString::number(qint64(nota.second)),
                                      QString::number(llevadas), hecho));
            }
        }
    }
    c.Cuenta(graba ? QStringLiteral("grabada la orden %1, %2 unidades, %3")
                         .arg(numero, QString::number(ahora->unidades), estadoTexto(ahora->estado))
                   : QStringLiteral("la orden %1 queda como estaba").arg(numero));
    return Resultado::Hecho;
}

} // namespace

// Adds the step to the list the caller keeps, under the name by which it is known there.
void AnadeTaller(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("cambia una orden de producción"), 1, cambiaOrden});
}

} // namespace torvex::secuencia
