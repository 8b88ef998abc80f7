#include "documents/grabacion/CamposGrabacion.h"

#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "platform/dao/Error.h"

namespace torvex::documents {

bool AsignaCampo(dao::Recordset &rs, const QString &campo, const QVariant &valor)
{
    try {
        rs.setValue(campo, valor);
        return true;
    } catch (const dao::Error &e) {
        if (e.number() != dao::err::FieldTooSmall && e.number() != dao::err::ConversionError &&
            e.number() != dao::err::ZeroLengthNotAllowed)
            throw;
        return false;
    }
}

bool AsignaNumero(dao::Recordset &rs, const QString &campo, const QString &texto)
{
    const std::optional<double> n = NumeroRegional(texto);
    return n && AsignaCampo(rs, campo, *n);
}

void AbreLinea(dao::Recordset &lin, const QString &indice, double numero, double linea, const QString &serie,
               bool buscar)
{
    if (!buscar) {
        lin.AddNew();
        return;
    }
    lin.setIndex(indice);
    lin.Seek(QStringLiteral("="), {numero, linea, serie});
    if (lin.noMatch())
        lin.AddNew();
    else
        lin.Edit();
}

void CamposLinea(dao::Recordset &lin, const QString &prefijo, const Documento &d, int fila, double numero,
                 const QString &serie)
{
    using C = ColumnasLinea;
    const auto f = [&prefijo](const char *sufijo) { return prefijo + QLatin1String(sufijo); };
    AsignaCampo(lin, f("Numero"), numero);
    AsignaCampo(lin, f("Linea"), double(fila));
    AsignaCampo(lin, f("Canal"), serie);
    AsignaCampo(lin, f("CodArticulo"), d.L(fila, C::Articulo).trimmed());
    AsignaCampo(lin, f("DesArticulo"), d.L(fila, C::Descripcion).trimmed());
    // The units are those the stock step moved: a cell without a number
    // counts 0 there, so it never keeps the units stored before.
    AsignaCampo(lin, f("Cantidad"), Numero(d.L(fila, C::Cantidad)));
    const std::pair<const char *, int> numeros[] = {
        {"Precio", C::Precio},       {"Descuento", C::Descuento},
        {"Iva", C::Iva},             {"Irpf", C::Irpf},           {"Importe", C::Importe},
        {"CuotaDesc", C::CuotaDesc}, {"CuotaIVA", C::CuotaIVA},   {"CuotaIRPF", C::CuotaIRPF},
        {"CuotaRecar", C::CuotaRecar}, {"RegIva", C::RegIva},     {"PorcenRecar", C::PorcenRecar},
        {"TasaPuntoVerde", C::TasaPuntoVerde},
    };
    for (const auto &[sufijo, columna] : numeros)
        AsignaNumero(lin, f(sufijo), d.L(fila, columna));
    AsignaCampo(lin, f("Almacen"), d.L(fila, C::Almacen).trimmed().left(4));
    AsignaCampo(lin, f("DetalleArticulo"), d.DetalleLinea(fila).trimmed());
    AsignaCampo(lin, f("cuentaventas1"), NumeroInicial(d.L(fila, C::CuentaVentas)));
}

} // namespace torvex::documents
