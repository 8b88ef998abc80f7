#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QList>
#include <QString>

namespace torvex::data {

// ComprasAlbaranes<year>.MDB: the delivery notes received from suppliers of a fiscal year, headers and lines.
const EsquemaFichero &EsquemaComprasAlbaranes();

extern dao::DatabaseRef BaseComprasAlbaranes;
extern dao::RecordsetRef RsComprasAlbaranesTabla;
extern dao::RecordsetRef RsCOMPRASALBARANESLineas;

// The year is EjercicioActivo as it stands; none of the three says a word.
void CreaBDComprasAlbaranes();
void AbreBDComprasAlbaranes();
void CierraBDComprasAlbaranes();

// One line of a purchase delivery note as the barcode label printing lists it.
struct LineaAlbaranEtiquetas {
    QString codigo;
    QString descripcion;
    double precio = 0;
    double cantidad = 0;
};
// The lines of the note of that number and series, by line number. A note
// is keyed by both: notes of other series that share the number stay out.
QList<LineaAlbaranEtiquetas> LineasAlbaranParaEtiquetas(double numero, const QString &serie);

} // namespace torvex::data
