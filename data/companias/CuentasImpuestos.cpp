/*
 * Moves tax accounts between the company's record, the cells of a CuentasImpuestos and the chart
 * of accounts. Field names are turned into row and kind by CasillaDeCampo, and both LeeCasillas
 * and EscribeCasillas walk the list casillasDe builds from them. RellenaCuentas proposes codes
 * from the rates, AjustaCuentasImpuestos re-expands them, and GuardaCuentas enters them in the
 * chart with a title. The functions work on the shared recordsets Rscuentasp, Rscta and RsIVATAB,
 * and move their current row.
 */
#include "data/companias/CuentasImpuestos.h"

#include "data/Filas.h"
#include "data/companias/Empresas.h"
#include "data/companias/PlanContable.h"
#include "data/empresa/ExpandeCodigo.h"
#include "data/empresa/TiposIva.h"
#include "platform/dao/Error.h"
#include "platform/ui/Formats.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace torvex::data {

namespace {

using Cuentas = CuentasImpuestos;


// An account as its digits: 4770000016, never 4.77e+09.
QString digitos(double cuenta)
{
    // Whole numbers below 1e15 are exact in a double and fit a qint64, so they print digit by
    // digit. Anything else falls back to 15 significant digits.
    if (std::floor(cuenta) == cuenta && std::fabs(cuenta) < 1e15)
        return QString::number(qint64(cuenta));
    return QString::number(cuenta, 'g', 15);
}

bool enBlanco(const QString &t)
{
    return t.trimmed().isEmpty();
}

// Kept characters of each kind on re-expansion; 0 puts "0" in the cell.
constexpr int ConservaIva[3][Cuentas::TiposIva] = {
    {3, 0, 3, 4, 4}, // rows 1 to 3: no surcharge
    {0, 4, 0, 0, 0}, // rows 4 to 6: only the surcharge
    {3, 4, 3, 4, 4}, // rows 7 to 10
};
// Four characters keep the prefix 4751 whole, three keep 473, in the order PrefijoCuenta gives
// them.
constexpr int ConservaIrpf[Cuentas::TiposIrpf] = {4, 3};

QString reexpande(const QString &texto, int conserva)
{
    if (conserva == 0)
        return QStringLiteral("0");
    // With 3 kept, "4770000016" is passed on as "477*16": the prefix, a star for the filling, and
    // the two rate digits.
    return EXPANDECODIGO(texto.left(conserva) + QLatin1Char('*') + texto.right(2));
}

constexpr int LargoTitulo = 30;

// Titles for a box whose group account the chart lacks.
QString tituloSinGrupo(bool esIva, int tipo)
{
    // The kind counts from 1. Kind 2 of VAT has no text here because GuardaCuentas gives it a
    // fixed title before it gets this far.
    static const char *const iva[] = {"H.P. IVA repercutido", "", "H.P. IVA soportado", "H.P. IVA soportado import.",
                                      "H.P. IVA soportado B.Inv."};
    static const char *const irpf[] = {"H.P. acreedora por retenciones", "H.P. retenciones y pagos a cta."};
    return QString::fromLatin1(esIva ? iva[tipo - 1] : irpf[tipo - 1]);
}

std::optional<QString> tituloDe(const QString &codigo)
{
    // Nothing means the chart has no such account; an account with a blank title still gives a
    // value, an empty one. The caller treats the two differently.
    if (!BuscaFila(Rscta, QStringLiteral("indcta"), {codigo}))
        return std::nullopt;
    return Rscta->value("titulodelacuenta").toString();
}

void ponCuenta(const QString &codigo, const QString &titulo)
{
    EditaOAnadeFila(Rscta, QStringLiteral("indcta"), {codigo}, [&] {
        Rscta->setValue("numcuenta", codigo);
        Rscta->setValue("titulodelacuenta", titulo);
    });
}

// A blank code, one wider than the chart's field, or 0 (what the
// re-expansion and the options' defaults leave where there is no account)
// names no account of the chart.
bool nombraCuenta(const QString &codigo, int largo)
{
    bool numero = false;
    // A text that is not a number also converts to 0, so the flag is needed to tell it from a real
    // zero: "0000" is refused here, "ABC" is not.
    const bool cero = codigo.toDouble(&numero) == 0 && numero;
    return !codigo.isEmpty() && codigo.size() <= largo && !cero;
}

int largoCodigo()
{
    try {
        return Rscta->fieldSize(Rscta->fieldIndex("numcuenta"));
    } catch (const dao::Error &) {
        // If the field's width cannot be read, codes of up to 15 characters are accepted.
        return 15;
    }
}

} // namespace

std::optional<CasillaImpuesto> CasillaDeCampo(const QString &nombre)
{
    const QString n = nombre.trimmed().toUpper();
    CasillaImpuesto c;
    qsizetype prefijo = 0;
    // The lengths allow for one or two row digits plus the kind digit: "CASILLAIVA103" is row 10,
    // kind 3, and "CASILLAIRPF12" is row 1, kind 2.
    if (n.startsWith(QLatin1String("CASILLAIVA")) && (n.size() == 12 || n.size() == 13)) {
        prefijo = 10;
    } else if (n.startsWith(QLatin1String("CASILLAIRPF")) && (n.size() == 13 || n.size() == 14)) {
        prefijo = 11;
        c.iva = false;
    } else {
        return std::nullopt;
    }
    bool okFila = false, okTipo = false;
    c.fila = n.mid(prefijo, n.size() - prefijo - 1).toInt(&okFila);
    c.tipo = n.right(1).toInt(&okTipo);
    const int tipos = c.iva ? Cuentas::TiposIva : Cuentas::TiposIrpf;
    // The read and write loops index the account arrays with these numbers without checking them
    // again, so nothing out of range may leave here.
    if (!okFila || !okTipo || c.fila < 1 || c.fila > Cuentas::Filas || c.tipo < 1 || c.tipo > tipos)
        return std::nullopt;
    return c;
}

namespace {

// The boxes among the table's fields, by position. Every save reads them:
// the names are worked out again only when the table's fields change.
const std::vector<std::pair<int, CasillaImpuesto>> &casillasDe(const dao::Recordset &rs)
{
    static QStringList nombres;
    static std::vector<std::pair<int, CasillaImpuesto>> casillas;
    const int n = rs.fieldCount();
    // Names are compared in order, not just counted, because the list holds field positions. A
    // call with other fields refills the same static list, and so changes what an earlier
    // reference shows.
    bool iguales = nombres.size() == n;
    for (int i = 0; iguales && i < n; ++i)
        iguales = rs.fieldName(i) == nombres[i];
    if (!iguales) {
        nombres.clear();
        casillas.clear();
        for (int i = 0; i < n; ++i) {
            nombres << rs.fieldName(i);
            if (const auto c = CasillaDeCampo(nombres.back()))
                casillas.emplace_back(i, *c);
        }
    }
    return casillas;
}

} // namespace

std::array<std::optional<TipoImpuesto>, Cuentas::Filas> LeeTiposImpuesto(int primerCodigo)
{
    std::array<std::optional<TipoImpuesto>, Cuentas::Filas> tipos;
    if (!EstaAbierto(RsIVATAB))
        return tipos;
    for (int fila = 0; fila < Cuentas::Filas; ++fila) {
        // The try is inside the loop, so an engine error on one code leaves only that row empty
        // and the next codes are still read.
        try {
            RsIVATAB->setIndex(QStringLiteral("INDIVA"));
            RsIVATAB->Seek(QStringLiteral("="), {QString::number(primerCodigo + fila)});
            if (RsIVATAB->noMatch())
                continue;
            TipoImpuesto t;
            t.descripcion = RsIVATAB->value("DescIVA").toString();
            const double tipo = RsIVATAB->value("TipoIVA").toDouble();
            // A rate of 0 keeps its description but a blank percentage, which RellenaCuentas and
            // AjustaCuentasImpuestos take as a row not in use.
            if (tipo != 0)
                t.porcentaje = ui::FormateaNumero(tipo, QStringLiteral("00.00"));
            t.recargo = RsIVATAB->value("RecaIVA").toDouble();
            tipos[std::size_t(fila)] = t;
        } catch (const dao::Error &) {
        }
    }
    return tipos;
}

bool LeeCasillas(const QString &empresa, Cuentas &cuentas)
{
    try {
        if (!BuscaFila(Rscuentasp, QStringLiteral("CTANUMP"), {empresa}))
            return false;
        for (const auto &[i, c] : casillasDe(*Rscuentasp)) {
            const QVariant v = Rscuentasp->value(i);
            // A null box becomes an empty cell, while a stored 0 shows as "0".
            cuentas.celda(c.iva, c.fila, c.tipo) = v.isNull() ? QString() : digitos(v.toDouble());
        }
    } catch (const dao::Error &) {
        return false;
    }
    return true;
}

void EscribeCasillas(const QString &empresa, const Cuentas &cuentas)
{
    if (!EstaAbierto(Rscuentasp))
        return;
    EditaOAnadeFila(Rscuentasp, QStringLiteral("CTANUMP"), {empresa}, [&] {
        // The key is set in both cases, since a record just added has none yet.
        Rscuentasp->setValue("NUMcuentap", empresa);
        for (const auto &[i, c] : casillasDe(*Rscuentasp)) {
            const QString texto = c.iva ? cuentas.iva[std::size_t(c.fila - 1)][std::size_t(c.tipo - 1)]
                                         : cuentas.irpf[std::size_t(c.fila - 1)][std::size_t(c.tipo - 1)];
            bool ok = false;
            // An empty text does not convert either, so a blank cell leaves the stored account
            // alone, whereas "0" is written as 0.
            const double cuenta = texto.trimmed().toDouble(&ok);
            if (ok) // anything else leaves the box as it was
                Rscuentasp->setValue(i, cuenta);
        }
    });
}

QString PrefijoCuenta(bool esIva, int tipo)
{
    // The kind is not checked: it must be 1 to 5 for VAT and 1 to 2 for IRPF, or the index leaves
    // the array.
    static const char *const iva[] = {"477", "4774", "472", "4721", "4722"};
    static const char *const irpf[] = {"4751", "473"};
    return QString::fromLatin1(esIva ? iva[tipo - 1] : irpf[tipo - 1]);
}

int ColumnaRetencion(bool compra)
{
    return compra ? 1 : 2;
}

QString TituloCuentaRetencion(int tipo)
{
    return tituloSinGrupo(false, tipo);
}

QString DigitosRecargo(double recargo)
{
    return QString::number(std::llround(std::fabs(recargo) * 10)).rightJustified(2, QLatin1Char('0'));
}

bool RellenaCuentas(Cuentas &cuentas, int longitud)
{
    // Decided once, before the loop, because the loop itself fills this first cell; testing it
    // again per row would stop the proposals after row 1.
    const bool conIva = enBlanco(cuentas.iva[0][0]);
    bool propuestas = conIva;
    const auto propuesta = [longitud](const QString &prefijo, const QString &tasa) {
        // For 10 characters, "477" and "16" leave 5 zeros: 4770000016. For 5 characters, "4774"
        // and "16" would need -1, so the cell is left empty.
        const qsizetype ceros = longitud - prefijo.size() - tasa.size();
        // No room for the rate behind the prefix: no proposal.
        return ceros < 0 ? QString() : prefijo + QString(ceros, QLatin1Char('0')) + tasa;
    };
    const auto rellena = [&propuesta](bool esIva, const QString &tipo, auto &fila) {
        if (enBlanco(tipo))
            return;
        // Counts on the two whole digits of the "00.00" format: "16,00" gives "16" and "04,00"
        // gives "04".
        const QString tasa = tipo.left(2).trimmed();
        // Every kind of the row is overwritten, the surcharge one included; AjustaCuentasImpuestos
        // later turns that one to "0" in rows 1 to 3.
        for (int k = 0; k < int(fila.size()); ++k)
            fila[std::size_t(k)] = propuesta(PrefijoCuenta(esIva, k + 1), tasa);
    };
    for (int f = 0; f < Cuentas::Filas; ++f) {
        auto &iva = cuentas.iva[std::size_t(f)];
        const double recargo = cuentas.recargoIva[std::size_t(f)];
        // A surcharge row whose surcharge is 0 goes to the branch below and is named by its rate
        // like any other. Here the other three kinds are not touched.
        if (conIva && Cuentas::FilaDeRecargo(f + 1) && recargo != 0) {
            // Sales post its output surcharge here, purchases its input one.
            const QString tasa = DigitosRecargo(recargo);
            iva[1] = propuesta(PrefijoCuenta(true, 2), tasa);
            iva[2] = propuesta(PrefijoCuenta(true, 3), tasa);
        } else if (conIva) {
            rellena(true, cuentas.tipoIva[std::size_t(f)], iva);
        }
        // A withholding rate typed after the VAT accounts were set gets its
        // two accounts all the same, while its row has none.
        auto &irpf = cuentas.irpf[std::size_t(f)];
        // One account already present is enough to leave the row as it is, so a half-filled row is
        // never overwritten.
        if (std::all_of(irpf.begin(), irpf.end(), enBlanco) && !enBlanco(cuentas.tipoIrpf[std::size_t(f)])) {
            rellena(false, cuentas.tipoIrpf[std::size_t(f)], irpf);
            propuestas = true;
        }
    }
    return propuestas;
}

void AjustaCuentasImpuestos(Cuentas &cuentas)
{
    for (int f = 0; f < Cuentas::Filas; ++f) {
        if (!enBlanco(cuentas.tipoIva[std::size_t(f)])) {
            // Index 0 to 2 picks the first line of ConservaIva, 3 to 5 the second and 6 to 9 the
            // third. Rows without a rate are skipped, so their cells keep their old width.
            const int grupo = f < 3 ? 0 : f < 6 ? 1 : 2;
            for (int k = 0; k < Cuentas::TiposIva; ++k) {
                QString &c = cuentas.iva[std::size_t(f)][std::size_t(k)];
                c = reexpande(c, ConservaIva[grupo][k]);
            }
        }
        if (!enBlanco(cuentas.tipoIrpf[std::size_t(f)])) {
            for (int k = 0; k < Cuentas::TiposIrpf; ++k) {
                QString &c = cuentas.irpf[std::size_t(f)][std::size_t(k)];
                c = reexpande(c, ConservaIrpf[k]);
            }
        }
    }
}

void GuardaCuentas(const Cuentas &cuentas, const QString &puntoVerdeVentas, const QString &puntoVerdeCompras)
{
    if (!EstaAbierto(Rscta))
        return;
    const int largo = largoCodigo();
    const auto guarda = [&](bool esIva, int tipo, const QString &celda, bool filaDeRecargo = false) {
        const QString codigo = celda.trimmed();
        if (!nombraCuenta(codigo, largo))
            return;
        QString titulo;
        if (esIva && tipo == 2) {
            titulo = QStringLiteral("H.P.Iva Reperc. Rec.Equiv.");
        } else if (esIva && tipo == 3 && filaDeRecargo) {
            // The group's title would name it by the surcharge's tenths as a rate.
            titulo = QStringLiteral("H.P.Iva Soport. Rec.Equiv.");
        } else if (const auto grupo = tituloDe(codigo.left(4)); grupo) {
            titulo = *grupo;
        } else if (const auto grupo3 = tituloDe(codigo.left(3)); grupo3) {
            titulo = *grupo3;
        } else {
            // No group account to take it from: the box's own title and rate.
            titulo = tituloSinGrupo(esIva, tipo) + QStringLiteral(". ") + codigo.right(2) + QLatin1Char('%');
        }
        titulo = titulo.trimmed();
        // A group account that exists with a blank title ends here: the account is not entered,
        // and neither the shorter group nor the box's own title is tried.
        if (titulo.isEmpty())
            return;
        // The rate digits go after the cut so that accounts of one group stay distinguishable; the
        // result has at most 35 characters.
        if (titulo.size() > LargoTitulo)
            titulo = titulo.left(LargoTitulo) + QStringLiteral(". ") + codigo.right(2) + QLatin1Char('%');
        ponCuenta(codigo, titulo);
    };
    for (int f = 0; f < Cuentas::Filas; ++f) {
        // Rows 4 to 6 count as surcharge rows only while they carry a surcharge, the same test
        // RellenaCuentas uses to name their accounts.
        const bool recargo = Cuentas::FilaDeRecargo(f + 1) && cuentas.recargoIva[std::size_t(f)] != 0;
        for (int k = 0; k < Cuentas::TiposIva; ++k)
            guarda(true, k + 1, cuentas.iva[std::size_t(f)][std::size_t(k)], recargo);
    }
    for (int f = 0; f < Cuentas::Filas; ++f)
        for (int k = 0; k < Cuentas::TiposIrpf; ++k)
            guarda(false, k + 1, cuentas.irpf[std::size_t(f)][std::size_t(k)]);
    for (const auto &[codigo, titulo] : {std::pair{puntoVerdeVentas, QStringLiteral("Tasa punto verde ventas")},
                                        std::pair{puntoVerdeCompras, QStringLiteral("Tasa punto verde compras")}}) {
        // These two take fixed titles with no group lookup, but pass the same test, so a blank or
        // "0" option adds no account.
        const QString c = codigo.trimmed();
        if (nombraCuenta(c, largo))
            ponCuenta(c, titulo);
    }
}

} // namespace torvex::data
