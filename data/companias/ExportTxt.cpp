/*
 * Keeps four tables of export lines, for journal, chart, VAT and remittances, in one file, and
 * creates, opens and closes it. The tables share one shape built by a single helper, and each has
 * its own shared recordset, set on opening.
 */
#include "data/companias/ExportTxt.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;
using dao::FieldType;

dao::DatabaseRef BaseExportTxt;
dao::RecordsetRef RsEXPORTXTTABLADIARIO;
dao::RecordsetRef RsEXPORTXTTABLAPLAN;
dao::RecordsetRef RsEXPORTXTTABLAIVA;
dao::RecordsetRef RsEXPORTXTTABLAREMESAS;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("EXPORTTXT.MDB")); }

// Only the text line takes the empty text; the numbers have no default, as
// chart and VAT rows leave some of them empty.
TablaEsquema tabla(const char *nombre, const QString &prefijo, const QString &campoTexto)
{
    // The prefix gives three of the four names: EXPDIARIO makes EXPDIARIOCODIGO, EXPDIARIOLINEA
    // and EXPDIARIOCANAL. The text field comes whole, because the VAT one is EXPIVAOCAMPO and does
    // not follow the pattern. No index is declared, so there is no key to look a line up by.
    return TablaEsquema{QString::fromLatin1(nombre),
                        {CampoEsquema{campoTexto, FieldType::Memo},
                         DeDocumento(DeClase({prefijo + QStringLiteral("CODIGO"), FieldType::Double, 0, QString()},
                                             ClaseCifra::Numero),
                                     ParteDocumento::Numero),
                         DeClase({prefijo + QStringLiteral("LINEA"), FieldType::Double, 0, QString()}, ClaseCifra::Numero),
                         DeDocumento(CampoEsquema{prefijo + QStringLiteral("CANAL"), FieldType::Text, 2, std::nullopt, false},
                                     ParteDocumento::Serie)},
                        {}};
}
} // namespace

const EsquemaFichero &EsquemaExportTxt()
{
    static const EsquemaFichero e{
        tabla("EXPORTXTTABLADIARIO", "EXPDIARIO", "EXPDIARIOCAMPO"),
        tabla("EXPORTXTTABLAPLAN", "EXPPLAN", "EXPPLANCAMPO"),
        tabla("EXPORTXTTABLAIVA", "EXPIVA", "EXPIVAOCAMPO"),
        tabla("EXPORTXTTABLAREMESAS", "EXPREMESAS", "EXPREMESASCAMPO"),
    };
    return e;
}

void CreaBDExportTxt()
{
    CreaFichero(ruta(), EsquemaExportTxt());
}

void AbreBDExportTxt()
{
    // Table names must match those in EsquemaExportTxt letter for letter; each is paired with the
    // recordset it fills.
    AbreFichero(ruta(), BaseExportTxt,
                {{"EXPORTXTTABLADIARIO", &RsEXPORTXTTABLADIARIO},
                 {"EXPORTXTTABLAPLAN", &RsEXPORTXTTABLAPLAN},
                 {"EXPORTXTTABLAIVA", &RsEXPORTXTTABLAIVA},
                 {"EXPORTXTTABLAREMESAS", &RsEXPORTXTTABLAREMESAS}});
}

void CierraBDExportTxt()
{
    CierraFichero(BaseExportTxt,
                  {&RsEXPORTXTTABLADIARIO, &RsEXPORTXTTABLAPLAN, &RsEXPORTXTTABLAIVA, &RsEXPORTXTTABLAREMESAS});
}

} // namespace torvex::data
