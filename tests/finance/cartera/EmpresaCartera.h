/*
 * Gives each portfolio test a company in the same known state and closes its tables afterwards.
 * SetUp resets the data layer, fills in the session, creates and opens the tables, and then seeds
 * them through the static helpers, so every helper depends on the tables being open. Tests use the
 * same helpers to add receipts and month locks, and read results back by index with the lookup
 * functions. Those lookups and the helpers work on recordsets of the data layer that are not owned
 * by the fixture, so a lookup moves their current row.
 */
#pragma once

// An open company (this calendar year, accounts of 10 digits, books in
// euros) with the files the portfolio works on: receipts and remittances,
// banks, customers, portfolio kinds, payment methods, purchase invoices,
// counters, journal, chart, locks and the accounting export; a bank "0049"
// with its accounts and a risk of 1,000; two customers with their accounts;
// the entry counter at 41; and a prompter that records every message.
#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/CarteraContabilidad.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/FormasPago.h"
#include "data/companias/PlanContable.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/SesionEmpresa.h"
#include "data/compras/ComprasFacturas.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Clientes.h"
#include "data/sesion/Santos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/DialogosGuion.h"
#include "support/TestEnv.h"

#include <QDate>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the global namespace,
// where QString is declared. A failed comparison then shows the quoted text, in which leading and
// trailing blanks can be seen.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace torvex::finance::prueba {

inline const QString Bloqueado = QStringLiteral("El periodo o apunte que está intentando grabar está bloqueado");

// The helpers are static so that static helpers of derived fixtures can call them without an
// object, as remesa does with dia.
class EmpresaCartera : public ::testing::Test {
public:
    void SetUp() override
    {
        data::CIERRABASES();
        data::FijaBarraPrincipal(nullptr);
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        // The closing slash is part of the value: tests build paths by appending a file name
        // directly to CarpetaEmpresa.
        sesion().CarpetaEmpresa = torvex::test::freshDir(QStringLiteral("emp")) + QStringLiteral("/");
        sesion().EjercicioActivo = QString::number(ano());
        sesion().DigitosCuenta = 10;
        // Fixed separators let tests compare amounts inside messages, such as 1.234,50, whatever
        // the machine's regional settings are.
        sesion().DecimalDelSistema = QStringLiteral(",");
        sesion().MilesDelSistema = QStringLiteral(".");
        data::sesionEmpresa().MonedaEmpresa = QStringLiteral("EUR");
        using namespace data;
        // Each table is created and then opened before the next pair runs. The whole list has to
        // come before the seeding below, which writes to the opened recordsets.
        for (auto [crea, abre] : std::initializer_list<std::pair<void (*)(), void (*)()>>{
                 {CreaBDRecibosCartera, AbreBDRecibosCartera},
                 {CreaBDEntidadesBancarias, AbreBDEntidadesBancarias},
                 {CreaBDClientes, AbreBDClientes},
                 {CreaBDCarteraContabilidad, AbreBDCarteraContabilidad},
                 {CreaBDFormasPago, AbreBDFormasPago},
                 {CreaBDComprasFacturas, AbreBDComprasFacturas},
                 {CreaBDContadores, AbreBDContadores},
                 {CreaBDApuntes, AbreBDApuntes},
                 {CreaBDPlanContable, AbreBDPlanContable},
                 {CreaBDBloqueos, AbreBDBloqueos},
                 {CreaBDExportTxt, AbreBDExportTxt},
                 {CreaBDSantos, AbreBDSantos}}) {
            crea();
            abre();
        }
        for (const char *c : {"5720000001", "4310000001", "5208000001", "4300000001", "4300000002"})
            cuenta(QString::fromLatin1(c));
        // ENTCTACONTABLE is given as a number and the two risk accounts as text. 5720000001 does
        // not fit in 32 bits, so the literal is a double, as are the customers' accounts.
        banco("0049", {{"ENTDESCRI", "Banco Meridional"},
                       {"ENTCTACONTABLE", 5720000001.0},
                       {"ENTCTARIESGO", "4310000001"},
                       {"ENTCTARIESGODTO", "5208000001"},
                       {"ENTRIESGOSCONCED", 1000.0},
                       {"ENTENTIDAD", "0049"},
                       {"ENTSUCURSAL", "1500"},
                       {"ENTDIGCONT", "05"},
                       {"ENTCUENTA", "1234567890"}});
        cliente("C1", "Ferretería Núñez", 4300000001.0);
        cliente("C2", "Almacenes Ibáñez", 4300000002.0);
        contador(41);
    }
    void TearDown() override { data::CIERRABASES(); }

    // SetUp takes EjercicioActivo from here as well, so a date made with dia falls in the active
    // year.
    static int ano() { return 2026; } // the test clock's year
    static QDate dia(int mes, int d) { return QDate(ano(), mes, d); }

    // QVariantMap iterates in key order, so fields are set alphabetically and not in the order the
    // caller wrote them.
    static void anade(const dao::RecordsetRef &rs, const QVariantMap &valores)
    {
        rs->AddNew();
        for (auto it = valores.begin(); it != valores.end(); ++it)
            rs->setValue(it.key(), it.value());
        rs->Update();
    }
    static void cuenta(const QString &numero)
    {
        anade(data::Rscta, {{"numcuenta", numero}, {"titulodelacuenta", QStringLiteral("Cuenta ") + numero}});
    }
    // The map is taken by value because the code is added to it; insert replaces any ENTCODIGO the
    // caller put there.
    static void banco(const char *codigo, QVariantMap valores)
    {
        valores.insert("ENTCODIGO", QString::fromLatin1(codigo));
        anade(data::RsENTIDAD, valores);
    }
    static void cliente(const char *codigo, const QString &nombre, double cuentaContable)
    {
        anade(data::RsClientesTabla,
              {{"CliCodigo", QString::fromLatin1(codigo)}, {"CliNombre", nombre}, {"CliPGC", cuentaContable}});
    }
    // Finds row "00" first, because the edit applies to the current row. When the row is missing,
    // ASSERT_TRUE leaves only this function: the failure is recorded but the caller goes on.
    static void contador(double ultimo)
    {
        ASSERT_TRUE(data::BuscaFila(data::RsContadorTabla, "IdContadorIndice", {"00"}));
        data::GrabaFila(data::RsContadorTabla, [&] {
            data::RsContadorTabla->Edit();
            data::RsContadorTabla->setValue("proximoapunte", ultimo);
        });
    }
    static double ultimoAsiento()
    {
        if (!data::BuscaFila(data::RsContadorTabla, "IdContadorIndice", {"00"}))
            return -1; // no counter row at all
        return data::RsContadorTabla->value("proximoapunte").toDouble();
    }
    // A receipt of the customers' portfolio of this year, open and in no remittance.
    static void recibo(const char *numero, double factura, const char *cliente, const QString &nombre,
                       double pendiente, const QDate &vence, QVariantMap extra = {})
    {
        // The amount and the outstanding amount both come from pendiente, with nothing paid. A
        // part-paid receipt therefore needs its fields in extra: for 100 with 40 paid, pass 60 as
        // pendiente, and ACUCARTERAIMPORTE 100 and ACUCARTERAIMPPAGADO 40 in extra.
        QVariantMap v{{"ACUCARTERAEJERCICIO", sesion().EjercicioActivo},
                      {"ACUCARTERACODIGO", "0001"},
                      {"ACUCARTERANUMRECIBO", QString::fromLatin1(numero)},
                      {"ACUCARTERAFECHARECIBO", dia(1, 2)},
                      {"ACUCARTERAFACTURA", factura},
                      {"ACUCARTERAFECHAFACTURA", dia(1, 2)},
                      {"ACUCARTERAVENCIMIENTO", vence},
                      {"ACUCARTERACODIGOCLIENTE", QString::fromLatin1(cliente)},
                      {"ACUCARTERADESCRICLIENTE", nombre},
                      {"ACUCARTERAIMPORTE", pendiente},
                      {"ACUCARTERAIMPPAGADO", 0.0},
                      {"ACUCARTERAIMPPENDIENTE", pendiente},
                      {"ACUCARTERAESRECIBO", "1"},
                      {"ACUCARTERABANCO", ""},
                      {"ACUCARTERAENTIDAD", "2100"},
                      {"ACUCARTERASUCURSAL", "0418"},
                      {"ACUCARTERADIGITO", "45"},
                      {"ACUCARTERACUENTA", "0200051332"},
                      {"ACUCARTERANIFCLIENTE", "B98765432"}};
        // insert overwrites, so a field in extra wins over the default set above.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v.insert(it.key(), it.value());
        anade(data::RsACUCARTERATABLA, v);
    }
    // For month 5 this stores MES "5" and ASIENTO "M5", without a leading zero.
    static void bloqueaMes(int mes)
    {
        anade(data::RsBLOQUEOS, {{"EJERCICIO", sesion().EjercicioActivo},
                                 {"MES", QString::number(mes)},
                                 {"ASIENTO", QStringLiteral("M%1").arg(mes)}});
    }
    // A field of a stored receipt or remittance; invalid when there is none.
    static QVariant deRecibo(const QString &numero, double factura, const char *campo,
                             const QString &cartera = QStringLiteral("0001"))
    {
        // The key values follow the order year, portfolio, invoice, receipt number; the invoice is
        // passed as a number and the rest as text.
        if (!data::BuscaFila(data::RsACUCARTERATABLA, "ACUCARTERINDICE",
                             {sesion().EjercicioActivo, cartera, factura, numero}))
            return QVariant();
        return data::RsACUCARTERATABLA->value(campo);
    }
    // The key is number and bank together, so two banks can each have a remittance 11. An invalid
    // QVariant also answers true to isNull, so isNull alone does not tell a missing row from an
    // unset field.
    static QVariant deRemesa(const QString &numero, const QString &banco, const char *campo)
    {
        if (!data::BuscaFila(data::RsREMESAS, "REMESAINDICE", {numero, banco}))
            return QVariant();
        return data::RsREMESAS->value(campo);
    }
    static QVariant apunte(const QString &asiento, const QString &linea, const char *campo)
    {
        if (!data::BuscaFila(data::Rslineaapunte, "numeasiento", {asiento, linea}))
            return QVariant();
        return data::Rslineaapunte->value(campo);
    }
    // The queued remittance export rows: text line, document, line number, series.
    static QStringList exportadas()
    {
        QStringList out;
        // The values below are read by position, so the column list and the value(0) to value(3)
        // calls have to change together.
        dao::RecordsetRef q = data::BaseExportTxt->OpenRecordset(
            "SELECT EXPREMESASCAMPO, EXPREMESASCODIGO, EXPREMESASLINEA, EXPREMESASCANAL FROM EXPORTXTTABLAREMESAS",
            dao::RecordsetType::Snapshot);
        for (; !q->eof(); q->MoveNext())
            out << QStringLiteral("%1 | %2 | %3 | %4")
                       .arg(q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                            q->value(3).toString());
        return out;
    }

    // GoogleTest builds a new fixture object for each test, so queued answers and recorded
    // requests do not pass from one test to the next.
    ui::DialogosGuion guion;
};

} // namespace torvex::finance::prueba
