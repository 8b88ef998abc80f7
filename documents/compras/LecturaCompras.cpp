#include "documents/compras/LecturaCompras.h"

#include "data/Filas.h"
#include "data/companias/Comisiones.h"
#include "data/companias/Proveedores.h"
#include "data/ventas/VariacionStock.h"
#include "documents/carga/CamposCarga.h"
#include "documents/grabacion/TablasCompras.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/motor/TotalesDocumento.h"
#include "documents/stock/HuellaDocumento.h"

#include <cmath>
#include <optional>
#include <utility>

namespace torvex::documents {

namespace {

using C = ColumnasLinea;

// Rows the grid keeps free after the last line it is given.
constexpr int kFilasLibres = 20;

void cabecera(Documento &d, const ClaseCompras &k, const FilaLeida &cab)
{
    CampoACaja(d, cab, k.C("Fecha"), QStringLiteral("cMaskedEdit1"));
    CampoACaja(d, cab, k.C("Canal"), QStringLiteral("cText74"));
    CampoACaja(d, cab, k.C("Numcli"), QStringLiteral("cText72"));
    // A supplier no longer on file is not offered for creation by a load.
    if (data::BuscaFila(data::RsProveedoresTabla, QStringLiteral("ProvCodigoIndice"),
                        {d.T(QStringLiteral("cText72")).trimmed()}))
        PasoCarga([&] { LeerProveedores(d); });

    const std::pair<const char *, const char *> cajas[] = {
        {"Telefonocli", "cText3"},          {"Nombrecli", "cText73"},          {"Domiciliocli", "cText71"},
        {"NifCliente", "CText122"},         {"Cpostalcli", "cText2"},          {"Loccli", "cText70"},
        {"Numrepre", "cText7"},             {"Nombrerepre", "cText6"},         {"NumFPAGO", "cText8"},
        {"Nombrefpago", "cText5"},          {"CodigoTransportista", "CText126"}, {"DescriTransportista", "CText125"},
        {"Numerosudocu", "cText75"},        {"CampoLibreMemo1", "Text2"},
    };
    for (const auto &[sufijo, control] : cajas)
        CampoACaja(d, cab, k.C(sufijo), QLatin1String(control));

    const char *envio[] = {"DireccionEnvio", "CodigoPosEnvio", "LocalidadEnvio", "TipPortesEnvio"};
    for (int col = 0; col < 4; ++col)
        PasoCarga([&] {
            const QVariant v = cab.value(k.C(envio[col]));
            if (!v.isNull())
                d.c.FijaEnvio(col, TextoGuardado(v));
        });

    ResumenYTotalesACajas(d, cab, k.prefijo);

    // The stored bank is the choice: a later save stores it back unchanged.
    PasoCarga([&] {
        const QString combo = QStringLiteral("Combo1");
        const QVariant v = cab.value(k.C("BANCO"));
        const QString banco = v.toString();
        if (v.isNull() || banco.trimmed().isEmpty()) {
            d.c.SeleccionaElemento(combo, -1);
            return;
        }
        qsizetype i = d.c.Elementos(combo).indexOf(banco);
        if (i < 0) {
            d.c.AnadeElemento(combo, banco);
            i = d.c.Elementos(combo).size() - 1;
        }
        d.c.SeleccionaElemento(combo, int(i));
    });

}

void lineas(Documento &d, const ClaseCompras &k, const DocumentoLeido &l, bool variacionStock)
{
    if (!l.lineas.isSet())
        return;
    const std::pair<const char *, int> columnas[] = {
        {"CodArticulo", C::Articulo},   {"DesArticulo", C::Descripcion},     {"Cantidad", C::Cantidad},
        {"Precio", C::Precio},          {"Descuento", C::Descuento},         {"Iva", C::Iva},
        {"Irpf", C::Irpf},              {"Importe", C::Importe},             {"Almacen", C::Almacen},
        {"CuotaDesc", C::CuotaDesc},    {"CuotaIVA", C::CuotaIVA},           {"CuotaIRPF", C::CuotaIRPF},
        {"CuotaRecar", C::CuotaRecar},  {"RegIva", C::RegIva},               {"PorcenRecar", C::PorcenRecar},
        {"cuentaventas1", C::CuentaVentas}, {"TasaPuntoVerde", C::TasaPuntoVerde},
    };
    const QStringList comisiones{d.TipoDocumento.trimmed()};
    dao::Recordset &rs = *l.lineas;
    for (const AnexosLinea &anexos : l.anexos) {
        const FilaLeida lin(rs);
        // Each line on the row of its number; row 0 holds the captions.
        const double numeroLinea = std::floor(NumeroDeCampo(lin.value(k.L("Linea"))));
        if (numeroLinea >= 1 && numeroLinea <= 1e6) {
            const int fila = int(numeroLinea);
            if (fila + 1 >= d.c.Filas())
                d.c.FijaFilas(fila + kFilasLibres + 1);
            for (const auto &[sufijo, columna] : columnas)
                CampoACelda(d, lin, k.L(sufijo), fila, columna);
            PasoCarga([&] { d.FijaDetalleLinea(fila, lin.value(k.L("DetalleArticulo")).toString()); });
            d.c.FijaLineaGuardada(fila, numeroLinea);
            if (variacionStock)
                PasoCarga([&] { data::AnotaUnidadesCargadas(d.L(fila, C::Articulo).trimmed(), Numero(d.L(fila, C::Cantidad))); });
            ComisionACeldas(d, anexos.comision, fila, comisiones);
        }
        rs.MoveNext();
    }
    rs.Close();
}

void carga(Documento &d, const QString &tipo)
{
    const ClaseCompras *k = ClaseComprasDe(tipo);
    dao::Recordset *cab = k ? Tabla(*k->cabecera) : nullptr;
    if (!cab)
        return;
    const double numero = NumeroInicial(d.T(QStringLiteral("cText61")));
    std::optional<DocumentoLeido> l;
    // Files that cannot be read as one state load nothing: never part of one.
    try {
        l = LeeDocumentoGuardado({*cab, k->indiceCabecera, *k->base, k->tablaLineas, k->prefijoLineas, k->tipo,
                                  {&data::RsCOMISIONESTAB},
                                  [&](const FilaLeida &, const FilaLeida &lin) {
                                      return AnexosLinea{std::nullopt, LeeComision(d, lin, k->prefijoLineas)};
                                  }},
                                 numero);
    } catch (const dao::Error &) {
        return;
    }
    if (!l)
        return;
    const bool albaran = k->tipo == QLatin1String("CALB");
    d.DocumentoCargado = 1;
    d.NumeroDocumentoNuevo = numero;
    if (albaran)
        PasoCarga([] { data::RenuevaBDFacturaTemp(); });
    cabecera(d, *k, FilaLeida(l->cabecera));
    lineas(d, *k, *l, albaran);
    PasoCarga([&] { FormateaValores(d); });
    // What a later save compares with the files, to meet another workstation's change.
    d.HuellaCargada = l->huella;
    d.Modificado = false;
}

} // namespace

void LeerPedidosCompras(Documento &d) { carga(d, QStringLiteral("CPED")); }
void LeerAlbaranesCompras(Documento &d) { carga(d, QStringLiteral("CALB")); }
void LeerFacturasCompras(Documento &d) { carga(d, QStringLiteral("CFAC")); }

} // namespace torvex::documents
