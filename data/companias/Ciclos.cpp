/*
 * Keeps the sales-cycle settings in a single row, "I", of one table. Opening the file adds that
 * row with defaults when it is missing. Reading and writing both seek it first through the same
 * helper, which leaves the shared recordset standing on it. Values then move between the numbered
 * fields and the arrays of FilaCiclos.
 */
#include "data/companias/Ciclos.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/FilasPorDefecto.h"

#include <QPrinterInfo>

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseCiclos;
dao::RecordsetRef RsCICLOTAB;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("CICLOS.MDB")); }
} // namespace

const EsquemaFichero &EsquemaCiclos()
{
    static const EsquemaFichero e{
        {"CICLOTAB", {Texto("CICLOCODIGO", 1), Texto("CICDOCU1", 1), Texto("CICPRINTER1", 150), Texto("CICDOCU2", 1), Texto("CICPRINTER2", 150), Texto("CICDOCU3", 1), Texto("CICPRINTER3", 150), Texto("CICDOCU4", 1), Texto("CICPRINTER4", 150), Texto("CICDOCU5", 1), Texto("CICPRINTER5", 150), Texto("DOCCICDOCU1", 150), Texto("DOCCICDOCU2", 150), Texto("DOCCICDOCU3", 150), Texto("DOCCICDOCU4", 150), Texto("DOCCICDOCU5", 150)}, {Primario("CICLOSINDICE", {"CICLOCODIGO"})}},
    };
    return e;
}

void CreaBDCiclos()
{
    CreaFichero(ruta(), EsquemaCiclos());
}

void AbreBDCiclos()
{
    AbreFichero(ruta(), BaseCiclos, {{"CICLOTAB", &RsCICLOTAB}});
    // The starting row marks all five documents as in use on the system's default printer.
    AnadeSiFalta(RsCICLOTAB, QStringLiteral("CICLOSINDICE"), {QStringLiteral("I")}, [] {
        const QString impresora = QPrinterInfo::defaultPrinterName().trimmed();
        ValoresFila v{{"CICLOCODIGO", QStringLiteral("I")}};
        for (int n = 1; n <= 5; ++n) {
            v.push_back({QStringLiteral("CICDOCU%1").arg(n), QStringLiteral("1")});
            v.push_back({QStringLiteral("CICPRINTER%1").arg(n), impresora});
        }
        // Four templates for five documents: DOCCICDOCU5 gets no value here.
        const char *plantillas[] = {"Presupuesto.rpt", "Pedido.rpt", "Albaran.rpt", "Factura.rpt"};
        for (int n = 0; n < 4; ++n)
            v.push_back({QStringLiteral("DOCCICDOCU%1").arg(n + 1), QString::fromLatin1(plantillas[n])});
        return v;
    });
}

namespace {
// True leaves the recordset on row "I", ready to be read or edited. False covers both a table that
// is not open and a missing row.
bool buscaFila()
{
    if (!RsCICLOTAB)
        return false;
    // Seek searches the current index, so the index is chosen first.
    RsCICLOTAB->setIndex(QStringLiteral("CICLOSINDICE"));
    RsCICLOTAB->Seek(QStringLiteral("="), {QStringLiteral("I")});
    return !RsCICLOTAB->noMatch();
}
} // namespace

std::optional<FilaCiclos> LeeFilaCiclos()
{
    try {
        if (!buscaFila())
            return std::nullopt;
        FilaCiclos a;
        // Field names count from 1 and the arrays from 0: uso[0] comes from CICDOCU1.
        for (int n = 0; n < 5; ++n) {
            a.uso[n] = RsCICLOTAB->value(QStringLiteral("CICDOCU%1").arg(n + 1)).toString();
            a.impresora[n] = RsCICLOTAB->value(QStringLiteral("CICPRINTER%1").arg(n + 1)).toString();
        }
        for (int n = 0; n < 4; ++n)
            a.plantilla[n] = RsCICLOTAB->value(QStringLiteral("DOCCICDOCU%1").arg(n + 1)).toString();
        return a;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

bool EscribeFilaCiclos(const FilaCiclos &a)
{
    try {
        if (buscaFila())
            RsCICLOTAB->Edit();
        else
            RsCICLOTAB->AddNew();
        // Each field has its own catch, so one refused value does not abandon the others or the
        // pending edit.
        const auto pon = [](const QString &campo, const QString &valor) {
            try {
                RsCICLOTAB->setValue(campo, valor.trimmed());
            } catch (const dao::Error &) {
                // Too long for the field: the stored value stays.
            }
        };
        // A row just added has no key yet; on an existing one this writes the same value again.
        pon(QStringLiteral("CICLOCODIGO"), QStringLiteral("I"));
        for (int n = 0; n < 5; ++n) {
            pon(QStringLiteral("CICPRINTER%1").arg(n + 1), a.impresora[n]);
            pon(QStringLiteral("CICDOCU%1").arg(n + 1), a.uso[n]);
        }
        for (int n = 0; n < 4; ++n)
            pon(QStringLiteral("DOCCICDOCU%1").arg(n + 1), a.plantilla[n]);
        RsCICLOTAB->Update();
        return true;
    } catch (const dao::Error &) {
        try {
            // Drops the pending edit or addition, so the shared recordset is not left halfway
            // through one. A failure here changes nothing, since the result is already false.
            RsCICLOTAB->CancelUpdate();
        } catch (const dao::Error &) {
        }
        return false;
    }
}

void CierraBDCiclos()
{
    CierraFichero(BaseCiclos, {&RsCICLOTAB});
}

} // namespace torvex::data
