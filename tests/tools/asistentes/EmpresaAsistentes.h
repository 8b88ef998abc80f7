/*
 * Gives each wizard test its own company data and short helpers to fill and read it. SetUp closes
 * whatever is open, points the session at a folder and at 2026, then opens six files; TearDown
 * closes them. The row helpers write through anade into recordsets shared by the whole process, so
 * they work only while those files are open. The conversion links and the stock listing also run
 * SQL directly on the bases.
 */
#pragma once

// An open company of 2026 for the wizards: articles, stock rows, the year's
// sales and purchase delivery notes and invoices, and a prompter that
// records every message.
#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/companias/Stocks.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/maestros/Articulos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/DialogosGuion.h"
#include "support/TestEnv.h"

#include <QVariantMap>
#include <gtest/gtest.h>

#include <ostream>

// Googletest finds this by argument-dependent lookup, so it must stay in QString's own namespace,
// the global one. With it a failed comparison shows readable text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace torvex::tools::prueba {

class EmpresaAsistentes : public ::testing::Test {
public:
    void SetUp() override
    {
        data::CIERRABASES();
        // A failed assertion here leaves SetUp at once; googletest then skips the test body but
        // still runs TearDown.
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        sesion().CarpetaEmpresa = test::freshDir(QStringLiteral("emp")) + QStringLiteral("/");
        sesion().EjercicioActivo = QStringLiteral("2026");
        sesion().DecimalDelSistema = QStringLiteral(",");
        sesion().MilesDelSistema = QStringLiteral(".");
        // Comes last because the files are created for the folder and year set above.
        abreFicheros();
    }
    void TearDown() override { data::CIERRABASES(); }

    // Static and separate from SetUp so that a test can close the bases and open them again
    // midway, as the failing-write test does. It then expects its earlier rows, so creating must
    // leave an existing file's rows alone.
    static void abreFicheros()
    {
        using namespace data;
        for (auto [crea, abre] : std::initializer_list<std::pair<void (*)(), void (*)()>>{
                 {CreaBDArticulos, AbreBDArticulos},
                 {CreaBDStocks, AbreBDStocks},
                 {CreaBDAlbaranes, AbreBDAlbaranes},
                 {CreaBDFacturas, AbreBDFacturas},
                 {CreaBDComprasAlbaranes, AbreBDComprasAlbaranes},
                 {CreaBDComprasFacturas, AbreBDComprasFacturas}}) {
            crea();
            abre();
        }
    }

    // The map hands its fields over in key order, not in the order the caller wrote them. The row
    // is stored only at Update.
    static void anade(const dao::RecordsetRef &rs, const QVariantMap &valores)
    {
        rs->AddNew();
        for (auto it = valores.begin(); it != valores.end(); ++it)
            rs->setValue(it.key(), it.value());
        rs->Update();
    }
    static void articulo(const QString &codigo, QVariantMap valores = {})
    {
        // The map is the helper's own copy, and insert replaces: a code or description given in
        // valores gives way to these.
        valores.insert("ArtCodigo", codigo);
        valores.insert("Descripcion", QStringLiteral("Artículo ") + codigo);
        anade(data::RsArticulosTabla, valores);
    }
    static void stock(const QString &codigo, const QString &almacen, double unidades)
    {
        anade(data::RsCSTOCK, {{"CSTOCKARTICULO", codigo}, {"CSTOCKALMACEN", almacen}, {"CSTOCKSTOCK", unidades}});
    }
    // A line of a year's document, series "00" unless told: its table's
    // recordset and field prefix. Gives the document's number.
    static double linea(const dao::RecordsetRef &rs, const char *prefijo, const QString &codigo, const QString &almacen,
                        double cantidad, const QString &serie = QStringLiteral("00"))
    {
        // One counter serves every table and every test in the process, so a sales note and a
        // purchase invoice never share a number. Tests must use the returned number, not assume
        // one.
        static int numero = 0;
        const QString p = QString::fromLatin1(prefijo);
        anade(rs, {{p + "Numero", double(++numero)},
                   {p + "Linea", 1.0},
                   {p + "Canal", serie},
                   {p + "CodArticulo", codigo},
                   {p + "Almacen", almacen},
                   {p + "Cantidad", cantidad}});
        return numero;
    }
    // The links a conversion leaves: the sales delivery note's lines name the
    // invoice; the purchase delivery note's header names its invoice, and the
    // invoice's header and lines name the note (the last one, when several
    // notes name it).
    static void facturado(double albaran, double factura)
    {
        // Matches by number alone, whatever the series, and marks every line of the note.
        data::BaseAlbaranes->Execute("UPDATE ALBARANESLineas SET ALBARAN2DocuVa = ? WHERE ALBARAN2Numero = ?",
                                     {factura, albaran});
    }
    static void facturadoCompra(double albaran, double factura)
    {
        // Called once per note, since it adds that note's header. The qint64 step keeps large
        // numbers in plain digits: 1234567 as a double would become "1.23457e+06".
        anade(data::RsComprasAlbaranesTabla, {{"COMPRASALBARANNumero", albaran},
                                              {"COMPRASALBARANCanal", QStringLiteral("00")},
                                              {"COMPRASALBARANNumeroFactur", QString::number(qint64(factura))}});
        // The invoice keeps a single header. With notes 1 and 2 both put into invoice 4, the
        // second call removes the header naming 1 and adds one naming 2.
        data::BaseComprasFacturas->Execute("DELETE FROM ComprasFacturaTabla WHERE ComprasFacturaNumero = ?", {factura});
        anade(data::RsComprasFacturaTabla, {{"ComprasFacturaNumero", factura},
                                            {"ComprasFacturaCanal", QStringLiteral("00")},
                                            {"ComprasFacturaNumeroAlbara", QString::number(qint64(albaran))}});
        data::BaseComprasFacturas->Execute(
            "UPDATE ComprasFacturaSLineas SET ComprasFacturaS2DocuViene = ? WHERE ComprasFacturaS2Numero = ?",
            {albaran, factura});
    }
    static QVariant deArticulo(const QString &codigo, const char *campo)
    {
        // The search moves the shared recordset, which stays on the article found.
        if (!data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {codigo}))
            return QVariant(QStringLiteral("(no está)"));
        return data::RsArticulosTabla->value(campo);
    }
    // The article's stock rows: "warehouse=units", in warehouse order.
    static QStringList filasStock(const QString &codigo)
    {
        QStringList out;
        dao::RecordsetRef q = data::BaseStocks->OpenRecordset(
            "SELECT CSTOCKALMACEN, CSTOCKSTOCK FROM CSTOCK WHERE CSTOCKARTICULO = ? ORDER BY CSTOCKALMACEN",
            dao::RecordsetType::Snapshot, {codigo});
        // A row holding zero appears as "0003=0", while an article without rows gives an empty
        // list, so tests can tell the two apart.
        for (; !q->eof(); q->MoveNext())
            out << q->value(0).toString() + "=" + QString::number(q->value(1).toDouble());
        return out;
    }

    // Belongs to the fixture, so each test starts with a new script. Answers are queued with
    // Responde before the click that raises the message.
    ui::DialogosGuion guion;
};

} // namespace torvex::tools::prueba
