// The document window's magnifiers and side bar: a sales invoice whose
// header is chosen with them (customer, representative, payment method), its
// lines typed cell by cell or with Enter, saved from the side bar, now and
// then after «Nuevo» or closing the window asked about the unsaved work and
// answered; and a stored invoice opened with its number's magnifier.

#include "secuencia/Operaciones.h"

#include "data/companias/RecibosCartera.h"
#include "data/maestros/Clientes.h"
#include "documents/VentanaDePrueba.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/ventana/IMFAC.h"
#include "platform/core/Sesion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Comisiones.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/Tecleadas.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/RejaBusqueda.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace torvex::secuencia {

namespace {

using C = documents::ColumnasLinea;

// The lookup a magnifier opens, its row of that code chosen. What the
// lookup did: chosen, without that code (closed), or never shown.
enum class Lupa { Elegido, SinCodigo, NoSeAbre };

// A magnifier's click may not return until its lookup is closed, so the choice is prepared as a
// zero-delay timer that runs in the lookup's own event loop. The result starts as NoSeAbre and
// changes only when the active modal widget turns out to be a LISEM.
Lupa eligeConLaLupa(QToolButton *lupa, const QString &codigo)
{
    // Shared ownership keeps the result alive for the timer's lambda even if that lambda were to
    // run after this function has returned.
    auto hecho = std::make_shared<Lupa>(Lupa::NoSeAbre);
    // This has to be queued before the click below: once a modal lookup is up, nothing after
    // click() runs until it closes.
    QTimer::singleShot(0, [hecho, codigo] {
        auto *d = qobject_cast<session::LISEM *>(QApplication::activeModalWidget());
        if (!d)
            return;
        *hecho = Lupa::SinCodigo;
        // The search starts at row 1 and compares column 0 without its padding; the first match
        // wins.
        for (int f = 1; f < d->busi()->Rows(); ++f)
            if (d->busi()->TextMatrix(f, 0).trimmed() == codigo) {
                // SELECCIONA takes no argument, so the row has to be the current one before it is
                // called.
                d->busi()->setRow(f);
                *hecho = Lupa::Elegido;
                d->SELECCIONA();
                return;
            }
        // Reached only when no row carries the code. Left open, the modal lookup would keep
        // click() from returning and the whole sequence would hang there.
        d->close();
    });
    lupa->click();
    // The lookup gone, the window is the user's again.
    QApplication::processEvents();
    // The window is found through the button, so the same function serves all the magnifiers of
    // the header. It is made active again because the steps that follow type into it.
    QWidget *w = lupa->window();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return *hecho;
}

// The payment method of the customer's card.
QString formaDeLaFicha(const QString &cliente)
{
    // Stays empty when the query gives no row; the caller then finds no method equal to the card's
    // and may choose among all of them.
    QString forma;
    Filas(data::BaseClientes, QStringLiteral("SELECT CliFormaPagoCodigo FROM ClientesTabla WHERE CliCodigo = ?"),
          [&](dao::Recordset &r) { forma = Texto(r.value(0)); }, {cliente});
    return forma;
}

// What the window still shows of the typing: the customer, and each row's
// article and units.
QString loMostrado(documents::IMFAC *w, size_t filas)
{
    // Built in the same shape as loTecleado so that the two can be compared as plain text:
    // customer 0000000042 with three units of article A gives «0000000042 | 3 × A» in both. Grid
    // rows count from 1.
    QStringList v{w->cText72->text().trimmed()};
    for (int f = 1; f <= int(filas); ++f)
        v << QStringLiteral("%1 × %2").arg(w->CUERPOFA->TextMatrix(f, C::Cantidad).trimmed(),
                                          w->CUERPOFA->TextMatrix(f, C::Articulo).trimmed());
    return v.join(QStringLiteral(" | "));
}

QString loTecleado(const QString &cliente, const std::vector<Tecleada> &lineas)
{
    // The units are written as a bare whole number, so the comparison also requires the grid to
    // show «3» and not, say, «3,00».
    QStringList v{cliente};
    for (const Tecleada &l : lineas)
        v << QStringLiteral("%1 × %2").arg(QString::number(l.cantidad), l.articulo);
    return v.join(QStringLiteral(" | "));
}

size_t facturasGuardadas(const Libro &l)
{
    // Only the invoices of the series SerieDe gives count. The caller compares the count before
    // and after its step: a larger one means that the step stored an invoice.
    return size_t(std::count_if(l.documentos.begin(), l.documentos.end(), [](const DocumentoGuardado &d) {
        return d.tipo == QLatin1String("FACT") && d.serie == SerieDe(QStringLiteral("FACT"));
    }));
}

void clickEnLaBarra(documents::IMFAC *w, const char *clave)
{
    w->SSListBar1->ClickItem(w->SSListBar1->FindItem(QString::fromLatin1(clave)));
}

// Where the lines' cursor stands.
QString celda(documents::IMFAC *w)
{
    return QStringLiteral("fila %1, columna %2").arg(w->CUERPOFA->Row()).arg(w->CUERPOFA->Col());
}

// The lines typed as a person types them: the article and Enter, the units
// and Enter, then Enter through the cells the window offers until it starts
// the next line. Now and then, in the first line's VAT cell, first a rate
// the company has not: the window refuses it where it is typed, naming it,
// and Escape gives the cell back as it was. False when the cursor went
// astray (said).
bool lineasConIntro(Contexto &c, documents::IMFAC *w, const std::vector<Tecleada> &lineas, const QString &ivaAjeno)
{
    using test::pulsa;
    using test::teclea;
    // The typing helpers are given no widget, only text or a key, so the grid needs the focus and
    // the right cell before the first of them.
    w->CUERPOFA->setFocus();
    w->CUERPOFA->Select(1, C::Articulo);
    // With no foreign rate to try, the trial counts as already done and the loop below never
    // enters it.
    bool ivaProbado = ivaAjeno.isEmpty();
    for (size_t i = 0; i < lineas.size(); ++i) {
        const int fila = int(i) + 1;
        // For the first line this checks the selection made above; for each later one it checks
        // that the Enters of the line before ended at the article cell of this row.
        if (w->CUERPOFA->Row() != fila || w->CUERPOFA->Col() != C::Articulo) {
            c.Falla(QStringLiteral("lineas-con-intro"),
                    QStringLiteral("Tras la línea %1 tecleada con Intro el cursor está en la %2, no al empezar la siguiente")
                        .arg(QString::number(fila - 1), celda(w)));
            return false;
        }
        teclea(lineas[i].articulo);
        pulsa(Qt::Key_Return);
        // Checked before the units are typed, as otherwise they would land in whatever cell the
        // cursor had reached.
        if (w->CUERPOFA->Col() != C::Cantidad) {
            c.Falla(QStringLiteral("lineas-con-intro"),
                    QStringLiteral("El artículo %1 tecleado con Intro deja el cursor en la %2, no en sus unidades")
                        .arg(lineas[i].articulo, celda(w)));
            return false;
        }
        teclea(QString::number(lineas[i].cantidad));
        pulsa(Qt::Key_Return);
        // How many cells stop the cursor is left to the window: Enter is repeated until the next
        // row's article cell is reached. The limit of 16 keeps a cursor that never gets there from
        // looping for ever; the check at the head of the next line then reports it.
        for (int k = 0; k < 16 && !(w->CUERPOFA->Row() == fila + 1 && w->CUERPOFA->Col() == C::Articulo); ++k) {
            // The trial takes place at the first VAT cell the cursor stops in. The flag goes up
            // before anything is typed, so it happens once per invoice, whatever its outcome.
            if (!ivaProbado && w->CUERPOFA->Col() == C::Iva) {
                ivaProbado = true;
                c.Camino(QStringLiteral("IVA de una línea que la empresa no tiene, tecleado en su celda"));
                // Read before the typing, since this is the value that Escape must bring back.
                const QString era = w->CUERPOFA->TextMatrix(fila, C::Iva);
                // Vistos keeps growing through the sequence. Remembering its size here lets mid()
                // take just the boxes this step brought up.
                const qsizetype antes = c.usuario.Vistos().size();
                teclea(ivaAjeno);
                pulsa(Qt::Key_Return);
                const QStringList dichos = c.usuario.Vistos().mid(antes);
                const QString debe = QStringLiteral("%1 no lo es").arg(ivaAjeno);
                // Exactly one box has to appear and it must name the rate: for 17, a single one
                // containing «17 no lo es». Two boxes, or one about something else, count as not
                // refused.
                const bool dicho = dichos.size() == 1 && dichos.first().contains(debe);
                pulsa(Qt::Key_Escape);
                c.Cuenta(QStringLiteral("IVA %1 tecleado en la línea %2: %3")
                             .arg(ivaAjeno, QString::number(fila), dicho ? QStringLiteral("rechazado") : QStringLiteral("admitido")));
                // Three things must hold together: the rate was refused, the cell shows its former
                // value, and the cursor has not left the VAT cell.
                if (!dicho || w->CUERPOFA->TextMatrix(fila, C::Iva) != era || w->CUERPOFA->Col() != C::Iva)
                    c.Falla(QStringLiteral("iva-rechazado"),
                            QStringLiteral("El IVA %1, que la empresa no tiene, tecleado en la línea %2 %3; la celda queda «%4» "
                                           "(era «%5») y el cursor en la %6")
                                .arg(ivaAjeno, QString::number(fila),
                                     dicho ? QStringLiteral("se rechaza")
                                           : QStringLiteral("dice: %1").arg(dichos.isEmpty() ? QStringLiteral("nada")
                                                                                             : dichos.join(QStringLiteral(" / "))),
                                     w->CUERPOFA->TextMatrix(fila, C::Iva), era, celda(w)));
                // A failed trial alone does not stop the typing; a cursor out of the VAT cell
                // does, because the Enters that follow would start from an unknown place.
                // Otherwise the Enter below leaves the restored cell.
                if (w->CUERPOFA->Col() != C::Iva)
                    return false;
            }
            pulsa(Qt::Key_Return);
        }
    }
    return true;
}

// A new sales invoice: the customer chosen with the header's magnifier (not
// typed), then, now and then, the representative and a payment method other
// than the card's with theirs; lines typed; saved with the side bar's
// Grabar, or first «Nuevo» or the window closed with the work unsaved, its
// question answered: Cancelar keeps the typing on screen (then Grabar),
// Grabar saves it and starts afresh or closes, No grabar drops it. What is stored is what was chosen.
Resultado cabeceraConLupas(Contexto &c)
{
    // Every choice is drawn before the window opens. An empty representative, payment method or
    // foreign rate means «not chosen», and the later steps and checks test for that emptiness.
    const QString cliente = c.Uno(QStringLiteral("cliente"), Maestros::Clientes());
    const bool conRepresentante = c.Moneda(QStringLiteral("representante con la lupa"), 50);
    // The one who earns 5 % of every line, or the seller of the till.
    const QString representante =
        conRepresentante ? c.Uno(QStringLiteral("representante"), {QStringLiteral("0001"), Maestros::Vendedora()}) : QString();
    const bool conForma = c.Moneda(QStringLiteral("forma de pago con la lupa"), 50);
    const QString ficha = formaDeLaFicha(cliente);
    // The card's own method is left out so that the stored one proves the magnifier worked: with
    // «0001» on the card, only «0008» and «0009» remain, and finding either stored cannot come
    // from the card.
    QStringList otras;
    // Cash, or a sale's instalments; the promissory note is the purchases'.
    for (const char *f : {"0001", "0008", "0009"})
        if (QString::fromLatin1(f) != ficha)
            otras << QString::fromLatin1(f);
    const QString forma = conForma && !otras.isEmpty() ? c.Uno(QStringLiteral("forma de pago"), otras) : QString();
    const int n = c.Entre(QStringLiteral("líneas"), 1, 3);
    std::vector<Tecleada> lineas;
    // The same article may be drawn twice; that is allowed, as the lines are compared in order and
    // not by article.
    for (int i = 0; i < n; ++i)
        lineas.push_back({c.Uno(QStringLiteral("artículo"), Maestros::Articulos()), c.Entre(QStringLiteral("cantidad"), 1, 9)});
    const bool conIntro = c.Moneda(QStringLiteral("líneas con Intro"), 50);
    // The second coin is tossed only when the lines go in with Enter, for lineasConIntro is the
    // one place that uses the rate.
    const QString ivaAjeno =
        conIntro && c.Moneda(QStringLiteral("IVA que la empresa no tiene"), 50)
            ? c.Uno(QStringLiteral("IVA ajeno"), {QStringLiteral("17"), QStringLiteral("7"), QStringLiteral("25")})
            : QString();
    // Each text holds both the action and the answer, split further down at the comma: «Cierra, No
    // grabar» closes the window and answers «No grabar». Changing a text here means changing the
    // comparisons there.
    const QString pregunta = c.Uno(QStringLiteral("antes de grabar"),
                                   {QStringLiteral("nada"), QStringLiteral("Nuevo, Cancelar"), QStringLiteral("Nuevo, Grabar"),
                                    QStringLiteral("Nuevo, No grabar"), QStringLiteral("Cierra, Cancelar"),
                                    QStringLiteral("Cierra, Grabar"), QStringLiteral("Cierra, No grabar")});
    c.DebeHacerse(QStringLiteral("una factura de %1 con la cabecera de las lupas").arg(cliente));

    documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("FACT"));
    if (!w)
        return Resultado::Nada;
    // Taken before anything can be stored; the count of invoices in it tells later whether
    // answering the question saved this one.
    const Libro antes = LeeLibro();
    c.Camino(QStringLiteral("cliente elegido con la lupa de la cabecera"));
    // The lookup's result is not enough, as a row may be chosen and the box still not filled.
    // Without its customer the invoice is given up, whereas the two magnifiers below only note a
    // failure and the step goes on.
    if (eligeConLaLupa(w->Picture6, cliente) != Lupa::Elegido || w->cText72->text().trimmed() != cliente) {
        c.Falla(QStringLiteral("cabecera-buscada"), QStringLiteral("La lupa del cliente no deja elegir %1: la caja queda «%2»")
                                                        .arg(cliente, w->cText72->text().trimmed()));
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    if (conRepresentante && eligeConLaLupa(w->Picture10, representante) != Lupa::Elegido)
        c.Falla(QStringLiteral("cabecera-buscada"), QStringLiteral("La lupa del representante no ofrece %1").arg(representante));
    if (!forma.isEmpty() && eligeConLaLupa(w->Picture15, forma) != Lupa::Elegido)
        c.Falla(QStringLiteral("cabecera-buscada"), QStringLiteral("La lupa de las formas de pago no ofrece %1").arg(forma));
    if (conIntro) {
        c.Camino(QStringLiteral("líneas tecleadas con Intro de celda en celda"));
        // The reason has already been reported inside, so here the window is just closed.
        if (!lineasConIntro(c, w, lineas, ivaAjeno)) {
            Escritorio::Cierra(w);
            return Resultado::Rechazado;
        }
    }
    // Serves both ways of typing: with Enter the lines are already in the grid and only their
    // prices are read; otherwise each cell is written first. Row i + 1 of the grid holds element i
    // of the list.
    for (int i = 0; i < n; ++i) {
        const Tecleada &l = lineas[size_t(i)];
        if (!conIntro) {
            test::escribeCelda(*w, i + 1, C::Articulo, l.articulo);
            test::escribeCelda(*w, i + 1, C::Cantidad, QString::number(l.cantidad));
        }
        c.Lee(QStringLiteral("Precio de línea"), cliente + u'|' + l.articulo, {w->CUERPOFA->TextMatrix(i + 1, C::Precio)});
    }
    c.Cuenta(QStringLiteral("factura de %1 con la lupa%2%3: %4")
                 .arg(cliente, representante.isEmpty() ? QString() : QStringLiteral(", representante ") + representante,
                      forma.isEmpty() ? QString() : QStringLiteral(", F. Pago %1 (la ficha dice %2)").arg(forma, ficha),
                      describe(lineas)));

    // These answers are prepared before the question about unsaved work, not just before Grabar,
    // because answering that question with «Grabar» saves as well.
    c.usuario.Responde(QStringLiteral("sin CIF"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("falta una cuenta contable"), ui::vbNo);
    // Either the question's answer saves the invoice, setting both of these, or they stay as they
    // are and the side bar's Grabar further down does the saving.
    double numero = 0;
    bool guardada = false;
    // The window closed by what the step did, its question answered.
    QPointer<documents::IMFAC> ventana(w);
    if (pregunta != QLatin1String("nada")) {
        const bool cierra = pregunta.startsWith(QLatin1String("Cierra"));
        const QString orden = cierra ? QStringLiteral("Cerrar la ventana") : QStringLiteral("«Nuevo»");
        // Takes what follows the first comma: «Nuevo, Cancelar» gives «Cancelar».
        const QString contestado = pregunta.section(QStringLiteral(", "), 1);
        const QString dice = cierra ? QStringLiteral("¿Desea grabarlo antes de salir?")
                                    : QStringLiteral("¿Desea grabarlo antes de empezar uno nuevo?");
        const int respuesta = contestado == QLatin1String("Cancelar")    ? ui::vbCancel
                              : contestado == QLatin1String("No grabar") ? ui::vbNo
                                                                         : ui::vbYes;
        c.Camino(cierra ? QStringLiteral("ventana cerrada con cambios sin grabar")
                        : QStringLiteral("nuevo documento con cambios sin grabar"));
        c.Cuenta(QStringLiteral("%1 con la factura sin grabar: %2").arg(orden, contestado));
        const qsizetype vistos = c.usuario.Vistos().size();
        // The answer has to be waiting before the window is closed or «Nuevo» is clicked, as the
        // question comes up during that very call.
        c.usuario.Responde(dice, respuesta);
        if (cierra)
            w->close();
        else
            clickEnLaBarra(w, "NUEVO");
        const QStringList dichos = c.usuario.Vistos().mid(vistos);
        // Other boxes may appear along with it, such as those prepared for above; what must come
        // exactly once is the question itself.
        if (std::count_if(dichos.begin(), dichos.end(), [&](const QString &t) { return t.contains(dice); }) != 1)
            c.Falla(QStringLiteral("nuevo-sin-grabar"),
                    QStringLiteral("%1 con la factura sin grabar pregunta: %2")
                        .arg(orden, dichos.isEmpty() ? QStringLiteral("nada") : dichos.join(QStringLiteral(" / "))));
        // Closing may destroy the window, and the QPointer is then null, so it is tested first.
        // From here on w may be used only where the window is known to be there.
        const bool abierta = ventana && ventana->isVisible();
        if (respuesta == ui::vbCancel) {
            // The order matters: a window that is not open ends the test at once, before
            // loMostrado reads through w. An invoice loaded as stored is a failure too, since
            // Cancelar must save nothing.
            if (!abierta || loMostrado(w, lineas.size()) != loTecleado(cliente, lineas) || w->Doc().DocumentoCargado == 1) {
                c.Falla(QStringLiteral("nuevo-sin-grabar"),
                        QStringLiteral("%1 respondido Cancelar: la ventana %2, no lo tecleado: %3")
                            .arg(orden, abierta ? QStringLiteral("muestra ") + loMostrado(w, lineas.size()) : QStringLiteral("se cierra"),
                                 loTecleado(cliente, lineas)));
                // With the window gone there is nothing left to save from. If it is open but shows
                // something else, the failure is noted and Grabar is still tried.
                if (!abierta)
                    return Resultado::Rechazado;
            }
        } else {
            // The stored invoice, if any, is the highest number after it.
            const Libro despues = LeeLibro();
            // The number is looked for only if the count has grown; otherwise the highest one
            // would belong to an older invoice.
            guardada = facturasGuardadas(despues) > facturasGuardadas(antes);
            for (const DocumentoGuardado &d : despues.documentos)
                if (guardada && d.tipo == QLatin1String("FACT") && d.serie == SerieDe(QStringLiteral("FACT")))
                    numero = std::max(numero, d.numero);
            // Cancelar has its own branch above, so only two answers arrive here: «Grabar» must
            // have stored the invoice and «No grabar» must not.
            if (guardada != (respuesta == ui::vbYes))
                c.Falla(QStringLiteral("nuevo-sin-grabar"),
                        QStringLiteral("%1 respondido «%2»: la factura %3se graba")
                            .arg(orden, contestado, guardada ? QString() : QStringLiteral("no ")));
            // After closing, only the window's visibility is looked at, as w may no longer exist.
            // After «Nuevo» the window must have no lines and an empty customer box.
            if (cierra ? abierta : (documents::CuentaLineas(w->Doc()) != 0 || !w->cText72->text().trimmed().isEmpty()))
                c.Falla(QStringLiteral("nuevo-sin-grabar"),
                        QStringLiteral("%1 respondido «%2»: la ventana %3")
                            .arg(orden, contestado,
                                 cierra ? QStringLiteral("sigue abierta")
                                        : QStringLiteral("no empieza un documento vacío: muestra ") + loMostrado(w, lineas.size())));
            // Only «Grabar» with the invoice really stored goes on to the checks below. «No
            // grabar» ends here as a finished step, and a «Grabar» that stored nothing as a
            // refused one.
            if (respuesta == ui::vbNo || !guardada) {
                if (respuesta == ui::vbNo)
                    c.Cuenta(QStringLiteral("la factura tecleada se deja sin grabar"));
                if (ventana)
                    Escritorio::Cierra(ventana);
                return respuesta == ui::vbNo ? Resultado::Hecho : Resultado::Rechazado;
            }
        }
    }
    // True when no question was asked or when it was answered Cancelar: in both cases the typed
    // invoice is still on screen.
    if (!guardada) {
        clickEnLaBarra(w, "GRABAR");
        // A save that went through leaves the document loaded and unmodified; either sign missing
        // means it was not stored.
        if (w->Doc().DocumentoCargado != 1 || w->Doc().Modificado) {
            c.Cuenta(QStringLiteral("no se graba"));
            Escritorio::Cierra(w);
            return Resultado::Rechazado;
        }
        // Read while the window still exists, because it is closed just below.
        numero = w->cText61->text().toDouble();
    }
    // The window is already gone when it was closed with «Grabar», but still there after «Nuevo»
    // or the side bar's save.
    if (ventana)
        Escritorio::Cierra(ventana);
    // Objects handed to deleteLater would otherwise wait for the event loop; this destroys them
    // now, before the stored invoice is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DocumentoGrabado(c, QStringLiteral("FACT"), SerieDe(QStringLiteral("FACT")), numero);
    const ClaveDeRegistro k{EjercicioAbierto(), QStringLiteral("FACT"), SerieDe(QStringLiteral("FACT")), numero};
    // The record keeps the methods chosen by hand under year, type, series and number. With none
    // chosen the key is erased, so that no earlier entry under it is taken for this invoice's.
    if (forma.isEmpty())
        FormasTecleadas().erase(k);
    else
        FormasTecleadas()[k] = forma;
    c.Cuenta(QStringLiteral("grabada con el nº %1").arg(QString::number(qint64(numero))));

    const Libro despues = LeeLibro();
    // Read afresh after the save, so the checks compare what was stored and not what the window
    // showed.
    const DocumentoGuardado *d = despues.Busca(QStringLiteral("FACT"), SerieDe(QStringLiteral("FACT")), numero);
    QStringList mal;
    if (!d) {
        mal << QStringLiteral("no está guardada");
    } else {
        std::vector<Tecleada> guardadas;
        // Cutting the stored units to a whole number suits what was typed, whole units from 1 to
        // 9, and lets describe() write both lists alike.
        for (const LineaGuardada &l : d->lineas)
            guardadas.push_back({l.articulo, int(l.cantidad)});
        if (d->tercero != cliente)
            mal << QStringLiteral("es del cliente %1, no de %2").arg(d->tercero, cliente);
        // Checked only if the magnifier was used; without it no particular representative is
        // expected, and the same goes for the payment method below.
        if (!representante.isEmpty() && d->representante != representante)
            mal << QStringLiteral("tiene el representante «%1», no %2").arg(d->representante, representante);
        if (!forma.isEmpty() && d->forma != forma)
            mal << QStringLiteral("se paga con la forma «%1», no %2").arg(d->forma, forma);
        if (describe(guardadas) != describe(lineas))
            mal << QStringLiteral("guarda las líneas %1, no %2").arg(describe(guardadas), describe(lineas));
    }
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("cabecera-buscada"),
                QStringLiteral("La factura %1 elegida con las lupas %2").arg(QString::number(qint64(numero)), mal.join(QStringLiteral(", "))));
    AnotaTasasDadas(c.lecturas);
    return Resultado::Hecho;
}

QStringList lineasDe(const DocumentoGuardado &d)
{
    // Written through Unidades, as in lineasMostradas, so that stored units and those on screen
    // can be compared as text.
    QStringList v;
    for (const LineaGuardada &l : d.lineas)
        v << QStringLiteral("%1 × %2").arg(Unidades(l.cantidad), l.articulo);
    return v;
}

// What the window shows of its lines, as lineasDe says them.
QStringList lineasMostradas(documents::IMFAC *w)
{
    QStringList v;
    for (int f = 1; f <= documents::CuentaLineas(w->Doc()); ++f)
        v << QStringLiteral("%1 × %2").arg(Unidades(w->CUERPOFA->TextMatrix(f, C::Cantidad).toDouble()),
                                          w->CUERPOFA->TextMatrix(f, C::Articulo).trimmed());
    return v;
}

// A stored sales invoice of the office's own lines opened with the number's
// magnifier (the lookup of the kind's documents), not typed: the window
// shows that invoice, its customer and lines; a line's units typed anew and
// the side bar's Grabar stores it so, its receipts staying in their
// portfolios.
Resultado abiertaConLaLupa(Contexto &c)
{
    const Libro libro = LeeLibro();
    std::vector<double> hay;
    // Invoices without lines, periodic or imported are passed over, and so are those with any line
    // whose docuViene or viene is set: one such line is enough to leave the invoice out.
    for (const DocumentoGuardado &d : libro.documentos)
        if (d.tipo == QLatin1String("FACT") && d.serie == SerieDe(d.tipo) && !d.lineas.empty() && !d.periodica &&
            !d.importada && std::none_of(d.lineas.begin(), d.lineas.end(), [](const LineaGuardada &l) {
                return l.docuViene != 0 || l.viene;
            }))
            hay.push_back(d.numero);
    if (hay.empty())
        return Resultado::Nada;
    // Sorted so that the draw depends on which invoices there are and not on the order in which
    // the book lists them.
    std::sort(hay.begin(), hay.end());
    const double numero = c.Uno(QStringLiteral("número"), hay);
    // The pointer needs no check: the number was just taken from this same book, under the same
    // type and series. The copy keeps the invoice as it was before the change.
    const DocumentoGuardado antes = *libro.Busca(QStringLiteral("FACT"), SerieDe(QStringLiteral("FACT")), numero);
    const int fila = c.Entre(QStringLiteral("fila"), 1, int(antes.lineas.size()));
    int cantidad = c.Entre(QStringLiteral("cantidad"), 1, 12);
    // The new units must differ from the stored ones, or there would be no change to save. A clash
    // moves on by one and wraps round: 5 becomes 6, and 12 becomes 1.
    if (cantidad == int(antes.lineas[size_t(fila - 1)].cantidad))
        cantidad = cantidad % 12 + 1;
    documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("FACT"));
    if (!w)
        return Resultado::Nada;
    // The lookup compares codes as text, so the number is written without decimals: 12.0 is looked
    // for as «12».
    const QString clave = QString::number(qint64(numero));
    c.Camino(QStringLiteral("documento abierto con la lupa de su número"));
    c.Cuenta(QStringLiteral("abre con la lupa %1").arg(antes.Nombre()));
    const Lupa lupa = eligeConLaLupa(w->Picture8, clave);
    const QStringList debidas = lineasDe(antes);
    // The whole invoice must be on screen before a cell is touched: chosen, loaded, with its
    // number, customer and lines. Otherwise the change could be saved over another document.
    if (lupa != Lupa::Elegido || w->Doc().DocumentoCargado != 1 || w->cText61->text().toDouble() != numero ||
        w->cText72->text().trimmed() != antes.tercero || lineasMostradas(w) != debidas) {
        c.Falla(QStringLiteral("documento-de-la-lupa"),
                QStringLiteral("Elegida %1 en la lupa de los números (%2), la ventana muestra el nº %3 de «%4»: %5; y es de %6: %7")
                    .arg(antes.Nombre(),
                         lupa == Lupa::Elegido     ? QStringLiteral("elegida")
                         : lupa == Lupa::SinCodigo ? QStringLiteral("no la ofrece")
                                                   : QStringLiteral("no se abre"),
                         w->cText61->text(), w->cText72->text().trimmed(), lineasMostradas(w).join(QStringLiteral(", ")),
                         antes.tercero, debidas.join(QStringLiteral(", "))));
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    c.Cuenta(QStringLiteral("línea %1: cantidad %2; Grabar en la barra").arg(QString::number(fila), QString::number(cantidad)));
    test::escribeCelda(*w, fila, C::Cantidad, QString::number(cantidad));
    // Noted before Grabar, to be compared further down with the portfolios found after it.
    const std::map<QString, QString> carteras = CarterasDeRecibos(QStringLiteral("FACT"), numero);
    c.usuario.Responde(QStringLiteral("sin CIF"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("falta una cuenta contable"), ui::vbNo);
    clickEnLaBarra(w, "GRABAR");
    if (w->Doc().DocumentoCargado != 1 || w->Doc().Modificado) {
        c.Cuenta(QStringLiteral("no se graba"));
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    Escritorio::Cierra(w);
    DocumentoGrabado(c, QStringLiteral("FACT"), SerieDe(QStringLiteral("FACT")), numero);
    LineaTasada(c, QStringLiteral("FACT"), SerieDe(QStringLiteral("FACT")), numero, fila);
    RecibosEnSuCartera(c, carteras, CarterasDeRecibos(QStringLiteral("FACT"), numero));
    const Libro despues = LeeLibro();
    const DocumentoGuardado *g = despues.Busca(QStringLiteral("FACT"), SerieDe(QStringLiteral("FACT")), numero);
    QStringList cambiadas = debidas;
    // Only the changed row is replaced in the expected list, at index fila - 1, so the comparison
    // also catches any other line that the save altered, lost or added.
    cambiadas[fila - 1] = QStringLiteral("%1 × %2").arg(Unidades(cantidad), antes.lineas[size_t(fila - 1)].articulo);
    const QStringList guardadas = g ? lineasDe(*g) : QStringList{};
    // A missing invoice is caught by !g before its customer is read, and the message below guards
    // the same pointer again.
    if (guardadas != cambiadas || !g || g->tercero != antes.tercero)
        c.Falla(QStringLiteral("documento-de-la-lupa"),
                QStringLiteral("%1, abierta con la lupa y cambiada, guarda %2 de «%3»; debe guardar %4 de %5")
                    .arg(Mayuscula(antes.Nombre()), guardadas.isEmpty() ? QStringLiteral("(nada)") : guardadas.join(QStringLiteral(", ")),
                         g ? g->tercero : QString(), cambiadas.join(QStringLiteral(", ")), antes.tercero));
    return Resultado::Hecho;
}

} // namespace

// The steps themselves stay private to this file; the list receives them as functions together
// with the name each goes by.
void AnadeVentana2(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("factura con la cabecera de las lupas"), 1, cabeceraConLupas});
    ops.push_back({QStringLiteral("factura abierta con la lupa de su número"), 1, abiertaConLaLupa});
}

} // namespace torvex::secuencia
