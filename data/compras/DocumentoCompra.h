#pragma once

#include "data/Esquema.h"

#include <QString>
#include <QStringList>

namespace torvex::data {

// What tells the purchase document kinds apart: their names and the link
// fields that close the header. Everything else (every field's type, size and
// position, the indexes and their flags) is one layout shared by all of
// them, because documents are copied from one kind to another field by
// position.
struct ClaseDocumentoCompra {
    QString cabecera;         // header table and index names: <cabecera>Tabla, <cabecera>NumIndice, ...
    QString prefijoCabecera;  // header fields: <prefijo>Numero, ...
    QStringList enlaces;      // the five last header fields (Text 15), full names
    QString lineas;           // lines table and index: <lineas>Lineas, <lineas>LineaIndice
    QString prefijoLineas;    // line fields: <prefijo>Numero, ...
};

// The header table (66 fields, 3 indexes) and the lines table (24 fields,
// 1 index) of a kind.
EsquemaFichero EsquemaDocumentoCompra(const ClaseDocumentoCompra &clase);

// The layout a kind's upgrade follows: its create leaves out the header's
// free fields <libres>CampoLibreTexto1..5 (Text 35), ...Double1..5 and
// ...Memo1..5, and the company's upgrade appends them.
EsquemaFichero ConLibresDeCompra(EsquemaFichero creacion, const QString &libres);

} // namespace torvex::data
