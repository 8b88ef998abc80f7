#include "platform/ui/CajaFecha.h"

#include "platform/ui/Formats.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <array>

namespace torvex::ui {

namespace {

bool esSeparador(const QString &t) { return t.size() == 1 && QStringLiteral("/-.").contains(t[0]); }

// The date the keys typed from part `desde` on (0 the day) say, over
// `previa` for the parts before it, read as every date text is read
// (LeeFecha: a year of two digits is this century's or the last's); the
// parts as typed, joined as the box shows a date, for the message. A part
// typed whole moves on to the next, and a separator after it is passed
// over, as the box does.
struct Tecleada {
    QDate fecha;
    QString texto;
};
Tecleada leeTecleo(const QString &tecleo, int desde, const QDate &previa)
{
    static constexpr int anchos[] = {2, 2, 4};
    std::array<QString, 3> partes;
    // A sign is no part of a date: what was typed is named as it was.
    bool sobra = tecleo.startsWith(u'-');
    int parte = desde;
    bool recienLlena = false;
    for (const QChar c : tecleo) {
        // Nor is any other character but its digits and separators.
        if (!c.isDigit() && !esSeparador(QString(c)))
            sobra = true;
        if (sobra)
            break;
        if (c.isDigit()) {
            if (parte > 2) {
                sobra = true;
                break;
            }
            partes[size_t(parte)] += c;
            recienLlena = partes[size_t(parte)].size() == anchos[parte];
            if (recienLlena)
                ++parte;
        } else if (recienLlena) {
            recienLlena = false;
        } else if (parte <= 2 && !partes[size_t(parte)].isEmpty()) {
            ++parte;
        }
    }
    const int antes[] = {previa.day(), previa.month(), previa.year()};
    QStringList mostradas;
    for (int i = 0; i < 3; ++i)
        mostradas << (i >= desde && !partes[size_t(i)].isEmpty()
                          ? partes[size_t(i)]
                          : QString::number(antes[i]).rightJustified(anchos[i], u'0'));
    Tecleada t;
    t.texto = sobra ? tecleo : mostradas.join(u'/');
    if (!sobra)
        t.fecha = LeeFecha(t.texto);
    return t;
}

int indiceParte(QDateTimeEdit::Section s)
{
    switch (s) {
    case QDateTimeEdit::MonthSection: return 1;
    case QDateTimeEdit::YearSection: return 2;
    default: return 0;
    }
}

} // namespace

CajaFecha::CajaFecha(QWidget *padre) : QDateEdit(padre), linea_(lineEdit())
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    linea_->installEventFilter(this);
    // A day picked in the calendar is the date, whatever was typed before.
    if (QCalendarWidget *calendario = calendarWidget())
        connect(calendario, &QCalendarWidget::clicked, this, [this] { tecleo_.clear(); });
}

bool CajaFecha::AceptaTecleo()
{
    if (tecleo_.isEmpty())
        return true;
    const Tecleada t = leeTecleo(tecleo_, indiceParte(desde_), previa_);
    tecleo_.clear();
    dia_.clear();
    pendiente_ = 0;
    if (t.fecha.isValid() && t.fecha >= minimumDate() && t.fecha <= maximumDate()) {
        if (date() != t.fecha)
            setDate(t.fecha);
        return true;
    }
    setDate(previa_);
    AvisaNoEsFecha(t.texto);
    setFocus();
    setSelectedSection(DaySection);
    return false;
}

bool CajaFecha::eventFilter(QObject *o, QEvent *e)
{
    // The press has put the cursor in the part clicked; selecting that part
    // makes the next digit replace it instead of being refused. What was
    // typed before the click is judged first.
    if (o == linea_ && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && !linea_->hasSelectedText()) {
        const Section parte = currentSection();
        if (AceptaTecleo())
            setSelectedSection(parte);
        dia_.clear();
        pendiente_ = 0;
    }
    return QDateEdit::eventFilter(o, e);
}

void CajaFecha::ponDiaPendiente()
{
    const QDate d = date();
    if (!pendiente_ || !QDate::isValid(d.year(), d.month(), pendiente_))
        return;
    const Section parte = currentSection();
    setDate(QDate(d.year(), d.month(), pendiente_));
    pendiente_ = 0;
    setSelectedSection(parte);
}

void CajaFecha::focusInEvent(QFocusEvent *e)
{
    dia_.clear();
    pendiente_ = 0;
    // Back from a message or the calendar, what was typed is still judged.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        tecleo_.clear();
    QDateEdit::focusInEvent(e);
    // A date is typed from its day, whichever way the focus came.
    if (e->reason() == Qt::BacktabFocusReason)
        setSelectedSection(sectionAt(0));
}

void CajaFecha::focusOutEvent(QFocusEvent *e)
{
    QDateEdit::focusOutEvent(e);
    // Left by a click elsewhere: judged as Tab judges it.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        AceptaTecleo();
}

void CajaFecha::keyPressEvent(QKeyEvent *e)
{
    const QScopedValueRollback<bool> enTecla(enTecla_, e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab);
    const QString texto = e->text();
    const bool cifra = texto.size() == 1 && texto[0].isDigit();
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!AceptaTecleo()) {
            e->accept();
            return;
        }
        break;
    // Keys that edit or move within the box: from here it holds what it shows.
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        tecleo_.clear();
        break;
    default:
        // A letter the box would let fall is typed too: the date is none.
        if (cifra || esSeparador(texto) || (texto.size() == 1 && texto[0].isPrint() && !texto[0].isSpace()
                                            && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))) {
            if (tecleo_.isEmpty()) {
                desde_ = currentSection();
                previa_ = date();
            }
            tecleo_ += texto;
        }
        break;
    }
    if (currentSection() != DaySection)
        dia_.clear();
    if (cifra && currentSection() == DaySection) {
        dia_ += texto;
        const QDate d = date();
        const int dia = dia_.toInt();
        // A 3 over February would be taken as the whole day: it waits for
        // the digit after it, as over a longer month.
        if (dia_.size() == 1 && dia == 3 && d.daysInMonth() < 30) {
            setDate(QDate(d.year(), d.month(), 3));
            setSelectedSection(DaySection);
            e->accept();
            return;
        }
        if (dia_.size() == 2 && dia > d.daysInMonth() && dia <= 31) {
            // The box would refuse it: the month's last day shown, the day
            // kept, and the month next, as after a whole day.
            dia_.clear();
            pendiente_ = dia;
            setDate(QDate(d.year(), d.month(), d.daysInMonth()));
            setSelectedSection(MonthSection);
            e->accept();
            return;
        }
        if (dia_.size() >= 2)
            dia_.clear();
    }
    // The 3 kept waiting is the whole day when a separator follows it.
    if (dia_.size() == 1 && currentSection() == DaySection && esSeparador(texto)) {
        dia_.clear();
        setSelectedSection(MonthSection);
        e->accept();
        return;
    }
    // The month or year typed after such a day: once the part is whole, the
    // day goes in if that month has it.
    if (pendiente_ && cifra) {
        const Section antes = currentSection();
        QDateEdit::keyPressEvent(e);
        if (currentSection() != antes || linea_->cursorPosition() >= linea_->text().size())
            ponDiaPendiente();
        return;
    }
    if (esSeparador(texto)) {
        const int donde = linea_->hasSelectedText() ? linea_->selectionStart() : linea_->cursorPosition();
        // Right after a separator: the full part before it moved the box on.
        if (donde > 0 && donde <= linea_->text().size() && !linea_->text().at(donde - 1).isDigit()) {
            e->accept();
            return;
        }
    }
    QDateEdit::keyPressEvent(e);
}

bool CajaFecha::focusNextPrevChild(bool siguiente)
{
    // A separator the box takes as the end of a part moves to the next part.
    if (enTecla_)
        return QDateEdit::focusNextPrevChild(siguiente);
    // Not from part to part: a day typed alone and Tab go on to the next box.
    // A date that is none keeps the focus.
    if (!AceptaTecleo())
        return true;
    return QWidget::focusNextPrevChild(siguiente);
}

} // namespace torvex::ui
