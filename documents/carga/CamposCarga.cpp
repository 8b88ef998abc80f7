/*
 * Reads stored documents and moves their fields into the document's line cells.
 * LeeDocumentoGuardado takes header, lines, annexes and fingerprint within one read transaction
 * and returns them as a DocumentoLeido; the small helpers show single fields, from a live
 * recordset or from a row copied by CopiaFila. PasoCarga wraps the display steps so that one bad
 * field does not stop the rest.
 */
#include "documents/carga/CamposCarga.h"

#include "data/companias/Comisiones.h"
#include "data/empresa/Contadores.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/stock/HuellaDocumento.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/dao/ReadTransaction.h"
#include "platform/ui/Formats.h"

#include <QDate>
#include <QDateTime>

namespace torvex::documents {

// Copied rows are keyed in capitals, as CopiaFila stores them, so lookups there ignore letter
// case: "comiComision" and "COMICOMISION" find the same value.
QVariant FilaLeida::value(const QString &campo) const
{
    if (rs_)
        return rs_->value(campo);
    // A field's name in capitals, made once per name rather than per read.
    thread_local QHash<QString, QString> mayusculas;
    auto it = mayusculas.constFind(campo);
    if (it == mayusculas.cend())
        it = mayusculas.insert(campo, campo.toUpper());
    return valores_->value(*it);
}

// Swallows std::exception and its descendants only; what the step did before the throw stays done.
void PasoCarga(const std::function<void()> &paso)
{
    try {
        paso();
    } catch (const std::exception &) {
    }
}

void CampoMostrado(const FilaLeida &rs, const QString &campo, const std::function<void(const QString &)> &muestra)
{
    PasoCarga([&] {
        // A null field leaves the target as it was instead of blanking it.
        const QVariant v = rs.value(campo);
        if (!v.isNull())
            muestra(TextoGuardado(v));
    });
}

void CampoACelda(Documento &d, const FilaLeida &rs, const QString &campo, int fila, const MiembroLinea &miembro)
{
    CampoMostrado(rs, campo, [&](const QString &texto) { MuestraTexto(d, fila, miembro, texto); });
}

// The copy does not depend on the cursor, so the row survives later seeks on the same recordset.
FilaLeida::Valores CopiaFila(const dao::Recordset &rs)
{
    FilaLeida::Valores v;
    const int n = rs.fieldCount();
    v.reserve(n);
    for (int i = 0; i < n; ++i)
        v.insert(rs.fieldName(i).toUpper(), rs.value(i));
    return v;
}

std::optional<FilaLeida::Valores> LeeComision(const Documento &d, const FilaLeida &lin, const QString &q)
{
    dao::Recordset *com = Tabla(data::RsCOMISIONESTAB);
    if (!com)
        return std::nullopt;
    std::optional<FilaLeida::Valores> fila;
    PasoCarga([&] {
        // The key values go in the field order of COMIREPINDICE: document number, article, line,
        // kind and series. A failure leaves fila empty, the same result as no match.
        com->setIndex(QStringLiteral("COMIREPINDICE"));
        com->Seek(QStringLiteral("="), {NumeroDeCampo(lin.value(q + QStringLiteral("Numero"))),
                                        lin.value(q + QStringLiteral("CodArticulo")).toString().trimmed(),
                                        NumeroDeCampo(lin.value(q + QStringLiteral("Linea"))),
                                        d.TipoDocumento.trimmed(), SerieBarra()});
        if (!com->noMatch())
            fila = CopiaFila(*com);
    });
    return fila;
}

void ComisionACeldas(Documento &d, const std::optional<FilaLeida::Valores> &comision, int fila,
                     const QStringList &admitidos)
{
    if (!comision)
        return;
    const FilaLeida com(*comision);
    PasoCarga([&] {
        // A commission is shown only when its kind is among admitidos; both cells share one step,
        // so a failure on the first also skips the second.
        const QString tipo = com.value(QStringLiteral("COMISIONESDOCUMENTO")).toString().trimmed();
        if (!admitidos.contains(tipo))
            return;
        MuestraTexto(d, fila, &LineaRegistro::comision,
                     TextoNumero(NumeroDeCampo(com.value(QStringLiteral("COMICOMISION")))));
        MuestraTexto(d, fila, &LineaRegistro::importeComision,
                     TextoNumero(NumeroDeCampo(com.value(QStringLiteral("COMIIMPCOMISION")))));
    });
}

std::optional<DocumentoLeido> LeeDocumentoGuardado(const OrigenCarga &o, double numero)
{
    // Every file a read below goes to, whichever handle it takes.
    std::vector<dao::DatabaseRef> bases{o.base, o.cabecera.database(), data::BaseContadores};
    if (const TablasDocumento *t = TablasDe(o.tipo.trimmed()))
        bases.push_back(*t->base);
    for (dao::RecordsetRef *tabla : o.tablasAnexas)
        if (const dao::Recordset *rs = Tabla(tabla))
            bases.push_back(rs->database());
    // The list of bases has to be complete by now: the reads from here down to the fingerprint run
    // inside this transaction.
    dao::ReadTransaction lectura(bases);

    o.cabecera.setIndex(o.indice);
    o.cabecera.Seek(QStringLiteral("="), {numero, SerieBarra()});
    if (o.cabecera.noMatch())
        return std::nullopt;
    DocumentoLeido l;
    l.cabecera = CopiaFila(o.cabecera);
    PasaLecturaCarga(LecturaCarga::Cabecera);

    const QString &q = o.prefijoLineas;
    try {
        // With table FACTURASLineas and prefix FACTURAS2 the filter reads FACTURAS2Numero = ? AND
        // FACTURAS2Canal = ?; names are spliced in, values are bound.
        l.lineas = o.base->OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2Numero = ? AND %2Canal = ? ORDER BY %2Linea")
                                             .arg(o.tablaLineas, q),
                                         dao::RecordsetType::Snapshot, {numero, SerieBarra()});
    } catch (const dao::Error &) {
    }
    PasaLecturaCarga(LecturaCarga::Lineas);

    if (l.lineas.isSet()) {
        const FilaLeida cabecera(l.cabecera);
        // One entry per line, in line order: anexos[2] belongs to the third line.
        for (; !l.lineas->eof(); l.lineas->MoveNext())
            l.anexos.push_back(o.anexos(cabecera, *l.lineas));
        l.lineas->MoveFirst();
    }
    PasaLecturaCarga(LecturaCarga::Anexos);
    l.huella = HuellaGuardada(o.tipo, numero, SerieBarra());
    return l;
}

// LeeDocumentoGuardado calls this, when set, after its header, lines and annexes steps and still
// inside the read transaction; an exception thrown by it ends the read.
std::function<void(LecturaCarga)> EntreLecturasCarga;

void PasaLecturaCarga(LecturaCarga paso)
{
    if (EntreLecturasCarga)
        EntreLecturasCarga(paso);
}

} // namespace torvex::documents
