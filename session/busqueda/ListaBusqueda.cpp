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
        base_->KeepPages(MemoriaFichero);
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
    estimada_ = false;
    renumerada_ = false;
    cambio_ = {};
    nulas_.reset();
    muestra_.reset();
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
// of a neighbouring page, or the row of the last jump, which also reaches
// farther pages of a numbering by estimate. Imposible when there is none (or
// it has no key: such rows come first, where counting is cheap).
ListaBusqueda::Lectura ListaBusqueda::leePorClave(qint64 n, Pagina &p)
{
    using Tramo = ConsultaBusqueda::Tramo;
    const qint64 inicio = n * TamanoPagina, fin = inicio + TamanoPagina;
    std::optional<Ancla> a;
    if (auto it = paginas_.find(n - 1); it != paginas_.end() && it->second.ids.size() == size_t(TamanoPagina))
        a = Ancla{inicio - 1, it->second.claves.back(), it->second.ids.back()};
    else if (auto it = paginas_.find(n + 1); it != paginas_.end() && !it->second.ids.empty())
        a = Ancla{fin, it->second.claves.front(), it->second.ids.front()};
    else if (salto_ && ((salto_->fila >= inicio && salto_->fila < fin) || estimada_))
        a = salto_;
    if (!a || a->clave.isNull())
        return Lectura::Imposible;
    const dao::Params desde = conMas(consulta_.valores, {a->clave, a->id});
    if (a->fila > inicio) {
        const qint64 hasta = std::min(a->fila, fin);
        const qint64 saltados = a->fila - hasta, antes = hasta - inicio;
        // At the top of a numbering by estimate, one row more tells whether
        // the list goes on above it.
        const bool cima = estimada_ && inicio == 0;
        auto rs = base_->OpenRecordset(consulta_.SqlPaginaClave(Tramo::Antes, int(antes + (cima ? 1 : 0)), saltados),
                                       dao::RecordsetType::Snapshot, desde);
        anade(*rs, p);
        const qint64 leidas = qint64(p.filas.size());
        if (leidas < antes) {
            if (!estimada_)
                return Lectura::Imposible;
            // The list begins below the top: above the row stand only these
            // rows and those without a key (counted when the rows skipped
            // went past them all).
            const qint64 donde =
                leidas == 0 && saltados > 0 ? cuentaHasta(a->clave, a->id) : nulas() + saltados + leidas;
            renumera(donde - a->fila);
            return Lectura::Renumerada;
        }
        if (leidas > antes) {
            // Rows above the top: the row placed first stands as far down.
            renumera(cuentaHasta(p.claves[size_t(antes - 1)], p.ids[size_t(antes - 1)]));
            return Lectura::Renumerada;
        }
        std::reverse(p.filas.begin(), p.filas.end());
        std::reverse(p.claves.begin(), p.claves.end());
        std::reverse(p.ids.begin(), p.ids.end());
    }
    if (a->fila < fin) {
        const bool tras = a->fila < inicio;
        const qint64 primera = tras ? inicio : a->fila;
        const qint64 saltados = tras ? inicio - a->fila - 1 : 0;
        const qint64 esperadas = std::min(fin, filas_) - primera;
        // At the bottom of a numbering by estimate, one row more tells
        // whether the list goes on below it.
        const bool fondo = estimada_ && fin >= filas_;
        auto rs = base_->OpenRecordset(
            consulta_.SqlPaginaClave(tras ? Tramo::Tras : Tramo::Desde, int(fin - primera + (fondo ? 1 : 0)), saltados),
            dao::RecordsetType::Snapshot, desde);
        const size_t antes = p.filas.size();
        anade(*rs, p);
        const qint64 leidas = qint64(p.filas.size() - antes);
        if (estimada_ && leidas < esperadas) {
            // The list ends above the bottom: below the row stand only these
            // (counted when the rows skipped went past them all).
            const qint64 debajo = leidas == 0 && saltados > 0 ? cuenta(consulta_.SqlCuentaTras(), {a->clave, a->id})
                                                              : saltados + leidas - (tras ? 0 : 1);
            renumera(filas_ - 1 - debajo - a->fila);
            return Lectura::Renumerada;
        }
        if (fondo && esperadas > 0 && leidas > esperadas) {
            // Rows below the bottom: the last row placed stands as far up.
            const size_t ultima = antes + size_t(esperadas) - 1;
            renumera(-cuenta(consulta_.SqlCuentaTras(), {p.claves[ultima], p.ids[ultima]}));
            return Lectura::Renumerada;
        }
    }
    return Lectura::Hecha;
}

bool ListaBusqueda::leePagina(qint64 n)
{
    try {
        Pagina p;
        Lectura l = Lectura::Imposible;
        // A read that finds where the numbering's row really stands moves
        // every row, and reads again.
        for (int vuelta = 0; porClave_ && vuelta < 3 && (l = leePorClave(n, p)) == Lectura::Renumerada; ++vuelta)
            p = Pagina{};
        if (l != Lectura::Hecha) {
            p = Pagina{};
            // Counted from the start: the numbering's row is placed so first.
            if (estimada_ && salto_)
                renumera(cuentaHasta(salto_->clave, salto_->id) - salto_->fila);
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
    if (!abierta_ || texto.isEmpty() || !consulta_.LetraEnConsulta())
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
                const QVariant clave = rs->value(0);
                const qint64 id = rs->value(1).toLongLong();
                // From the current row on: one found before it gives way to
                // it, told apart by key, not by place.
                if (desde > 0 && desde < filas_) {
                    const QVariant actual = Clave(desde);
                    if (!actual.isNull() && compara(clave, id, actual, Id(desde)) < 0)
                        fila = desde;
                }
                if (fila < 0) {
                    // The first row of the text or after it: none begins so
                    // when it does not, and nothing is read around it.
                    if (!dao::Collation::like(dao::Collation::Kind::Spanish, TextoDeCelda(clave), patron,
                                              QChar(EscapeLike)))
                        return -1;
                    fila = posicion(clave, id);
                }
            } else {
                auto rs = base_->OpenRecordset(consulta_.SqlCuentaAntes(), dao::RecordsetType::Snapshot, menor);
                fila = std::max(rs->value(0).toLongLong(), desde);
            }
            while (modo_ == Modo::Creciente && fila >= filas_ && HayMas())
                CargaMas();
            if (fila >= filas_ || !dao::Collation::like(dao::Collation::Kind::Spanish,
                                                        Texto(fila, consulta_.columnaLetra), patron,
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

// Rows strictly between two rows, when fewer than Cerca.
std::optional<qint64> ListaBusqueda::cuentaEntre(const Ancla &a, const Ancla &b)
{
    const qint64 n = cuenta(consulta_.SqlCuentaEntreFilas(Cerca), {a.clave, a.id, b.clave, b.id});
    return n < Cerca ? std::optional<qint64>(n) : std::nullopt;
}

qint64 ListaBusqueda::nulas()
{
    if (!nulas_)
        nulas_ = cuenta(consulta_.SqlCuentaNulas(), {});
    return *nulas_;
}

// Where a row stands by the share of sampled keys before it: the keys of
// the first rows from row ids spread over the table, read once.
qint64 ListaBusqueda::estima(const QVariant &clave, qint64 id)
{
    if (!muestra_) {
        muestra_.emplace();
        auto rango = base_->OpenRecordset(consulta_.SqlRangoIds(), dao::RecordsetType::Snapshot);
        if (!rango->eof() && !rango->value(0).isNull()) {
            const qint64 menor = rango->value(0).toLongLong(), mayor = rango->value(1).toLongLong();
            const qint64 paso = std::max<qint64>(1, (mayor - menor + 1) / Muestras);
            QVariantList v{menor, paso, mayor};
            v << consulta_.valores;
            for (auto rs = base_->OpenRecordset(consulta_.SqlMuestra(), dao::RecordsetType::Snapshot, dao::Params(v));
                 !rs->eof(); rs->MoveNext())
                muestra_->emplace_back(rs->value(0), rs->value(1).toLongLong());
            std::sort(muestra_->begin(), muestra_->end(),
                      [](const auto &x, const auto &y) { return compara(x.first, x.second, y.first, y.second) < 0; });
        }
    }
    const qint64 sinClave = nulas();
    if (muestra_->empty() || filas_ <= sinClave)
        return std::max<qint64>(0, std::min(sinClave, filas_ - 1));
    const auto antes = std::partition_point(muestra_->begin(), muestra_->end(), [&](const auto &m) {
        return compara(m.first, m.second, clave, id) < 0;
    });
    const double parte = double(antes - muestra_->begin()) / double(muestra_->size());
    return std::clamp<qint64>(sinClave + qint64(parte * double(filas_ - sinClave)), sinClave, filas_ - 1);
}

void ListaBusqueda::olvidaPaginas()
{
    paginas_.clear();
    recientes_.clear();
}

// The row of the numbering stands `desplazamiento` rows from where it was
// placed, and so does every row: now known, no longer estimated.
void ListaBusqueda::renumera(qint64 desplazamiento)
{
    if (salto_)
        salto_->fila += desplazamiento;
    olvidaPaginas();
    estimada_ = false;
    cambio_.desplazamiento += desplazamiento;
    renumerada_ = true;
}

ListaBusqueda::Renumeracion ListaBusqueda::TomaRenumeracion()
{
    const Renumeracion r = cambio_;
    cambio_ = {};
    renumerada_ = false;
    return r;
}

// The place of a row in the list: read off a page held when it is in one,
// else counted from the nearest page edge held before or after it when that
// is near; a row farther off is placed by an estimate, and the rows are
// numbered from it anew (a growing list, a search's few rows, counts them).
qint64 ListaBusqueda::posicion(const QVariant &clave, qint64 id)
{
    for (const auto &[n, p] : paginas_)
        for (size_t i = 0; i < p.ids.size(); ++i)
            if (p.ids[i] == id)
                return n * TamanoPagina + qint64(i);
    const Ancla fila{-1, clave, id};
    std::optional<Ancla> antes, despues;
    for (const auto &[n, p] : paginas_) {
        if (p.ids.empty())
            continue;
        const Ancla primera{n * TamanoPagina, p.claves.front(), p.ids.front()};
        const Ancla ultima{n * TamanoPagina + qint64(p.ids.size()) - 1, p.claves.back(), p.ids.back()};
        if (!ultima.clave.isNull() && compara(ultima.clave, ultima.id, clave, id) < 0 &&
            (!antes || antes->fila < ultima.fila))
            antes = ultima;
        if (!primera.clave.isNull() && compara(clave, id, primera.clave, primera.id) < 0 &&
            (!despues || despues->fila > primera.fila))
            despues = primera;
    }
    qint64 donde = -1;
    if (antes)
        if (const auto n = cuentaEntre(*antes, fila))
            donde = antes->fila + 1 + *n;
    if (donde < 0 && despues)
        if (const auto n = cuentaEntre(fila, *despues))
            donde = despues->fila - 1 - *n;
    if (donde < 0 && modo_ == Modo::Creciente) {
        donde = cuentaHasta(clave, id);
    } else if (donde < 0) {
        olvidaPaginas();
        donde = estima(clave, id);
        estimada_ = true;
        cambio_ = {0, true};
        renumerada_ = true;
    }
    salto_ = Ancla{donde, clave, id};
    // Its page read from it; reaching the top or the bottom there may place
    // it anew, and held rows that no longer stand where they stood are
    // read afresh from it.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        const qint64 f = salto_->fila;
        const Pagina *p = pagina(f / TamanoPagina);
        if (salto_->fila != f)
            continue;
        const size_t i = size_t(f % TamanoPagina);
        if (!p || (i < p->ids.size() && p->ids[i] == id))
            break;
        olvidaPaginas();
    }
    return salto_->fila;
}

qint64 ListaBusqueda::Id(qint64 fila)
{
    if (!porClave_)
        return abierta_ && fila >= 0 && fila < filas_ ? fila : -1;
    const Pagina *p = abierta_ && fila >= 0 && fila < filas_ ? pagina(fila / TamanoPagina) : nullptr;
    const size_t i = size_t(fila % TamanoPagina);
    return p && i < p->ids.size() ? p->ids[i] : -1;
}

QVariant ListaBusqueda::Clave(qint64 fila)
{
    if (!porClave_)
        return {};
    const Pagina *p = abierta_ && fila >= 0 && fila < filas_ ? pagina(fila / TamanoPagina) : nullptr;
    const size_t i = size_t(fila % TamanoPagina);
    return p && i < p->claves.size() ? p->claves[i] : QVariant();
}

bool ListaBusqueda::Antes(const QVariant &clave, qint64 id, const QVariant &otraClave, qint64 otroId) const
{
    return porClave_ ? compara(clave, id, otraClave, otroId) < 0 : id < otroId;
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
