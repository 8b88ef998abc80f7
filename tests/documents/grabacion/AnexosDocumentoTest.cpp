// A document's parts converted between pesetas and euros add up to its
// converted total: each part alone, the last that is not zero taking the
// difference, while they added up before.
#include "documents/grabacion/AnexosDocumento.h"

#include <gtest/gtest.h>

#include <vector>

using namespace torvex::documents;

TEST(PartesConvertidas, LaUltimaTomaLaDiferenciaMientrasSumabanElTotal)
{
    struct Caso {
        const char *que;
        std::vector<double> partes;
        double antes, total;
        bool aEuros;
        std::vector<double> esperadas;
    } casos[] = {
        {"two receipts of 605 for 1.210 (7,27)", {605, 605}, 1210, 7.27, true, {3.64, 3.63}},
        {"a return's receipts", {-605, -605}, -1210, -7.27, true, {-3.64, -3.63}},
        {"lines of 175 and 177 for a sum of 352 (2,12)", {175, 177}, 352, 2.12, true, {1.05, 1.07}},
        {"the last part is zero: the one before it takes the difference", {605, 605, 0}, 1210, 7.27, true,
         {3.64, 3.63, 0}},
        {"a VAT within a peseta of its classes' (21,21 for 21)", {0, 21.21}, 21, 0.12, true, {0, 0.12}},
        {"parts that did not add up are converted alone", {100, 100}, 300, 1.80, true, {0.60, 0.60}},
        {"nothing but zeros", {0, 0}, 0, 0, true, {0, 0}},
        {"into pesetas: 0,01 + 0,01 for a total of 0,02 (3)", {0.01, 0.01}, 0.02, 3, false, {2, 1}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ConviertePartes(c.partes, c.antes, c.total, c.aEuros), c.esperadas) << c.que;
}
