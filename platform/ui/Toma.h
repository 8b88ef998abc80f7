#pragma once

#include "platform/ui/LecturaCifras.h"

#include <QString>

#include <functional>
#include <optional>
#include <variant>

class QComboBox;
class QLineEdit;
class QWidget;

namespace torvex::ui {

// A code of a kind (an article's, a customer's, a bank's): digits typed
// short are filled out with zeros to its width as the box is left, however
// it is left (Tab, Shift+Tab, Enter, a click elsewhere, a button's shortcut),
// and only then looked up.
struct TipoCodigo {
    // What it names, as the user reads it: "artículo", "cliente", "banco".
    QString clase;
    // The width digits are filled out to.
    int ancho = 10;

    bool operator==(const TipoCodigo &) const = default;
};
TipoCodigo Codigo(const QString &clase, int ancho = 10);

// Text kept as typed: a name, an address, a note, a reference, a path.
struct TextoLibre {
    bool operator==(const TextoLibre &) const = default;
};

// What an editable control takes from the keyboard: every one says it once,
// where it is made, and the window gets what was typed only through it.
using Toma = std::variant<TipoCifra, TipoCodigo, TextoLibre>;

// What a code box does with the code it was left with, filled out: looks it
// up and shows what it names. False keeps the box and the focus (the lookup
// said why).
using BuscaCodigo = std::function<bool(const QString &codigo)>;

// The box takes a figure of `tipo` (VigiaCifras.h says how it is judged).
void LeeComo(QLineEdit *caja, const TipoCifra &tipo);
// The box takes a code of `tipo`: typed as digits, it is filled out as the
// box is left by any key or click, then `busca` is called with it (when the
// user typed since the box was entered).
void LeeCodigo(QLineEdit *caja, const TipoCodigo &tipo, BuscaCodigo busca = {});
// The control (a line box, an editable list, a text box) takes free text.
void LeeTexto(QWidget *control);
// An editable list takes a figure or a code as a box does.
void LeeComo(QComboBox *lista, const TipoCifra &tipo);
void LeeCodigo(QComboBox *lista, const TipoCodigo &tipo, BuscaCodigo busca = {});

// The control forgets what it was declared to take: as one made without a
// declaration (what the census of controls must find).
void OlvidaToma(QWidget *control);

// What the control was declared to take; nothing when it was not. The
// suite's date box takes a date; an editable list takes what its box takes.
std::optional<Toma> TomaDe(const QWidget *control);

// A figure box's value, read as its kind reads it: nothing when empty or
// none of its kind. What the window shows there (MuestraCifra) reads back.
std::optional<double> CifraDe(const QLineEdit *caja);
// The same, 0 when empty or none of its kind: where the box may be left
// empty for nothing, as a figure not given.
double CifraOCero(const QLineEdit *caja);
// Shows a figure in a figure box as its reader reads it: the session's
// separators, the kind's decimals (those `decimales` says when given).
void MuestraCifra(QLineEdit *caja, double valor, int decimales = -1);
// A figure written as a kind reads it.
QString TextoDeCifra(double valor, const TipoCifra &tipo, int decimales = -1);

// An answer typed to a question that takes `toma`, as it takes it: a code
// filled out, a figure or free text as typed. `motivo` says why it is no
// figure of its kind (empty when it is one, or nothing was typed).
QString LeeRespuesta(const Toma &toma, const QString &tecleado, QString *motivo);

// A code box's code as the box would leave it: digits filled out.
QString CodigoDe(const QLineEdit *caja);
// A code typed as `tipo` fills it out.
QString RellenaCodigo(const QString &tecleado, const TipoCodigo &tipo);

} // namespace torvex::ui
