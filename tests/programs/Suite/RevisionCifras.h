#pragma once

// What a window's controls take from the keyboard: every editable control,
// found by its type (a line box, an editable list, a numeric box, a text box,
// an editable grid column), says what it takes (ui::Toma: a figure of a kind,
// a code, free text); each figure box and cell refuses each bad entry of one
// table typed into it, keeping the typing and the focus, and each code box
// and cell fills a code typed short out as it fills it typed whole.
#include "RevisionVentanas.h"

#include "platform/core/Sesion.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/Formats.h"
#include "platform/ui/LecturaCifras.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "platform/ui/grid/FlexGridDelegate.h"
#include "support/Espera.h"
#include "support/TecleoDeCifras.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QRegularExpression>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <vector>

namespace torvex::test {

// The bad entries of a kind: what no box of that kind may take.
inline QStringList EntradasMalas(const ui::TipoCifra &t)
{
    using C = ui::TipoCifra::Clase;
    if (t.clase == C::Hora)
        return {QStringLiteral("25:00"), QStringLiteral("12:60"), QStringLiteral("-1:00"), QStringLiteral("abc")};
    if (t.clase == C::Fecha)
        return t.diaYMes ? QStringList{QStringLiteral("-1/06"), QStringLiteral("30/02"), QStringLiteral("abc")}
                         : QStringList{QStringLiteral("-1/06/2026"), QStringLiteral("-0/06/2026"),
                                       QStringLiteral("31/02/2026"), QStringLiteral("99/07/2026"),
                                       QStringLiteral("abc")};
    QStringList malas = {QStringLiteral("1e5"), QStringLiteral("0x10"), QStringLiteral("abc"),
                         QStringLiteral("\u0661\u0662\u0663"), QStringLiteral("\uFF11\uFF12"),
                         QStringLiteral("100000000000000000000")};
    if (!t.signo)
        malas << QStringLiteral("-5") << QStringLiteral("\u22125");
    if (t.decimales < 9)
        malas << QStringLiteral("21,123456789");
    switch (t.clase) {
    case C::Importe:
    case C::Cantidad:
        // Its bound: the suite's, 10^12, unless the kind says another.
        if (const double tope = t.hasta > 0 ? t.hasta : ui::CifraMaxima; tope < 1e19)
            malas << QString::number(tope, 'f', 0);
        break;
    case C::Porcentaje:
        if (t.hasta < 150)
            malas << QStringLiteral("150");
        malas << ui::FormateaNumero(t.hasta + 0.01, QStringLiteral("0.00"));
        break;
    case C::Entero:
        malas << ui::FormateaNumero(t.hasta + 1, QStringLiteral("0")) << QStringLiteral("2,5");
        if (t.desde > 0)
            malas << ui::FormateaNumero(t.desde - 1, QStringLiteral("0"));
        break;
    case C::Fecha:
    case C::Hora:
        break;
    }
    return malas;
}

// Every box and cell the checks typed their table into, as they name them:
// what a walk must reach.
inline QStringList &Tecleadas()
{
    static QStringList tecleadas;
    return tecleadas;
}

namespace cifras {

// A control that is part of another: a grid's or a list's editor, a numeric
// box's or a list's own line, a calendar's year (a picker bounded by its
// dates, moved through as it is shown).
inline bool dentroDeOtroControl(const QWidget *w, const QWidget *ventana)
{
    for (const QWidget *p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QComboBox *>(p) || qobject_cast<const QCalendarWidget *>(p))
            return true;
    return false;
}

// The caption the user reads a box by: its label's (the one whose buddy it
// is, or the nearest on its left on the same line, in the same panel).
inline QString rotuloDe(const QLineEdit *e, const QWidget *ventana)
{
    const QRect r(e->mapTo(ventana, QPoint()), e->size());
    const QLabel *mejor = nullptr;
    int distancia = 150;
    for (const QLabel *l : ventana->findChildren<QLabel *>()) {
        if (l->buddy() == e)
            return l->text();
        if (l->parentWidget() != e->parentWidget() || !l->isVisibleTo(ventana) || l->text().trimmed().isEmpty())
            continue;
        const QRect q(l->mapTo(ventana, QPoint()), l->size());
        const int solape = std::min(q.bottom(), r.bottom()) - std::max(q.top(), r.top());
        if (q.right() <= r.left() + 2 && 2 * solape >= std::min(q.height(), r.height()) && r.left() - q.right() < distancia) {
            distancia = r.left() - q.right();
            mejor = l;
        }
    }
    return mejor ? mejor->text() : QString();
}

// Whether a box takes a figure or a date: what it was declared to take.
inline bool cajaDeCifras(const QLineEdit *e, const QWidget *ventana)
{
    if (dentroDeOtroControl(e, ventana) || e->echoMode() != QLineEdit::Normal)
        return false;
    return ui::TipoDeCaja(e).has_value();
}

// Whether a grid column takes a figure or a date: what it was declared to take.
inline bool columnaDeCifras(const ui::FlexGrid *g, int c)
{
    return g->ColCifra(c).has_value();
}

// The disabled widgets between a box and its window enabled for as long as
// it lives: what a state of the window holds back is still its box.
class Habilitadas
{
public:
    Habilitadas(QWidget *w, QWidget *ventana)
    {
        for (QWidget *p = w; p && p != ventana; p = p->parentWidget())
            if (p->testAttribute(Qt::WA_Disabled)) {
                p->setEnabled(true);
                puestas_.push_back(p);
            }
    }
    ~Habilitadas()
    {
        for (auto it = puestas_.rbegin(); it != puestas_.rend(); ++it)
            if (*it)
                (*it)->setEnabled(false);
    }

private:
    std::vector<QPointer<QWidget>> puestas_;
};

// A window that a box opened while it was typed into (a lookup, a message
// of Qt's own): closed, and said.
class VigiaModales
{
public:
    explicit VigiaModales(QStringList &abiertas) : abiertas_(abiertas), antes_(QApplication::activeModalWidget())
    {
        reloj_.setInterval(50);
        QObject::connect(&reloj_, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (w && w != antes_ && w->isVisible()) {
                abiertas_ << nombre(w);
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
                else
                    w->close();
            }
        });
        reloj_.start();
    }

private:
    QStringList &abiertas_;
    QPointer<QWidget> antes_;
    QTimer reloj_;
};

// The refusal of `entrada` among what the prompter was asked.
inline bool rechazada(const ui::DialogosGuion &guion, const QString &entrada)
{
    for (const auto &p : guion.Peticiones())
        if (p.texto.startsWith(QStringLiteral("«%1» no ").arg(entrada)))
            return true;
    return false;
}

// That the entry was taken: what the box or cell holds, what was said, what opened.
inline void anotaToma(QStringList &problemas, const QString &donde, const QString &mala, const QString &queda,
                      const ui::DialogosGuion &guion, const QStringList &abiertas)
{
    const QString dice = guion.Mensajes().isEmpty() ? QString()
                                                    : QStringLiteral(", dice «%1»").arg(guion.Mensajes().join(u'|'));
    const QString abre = abiertas.isEmpty() ? QString() : QStringLiteral(", abre %1").arg(abiertas.join(u','));
    problemas << donde + QStringLiteral(": toma «%1» (queda «%2»%3%4)").arg(mala, queda, dice, abre);
}

// A caption that names a percentage ("%", a discount): its box or column
// must take one, whatever else it was given.
inline bool rotuloDePorcentaje(const QString &rotulo)
{
    static const QRegularExpression porcentaje(QStringLiteral("(%|\\bdto\\b|\\bdescuento)"),
                                               QRegularExpression::CaseInsensitiveOption
                                                   | QRegularExpression::UseUnicodePropertiesOption);
    return porcentaje.match(rotulo).hasMatch();
}

inline bool tomaOtraClase(const ui::TipoCifra &tipo, const QString &rotulo, const QString &donde, QStringList &problemas)
{
    if (tipo.clase == ui::TipoCifra::Clase::Porcentaje || !rotuloDePorcentaje(rotulo))
        return false;
    problemas << donde + QStringLiteral(": «%1» es un porcentaje y se lee como otra clase de cifra").arg(rotulo.trimmed());
    return true;
}

// A box its window keeps the focus from until a record's code is given (a
// master's fields): the code box it sends the focus to, while empty, is
// given one as the user gives it, typed and left by Tab, so that the box is
// reached at all.
inline void daElCodigoPrimero(QLineEdit *e, QWidget *ventana)
{
    ui::Dialogos *antes = &ui::dialogos();
    ui::DialogosGuion guion;
    QStringList abiertas;
    VigiaModales vigia(abiertas);
    e->setFocus(Qt::TabFocusReason);
    auto *codigo = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    const std::optional<ui::Toma> toma = codigo && codigo != e ? ui::TomaDe(codigo) : std::nullopt;
    if (toma && std::holds_alternative<ui::TipoCodigo>(*toma) && codigo->text().trimmed().isEmpty()
        && codigo->window() == ventana->window()) {
        TecleaTexto(codigo, QStringLiteral("1"));
        QTest::keyClick(codigo, Qt::Key_Tab);
    }
    e->clearFocus();
    ui::FijaDialogos(antes);
}

// Each bad entry of the box's kind typed into it and the box left by Tab;
// what it took, said.
inline void tecleaEnCaja(QLineEdit *e, QWidget *ventana, const QString &donde, QStringList &problemas)
{
    // What shows a figure without taking one is not typed into.
    if (e->isReadOnly() || e->focusPolicy() == Qt::NoFocus)
        return;
    const std::optional<ui::TipoCifra> tipo = ui::TipoDeCaja(e);
    if (!tipo)
        return;
    if (tomaOtraClase(*tipo, rotuloDe(e, ventana), donde, problemas))
        return;
    const Habilitadas habilitadas(e, ventana);
    if (!e->isEnabled())
        return;
    daElCodigoPrimero(e, ventana);
    const QString tenia = e->text();
    ui::Dialogos *antes = &ui::dialogos();
    for (const QString &mala : EntradasMalas(*tipo)) {
        ui::DialogosGuion guion;
        QStringList abiertas;
        {
            VigiaModales vigia(abiertas);
            e->setFocus(Qt::TabFocusReason);
            if (QApplication::focusWidget() != e) {
                ui::FijaDialogos(antes);
                return; // a box its window keeps the focus from (a code first) takes nothing now
            }
            e->selectAll();
            TecleaTexto(e, mala);
            QTest::keyClick(e, Qt::Key_Tab);
        }
        if (!rechazada(guion, mala) || QApplication::focusWidget() != e)
            anotaToma(problemas, donde, mala, e->displayText(), guion, abiertas);
        ui::FijaDialogos(antes);
        // What the window had, put back by the window's own hand, and the
        // box left: the next entry is typed into it anew.
        e->setText(tenia);
        e->clearFocus();
    }
    Tecleadas() << donde;
}

// The same in the suite's date box, the one reader of dates typed.
inline void tecleaEnFecha(ui::CajaFecha *f, QWidget *ventana, const QString &donde, QStringList &problemas)
{
    const Habilitadas habilitadas(f, ventana);
    if (!f->isEnabled() || f->focusPolicy() == Qt::NoFocus)
        return;
    const QDate tenia = f->date();
    ui::Dialogos *antes = &ui::dialogos();
    for (const QString &mala : EntradasMalas(ui::Fecha())) {
        ui::DialogosGuion guion;
        QStringList abiertas;
        {
            VigiaModales vigia(abiertas);
            f->setFocus(Qt::TabFocusReason);
            if (QApplication::focusWidget() != f && QApplication::focusWidget() != f->findChild<QLineEdit *>()) {
                ui::FijaDialogos(antes);
                return; // a box its window keeps the focus from (a code first) takes nothing now
            }
            TecleaTexto(f, mala);
            QTest::keyClick(f, Qt::Key_Tab);
        }
        const QWidget *foco = QApplication::focusWidget();
        if (!rechazada(guion, mala) || (foco != f && foco != f->findChild<QLineEdit *>()))
            anotaToma(problemas, donde, mala, f->text(), guion, abiertas);
        ui::FijaDialogos(antes);
        f->setDate(tenia);
        f->clearFocus();
    }
    Tecleadas() << donde;
}

inline QString cabecera(const ui::FlexGrid *g, int c)
{
    for (int f = g->FixedRows() - 1; f >= 0; --f)
        if (!g->TextMatrix(f, c).trimmed().isEmpty())
            return g->TextMatrix(f, c).trimmed();
    return QString();
}

// Opens a cell as the user does (the focus in the grid, the cell chosen) and
// types `texto` over what it holds: the editor typed into, or nothing when
// the window keeps the cell closed now.
inline QWidget *tecleaEnLaCelda(ui::FlexGrid *g, int fila, int c, const QString &texto)
{
    g->setFocus(Qt::TabFocusReason);
    g->Select(fila, c);
    if (!g->isEditing() && !g->EditCell())
        return nullptr;
    QWidget *editor = ui::FlexGridDelegate::keyTarget(g->editorWidget());
    if (auto *linea = qobject_cast<QLineEdit *>(editor))
        linea->selectAll();
    TecleaTexto(editor, texto);
    return editor;
}

// The same in a cell of a grid's first row, opened as the user opens it.
inline void tecleaEnCelda(ui::FlexGrid *g, int c, const QString &donde, QStringList &problemas)
{
    const std::optional<ui::TipoCifra> tipo = g->ColCifra(c);
    if (!tipo)
        return;
    if (tomaOtraClase(*tipo, cabecera(g, c), donde, problemas) || g->Rows() <= g->FixedRows())
        return;
    const Habilitadas habilitadas(g, g->window());
    const int fila = g->FixedRows();
    ui::Dialogos *antes = &ui::dialogos();
    // The cell's own kind is the window's to say as it is reached.
    g->Select(fila, c);
    for (const QString &mala : EntradasMalas(g->CifraDeCelda(c).value_or(*tipo))) {
        ui::DialogosGuion guion;
        QStringList abiertas;
        bool sigue = false;
        QString queda;
        {
            VigiaModales vigia(abiertas);
            QWidget *editor = tecleaEnLaCelda(g, fila, c, mala);
            if (!editor) {
                ui::FijaDialogos(antes);
                return; // a cell its window keeps closed now takes nothing
            }
            // The window's own work on the line (a question of its own, the
            // cell closed under the typing) says the row takes nothing now.
            if (!g->isEditing() || !guion.Peticiones().isEmpty() || !abiertas.isEmpty()) {
                if (g->isEditing())
                    g->cancelEdit();
                ui::FijaDialogos(antes);
                return;
            }
            QTest::keyClick(editor, Qt::Key_Return);
            sigue = g->isEditing();
            queda = sigue ? g->EditText() : g->TextMatrix(fila, c);
            if (g->isEditing())
                g->cancelEdit();
        }
        const bool suya = std::all_of(guion.Peticiones().begin(), guion.Peticiones().end(),
                                      [&](const auto &p) { return !p.texto.startsWith(u'«'); });
        if (!guion.Peticiones().isEmpty() && suya && !rechazada(guion, mala)) {
            ui::FijaDialogos(antes);
            return; // the window's own question about the line: it takes nothing now
        }
        if (!rechazada(guion, mala) || !sigue)
            anotaToma(problemas, donde, mala, queda, guion, abiertas);
        ui::FijaDialogos(antes);
    }
    Tecleadas() << donde;
}

// What an editable control of the window is, named as the census names it.
inline QString deQueClase(const QWidget *w)
{
    if (qobject_cast<const QComboBox *>(w))
        return QStringLiteral("lista");
    if (qobject_cast<const QAbstractSpinBox *>(w))
        return QStringLiteral("caja numérica");
    if (qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w))
        return QStringLiteral("texto");
    return QStringLiteral("caja");
}

// Whether a control takes what is typed into it: of its type and not only
// shown. A line box inside a list, a numeric box or a grid is theirs.
inline bool editable(const QWidget *w, const QWidget *ventana)
{
    if (w->focusPolicy() == Qt::NoFocus)
        return false;
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->isReadOnly() && !dentroDeOtroControl(e, ventana);
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->isEditable() && !dentroDeOtroControl(c, ventana);
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return !s->isReadOnly() && !dentroDeOtroControl(s, ventana);
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return !t->isReadOnly();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return !t->isReadOnly();
    return false;
}

// Whether a grid column opens an editor the user types into: a closed list
// is chosen from, a check box ticked.
inline bool columnaTecleable(const ui::FlexGrid *g, int c)
{
    if (!g->ColEditable(c) || g->ColDataType(c) == ui::FlexGrid::TypeBoolean)
        return false;
    const QString lista = g->ColComboList(c);
    return lista.isEmpty() || lista.startsWith(u'|') || lista == QLatin1String("...");
}

// Every editable control of the window, found by its type on every page,
// shown or not: one that does not say what it takes is named.
inline void censa(QWidget *v, const QString &ventana, QStringList &problemas)
{
    for (QWidget *w : v->findChildren<QWidget *>()) {
        if (w->window() != v->window() || !editable(w, v) || ui::TomaDe(w))
            continue;
        problemas << ventana + QStringLiteral(": %1 %2: no dice qué toma (una cifra de su clase, un código o texto libre)")
                                   .arg(deQueClase(w), nombre(w));
    }
    // A table of Qt's own that opens editors says nothing of what they take:
    // only the suite's grid declares its columns.
    for (QAbstractItemView *t : v->findChildren<QAbstractItemView *>()) {
        if (t->window() != v->window() || qobject_cast<ui::FlexGrid *>(t) || dentroDeOtroControl(t, v)
            || t->editTriggers() == QAbstractItemView::NoEditTriggers || !t->model())
            continue;
        bool abre = false;
        for (int f = 0; f < t->model()->rowCount() && !abre; ++f)
            for (int c = 0; c < t->model()->columnCount() && !abre; ++c)
                abre = t->model()->flags(t->model()->index(f, c)) & Qt::ItemIsEditable;
        if (abre)
            problemas << ventana + QStringLiteral(": tabla %1: abre celdas que no dicen qué toman (una rejilla de la suite "
                                                  "dice lo de cada columna)")
                                       .arg(nombre(t));
    }
    for (ui::FlexGrid *g : v->findChildren<ui::FlexGrid *>()) {
        if (g->window() != v->window() || !g->Editable())
            continue;
        for (int c = g->FixedCols(); c < g->Cols(); ++c)
            if (columnaTecleable(g, c) && !g->ColToma(c))
                problemas << ventana
                                 + QStringLiteral(": rejilla %1: columna %2 \"%3\": no dice qué toma (una cifra de su "
                                                  "clase, un código o texto libre)")
                                       .arg(nombre(g))
                                       .arg(c)
                                       .arg(cabecera(g, c));
    }
}

// What typing a code into a box and leaving it by Tab gives: what the box
// shows then, what was said, what opened, whether the focus stayed.
struct Desenlace {
    QString queda;
    QStringList dicho;
    QStringList abiertas;
    bool sigue = false;
    bool operator==(const Desenlace &) const = default;
};

inline QString describe(const Desenlace &d)
{
    return QStringLiteral("«%1»%2%3%4")
        .arg(d.queda, d.dicho.isEmpty() ? QString() : QStringLiteral(", dice «%1»").arg(d.dicho.join(u'|')),
             d.abiertas.isEmpty() ? QString() : QStringLiteral(", abre %1").arg(d.abiertas.join(u',')),
             d.sigue ? QStringLiteral(", sigue en la caja") : QString());
}

// What «7» and the same code whole gave. The lookup may put another code
// there (the one the window had, a code declined): what matters is that «7»
// is never left as typed, and does what the whole code does.
inline void juzgaCodigos(const std::vector<Desenlace> &d, const QString &entero, const QString &donde,
                         QStringList &problemas)
{
    if (d[0].queda.trimmed() == QLatin1String("7"))
        problemas << donde + QStringLiteral(": «7» queda %1, no «%2»").arg(describe(d[0]), entero);
    else if (!(d[0] == d[1]))
        problemas << donde + QStringLiteral(": «7» da %1 y «%2» da %3").arg(describe(d[0]), entero, describe(d[1]));
}

// The same code typed short ("7") and whole ("0000000007") into a code box,
// each left by Tab: both are filled out alike and looked up alike.
inline void tecleaCodigoEnCaja(QLineEdit *e, const ui::TipoCodigo &tipo, QWidget *ventana, const QString &donde,
                               QStringList &problemas)
{
    const Habilitadas habilitadas(e, ventana);
    if (!e->isEnabled() || !e->isVisibleTo(ventana))
        return;
    const QString tenia = e->text();
    const QString entero = QStringLiteral("7").rightJustified(tipo.ancho, u'0');
    ui::Dialogos *antes = &ui::dialogos();
    std::vector<Desenlace> desenlaces;
    for (const QString &tecleado : {QStringLiteral("7"), entero}) {
        ui::DialogosGuion guion;
        Desenlace d;
        {
            VigiaModales vigia(d.abiertas);
            e->setFocus(Qt::TabFocusReason);
            if (QApplication::focusWidget() != e) {
                ui::FijaDialogos(antes);
                return; // a box its window keeps the focus from takes nothing now
            }
            e->selectAll();
            TecleaTexto(e, tecleado);
            QTest::keyClick(e, Qt::Key_Tab);
        }
        d.queda = e->text();
        d.dicho = guion.Mensajes();
        d.sigue = QApplication::focusWidget() == e;
        ui::FijaDialogos(antes);
        desenlaces.push_back(d);
        e->setText(tenia);
        e->clearFocus();
    }
    juzgaCodigos(desenlaces, entero, donde, problemas);
    Tecleadas() << donde;
}

// The same in a code column's cell of a grid's first row, left by Enter.
inline void tecleaCodigoEnCelda(ui::FlexGrid *g, int c, const ui::TipoCodigo &tipo, const QString &donde,
                                QStringList &problemas)
{
    if (g->Rows() <= g->FixedRows())
        return;
    const Habilitadas habilitadas(g, g->window());
    const int fila = g->FixedRows();
    const QString tenia = g->TextMatrix(fila, c);
    const QString entero = QStringLiteral("7").rightJustified(tipo.ancho, u'0');
    ui::Dialogos *antes = &ui::dialogos();
    std::vector<Desenlace> desenlaces;
    for (const QString &tecleado : {QStringLiteral("7"), entero}) {
        ui::DialogosGuion guion;
        Desenlace d;
        {
            VigiaModales vigia(d.abiertas);
            QWidget *editor = tecleaEnLaCelda(g, fila, c, tecleado);
            if (!editor) {
                ui::FijaDialogos(antes);
                return; // a cell its window keeps closed now takes nothing
            }
            QTest::keyClick(editor, Qt::Key_Return);
            d.sigue = g->isEditing();
            d.queda = d.sigue ? g->EditText() : g->TextMatrix(fila, c);
            if (g->isEditing())
                g->cancelEdit();
        }
        d.dicho = guion.Mensajes();
        ui::FijaDialogos(antes);
        desenlaces.push_back(d);
        g->setTextMatrix(fila, c, tenia);
    }
    juzgaCodigos(desenlaces, entero, donde, problemas);
    Tecleadas() << donde;
}

// Every box and cell of what the window shows now.
inline void revisaLoVisible(QWidget *v, const QString &ventana, QStringList &problemas, QSet<QObject *> &vistos)
{
    for (QLineEdit *e : v->findChildren<QLineEdit *>()) {
        if (vistos.contains(e) || !e->isVisibleTo(v) || e->isReadOnly() || e->focusPolicy() == Qt::NoFocus)
            continue;
        const std::optional<ui::Toma> toma = ui::TomaDe(e);
        if (const auto *codigo = toma ? std::get_if<ui::TipoCodigo>(&*toma) : nullptr) {
            vistos.insert(e);
            tecleaCodigoEnCaja(e, *codigo, v, ventana + QStringLiteral(": caja ") + nombre(e), problemas);
            continue;
        }
        if (!cajaDeCifras(e, v))
            continue;
        vistos.insert(e);
        tecleaEnCaja(e, v, ventana + QStringLiteral(": caja ") + nombre(e), problemas);
    }
    for (QAbstractSpinBox *s : v->findChildren<QAbstractSpinBox *>()) {
        if (vistos.contains(s) || !s->isVisibleTo(v) || s->isReadOnly())
            continue;
        vistos.insert(s);
        if (auto *fecha = qobject_cast<ui::CajaFecha *>(s))
            tecleaEnFecha(fecha, v, ventana + QStringLiteral(": caja ") + nombre(s), problemas);
        else
            problemas << ventana + QStringLiteral(": caja ") + nombre(s)
                             + QStringLiteral(": toma cifras con el lector de Qt, no el de la suite (ui::LeeComo)");
    }
    for (ui::FlexGrid *g : v->findChildren<ui::FlexGrid *>()) {
        if (!g->isVisibleTo(v) || !g->Editable() || vistos.contains(g))
            continue;
        vistos.insert(g);
        for (int c = g->FixedCols(); c < g->Cols(); ++c) {
            if (g->ColHidden(c) || !g->ColEditable(c))
                continue;
            const std::optional<ui::Toma> toma = g->ColToma(c);
            if (const auto *codigo = toma ? std::get_if<ui::TipoCodigo>(&*toma) : nullptr) {
                tecleaCodigoEnCelda(g, c, *codigo,
                                    ventana + QStringLiteral(": rejilla %1: columna %2 \"%3\"").arg(nombre(g)).arg(c).arg(
                                                  cabecera(g, c)),
                                    problemas);
                continue;
            }
            if (!columnaDeCifras(g, c))
                continue;
            tecleaEnCelda(g, c,
                          ventana + QStringLiteral(": rejilla %1: columna %2 \"%3\"").arg(nombre(g)).arg(c).arg(
                                        cabecera(g, c)),
                          problemas);
        }
    }
}

} // namespace cifras

// Every box and grid cell of the window that takes a figure or a date, on
// every page of its tabs, typed into with its kind's bad entries; what was
// found, said in `problemas`.
inline void RevisaCifras(QWidget *v, const QString &ventana, QStringList &problemas)
{
    QSet<QObject *> vistos;
    const QPointer<QWidget> viva(v);
    // Typed into as the user types: in the window in front.
    QApplication::setActiveWindow(v->window());
    if (!EsperaActiva(v->window())) {
        problemas << ventana + QStringLiteral(": no se activa para teclear en ella");
        return;
    }
    cifras::censa(v, ventana, problemas);
    if (std::getenv("TORVEX_SOLO_CENSO"))
        return;
    cifras::revisaLoVisible(v, ventana, problemas, vistos);
    std::function<void(QWidget *)> recorre = [&](QWidget *dentro) {
        // A wizard's steps, each shown in turn.
        for (QStackedWidget *p : dentro->findChildren<QStackedWidget *>()) {
            if (!viva || !p->isVisibleTo(v) || qobject_cast<QTabWidget *>(p->parentWidget()))
                continue;
            const int antes = p->currentIndex();
            for (int i = 0; i < p->count() && viva; ++i) {
                p->setCurrentIndex(i);
                cifras::revisaLoVisible(v, ventana, problemas, vistos);
            }
            if (viva)
                p->setCurrentIndex(antes);
        }
        for (QTabWidget *t : PestanasDe(dentro)) {
            if (!viva || !t->isVisibleTo(v))
                continue;
            const int antes = t->currentIndex();
            for (int i = 0; i < t->count() && viva; ++i) {
                t->setCurrentIndex(i);
                cifras::revisaLoVisible(v, ventana, problemas, vistos);
                recorre(t->widget(i));
            }
            if (viva)
                t->setCurrentIndex(antes);
        }
    };
    recorre(v);
}

} // namespace torvex::test
