#include "documents/carga/CargaVentas.h"

#include "documents/carga/CamposCarga.h"

#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/maestros/Presupuestos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "data/ventas/VariacionStock.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/motor/TotalesDocumento.h"
#include "documents/stock/HuellaDocumento.h"
#include "platform/dao/Recordset.h"

#include <optional>

namespace torvex::documents {

namespace {

using C = ColumnasLinea;

// What one kind of sales document does its own way.
struct Familia {
    dao::DatabaseRef *base;
    dao::RecordsetRef *cabecera;
    const char *indice;       // header index on number and series
    const char *prefijo;      // header fields
    const char *tablaLineas;
    const char *prefijoLineas;
    const char *extendido;    // kind of its extended line rows; nullptr: the document's kind
    QStringList comisiones;   // commission kinds shown; empty: the document's kind only
    bool caja;                // till boxes
    bool fechas;              // start and end dates of the lines
    bool traspasadas;         // column 29 and the red of carried lines
    bool bancoElegido;        // the stored bank is the choice's text; else an entry of its list
    bool variacionStock;
    bool filasDelGrid;        // the grid keeps its rows while they hold every line
};

const Familia kFacturas{&data::BaseFacturas, &data::TablaFacturas, "FacturaNumIndice", "FACTURA", "FACTURASLineas",
                        "FACTURAS2", "FACT", {"FACT", "DEVO", ""}, true, true, false, true, false, false};
const Familia kAlbaranes{&data::BaseAlbaranes, &data::TablaAlbaranes, "AlbaranesNumIndice", "ALBARAN",
                         "ALBARANESLineas", "ALBARAN2", nullptr, {}, true, true, true, false, true, false};
const Familia kPedidos{&data::BasePedidos, &data::TablaPedidos, "PedidosNumIndice", "PEDIDOS", "PEDIDOSLineas",
                       "PEDIDOS2", nullptr, {}, false, false, true, false, false, true};
const Familia kPresupuestos{&data::BasePresupuestos, &data::RsPresupuestoTabla, "PresupuestoNumIndice", "PRECOM",
                            "PresupuestoLineas", "PRECOM2", nullptr, {}, false, false, true, false, false, false};

void cabecera(Documento &d, const Familia &f, const FilaLeida &cab)
{
    const QString p = QLatin1String(f.prefijo);
    const auto campo = [&p](const char *sufijo) { return p + QLatin1String(sufijo); };

    CampoACaja(d, cab, campo("Fecha"), QStringLiteral("cMaskedEdit1"));
    CampoACaja(d, cab, campo("Canal"), QStringLiteral("cText74"));
    CampoACaja(d, cab, campo("Numcli"), QStringLiteral("cText72"));
    PasoCarga([&] { LeerCliente(d); });

    // The stored header over what the customer's record gave.
    const std::pair<const char *, const char *> cajas[] = {
        {"Telefonocli", "cText3"},   {"Nombrecli", "cText73"},          {"Domiciliocli", "cText71"},
        {"NifCliente", "CText122"},  {"Cpostalcli", "cText2"},          {"Loccli", "cText70"},
        {"Numrepre", "cText7"},      {"Nombrerepre", "cText6"},         {"Numfpago", "cText8"},
        {"Nombrefpago", "cText5"},   {"CodigoTransportista", "CText126"}, {"DescriTransportista", "CText125"},
        {"Numerosudocu", "cText75"},
    };
    for (const auto &[sufijo, control] : cajas)
        CampoACaja(d, cab, campo(sufijo), QLatin1String(control));
    if (f.caja) {
        CampoACaja(d, cab, campo("CodigoCaja"), QStringLiteral("cTextCaja"));
        CampoACaja(d, cab, campo("NumeroAperturaCierre"), QStringLiteral("TextCierre"));
        CampoACaja(d, cab, campo("NumeroArqueo"), QStringLiteral("TextArqueo"));
    }

    const char *envio[] = {"DireccionEnvio", "CodigoPosEnvio", "LocalidadEnvio", "TipPortesEnvio", "CampoLibreTexto2"};
    for (int col = 0; col < 5; ++col)
        PasoCarga([&] {
            const QVariant v = cab.value(campo(envio[col]));
            if (!v.isNull())
                d.c.FijaEnvio(col, TextoGuardado(v));
        });

    ResumenYTotalesACajas(d, cab, p);

    // The stored bank is the choice; one the customer no longer lists joins
    // the list (a re-save never swaps the document's bank for another).
    PasoCarga([&] {
        const QVariant v = cab.value(campo("BANCO"));
        const QString banco = v.toString();
        if (v.isNull() || banco.trimmed().isEmpty())
            return;
        if (f.bancoElegido) {
            d.FijaT(QStringLiteral("Combo1"), banco);
            return;
        }
        qsizetype i = d.c.Elementos(QStringLiteral("Combo1")).indexOf(banco);
        if (i < 0) {
            d.c.AnadeElemento(QStringLiteral("Combo1"), banco);
            i = d.c.Elementos(QStringLiteral("Combo1")).size() - 1;
        }
        d.c.SeleccionaElemento(QStringLiteral("Combo1"), int(i));
    });

    CampoACaja(d, cab, campo("CampoLibreMemo1"), QStringLiteral("Text2"));
    CampoACaja(d, cab, campo("CampoLibreDouble1"), QStringLiteral("Combo3"));
}

// Room for every line and the empty row after them.
void filasPara(Documento &d, const Familia &f, qint64 cuantas)
{
    if (cuantas >= 1 && (!f.filasDelGrid || d.c.Filas() < cuantas + 2))
        d.c.FijaFilas(int(cuantas) + 20);
}

// The line into row `fila`; a stored one also brings what is kept beside it
// and is remembered for the next save.
void linea(Documento &d, const Familia &f, const FilaLeida &lin, int fila, const AnexosLinea *guardada)
{
    const QString q = QLatin1String(f.prefijoLineas);
    const auto campo = [&q](const char *sufijo) { return q + QLatin1String(sufijo); };
    static const std::pair<const char *, int> columnas[] = {
        {"CodArticulo", C::Articulo},   {"DesArticulo", C::Descripcion},     {"Cantidad", C::Cantidad},
        {"Precio", C::Precio},          {"Descuento", C::Descuento},         {"Iva", C::Iva},
        {"Irpf", C::Irpf},              {"Importe", C::Importe},             {"Almacen", C::Almacen},
        {"CuotaDesc", C::CuotaDesc},    {"CuotaIVA", C::CuotaIVA},           {"CuotaIRPF", C::CuotaIRPF},
        {"CuotaRecar", C::CuotaRecar},  {"RegIva", C::RegIva},               {"PorcenRecar", C::PorcenRecar},
        {"cuentaventas1", C::CuentaVentas}, {"TasaPuntoVerde", C::TasaPuntoVerde}, {"LibreNumero1", C::Descuento2},
        {"LibreNumero2", C::Largo},     {"LibreNumero3", C::Ancho},          {"LibreNumero4", C::Grueso},
        {"LibreNumero5", C::Piezas},
    };
    if (fila >= d.c.Filas())
        d.c.FijaFilas(fila + 20);
    for (const auto &[sufijo, columna] : columnas)
        CampoACelda(d, lin, campo(sufijo), fila, columna);
    PasoCarga([&] { d.FijaDetalleLinea(fila, lin.value(campo("DetalleArticulo")).toString()); });
    if (f.fechas) {
        CampoACelda(d, lin, campo("Inicio"), fila, C::Inicio);
        CampoACelda(d, lin, campo("Fin"), fila, C::Fin);
    }
    if (f.traspasadas) {
        CampoACelda(d, lin, campo("DocuVa"), fila, C::DocuVa);
        d.c.FijaLineaEnRojo(fila, NumeroInicial(d.L(fila, C::DocuVa)) > 0);
    }
    if (!guardada)
        return;
    d.c.FijaLineaGuardada(fila, NumeroDeCampo(lin.value(campo("Linea"))));
    if (f.variacionStock)
        data::AnotaUnidadesCargadas(d.L(fila, C::Articulo).trimmed(), Numero(d.L(fila, C::Cantidad)));
    if (guardada->extendido) {
        const FilaLeida ext(*guardada->extendido);
        CampoACelda(d, ext, QStringLiteral("proveedorex"), fila, C::Proveedor);
        CampoACelda(d, ext, QStringLiteral("serieex"), fila, C::NumeroSerie);
        CampoACelda(d, ext, QStringLiteral("cadudidadex"), fila, C::Garantia);
    }
    ComisionACeldas(d, guardada->comision, fila,
                    f.comisiones.isEmpty() ? QStringList{d.TipoDocumento.trimmed()} : f.comisiones);
}

// The extended data of a stored line: by the document's number, the line's
// stored number, the series the document shows and the kind.
std::optional<FilaLeida::Valores> extendido(const Documento &d, const Familia &f, double numero, double linea,
                                            const QString &serie)
{
    dao::Recordset *ext = Tabla(data::Rsextendido);
    if (!ext)
        return std::nullopt;
    std::optional<FilaLeida::Valores> fila;
    PasoCarga([&] {
        const QString tipo = f.extendido ? QString::fromLatin1(f.extendido) : d.TipoDocumento;
        ext->setIndex(QStringLiteral("extendidoINDICE"));
        ext->Seek(QStringLiteral("="), {numero, linea, serie, tipo});
        if (!ext->noMatch())
            fila = CopiaFila(*ext);
    });
    return fila;
}

void carga(Documento &d, const Familia &f)
{
    dao::Recordset *cab = Tabla(*f.cabecera);
    if (!cab)
        return;
    const double numero = NumeroInicial(d.T(QStringLiteral("cText61")));
    const QString q = QLatin1String(f.prefijoLineas);
    std::optional<DocumentoLeido> l;
    // Files that cannot be read as one state load nothing: never part of one.
    try {
        l = LeeDocumentoGuardado(
            {*cab, QLatin1String(f.indice), *f.base, QLatin1String(f.tablaLineas), q, d.TipoDocumento,
             {&data::Rsextendido, &data::RsCOMISIONESTAB},
             [&](const FilaLeida &cabecera, const FilaLeida &lin) {
                 // The series box shows the header's series by then.
                 const QVariant canal = cabecera.value(QLatin1String(f.prefijo) + QStringLiteral("Canal"));
                 const QString serie = canal.isNull() ? d.T(QStringLiteral("cText74")) : TextoGuardado(canal);
                 return AnexosLinea{extendido(d, f, numero, NumeroDeCampo(lin.value(q + QStringLiteral("Linea"))), serie),
                                    LeeComision(d, lin, q)};
             }},
            numero);
    } catch (const dao::Error &) {
        return;
    }
    if (!l)
        return;
    d.DocumentoCargado = 1;
    d.NumeroDocumentoNuevo = numero;
    if (f.variacionStock)
        PasoCarga([] { data::RenuevaBDFacturaTemp(); });
    cabecera(d, f, FilaLeida(l->cabecera));
    if (l->lineas.isSet()) {
        dao::Recordset &rs = *l->lineas;
        filasPara(d, f, rs.recordCount());
        // The k-th line goes to row k, whatever number it was stored under.
        int fila = 0;
        for (const AnexosLinea &anexos : l->anexos) {
            linea(d, f, rs, ++fila, &anexos);
            rs.MoveNext();
        }
        rs.Close();
    }
    PasoCarga([&] { FormateaValores(d); });
    // What a later save compares with the files, to meet another workstation's change.
    d.HuellaCargada = l->huella;
    d.Modificado = false;
}

} // namespace

void LeerFacturas(Documento &d) { carga(d, kFacturas); }

void CargaFacturaNueva(Documento &d, const FilaLeida &cab, const std::vector<FilaLeida::Valores> &lins)
{
    const Familia &f = kFacturas;
    d.NumeroDocumentoNuevo = NumeroDeCampo(cab.value(QStringLiteral("FACTURANumero")));
    cabecera(d, f, cab);
    filasPara(d, f, qint64(lins.size()));
    int fila = 0;
    for (const FilaLeida::Valores &l : lins)
        linea(d, f, l, ++fila, nullptr);
    PasoCarga([&] { FormateaValores(d); });
    d.Modificado = false;
}
void LeerAlbaranes(Documento &d) { carga(d, kAlbaranes); }
void LeerPedidos(Documento &d) { carga(d, kPedidos); }
void LeerPresupuesto(Documento &d) { carga(d, kPresupuestos); }

} // namespace torvex::documents
