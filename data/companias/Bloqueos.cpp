#include "data/companias/Bloqueos.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "platform/core/Sesion.h"

#include "platform/dao/Error.h"

#include <QRegularExpression>

#include <exception>

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseBloqueos;
dao::RecordsetRef RsBLOQUEOS;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("BLOQUEOS.MDB")); }

// The lock rows take no empty text and no defaults.
CampoEsquema estricto(const char *nombre, int tamano)
{
    return CampoEsquema{QString::fromLatin1(nombre), dao::FieldType::Text, tamano, std::nullopt, false};
}
} // namespace

const EsquemaFichero &EsquemaBloqueos()
{
    static const EsquemaFichero e{
        {"BLOQUEOS", {estricto("ASIENTO", 7), estricto("MES", 50), estricto("EJERCICIO", 4)},
         {Primario("IDXASIENTO", {"ASIENTO"})}},
    };
    return e;
}

void CreaBDBloqueos()
{
    CreaFichero(ruta(), EsquemaBloqueos(), dao::LangGeneral);
}

void AbreBDBloqueos()
{
    AbreFichero(ruta(), BaseBloqueos, {{"BLOQUEOS", &RsBLOQUEOS}});
}

void CierraBDBloqueos()
{
    CierraFichero(BaseBloqueos, {&RsBLOQUEOS});
}

bool CompruebaBloqueoPeriodo(const QString &asiento, const QString &mes)
{
    const QString ejercicio = sesion().EjercicioActivo;
    try {
        // A whole month or a single entry, always within the active year.
        // Asked at every entry a save posts: whether a row is there, not its rows.
        return BaseBloqueos
                   ->Lookup(QStringLiteral("SELECT EXISTS (SELECT 1 FROM BLOQUEOS WHERE (EJERCICIO = ? AND Mes = ?) "
                                           "OR (ASIENTO = ? AND EJERCICIO = ?))"),
                            dao::Params{ejercicio, mes, asiento, ejercicio})
                   .toInt() != 0;
    } catch (const std::exception &) {
        return true;
    }
}

QString ClaveBloqueoMes(const QString &ejercicio, int mes)
{
    static const QRegularExpression anio(QStringLiteral("^[0-9]{4}$"));
    if (mes < 1 || mes > 12 || !anio.match(ejercicio).hasMatch())
        return {};
    return QStringLiteral("M") + ejercicio + QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

namespace {
// Adds the row unless one with its key is there: a key names one lock.
void anadeBloqueo(const QString &clave, const QString &ejercicio, const QString &mes)
{
    if (!RsBLOQUEOS)
        throw dao::Error(dao::err::ObjectNotSet);
    RsBLOQUEOS->setIndex(QStringLiteral("IDXASIENTO"));
    RsBLOQUEOS->Seek(QStringLiteral("="), {clave});
    if (!RsBLOQUEOS->noMatch())
        return;
    RsBLOQUEOS->AddNew();
    RsBLOQUEOS->setValue(QStringLiteral("ASIENTO"), clave);
    if (!mes.isEmpty())
        RsBLOQUEOS->setValue(QStringLiteral("MES"), mes);
    RsBLOQUEOS->setValue(QStringLiteral("EJERCICIO"), ejercicio);
    RsBLOQUEOS->Update();
}
} // namespace

void BloqueaMes(const QString &ejercicio, int mes)
{
    const QString clave = ClaveBloqueoMes(ejercicio, mes);
    if (clave.isEmpty())
        throw dao::Error(dao::err::ItemNotFound, ejercicio + QLatin1Char('/') + QString::number(mes));
    // The month as the journal writer passes it: no leading zero.
    anadeBloqueo(clave, ejercicio, QString::number(mes));
}

void BloqueaAsiento(const QString &ejercicio, const QString &asiento)
{
    static const QRegularExpression anio(QStringLiteral("^[0-9]{4}$"));
    static const QRegularExpression numero(QStringLiteral("^[1-9][0-9]{0,6}$"));
    if (!anio.match(ejercicio).hasMatch() || !numero.match(asiento).hasMatch())
        throw dao::Error(dao::err::ItemNotFound, ejercicio + QLatin1Char('/') + asiento);
    anadeBloqueo(asiento, ejercicio, {});
}

} // namespace torvex::data
