/*
 * Prepares the tables an article-window test needs and gives the test short helpers to add rows,
 * drive the window's controls and read results back. SetUp lays down the common rows, then a test
 * adds its own articles and stock, works on a MANTART through its named child widgets, and checks
 * what is stored with Campo and StockDe. The row helpers and the read-back helpers work on the
 * same shared recordsets under data, so each lookup changes the index and current record of the
 * one it uses.
 */
#pragma once

#include "masters/marco/PruebaMaestro.h"

#include "data/companias/Empresas.h"
#include "data/companias/Proveedores.h"
#include "data/companias/Stocks.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Fabricantes.h"
#include "masters/articulos/MANTART.h"
#include "platform/core/Sesion.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

namespace torvex::test {

// The article window on the small company: ten-digit accounts, the VAT
// rates 1 to 10, the company's barcode prefix 84 and code 12345, a
// supplier and a manufacturer, and the company's price option as asked.
class PruebaArticulos : public PruebaMaestro
{
protected:
    void SetUp() override
    {
        PruebaMaestro::SetUp();
        sesion().DigitosCuenta = 10;
        // Rate 2 gets an empty description while the others read "Tipo 1", "Tipo 3" and so on, so
        // a rate without text is at hand.
        for (int n = 1; n <= 10; ++n)
            Anade(data::RsIVATAB, {{"CodiIVA", QString::number(n)}, {"DescIVA", n == 2 ? QString() : QStringLiteral("Tipo %1").arg(n)}});
        Anade(data::RsProveedoresTabla, {{"ProvCodigo", "0000000025"}, {"ProvNombre", "Suministros Norte"}});
        Anade(data::RsFABRICA, {{"FABCODIGO", "0042"}, {"FABDESCRIPCION", "Acme"}});
        FijaOpcionPrecios(QStringLiteral("02"));
    }

    // Can be called again within a test to change the option, because it edits the row of company
    // 00001 if it exists and adds it if not. An empty cuentaVentas leaves CUENTEMP6 untouched, so
    // an account set by an earlier call stays.
    static void FijaOpcionPrecios(const QString &opcion, const QString &cuentaVentas = QString())
    {
        data::RsEMP->setIndex(QStringLiteral("INDMENUM"));
        data::RsEMP->Seek(QStringLiteral("="), {QStringLiteral("00001")});
        // The seek decides between a new row and an edit; the values set below are stored only by
        // the closing Update.
        data::RsEMP->noMatch() ? data::RsEMP->AddNew() : data::RsEMP->Edit();
        data::RsEMP->setValue("MENUMEMPRESA", QStringLiteral("00001"));
        data::RsEMP->setValue("EMPCODIGOBARRASPREFIJO", QStringLiteral("84"));
        data::RsEMP->setValue("EMPCODIGOBARRASEMPRESA", QStringLiteral("12345"));
        data::RsEMP->setValue("empactualizapvp", opcion);
        if (!cuentaVentas.isEmpty())
            data::RsEMP->setValue("CUENTEMP6", cuentaVentas);
        data::RsEMP->Update();
    }

    static void Articulo(const QString &codigo, const CamposFila &campos = {})
    {
        CamposFila todos{{"ArtCodigo", codigo}, {"Descripcion", QStringLiteral("Artículo ") + codigo}};
        // The caller's fields go after the defaults and replace nothing here, so a Descripcion
        // passed in campos is in the list twice, the default first.
        todos.insert(todos.end(), campos.begin(), campos.end());
        Anade(data::RsArticulosTabla, todos);
    }
    static void Stock(const QString &articulo, const QString &almacen, double stock, const CamposFila &otros = {})
    {
        CamposFila f{{"CSTOCKARTICULO", articulo}, {"CSTOCKALMACEN", almacen}, {"CSTOCKSTOCK", stock}};
        f.insert(f.end(), otros.begin(), otros.end());
        Anade(data::RsCSTOCK, f);
    }
    // An unknown code gives an invalid QVariant, which tells a missing article from an empty
    // field.
    static QVariant Campo(const QString &codigo, const char *campo)
    {
        data::RsArticulosTabla->setIndex(QStringLiteral("ARTCODIGOINDICE"));
        data::RsArticulosTabla->Seek(QStringLiteral("="), {codigo});
        return data::RsArticulosTabla->noMatch() ? QVariant() : data::RsArticulosTabla->value(QLatin1String(campo));
    }
    static double StockDe(const QString &articulo, const QString &almacen, const char *campo = "CSTOCKSTOCK")
    {
        data::RsCSTOCK->setIndex(QStringLiteral("CSTOCKINDICENUM"));
        data::RsCSTOCK->Seek(QStringLiteral("="), {articulo, almacen});
        // -999 stands for no row for that article and warehouse, so it can't be confused with a
        // stock of 0.
        return data::RsCSTOCK->noMatch() ? -999 : data::RsCSTOCK->value(QLatin1String(campo)).toDouble();
    }

    // A missing box is reported by name but the null pointer is still returned, since EXPECT_NE
    // doesn't stop the test.
    static QLineEdit *Caja(masters::MANTART &v, const char *n)
    {
        auto *c = v.findChild<QLineEdit *>(QLatin1String(n));
        EXPECT_NE(c, nullptr) << n;
        return c;
    }
    static QCheckBox *Marca(masters::MANTART &v, const char *n) { return v.findChild<QCheckBox *>(QLatin1String(n)); }
    static QComboBox *Lista(masters::MANTART &v, const char *n) { return v.findChild<QComboBox *>(QLatin1String(n)); }
    static ui::FlexGrid *Rejilla(masters::MANTART &v, const char *n)
    {
        return v.findChild<ui::FlexGrid *>(QLatin1String(n));
    }
    // Types into a cell of a grid as the user would.
    static void Teclea(ui::FlexGrid *g, int fila, int col, const QString &texto)
    {
        g->Select(fila, col);
        // A failed ASSERT_TRUE leaves only this helper; the calling test goes on unless it checks
        // for the failure itself.
        ASSERT_TRUE(g->EditCell()) << fila << "," << col;
        g->setEditText(texto);
        ASSERT_TRUE(g->commitEdit());
    }
    // Reads an article as the user does: its code typed and the box left.
    static void LeeCodigo(masters::MANTART &v, const QString &codigo)
    {
        escribe(Caja(v, "ICCODIGO"), codigo);
    }
};

} // namespace torvex::test
