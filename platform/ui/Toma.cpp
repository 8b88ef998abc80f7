/*
 * Keeps, on the control itself, what kind of input it takes, and reads or writes its text by that
 * kind. Figures and codes are declared through the calls of VigiaCifras; free text is a dynamic
 * property, kTextoLibre. An editable list is swapped for its inner line box both when declaring
 * and when asking, so the two meet on the same widget. A box has to be declared before CifraDe can
 * read it, since without a kind it yields nothing.
 */
#include "platform/ui/Toma.h"

#include "platform/core/Codigos.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/Formats.h"
#include "platform/ui/VigiaCifras.h"

#include <QComboBox>
#include <QLineEdit>

namespace torvex::ui {

namespace {

// An editable list's box is where it is typed.
QWidget *dondeSeTeclea(QWidget *control)
{
    // A list that is not editable has no line box and stands for itself, and a null control comes
    // back null, which the callers test.
    if (auto *lista = qobject_cast<QComboBox *>(control); lista && lista->lineEdit())
        return lista->lineEdit();
    return control;
}

const QWidget *dondeSeTeclea(const QWidget *control)
{
    if (auto *lista = qobject_cast<const QComboBox *>(control); lista && lista->lineEdit())
        return lista->lineEdit();
    return control;
}

} // namespace

TipoCodigo Codigo(const QString &clase, int ancho)
{
    return TipoCodigo{clase, ancho};
}

void LeeCodigo(QLineEdit *caja, const TipoCodigo &tipo, BuscaCodigo busca)
{
    VigilaCodigo(caja, tipo, std::move(busca));
}

void LeeTexto(QWidget *control)
{
    if (QWidget *w = dondeSeTeclea(control)) {
        // TomaDe asks for a figure or a code before free text, so an earlier declaration left in
        // place would win over this one.
        OlvidaCifraYCodigo(w);
        w->setProperty(kTextoLibre, true);
    }
}

void LeeComo(QComboBox *lista, const TipoCifra &tipo)
{
    if (lista && lista->lineEdit())
        LeeComo(lista->lineEdit(), tipo);
}

void LeeCodigo(QComboBox *lista, const TipoCodigo &tipo, BuscaCodigo busca)
{
    if (lista && lista->lineEdit())
        LeeCodigo(lista->lineEdit(), tipo, std::move(busca));
}

void OlvidaToma(QWidget *control)
{
    QWidget *w = dondeSeTeclea(control);
    if (!w)
        return;
    // An invalid QVariant removes the dynamic property instead of storing a value.
    w->setProperty(kTextoLibre, QVariant());
    OlvidaCifraYCodigo(w);
}

std::optional<Toma> TomaDe(const QWidget *control)
{
    if (!control)
        return std::nullopt;
    // Tested first: a date box answers by its class, whatever was declared on it.
    if (qobject_cast<const CajaFecha *>(control))
        return Toma{Fecha()};
    const QWidget *w = dondeSeTeclea(control);
    if (const std::optional<TipoCifra> cifra = TipoDeCaja(w))
        return Toma{*cifra};
    if (const std::optional<TipoCodigo> codigo = CodigoDeCaja(w))
        return Toma{*codigo};
    if (w->property(kTextoLibre).toBool())
        return Toma{TextoLibre{}};
    return std::nullopt;
}

std::optional<double> CifraDe(const QLineEdit *caja)
{
    const std::optional<TipoCifra> tipo = caja ? TipoDeCaja(caja) : std::nullopt;
    if (!tipo)
        return std::nullopt;
    return LeeTecleado(caja->text(), *tipo);
}

double CifraOCero(const QLineEdit *caja)
{
    return CifraDe(caja).value_or(0.0);
}

QString TextoDeCifra(double valor, const TipoCifra &tipo, int decimales)
{
    switch (tipo.clase) {
    case TipoCifra::Clase::Fecha:
        return tipo.diaYMes ? QString() : FormateaFecha(QDate::fromJulianDay(qint64(valor)));
    case TipoCifra::Clase::Hora:
        // The value counts minutes from midnight: 570 becomes 34,200,000 ms, 09:30. A fraction of
        // a minute is dropped.
        return FormateaHora(QTime::fromMSecsSinceStartOfDay(int(valor) * 60000));
    case TipoCifra::Clase::Entero:
        return FormateaNumero(valor, QStringLiteral("0"));
    case TipoCifra::Clase::Importe:
    case TipoCifra::Clase::Cantidad:
    case TipoCifra::Clase::Porcentaje:
        break;
    }
    // The caller may ask for fewer decimals than the kind has, not more: with a kind of 2, asking
    // 0 gives 0 and asking 4 gives 2. A negative count means the kind's own.
    return FormateaNumero(valor, MascaraImporte(decimales < 0 ? tipo.decimales : std::min(decimales, tipo.decimales)));
}

void MuestraCifra(QLineEdit *caja, double valor, int decimales)
{
    if (!caja)
        return;
    const std::optional<TipoCifra> tipo = TipoDeCaja(caja);
    // A box with no declared figure still shows the value, with 2 decimals unless told otherwise
    // and no kind to cap them.
    caja->setText(tipo ? TextoDeCifra(valor, *tipo, decimales)
                       : FormateaNumero(valor, MascaraImporte(decimales < 0 ? 2 : decimales)));
}

QString RellenaCodigo(const QString &tecleado, const TipoCodigo &tipo)
{
    // Trimmed before measuring, so blanks around a code do not count towards its width.
    const QString t = tecleado.trimmed();
    // Longer than its field, it is left as typed for the lookup to refuse.
    if (!CodigoCabe(t, tipo.ancho))
        return t;
    return RELLENACODIGO(t, tipo.ancho);
}

QString LeeRespuesta(const Toma &toma, const QString &tecleado, QString *motivo)
{
    if (motivo)
        motivo->clear();
    if (const auto *cifra = std::get_if<TipoCifra>(&toma)) {
        // Only the reason is wanted here; the figure read is dropped and the text goes back even
        // when it is none, so the caller has to look at `motivo`.
        LeeTecleado(tecleado, *cifra, motivo);
        return tecleado.trimmed();
    }
    if (const auto *codigo = std::get_if<TipoCodigo>(&toma))
        return RellenaCodigo(tecleado, *codigo);
    return tecleado;
}

QString CodigoDe(const QLineEdit *caja)
{
    if (!caja)
        return QString();
    const std::optional<TipoCodigo> tipo = CodigoDeCaja(caja);
    return tipo ? RellenaCodigo(caja->text(), *tipo) : caja->text().trimmed();
}

} // namespace torvex::ui
