#pragma once

#include "documents/motor/RegistroDocumento.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace torvex::documents {

class Documento;

// What the loaders of stored documents share: each step stands alone, and
// a field without a value leaves its control as the clearing left it.

// A row as the loaders read it: the current row of a recordset, or a row
// gathered in memory before it is ever stored (its field names in
// capitals). A field the row lacks reads as no value.
class FilaLeida
{
public:
    using Valores = QHash<QString, QVariant>;
    FilaLeida(const dao::Recordset &rs) : rs_(&rs) {}
    FilaLeida(const Valores &v) : valores_(&v) {}
    QVariant value(const QString &campo) const;

private:
    const dao::Recordset *rs_ = nullptr;
    const Valores *valores_ = nullptr;
};

// Runs one step; one that fails leaves what it would have written.
void PasoCarga(const std::function<void()> &paso);

// A field's value as a box shows it, to `muestra`; nothing without a value.
void CampoMostrado(const FilaLeida &rs, const QString &campo, const std::function<void(const QString &)> &muestra);
// A field into the cell of a line's member.
void CampoACelda(Documento &d, const FilaLeida &rs, const QString &campo, int fila, const MiembroLinea &miembro);

// A row kept apart from its recordset (names in capitals): what a load read
// of the files, shown once it has let them go.
FilaLeida::Valores CopiaFila(const dao::Recordset &rs);

// The commission row of a stored line (its number, article and line, the
// document's kind and the toolbar's series); nothing without one.
std::optional<FilaLeida::Valores> LeeComision(const Documento &d, const FilaLeida &linea, const QString &prefijoLineas);
// Its rate and amount into columns 19 and 18, when it is of one of the
// kinds admitted; both cells stay as they are without one.
void ComisionACeldas(Documento &d, const std::optional<FilaLeida::Valores> &comision, int fila,
                     const QStringList &admitidos);

// What is kept beside a stored line, read with it.
struct AnexosLinea {
    std::optional<FilaLeida::Valores> extendido;
    std::optional<FilaLeida::Valores> comision;
};

// A stored document as one read of its files gave it.
struct DocumentoLeido {
    FilaLeida::Valores cabecera;
    dao::RecordsetRef lineas; // every line in line order, read whole; none when they could not be read
    std::vector<AnexosLinea> anexos; // one per line
    QByteArray huella;               // what a later save is checked against
};

// Where a kind of stored document is read from.
struct OrigenCarga {
    dao::Recordset &cabecera; // its header table
    QString indice;           // on number and series
    const dao::DatabaseRef &base;
    QString tablaLineas;
    QString prefijoLineas;
    QString tipo; // the kind of its image
    // Tables read beside the lines: their files join the one read.
    std::vector<dao::RecordsetRef *> tablasAnexas;
    std::function<AnexosLinea(const FilaLeida &cabecera, const FilaLeida &linea)> anexos;
};

// The document numbered `numero` in the toolbar's series: header, lines,
// what is kept beside each line and the image, in one read of one stored
// state of their files (the document's, the counters', where a save still
// following up keeps its record, and the annexed tables'), so that what a
// window shows is what its next save is checked against. Nothing when the
// series has no such document; the engine's error when the files cannot be
// read as one state.
std::optional<DocumentoLeido> LeeDocumentoGuardado(const OrigenCarga &origen, double numero);

// Where a load stands between its reads of the files: the header read, the
// lines read, what is kept beside them read (the image comes next). Empty
// but in tests, which let another workstation save there.
enum class LecturaCarga { Cabecera, Lineas, Anexos };
extern std::function<void(LecturaCarga)> EntreLecturasCarga;
void PasaLecturaCarga(LecturaCarga paso);

} // namespace torvex::documents
