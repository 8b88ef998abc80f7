/*
 * Carries a company's fiscal page between its datosfiscales record and a FichaFiscal. Activities,
 * headings and regimes have fixed field names; the grid cells are found by running each field name
 * through CeldaDeCampoFiscal, in reading and writing alike, so both sides agree on the cell a
 * field belongs to. FichaFiscal::Clave turns that cell into the key of the text map. Both
 * directions use the shared recordset Rsdatosfiscales and look the company up by the same index.
 */
#include "data/companias/DatosFiscales.h"

#include "data/Filas.h"
#include "data/companias/Empresas.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"

namespace torvex::data {

namespace {

// A cell of the fiscal grids shows as an amount when its column declares
// one (data::ClaseCifra), whatever type it is stored in.
bool esImporteFiscal(const QString &campo)
{
    for (const TablaEsquema &t : EsquemaEmpresas())
        if (t.nombre.compare(QLatin1String("datosfiscales"), Qt::CaseInsensitive) == 0)
            return EnMonedaDeEmpresa(t.clase(campo));
    // A table missing from the schema makes its cells plain values, shown as they are stored.
    return false;
}

const char *const CamposActividad[] = {"MEACTACTIVIDAD", "MEACTACTIVIDAD2", "MEACTACTIVIDAD3"};
const char *const CamposEpigrafe[] = {"MEEPIGIAE", "MEEPIGIAE2", "MEEPIGIAE3"};

QString campoRegimen(int k)
{
    // Counts from 0: regime 0 is CHEQUEO2 and regime 9 is CHEQUEO11.
    return QStringLiteral("CHEQUEO%1").arg(k + 2);
}

bool busca(const QString &empresa)
{
    return BuscaFila(Rsdatosfiscales, QStringLiteral("INDDFISCNOMBRE"), {empresa});
}

// An amount in the system's own form: "12,5" where the comma is the decimal.
QString importe(double d)
{
    // Up to 15 significant digits without trailing zeros or thousands separators; only the decimal
    // point is exchanged.
    QString t = QString::number(d, 'g', 15);
    t.replace(QLatin1Char('.'), sesion().DecimalDelSistema);
    return t;
}

} // namespace

QString FichaFiscal::Clave(const QString &reja, int fila, int columna)
{
    // Gives keys such as "Grid2:1:3". The grid's spelling is part of the key and case counts, so
    // callers must use the exact names CeldaDeCampoFiscal returns.
    return QStringLiteral("%1:%2:%3").arg(reja).arg(fila).arg(columna);
}

std::optional<CeldaFiscal> CeldaDeCampoFiscal(const QString &campo)
{
    const QString n = campo.trimmed();
    // The shortest valid name has 11 characters: "CASILLA", a two-letter tag and two digits.
    if (n.size() < 11 || !n.startsWith(QLatin1String("CASILLA"), Qt::CaseInsensitive))
        return std::nullopt;
    const QString tres = n.mid(7, 3).toUpper();
    const QString dos = n.mid(7, 2).toUpper();
    QString reja;
    int desde = 0;
    if (tres == QLatin1String("REP"))
        reja = QStringLiteral("Grid2"), desde = 10;
    else if (tres == QLatin1String("ADM"))
        reja = QStringLiteral("grid3"), desde = 10;
    else if (dos == QLatin1String("BI"))
        reja = QStringLiteral("Grid4"), desde = 9;
    else if (tres == QLatin1String("PAR"))
        reja = QStringLiteral("Grid5"), desde = 10;
    else if (dos == QLatin1String("TF"))
        reja = QStringLiteral("gRID6"), desde = 9;
    else
        return std::nullopt;
    // The exact length keeps longer names out and both digit reads within the text. "CASILLAREP23"
    // gives Grid2, row 2, column 2; "CASILLABI14" gives Grid4, row 1, column 3.
    if (n.size() != desde + 2 || !n[desde].isDigit() || !n[desde + 1].isDigit())
        return std::nullopt;
    return CeldaFiscal{reja, n[desde].digitValue(), n[desde + 1].digitValue() - 1};
}

std::optional<FichaFiscal> LeeDatosFiscales(const QString &empresa)
{
    try {
        if (!busca(empresa))
            return std::nullopt;
        FichaFiscal f;
        for (int k = 0; k < 3; ++k) {
            f.actividades[std::size_t(k)] = Rsdatosfiscales->value(CamposActividad[k]).toString();
            f.epigrafes[std::size_t(k)] = Rsdatosfiscales->value(CamposEpigrafe[k]).toString();
        }
        for (int k = 0; k < 10; ++k) {
            bool ok = false;
            const double v = Rsdatosfiscales->value(campoRegimen(k)).toString().trimmed().toDouble(&ok);
            // Any number other than 0 counts as ticked; null, blank or other text counts as not
            // ticked.
            f.regimenes[std::size_t(k)] = ok && v != 0;
        }
        for (int i = 0; i < Rsdatosfiscales->fieldCount(); ++i) {
            const auto c = CeldaDeCampoFiscal(Rsdatosfiscales->fieldName(i));
            if (!c)
                continue;
            const QVariant v = Rsdatosfiscales->value(i);
            const bool esImporte = esImporteFiscal(Rsdatosfiscales->fieldName(i));
            f.celdas.insert(FichaFiscal::Clave(c->reja, c->fila, c->columna),
                            v.isNull() ? QString() : esImporte ? importe(v.toDouble()) : v.toString());
        }
        return f;
    } catch (const dao::Error &) {
        // The record is built in a local, so an error halfway gives nothing rather than a partly
        // filled page.
        return std::nullopt;
    }
}

void EscribeDatosFiscales(const QString &empresa, const FichaFiscal &f)
{
    if (!Rsdatosfiscales.isSet() || !Rsdatosfiscales->isOpen())
        return;
    EditaOAnadeFila(Rsdatosfiscales, QStringLiteral("INDDFISCNOMBRE"), {empresa}, [&] {
        Rsdatosfiscales->setValue("NUMFISCAL", empresa);
        for (int k = 0; k < 3; ++k) {
            Rsdatosfiscales->setValue(CamposActividad[k], f.actividades[std::size_t(k)]);
            Rsdatosfiscales->setValue(CamposEpigrafe[k], f.epigrafes[std::size_t(k)]);
        }
        for (int k = 0; k < 10; ++k)
            Rsdatosfiscales->setValue(campoRegimen(k),
                                      f.regimenes[std::size_t(k)] ? QStringLiteral("1") : QStringLiteral("0"));
        for (int i = 0; i < Rsdatosfiscales->fieldCount(); ++i) {
            const auto c = CeldaDeCampoFiscal(Rsdatosfiscales->fieldName(i));
            if (!c)
                continue;
            // A cell absent from the map reads as an empty text, which clears a text field but
            // leaves a Double field alone.
            const QString texto = f.celda(c->reja, c->fila, c->columna);
            if (Rsdatosfiscales->fieldType(i) == dao::FieldType::Double) {
                bool ok = false;
                const double d = NumeroDeValor(texto.trimmed(), &ok);
                // Blank is tested apart from ok, so an empty cell never becomes a stored amount,
                // whatever the conversion answers for it.
                if (ok && !texto.trimmed().isEmpty())
                    Rsdatosfiscales->setValue(i, d);
            } else {
                Rsdatosfiscales->setValue(i, texto);
            }
        }
    });
}

} // namespace torvex::data
