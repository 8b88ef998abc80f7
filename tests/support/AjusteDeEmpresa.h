#pragma once

// A row of the company window's settings grid set as a user sets it: the
// company loaded by its code, the cell edited, then "Grabar", which stores
// the company's record and gives the session its options.
#include "platform/ui/grid/FlexGrid.h"
#include "session/empresa/EMPRESA.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace torvex::test {

// `caption` is how the row's caption begins, `valor` what is chosen in it.
inline void AjustaEmpresa(const QString &empresa, int fila, const QString &caption, const QString &valor)
{
    session::EMPRESA e;
    e.Caja("Text14")->setText(empresa);
    e.CARGAEMPRESA();
    ui::FlexGrid &fa = *e.fa();
    ASSERT_TRUE(fa.TextMatrix(fila, 1).startsWith(caption)) << fa.TextMatrix(fila, 1).toStdString();
    fa.Select(fila, 2);
    ASSERT_TRUE(fa.EditCell());
    fa.setEditText(valor);
    ASSERT_TRUE(fa.commitEdit());
    e.Comando("GRABAR");
}

// The company's base currency: "PTS Pesetas" or "EUR Euros".
inline void EligeMonedaBase(const QString &empresa, const QString &moneda)
{
    AjustaEmpresa(empresa, 10, QStringLiteral("Moneda base"), moneda);
}

} // namespace torvex::test
