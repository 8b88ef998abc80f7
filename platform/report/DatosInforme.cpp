/*
 * Holds a report's tables in memory and answers, record by record, what a field or formula is
 * worth. Carga copies the tables into packed bytes, and Une then joins them into registros_, a
 * flat list with one row number per table for each record and -1 where a table has no row. Anade
 * and Reordena rework that list afterwards. BuscaCampo and BuscaFormula resolve names to numbers,
 * which Registro uses to read values and run formulas. Carga empties registros_, so Une has to
 * follow it.
 */
#include "platform/report/DatosInforme.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"

#include <QDataStream>
#include <QDateTime>
#include <QFileInfo>

#include <cstring>

namespace torvex::report {

// Nulo stands for binary data here, which ranura refuses to formulas; field types without a case
// of their own count as numbers.
TipoValor TipoDeCampo(dao::FieldType t)
{
    switch (t) {
    case dao::FieldType::Text:
    case dao::FieldType::Memo:
        return TipoValor::Texto;
    case dao::FieldType::Boolean:
        return TipoValor::Logico;
    case dao::FieldType::Date:
        return TipoValor::FechaHora;
    case dao::FieldType::LongBinary:
        return TipoValor::Nulo;
    default:
        return TipoValor::Numero;
    }
}

namespace {

// The report engine reads in a workspace of its own, so that closing the
// program's databases never meets the engine's.
dao::Workspace &espacio()
{
    static dao::Workspace &ws = dao::DBEngine::instance().CreateWorkspace();
    return ws;
}

// The key a linked value is matched by: numbers by value, texts without
// regard to case, as the files compare them.
QString clave(const QVariant &v)
{
    // The leading letter keeps kinds apart: the text 5 gives t5 and the number 5 gives n5, so they
    // do not match, while a true Boolean and the number 1 both give n1. Seventeen digits are
    // enough to tell any two doubles apart.
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return QLatin1Char('t') + v.toString().toCaseFolded();
    case QMetaType::QDateTime:
        return QLatin1Char('f') + QString::number(v.toDateTime().toMSecsSinceEpoch());
    case QMetaType::Bool:
        return QLatin1Char('n') + QString::number(v.toBool() ? 1 : 0);
    default:
        return QLatin1Char('n') + QString::number(v.toDouble(), 'g', 17);
    }
}

enum Marca : char { Nulo, Texto, Real, Entero, Logico, FechaHora, Binario, Otro };

template <typename T> void pon(QByteArray &b, T v)
{
    b.append(reinterpret_cast<const char *>(&v), sizeof v);
}

template <typename T> T toma(const char *&p)
{
    T v;
    // Packed values follow one another without padding, so p may be unaligned for T; memcpy copes
    // with that.
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
}

// Appends a tag and then the content, with a length in front where the size varies: the text Sol
// takes 1 + 4 + 6 = 11 bytes. Integers come back as 64-bit and floats as double; a null is its tag
// alone, so its original type is lost.
void empaqueta(QByteArray &b, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        b.append(char(Nulo));
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::QString: {
        const QString t = v.toString();
        b.append(char(Texto));
        pon(b, qint32(t.size()));
        b.append(reinterpret_cast<const char *>(t.constData()), t.size() * qsizetype(sizeof(QChar)));
        return;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        b.append(char(Real));
        pon(b, v.toDouble());
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UChar:
        b.append(char(Entero));
        pon(b, v.toLongLong());
        return;
    case QMetaType::Bool:
        b.append(char(Logico));
        b.append(char(v.toBool()));
        return;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Day and milliseconds carry no time zone, so this short form is for valid local times;
        // other date-times go through QDataStream below.
        if (dt.timeSpec() == Qt::LocalTime && dt.isValid()) {
            b.append(char(FechaHora));
            pon(b, qint64(dt.date().toJulianDay()));
            pon(b, qint32(dt.time().msecsSinceStartOfDay()));
            return;
        }
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray a = v.toByteArray();
        b.append(char(Binario));
        pon(b, qint32(a.size()));
        b.append(a);
        return;
    }
    default:
        break;
    }
    QByteArray otro;
    QDataStream s(&otro, QIODevice::WriteOnly);
    s << v;
    b.append(char(Otro));
    pon(b, qint32(otro.size()));
    b.append(otro);
}

// Reads the value at p and moves p past it; with leer false only moves.
QVariant desempaqueta(const char *&p, bool leer)
{
    // Each branch must move p by exactly what empaqueta wrote for that tag, even when leer is
    // false, or the values after it in the row would be read from the wrong place.
    const Marca m = Marca(*p++);
    switch (m) {
    case Nulo:
        return {};
    case Texto: {
        const qint32 n = toma<qint32>(p);
        const char *inicio = p;
        p += qsizetype(n) * qsizetype(sizeof(QChar));
        if (!leer)
            return {};
        QString t(n, Qt::Uninitialized);
        std::memcpy(static_cast<void *>(t.data()), inicio, size_t(n) * sizeof(QChar));
        return t;
    }
    case Real:
        return toma<double>(p);
    case Entero:
        return toma<qint64>(p);
    case Logico:
        return bool(*p++);
    case FechaHora: {
        const qint64 dia = toma<qint64>(p);
        const qint32 ms = toma<qint32>(p);
        return leer ? QVariant(QDateTime(QDate::fromJulianDay(dia), QTime::fromMSecsSinceStartOfDay(ms))) : QVariant();
    }
    case Binario:
    case Otro: {
        const qint32 n = toma<qint32>(p);
        const char *inicio = p;
        p += n;
        if (!leer)
            return {};
        if (m == Binario)
            return QByteArray(inicio, n);
        QVariant v;
        QDataStream s(QByteArray::fromRawData(inicio, n));
        s >> v;
        return v;
    }
    }
    return {};
}

int buscaTabla(const std::vector<DatosInforme::Tabla> &tablas, const QString &alias)
{
    for (size_t i = 0; i < tablas.size(); ++i)
        if (tablas[i].alias.compare(alias, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

} // namespace

// ficheros runs parallel to p.tablas, and a missing or blank path is reported as a file not found.
// On failure the databases opened so far are closed and error, if given, gets the message.
bool DatosInforme::Carga(const Plantilla &p, const std::vector<QString> &ficheros, QString *error)
{
    tablas_.clear();
    registros_.clear();
    std::vector<dao::DatabaseRef> abiertas;
    // Tables that share a file share one open database, found by its resolved path.
    QHash<QString, dao::DatabaseRef> porRuta;
    auto cierra = [&] {
        // Closes in reverse order of opening; an error from one Close is swallowed so that the
        // rest still get their turn.
        for (auto it = abiertas.rbegin(); it != abiertas.rend(); ++it) {
            try {
                (*it)->Close();
            } catch (const dao::Error &) {
            }
        }
    };
    for (size_t i = 0; i < p.tablas.size(); ++i) {
        const TablaPlantilla &tp = p.tablas[i];
        const QString ruta = i < ficheros.size() ? ficheros[i] : QString();
        Tabla t;
        t.alias = tp.alias;
        try {
            if (ruta.trimmed().isEmpty())
                throw dao::Error(dao::err::FileNotFound, tp.fichero);
            const QString resuelta = dao::DBEngine::resolvePath(ruta);
            dao::DatabaseRef db = porRuta.value(resuelta);
            if (!db) {
                db = espacio().OpenDatabase(resuelta, dao::OpenMode::ReadOnly);
                abiertas.push_back(db);
                porRuta.insert(resuelta, db);
            }
            if (!db->TableDefs().contains(tp.nombre)) {
                if (error)
                    *error = QStringLiteral("La tabla %1 no está en el fichero %2.")
                                 .arg(tp.nombre, QFileInfo(resuelta).fileName());
                cierra();
                return false;
            }
            dao::RecordsetRef rs = db->OpenRecordset(tp.nombre, dao::RecordsetType::Table);
            const int n = rs->fieldCount();
            for (int c = 0; c < n; ++c) {
                t.campos << rs->fieldName(c);
                t.tiposCampo.push_back(rs->fieldType(c));
                t.indice.add(rs->fieldName(c), c);
            }
            std::vector<QVariant> fila(static_cast<size_t>(n));
            while (!rs->eof()) {
                for (int c = 0; c < n; ++c)
                    fila[size_t(c)] = rs->value(c);
                t.anadeFila(fila);
                rs->MoveNext();
            }
            t.datos.squeeze();
            t.inicios.shrink_to_fit();
            rs->Close();
        } catch (const dao::Error &e) {
            if (error)
                *error = QStringLiteral("No se puede leer la tabla %1 del fichero %2: %3")
                             .arg(tp.alias, QFileInfo(ruta).fileName(), e.description());
            cierra();
            return false;
        }
        tablas_.push_back(std::move(t));
    }
    cierra();
    return true;
}

// Builds the records as a chain of left joins from one root table. The root is the template's
// principal table, else the source of the first link that no link leads to, else the first table:
// with links A to B and B to C, A is chosen.
void DatosInforme::Une(const Plantilla &p)
{
    registros_.clear();
    const int n = int(tablas_.size());
    if (n == 0)
        return;
    int raiz = p.principal.isEmpty() ? -1 : buscaTabla(tablas_, p.principal);
    if (raiz < 0) {
        for (const EnlacePlantilla &e : p.enlaces) {
            bool destino = false;
            for (const EnlacePlantilla &otro : p.enlaces)
                destino = destino || otro.a.compare(e.de, Qt::CaseInsensitive) == 0;
            if (!destino) {
                raiz = buscaTabla(tablas_, e.de);
                break;
            }
        }
    }
    if (raiz < 0)
        raiz = 0;

    std::vector<bool> unida(static_cast<size_t>(n), false);
    unida[size_t(raiz)] = true;
    const int filasRaiz = tablas_[size_t(raiz)].numeroFilas();
    // Record f occupies n places from f * n. With 3 tables, the root first and holding 2 rows, the
    // list starts as 0, -1, -1, 1, -1, -1.
    registros_.assign(size_t(filasRaiz) * size_t(n), -1);
    for (int f = 0; f < filasRaiz; ++f)
        registros_[size_t(f) * size_t(n) + size_t(raiz)] = f;

    // Each link joins a table to one already joined, in as many passes as the
    // chain of links needs; a link that points back is passed over.
    std::vector<bool> usado(p.enlaces.size(), false);
    // With B to C listed before A to B and A as root, the first pass joins B, the second C, and a
    // third finds nothing to do and ends the loop.
    for (bool avance = true; avance;) {
        avance = false;
        for (size_t l = 0; l < p.enlaces.size(); ++l) {
            const EnlacePlantilla &e = p.enlaces[l];
            const int de = buscaTabla(tablas_, e.de);
            const int a = buscaTabla(tablas_, e.a);
            // A table is joined once, by the first usable link to it, so links in a circle cannot
            // loop.
            if (usado[l] || de < 0 || a < 0 || !unida[size_t(de)] || unida[size_t(a)])
                continue;
            usado[l] = true;
            avance = true;
            unida[size_t(a)] = true;
            const Tabla &td = tablas_[size_t(de)];
            const Tabla &ta = tablas_[size_t(a)];
            std::vector<int> cd, ca;
            // camposA must have at least as many names as camposDe, as both are read at the same
            // k. An unknown field gives a negative column, which leaves that side's keys empty and
            // so without a match.
            for (int k = 0; k < e.camposDe.size(); ++k) {
                cd.push_back(td.indice.find(e.camposDe[k]));
                ca.push_back(ta.indice.find(e.camposA[k]));
            }
            auto claveFila = [](const Tabla &t, int fila, const std::vector<int> &campos) -> QString {
                QString k;
                for (int c : campos) {
                    if (c < 0)
                        return QString();
                    const QVariant v = t.valor(fila, c);
                    if (!v.isValid() || v.isNull())
                        return QString(); // a Null matches nothing
                    // The separator keeps the pairs ab, c and a, bc apart. It also makes a key of
                    // empty texts non-empty, which matters because an empty key means no match.
                    k += clave(v) + QChar(0x1f);
                }
                return k;
            };
            QHash<QString, std::vector<int>> indice;
            for (int f = 0; f < ta.numeroFilas(); ++f) {
                const QString k = claveFila(ta, f, ca);
                if (!k.isEmpty())
                    indice[k].push_back(f);
            }
            std::vector<int> nuevos;
            nuevos.reserve(registros_.size());
            for (size_t r = 0; r < registros_.size(); r += size_t(n)) {
                const auto inicio = registros_.begin() + std::ptrdiff_t(r);
                const int fila = registros_[r + size_t(de)];
                const QString k = fila >= 0 ? claveFila(td, fila, cd) : QString();
                const auto it = k.isEmpty() ? indice.constEnd() : indice.constFind(k);
                if (it == indice.constEnd()) {
                    nuevos.insert(nuevos.end(), inicio, inicio + n);
                    continue;
                }
                for (int m : *it) {
                    nuevos.insert(nuevos.end(), inicio, inicio + n);
                    // Fills the copy just added: record 4, -1 with matching rows 2 and 7 becomes
                    // 4, 2 and 4, 7. Without a match the record above was kept with its -1.
                    nuevos[nuevos.size() - size_t(n) + size_t(a)] = m;
                }
            }
            registros_ = std::move(nuevos);
        }
    }
    // A table no link reached does not multiply the records: its first row goes with each of them,
    // and an empty table stays at -1.
    for (int t = 0; t < n; ++t) {
        if (unida[size_t(t)] || tablas_[size_t(t)].numeroFilas() == 0)
            continue;
        for (size_t r = 0; r < registros_.size(); r += size_t(n))
            registros_[r + size_t(t)] = 0;
    }
}

// mismas[t] says that table t is the same on both sides, so its rows are not added again and its
// row numbers are kept. Tables are paired by position; a different count changes nothing.
void DatosInforme::Anade(const DatosInforme &otros, const std::vector<bool> &mismas)
{
    const size_t n = tablas_.size();
    if (otros.tablas_.size() != n || mismas.size() != n)
        return;
    std::vector<int> desplaza(n, 0);
    for (size_t t = 0; t < n; ++t) {
        if (mismas[t])
            continue;
        Tabla &aqui = tablas_[t];
        const Tabla &alli = otros.tablas_[t];
        desplaza[t] = aqui.numeroFilas();
        if (aqui.campos == alli.campos) {
            // With equal field lists the packed bytes can be copied whole. Taken before the
            // append, base shifts the other's row starts: with 500 bytes here, 0 and 40 become 500
            // and 540.
            const qint64 base = aqui.datos.size();
            aqui.datos += alli.datos;
            for (const qint64 i : alli.inicios)
                aqui.inicios.push_back(base + i);
            continue;
        }
        // A file of another year may lack a field or add one: matched by
        // name, a field only the other has added with no value in these rows.
        QStringList nuevos;
        for (int c = 0; c < alli.campos.size(); ++c)
            if (aqui.indice.find(alli.campos[c]) < 0)
                nuevos << alli.campos[c];
        // Existing rows are packed again with nulls for the added fields, because valor walks a
        // row value by value and would run into the next row if some were lacking. New fields go
        // at the end, so slots already handed out keep their column numbers.
        if (!nuevos.isEmpty()) {
            Tabla ampliada;
            ampliada.alias = aqui.alias;
            ampliada.campos = aqui.campos + nuevos;
            ampliada.tiposCampo = aqui.tiposCampo;
            for (const QString &c : nuevos)
                ampliada.tiposCampo.push_back(alli.tiposCampo[size_t(alli.indice.find(c))]);
            for (int c = 0; c < ampliada.campos.size(); ++c)
                ampliada.indice.add(ampliada.campos[c], c);
            std::vector<QVariant> fila(size_t(ampliada.campos.size()));
            for (int f = 0; f < aqui.numeroFilas(); ++f) {
                for (int c = 0; c < aqui.campos.size(); ++c)
                    fila[size_t(c)] = aqui.valor(f, c);
                ampliada.anadeFila(fila);
            }
            aqui = std::move(ampliada);
        }
        std::vector<int> deCampo;
        for (const QString &c : aqui.campos)
            deCampo.push_back(alli.indice.find(c));
        std::vector<QVariant> fila(deCampo.size());
        for (int f = 0; f < alli.numeroFilas(); ++f) {
            for (size_t c = 0; c < deCampo.size(); ++c)
                fila[c] = deCampo[c] < 0 ? QVariant() : alli.valor(f, deCampo[c]);
            aqui.anadeFila(fila);
        }
    }
    registros_.reserve(registros_.size() + otros.registros_.size());
    for (size_t i = 0; i < otros.registros_.size(); ++i) {
        const int f = otros.registros_[i];
        // i % n is the table this place belongs to. If 10 rows were here before, the other's row 3
        // becomes 13.
        registros_.push_back(f < 0 ? -1 : f + desplaza[i % n]);
    }
}

// valores must hold one value per field, in the order of campos. The start is noted before
// packing, while datos.size() is still where the row begins.
void DatosInforme::Tabla::anadeFila(const std::vector<QVariant> &valores)
{
    inicios.push_back(datos.size());
    for (const QVariant &v : valores)
        empaqueta(datos, v);
}

// Walks over the values before the field, so later columns cost more to read. Out-of-range numbers
// give an invalid QVariant.
QVariant DatosInforme::Tabla::valor(int fila, int campo) const
{
    if (fila < 0 || fila >= numeroFilas() || campo < 0 || campo >= campos.size())
        return {};
    const char *p = datos.constData() + inicios[size_t(fila)];
    for (int c = 0; c < campo; ++c)
        desempaqueta(p, false);
    return desempaqueta(p, true);
}

// Nothing is compiled yet; BuscaFormula does that on first use. A formula's number is its position
// in this list, so references resolved against an earlier list must not be used with a new one.
void DatosInforme::FijaFormulas(const std::vector<FormulaPlantilla> &formulas)
{
    formulas_.clear();
    for (const FormulaPlantilla &f : formulas)
        formulas_.push_back({f.nombre, f.texto, nullptr, false, f.calculo, f.tipoCalculo});
}

// orden holds existing record numbers in their new order. With 2 tables, records 0, 5 and 1, 6
// under the order 1, 0 become 1, 6 and 0, 5. A number left out drops its record; a repeated one
// doubles it.
void DatosInforme::Reordena(const std::vector<int> &orden)
{
    const size_t n = tablas_.size();
    std::vector<int> nuevos;
    nuevos.reserve(orden.size() * n);
    for (int i : orden)
        nuevos.insert(nuevos.end(), registros_.begin() + std::ptrdiff_t(size_t(i) * n),
                      registros_.begin() + std::ptrdiff_t(size_t(i + 1) * n));
    registros_ = std::move(nuevos);
}

QVariant DatosInforme::valor(int registro, int ranura) const
{
    if (registro < 0 || registro >= NumeroRegistros() || ranura < 0 || ranura >= int(ranuras_.size()))
        return {};
    const Ranura &r = ranuras_[size_t(ranura)];
    const int f = fila(registro, r.tabla);
    if (f < 0)
        return {};
    return tablas_[size_t(r.tabla)].valor(f, r.campo);
}

QVariant DatosInforme::Crudo(int registro, int ranura) const
{
    return valor(registro, ranura);
}

std::optional<NombresFormula::Referencia> DatosInforme::BuscaCampo(const QString &tabla, const QString &campo,
                                                                  QString *motivo) const
{
    return ranura(tabla, campo, false, motivo);
}

std::optional<int> DatosInforme::BuscaCampoCrudo(const QString &tabla, const QString &campo, QString *motivo) const
{
    const auto r = ranura(tabla, campo, true, motivo);
    return r ? std::optional<int>(r->ranura) : std::nullopt;
}

std::optional<NombresFormula::Referencia> DatosInforme::ranura(const QString &tabla, const QString &campo, bool crudo,
                                                              QString *motivo) const
{
    const int t = buscaTabla(tablas_, tabla);
    if (t < 0) {
        if (motivo)
            *motivo = QStringLiteral("La tabla %1 no está en el informe.").arg(tabla);
        return std::nullopt;
    }
    const int c = tablas_[size_t(t)].indice.find(campo);
    if (c < 0) {
        if (motivo)
            *motivo = QStringLiteral("El campo {%1.%2} no existe en la tabla %1.").arg(tabla, campo);
        return std::nullopt;
    }
    const TipoValor tipo = TipoDeCampo(tablas_[size_t(t)].tiposCampo[size_t(c)]);
    if (tipo == TipoValor::Nulo && !crudo) {
        if (motivo)
            *motivo = QStringLiteral("El campo {%1.%2} guarda datos binarios y no se puede usar en una fórmula.")
                          .arg(tabla, campo);
        return std::nullopt;
    }
    // One slot per table and column, reused by later lookups; the dot keeps table 1, column 12
    // apart from table 11, column 2. New slots go at the end, so numbers already given to formulas
    // stay good.
    const QString k = QString::number(t) + QLatin1Char('.') + QString::number(c);
    int r = ranuraDe_.value(k, -1);
    if (r < 0) {
        r = int(ranuras_.size());
        ranuras_.push_back({t, c, tipo});
        ranuraDe_.insert(k, r);
    }
    return Referencia{r, tipo};
}

// Compiles a formula on its first lookup. Compila gets this object as its source of names, so a
// formula that uses another comes back here for it. If A uses B and B uses A, the second request
// for A finds compilando set and ends the recursion with a message.
std::optional<NombresFormula::Referencia> DatosInforme::BuscaFormula(const QString &nombre, QString *motivo) const
{
    for (size_t i = 0; i < formulas_.size(); ++i) {
        FormulaCampo &f = formulas_[i];
        if (f.nombre.compare(nombre, Qt::CaseInsensitive) != 0)
            continue;
        if (!f.compilada) {
            if (f.compilando) {
                if (motivo)
                    *motivo = QStringLiteral("La fórmula {@%1} se usa a sí misma.").arg(f.nombre);
                return std::nullopt;
            }
            f.compilando = true;
            ErrorFormula e;
            auto c = Formula::Compila(f.texto, *this, &e);
            // Cleared on failure too, so a later lookup tries again instead of reporting a circle.
            f.compilando = false;
            if (!c) {
                if (motivo)
                    *motivo = QStringLiteral("La fórmula {@%1} no es válida. %2").arg(f.nombre, e.Descripcion());
                return std::nullopt;
            }
            f.compilada = c;
        }
        // With calculo set, Registro::Formula returns its result and not the compiled formula's,
        // so the type announced has to be tipoCalculo.
        return Referencia{int(i), f.calculo ? f.tipoCalculo : f.compilada->Tipo()};
    }
    return NombresFormula::BuscaFormula(nombre, motivo);
}

// The field's type goes along with the value because an invalid QVariant, as for a missing row,
// carries none of its own.
Valor DatosInforme::Registro::Campo(int ranura) const
{
    const TipoValor tipo = ranura >= 0 && ranura < int(d_.ranuras_.size()) ? d_.ranuras_[size_t(ranura)].tipo
                                                                         : TipoValor::Nulo;
    return ValorDeCampo(d_.valor(r_, ranura), tipo);
}

// A null, a missing row and an unknown slot all count as null.
bool DatosInforme::Registro::CampoNulo(int ranura) const
{
    const QVariant v = d_.valor(r_, ranura);
    return !v.isValid() || v.isNull();
}

// Evaluated anew on each call, with this record as the source of the fields and formulas it uses.
// A formula not yet compiled gives an empty Valor.
Valor DatosInforme::Registro::Formula(int ranura) const
{
    if (ranura < 0 || ranura >= int(d_.formulas_.size()) || !d_.formulas_[size_t(ranura)].compilada)
        return {};
    const FormulaCampo &f = d_.formulas_[size_t(ranura)];
    const Valor v = f.compilada->Evalua(*this);
    return f.calculo ? f.calculo(v) : v;
}

} // namespace torvex::report
