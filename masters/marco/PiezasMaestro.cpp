/*
 * Builds the small widgets that record windows repeat, turns numbers into box texts and back, and
 * shows a busy pointer for the life of a scope. EligeEnBusqueda passes the kind of lookup and
 * takes its result through the session-wide session::busqueda().
 */
#include "masters/marco/PiezasMaestro.h"

#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/Formats.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/TiposBusqueda.h"
#include "session/busqueda/ValoresBusqueda.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::masters {

// Qt stacks override cursors, so nested instances work: an inner one puts back the pointer of the
// outer one.
PunteroOcupado::PunteroOcupado() { QApplication::setOverrideCursor(Qt::BusyCursor); }

PunteroOcupado::~PunteroOcupado() { QApplication::restoreOverrideCursor(); }

bool BaseAbierta(const dao::DatabaseRef &db) { return db.isSet() && db->isOpen(); }

void TabDiferido(QWidget *w)
{
    // Qt deletes a posted event, so it must be on the heap. If the widget is destroyed first, its
    // pending events go with it.
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")));
}

QFrame *PanelTitulado(const QString &nombre, const QString &caption, QWidget *padre)
{
    auto *p = new QFrame(padre);
    p->setObjectName(nombre);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *l = new QVBoxLayout(p);
    l->setContentsMargins(2, 2, 2, 2);
    auto *t = new QLabel(caption, p);
    t->setStyleSheet(QStringLiteral("background: #2b4160; color: white;"));
    l->addWidget(t);
    return p;
}

QToolButton *BotonLupa(const QString &nombre, QWidget *padre)
{
    auto *b = new QToolButton(padre);
    b->setObjectName(nombre);
    // The icon comes from the parent's style, so padre must not be null.
    b->setIcon(padre->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

QHBoxLayout *FilaCodigo(QLineEdit *caja, QToolButton *boton, int anchoTwips)
{
    // The row has no parent until the caller adds it to a layout, which then owns it.
    auto *fila = new QHBoxLayout;
    caja->setFixedWidth(ui::TwipsAPixeles(anchoTwips));
    fila->addWidget(caja);
    fila->addWidget(boton);
    fila->addStretch(1);
    return fila;
}

QString NumeroLlano(double valor)
{
    QString t = QString::number(valor, 'f', QLocale::FloatingPointShortest);
    // A negative zero formats as "-0", which no box should show.
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    // The comma stands in when the session has no separator: 1234.5 becomes "1234,5".
    const QString decimal = sesion().DecimalDelSistema.isEmpty() ? QStringLiteral(",") : sesion().DecimalDelSistema;
    t.replace(u'.', decimal);
    return t;
}

double ValorInicial(const QString &texto)
{
    // Only a point is taken as decimal mark, so "1,5" gives 1, ".5" gives 0.5 and "1e3" gives 1.
    static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = numero.match(texto);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}

QString AvisoTextoLargo(const QString &campo, int limite)
{
    return QStringLiteral("El campo «%1» admite como máximo %2 caracteres.").arg(campo).arg(limite);
}

void LimitaEntrada(QLineEdit *caja, int limite, const QString &campo, const QString &titulo)
{
    // Qt cuts a text already in the box to the new limit, so set the limit before showing values.
    caja->setMaxLength(limite);
    ui::MarcoMantenimiento::AnunciaLimite(caja, AvisoTextoLargo(campo, limite), titulo, ui::vbExclamation);
}

QString EligeEnBusqueda(int tipo, QWidget *padre)
{
    session::ValoresBusqueda &v = session::busqueda();
    v.TipoBusqueda = tipo;
    // A kind without a definition is treated as one that answers in CodigoSeleccionado.
    const session::TipoBusquedaDef *def = session::DefinicionBusqueda(tipo);
    if (def && def->destino == session::DestinoBusqueda::ValorSeleccionado)
        v.ValorSeleccionado.clear();
    else
        v.CodigoSeleccionado.clear();
    {
        PunteroOcupado ocupado;
        session::LISEM::Muestra(padre);
    }
    if (def && def->destino == session::DestinoBusqueda::ValorSeleccionado)
        return v.ValorSeleccionado;
    const QString elegido = v.CodigoSeleccionado;
    // Left filled, it would make VentanaMaestro::AlEntrarCodigo keep the old record on the screen.
    v.CodigoSeleccionado.clear();
    return elegido;
}

} // namespace torvex::masters
