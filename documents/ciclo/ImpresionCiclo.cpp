/*
 * Carries a finished run into the report dialog. The kind of document made picks a fixed row with
 * its databases, title and sales-cycle step, and that step names the settings fields for the
 * template and the printer. The numbers made are folded into consecutive ranges, and for each
 * range the report parameters are filled in before the dialog is shown.
 */
#include "documents/ciclo/ImpresionCiclo.h"

#include "data/companias/Ciclos.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/report/TrabajoInforme.h"

#include <algorithm>

namespace torvex::documents {

namespace {

// A base's position in the list decides its dialog slot through "ranuras", so the order matters
// and a row can hold at most eight.
struct Destino {
    const char *tipo;
    double informe;
    int paso; // sales-cycle step of its template and printer
    const char *titulo;
    std::vector<const char *> bases; // "%1" is the fiscal year
};

// A kind without a row, such as "PRES", gives null, and ImprimeDocumentosCiclo then shows nothing.
const Destino *destinoDe(const QString &tipo)
{
    static const Destino destinos[] = {
        {"FACT", 1, 4, "Impresión de Facturas. Desde el número ",
         {"CLIENTES.MDB", "IMAGENES.MDB", "FACTURAS%1.MDB", "FACTURAS%1.MDB", "ALBARANES%1.MDB", "ARTICULOS.MDB",
          "caducidades%1.MDB", "RECIBOSCARTERA.MDB"}},
        {"ALBA", 2, 3, "Impresión de Albaranes. Desde el número ",
         {"CLIENTES.MDB", "IMAGENES.MDB", "ALBARANES%1.MDB", "ALBARANES%1.MDB"}},
        {"PEDI", 3, 2, "Impresión de Pedidos. Desde el número ",
         {"CLIENTES.MDB", "IMAGENES.MDB", "PEDIDOS%1.MDB", "PEDIDOS%1.MDB", "ARTICULOS.MDB", "caducidades%1.MDB"}},
    };
    for (const Destino &d : destinos)
        if (tipo == QLatin1String(d.tipo))
            return &d;
    return nullptr;
}

// A field of the settings row "I"; nothing when there is no row.
std::optional<QString> ajuste(const QString &campo)
{
    dao::Recordset *ciclos = Tabla(data::RsCICLOTAB);
    if (!ciclos)
        return std::nullopt;
    try {
        ciclos->setIndex(QStringLiteral("CICLOSINDICE"));
        ciclos->Seek(QStringLiteral("="), {QStringLiteral("I")});
        if (ciclos->noMatch())
            return std::nullopt;
        return ciclos->value(campo).toString().trimmed();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// A number as the title writes it: its sign's place, a blank when not negative.
QString conSigno(double n)
{
    // The conversion to qint64 cuts decimals: 7 gives " 7" and -7 gives "-7".
    return (n < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(qint64(std::abs(n)));
}

} // namespace

std::vector<std::pair<double, double>> TramosNumeros(std::vector<double> numeros)
{
    // Sorting and dropping duplicates first lets one comparison with the last range suffice: {8,
    // 7, 10, 7} becomes {7, 8, 10} and gives 7 to 8 and 10 to 10. A duplicate left in would open a
    // second range.
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    std::vector<std::pair<double, double>> tramos;
    for (double n : numeros) {
        if (!tramos.empty() && n == tramos.back().second + 1)
            tramos.back().second = n;
        else
            tramos.emplace_back(n, n);
    }
    return tramos;
}

void ImprimeDocumentosCiclo(const ResultadoCiclo &r, QWidget *padre)
{
    const Destino *k = destinoDe(r.tipo);
    if (!k)
        return;
    auto tramos = TramosNumeros(r.numeros);
    if (tramos.empty())
        tramos.emplace_back(0, 0);
    QString ejercicio = sesion().EjercicioActivo.trimmed();
    for (const auto &[desde, hasta] : tramos) {
        report::ParametrosInforme &p = report::parametrosInforme();
        const QString plantilla = ajuste(QStringLiteral("DOCCICDOCU%1").arg(k->paso)).value_or(QString());
        p.InformePlantilla = report::RutaPlantilla(plantilla).value_or(QString());
        // The dialog's table slots skip entry 4, the listings window's.
        static const int ranuras[] = {1, 2, 3, 5, 6, 7, 8, 9};
        // Invoices use all eight slots: their fourth base goes to entry 5 and the eighth to entry
        // 9.
        for (size_t i = 0; i < k->bases.size(); ++i)
            p.InformeBases[size_t(ranuras[i])] =
                sesion().CarpetaEmpresa + QString::fromUtf8(k->bases[i]).replace(QStringLiteral("%1"), ejercicio);
        p.InformeTipo = k->informe;
        // Without a settings row the preferred printer keeps its earlier value, while the template
        // above becomes empty.
        if (auto impresora = ajuste(QStringLiteral("CICPRINTER%1").arg(k->paso)))
            p.ImpresoraPreferida = *impresora;
        p.InformeTitulo = QString::fromUtf8(k->titulo) + conSigno(desde) + QStringLiteral(" hasta el número ") +
                          conSigno(hasta) + QStringLiteral(".");
        // The invoice range is the default target; delivery notes and orders redirect both
        // pointers to their own fields.
        double *rango[2] = {&p.DesdeFacturas, &p.HastaFacturas};
        if (r.tipo == QLatin1String("ALBA"))
            rango[0] = &p.DesdeAlbaranes, rango[1] = &p.HastaAlbaranes;
        else if (r.tipo == QLatin1String("PEDI"))
            rango[0] = &p.DesdePedidos, rango[1] = &p.HastaPedidos;
        *rango[0] = desde;
        *rango[1] = hasta;
        report::MuestraDialogoInforme(padre);
    }
}

} // namespace torvex::documents
