#pragma once

#include "documents/motor/RegistroDocumento.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace torvex::documents {

struct TablasDocumento;
struct CampoCabecera;
struct CampoLinea;
enum class ValorCampo;

// What a road that stores a document without its window knows of it: the
// members of the record it fills. The writer stores those through its field
// table and leaves every other field as it stands (a new row leaves it
// empty); a line's member whose column the line marks as holding no number
// (`sinNumero`) is left too. The VAT summary's figures say it themselves:
// one the road does not give is none.
struct CamposConocidos {
    std::vector<QString CabeceraRegistro::*> cabecera;
    std::vector<Importe TotalesRegistro::*> totales;
    std::vector<MiembroLinea> lineas;
    bool todos = false; // it knows every field, as a window does

    bool Sabe(const CampoCabecera &c) const;
    bool Sabe(const CampoLinea &c) const;
};

// A field of a record being stored takes the value, or keeps what it held
// when the value does not fit it (too long, not a number, an empty text it
// does not allow): the rest of the record is still stored. Any other
// failure is a failure of the save and is thrown. Returns whether the field
// took the value.
bool AsignaCampo(dao::Recordset &rs, const QString &campo, const QVariant &valor);

// The text read as a number with the session's separators; a text that is
// not one (the empty text included) leaves the field as it was.
bool AsignaNumero(dao::Recordset &rs, const QString &campo, const QString &texto);

// The text of a box or cell into the field, as the field maps say it is
// stored. What an empty amount stores, and which box gives the party's
// reference, is the header writer's: here an amount is a number and the
// reference the text given.
void AsignaValor(dao::Recordset &rs, const QString &campo, ValorCampo valor, const QString &texto);

// The stored line of that key opened for editing, or a new one begun;
// `buscar` false: the caller knows none is stored, and one is begun.
void AbreLinea(dao::Recordset &lin, const QString &indice, double numero, double linea, const QString &serie,
               bool buscar = true);

// What a line takes from its record, as the line map gives it for the
// kind: its key (the row is its line number), article, units, prices, VAT,
// warehouse, detail, account and levy, and the sales lines' free numbers
// and dates. Its links to other documents are the writer's. With
// `conocidos`, only the members a road knows.
void CamposLinea(dao::Recordset &lin, const TablasDocumento &tablas, const LineaRegistro &l, double linea,
                 double numero, const QString &serie, const CamposConocidos *conocidos = nullptr);

} // namespace torvex::documents
