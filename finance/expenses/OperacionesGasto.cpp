/*
 * Keeps the expense operation types of the open company, each a code and a description with the
 * template lines its posting follows, and reads the VAT and withholding rates with the accounts
 * they post to. TiposDeGasto joins the rate table to the company's tax accounts;
 * CreaOperacionesHabituales turns those rates into ready templates, and TiposDe goes the other
 * way, from a template's accounts back to rate codes. Lookups by index move the current row of the
 * shared recordsets. The writing functions throw on a closed table and write inside a unit of
 * work, while LeeOperacion and the functions that count or propose codes answer engine errors with
 * an empty optional.
 */
#include "finance/expenses/OperacionesGasto.h"

#include "data/Filas.h"
#include "data/companias/CuentasImpuestos.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/PlanContable.h"
#include "data/companias/TiposOperaciones.h"
#include "data/compras/ComprasFacturas.h"
#include "data/empresa/TiposIva.h"
#include "documents/contabilizacion/CuentasContables.h"
#include "documents/motor/Conversiones.h"
#include "platform/core/Codigos.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"

#include <cmath>

namespace torvex::finance {

namespace {

// A field that yields no text reads as an empty string, so callers need not tell the two apart.
QString texto(const dao::RecordsetRef &rs, const char *campo)
{
    return data::TextoDeCampo(rs, campo).value_or(QString());
}

// The writing functions call this first, so a closed table stops them with an engine error before
// a unit of work begins.
void exigeAbierto()
{
    if (!data::EstaAbierto(data::RsTIPOSGTS) || !data::EstaAbierto(data::RsTIPOSGTSOP))
        throw dao::Error(dao::err::ObjectNotSet, QStringLiteral("TIPOS DE OPERACIONES.MDB"));
}

// The stored lines of a code, found by a query with the code as a value.
std::vector<LineaPlantilla> lineasDe(const QString &codigo)
{
    std::vector<LineaPlantilla> lineas;
    // The rows are copied and the snapshot closed before returning, so GuardaOperacion can delete
    // lines while it walks the result. Line numbers are stored as doubles, hence the rounding back
    // to int.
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

// What the description of an operation holds.
constexpr qsizetype LargoDescripcion = 35;

// The account the first rate of `tipos` at that rate posts to (from row 4
// on for a surcharge), as a purchase invoice posts its VAT; "" for none.
QString cuentaDeTasa(const std::vector<TipoDeGasto> &tipos, const std::vector<QString> &propias, double tasa,
                     bool recargo)
{
    // Rates are compared with ==, which works because TiposDeGasto passes every rate and surcharge
    // through RedondeaImporte first. The first matching row decides even when its account is
    // empty; a later row of the same rate is not tried. `propias` runs parallel to `tipos`, index
    // for index.
    for (size_t i = 0; i < tipos.size(); ++i)
        if ((!recargo || tipos[i].codigo >= data::CuentasImpuestos::PrimeraFilaRecargo) &&
            (recargo ? tipos[i].recargo : tipos[i].tasa) == tasa)
            return propias[i];
    return {};
}

// The chart's first other-services account of the company's width, or the
// group's own when it has none.
QString cuentaDeGastos()
{
    const int ancho = sesion().DigitosCuenta;
    // The width is part of the search so that shorter accounts are passed over: with 8 digits, 629
    // itself does not count, and 62900000 is taken before 62900001.
    dao::RecordsetRef rs = data::BasePlanContable->OpenRecordset(
        QStringLiteral("SELECT numcuenta FROM cta WHERE numcuenta LIKE '629%' AND LENGTH(numcuenta) = ? "
                       "ORDER BY numcuenta"),
        dao::RecordsetType::Snapshot, {ancho});
    const QString cuenta = rs->eof() ? QString() : rs->value(0).toString().trimmed();
    rs->Close();
    return cuenta.isEmpty() ? documents::CuentaDeGrupo(QStringLiteral("629")) : cuenta;
}

// An account of a template made sure in the chart, with that title when it
// is added.
void enElPlan(const QString &cuenta, const QString &titulo)
{
    bool existe = false;
    documents::TituloEnPlan(cuenta, &existe);
    if (!existe)
        documents::AseguraCuenta(cuenta, titulo);
}

} // namespace

std::vector<TipoDeGasto> TiposDeGasto(int primero)
{
    data::CuentasImpuestos cajas;
    data::LeeCasillas(sesion().EmpresaActiva.trimmed(), cajas);
    const bool iva = primero == 1;
    const auto tipos = data::LeeTiposImpuesto(primero);
    // The table's percentages are laid over the company's boxes, because RellenaCuentas works
    // below on a copy of them. Rows the table lacks keep what LeeCasillas read.
    for (int f = 0; f < data::CuentasImpuestos::Filas; ++f) {
        if (!tipos[std::size_t(f)])
            continue;
        (iva ? cajas.tipoIva : cajas.tipoIrpf)[std::size_t(f)] = tipos[std::size_t(f)]->porcentaje;
        if (iva)
            cajas.recargoIva[std::size_t(f)] = tipos[std::size_t(f)]->recargo;
    }
    // The proposal stops at a company whose first output account is set: a
    // row set later is proposed here alone.
    data::CuentasImpuestos propuestas = cajas;
    // Only the copy is cleared; `cajas` keeps the company's real accounts, which are consulted
    // first for each row.
    propuestas.iva[0][0].clear();
    data::RellenaCuentas(propuestas, sesion().DigitosCuenta);
    std::vector<TipoDeGasto> v;
    std::vector<QString> propias; // each row's own account
    for (int f = 0; f < data::CuentasImpuestos::Filas; ++f) {
        if (!tipos[std::size_t(f)])
            continue;
        // VAT takes the third account column, the input account. A withholding takes the column
        // that ColumnaRetencion(true) names, counted from 1 and so lowered by one.
        const auto cuentaDe = [&](const data::CuentasImpuestos &c) {
            return documents::TextoCuenta(iva ? c.iva[std::size_t(f)][2]
                                              : c.irpf[std::size_t(f)][std::size_t(documents::ColumnaRetencion(true) - 1)]);
        };
        TipoDeGasto t;
        t.codigo = primero + f;
        t.descripcion = tipos[std::size_t(f)]->descripcion.trimmed();
        if (t.descripcion.isEmpty())
            t.descripcion = QStringLiteral("Libre");
        // A code the index does not find counts as rate 0, which leaves it without an account in
        // the second pass.
        t.tasa = RedondeaImporte(data::BuscaFila(data::RsIVATAB, QStringLiteral("INDIVA"), {QString::number(t.codigo)})
                                     ? data::RsIVATAB->value("TipoIVA").toDouble()
                                     : 0.0);
        t.recargo = RedondeaImporte(tipos[std::size_t(f)]->recargo);
        // The company's own account wins and the proposal only fills a gap. Codes the table lacks
        // are skipped in `propias` and `v` alike, so positions keep matching.
        QString propia = cuentaDe(cajas);
        if (propia.isEmpty())
            propia = cuentaDe(propuestas);
        propias.push_back(propia);
        v.push_back(t);
    }
    // A rate's account may come from another row, so all rows must be read before this pass. If
    // codes 1 and 4 both carry 21, code 4 gets the account of code 1.
    for (TipoDeGasto &t : v) {
        if (!iva) {
            // A withholding keeps the account of its own row; the pointer difference is the
            // position of `t` in `v`, and so in `propias`.
            t.cuenta = t.tasa == 0 ? QString() : propias[size_t(&t - v.data())];
            continue;
        }
        // A purchase posts its VAT where the first row of its rate does.
        t.cuenta = t.tasa == 0 ? QString() : cuentaDeTasa(v, propias, t.tasa, false);
        if (t.recargo != 0) {
            t.cuentaRecargo = cuentaDeTasa(v, propias, t.recargo, true);
            // The fallback is built from group 472 and digits derived from the surcharge.
            // CreaOperacionesHabituales checks its length against the company's account width.
            if (t.cuentaRecargo.isEmpty())
                t.cuentaRecargo = documents::CuentaDeGrupo(QStringLiteral("472"), data::DigitosRecargo(t.recargo));
        }
    }
    return v;
}

QString CodigoDeTipo(int codigo)
{
    // Pads without cutting: 4 gives "04" and 11 stays "11".
    return QString::number(codigo).rightJustified(2, u'0');
}

TiposDeOperacion TiposDe(const OperacionGasto &o)
{
    // A missing line gives nothing, while a line with a blank account gives an empty string; the
    // code below relies on the difference to tell an absent tax from an unmatched account.
    const auto cuentaDe = [&o](const char *tipo) -> std::optional<QString> {
        for (const LineaPlantilla &l : o.lineas)
            if (l.tipo.trimmed() == QLatin1String(tipo))
                return l.cuenta.trimmed();
        return std::nullopt;
    };
    TiposDeOperacion r;
    const std::optional<QString> iva = cuentaDe("Cta_IVA"), recargo = cuentaDe("Cta_Recargo"),
                                 irpf = cuentaDe("Cta_IRPF");
    if (!iva) {
        r.iva = QString();
    } else {
        // The surcharge line counts by its presence, which separates rates sharing a VAT account.
        // If codes 1 (21, no surcharge) and 4 (21 with surcharge) share one, a template with
        // Cta_Recargo gives "04" and one without it "01".
        for (const TipoDeGasto &t : TiposDeGasto(1))
            if (t.tasa != 0 && t.cuenta == *iva && (t.recargo != 0) == recargo.has_value()) {
                r.iva = CodigoDeTipo(t.codigo);
                break;
            }
    }
    if (!irpf) {
        r.irpf = QString();
    } else {
        // Withholdings that share an account resolve to the lowest code, as the rates come in code
        // order.
        for (const TipoDeGasto &t : TiposDeGasto(11))
            if (t.tasa != 0 && t.cuenta == *irpf) {
                r.irpf = CodigoDeTipo(t.codigo);
                break;
            }
    }
    return r;
}

std::optional<qint64> CuentaOperaciones()
{
    try {
        // A closed base and a failed query give the same empty answer, which must not be taken for
        // 0.
        if (!data::BaseTiposOperaciones.isSet() || !data::BaseTiposOperaciones->isOpen())
            return std::nullopt;
        dao::RecordsetRef rs = data::BaseTiposOperaciones->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM TIPOSGTS"),
                                                                          dao::RecordsetType::Snapshot);
        const qint64 n = rs->value(0).toLongLong();
        rs->Close();
        return n;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

int CreaOperacionesHabituales()
{
    exigeAbierto();
    // An unknown count is taken as 1, so nothing is created when the existing operations cannot be
    // counted. Any stored operation stops the run, as does an account width that leaves no room
    // beyond a three-digit group.
    if (CuentaOperaciones().value_or(1) > 0 || !data::EstaAbierto(data::RsIVATAB) || !data::EstaAbierto(data::Rscta)
        || sesion().DigitosCuenta <= 3)
        return 0;
    const std::vector<TipoDeGasto> ivas = TiposDeGasto(1);
    std::vector<TipoDeGasto> retenciones = TiposDeGasto(11);
    // A withholding at rate 0 would withhold nothing, and one without an account would leave its
    // line with nowhere to post.
    std::erase_if(retenciones, [](const TipoDeGasto &r) { return r.tasa == 0 || r.cuenta.isEmpty(); });
    if (ivas.empty())
        return 0;
    // enElPlan may add accounts to the chart, so chart and operations share one unit of work: an
    // exception before the commit must not leave accounts without their templates. The export base
    // joins only when it is open.
    std::vector<dao::DatabaseRef> bases{data::BaseTiposOperaciones, data::BasePlanContable};
    if (data::BaseExportTxt.isSet() && data::BaseExportTxt->isOpen())
        bases.push_back(data::BaseExportTxt);
    dao::UnitOfWork trabajo(bases);
    const QString gastos = cuentaDeGastos();
    enElPlan(gastos, QStringLiteral("Otros servicios"));
    int hechas = 0;
    for (const TipoDeGasto &iva : ivas) {
        const QString &cuentaIva = iva.cuenta, &cuentaRecargo = iva.cuentaRecargo;
        // An entry that could not balance is no template: a rate without its account is left out.
        if ((iva.tasa != 0 && cuentaIva.isEmpty()) || cuentaRecargo.size() > sesion().DigitosCuenta)
            continue;
        const QString tasa = documents::TextoNumero(iva.tasa) + QStringLiteral(" %");
        if (!cuentaIva.isEmpty())
            enElPlan(cuentaIva, QStringLiteral("H.P. IVA soportado ") + tasa);
        if (!cuentaRecargo.isEmpty())
            enElPlan(cuentaRecargo, QStringLiteral("H.P.Iva Soport. Rec.Equiv."));
        // Lines are numbered from 1 by how many are already there, so an absent tax leaves no gap.
        // The sides must balance: with base 100, VAT 21 and withholding 15, the debits 100 + 21
        // equal the credits 15 + 106, the total.
        const auto guarda = [&](int codigo, const QString &descripcion, const TipoDeGasto *retencion) {
            OperacionGasto o{RELLENACODIGO(QString::number(codigo), 4), descripcion, {}};
            const auto linea = [&o](const char *tipo, const QString &cuenta, const char *lado) {
                o.lineas.push_back({int(o.lineas.size()) + 1, QString::fromLatin1(tipo), cuenta, QString(),
                                    QString::fromLatin1(lado)});
            };
            linea("Base", gastos, "Debe");
            if (!cuentaIva.isEmpty())
                linea("Cta_IVA", cuentaIva, "Debe");
            if (!cuentaRecargo.isEmpty())
                linea("Cta_Recargo", cuentaRecargo, "Debe");
            if (retencion)
                linea("Cta_IRPF", retencion->cuenta, "Haber");
            // A group account: the supplier's own.
            linea("Total", QStringLiteral("410"), "Haber");
            GuardaOperacion(o);
            ++hechas;
        };
        const QString gasto = QStringLiteral("Gasto IVA ") + tasa
                              + (cuentaRecargo.isEmpty() ? QString()
                                                         : QStringLiteral(" R.E. ") + documents::TextoNumero(iva.recargo)
                                                               + QStringLiteral(" %"));
        guarda(iva.codigo, gasto, nullptr);
        for (const TipoDeGasto &r : retenciones) {
            const QString retencion = documents::TextoNumero(r.tasa) + QStringLiteral(" %");
            enElPlan(r.cuenta, QStringLiteral("H.P. acreedora retenciones ") + retencion);
            // The description's field holds 35 characters: the longer word goes first.
            QString descripcion = gasto + QStringLiteral(" retención ") + retencion;
            // "Gasto IVA 21 %" and " retención 15 %" make 14 + 15 = 29 characters and fit. A
            // surcharge text of 11 more makes 40, and " ret. " saves five, reaching exactly 35.
            if (descripcion.size() > LargoDescripcion)
                descripcion = gasto + QStringLiteral(" ret. ") + retencion;
            // The next saving is the leading "Gasto ", six characters that say least.
            if (descripcion.size() > LargoDescripcion)
                descripcion = descripcion.mid(QStringLiteral("Gasto ").size());
            // The VAT code fills the hundreds: 4 with 12 gives 412, stored as "0412". Pairs run
            // from 111 to 1020, clear of the plain codes 1 to 10, so no two operations of a run
            // share a code.
            guarda(iva.codigo * 100 + r.codigo, descripcion, &r);
        }
    }
    trabajo.commit();
    return hechas;
}

std::optional<OperacionGasto> LeeOperacion(const QString &codigo)
{
    try {
        // The lookup leaves RsTIPOSGTS on the row it finds, and the reads below depend on that.
        if (!data::BuscaFila(data::RsTIPOSGTS, QStringLiteral("TIPOSGTSINDICE"), {codigo.trimmed()}))
            return std::nullopt;
        OperacionGasto o;
        o.codigo = texto(data::RsTIPOSGTS, "TIPOSCODIGO");
        o.descripcion = texto(data::RsTIPOSGTS, "TIPOSDESCRI");
        // Queried by the code as stored, since the one typed may differ in letter case.
        o.lineas = lineasDe(o.codigo);
        return o;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

void GuardaOperacion(const OperacionGasto &o)
{
    exigeAbierto();
    // Trimmed once and used for the type, its lines and the clean-up query, so that both tables
    // hold the same code.
    const QString codigo = o.codigo.trimmed();
    dao::UnitOfWork trabajo(data::BaseTiposOperaciones);
    data::EditaOAnadeFila(data::RsTIPOSGTS, QStringLiteral("TIPOSGTSINDICE"), {codigo}, [&] {
        data::RsTIPOSGTS->setValue("TIPOSCODIGO", codigo);
        data::RsTIPOSGTS->setValue("TIPOSDESCRI", o.descripcion.trimmed());
    });
    QList<int> guardadas;
    // A line number already stored is edited in place and a new one added; if a number came twice,
    // the later line would overwrite the earlier.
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
    // Read before the row is deleted, because the lines are removed by this stored code.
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
        // An expense invoice carries its operation's code in the receipt number field. The
        // condition on series "GS" keeps the receipt numbers of other purchases out of the count.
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
        // Rows come in ascending numeric value, so the last one read is the highest. Ordering by
        // text would put "9" after "10".
        qint64 tipos = 0;
        double mayor = 0;
        for (; !rs->eof(); rs->MoveNext()) {
            ++tipos;
            mayor = rs->value(0).toDouble();
        }
        rs->Close();
        // Below 1e15 a double holds whole numbers exactly, so adding 1 is exact. A highest code of
        // 1020 proposes 1021, a highest of 2.5 among three types proposes 4, and an empty table
        // proposes 1.
        const bool entero = tipos > 0 && mayor >= 0 && mayor < 1e15 && mayor == std::floor(mayor);
        double propuesta = tipos == 0 ? 1 : (entero ? mayor + 1 : double(tipos + 1));
        // The lookup pads the number as stored codes are padded, though the plain number is
        // returned. It matters most for a proposal made from the count, which may hit a code in
        // use.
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
