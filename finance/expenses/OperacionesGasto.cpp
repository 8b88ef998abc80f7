#include "finance/expenses/OperacionesGasto.h"

#include "data/Filas.h"
#include "data/companias/TiposOperaciones.h"
#include "data/compras/ComprasFacturas.h"
#include "platform/core/Codigos.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"

#include <cmath>

namespace torvex::finance {

namespace {

QString texto(const dao::RecordsetRef &rs, const char *campo)
{
    return data::TextoDeCampo(rs, campo).value_or(QString());
}

void exigeAbierto()
{
    if (!data::EstaAbierto(data::RsTIPOSGTS) || !data::EstaAbierto(data::RsTIPOSGTSOP))
        throw dao::Error(dao::err::ObjectNotSet, QStringLiteral("TIPOS DE OPERACIONES.MDB"));
}

// The stored lines of a code, found by a query with the code as a value.
std::vector<LineaPlantilla> lineasDe(const QString &codigo)
{
    std::vector<LineaPlantilla> lineas;
    dao::RecordsetRef rs = data::BaseTiposOperaciones->OpenRecordset(
        QStringLiteral("SELECT TIPOSOPLINEA, TIPOSOPTIPO, TIPOSOPCUENTA, TIPOSOPCONCEPTO, TIPOSOPDEBHAB FROM TIPOSGTSOP "
                       "WHERE TIPOSOPCODIGO = ? ORDER BY TIPOSOPLINEA"),
        dao::RecordsetType::Snapshot, {codigo});
    for (; !rs->eof(); rs->MoveNext())
        lineas.push_back({int(std::lround(rs->value(0).toDouble())), rs->value(1).toString(), rs->value(2).toString(),
                          rs->value(3).toString(), rs->value(4).toString()});
    rs->Close();
    return lineas;
}

} // namespace

std::optional<OperacionGasto> LeeOperacion(const QString &codigo)
{
    try {
        if (!data::BuscaFila(data::RsTIPOSGTS, QStringLiteral("TIPOSGTSINDICE"), {codigo.trimmed()}))
            return std::nullopt;
        OperacionGasto o;
        o.codigo = texto(data::RsTIPOSGTS, "TIPOSCODIGO");
        o.descripcion = texto(data::RsTIPOSGTS, "TIPOSDESCRI");
        o.lineas = lineasDe(o.codigo);
        return o;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

void GuardaOperacion(const OperacionGasto &o)
{
    exigeAbierto();
    const QString codigo = o.codigo.trimmed();
    dao::UnitOfWork trabajo(data::BaseTiposOperaciones);
    data::EditaOAnadeFila(data::RsTIPOSGTS, QStringLiteral("TIPOSGTSINDICE"), {codigo}, [&] {
        data::RsTIPOSGTS->setValue("TIPOSCODIGO", codigo);
        data::RsTIPOSGTS->setValue("TIPOSDESCRI", o.descripcion.trimmed());
    });
    QList<int> guardadas;
    for (const LineaPlantilla &l : o.lineas) {
        guardadas << l.linea;
        data::EditaOAnadeFila(data::RsTIPOSGTSOP, QStringLiteral("TIPOSGTSOPINDICE"), {codigo, double(l.linea)}, [&] {
            dao::Recordset &rs = *data::RsTIPOSGTSOP.get();
            rs.setValue("TIPOSOPCODIGO", codigo);
            rs.setValue("TIPOSOPLINEA", double(l.linea));
            rs.setValue("TIPOSOPTIPO", l.tipo.trimmed());
            rs.setValue("TIPOSOPCUENTA", l.cuenta.trimmed());
            rs.setValue("TIPOSOPCONCEPTO", l.concepto.trimmed());
            rs.setValue("TIPOSOPDEBHAB", l.debhab.trimmed());
        });
    }
    for (const LineaPlantilla &l : lineasDe(codigo))
        if (!guardadas.contains(l.linea))
            data::BaseTiposOperaciones->Execute(
                QStringLiteral("DELETE FROM TIPOSGTSOP WHERE TIPOSOPCODIGO = ? AND TIPOSOPLINEA = ?"),
                {codigo, double(l.linea)});
    trabajo.commit();
}

bool BorraOperacion(const QString &codigo)
{
    exigeAbierto();
    dao::UnitOfWork trabajo(data::BaseTiposOperaciones);
    if (!data::BuscaFila(data::RsTIPOSGTS, QStringLiteral("TIPOSGTSINDICE"), {codigo.trimmed()}))
        return false;
    const QString guardado = texto(data::RsTIPOSGTS, "TIPOSCODIGO");
    data::RsTIPOSGTS->Delete();
    data::BaseTiposOperaciones->Execute(QStringLiteral("DELETE FROM TIPOSGTSOP WHERE TIPOSOPCODIGO = ?"), {guardado});
    trabajo.commit();
    return true;
}

std::optional<QString> OperacionEnUso(const QString &codigo)
{
    if (!data::BaseComprasFacturas.isSet())
        return std::nullopt;
    try {
        dao::RecordsetRef rs = data::BaseComprasFacturas->OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM ComprasFacturaTabla WHERE ComprasFacturaCanal = ? AND "
                           "ComprasFacturaNumeroRecibo = ?"),
            dao::RecordsetType::Snapshot, {QStringLiteral("GS"), codigo.trimmed()});
        const qint64 n = rs->eof() ? 0 : rs->value(0).toLongLong();
        rs->Close();
        if (n == 0)
            return QString();
        return QStringLiteral("La operación %1 no se puede eliminar: %2 facturas de gastos del ejercicio la usan.")
            .arg(codigo.trimmed())
            .arg(n);
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

std::optional<QString> ProximaOperacion()
{
    try {
        if (!data::BaseTiposOperaciones.isSet())
            return std::nullopt;
        dao::RecordsetRef rs = data::BaseTiposOperaciones->OpenRecordset(
            QStringLiteral("SELECT VAL(TIPOSCODIGO) AS valor FROM TIPOSGTS ORDER BY valor"), dao::RecordsetType::Snapshot);
        qint64 tipos = 0;
        double mayor = 0;
        for (; !rs->eof(); rs->MoveNext()) {
            ++tipos;
            mayor = rs->value(0).toDouble();
        }
        rs->Close();
        const bool entero = tipos > 0 && mayor >= 0 && mayor < 1e15 && mayor == std::floor(mayor);
        double propuesta = tipos == 0 ? 1 : (entero ? mayor + 1 : double(tipos + 1));
        for (; propuesta <= 9999; ++propuesta) {
            const QString n = QString::number(qint64(propuesta));
            if (!data::BuscaFila(data::RsTIPOSGTS, QStringLiteral("TIPOSGTSINDICE"), {RELLENACODIGO(n, 4)}))
                return n;
        }
        return std::nullopt;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

} // namespace torvex::finance
