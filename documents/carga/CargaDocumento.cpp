#include "documents/carga/CargaDocumento.h"

#include "data/Filas.h"
#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Proveedores.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Telefonos.h"
#include "data/ventas/VariacionStock.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/carga/OrigenDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/motor/TotalesDocumento.h"
#include "data/empresa/Contadores.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Formats.h"

#include <cmath>
#include <optional>

namespace torvex::documents {

namespace {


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
                        {TextoDe(d, &CabeceraRegistro::tercero).trimmed()}))
        PasoCarga([&] { LeerProveedores(d); });
}

// The stored bank is the choice: a later save stores it back unchanged. A
// sales invoice's is the choice's text; any other joins the party's
// accounts when the party no longer lists it.
void bancoAlaCaja(Documento &d, const TablasDocumento &t, const FilaLeida &cab)
{
    PasoCarga([&] {
        const QVariant v = cab.value(t.C("BANCO"));
        const QString banco = v.toString();
        if (v.isNull() || banco.trimmed().isEmpty()) {
            if (t.lado->bancoEnBlancoSinElegir)
                EligeElemento(d, &CabeceraRegistro::bancoTercero, -1);
            return;
        }
        if (t.Es(kFact))
            MuestraTexto(d, &CabeceraRegistro::bancoTercero, banco);
        else
            EligeBancoTercero(d, banco);
    });
}

void cabecera(Documento &d, const TablasDocumento &t, const FilaLeida &cab)
{
    const auto aCaja = [&](const QString &campo, QString CabeceraRegistro::*caja) {
        CampoMostrado(cab, campo, [&](const QString &texto) { MuestraTexto(d, caja, texto); });
    };
    aCaja(t.C("Fecha"), &CabeceraRegistro::fecha);
    aCaja(t.C("Canal"), &CabeceraRegistro::serie);
    aCaja(t.C("Numcli"), &CabeceraRegistro::tercero);
    leeTercero(d, *t.lado);

    for (const CampoCabecera &c : CamposDeCabecera()) {
        if (!t.Es(c.cargan))
            continue;
        const QString campo = t.C(c.sufijo);
        if (c.importe || c.porcentaje) {
            PasoCarga([&] {
                const QVariant v = cab.value(campo);
                if (v.isNull())
                    return;
                const double valor = NumeroDeCampo(v);
                const QString texto = ConMascara(valor, QStringLiteral("#,##0.00"));
                if (c.importe)
                    MuestraTotal(d, c.importe, Importe::Redondea(valor), texto);
                else
                    MuestraTexto(d, c.porcentaje, texto);
            });
        } else if (!c.texto)
            CampoMostrado(cab, campo, [&](const QString &texto) { MuestraEnvio(d, c.envio, texto); });
        else
            aCaja(campo, c.texto);
    }
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        for (const CampoResumen &c : CamposDelResumen())
            CampoMostrado(cab, t.prefijo + QLatin1String(c.raiz) + n,
                          [&](const QString &texto) { MuestraTexto(d, i, c.figura, texto); });
    }
    bancoAlaCaja(d, t, cab);
    // Paid by the method it was stored with, not by the card's.
    PasoCarga([&] { FormaPagoGuardada(d); });
}

// Room for every line and the empty row after them, for lines closed up; an
// order's grid keeps its rows while they hold every line.
void filasPara(Documento &d, const TablasDocumento &t, qint64 cuantas)
{
    if (cuantas >= 1 && (!t.Es(kPedi) || Filas(d) < cuantas + 2))
        FijaFilas(d, int(cuantas) + kFilasLibres);
}

// The line into row `fila`; a stored one (its number, what is kept beside
// it) is also remembered for the next save.
void linea(Documento &d, const TablasDocumento &t, const FilaLeida &lin, int fila, double guardada,
           const AnexosLinea *anexos)
{
    const std::span<const CampoLinea> campos = CamposDeLinea();
    const std::vector<QString> &nombres = NombresCamposDeLinea(t);
    for (size_t i = 0; i < campos.size(); ++i) {
        const CampoLinea &c = campos[i];
        if (!t.Es(c.cargan))
            continue;
        const QString &campo = nombres[i];
        if (c.miembro.texto == &LineaRegistro::detalle) {
            PasoCarga([&] { MuestraTexto(d, fila, c.miembro, lin.value(campo).toString()); });
            continue;
        }
        CampoACelda(d, lin, campo, fila, c.miembro);
        // Carried into another document: shown in red.
        if (c.miembro.cifra == &LineaRegistro::docuVa)
            FijaLineaEnRojo(d, fila, LineaLlevada(d, fila));
    }
    if (!anexos)
        return;
    FijaLineaGuardada(d, fila, guardada);
    if (t.Es(kAlba | kCAlb))
        PasoCarga([&] {
            data::AnotaUnidadesCargadas(TextoDe(d, fila, &LineaRegistro::articulo).trimmed(),
                                        CifraDe(d, fila, &LineaRegistro::cantidad).value_or(0.0));
        });
    if (anexos->extendido) {
        const FilaLeida ext(*anexos->extendido);
        CampoACelda(d, ext, QStringLiteral("proveedorex"), fila, &LineaRegistro::proveedor);
        CampoACelda(d, ext, QStringLiteral("serieex"), fila, &LineaRegistro::numeroSerie);
        CampoACelda(d, ext, QStringLiteral("cadudidadex"), fila, &LineaRegistro::garantia);
    }
    // A proforma never shows its commissions.
    ComisionACeldas(d, anexos->comision, fila,
                    t.Es(kFact) ? QStringList{QStringLiteral("FACT"), QStringLiteral("DEVO"), QString()}
                                : QStringList{d.TipoDocumento.trimmed()});
}

// The k-th line on row k, the grid grown to hold it.
void lineaCerrada(Documento &d, const TablasDocumento &t, const FilaLeida &lin, int fila, const AnexosLinea *anexos)
{
    if (fila >= Filas(d))
        FijaFilas(d, fila + kFilasLibres);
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

std::chrono::milliseconds EsperaMaximaCarga = dao::WriteTurn::Limit;

std::vector<dao::DatabaseRef> FicherosDeCarga(const TablasDocumento &t)
{
    // What LeeDocumentoGuardado reads for the kind.
    std::vector<dao::DatabaseRef> bases{*t.base, data::BaseContadores};
    std::vector<dao::RecordsetRef *> tablas{t.rsCabecera, &data::Rsextendido, &data::RsCOMISIONESTAB};
    // What the party's reading reads: LeerCliente, LeerProveedores and what
    // they call; the payment method, on both sides.
    const FuentesDocumento &f = fuentesDocumento();
    tablas.insert(tablas.end(), {f.ProveedoresTabla, f.IVATAB, &data::RsFORMASPAGO});
    if (!t.lado->compra) {
        bases.insert(bases.end(), {data::BaseClientes, data::BaseTelefonos});
    } else if (f.BaseProveedores) {
        bases.push_back(*f.BaseProveedores);
    }
    for (dao::RecordsetRef *tabla : tablas)
        if (const dao::Recordset *rs = Tabla(tabla))
            bases.push_back(rs->database());
    return bases;
}

std::unique_ptr<dao::ReadTransaction> ReservaLecturaCarga(const QString &tipo,
                                                          const std::function<void(const QString &)> &mientras)
{
    const TablasDocumento *t = TablasDe(tipo.trimmed());
    if (!t)
        return nullptr;
    std::vector<dao::DatabaseRef> bases = FicherosDeCarga(*t);
    for (const dao::DatabaseRef &b : FicherosDeOrigen(tipo.trimmed()))
        bases.push_back(b);
    return std::make_unique<dao::ReadTransaction>(bases, dao::ReadTransaction::Waiting{EsperaMaximaCarga, mientras});
}

void CargaDocumento(Documento &d, const TablasDocumento &t)
{
    dao::Recordset *cab = Tabla(*t.rsCabecera);
    if (!cab)
        return;
    // One state of every file read below; a window's reservation holds them already.
    const dao::ReadTransaction lectura(FicherosDeCarga(t), dao::ReadTransaction::Waiting{EsperaMaximaCarga});
    const LadoDocumento &lado = *t.lado;
    const double numero = NumeroMostrado(d);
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
                     const QString serie = canal.isNull() ? TextoDe(d, &CabeceraRegistro::serie) : TextoGuardado(canal);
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
    // Its lines' warranties count from the date it is stored with.
    d.GarantiasDesde = ui::LeeFecha(TextoDe(d, &CabeceraRegistro::fecha));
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
                if (fila + 1 >= Filas(d))
                    FijaFilas(d, fila + kFilasLibres + 1);
                linea(d, t, lin, fila, n, &anexos);
            }
            rs.MoveNext();
        }
        rs.Close();
    }
    // A purchase source carried on names the document on its header: every
    // line of it went there, and is shown and kept as a carried line.
    if (t.siguiente) {
        const double siguiente = NumeroInicial(TextoGuardado(FilaLeida(l->cabecera).value(QLatin1String(t.siguiente))));
        if (siguiente > 0)
            for (int fila = 1; fila < Filas(d); ++fila)
                if (!TextoDe(d, fila, &LineaRegistro::articulo).trimmed().isEmpty()) {
                    MuestraTexto(d, fila, &LineaRegistro::docuVa, QString::number(qint64(siguiente)));
                    FijaLineaEnRojo(d, fila, true);
                }
    }
    PasoCarga([&] { FormateaValores(d); });
    // What a later save compares with the files, to meet another workstation's change.
    d.HuellaCargada = l->huella;
    d.Modificado = false;
}

void CargaDocumentoLeido(Documento &d, const TablasDocumento &t, const FilaLeida &cab,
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
