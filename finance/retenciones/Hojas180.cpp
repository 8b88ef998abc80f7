/*
 * Lays out the annual summary of rental withholdings as fixed-column text for pre-printed paper,
 * in pages of 72 lines. The cover takes its fields straight from the stored header row, while the
 * inner sheets are built from landlord lines the caller passes in, in the shape LeeLineas180
 * returns. Both fill a list of strings whose position is the line on the paper and hand it to
 * LineasAlPuerto. Column amounts go through an Importes collector local to the call, which has to
 * be asked for a failure before any bytes are returned.
 */
#include "finance/retenciones/Hojas180.h"

#include "data/Filas.h"
#include "data/companias/Modelo180.h"
#include "finance/retenciones/Declaracion115.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Formats.h"

#include <QStringList>

namespace torvex::finance {

namespace {

QString blancos(int n) { return QString(n, u' '); }

// Null gives an empty text, and a double goes through the number format instead of QVariant's own
// conversion.
QString textoDe(const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return ui::FormateaNumero(v.toDouble(), QStringLiteral("General Number"));
    return v.toString();
}

double dobleDe(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Collects the first amount that does not fit, so the sheet is refused whole.
class Importes
{
public:
    // On failure it returns blanks of the full width, so the layout can go on; the caller must
    // then ask falla().
    QString operator()(double v, int ancho, const QString &que)
    {
        const std::optional<QString> t = ImporteEnColumnas(v, ancho);
        if (!t && falla_.isEmpty())
            falla_ = QStringLiteral("El importe %1 de %2 no cabe en su casilla del impreso.")
                         .arg(EnteroImpreso(v), que);
        return t.value_or(blancos(ancho));
    }
    bool falla(QString *error) const
    {
        if (falla_.isEmpty())
            return false;
        if (error)
            *error = falla_;
        return true;
    }

private:
    QString falla_;
};

} // namespace

// Throws ObjectNotSet when the table is not open, before the recordset is dereferenced.
std::vector<Linea180> LeeLineas180()
{
    std::vector<Linea180> lineas;
    if (!data::EstaAbierto(data::RsMODE180))
        throw dao::Error(dao::err::ObjectNotSet);
    dao::Recordset &rs = *data::RsMODE180.get();
    rs.setIndex(QStringLiteral("M180NUM"));
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        Linea180 l;
        l.nif = textoDe(rs.value("M180NIF"));
        // Upper case here, so that "a" and "A" count as the same key.
        l.clave = textoDe(rs.value("M180CLAVE")).toUpper();
        l.nombre = textoDe(rs.value("M180MNOM"));
        l.cp = textoDe(rs.value("M180CPO"));
        l.municipio = textoDe(rs.value("M180LOC"));
        l.ejercicio = textoDe(rs.value("M180EJERC"));
        l.rpte = textoDe(rs.value("M180RPTE"));
        l.rendimientos = dobleDe(rs.value("M180RENDI"));
        l.retenciones = dobleDe(rs.value("M180RETEN"));
        lineas.push_back(l);
    }
    return lineas;
}

// With a width of 5, "  ab" becomes "ab   ", but "  abcd" is cut to "  abc".
QString AjustaTexto(const QString &texto, int ancho)
{
    if (ancho <= 0)
        return QString();
    if (texto.size() >= ancho)
        return texto.left(ancho);
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == u' ')
        ++i;
    return texto.mid(i).leftJustified(ancho, u' ');
}

std::optional<QByteArray> HojaCaratula180(QString *error)
{
    try {
        // The search also positions the recordset: the field reads below take the row it finds.
        if (!data::BuscaFila(data::RsM180CAB, QStringLiteral("MCABNUM"), {sesion().EmpresaActiva})) {
            if (error)
                *error = QStringLiteral("No hay datos de carátula grabados para esta empresa: pulse Grabar antes de "
                                        "imprimirla.");
            return std::nullopt;
        }
    } catch (const dao::Error &e) {
        if (error)
            *error = QStringLiteral("No se pueden leer los datos de la carátula: ") + e.description();
        return std::nullopt;
    }
    dao::Recordset &rs = *data::RsM180CAB.get();
    const auto t = [&rs](const char *campo, int ancho) { return AjustaTexto(textoDe(rs.value(campo)), ancho); };
    // A stored "1" prints an X padded to the width; other values print blanks.
    const auto marca = [&rs](const char *campo, int ancho) {
        return AjustaTexto(textoDe(rs.value(campo)) == QLatin1String("1") ? QStringLiteral("X") : QStringLiteral(" "),
                           ancho);
    };
    Importes importe;
    const auto a = [&](const char *campo, int ancho) {
        return importe(dobleDe(rs.value(campo)), ancho, QString::fromLatin1(campo));
    };
    QStringList l;
    // Indexes count from 0, so l[4] is the fifth line of the paper. Entries left unset stay empty
    // and still advance the paper.
    l.resize(72);
    l[4] = blancos(20) + t("CAB180DELG", 19);
    l[6] = blancos(14) + t("CAB180ADMT", 18) + blancos(3) + t("CAB180CODA", 15);
    const QString ejercicio = t("CAB180EJER", 2);
    // The two digits have separate boxes: "05" prints as "0 5".
    l[9] = blancos(72) + ejercicio.mid(0, 1) + u' ' + ejercicio.mid(1, 1);
    l[11] = blancos(74) + marca("CAB180IDNI", 1);
    // 57 + 2 + 15 puts the second mark in column 75, in line with the marks above and below.
    l[12] = blancos(57) + marca("CAB180IMPR", 2) + blancos(15) + marca("CAB180COL1", 1);
    l[13] = blancos(74) + marca("CAB180COL2", 1);
    l[17] = blancos(13) + t("CAB180NIFE", 15);
    l[19] = blancos(13) + t("CAB180RAZS", 64);
    l[21] = blancos(13) + t("CAB180TVIA", 7) + u' ' + t("CAB180DOMI", 32) + t("CAB180NUME", 4) + blancos(4);
    l[23] = blancos(13) + t("CAB180MUNI", 33) + blancos(3) + t("CAB180PROV", 22) + t("CAB180CPOS", 7);
    l[28] = blancos(30) + marca("CAB180COMP", 2) + blancos(26) + t("CAB180JUST", 17);
    l[33] = blancos(20) + a("CAB180TARR", 12);
    l[36] = blancos(17) + a("CAB180REND", 22) + blancos(12) + a("CAB180RETE", 22);
    l[39] = blancos(17) + a("CAB180ESPR", 22) + blancos(12) + a("CAB180ESPS", 22);
    l[45] = blancos(70) + a("CAB180COLE1", 5);
    l[47] = blancos(64) + a("CAB180COLE2", 12);
    l[50] = blancos(59) + t("CAB180COLE3", 17);
    l[55] = blancos(16) + t("CAB180FECHA", 30);
    l[63] = blancos(15) + t("CAB180FDODO", 28);
    l[64] = blancos(21) + t("CAB180CARGO", 23);
    if (importe.falla(error))
        return std::nullopt;
    return LineasAlPuerto(l);
}

std::optional<QByteArray> HojasInteriores180(const std::vector<Linea180> &lineas, const CabeceraInteriores &c,
                                             const QString &ejercicio, QString *error)
{
    // EnteroImpreso gives an empty text for zero; the totals print "0" instead.
    const auto total = [](double v) {
        const QString texto = EnteroImpreso(v);
        return texto.isEmpty() ? QStringLiteral("0") : texto;
    };
    struct Clave {
        QString letra, total1, total2;
    };
    std::vector<Clave> claves{{QStringLiteral("A"), total(c.rendimientosA), total(c.retencionesA)}};
    if (c.incluyeB)
        claves.push_back({QStringLiteral("B"), total(c.rendimientosB), total(c.retencionesB)});
    Importes importe;
    QStringList hojas;
    // Declared outside the loop over keys so that numbering runs on: if "A" fills sheets 1 and 2,
    // "B" starts at 3.
    int numero = 0;
    for (const Clave &k : claves) {
        std::vector<const Linea180 *> deClave;
        for (const Linea180 &l : lineas)
            if (l.clave.toUpper() == k.letra)
                deClave.push_back(&l);
        // Fifteen landlords give sheets starting at 0, 7 and 14, the last with one landlord.
        for (size_t desde = 0; desde < deClave.size(); desde += 7) {
            const size_t hasta = std::min(deClave.size(), desde + 7);
            QStringList h;
            h.resize(14);
            h[6] = blancos(5) + k.letra + blancos(23) + c.nif.trimmed();
            h[8] = blancos(5) + ejercicio.trimmed() + blancos(13) + u' ' + QString::number(++numero) + u' ';
            for (size_t i = desde; i < hasta; ++i) {
                const Linea180 &l = *deClave[i];
                // A landlord takes exactly seven lines, blank ones included. Seven of them after
                // the 14 heading lines reach 63, so adding or dropping a line here would move the
                // totals off their place.
                h << blancos(5) + AjustaTexto(l.nombre, 70) << QString();
                h << blancos(5) + AjustaTexto(l.nif, 14) + blancos(3) + AjustaTexto(l.rpte, 3) + blancos(3)
                         + importe(l.rendimientos, 14, l.nif) + u' ' + importe(l.retenciones, 14, l.nif)
                         + AjustaTexto(l.ejercicio, 6);
                h << QString() << blancos(5) + AjustaTexto(l.cp, 6) + blancos(10) + AjustaTexto(l.municipio, 50);
                h << QString() << QString();
            }
            while (h.size() < 63)
                h << QString();
            // Sheets before the key's last get an empty line here, which keeps the line count
            // equal.
            h << (hasta == deClave.size() ? blancos(29) + k.total1 + blancos(11) + k.total2 : QString());
            while (h.size() < 72)
                h << QString();
            // Appends the lines themselves, so hojas is one flat list of 72 lines per sheet.
            hojas << h;
        }
    }
    if (importe.falla(error))
        return std::nullopt;
    if (hojas.isEmpty()) {
        if (error)
            *error = QStringLiteral("No hay arrendadores que imprimir en las hojas interiores.");
        return std::nullopt;
    }
    return LineasAlPuerto(hojas);
}

} // namespace torvex::finance
