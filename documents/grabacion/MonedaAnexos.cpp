#include "documents/grabacion/AnexosDocumento.h"

#include "data/companias/Comisiones.h"
#include "data/companias/RecibosCartera.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "documents/motor/Conversiones.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "session/inicio/CatalogoFicheros.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace torvex::documents {

namespace {

// Whether figures in the currency the conversion starts from add up: within
// one coin of it (a peseta, a cent), which their own rounding leaves.
bool sumaLoMismo(double suma, double total, bool aEuros)
{
    return std::fabs(suma - total) <= (aEuros ? 1 : 0.01) + 1e-9;
}

} // namespace

double ConvierteMoneda(double valor, bool aEuros)
{
    if (aEuros)
        return RedondeaDecimal(valor / data::PesetasPorEuro, 2);
    return std::nearbyint(RedondeaDecimal(valor * data::PesetasPorEuro, 2));
}

namespace {

// A price in pesetas into euros: to the fewest decimals, from two to six,
// that give those pesetas again; else to the cent.
double precioEnEuros(double pesetas)
{
    for (int decimales = 2; decimales <= 6; ++decimales) {
        const double euros = RedondeaDecimal(pesetas / data::PesetasPorEuro, decimales);
        if (RedondeaDecimal(euros * data::PesetasPorEuro, 6) == RedondeaDecimal(pesetas, 6))
            return euros;
    }
    return ConvierteMoneda(pesetas, true);
}

} // namespace

double ConviertePrecio(double valor, bool aEuros)
{
    if (aEuros)
        return precioEnEuros(valor);
    // The fewest decimals of pesetas that come back as this price.
    for (int decimales = 0; decimales < 6; ++decimales) {
        const double pesetas = RedondeaDecimal(valor * data::PesetasPorEuro, decimales);
        if (precioEnEuros(pesetas) == RedondeaDecimal(valor, 6))
            return pesetas;
    }
    return RedondeaDecimal(valor * data::PesetasPorEuro, 6);
}

std::vector<double> ConviertePartes(const std::vector<double> &partes, double antes, double total, bool aEuros)
{
    std::vector<double> out;
    double suma = 0;
    for (double p : partes) {
        out.push_back(ConvierteMoneda(p, aEuros));
        suma += p;
    }
    size_t ultima = out.size();
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i] != 0)
            ultima = i;
    if (ultima == out.size() || !sumaLoMismo(suma, antes, aEuros))
        return out;
    double otras = 0;
    for (size_t i = 0; i < out.size(); ++i)
        if (i != ultima)
            otras += out[i];
    out[ultima] = RedondeaDecimal(total - otras, aEuros ? 2 : 0);
    return out;
}

namespace {

double cifra(const QVariant &v)
{
    // A figure kept as text is read by the one reader of such texts.
    if (v.typeId() == QMetaType::QString)
        return CifraGuardada(v);
    bool ok = false;
    const double n = v.isNull() ? 0 : NumeroDeValor(v, &ok);
    return ok ? n : 0;
}

// Field names as the engine takes them: in any letter case.
struct SinCaso {
    bool operator()(const QString &a, const QString &b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};
using Cifras = std::map<QString, double, SinCaso>;

// The columns of a table that hold money of the company's currency, as its
// layout declares them: what the conversion converts, each as its kind.
using Columnas = std::map<QString, const data::CampoEsquema *, SinCaso>;

// The layout the file `base` follows, as its table module declares it.
const data::EsquemaFichero &esquemaDe(dao::Database &base)
{
    const QString nombre = QFileInfo(base.name()).fileName();
    const session::FicheroConocido *f =
        session::CatalogoFicheros::Busca(nombre, true, sesion().EmpresaActiva.trimmed());
    if (!f)
        throw dao::Error(dao::err::ItemNotFound, nombre);
    return f->esquema;
}

Columnas columnasDe(const data::EsquemaFichero &esquema, const QString &tabla)
{
    Columnas out;
    for (const data::TablaEsquema &t : esquema)
        if (t.nombre.compare(tabla, Qt::CaseInsensitive) == 0)
            for (const data::CampoEsquema &c : t.campos)
                if (data::EnMonedaDeEmpresa(c.clase))
                    out[c.nombre] = &c;
    return out;
}

// A row read whole: its rowid and its money's figures, of the columns that
// hold money in that row.
struct Fila {
    qint64 id = 0;
    Cifras v;
    QStringList texto; // the key fields, as text
    const Columnas *columnas = nullptr;
};

// The fields of a row to write, by name.
using Cambios = std::vector<std::pair<QString, double>>;

void escribe(dao::Database &b, const QString &tabla, const Fila &f, const Cambios &cambios)
{
    if (cambios.empty())
        return;
    QStringList sets;
    QVariantList valores;
    for (const auto &[campo, valor] : cambios) {
        sets << campo + QStringLiteral(" = ?");
        const auto c = f.columnas->find(campo);
        // A figure a layout keeps as text is written as a figure's text.
        if (c != f.columnas->end() && c->second->tipo == dao::FieldType::Text)
            valores << TextoDeCifra(valor);
        else
            valores << valor;
    }
    valores << f.id;
    b.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(tabla, sets.join(QStringLiteral(", "))), valores);
}

// The rows of `tabla` with the figures of the columns `columnas` declares,
// those the file has, in the rows each declaration names.
std::vector<Fila> lee(dao::Database &b, const QString &tabla, const Columnas &columnas, const QStringList &claves,
                      const QString &orden)
{
    std::vector<Fila> filas;
    if (!b.tableMetaOrNull(tabla))
        return filas;
    QStringList presentes;
    bool porFila = false;
    const auto def = b.TableDefs()[tabla];
    for (const auto &[c, campo] : columnas)
        if (def->Fields().contains(c)) {
            presentes << c;
            porFila = porFila || campo->deClaseEn;
        }
    // A key field an older file lacks reads empty.
    QStringList todas{QStringLiteral("rowid")};
    for (const QString &c : claves)
        todas << (def->Fields().contains(c) ? c : QStringLiteral("NULL"));
    todas += presentes;
    // A declaration that names its rows reads the rest of the row.
    if (porFila)
        todas << QStringLiteral("*");
    dao::RecordsetRef rs = b.OpenRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                               .arg(todas.join(QStringLiteral(", ")), tabla, orden),
                                           dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext()) {
        Fila f;
        f.id = rs->value(0).toLongLong();
        f.columnas = &columnas;
        for (int i = 0; i < claves.size(); ++i)
            f.texto << rs->value(1 + i).toString().trimmed().toUpper();
        for (int i = 0; i < presentes.size(); ++i) {
            const data::CampoEsquema *campo = columnas.at(presentes[i]);
            if (!campo->deClaseEn || campo->deClaseEn(*rs))
                f.v[presentes[i]] = cifra(rs->value(1 + int(claves.size()) + i));
        }
        filas.push_back(std::move(f));
    }
    rs->Close();
    return filas;
}

// What changed of a row, by the field's figure before and after.
Cambios cambios(const Fila &antes, const Cifras &despues)
{
    Cambios c;
    for (const auto &[campo, valor] : despues)
        if (const auto it = antes.v.find(campo); it != antes.v.end() && it->second != valor)
            c.emplace_back(campo, valor);
    return c;
}

// Each figure of the row converted alone, as its kind: an amount to the
// coin, a price to the decimals that bring it back.
Cifras solas(const Fila &f, bool aEuros)
{
    Cifras out;
    for (const auto &[campo, valor] : f.v) {
        const auto c = f.columnas->find(campo);
        const bool precio = c != f.columnas->end() && c->second->clase == data::ClaseCifra::Precio;
        out[campo] = precio ? ConviertePrecio(valor, aEuros) : ConvierteMoneda(valor, aEuros);
    }
    return out;
}

double cifraDe(const Cifras &cifras, const QString &campo)
{
    const auto it = cifras.find(campo);
    return it == cifras.end() ? 0 : it->second;
}

// ---- Documents ----------------------------------------------------------------------------------

// A header's figures: its sum, discount, charges, withholding and total,
// and the VAT summary's classes, added up as the totals are.
void convierteCabecera(const QString &p, const Fila &f, Cifras &n, bool aEuros)
{
    const auto v = [&](const char *c) {
        const auto it = f.v.find(p + QLatin1String(c));
        return it == f.v.end() ? 0.0 : it->second;
    };
    const auto pon = [&](const QString &c, double x) {
        if (f.v.count(c))
            n[c] = x;
    };
    const auto nv = [&](const char *c) {
        const auto it = n.find(p + QLatin1String(c));
        return it == n.end() ? 0.0 : it->second;
    };
    // The withholding of the classes adds up to the document's.
    {
        std::vector<double> partes;
        for (int i = 1; i <= 3; ++i)
            partes.push_back(v(QStringLiteral("Retirpf%1").arg(i).toLatin1().constData()));
        const std::vector<double> c = ConviertePartes(partes, v("Retirpf"), nv("Retirpf"), aEuros);
        for (int i = 1; i <= 3; ++i)
            pon(p + QStringLiteral("Retirpf%1").arg(i), c[size_t(i - 1)]);
    }
    // The VAT is what the total leaves over the sum less discount, the
    // charges and the withholding.
    const double resto = v("Total") - v("Suma") + v("Descuentos") + v("Retirpf") - v("GastosFinancierosImp");
    if (sumaLoMismo(resto, v("IVA"), aEuros) && f.v.count(p + QStringLiteral("IVA")))
        n[p + QStringLiteral("IVA")] = RedondeaDecimal(
            nv("Total") - nv("Suma") + nv("Descuentos") + nv("Retirpf") - nv("GastosFinancierosImp"), aEuros ? 2 : 0);
    // The classes' VAT and surcharge add up to it, the last VAT taking the difference.
    {
        std::vector<QString> nombres;
        std::vector<double> partes;
        for (const char *raiz : {"Recequiv", "Cuotas"})
            for (int i = 1; i <= 3; ++i) {
                nombres.push_back(p + QLatin1String(raiz) + QString::number(i));
                partes.push_back(v((QLatin1String(raiz) + QString::number(i)).toLatin1().constData()));
            }
        const std::vector<double> c = ConviertePartes(partes, v("IVA"), nv("IVA"), aEuros);
        for (size_t i = 0; i < nombres.size(); ++i)
            pon(nombres[i], c[i]);
    }
    // The classes' bases add up to the sum less the discount.
    {
        std::vector<double> partes;
        for (int i = 1; i <= 3; ++i)
            partes.push_back(v(QStringLiteral("Bases%1").arg(i).toLatin1().constData()));
        const std::vector<double> c = ConviertePartes(partes, v("Suma") - v("Descuentos"),
                                                      RedondeaDecimal(nv("Suma") - nv("Descuentos"), 2), aEuros);
        for (int i = 1; i <= 3; ++i)
            pon(p + QStringLiteral("Bases%1").arg(i), c[size_t(i - 1)]);
    }
}

// A kind's header and lines: the figures their layouts declare money,
// each converted as its kind, then made to add up as the document does.
void convierteDocumentos(const TablasDocumento &t, dao::Database &b, bool aEuros)
{
    const QString p = QLatin1String(t.prefijo), pl = QLatin1String(t.prefijoLineas);
    const data::EsquemaFichero &esquema = esquemaDe(b);
    const Columnas deCabecera = columnasDe(esquema, t.Cabecera()), deLineas = columnasDe(esquema, t.Lineas());
    const std::vector<Fila> cabeceras =
        lee(b, t.Cabecera(), deCabecera, {p + QStringLiteral("Numero"), p + QStringLiteral("Canal")},
            QStringLiteral("rowid"));
    const std::vector<Fila> lineas = lee(b, t.Lineas(), deLineas,
                                         {pl + QStringLiteral("Numero"), pl + QStringLiteral("Canal")},
                                         pl + QStringLiteral("Numero, ") + pl + QStringLiteral("Linea"));
    // Each document's lines, by number and series.
    std::map<std::pair<QString, QString>, std::vector<const Fila *>> porDocumento;
    for (const Fila &l : lineas)
        porDocumento[{l.texto.value(0), l.texto.value(1)}].push_back(&l);
    std::map<std::pair<QString, QString>, std::pair<double, double>> sumas; // before, after
    for (const Fila &f : cabeceras) {
        Cifras n = solas(f, aEuros);
        convierteCabecera(p, f, n, aEuros);
        const QString suma = p + QStringLiteral("Suma");
        if (f.v.count(suma))
            sumas[{f.texto.value(0), f.texto.value(1)}] = {f.v.at(suma), n.at(suma)};
        escribe(b, t.Cabecera(), f, cambios(f, n));
    }
    const QString importe = pl + QStringLiteral("Importe");
    for (const auto &[clave, filas] : porDocumento) {
        std::vector<Cifras> nuevas;
        std::vector<double> partes;
        const QString precio = pl + QStringLiteral("Precio"), tpv = pl + QStringLiteral("PrecioTPV");
        for (const Fila *l : filas) {
            nuevas.push_back(solas(*l, aEuros));
            partes.push_back(cifraDe(l->v, importe));
        }
        // The lines add up to the document's sum, the last one taking the difference.
        if (const auto s = sumas.find(clave); s != sumas.end()) {
            const std::vector<double> c = ConviertePartes(partes, s->second.first, s->second.second, aEuros);
            for (size_t i = 0; i < filas.size(); ++i)
                if (filas[i]->v.count(importe))
                    nuevas[i][importe] = c[i];
        }
        // A line's quotas are its amount at its rates, kept unrounded: they
        // follow the amount converted, so that they stay its rates' (4,914
        // converted alone came back from 818 pesetas as 4,92). In pesetas
        // each keeps the whole product, so that the way back has every
        // digit; in euros it is kept as a save keeps it, to 15 digits: the
        // bare product moved a half cent's share a bit each time there and
        // back (6,055 read 6,05 after six).
        // A till line's price without VAT is its price with VAT over its
        // rate, unrounded: it follows that price converted (15,00 / 1,21
        // came back as 12,40).
        for (size_t i = 0; i < filas.size(); ++i) {
            const auto conIva = filas[i]->v.find(tpv);
            if (conIva != filas[i]->v.end() && conIva->second != 0 && filas[i]->v.count(precio))
                nuevas[i][precio] = filas[i]->v.at(precio) * nuevas[i].at(tpv) / conIva->second;
        }
        for (size_t i = 0; i < filas.size(); ++i) {
            const auto antes = filas[i]->v.find(importe);
            if (antes == filas[i]->v.end() || antes->second == 0 || !nuevas[i].count(importe))
                continue;
            const double razon = nuevas[i].at(importe) / antes->second;
            for (const char *c : {"CuotaDesc", "CuotaIVA", "CuotaIRPF", "CuotaRecar"})
                if (const auto q = filas[i]->v.find(pl + QLatin1String(c)); q != filas[i]->v.end())
                    nuevas[i][q->first] = aEuros ? ImportePlano(q->second * razon).Double() : q->second * razon;
        }
        for (size_t i = 0; i < filas.size(); ++i)
            escribe(b, t.Lineas(), *filas[i], cambios(*filas[i], nuevas[i]));
    }
}

// ---- Commissions and their settlements --------------------------------------------------

void convierteComisiones(dao::Database &b, bool aEuros)
{
    const data::EsquemaFichero &esquema = esquemaDe(b);
    const Columnas deFilas = columnasDe(esquema, QStringLiteral("COMISIONESTAB")),
                   deLiquidaciones = columnasDe(esquema, QStringLiteral("LIQUIDACIONES")),
                   dePagos = columnasDe(esquema, QStringLiteral("LIQUIDACIONESLINEAS"));
    const std::vector<Fila> filas =
        lee(b, QStringLiteral("COMISIONESTAB"), deFilas,
            {"COMIDOCUMENTO", "COMISIONESDOCUMENTO", "COMICANAL", "COMILINEA", "COMIARTICULO", "COMIREPRESENTANTE"},
            QStringLiteral("COMIDOCUMENTO, COMISIONESDOCUMENTO, COMICANAL, COMILINEA"));
    // A document's rows add up, the last one taking the difference, so that
    // what a representative is paid for a document is its own figure.
    std::map<QStringList, std::vector<const Fila *>> porDocumento;
    for (const Fila &f : filas)
        porDocumento[f.texto.mid(0, 3)].push_back(&f);
    // The row's figures converted, by its key as a settlement names it.
    std::map<QStringList, Cifras> convertidas;
    for (const auto &[documento, suyas] : porDocumento) {
        std::vector<Cifras> n;
        for (const Fila *f : suyas)
            n.push_back(solas(*f, aEuros));
        for (const char *c : {"COMIIMPCOMISION", "COMIPRECIOVENTA"}) {
            std::vector<double> partes;
            double suma = 0;
            for (const Fila *f : suyas) {
                partes.push_back(f->v.count(c) ? f->v.at(c) : 0);
                suma += partes.back();
            }
            const std::vector<double> x = ConviertePartes(partes, suma, ConvierteMoneda(suma, aEuros), aEuros);
            for (size_t i = 0; i < suyas.size(); ++i)
                if (suyas[i]->v.count(c))
                    n[i][c] = x[i];
        }
        for (size_t i = 0; i < suyas.size(); ++i) {
            escribe(b, QStringLiteral("COMISIONESTAB"), *suyas[i], cambios(*suyas[i], n[i]));
            const QStringList &k = suyas[i]->texto;
            // Document, series, kind, line, article, representative.
            convertidas[{k[0], k[2], k[1], k[3], k[4], k[5]}] = {
                {"LIQLCOMISION", n[i].count("COMIIMPCOMISION") ? n[i].at("COMIIMPCOMISION") : 0},
                {"LIQLVENTA", n[i].count("COMIPRECIOVENTA") ? n[i].at("COMIPRECIOVENTA") : 0},
                {"antesLIQLCOMISION", suyas[i]->v.count("COMIIMPCOMISION") ? suyas[i]->v.at("COMIIMPCOMISION") : 0},
                {"antesLIQLVENTA", suyas[i]->v.count("COMIPRECIOVENTA") ? suyas[i]->v.at("COMIPRECIOVENTA") : 0}};
        }
    }

    // What the settlements paid for a row adds up to the row, the last
    // settlement taking the difference: a row paid in full stays paid. A
    // settlement of an earlier year's rows pays rows of another file.
    const QString anio = QFileInfo(b.name()).completeBaseName().right(4);
    const QStringList totales{"LIQVENTAS", "LIQCOMISION"};
    const std::vector<Fila> liquidaciones =
        lee(b, QStringLiteral("LIQUIDACIONES"), deLiquidaciones, {"LIQNUMERO", "LIQEJERCICIO"},
            QStringLiteral("LIQNUMERO"));
    std::set<QString> deOtroAnio;
    for (const Fila &f : liquidaciones)
        if (!f.texto[1].isEmpty() && f.texto[1] != anio)
            deOtroAnio.insert(f.texto[0]);
    const QStringList pagos{"LIQLVENTA", "LIQLCOMISION"};
    const std::vector<Fila> lineas =
        lee(b, QStringLiteral("LIQUIDACIONESLINEAS"), dePagos,
            {"LIQLDOCUMENTO", "LIQLCANAL", "LIQLTIPO", "LIQLLINEA", "LIQLARTICULO", "LIQLREPRESENTANTE", "LIQLNUMERO"},
            QStringLiteral("LIQLNUMERO"));
    std::map<QStringList, std::vector<const Fila *>> porFila;
    for (const Fila &l : lineas)
        porFila[deOtroAnio.count(l.texto[6]) ? l.texto : l.texto.mid(0, 6)].push_back(&l);
    std::map<QString, std::pair<double, double>> pagadas[2]; // by settlement: before, after
    for (const auto &[clave, suyas] : porFila) {
        std::vector<Cifras> n;
        for (const Fila *l : suyas)
            n.push_back(solas(*l, aEuros));
        const auto fila = convertidas.find(clave);
        for (const QString &c : pagos) {
            std::vector<double> partes;
            for (const Fila *l : suyas)
                partes.push_back(l->v.count(c) ? l->v.at(c) : 0);
            if (fila != convertidas.end()) {
                // A return's row counts against what it is stored with.
                double antes = fila->second.at(QStringLiteral("antes") + c), despues = fila->second.at(c);
                if (clave[2] == QLatin1String("DEVO")) {
                    antes = data::CifraComision(clave[2], antes);
                    despues = data::CifraComision(clave[2], despues);
                }
                // Paid in full as a settlement tells it, to the hundredth: a
                // coin more or less is a change since, owed to the next one.
                double pagado = 0;
                for (double x : partes)
                    pagado += x;
                if (std::llround(SumaExacta(pagado) * 100) != std::llround(SumaExacta(antes) * 100)) {
                    // Rounded to pesetas, the payments may add up to the row's
                    // pesetas, and the way back would take it as paid in full:
                    // then each keeps its whole product, which comes back as it was.
                    if (!aEuros) {
                        double enPesetas = 0;
                        for (const double x : partes)
                            enPesetas += ConvierteMoneda(x, false);
                        if (std::llround(SumaExacta(enPesetas) * 100) == std::llround(SumaExacta(despues) * 100))
                            for (size_t i = 0; i < suyas.size(); ++i)
                                if (suyas[i]->v.count(c))
                                    n[i][c] = partes[i] * data::PesetasPorEuro;
                    }
                    continue;
                }
                const std::vector<double> x = ConviertePartes(partes, antes, despues, aEuros);
                for (size_t i = 0; i < suyas.size(); ++i)
                    if (suyas[i]->v.count(c))
                        n[i][c] = x[i];
            }
        }
        for (size_t i = 0; i < suyas.size(); ++i) {
            escribe(b, QStringLiteral("LIQUIDACIONESLINEAS"), *suyas[i], cambios(*suyas[i], n[i]));
            for (int k = 0; k < 2; ++k) {
                const QString &c = pagos[k];
                auto &[antes, despues] = pagadas[k][suyas[i]->texto[6]];
                antes += suyas[i]->v.count(c) ? suyas[i]->v.at(c) : 0;
                despues += n[i].count(c) ? n[i].at(c) : 0;
            }
        }
    }
    // A settlement's figures are what its lines paid.
    for (const Fila &f : liquidaciones) {
        Cifras n = solas(f, aEuros);
        for (int k = 0; k < 2; ++k) {
            const auto it = pagadas[k].find(f.texto[0]);
            const auto campo = f.v.find(totales[k]);
            if (it != pagadas[k].end() && campo != f.v.end() && sumaLoMismo(it->second.first, campo->second, aEuros))
                n[totales[k]] = RedondeaDecimal(it->second.second, aEuros ? 2 : 0);
        }
        escribe(b, QStringLiteral("LIQUIDACIONES"), f, cambios(f, n));
    }
}

// ---- Receipts and their collections ---------------------------------------------------------

// A remittance's total is what its receipts sent to the bank, each as its
// row is converted: its amount less what had been paid of it. What the
// remittance still waits for is that less the receipts that have left it
// (returned unpaid, or credited by the bank one by one). Each when it added
// up before; else the figure converted alone.
void convierteRemesas(dao::Database &b, const std::vector<Fila> &recibos,
                      std::map<qint64, Cifras> &nuevos, bool aEuros)
{
    const QString importe = QStringLiteral("ACUCARTERAIMPORTE"), pagado = QStringLiteral("ACUCARTERAIMPPAGADO");
    struct Enviado {
        double antes = 0, despues = 0;           // what its receipts sent
        double fueraAntes = 0, fueraDespues = 0; // of those that left it
    };
    std::map<std::pair<double, QString>, Enviado> enviados; // by number and bank
    for (const Fila &r : recibos) {
        const double numero = NumeroInicial(r.texto[6]);
        if (numero == 0)
            continue;
        Enviado &e = enviados[{numero, r.texto[7]}];
        const double antes = cifraDe(r.v, importe) - cifraDe(r.v, pagado);
        const double despues = cifraDe(nuevos[r.id], importe) - cifraDe(nuevos[r.id], pagado);
        e.antes += antes;
        e.despues += despues;
        if (r.texto[5] == QLatin1String("1") || r.texto[8] == QLatin1String("1")) {
            e.fueraAntes += antes;
            e.fueraDespues += despues;
        }
    }
    const int decimales = aEuros ? 2 : 0;
    const QString total = QStringLiteral("REMESAIMPORTE"), pendiente = QStringLiteral("REMESAPENDIENTE");
    const Columnas deRemesas = columnasDe(esquemaDe(b), QStringLiteral("REMESAS"));
    for (const Fila &f :
         lee(b, QStringLiteral("REMESAS"), deRemesas, {"REMESANUMERO", "REMESABANCO"}, QStringLiteral("rowid"))) {
        Cifras n = solas(f, aEuros);
        const auto e = enviados.find({NumeroInicial(f.texto[0]), f.texto[1]});
        if (e != enviados.end() && f.v.count(total)) {
            const Enviado &x = e->second;
            const double antes = f.v.at(total);
            if (sumaLoMismo(x.antes, antes, aEuros))
                n[total] = RedondeaDecimal(x.despues, decimales);
            if (f.v.count(pendiente) && f.v.at(pendiente) != 0) {
                const double p = f.v.at(pendiente);
                if (sumaLoMismo(antes - x.fueraAntes, p, aEuros))
                    n[pendiente] = RedondeaDecimal(n[total] - x.fueraDespues, decimales);
                else if (sumaLoMismo(antes, p, aEuros))
                    n[pendiente] = n[total];
            }
        }
        escribe(b, QStringLiteral("REMESAS"), f, cambios(f, n));
    }
}

void convierteRecibos(dao::Database &b, bool aEuros)
{
    const QString importe = QStringLiteral("ACUCARTERAIMPORTE"), pagado = QStringLiteral("ACUCARTERAIMPPAGADO"),
                  pendiente = QStringLiteral("ACUCARTERAIMPPENDIENTE");
    const data::EsquemaFichero &esquema = esquemaDe(b);
    const Columnas deRecibos = columnasDe(esquema, QStringLiteral("ACUCARTERATABLA")),
                   deCobros = columnasDe(esquema, QStringLiteral("RECIBOSLIQUIDADOS"));
    const std::vector<Fila> recibos = lee(
        b, QStringLiteral("ACUCARTERATABLA"), deRecibos,
        {"ACUCARTERAEJERCICIO", "ACUCARTERALADO", "ACUCARTERAFACTURA", "ACUCARTERACANAL", "ACUCARTERANUMRECIBO",
         "ACUCARTERARECIBOIMPAGADO", "ACUCARTERARNUMREMESAS", "ACUCARTERABANCO", "ACUCARTERARECIBOABONADORECIBO"},
        QStringLiteral("rowid"));
    const std::vector<Fila> cobros =
        lee(b, QStringLiteral("RECIBOSLIQUIDADOS"), deCobros,
            {"LIQUIEJERCICIO", "LIQUILADO", "LIQUIFACTURA", "LIQUICANAL", "LIQUINUMRECIBO", "LIQUIQUITADO"},
            QStringLiteral("rowid"));
    const QString liquidado = QStringLiteral("LIQUIIMPORTE");

    // An invoice's receipts, and the collections of those it no longer has,
    // by receipt number: the parts of what it is owed.
    struct Recibo {
        const Fila *fila = nullptr;          // in the portfolio
        std::vector<const Fila *> cobros;    // recorded collections
        double antes = 0, despues = 0;       // its amount
    };
    using Clave = QStringList; // year, side, invoice, series
    std::map<Clave, std::map<std::pair<double, QString>, Recibo>> facturas;
    const auto numero = [](const QString &n) { return std::make_pair(NumeroInicial(n), n); };
    for (const Fila &r : recibos) {
        // A receipt returned unpaid: its copy stands for it in what is owed.
        if (r.texto[5] == QLatin1String("1"))
            continue;
        facturas[r.texto.mid(0, 4)][numero(r.texto[4])].fila = &r;
    }
    for (const Fila &c : cobros)
        facturas[c.texto.mid(0, 4)][numero(c.texto[4])].cobros.push_back(&c);

    std::map<qint64, Cifras> nuevosRecibos, nuevosCobros;
    for (const Fila &r : recibos)
        nuevosRecibos[r.id] = solas(r, aEuros);
    for (const Fila &c : cobros)
        nuevosCobros[c.id] = solas(c, aEuros);

    for (auto &[clave, suyos] : facturas) {
        std::vector<double> partes;
        double total = 0;
        for (auto &[n, r] : suyos) {
            if (r.fila)
                r.antes = r.fila->v.count(importe) ? r.fila->v.at(importe) : 0;
            else
                for (const Fila *c : r.cobros)
                    r.antes += cifraDe(c->v, liquidado);
            partes.push_back(r.antes);
            total += r.antes;
        }
        const std::vector<double> x = ConviertePartes(partes, total, ConvierteMoneda(total, aEuros), aEuros);
        size_t i = 0;
        for (auto &[n, r] : suyos) {
            r.despues = x[i++];
            double cobrado = 0, cobradoDespues = r.despues;
            if (r.fila) {
                // A receipt adds up: paid and pending make its amount.
                Cifras &nr = nuevosRecibos[r.fila->id];
                const double p = r.fila->v.count(pagado) ? r.fila->v.at(pagado) : 0;
                const double q = r.fila->v.count(pendiente) ? r.fila->v.at(pendiente) : 0;
                if (r.fila->v.count(importe))
                    nr[importe] = r.despues;
                if (r.fila->v.count(pagado) && r.fila->v.count(pendiente) &&
                    sumaLoMismo(p + q, r.antes, aEuros)) {
                    nr[pagado] = q == 0 ? r.despues : ConvierteMoneda(p, aEuros);
                    nr[pendiente] = RedondeaDecimal(r.despues - nr[pagado], aEuros ? 2 : 0);
                }
                cobrado = p;
                cobradoDespues = nr.count(pagado) ? nr[pagado] : ConvierteMoneda(p, aEuros);
            } else {
                cobrado = r.antes;
            }
            // Its collections add up to what it was paid.
            std::vector<double> cs;
            for (const Fila *c : r.cobros)
                cs.push_back(cifraDe(c->v, liquidado));
            const std::vector<double> y = ConviertePartes(cs, cobrado, cobradoDespues, aEuros);
            for (size_t k = 0; k < r.cobros.size(); ++k)
                nuevosCobros[r.cobros[k]->id][liquidado] = y[k];
        }
    }
    for (const Fila &r : recibos)
        escribe(b, QStringLiteral("ACUCARTERATABLA"), r, cambios(r, nuevosRecibos[r.id]));
    for (const Fila &c : cobros)
        escribe(b, QStringLiteral("RECIBOSLIQUIDADOS"), c, cambios(c, nuevosCobros[c.id]));
    convierteRemesas(b, recibos, nuevosRecibos, aEuros);
}

} // namespace

bool ConvierteAnexos(const dao::DatabaseRef *fichero, dao::Database &base, bool aEuros)
{
    bool hecho = false;
    for (const char *tipo : {"PRES", "PEDI", "ALBA", "FACT", "CPED", "CALB", "CFAC"}) {
        const TablasDocumento *t = TablasDe(QLatin1String(tipo));
        if (t && t->base == fichero) {
            convierteDocumentos(*t, base, aEuros);
            hecho = true;
        }
    }
    // What hangs on them in this file in the company's currency, as the
    // list has it; each group together, as its parts add up to each other.
    std::set<Anexo> suyos;
    for (const AnexoDocumento &a : AnexosDocumento())
        if (a.fichero == fichero && a.moneda == Moneda::Empresa)
            suyos.insert(a.anexo);
    if (suyos.count(Anexo::Comisiones) || suyos.count(Anexo::Liquidaciones)) {
        convierteComisiones(base, aEuros);
        hecho = true;
    }
    if (suyos.count(Anexo::Recibos) || suyos.count(Anexo::Cobros) || suyos.count(Anexo::Remesas)) {
        convierteRecibos(base, aEuros);
        hecho = true;
    }
    return hecho;
}

std::vector<std::pair<QString, qint64>> PorSalirAntesDeConvertir(const AnexoDocumento &a, dao::Database &base)
{
    std::vector<std::pair<QString, qint64>> porSalir;
    if (a.moneda != Moneda::Texto || a.anexo != Anexo::Exportacion)
        return porSalir;
    // The chart's lines carry no amount.
    for (const auto &[tabla, pestana] : {std::pair{"EXPORTXTTABLADIARIO", "Diario"},
                                         std::pair{"EXPORTXTTABLAREMESAS", "Remesas"},
                                         std::pair{"EXPORTXTTABLAIVA", "Iva"}}) {
        if (!base.tableMetaOrNull(QLatin1String(tabla)))
            continue;
        const qint64 n = base.Lookup(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).toLongLong();
        if (n > 0)
            porSalir.emplace_back(QLatin1String(pestana), n);
    }
    return porSalir;
}

bool FicheroEnEuros(const dao::DatabaseRef *fichero)
{
    const std::span<const AnexoDocumento> anexos = AnexosDocumento();
    return std::any_of(anexos.begin(), anexos.end(), [fichero](const AnexoDocumento &a) {
        return a.fichero == fichero && a.moneda == Moneda::Euros;
    });
}

} // namespace torvex::documents
