#pragma once

// A customer a shop invoices by name, as TORVEX's customer window leaves
// one: 0000000005 Bar Pepe, S.L., with its tax code and address, its own
// payment method (0002 Giro) and a prompt-payment discount of 2 %, and its
// ledger account 4300000005 in the company's chart. The company's files
// are open.
#include "data/Filas.h"
#include "data/companias/PlanContable.h"
#include "data/maestros/Clientes.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <utility>

namespace torvex::test {

inline void AltaClienteConNombre()
{
    ASSERT_TRUE(data::EditaOAnadeFila(data::RsClientesTabla, "CliCodigoIndice", {QStringLiteral("0000000005")}, [] {
        for (const auto &[campo, valor] : {std::pair<const char *, QVariant>{"CliCodigo", QStringLiteral("0000000005")},
                                           {"CliNombre", QStringLiteral("Bar Pepe, S.L.")},
                                           {"CliCif", QStringLiteral("B26123456")},
                                           {"CliDireccion", QStringLiteral("C/ Mayor 3")},
                                           {"CliCodPostal", QStringLiteral("26001")},
                                           {"CliCodPostalLocali", QStringLiteral("Logroño")},
                                           {"CLITARIFA", QStringLiteral("A")},
                                           {"CliFormaPagoCodigo", QStringLiteral("0002")},
                                           {"CliFormaPagoDesc", QStringLiteral("Giro")},
                                           {"CliDescuentoProntoPago", 2.0},
                                           {"CliPGC", 4300000005.0}})
            data::RsClientesTabla->setValue(QLatin1String(campo), valor);
    }));
    data::Rscta->AddNew();
    data::Rscta->setValue("numcuenta", QStringLiteral("4300000005"));
    data::Rscta->setValue("titulodelacuenta", QStringLiteral("Bar Pepe, S.L."));
    data::Rscta->Update();
}

} // namespace torvex::test
