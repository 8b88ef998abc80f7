#include "session/busqueda/ListaBusqueda.h"

#include "platform/core/Sesion.h"
#include "platform/dao/Collation.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "session/busqueda/TraduccionSql.h"

#include <QDateTime>

#include <algorithm>

namespace torvex::session {

namespace {

constexpr size_t PaginasGuardadas = 20;

dao::Params conMas(const QVariantList &valores, std::initializer_list<QVariant> mas)
{
    QVariantList v = valores;
    for (const QVariant &x : mas)
        v << x;
    return dao::Params(v);
}

} // namespace

QString TextoDeCelda(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Double:
    case QMetaType::Float: {
        QString t = QString::number(valor.toDouble(), 'g', 15);
        if (t.contains(u'e'))
            t = QString::number(valor.toDouble(), 'f', 2);
        return t.replace(u'.', sesion().DecimalDelSistema);
    }
    default:
        return valor.toString();
    }
}

bool ListaBusqueda::Abre(const dao::DatabaseRef &base, const ConsultaBusqueda &consulta, Modo modo)
{
    Vacia();
    base_ = base;
    consulta_ = consulta;
    modo_ = modo;
    porClave_ = consulta_.OrdenadaPorClave();
    try {
        if (!base_)
            throw dao::Error(dao::err::ObjectNotSet);
        if (modo_ == Modo::Contada) {
            auto rs = base_->OpenRecordset(consulta_.SqlCuenta(), dao::RecordsetType::Snapshot,
                                           dao::Params(consulta_.valores));
            filas_ = rs->value(0).toLongLong();
        }
        fin_ = false;
        if (!leePagina(0))
            throw dao::Error(dao::err::Generic);
        abierta_ = true;
        if (modo_ == Modo::Creciente)
            filas_ = qint64(paginas_[0].filas.size());
        fin_ = modo_ == Modo::Contada || filas_ < TamanoPagina;
        return true;
    } catch (const dao::Error &) {
        Vacia();
        return false;
    }
}

void ListaBusqueda::Vacia()
{
    base_ = {};
    abierta_ = false;
    fin_ = true;
    filas_ = 0;
    titulos_.clear();
    tamanos_.clear();
    paginas_.clear();
    recientes_.clear();
    salto_.reset();
    porClave_ = false;
}

void ListaBusqueda::anade(dao::Recordset &rs, Pagina &p)
{
    const int campos = rs.fieldCount();
    const int columnas = porClave_ ? campos - 2 : campos;
    if (titulos_.isEmpty()) {
        for (int c = 0; c < columnas; ++c) {
            titulos_ << rs.fieldName(c);
            tamanos_ << (rs.fieldType(c) == dao::FieldType::Text ? rs.fieldSize(c) : 0);
        }
    }
    if (rs.recordCount() == 0)
        return;
    rs.MoveFirst();
    for (; !rs.eof(); rs.MoveNext()) {
        QStringList f;
        f.reserve(columnas);
        for (int c = 0; c < columnas; ++c)
            f << TextoDeCelda(rs.value(c));
        p.filas.push_back(std::move(f));
        if (porClave_) {
            p.claves.push_back(rs.value(columnas));
            p.ids.push_back(rs.value(columnas + 1).toLongLong());
        }
    }
}

// The page from a row next to it or inside it whose place is known: the edge
// of a neighbouring page, or the row of the last jump. False when there is
// none (or it has no key: such rows come first, where counting is cheap).
bool ListaBusqueda::leePorClave(qint64 n, Pagina &p)
{
    using Tramo = ConsultaBusqueda::Tramo;
    const qint64 inicio = n * TamanoPagina, fin = inicio + TamanoPagina;
    std::optional<Ancla> a;
    if (auto it = paginas_.find(n - 1); it != paginas_.end() && it->second.ids.size() == size_t(TamanoPagina))
        a = Ancla{inicio - 1, it->second.claves.back(), it->second.ids.back()};
    else if (auto it = paginas_.find(n + 1); it != paginas_.end() && !it->second.ids.empty())
        a = Ancla{fin, it->second.claves.front(), it->second.ids.front()};
    else if (salto_ && salto_->fila >= inicio && salto_->fila < fin)
        a = salto_;
    if (!a || a->clave.isNull())
        return false;
    const dao::Params desde = conMas(consulta_.valores, {a->clave, a->id});
    if (a->fila > inicio) {
        const qint64 antes = a->fila - inicio;
        auto rs = base_->OpenRecordset(consulta_.SqlPaginaClave(Tramo::Antes, int(antes)),
                                       dao::RecordsetType::Snapshot, desde);
        anade(*rs, p);
        if (p.filas.size() != size_t(antes))
            return false;
        std::reverse(p.filas.begin(), p.filas.end());
        std::reverse(p.claves.begin(), p.claves.end());
        std::reverse(p.ids.begin(), p.ids.end());
    }
    if (a->fila < fin) {
        const bool tras = a->fila < inicio;
        auto rs = base_->OpenRecordset(
            consulta_.SqlPaginaClave(tras ? Tramo::Tras : Tramo::Desde, int(tras ? TamanoPagina : fin - a->fila)),
            dao::RecordsetType::Snapshot, desde);
        anade(*rs, p);
    }
    return true;
}

bool ListaBusqueda::leePagina(qint64 n)
{
    try {
        Pagina p;
        if (!porClave_ || !leePorClave(n, p)) {
            p = Pagina{};
            const qint64 desde = n * TamanoPagina;
            auto rs = base_->OpenRecordset(porClave_ ? consulta_.SqlPaginaClave(ConsultaBusqueda::Tramo::Inicio,
                                                                                TamanoPagina, desde)
                                                     : consulta_.SqlPagina(desde, TamanoPagina),
                                           dao::RecordsetType::Snapshot, dao::Params(consulta_.valores));
            anade(*rs, p);
            if (n > 0)
                ++contadas_;
        }
        ++leidas_;
        paginas_[n] = std::move(p);
        recientes_.push_back(n);
        while (recientes_.size() > PaginasGuardadas) {
            const qint64 vieja = recientes_.front();
            recientes_.pop_front();
            if (std::find(recientes_.begin(), recientes_.end(), vieja) == recientes_.end())
                paginas_.erase(vieja);
        }
        return true;
    } catch (const dao::Error &) {
        return false;
    }
}

const ListaBusqueda::Pagina *ListaBusqueda::pagina(qint64 n)
{
    auto it = paginas_.find(n);
    if (it == paginas_.end()) {
        if (!leePagina(n))
            return nullptr;
        it = paginas_.find(n);
    }
    return &it->second;
}

void ListaBusqueda::CargaMas()
{
    if (!HayMas())
        return;
    const qint64 n = filas_ / TamanoPagina;
    const Pagina *p = pagina(n);
    if (!p) {
        fin_ = true;
        return;
    }
    filas_ = n * TamanoPagina + qint64(p->filas.size());
    fin_ = p->filas.size() < size_t(TamanoPagina);
}

QString ListaBusqueda::Texto(qint64 fila, int col)
{
    if (!abierta_ || fila < 0 || fila >= filas_)
        return QString();
    const Pagina *p = pagina(fila / TamanoPagina);
    if (!p)
        return QString();
    const size_t i = size_t(fila % TamanoPagina);
    return i < p->filas.size() ? p->filas[i].value(col) : QString();
}

qint64 ListaBusqueda::PrimeraQueEmpieza(const QString &texto, qint64 desde)
{
    if (!abierta_ || texto.isEmpty() || consulta_.columnas.size() < 2)
        return -1;
    desde = std::max<qint64>(desde, 0);
    const QString patron = PatronLike(LiteralPatron(texto) + u'*');
    try {
        qint64 fila = -1;
        if (consulta_.OrdenadaPorColumnaLetra()) {
            // The first row not before the least text that begins so (no
            // accent, which in the order comes first among equal letters):
            // found on the index and placed, or else its rows before counted.
            const dao::Params menor = conMas(consulta_.valores, {SinAcentos(texto)});
            if (porClave_) {
                auto rs = base_->OpenRecordset(consulta_.SqlPrimeraConClave(), dao::RecordsetType::Snapshot, menor);
                if (rs->eof())
                    return -1;
                fila = posicion(rs->value(0), rs->value(1).toLongLong());
            } else {
                auto rs = base_->OpenRecordset(consulta_.SqlCuentaAntes(), dao::RecordsetType::Snapshot, menor);
                fila = rs->value(0).toLongLong();
            }
            fila = std::max(fila, desde);
            while (modo_ == Modo::Creciente && fila >= filas_ && HayMas())
                CargaMas();
            if (fila >= filas_ || !dao::Collation::like(dao::Collation::Kind::Spanish, Texto(fila, 1), patron,
                                                        QChar(EscapeLike)))
                return -1;
            return fila;
        }
        auto rs = base_->OpenRecordset(consulta_.SqlPrimeraQueEmpieza(), dao::RecordsetType::Snapshot,
                                       conMas(consulta_.valores, {desde, patron}));
        if (rs->recordCount() == 0)
            return -1;
        fila = rs->value(0).toLongLong() - 1;
        // A growing list learns of the rows up to the one found.
        while (modo_ == Modo::Creciente && fila >= filas_ && HayMas())
            CargaMas();
        return fila < filas_ ? fila : -1;
    } catch (const dao::Error &) {
        return -1;
    }
}

namespace {

// The order of two rows by key, then row id, as the file orders them.
int compara(const QVariant &a, qint64 ia, const QVariant &b, qint64 ib)
{
    const auto numero = [](const QVariant &v) {
        const int t = v.typeId();
        return t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong;
    };
    int c = 0;
    if (numero(a) && numero(b))
        c = a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble() ? 1 : 0;
    else
        c = dao::Collation::compare(dao::Collation::Kind::Spanish, a.toString(), b.toString());
    return c != 0 ? c : ia < ib ? -1 : ia > ib ? 1 : 0;
}

} // namespace

qint64 ListaBusqueda::cuenta(const QString &sql, std::initializer_list<QVariant> mas)
{
    auto rs = base_->OpenRecordset(sql, dao::RecordsetType::Snapshot, conMas(consulta_.valores, mas));
    return rs->value(0).toLongLong();
}

// Rows before the row given, counted from the start.
qint64 ListaBusqueda::cuentaHasta(const QVariant &clave, qint64 id)
{
    return cuenta(consulta_.SqlCuentaNulas(), {}) + cuenta(consulta_.SqlCuentaAntesDe(), {clave}) +
           cuenta(consulta_.SqlCuentaIgualAntes(), {clave, id});
}

// The place of a row in the list: read off a page held when it is in one,
// else counted from the nearest held row before it (or from the start), and
// checked against the page it falls in.
qint64 ListaBusqueda::posicion(const QVariant &clave, qint64 id)
{
    for (const auto &[n, p] : paginas_)
        for (size_t i = 0; i < p.ids.size(); ++i)
            if (p.ids[i] == id)
                return n * TamanoPagina + qint64(i);
    std::optional<Ancla> desde;
    for (const auto &[n, p] : paginas_)
        if (!p.ids.empty() && !p.claves.front().isNull() && compara(p.claves.front(), p.ids.front(), clave, id) < 0 &&
            (!desde || desde->fila < n * TamanoPagina))
            desde = Ancla{n * TamanoPagina, p.claves.front(), p.ids.front()};
    qint64 fila = 0;
    if (desde) {
        // Rows of keys from the held row's to this one's, less those of the
        // held row's key before it, plus those of this key before this row.
        fila = desde->fila + cuenta(consulta_.SqlCuentaEntre(), {desde->clave, clave}) -
               cuenta(consulta_.SqlCuentaIgualAntes(), {desde->clave, desde->id}) +
               cuenta(consulta_.SqlCuentaIgualAntes(), {clave, id});
    } else {
        fila = cuentaHasta(clave, id);
    }
    salto_ = Ancla{fila, clave, id};
    const Pagina *p = pagina(fila / TamanoPagina);
    const size_t i = size_t(fila % TamanoPagina);
    if (desde && (!p || i >= p->ids.size() || p->ids[i] != id)) {
        // Held rows that no longer stand where they stood: counted afresh.
        paginas_.clear();
        recientes_.clear();
        fila = cuentaHasta(clave, id);
        salto_ = Ancla{fila, clave, id};
    }
    return fila;
}

QString SinAcentos(const QString &texto)
{
    // "ñ" is a letter of its own and keeps its mark.
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto) {
        const QChar l = c.toLower();
        if (l == u'ñ') {
            out += l;
            continue;
        }
        const QString d = l.decomposition();
        out += d.isEmpty() ? l : d.at(0);
    }
    return out;
}

} // namespace torvex::session
