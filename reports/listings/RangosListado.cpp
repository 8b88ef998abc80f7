#include "reports/listings/RangosListado.h"

#include "platform/core/Sesion.h"
#include "session/inicio/AyudasVentana.h"

#include <QStringList>

namespace torvex::reports {

namespace {

struct Fila {
    const char *titulo;
    int limite;
    const char *desde, *hasta;
    int tipoBusqueda;
    QStringList claves;
    const char *contador = "";
};

std::optional<RangoListado> busca(const std::vector<Fila> &tabla, const QString &clave)
{
    for (const Fila &f : tabla) {
        if (!f.claves.contains(clave))
            continue;
        RangoListado r{QString::fromUtf8(f.titulo), f.limite, QString::fromUtf8(f.desde), QString::fromUtf8(f.hasta),
                       f.tipoBusqueda, QString::fromUtf8(f.contador)};
        if (f.limite < 0) {
            // Ledger accounts: as wide as the company's account codes.
            const int d = sesion().DigitosCuenta;
            r.limite = std::max(d, 0);
            r.desde = d > 0 ? QString(d - 1, u'0') + QLatin1Char('1') : QString();
            r.hasta = QString(std::max(d, 0), u'9');
        }
        return r;
    }
    return std::nullopt;
}

} // namespace

std::optional<RangoListado> PrimerRango(const QString &clave)
{
    static const std::vector<Fila> t = {
        {"Desde Artículo", 10, "0000000001", "9999999999", 11,
         {"C1", "C15", "E5", "F1", "F9", "F11", "F14", "F16", "F18", "F28", "F29", "F30", "G1"}},
        {"Desde Cliente", 10, "0000000001", "9999999999", 20,
         {"C2", "D6", "D7", "D9", "D10", "F2", "F8", "F12", "F13", "F17", "F19", "F24", "F25", "F26", "F27"}},
        {"Desde Almacén", 4, "0001", "9999", 2, {"C3", "C16"}},
        {"Desde Familia", 4, "0001", "9999", 10, {"C4", "F6", "F22"}},
        {"Desde Proveedor", 10, "0000000001", "9999999999", 21, {"C5", "E4", "E7", "F10", "F15", "G2"}},
        {"Desde F. Pago", 4, "0001", "9999", 8, {"C6"}},
        {"Desde Repres.", 4, "0001", "9999", 17, {"C7", "F4", "F20", "F33", "F34"}},
        {"Desde C.P.", 5, "00001", "99999", 3, {"C8"}},
        {"Desde AEAT", 5, "00001", "99999", 6, {"C9"}},
        {"Desde Tipo Clien", 4, "0001", "9999", 15, {"C10", "F5", "F21"}},
        {"Desde fabricante", 4, "0001", "9999", 5, {"C11"}},
        {"Desde Cuenta", -1, "", "", 40, {"C12"}},
        {"Desde Zona", 10, "0000000001", "9999999999", 9, {"C13", "F7", "F23"}},
        {"Desde Entidad", 4, "0001", "9999", 7, {"C14"}},
        {"Desde Caja", 4, "0001", "9999", 43, {"T2", "T3", "T4", "T5", "T7"}},
        {"Desde Oferta", 4, "0001", "9999", 14, {"T10"}},
    };
    return busca(t, clave);
}

std::optional<RangoListado> SegundoRango(const QString &clave)
{
    static const std::vector<Fila> t = {
        {"Desde Familia", 4, "0001", "9999", 10, {"C1", "C15", "C16"}},
        {"Desde Factura", 0, "1", "", 27, {"D6", "D7", "D9"}, "FACT"},
        {"Desde Pedido", 0, "1", "", 28, {"E4"}, "CPED"},
        {"Desde Factura", 0, "1", "", 30, {"E7"}, "CFAC"},
        {"Desde Cliente", 10, "0000000001", "9999999999", 20, {"F1", "F18", "F28", "F29", "F30"}},
        {"Desde Artículo", 10, "0000000001", "9999999999", 11, {"F2", "F25", "F26", "F27"}},
        {"Desde Proveedor", 10, "0000000001", "9999999999", 21, {"E5"}},
    };
    return busca(t, clave);
}

QString RellenaConCeros(const QString &texto, int limite)
{
    const QString t = texto.trimmed();
    if (limite <= 0 || t.size() >= limite)
        return texto;
    return session::RellenaConCeros(t, limite, 1);
}

} // namespace torvex::reports
