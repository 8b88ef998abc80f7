#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "session/busqueda/ConsultaBusqueda.h"

#include <QList>
#include <QString>

#include <optional>

namespace torvex::session {

// Where the code of a chosen row goes.
enum class DestinoBusqueda { CodigoSeleccionado, ValorSeleccionado, Ninguno };

// A lookup kind: its caption, the open database and table it lists, where
// its choice goes and the index it makes current for the caller's Seek.
struct TipoBusquedaDef {
    int tipo = 0;
    QString titulo;
    DestinoBusqueda destino = DestinoBusqueda::CodigoSeleccionado;
    dao::DatabaseRef *base = nullptr;
    dao::RecordsetRef *tabla = nullptr;
    QString indice;
};

// What changes a list besides its kind: the sort box, the family chosen,
// the company and appearance options, and the series of the main toolbar.
struct OpcionesBusqueda {
    bool marcado = false;         // the sort box is ticked
    QString familia;              // family code of the article kinds; "" every family
    bool ocultarObsoletos = false;
    bool suDocumento = false;     // show the party's own document number
    QString serie;
};

// A kind a program lists besides the fixed ones: its definition, its list
// as the system writes it and the list's letter column. It has neither a
// search nor a sort box.
struct TipoBusquedaPropio {
    TipoBusquedaDef def;
    QString lista;
    int letra = 1;
};
// Adds the kind until it is withdrawn; false, and nothing added, for the
// number of a fixed kind.
bool AnadeTipoBusqueda(const TipoBusquedaPropio &t);
void QuitaTipoBusqueda(int tipo);

// Every kind, in number order.
QList<int> TiposDeBusqueda();
// nullptr for a number that is no kind.
const TipoBusquedaDef *DefinicionBusqueda(int tipo);

// The kind's full list; nothing for a number that is no kind.
std::optional<ConsultaBusqueda> ConsultaLista(int tipo, const OpcionesBusqueda &o);
// The kind's search by description for a text typed exactly as given
// (blanks included, every character taken as itself); nothing for the kinds
// that have no search.
std::optional<ConsultaBusqueda> ConsultaBuscar(int tipo, const OpcionesBusqueda &o, const QString &texto);

// The caption with the list's count: "  Búsqueda de almacenes  4 Registros".
QString TituloConRegistros(int tipo, qint64 registros);

// The sort box of a kind: whether it is shown, and the caption beside it.
bool MuestraOrden(int tipo);
QString TextoOrden(int tipo);

// The kinds of articles, which filter by family.
bool EsTipoArticulos(int tipo);

} // namespace torvex::session
