/*
 * Holds the articles and accounts typed into the masters' windows against the stored tables,
 * adding a Fallo for each difference. The record is two function-local statics handed out by
 * reference, which the two checks only read. Each check loads its table once, keyed by trimmed
 * code, and then walks the record, so a stored card the record does not know raises nothing. With
 * an empty record, or its database not open, a check returns without adding a failure.
 */
#include "secuencia/FichasTecleadas.h"

#include "data/companias/PlanContable.h"
#include "data/maestros/Articulos.h"
#include "secuencia/Lectura.h"

namespace torvex::secuencia {

namespace {

// The words a failure shows for each mark's field. It needs an entry for every field in
// MarcasDeArticulo, because the lookup uses at(), which throws on a missing key.
const std::map<QString, QString> &nombresDeMarcas()
{
    static const std::map<QString, QString> n{
        {QStringLiteral("NumerosSerie"), QStringLiteral("Números de Serie")},
        {QStringLiteral("ControlStockNumSerie"), QStringLiteral("Control de Stock por número serie")},
        {QStringLiteral("EsLotes"), QStringLiteral("Por Lotes")},
        {QStringLiteral("ControlFechaCaducidad"), QStringLiteral("Por Fecha de Caducidad")},
        {QStringLiteral("TipoMateriaPrima"), QStringLiteral("Materia Prima")},
        {QStringLiteral("TipoEsServicio"), QStringLiteral("Es un servicio")},
    };
    return n;
}

} // namespace

// This list supplies both the columns of the query in ArticulosComoSeTeclearon and the index by
// which their values are read back, so each entry must be a real field of ArticulosTabla.
const QStringList &MarcasDeArticulo()
{
    static const QStringList m{QStringLiteral("NumerosSerie"),  QStringLiteral("ControlStockNumSerie"),
                               QStringLiteral("EsLotes"),       QStringLiteral("ControlFechaCaducidad"),
                               QStringLiteral("TipoMateriaPrima"), QStringLiteral("TipoEsServicio")};
    return m;
}

std::map<QString, std::set<QString>> &ArticulosTecleados()
{
    static std::map<QString, std::set<QString>> a;
    return a;
}

std::map<QString, QString> &CuentasTecleadas()
{
    static std::map<QString, QString> c;
    return c;
}

void ArticulosComoSeTeclearon(std::vector<Fallo> &f)
{
    if (ArticulosTecleados().empty() || !Abierta(data::BaseArticulos))
        return;
    std::map<QString, std::set<QString>> guardadas;
    std::set<QString> hay;
    Filas(data::BaseArticulos,
          QStringLiteral("SELECT ArtCodigo, %1 FROM ArticulosTabla").arg(MarcasDeArticulo().join(QStringLiteral(", "))),
          [&](dao::Recordset &r) {
              const QString codigo = Texto(r.value(0)).trimmed();
              if (!ArticulosTecleados().count(codigo))
                  return;
              // Kept apart from the marks: a stored article with none ticked gets no entry in
              // guardadas and would otherwise look missing.
              hay.insert(codigo);
              // Column 0 is the code, so mark i comes from column i + 1: EsLotes, at index 2, is
              // read from column 3. Only "1" counts as ticked.
              for (int i = 0; i < MarcasDeArticulo().size(); ++i)
                  if (Texto(r.value(i + 1)).trimmed() == QLatin1String("1"))
                      guardadas[codigo].insert(MarcasDeArticulo()[i]);
          });
    const auto nombres = [](const std::set<QString> &marcas) {
        QStringList t;
        for (const QString &m : MarcasDeArticulo())
            if (marcas.count(m))
                t << QStringLiteral("«%1»").arg(nombresDeMarcas().at(m));
        return t.isEmpty() ? QStringLiteral("ninguna") : t.join(QStringLiteral(", "));
    };
    for (const auto &[codigo, marcas] : ArticulosTecleados()) {
        if (!hay.count(codigo)) {
            f.push_back({QStringLiteral("articulo-marcas"),
                         QStringLiteral("El artículo %1, que se grabó en su ventana, no está").arg(codigo)});
            continue;
        }
        // For an article stored without marks this makes an empty set, which equals the record's
        // when nothing was ticked.
        const std::set<QString> &tiene = guardadas[codigo];
        if (tiene != marcas)
            f.push_back({QStringLiteral("articulo-marcas"),
                         QStringLiteral("El artículo %1 se grabó marcando %2 y guarda marcadas %3")
                             .arg(codigo, nombres(marcas), nombres(tiene))});
    }
}

void CuentasComoSeTeclearon(std::vector<Fallo> &f)
{
    if (CuentasTecleadas().empty() || !Abierta(data::BasePlanContable))
        return;
    std::map<QString, QString> plan;
    Filas(data::BasePlanContable, QStringLiteral("SELECT numcuenta, titulodelacuenta FROM cta"),
          [&](dao::Recordset &r) { plan[Texto(r.value(0)).trimmed()] = Texto(r.value(1)).trimmed(); });
    for (const auto &[cuenta, titulo] : CuentasTecleadas()) {
        const auto p = plan.find(cuenta);
        // A missing account and a differing title are separate failures. Titles are compared
        // trimmed on both sides, and case counts.
        if (p == plan.end())
            f.push_back({QStringLiteral("plan-contable"),
                         QStringLiteral("La cuenta %1 («%2»), que se dio de alta en el Maestro de Cuentas, no está en el "
                                        "plan contable")
                             .arg(cuenta, titulo)});
        else if (p->second != titulo.trimmed())
            f.push_back({QStringLiteral("plan-contable"),
                         QStringLiteral("La cuenta %1 se dio de alta como «%2» y el plan contable la titula «%3»")
                             .arg(cuenta, titulo, p->second)});
    }
}

} // namespace torvex::secuencia
