/*
 * Fills one table of the new file from the same table of an earlier one and writes the outcome
 * into the shared InformeTraspaso. CopiaTabla first tries a single append inside our own layer;
 * without such a file, or when that append throws, it hands over to CopiaFilas, which goes record
 * by record. Both routes find the amount fields through camposMoneda and must give the same
 * figures, so the SQL cases in CopiaTabla and the branches of CambiaMoneda have to change
 * together.
 */
#include "programs/Update_Torvex_3/CopiaTablas.h"

#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "session/inicio/CatalogoFicheros.h"

#include <QFileInfo>

#include <cmath>
#include <optional>
#include <vector>

namespace torvex::actualizacion {

namespace {

constexpr int MotivosPorTabla = 5;

// Null and text that does not convert to a number both become 0, so the exchange can compare with
// 0 without further checks.
double comoImporte(const QVariant &v)
{
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

// The reference points into informe.tablas, so it is good only until the next append to that list;
// fill the entry before asking for another.
RecuentoTabla &recuento(InformeTraspaso &informe, const QString &paso, const QString &tabla)
{
    RecuentoTabla r;
    r.paso = paso;
    r.tabla = tabla;
    informe.tablas.append(r);
    return informe.tablas.last();
}

// A reason already noted is not repeated: a thousand rows refused for one cause leave one entry,
// and the limit counts distinct texts.
void anotaMotivo(RecuentoTabla &r, const QString &motivo)
{
    if (r.motivos.size() < MotivosPorTabla && !r.motivos.contains(motivo))
        r.motivos << motivo;
}

// The fields whose figures change places: the two sides the new table
// declares in pesetas (the debit, then the credit, in its layout's order)
// and the one it declares in euros.
struct CamposMoneda {
    QString debe, haber, moneda;
};

// Those of `tabla` in the new file, as the suite's layout of that file
// declares them; nothing when it declares no such three. An earlier
// installation wrote its files' names in capitals.
std::optional<CamposMoneda> camposMoneda(const dao::DatabaseRef &destino, const QString &tabla)
{
    // The catalogue is asked by bare file name, without the folder. Company files come before
    // general ones, and an exact match in either group wins over any similar name.
    const QString nombre = QFileInfo(destino->name()).fileName();
    const session::FicheroConocido *f = nullptr;
    for (const bool deEmpresa : {true, false})
        if (!f)
            f = session::CatalogoFicheros::Busca(nombre, deEmpresa);
    for (const bool deEmpresa : {true, false})
        if (!f)
            f = session::CatalogoFicheros::Parecido(nombre, deEmpresa);
    if (!f)
        return std::nullopt;
    for (const data::TablaEsquema &t : f->esquema) {
        if (t.nombre.compare(tabla, Qt::CaseInsensitive) != 0)
            continue;
        QStringList pesetas, euros;
        for (const data::CampoEsquema &c : t.campos)
            if (c.clase == data::ClaseCifra::ImportePesetas)
                pesetas << c.nombre;
            else if (c.clase == data::ClaseCifra::ImporteEuros)
                euros << c.nombre;
        // Exactly two peseta fields and one euro field are needed. With any other count there is
        // no telling which figures belong together, and the caller copies the values as they are.
        if (pesetas.size() == 2 && euros.size() == 1)
            return CamposMoneda{pesetas[0], pesetas[1], euros[0]};
    }
    return std::nullopt;
}

} // namespace

qint64 InformeTraspaso::Copiadas() const
{
    qint64 n = 0;
    for (const RecuentoTabla &t : tablas)
        n += t.copiadas;
    return n;
}

qint64 InformeTraspaso::Rechazadas() const
{
    qint64 n = 0;
    for (const RecuentoTabla &t : tablas)
        n += t.rechazadas;
    return n;
}

QString InformeTraspaso::Texto() const
{
    QString s;
    for (const RecuentoTabla &t : tablas) {
        s += QStringLiteral("%1 / %2: %3 copiados, %4 rechazados")
                 .arg(t.paso.trimmed(), t.tabla)
                 .arg(t.copiadas)
                 .arg(t.rechazadas);
        // Reasons can appear beside 0 rejected: a field that refused its value leaves a reason
        // although its row was copied.
        if (!t.motivos.isEmpty())
            s += QStringLiteral(" (%1)").arg(t.motivos.join(QStringLiteral("; ")));
        s += QStringLiteral("\r\n");
    }
    for (const PasoFallido &f : fallos)
        s += QStringLiteral("FALLO %1: %2\r\n").arg(f.paso.trimmed(), f.motivo);
    s += QStringLiteral("Total: %1 registros copiados, %2 rechazados, %3 pasos fallidos\r\n")
             .arg(Copiadas())
             .arg(Rechazadas())
             .arg(fallos.size());
    return s;
}

int ValorBarra(qint64 k, qint64 n, int actual)
{
    if (n - 1 == 0)
        return actual;
    // With 201 records, the first gives 0.5 and shows 0, the third gives 1.5 and shows 2. The last
    // record always passes 100, as k is then larger than n - 1 (2 of 2 gives 200), hence the cap.
    const double v = std::nearbyint(100.0 * double(k) / double(n - 1)); // halves to even
    return v > 100.0 ? 100 : int(v);
}

void CambiaMoneda(QVariant &debe, QVariant &haber, QVariant &moneda)
{
    // All three are read before any is written, since the exchange overwrites its own sources.
    // They are also stored back as numbers when nothing changes places, so a Null leaves here as
    // 0.
    const double d = comoImporte(debe), h = comoImporte(haber), m = comoImporte(moneda);
    debe = d;
    haber = h;
    moneda = m;
    // Debit 1000, credit 0, currency 6 become 6, 0, 1000; debit 0, credit 500, currency 3 become
    // 0, 3, 500. If both sides hold an amount, the debit is exchanged and the credit stays.
    if (d != 0.0) {
        debe = m;
        moneda = d;
    } else if (h != 0.0) {
        haber = m;
        moneda = h;
    }
}

void CopiaTabla(exchange::BaseOrigen &origen, dao::Database *propia, const dao::DatabaseRef &destino,
                const QString &tabla, bool cambiaMoneda, const QString &paso, const BarraTraspaso &barra,
                InformeTraspaso &informe)
{
    if (propia) {
        // A file of our own layer whose values all fit goes over in one
        // statement; anything else (a table it lacks, a field that would not
        // take a value, no amounts to exchange) row by row, each refusal with
        // its reason.
        std::vector<std::pair<QString, QString>> calculados;
        if (const std::optional<CamposMoneda> c = cambiaMoneda ? camposMoneda(destino, tabla) : std::nullopt) {
            // Mirrors comoImporte for Null: without the COALESCE, a comparison with a Null debit
            // would be neither true nor false and the CASE would take the wrong branch.
            const auto valor = [](const QString &campo) { return QStringLiteral("COALESCE(o.%1, 0)").arg(campo); };
            const QString d = valor(c->debe), h = valor(c->haber), m = valor(c->moneda);
            calculados = {
                {c->debe, QStringLiteral("CASE WHEN %1 <> 0 THEN %2 ELSE %1 END").arg(d, m)},
                {c->haber, QStringLiteral("CASE WHEN %1 = 0 AND %2 <> 0 THEN %3 ELSE %2 END").arg(d, h, m)},
                {c->moneda, QStringLiteral("CASE WHEN %1 <> 0 THEN %1 WHEN %2 <> 0 THEN %2 ELSE %3 END").arg(d, h, m)},
            };
        }
        try {
            qint64 rechazadas = 0;
            const qint64 copiadas = destino->AppendFrom(tabla, *propia, tabla, calculados, rechazadas);
            // Entered only once the append has returned. Had it thrown, an entry made earlier
            // would stay in the report beside the one CopiaFilas adds for the same table.
            RecuentoTabla &r = recuento(informe, paso, tabla);
            r.leidas = copiadas + rechazadas;
            r.copiadas = copiadas;
            r.rechazadas = rechazadas;
            if (rechazadas > 0)
                anotaMotivo(r, QStringLiteral("clave duplicada o valor requerido vacío"));
            // One statement has no intermediate progress to show, so the bar goes straight to the
            // end, and stays put for an empty table.
            if (barra && r.leidas > 0)
                barra(100);
            return;
        } catch (const dao::Error &) {
        }
    }
    std::unique_ptr<exchange::TablaOrigen> t = origen.Tabla(tabla);
    if (!t)
        return; // the earlier installation never had it
    CopiaFilas(*t, destino, tabla, cambiaMoneda, paso, barra, informe);
}

void CopiaFilas(exchange::TablaOrigen &origen, const dao::DatabaseRef &destino, const QString &tabla,
                bool cambiaMoneda, const QString &paso, const BarraTraspaso &barra, InformeTraspaso &informe)
{
    dao::RecordsetRef rs;
    try {
        // Opened before the count is created, so a table the new file lacks shows up as a failed
        // step and not also as a line of zeros.
        rs = destino->OpenRecordset(tabla, dao::RecordsetType::Table);
    } catch (const dao::Error &e) {
        informe.fallos.append({paso, QStringLiteral("la tabla %1 no se pudo abrir en el nuevo fichero (%2)")
                                         .arg(tabla, e.description())});
        return;
    }
    RecuentoTabla &r = recuento(informe, paso, tabla);

    // Each earlier field and the new field of its name, found once.
    const QStringList campos = origen.Campos();
    // Runs parallel to campos: the index of the new field, or -1 for an earlier field with no
    // counterpart, which the row loop skips.
    std::vector<int> posicion;
    // Positions among the earlier table's fields, not the new one's: they index valores, where the
    // exchange takes place before anything is written.
    std::optional<int> debe, haber, moneda;
    const std::optional<CamposMoneda> cm = cambiaMoneda ? camposMoneda(destino, tabla) : std::nullopt;
    for (int i = 0; i < campos.size(); ++i) {
        const QString &c = campos[i];
        posicion.push_back(rs->hasField(c) ? rs->fieldIndex(c) : -1);
        if (!cm)
            continue;
        if (c.compare(cm->debe, Qt::CaseInsensitive) == 0)
            debe = i;
        else if (c.compare(cm->haber, Qt::CaseInsensitive) == 0)
            haber = i;
        else if (c.compare(cm->moneda, Qt::CaseInsensitive) == 0)
            moneda = i;
    }
    // An earlier table lacking any of the three fields is copied without exchange, since moving
    // one figure needs a place for the other.
    const bool cambia = cambiaMoneda && debe && haber && moneda;

    const qint64 filas = origen.Filas();
    // Handed back to ValorBarra on each turn, so a table of one record keeps the bar at 0.
    int valorBarra = 0;
    std::vector<QVariant> valores(size_t(campos.size()));
    try {
        dao::UnitOfWork unidad(destino);
        origen.Primero();
        while (!origen.Fin()) {
            ++r.leidas;
            valorBarra = ValorBarra(r.leidas, filas, valorBarra);
            if (barra)
                barra(valorBarra);
            for (int i = 0; i < campos.size(); ++i)
                valores[size_t(i)] = origen.Valor(campos[i]);
            if (cambia)
                CambiaMoneda(valores[size_t(*debe)], valores[size_t(*haber)], valores[size_t(*moneda)]);
            // Errors of a single row are caught here, inside the unit of work, so that one refusal
            // does not lose the rows around it.
            try {
                rs->AddNew();
                for (size_t i = 0; i < valores.size(); ++i) {
                    if (posicion[i] < 0)
                        continue;
                    // Caught for the field alone: the row goes on without that value and still
                    // counts as copied if Update accepts it.
                    try {
                        rs->setValue(posicion[i], valores[i]);
                    } catch (const dao::Error &e) {
                        anotaMotivo(r, QStringLiteral("campo %1: %2").arg(campos[int(i)], e.description()));
                    }
                }
                rs->Update();
                ++r.copiadas;
            } catch (const dao::Error &e) {
                // CancelUpdate may fail in its turn; that error is swallowed so the row is still
                // counted and the original reason noted.
                try {
                    rs->CancelUpdate();
                } catch (const dao::Error &) {
                }
                ++r.rechazadas;
                anotaMotivo(r, e.description());
            }
            try {
                origen.Siguiente();
            } catch (...) {
                // Without a next row the same one would come back for ever.
                informe.fallos.append({paso, QStringLiteral("la tabla %1 no se pudo leer más allá del registro %2")
                                                 .arg(tabla)
                                                 .arg(r.leidas)});
                break;
            }
        }
        // Also reached after the break above: the rows read before the failure are kept, and the
        // failed step tells that the table is incomplete.
        unidad.commit();
    } catch (const dao::Error &e) {
        informe.fallos.append(
            {paso, QStringLiteral("la tabla %1 no se pudo grabar (%2)").arg(tabla, e.description())});
        // Without the commit no row counts as copied: 490 copied and 10 rejected turn into 0 and
        // 500, so the total does not claim rows that were not saved.
        r.rechazadas += r.copiadas;
        r.copiadas = 0;
    }
    try {
        rs->Close();
    } catch (const dao::Error &) {
    }
}

} // namespace torvex::actualizacion
