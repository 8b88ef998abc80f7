#pragma once

// Company 00001 of 2026 with its stock file open, closed after each test.

#include "data/CierraBases.h"
#include "data/companias/Stocks.h"
#include "platform/core/Sesion.h"

#include <QDir>
#include <gtest/gtest.h>

namespace torvex::test {

class EmpresaConStock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        sesion().EjercicioActivo = QStringLiteral("2026");
        QDir().mkpath(sesion().CarpetaEmpresa);
        data::CreaBDStocks();
        data::AbreBDStocks();
        ASSERT_TRUE(data::BaseStocks.isSet());
    }
    void TearDown() override { data::CIERRABASES(); }
};

} // namespace torvex::test
