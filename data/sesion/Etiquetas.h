#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <optional>

namespace torvex::data {

// Label-sheet layouts: "ETIQUETAS.MDB".
const EsquemaFichero &EsquemaEtiquetas();

extern dao::DatabaseRef BaseEtiquetas;
extern dao::RecordsetRef RsETIQUETAS;

void CreaBDEtiquetas();
void AbreBDEtiquetas();
void CierraBDEtiquetas();

// One label-sheet layout as the layout window holds it. Lengths in
// millimetres; a length or count with no value is one the user typed as
// something that is not a number, which a save leaves as the row had it.
struct DisenoEtiqueta {
    QString id;
    QString nombre;
    std::optional<double> papelAlto = 0, papelAncho = 0, margenVertical = 0, margenHorizontal = 0;
    std::optional<double> alto = 0, ancho = 0, separacionVertical = 0, separacionHorizontal = 0;
    std::optional<int> numeroVertical = 0, numeroHorizontal = 0;
    QString impresora;
    quint32 colorTexto = 986895;    // red, green and blue 15 each
    quint32 colorFondo = 16777215;  // white
    bool mostrarCodigo = false;
    bool mostrarDescripcion = false;
    bool mostrarPrecio = false;
    QString alineacion = QStringLiteral("Centrada");
    QString estiloBordes = QStringLiteral("(Ninguno)");
};

// The stored layout of exactly that code; nothing when none is stored
// (codes differ as typed: "1" is not "00001").
std::optional<DisenoEtiqueta> LeeDisenoEtiqueta(const QString &id);
// Replaces the stored layout of its code or adds it. A refused value or
// store is thrown as the engine's error and the row keeps what it had.
void GrabaDisenoEtiqueta(const DisenoEtiqueta &d);
// False when no layout of that code was stored or the engine refused.
bool BorraDisenoEtiqueta(const QString &id);
// Every stored layout, by name: what the lookup and the printing offer.
QList<DisenoEtiqueta> DisenosEtiqueta();

// A length or count cell as typed on a Spanish system: blank is 0, "2,5" is
// two and a half; nothing for a text that is not a number.
std::optional<double> MedidaDeCelda(const QString &celda);
std::optional<int> CuentaDeCelda(const QString &celda);

// The stored texts of alignment and border style as the barcode control's
// numbers (centred and no border for an unknown text).
int AlineacionDeTexto(const QString &texto);
int BordeDeEstilo(const QString &estilo);

} // namespace torvex::data
