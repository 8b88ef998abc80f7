#include "reports/listings/ImportesVentas.h"

#include "data/ModuloFichero.h"
#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/Conversiones.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/report/Formula.h"
#include "platform/report/Plantilla.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/ui/Formats.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace torvex::reports {

namespace {

QString campo(const QString &tabla, const QString &prefijo, const char *sufijo)
{
    return QStringLiteral("{%1.%2%3}").arg(tabla, prefijo, QLatin1String(sufijo));
}

} // namespace

std::optional<TablasVentas> TablasVentasDe(const report::Plantilla &p)
{
    static const TablasVentas conocidas[] = {
        {QStringLiteral("FacturaTabla"), QStringLiteral("FACTURA"), QStringLiteral("FACTURASLineas"),
         QStringLiteral("FACTURAS2"), true},
        {QStringLiteral("AlbaranesTabla"), QStringLiteral("ALBARAN"), QStringLiteral("ALBARANESLineas"),
         QStringLiteral("ALBARAN2"), false},
        {QStringLiteral("PedidosTabla"), QStringLiteral("PEDIDOS"), QStringLiteral("PEDIDOSLineas"),
         QStringLiteral("PEDIDOS2"), false},
    };
    for (const TablasVentas &t : conocidas)
        for (const report::TablaPlantilla &tp : p.tablas)
            if (tp.alias.compare(t.cabecera, Qt::CaseInsensitive) == 0)
                return t;
    return std::nullopt;
}

QString FormulaSigno(const TablasVentas &t)
{
    if (!t.conDevoluciones)
        return QStringLiteral("1");
    return QStringLiteral("If Trim(%1) = '%2' Then -1 Else 1")
        .arg(campo(t.cabecera, t.prefijo, "Canal"), QLatin1String(SerieDevoluciones));
}

// A figure of a line as the statistics count it: a return's against the
// sales whatever sign it was stored with, so that one typed with negative
// figures is not turned back into a sale.
QString conSigno(const QString &cifra)
{
    return QStringLiteral("(If {@Signo} < 0 Then -Abs(%1) Else %1)").arg(cifra);
}

QString FormulaImporteNeto(const TablasVentas &t)
{
    // What names a line: its document's number and series, its own number,
    // and its document's date, which says the year's file it is in.
    return QStringLiteral("ToText(%1) & '|' & %2 & '|' & ToText(%3) & '|' & %4")
        .arg(campo(t.lineas, t.prefijoLineas, "Numero"), campo(t.lineas, t.prefijoLineas, "Canal"),
             campo(t.lineas, t.prefijoLineas, "Linea"), campo(t.cabecera, t.prefijo, "Fecha"));
}

namespace {

// Each line of a document, by its number, less its share of the document's
// general discount: its share of its VAT class's base, as the document's
// classes are made of it (PartesDeLineas), so that a document's lines add
// up to its bases to the cent. A line stored without an amount has none.
std::map<double, double> netosDeLineas(dao::Database &base, const TablasVentas &t, double numero, const QString &serie)
{
    std::map<double, double> netos;
    documents::RegistroDocumento documento;
    {
        dao::RecordsetRef c = base.OpenRecordset(
            QStringLiteral("SELECT %1Descuetocomer FROM %2 WHERE %1Numero = ? AND %1Canal = ?").arg(t.prefijo, t.cabecera),
            dao::RecordsetType::Snapshot, {numero, serie});
        if (!c->eof())
            documento.totales.dtoDocumento = c->value(0).toDouble();
        c->Close();
    }
    std::vector<double> lineas;
    dao::RecordsetRef l = base.OpenRecordset(
        QStringLiteral("SELECT %1Linea, %1Importe, %1Cantidad, %1TasaPuntoVerde, %1RegIva, %1Iva, %1PorcenRecar "
                       "FROM %2 WHERE %1Numero = ? AND %1Canal = ? ORDER BY %1Linea")
            .arg(t.prefijoLineas, t.lineas),
        dao::RecordsetType::Snapshot, {numero, serie});
    for (; !l->eof(); l->MoveNext()) {
        lineas.push_back(l->value(0).toDouble());
        documents::LineaRegistro x;
        x.conImporte = !l->value(1).isNull();
        x.importe = documents::Importe::DeCifra(l->value(1).toDouble());
        x.cantidad = l->value(2).toDouble();
        x.tasaPuntoVerde = l->value(3).toDouble();
        x.regIva = l->value(4).toDouble();
        x.iva = l->value(5).toDouble();
        x.porRecargo = l->value(6).toDouble();
        documento.lineas.push_back(std::move(x));
    }
    l->Close();
    const documents::ReglaDocumento regla{2, documents::PesetasExacto(), documents::PesetasMayusculas()};
    const std::vector<documents::Importe> partes = documents::PartesDeLineas(documento, regla);
    for (size_t i = 0; i < lineas.size(); ++i)
        netos[lineas[i]] = partes[i].Double();
    return netos;
}

// The calculation of {@ImporteNeto} for a job: the lines' files read once
// each, each document's lines split once.
struct NetosDelTrabajo {
    TablasVentas tablas;
    QString activo; // the active year's file of the lines
    std::map<QString, dao::DatabaseRef> bases;
    std::map<std::tuple<QString, QString, double>, std::map<double, double>> documentos;

    ~NetosDelTrabajo()
    {
        for (auto &[ruta, b] : bases)
            if (b.isSet())
                b->Close();
    }

    // The year's file: the active one, or it with that year in its name.
    QString fichero(const QDate &fecha) const
    {
        if (!fecha.isValid() || activo.isEmpty())
            return activo;
        const QFileInfo info(activo);
        return QDir(info.absolutePath()).filePath(report::NombreEnEjercicio(info.fileName(), QString::number(fecha.year())));
    }

    report::Valor neto(const report::Valor &clave)
    {
        const QStringList p = clave.texto.split(u'|');
        if (p.size() != 4)
            return report::Valor::Numero(0);
        const double numero = p[0].toDouble(), linea = p[2].toDouble();
        const QString serie = p[1];
        const QString ruta = fichero(ui::LeeFecha(p[3].trimmed()));
        try {
            const auto clave = std::make_tuple(ruta, serie, numero);
            auto d = documentos.find(clave);
            if (d == documentos.end()) {
                auto b = bases.find(ruta);
                if (b == bases.end())
                    b = bases.emplace(ruta, data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly)).first;
                d = documentos.emplace(clave, netosDeLineas(*b->second, tablas, numero, serie)).first;
            }
            const auto n = d->second.find(linea);
            double v = n == d->second.end() ? 0 : n->second;
            // A return counts against the sales whatever sign it was stored with.
            if (tablas.conDevoluciones && serie.trimmed() == QLatin1String(SerieDevoluciones))
                v = -std::abs(v);
            return report::Valor::Numero(v);
        } catch (const dao::Error &e) {
            throw report::ErrorFormula{0, e.description()};
        }
    }
};

// The index of the template's table of that alias; -1 when it has none.
int tablaDe(const report::Plantilla &p, const QString &alias)
{
    for (size_t i = 0; i < p.tablas.size(); ++i)
        if (p.tablas[i].alias.compare(alias, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

} // namespace

QString FormulaUnidades(const TablasVentas &t)
{
    const QString cantidad = campo(t.lineas, t.prefijoLineas, "Cantidad");
    return conSigno(QStringLiteral("(If IsNull(%1) Then 0 Else %1)").arg(cantidad));
}

QString FormulaImporteDocumento(const TablasVentas &t)
{
    const QString total = campo(t.cabecera, t.prefijo, "Total");
    return QStringLiteral("{@Signo} * (If IsNull(%1) Then 0 Else %1)").arg(total);
}

void FijaImportesVentas(report::TrabajoInforme &trabajo)
{
    // The template and each of its subreports, by the sales tables each reads.
    const auto fija = [](const report::Plantilla &p, const QString &lineas,
                         const std::function<void(const QString &, const QString &)> &pon,
                         const std::function<void(const QString &, const QString &,
                                                  std::function<report::Valor(const report::Valor &)>)> &calculada) {
        const auto t = TablasVentasDe(p);
        if (!t)
            return;
        pon(QStringLiteral("Signo"), FormulaSigno(*t));
        auto netos = std::make_shared<NetosDelTrabajo>();
        netos->tablas = *t;
        netos->activo = lineas;
        calculada(QStringLiteral("ImporteNeto"), FormulaImporteNeto(*t),
                  [netos](const report::Valor &clave) { return netos->neto(clave); });
        pon(QStringLiteral("Unidades"), FormulaUnidades(*t));
        pon(QStringLiteral("ImporteDocumento"), FormulaImporteDocumento(*t));
    };
    const report::Plantilla &p = trabajo.Definicion();
    const auto t = TablasVentasDe(p);
    fija(
        p, t ? trabajo.UbicacionTabla(tablaDe(p, t->lineas)) : QString(),
        [&](const QString &n, const QString &f) { trabajo.FijaFormula(n, f); },
        [&](const QString &n, const QString &f, std::function<report::Valor(const report::Valor &)> c) {
            trabajo.FijaFormulaCalculada(n, f, report::TipoValor::Numero, std::move(c));
        });
    const std::vector<report::SubinformePlantilla> &subinformes = p.subinformes;
    for (int s = 0; s < int(subinformes.size()); ++s) {
        const report::Plantilla &sp = *subinformes[size_t(s)].plantilla;
        const auto ts = TablasVentasDe(sp);
        fija(
            sp, ts ? trabajo.UbicacionTablaSubinforme(s, tablaDe(sp, ts->lineas)) : QString(),
            [&](const QString &n, const QString &f) { trabajo.FijaFormulaSubinforme(s, n, f); },
            [&](const QString &n, const QString &f, std::function<report::Valor(const report::Valor &)> c) {
                trabajo.FijaFormulaCalculadaSubinforme(s, n, f, report::TipoValor::Numero, std::move(c));
            });
    }
}

} // namespace torvex::reports
