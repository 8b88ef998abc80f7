#include "documents/carga/CargaDocumento.h"

#include "data/Filas.h"
#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/companias/Proveedores.h"
#include "data/ventas/VariacionStock.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/dao/Recordset.h"

#include <cmath>
#include <optional>

namespace torvex::documents {

namespace {

using C = ColumnasLinea;

// Rows the grid keeps free after the last line it is given.
constexpr int kFilasLibres = 20;

// The party's record: a customer's always (one no longer on file is offered
// for creation), a supplier's only while it is on file.
void leeTercero(Documento &d, const LadoDocumento &lado)
{
    if (!lado.compra) {
        PasoCarga([&] { LeerCliente(d); });
        return;
    }
    if (data::BuscaFila(data::RsProveedoresTabla, QStringLiteral("ProvCodigoIndice"),
                        {d.T(QStringLiteral("cText72")).trimmed()}))
        PasoCarga([&] { LeerProveedores(d); });
}

// The stored bank is the choice: a later save stores it back unchanged. A
// sales invoice's is the choice's text; any other joins the party's
// accounts when the party no longer lists it.
void bancoAlaCaja(Documento &d, const TablasDocumento &t, const FilaLeida &cab)
{
    PasoCarga([&] {
        const QString combo = QStringLiteral("Combo1");
        const QVariant v = cab.value(t.C("BANCO"));
        const QString banco = v.toString();
        if (v.isNull() || banco.trimmed().isEmpty()) {
            if (t.lado->bancoEnBlancoSinElegir)
                d.c.SeleccionaElemento(combo, -1);
            return;
        }
        if (t.Es(kFact)) {
            d.FijaT(combo, banco);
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

void cabecera(Documento &d, const TablasDocumento &t, const FilaLeida &cab)
{
    CampoACaja(d, cab, t.C("Fecha"), QStringLiteral("cMaskedEdit1"));
    CampoACaja(d, cab, t.C("Canal"), QStringLiteral("cText74"));
    CampoACaja(d, cab, t.C("Numcli"), QStringLiteral("cText72"));
    leeTercero(d, *t.lado);

    for (const CampoCabecera &c : CamposDeCabecera()) {
        if (!t.Es(c.cargan))
            continue;
        const QString campo = t.C(c.sufijo);
        if (c.importe || c.porcentaje) {
            const QString caja = c.importe ? CajaDe(c.importe) : CajaDe(c.porcentaje);
            PasoCarga([&] {
                const QVariant v = cab.value(campo);
                if (!v.isNull())
                    d.FijaT(caja, ConMascara(NumeroDeCampo(v), QStringLiteral("#,##0.00")));
            });
        } else if (!c.texto)
            PasoCarga([&] {
                const QVariant v = cab.value(campo);
                if (!v.isNull())
                    d.c.FijaEnvio(c.envio, TextoGuardado(v));
            });
        else
            CampoACaja(d, cab, campo, CajaDe(c.texto));
    }
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        for (const CampoResumen &c : CamposDelResumen())
            CampoACaja(d, cab, t.prefijo + QLatin1String(c.raiz) + n, RotuloDe(i, c.figura));
    }
    bancoAlaCaja(d, t, cab);
}

// Room for every line and the empty row after them, for lines closed up; an
// order's grid keeps its rows while they hold every line.
void filasPara(Documento &d, const TablasDocumento &t, qint64 cuantas)
{
    if (cuantas >= 1 && (!t.Es(kPedi) || d.c.Filas() < cuantas + 2))
        d.c.FijaFilas(int(cuantas) + kFilasLibres);
}

// The line into row `fila`; a stored one (its number, what is kept beside
// it) is also remembered for the next save.
void linea(Documento &d, const TablasDocumento &t, const FilaLeida &lin, int fila, double guardada,
           const AnexosLinea *anexos)
{
    for (const CampoLinea &c : CamposDeLinea()) {
        if (!t.Es(c.cargan))
            continue;
        const QString campo = t.L(c.sufijo);
        if (c.columna < 0) {
            PasoCarga([&] { d.FijaDetalleLinea(fila, lin.value(campo).toString()); });
            continue;
        }
        CampoACelda(d, lin, campo, fila, c.columna);
        // Carried into another document: shown in red.
        if (c.columna == C::DocuVa)
            d.c.FijaLineaEnRojo(fila, NumeroInicial(d.L(fila, C::DocuVa)) > 0);
    }
    if (!anexos)
        return;
    d.c.FijaLineaGuardada(fila, guardada);
    if (t.Es(kAlba | kCAlb))
        PasoCarga([&] { data::AnotaUnidadesCargadas(d.L(fila, C::Articulo).trimmed(), Numero(d.L(fila, C::Cantidad))); });
    if (anexos->extendido) {
        const FilaLeida ext(*anexos->extendido);
        CampoACelda(d, ext, QStringLiteral("proveedorex"), fila, C::Proveedor);
        CampoACelda(d, ext, QStringLiteral("serieex"), fila, C::NumeroSerie);
        CampoACelda(d, ext, QStringLiteral("cadudidadex"), fila, C::Garantia);
    }
    // A proforma never shows its commissions.
    ComisionACeldas(d, anexos->comision, fila,
                    t.Es(kFact) ? QStringList{QStringLiteral("FACT"), QStringLiteral("DEVO"), QString()}
                                : QStringList{d.TipoDocumento.trimmed()});
}

// The k-th line on row k, the grid grown to hold it.
void lineaCerrada(Documento &d, const TablasDocumento &t, const FilaLeida &lin, int fila, const AnexosLinea *anexos)
{
    if (fila >= d.c.Filas())
        d.c.FijaFilas(fila + kFilasLibres);
    linea(d, t, lin, fila, anexos ? NumeroDeCampo(lin.value(t.L("Linea"))) : 0, anexos);
}

// The extended data of a stored sales line: by the document's number, the
// line's stored number, the series the document shows and the kind.
std::optional<FilaLeida::Valores> extendido(const Documento &d, const TablasDocumento &t, double numero, double linea,
                                            const QString &serie)
{
    dao::Recordset *ext = Tabla(data::Rsextendido);
    if (!ext)
        return std::nullopt;
    std::optional<FilaLeida::Valores> fila;
    PasoCarga([&] {
        const QString tipo = t.Es(kFact) ? QStringLiteral("FACT") : d.TipoDocumento;
        ext->setIndex(QStringLiteral("extendidoINDICE"));
        ext->Seek(QStringLiteral("="), {numero, linea, serie, tipo});
        if (!ext->noMatch())
            fila = CopiaFila(*ext);
    });
    return fila;
}

} // namespace

void CargaDocumento(Documento &d, const TablasDocumento &t)
{
    dao::Recordset *cab = Tabla(*t.rsCabecera);
    if (!cab)
        return;
    const LadoDocumento &lado = *t.lado;
    const double numero = NumeroInicial(d.T(QStringLiteral("cText61")));
    const QString q = QLatin1String(t.prefijoLineas);
    std::vector<dao::RecordsetRef *> anexas{&data::RsCOMISIONESTAB};
    if (lado.anexosDeLinea)
        anexas.insert(anexas.begin(), &data::Rsextendido);
    std::optional<DocumentoLeido> l;
    // Files that cannot be read as one state load nothing: never part of one.
    try {
        l = LeeDocumentoGuardado(
            {*cab, QLatin1String(t.indiceCabecera), *t.base, QLatin1String(t.lineas), q, d.TipoDocumento, anexas,
             [&](const FilaLeida &cabecera, const FilaLeida &lin) {
                 AnexosLinea a{std::nullopt, LeeComision(d, lin, q)};
                 if (lado.anexosDeLinea) {
                     // The series box shows the header's series by then.
                     const QVariant canal = cabecera.value(t.C("Canal"));
                     const QString serie = canal.isNull() ? d.T(QStringLiteral("cText74")) : TextoGuardado(canal);
                     a.extendido = extendido(d, t, numero, NumeroDeCampo(lin.value(t.L("Linea"))), serie);
                 }
                 return a;
             }},
            numero);
    } catch (const dao::Error &) {
        return;
    }
    if (!l)
        return;
    d.DocumentoCargado = 1;
    d.NumeroDocumentoNuevo = numero;
    if (t.Es(kAlba | kCAlb))
        PasoCarga([] { data::RenuevaBDFacturaTemp(); });
    cabecera(d, t, FilaLeida(l->cabecera));
    if (l->lineas.isSet()) {
        dao::Recordset &rs = *l->lineas;
        if (!lado.lineaEnSuFila)
            filasPara(d, t, rs.recordCount());
        int k = 0;
        for (const AnexosLinea &anexos : l->anexos) {
            const FilaLeida lin(rs);
            if (!lado.lineaEnSuFila) {
                // The k-th line goes to row k, whatever number it was stored under.
                lineaCerrada(d, t, lin, ++k, &anexos);
            } else if (const double n = std::floor(NumeroDeCampo(lin.value(t.L("Linea")))); n >= 1 && n <= 1e6) {
                // Each line on the row of its number; row 0 holds the captions.
                const int fila = int(n);
                if (fila + 1 >= d.c.Filas())
                    d.c.FijaFilas(fila + kFilasLibres + 1);
                linea(d, t, lin, fila, n, &anexos);
            }
            rs.MoveNext();
        }
        rs.Close();
    }
    PasoCarga([&] { FormateaValores(d); });
    // What a later save compares with the files, to meet another workstation's change.
    d.HuellaCargada = l->huella;
    d.Modificado = false;
}

void CargaDocumentoEnMemoria(Documento &d, const TablasDocumento &t, const FilaLeida &cab,
                             const std::vector<FilaLeida::Valores> &lineas)
{
    d.NumeroDocumentoNuevo = NumeroDeCampo(cab.value(t.C("Numero")));
    cabecera(d, t, cab);
    filasPara(d, t, qint64(lineas.size()));
    int fila = 0;
    for (const FilaLeida::Valores &l : lineas)
        lineaCerrada(d, t, l, ++fila, nullptr);
    PasoCarga([&] { FormateaValores(d); });
    d.Modificado = false;
}

} // namespace torvex::documents
