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
            filas_ = qint64(paginas_[0].size());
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
}

bool ListaBusqueda::leePagina(qint64 n)
{
    try {
        auto rs = base_->OpenRecordset(consulta_.SqlPagina(n * TamanoPagina, TamanoPagina),
                                       dao::RecordsetType::Snapshot, dao::Params(consulta_.valores));
        ++leidas_;
        const int columnas = rs->fieldCount();
        if (titulos_.isEmpty()) {
            for (int c = 0; c < columnas; ++c) {
                titulos_ << rs->fieldName(c);
                tamanos_ << (rs->fieldType(c) == dao::FieldType::Text ? rs->fieldSize(c) : 0);
            }
        }
        std::vector<QStringList> filas;
        if (rs->recordCount() > 0) {
            rs->MoveFirst();
            while (!rs->eof()) {
                QStringList f;
                f.reserve(columnas);
                for (int c = 0; c < columnas; ++c)
                    f << TextoDeCelda(rs->value(c));
                filas.push_back(std::move(f));
                rs->MoveNext();
            }
        }
        paginas_[n] = std::move(filas);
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

const std::vector<QStringList> *ListaBusqueda::pagina(qint64 n)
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
    const std::vector<QStringList> *p = pagina(n);
    if (!p) {
        fin_ = true;
        return;
    }
    filas_ = n * TamanoPagina + qint64(p->size());
    fin_ = p->size() < size_t(TamanoPagina);
}

QString ListaBusqueda::Texto(qint64 fila, int col)
{
    if (!abierta_ || fila < 0 || fila >= filas_)
        return QString();
    const std::vector<QStringList> *p = pagina(fila / TamanoPagina);
    if (!p)
        return QString();
    const size_t i = size_t(fila % TamanoPagina);
    return i < p->size() ? p->at(i).value(col) : QString();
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
            // The rows before the least text that begins so: no accent,
            // which in the order comes first among equal letters.
            auto rs = base_->OpenRecordset(consulta_.SqlCuentaAntes(), dao::RecordsetType::Snapshot,
                                           conMas(consulta_.valores, {SinAcentos(texto)}));
            fila = std::max(rs->value(0).toLongLong(), desde);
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
