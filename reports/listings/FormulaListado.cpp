#include "reports/listings/FormulaListado.h"

#include "reports/dialogo/ValoresLista.h"
#include "reports/listings/RangosListado.h"

#include <QHash>
#include <QStringList>

namespace torvex::reports {

namespace {

QString cita(const QString &t)
{
    QString d = t;
    d.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + d + QLatin1Char('\'');
}

QString fecha(const QDate &f)
{
    return QStringLiteral("Date(%1, %2, %3)").arg(f.year()).arg(f.month()).arg(f.day());
}

// Whether a code range's boxes still hold the range's default ends: then
// the range takes in every row, those with the code empty or unset (an
// article without a family) among them.
bool rangoPorDefecto(const std::optional<RangoListado> &r, const QString &desde, const QString &hasta)
{
    return r && !r->hasta.isEmpty() && desde.trimmed() == r->desde && hasta.trimmed() == r->hasta;
}

// One condition of the table: "f:X" date range on a text date field, "d:X"
// on a date field, "t1:X"/"t3:X" text range on the first/second boxes,
// "n3:X" number range on the second boxes, "s:X" series; anything else a
// fixed condition. Empty when the condition selects nothing out.
QString condicion(const QString &clave, const QString &c, const EntradasFormula &e)
{
    const int dos = c.indexOf(u':');
    const QString tipo = dos > 0 && dos <= 2 ? c.left(dos) : QString();
    const QString campo = tipo.isEmpty() ? c : c.mid(dos + 1);
    if ((tipo == QLatin1String("t1") && rangoPorDefecto(PrimerRango(clave), e.texto1, e.texto2))
        || (tipo == QLatin1String("t3") && rangoPorDefecto(SegundoRango(clave), e.texto3, e.texto4)))
        return QString();
    if (tipo == QLatin1String("f"))
        return QStringLiteral("DateValue(%1) in %2 to %3").arg(campo, fecha(e.desde), fecha(e.hasta));
    if (tipo == QLatin1String("d"))
        return QStringLiteral("%1 in %2 to %3").arg(campo, fecha(e.desde), fecha(e.hasta));
    if (tipo == QLatin1String("t1"))
        return QStringLiteral("%1 in %2 to %3").arg(campo, cita(e.texto1.trimmed()), cita(e.texto2.trimmed()));
    if (tipo == QLatin1String("t3"))
        return QStringLiteral("%1 in %2 to %3").arg(campo, cita(e.texto3.trimmed()), cita(e.texto4.trimmed()));
    if (tipo == QLatin1String("n3"))
        return QStringLiteral("%1 in %2 to %3")
            .arg(campo, TextoDeNumero(NumeroDeTexto(e.texto3.trimmed())), TextoDeNumero(NumeroDeTexto(e.texto4.trimmed())));
    if (tipo == QLatin1String("s"))
        return QStringLiteral("%1 = %2").arg(campo, cita(e.serie.trimmed()));
    return c;
}

const QHash<QString, QStringList> &tabla()
{
    static const QString fFac = QStringLiteral("f:{FacturaTabla.FACTURAFecha}");
    static const QString fAlb = QStringLiteral("f:{AlbaranesTabla.ALBARANFecha}");
    static const QString fPed = QStringLiteral("f:{PedidosTabla.PEDIDOSFecha}");
    static const QString fCFa = QStringLiteral("f:{ComprasFacturaTabla.ComprasFacturaFecha}");
    static const QString fCAl = QStringLiteral("f:{ComprasAlbaranesTabla.ComprasAlbaranFecha}");
    static const QString fCPe = QStringLiteral("f:{ComprasPedidosTabla.ComprasPedidosFecha}");
    static const QStringList g1 = {fCFa, "t1:{ComprasFacturasLineas.ComprasFacturas2CodArticulo}"};
    static const QStringList g2 = {fCFa, "t1:{ComprasFacturaTabla.ComprasFacturaNumcli}"};
    static const QStringList f25 = {fPed, "t1:{PedidosTabla.PEDIDOSNumcli}", "t3:{PEDIDOSLineas.PEDIDOS2CodArticulo}"};
    static const QStringList f28 = {fPed, "t1:{PEDIDOSLineas.PEDIDOS2CodArticulo}", "t3:{PedidosTabla.PEDIDOSNumcli}"};
    static const QString pendiente = QStringLiteral("{PEDIDOSLineas.PEDIDOS2DocuVa} = 0");
    static const QString servido = QStringLiteral("{PEDIDOSLineas.PEDIDOS2DocuVa} <> 0");
    static const QHash<QString, QStringList> t = {
        {"C1", {"t1:{ArticulosTabla.ArtCodigo}", "t3:{ArticulosTabla.Familia}"}},
        {"C3", {"t1:{ALMACEN.ALMCODIGO}"}},
        {"C4", {"t1:{FAMI.FAMICODIGO}"}},
        {"C5", {"t1:{PROVEEDORESTABLA.PROVCODIGO}"}},
        {"C6", {"t1:{FORMASPAGO.FORMCODIGO}"}},
        {"C7", {"t1:{REPTABLA.REPCODIGO}"}},
        {"C8", {"t1:{POSTA.CPOSTAL}"}},
        {"C9", {"t1:{DELEG.ZCOD}"}},
        {"C10", {"t1:{TIPOCLI.TIPOCODIGO}"}},
        {"C11", {"t1:{FABRICA.FABCODIGO}"}},
        {"C12", {"t1:{cta.numcuenta}"}},
        {"C13", {"t1:{ZONATAB.ZONCODIGO}"}},
        {"C14", {"t1:{ENTIDAD.ENTCODIGO}"}},
        {"C15", {"t1:{ArticulosTabla.ArtCodigo}", "t3:{ArticulosTabla.Familia}"}},
        {"C16", {"t1:{CSTOCK.CSTOCKALMACEN}", "t3:{ArticulosTabla.Familia}"}},
        {"D6", {fFac, "t1:{FacturaTabla.FACTURANumcli}", "n3:{FacturaTabla.FACTURANumero}", "s:{FacturaTabla.facturacanal}"}},
        {"D7", {fFac, "t1:{FacturaTabla.FACTURANumcli}", "n3:{FacturaTabla.FACTURANumero}"}},
        {"D9",
         {"d:{ACUCARTERATABLA.ACUCARTERAFECHAFACTURA}", "t1:{ACUCARTERATABLA.ACUCARTERACODIGOCLIENTE}",
          "n3:{ACUCARTERATABLA.ACUCARTERAFACTURA}"}},
        {"D10", {fFac, "t1:{FacturaTabla.FACTURANumcli}", "s:{FacturaTabla.FACTURACanal}"}},
        {"E4",
         {fCPe, "t1:{ComprasPedidosTabla.ComprasPedidosNumcli}", "n3:{ComprasPedidosTabla.ComprasPedidosNumero}",
          "IsNull({ComprasPedidosTabla.ComprasPedidosNumeroAlbara})"}},
        {"E5",
         {fCPe, "t1:{ComprasPedidosLineas.ComprasPedidos2CodArticulo}", "t3:{ComprasPedidosTabla.ComprasPedidosNumcli}",
          "IsNull({ComprasPedidosTabla.ComprasPedidosNumeroAlbara})"}},
        {"E7",
         {fCFa, "t1:{ComprasFacturaTabla.ComprasFacturaNumcli}", "n3:{ComprasFacturaTabla.ComprasFacturaNumero}"}},
        {"F1", {fFac, "t1:{FACTURASLineas.FACTURAS2CodArticulo}", "t3:{FacturaTabla.FACTURANumcli}"}},
        {"F2", {fFac, "t1:{FacturaTabla.FACTURANumcli}", "t3:{FACTURASLineas.FACTURAS2CodArticulo}"}},
        {"F4",
         {"f:{COMISIONESTAB.COMIFECHALIQUID}", "t1:{REPTABLA.REPCODIGO}", "{COMISIONESTAB.COMISIONESDOCUMENTO} = 'FACT'"}},
        {"F33", {fFac, "t1:{FacturaTabla.FACTURANumrepre}"}},
        {"F5", {fFac, "t1:{ClientesTabla.TipoClienteCodigo}"}},
        {"F6", {fFac, "t1:{ArticulosTabla.Familia}"}},
        {"F7", {fFac, "t1:{ClientesTabla.ZonaCodigo}"}},
        {"F8", {fFac, "t1:{FacturaTabla.FACTURANumcli}"}},
        {"F13", {fFac, "t1:{FacturaTabla.FACTURANumcli}"}},
        {"F18", {fAlb, "t1:{ALBARANESLineas.ALBARAN2CodArticulo}", "t3:{AlbaranesTabla.ALBARANNumcli}"}},
        {"F19", {fAlb, "t1:{AlbaranesTabla.ALBARANNumcli}"}},
        {"F20",
         {"f:{COMISIONESTAB.COMIFECHALIQUID}", "t1:{REPTABLA.REPCODIGO}", "{COMISIONESTAB.COMISIONESDOCUMENTO} = 'ALBA'"}},
        {"F34", {fAlb, "t1:{AlbaranesTabla.ALBARANNumrepre}"}},
        {"F21", {fAlb, "t1:{ClientesTabla.TipoClienteCodigo}"}},
        {"F22", {fAlb, "t1:{ArticulosTabla.Familia}"}},
        {"F23", {fAlb, "t1:{ClientesTabla.ZonaCodigo}"}},
        {"F24", {fAlb, "t1:{AlbaranesTabla.ALBARANNumcli}"}},
        {"F25", f25},
        {"F26", f25 + QStringList{pendiente}},
        {"F27", f25 + QStringList{servido}},
        {"F28", f28},
        {"F29", f28 + QStringList{pendiente}},
        {"F30", f28 + QStringList{servido}},
        {"G1", g1},
        {"G2", g2},
        {"F9", g1},
        {"F10", g2},
        {"F11", {fFac, "t1:{FACTURASLineas.FACTURAS2CodArticulo}"}},
        {"F12", {fFac, "t1:{FacturaTabla.FACTURANumcli}"}},
        {"F14", {fCAl, "t1:{ComprasAlbaranesLineas.ComprasAlbaran2CodArticulo}"}},
        {"F15", {fCAl, "t1:{ComprasAlbaranesTabla.ComprasAlbaranNumcli}"}},
        {"F16", {fAlb, "t1:{ALBARANESLineas.ALBARAN2CodArticulo}"}},
        {"F17", {fAlb, "t1:{AlbaranesTabla.ALBARANNumcli}"}},
        {"T2", {fFac, "t1:{FacturaTabla.FACTURACodigoCaja}"}},
        {"T3", {fAlb, "t1:{AlbaranesTabla.ALBARANCodigoCaja}"}},
        {"T4", {"d:{ARQUEOCAJA.FECHA}", "t1:{ARQUEOCAJA.CODIGOCAJA}"}},
        {"T5", {"d:{APERTURACIERRECAJA.CIERREFECHA}", "t1:{APERTURACIERRECAJA.CODIGOCAJA}"}},
        {"T7", {"t1:{CAJASTABLA.CAJASCODIGO}"}},
        {"T10", {fAlb, "t1:{OfertasTabla.OfCodigo}"}},
    };
    return t;
}

} // namespace

QString FormulaListado(const QString &clave, const EntradasFormula &e)
{
    const auto it = tabla().constFind(clave);
    if (it == tabla().constEnd())
        return QString();
    QStringList partes;
    for (const QString &c : *it) {
        const QString parte = condicion(clave, c, e);
        if (!parte.isEmpty())
            partes << parte;
    }
    if (clave == QLatin1String("C15") || clave == QLatin1String("C16")) {
        if (e.sinObsoletos)
            partes << QStringLiteral("({ArticulosTabla.TipoArticuloObsoleto} = '0' or IsNull({ArticulosTabla.TipoArticuloObsoleto}))");
        if (e.soloConStock)
            partes << (clave == QLatin1String("C16") && e.sinObsoletos ? QStringLiteral("{CSTOCK.CSTOCKSTOCK} > 0")
                                                                         : QStringLiteral("{ArticulosTabla.Stock} > 0"));
    }
    return partes.join(QStringLiteral(" and "));
}

QString CampoOrdenListado(const QString &clave, bool alfabetico)
{
    static const QHash<QString, std::pair<const char *, const char *>> t = {
        {"C0", {"{emp.menumempresa}", "{emp.menombre}"}},
        {"C1", {"{articulostabla.artcodigo}", "{articulostabla.descripcion}"}},
        {"C3", {"{almacen.almcodigo}", "{almacen.almdescri}"}},
        {"C4", {"{fami.famicodigo}", "{fami.famidescripcion}"}},
        {"C5", {"{proveedorestabla.provcodigo}", "{proveedorestabla.provnombre}"}},
        {"C6", {"{formaspago.formcodigo}", "{formaspago.formdescri}"}},
        {"C7", {"{reptabla.repcodigo}", "{reptabla.repdescri}"}},
        {"C8", {"{posta.cpostal}", "{posta.locali}"}},
        {"C9", {"{deleg.Zcod}", "{deleg.Zdel}"}},
        {"C10", {"{tipocli.tipocodigo}", "{tipocli.tipodescripcion}"}},
        {"C11", {"{fabrica.fabcodigo}", "{fabrica.fabdescripcion}"}},
        {"C12", {"{cta.numcuenta}", "{cta.titulodelacuenta}"}},
        {"C13", {"{zonatab.zoncodigo}", "{zonatab.zondescripcion}"}},
        {"C14", {"{entidad.entcodigo}", "{entidad.entdescri}"}},
        {"C16", {"{cstock.cstockarticulo}", "{articulostabla.descripcion}"}},
        {"D6", {"{FacturaTabla.FACTURANumero}", "{FacturaTabla.FACTURANombrecli}"}},
        {"E4", {"{ComprasPedidosTabla.ComprasPedidosNumero}", "{ComprasPedidosTabla.ComprasPedidosNombrecli}"}},
        {"T1", {"{OfertasTabla.OfCodigo}", "{OfertasTabla.Ofdescripcion}"}},
        {"T9", {"{OfertasTabla.OfCodigo}", "{OfertasTabla.Ofdescripcion}"}},
        {"T6", {"{GruposTabla.DispGrpCodigo}", "{GruposTabla.DispGrpNombre}"}},
        {"T7", {"{CAJASTABLA.CAJASCODIGO}", "{CAJASTABLA.CAJASDESCRIPCION}"}},
        {"T8", {"{GRUPOS.CODGRUP}", "{GRUPOS.DESCRIPCIONGRUP}"}},
    };
    const auto it = t.constFind(clave);
    if (it == t.constEnd())
        return QString();
    return QString::fromUtf8(alfabetico ? it->second : it->first);
}

} // namespace torvex::reports
