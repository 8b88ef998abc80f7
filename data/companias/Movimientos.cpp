/*
 * Keeps the cash movements of a company and the groups they are sorted into, in one database of
 * the company's folder. The schema covers both tables, but only GRUPOS gets a shared recordset
 * here. Each opening ends by making sure that the table of groups is not empty, which needs
 * RsGRUPOS to be open already.
 */
#include "data/companias/Movimientos.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "platform/core/Sesion.h"

namespace torvex::data {

using namespace campos;
using dao::FieldType;

dao::DatabaseRef BaseMovimientos;
dao::RecordsetRef RsGRUPOS;

const EsquemaFichero &EsquemaMovimientos()
{
    static const EsquemaFichero e = [] {
        // NUM alone identifies a movement. The second index finds the movements of a cash desk by
        // session and count.
        TablaEsquema movimientos{"MOVIMIENTOS",
                                 {DeClase(CampoEsquema{QStringLiteral("NUM"), FieldType::Long}, ClaseCifra::Numero), Texto("CODCAJA", 4), SesionDeCaja("NUMEROAPERTURACIERRE"), Numero("NUMEROARQUEO"), Texto("CONCEPTO", 60), Texto("FORMPAGO", 4), Texto("NOMBREFORMPAGO", 35), Importe("IMPORTE"), Fecha("FECHAMOVIMIENTO"), Texto("CODGRUPO", 4), DeClase(CampoEsquema{QStringLiteral("ENTRADASALIDA"), FieldType::Byte}, ClaseCifra::Numero)},
                                 {Primario("MOVIINDICE", {"NUM"}),
                                  Simple("ARQUEOCIERREINDICE", {"CODCAJA", "NUMEROAPERTURACIERRE", "NUMEROARQUEO"})}};
        for (int n = 1; n <= 5; ++n)
            movimientos.campos.push_back({QStringLiteral("MOVCAMPOLIBRETEXTO%1").arg(n), FieldType::Text, 35});
        // Five free texts and five free numbers close each movement, with names that end in 1 to
        // 5.
        for (int n = 1; n <= 5; ++n)
            movimientos.campos.push_back(DeClase({QStringLiteral("MOVCAMPOLIBREDOUBLE%1").arg(n), FieldType::Double}, ClaseCifra::Libre));
        return EsquemaFichero{movimientos, {"GRUPOS", {Texto("CODGRUP", 4), Texto("DESCRIPCIONGRUP", 35), Texto("SUBCTA", 15), DeClase(CampoEsquema{QStringLiteral("TIPOMOVIMIENTO"), FieldType::Byte}, ClaseCifra::Numero)}, {Primario("GRUPOSINDICE", {"CODGRUP"})}}};
    }();
    return e;
}

void CreaBDMovimientos()
{
    CreaFichero(RutaEmpresa(QStringLiteral("Movimientos.mdb")), EsquemaMovimientos(), dao::LangGeneral);
}

void AbreBDMovimientos()
{
    AbreFichero(RutaEmpresa(QStringLiteral("MOVIMIENTOS.MDB")), BaseMovimientos, {{"GRUPOS", &RsGRUPOS}});
    // Has to follow the opening, as it reads and writes through RsGRUPOS.
    InsertaGruposMovimientoPorDefecto();
}

void CierraBDMovimientos()
{
    CierraFichero(BaseMovimientos, {&RsGRUPOS});
}

// Adds the two starting groups, one for cash in (type 0) and one for cash out (type 1), both on
// the same account. Database errors are swallowed, so a company still opens when its groups could
// not be written.
void InsertaGruposMovimientoPorDefecto()
{
    try {
        // A single row is enough to stop here: groups already edited stay as they are, and a
        // deleted one does not come back while another remains.
        if (RsGRUPOS->recordCount() > 0)
            return;
        // Below three digits no account can start with 629: the groups come without one.
        const int digitos = sesion().DigitosCuenta;
        // Pads 629 with zeros to the account length: 6 digits give 629000, and 3 give 629 itself.
        const QString cuenta = digitos < 3 ? QString() : QStringLiteral("629") + QString(digitos - 3, '0');
        const std::tuple<const char *, const char *, int> grupos[] = {{"0001", "Entradas en Caja", 0},
                                                                      {"0002", "Salidas de Caja", 1}};
        for (const auto &[codigo, descripcion, tipo] : grupos) {
            // One try per group, so that a failure on the first still lets the second be added.
            try {
                RsGRUPOS->AddNew();
                RsGRUPOS->setValue("CODGRUP", QString::fromLatin1(codigo));
                RsGRUPOS->setValue("DESCRIPCIONGRUP", QString::fromLatin1(descripcion));
                RsGRUPOS->setValue("SUBCTA", cuenta);
                RsGRUPOS->setValue("TIPOMOVIMIENTO", tipo);
                RsGRUPOS->Update();
            } catch (const dao::Error &) {
                // A failed Update can leave the new row pending, and it must be dropped before the
                // next AddNew. The check matters because CancelUpdate with no edit under way
                // raises an error, which from here would leave the loop and skip the remaining
                // group.
                if (RsGRUPOS->editMode() != dao::EditMode::None)
                    RsGRUPOS->CancelUpdate();
            }
        }
    } catch (const dao::Error &) {
    }
}

} // namespace torvex::data
