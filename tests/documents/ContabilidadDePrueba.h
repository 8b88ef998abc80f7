/*
 * Sets up the accounting data that posting a document needs, then reads back what the posting
 * stored. The constructor sets the account length and currency, opens the files, fills the company
 * row, tax boxes and chart, and installs the postings last. From then on tests change conditions
 * with BloqueaMes, FormaPago or FijaContador, and check results with Diario, AsientoDe, Descuadre
 * and Recibos. The members are static and work on global handles, some of which, such as the
 * counters, payment methods and sales invoices, are opened by EmpresaDocumentos and not here.
 */
#pragma once

// The accounting side of a test company: journal, chart, locks, export,
// portfolio, purchase invoices and the company's tax boxes, opened in the
// test's folders (after the company of EmpresaDocumentos), accounts of ten
// digits in euros, the postings installed as the save's steps, and short
// ways to read what was posted.

#include "data/Filas.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/Empresas.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/FormasPago.h"
#include "data/companias/PlanContable.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/SesionEmpresa.h"
#include "data/compras/ComprasFacturas.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "data/ventas/Facturas.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"

#include <QDate>
#include <QVariantMap>

#include <vector>

namespace torvex::test {

// One stored journal line, amounts back in euros.
struct ApunteGuardado {
    // Diario fills these fields by position, so a field added or moved here needs the same change
    // in its push_back.
    QString asiento, linea, fecha, cuenta, documento, concepto, canal;
    double debe = 0, haber = 0;
};

// One stored receipt.
struct ReciboGuardado {
    // Filled by position in Recibos, whose list of values must keep this order.
    QString numero, codigo, canal, cliente;
    double factura = 0, importe = 0, pendiente = 0;
    QDate vencimiento;
    QString entidad, cuenta;
    QString lado; // "V" sales, "C" purchases
};

// Declare it after the EmpresaDocumentos object: it is then built once the session folder is set,
// and destroyed before that object's destructor calls CIERRABASES.
struct ContabilidadDePrueba {
    ContabilidadDePrueba()
    {
        sesion().DigitosCuenta = 10;
        data::sesionEmpresa().MonedaEmpresa = QStringLiteral("EUR");
        // Each file is created before it is opened, and the loop finishes before the inserts
        // below, which need the open recordsets.
        for (auto [crea, abre] : std::initializer_list<std::pair<void (*)(), void (*)()>>{
                 {data::CreaBDApuntes, data::AbreBDApuntes},
                 {data::CreaBDPlanContable, data::AbreBDPlanContable},
                 {data::CreaBDBloqueos, data::AbreBDBloqueos},
                 {data::CreaBDExportTxt, data::AbreBDExportTxt},
                 {data::CreaBDRecibosCartera, data::AbreBDRecibosCartera},
                 {data::CreaBDComprasFacturas, data::AbreBDComprasFacturas},
                 {data::CreaBDEmpresas, data::AbreBDEmpresas},
             }) {
            crea();
            abre();
        }
        // Both tables are emptied first, so the rows inserted next are their sole contents even if
        // the files already held some.
        data::BaseEmpresas->Execute("DELETE FROM EMP");
        data::BaseEmpresas->Execute("DELETE FROM CUENTASP");
        fila(data::RsEMP, {{"MENUMEMPRESA", "00001"}, {"MENOMBRE", "Ferretería de Prueba"}, {"CUENTEMP1", 7050000000.0}});
        // Output VAT of types 1 to 3, the surcharge of type 4 (21 % + 5,2 %),
        // input VAT of types 1 to 3, and the first IRPF type's accounts.
        fila(data::Rscuentasp, {{"NUMcuentap", "00001"}, {"CASILLAIVA11", 4770000021.0}, {"CASILLAIVA21", 4770000010.0},
                                {"CASILLAIVA31", 4770000004.0}, {"CASILLAIVA42", 4774000052.0},
                                {"CASILLAIVA13", 4720000021.0}, {"CASILLAIVA23", 4720000010.0},
                                {"CASILLAIVA33", 4720000004.0}, {"CASILLAIRPF11", 4751000115.0},
                                {"CASILLAIRPF12", 4730000015.0}});
        // Accounts are text here but numbers in the tax boxes above: box value 4770000021.0
        // corresponds to chart entry "4770000021". A new account in a box needs its own entry in
        // this list to be in the chart.
        const std::pair<const char *, const char *> plan[] = {
            {"4770000021", "H.P. IVA repercutido 21%"}, {"4770000010", "H.P. IVA repercutido 10%"},
            {"4770000004", "H.P. IVA repercutido 4%"},  {"4774000052", "H.P. Recargo equivalencia 5,2%"},
            {"4720000021", "H.P. IVA soportado 21%"},   {"4720000010", "H.P. IVA soportado 10%"},
            {"4720000004", "H.P. IVA soportado 4%"},    {"4751000115", "H.P. acreedora por retenciones"},
            {"7050000000", "Ventas Punto Verde"},       {"5700000000", "Caja"},
            {"5720000001", "Banco de Ejemplo"},
        };
        for (const auto &[numero, titulo] : plan)
            Cuenta(numero, QString::fromUtf8(titulo));
        documents::InstalaContabilizacion();
    }
    // The installed steps are global and would outlive this object, so they are withdrawn here.
    // The databases stay open at this point.
    ~ContabilidadDePrueba()
    {
        documents::FijaPasosContables(nullptr);
    }

    // Within this struct the name hides the free function fila of the same namespace. Values are
    // set in key order, since QVariantMap sorts its keys, and not in the order the caller wrote
    // them.
    static void fila(dao::RecordsetRef &rs, const QVariantMap &valores)
    {
        rs->AddNew();
        for (auto it = valores.begin(); it != valores.end(); ++it)
            rs->setValue(it.key(), it.value());
        rs->Update();
    }
    // The number is stored as given, with no padding, so callers pass all ten digits.
    static void Cuenta(const QString &numero, const QString &titulo)
    {
        fila(data::Rscta, {{"numcuenta", numero}, {"titulodelacuenta", titulo}});
    }
    static bool EnPlan(const QString &numero)
    {
        return data::BuscaFila(data::Rscta, "indcta", {numero});
    }
    // The month is written without a leading zero: 3 gives MES "3" and ASIENTO "M3", in the
    // session's active fiscal year.
    static void BloqueaMes(int mes)
    {
        fila(data::RsBLOQUEOS, {{"EJERCICIO", sesion().EjercicioActivo}, {"MES", QString::number(mes)},
                                 {"ASIENTO", "M" + QString::number(mes)}});
    }
    // A payment method: its receipts to the portfolio kind, paid at once.
    static void FormaPago(const QString &codigo, bool cartera, bool prepago, const QString &tipoCartera = "0001")
    {
        // An earlier row with this code is removed first, so a test can redefine a payment method
        // without leaving two rows for it.
        data::BaseFormasPago->Execute("DELETE FROM FORMASPAGO WHERE FORMCODIGO = ?", {codigo});
        fila(data::RsFORMASPAGO, {{"FORMCODIGO", codigo}, {"FORMDESCRI", "Forma " + codigo},
                                  {"FORMINCLREMESAS", cartera ? "1" : "0"}, {"FORMOPCPREPAGO", prepago ? "1" : "0"},
                                  {"FORMCARTERACONTAB", tipoCartera}});
    }
    // The search places the shared recordset on the row of the series, and the value is read from
    // there. The row for that series must already exist.
    static double Contador(const char *campo, const char *serie = "00")
    {
        data::BuscaFila(data::RsContadorTabla, "IdContadorIndice", {serie});
        return data::RsContadorTabla->value(campo).toDouble();
    }
    static void FijaContador(const char *campo, double valor, const char *serie = "00")
    {
        data::BuscaFila(data::RsContadorTabla, "IdContadorIndice", {serie});
        // Edit opens the found row for change and Update stores it; the other counters of the
        // series keep their values.
        data::RsContadorTabla->Edit();
        data::RsContadorTabla->setValue(campo, valor);
        data::RsContadorTabla->Update();
    }

    // With no entry number it returns the whole journal, ordered by entry and then line; with one,
    // just that entry's lines. An unknown number gives an empty vector.
    static std::vector<ApunteGuardado> Diario(const QString &asiento = {})
    {
        std::vector<ApunteGuardado> v;
        // The query text and its parameters are chosen by the same test, so the number of
        // placeholders and of values agree in both cases.
        dao::RecordsetRef rs = data::BaseApuntes->OpenRecordset(
            asiento.isEmpty() ? "SELECT * FROM lineaapunte ORDER BY NumeroAsiento, NumeroLinea"
                              : "SELECT * FROM lineaapunte WHERE NumeroAsiento = ? ORDER BY NumeroLinea",
            dao::RecordsetType::Snapshot, asiento.isEmpty() ? dao::Params{} : dao::Params{asiento});
        for (; !rs->eof(); rs->MoveNext()) {
            const auto t = [&rs](const char *c) { return rs->value(c).toString(); };
            // Amounts are divided by 166.386 and then rounded, so a stored 16638.6 reads back as
            // 100.
            const auto euros = [&rs](const char *c) { return RedondeaImporte(rs->value(c).toDouble() / 166.386); };
            v.push_back({t("NumeroAsiento"), t("NumeroLinea"), t("FechaAsiento"), t("CuentaAsiento"),
                         t("DocumentoAsiento"), t("ConceptoAsiento"), t("Canal"), euros("DebeAsiento"),
                         euros("HaberAsiento")});
        }
        rs->Close();
        return v;
    }
    // The journal entry a stored sales or purchase invoice names.
    static QString AsientoDe(bool compra, double numero)
    {
        dao::DatabaseRef &base = compra ? data::BaseComprasFacturas : data::BaseFacturas;
        dao::RecordsetRef rs = base->OpenRecordset(
            compra ? "SELECT ComprasFacturaNumeroAsiento FROM ComprasFacturaTabla WHERE ComprasFacturaNumero = ?"
                   : "SELECT FACTURANumeroAsiento FROM FacturaTabla WHERE FACTURANumero = ?",
            dao::RecordsetType::Snapshot, {numero});
        const QString a = rs->eof() ? QString() : rs->value(0).toString();
        rs->Close();
        return a;
    }
    // Debit minus credit of some lines, to the cent.
    static double Descuadre(const std::vector<ApunteGuardado> &v)
    {
        // The sum is rounded once at the end, which removes floating-point residue: 121 in debit
        // against 100 and 21 in credit gives 0. A positive result means excess debit, and an empty
        // vector gives 0.
        double s = 0;
        for (const ApunteGuardado &a : v)
            s += a.debe - a.haber;
        return RedondeaImporte(s);
    }
    // Sales and purchase receipts come back in one list, by invoice and then due date, so lado is
    // needed to tell them apart. Unlike in Diario, amounts are taken as stored, with no
    // conversion.
    static std::vector<ReciboGuardado> Recibos()
    {
        std::vector<ReciboGuardado> v;
        dao::RecordsetRef rs = data::BaseRecibosCartera->OpenRecordset(
            "SELECT * FROM ACUCARTERATABLA ORDER BY ACUCARTERAFACTURA, ACUCARTERAVENCIMIENTO", dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext()) {
            const auto t = [&rs](const char *c) { return rs->value(c).toString(); };
            v.push_back({t("ACUCARTERANUMRECIBO"), t("ACUCARTERACODIGO"), t("ACUCARTERACANAL"),
                         t("ACUCARTERACODIGOCLIENTE"), rs->value("ACUCARTERAFACTURA").toDouble(),
                         rs->value("ACUCARTERAIMPORTE").toDouble(), rs->value("ACUCARTERAIMPPENDIENTE").toDouble(),
                         rs->value("ACUCARTERAVENCIMIENTO").toDate(), t("ACUCARTERAENTIDAD"), t("ACUCARTERACUENTA"),
                         t("ACUCARTERALADO")});
        }
        rs->Close();
        return v;
    }
    // The table name is joined into the text because SQL parameters stand for values, not
    // identifiers. COUNT(*) gives one row even for an empty table, so the value is read without
    // testing eof.
    static qint64 Filas(dao::DatabaseRef &base, const QString &tabla)
    {
        dao::RecordsetRef rs = base->OpenRecordset("SELECT COUNT(*) FROM " + tabla, dao::RecordsetType::Snapshot);
        const qint64 n = rs->value(0).toLongLong();
        rs->Close();
        return n;
    }
};

} // namespace torvex::test
