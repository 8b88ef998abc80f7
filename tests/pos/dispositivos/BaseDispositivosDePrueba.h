#pragma once

#include "data/sesion/Dispositivos.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"

#include <gtest/gtest.h>

namespace torvex::test {

// A program folder with its device file made and opened, as TORVEX leaves it
// at its start, and a prompter that answers from a script.
class BaseDispositivosDePrueba : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FijaSeparadores(QStringLiteral(","), QStringLiteral("."));
        data::CreaBDDispositivos();
        data::AbreBDDispositivos();
    }
    void TearDown() override
    {
        data::CierraBDDispositivos();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'\n').toStdString();
    }
    static void FijaSeparadores(const QString &decimal, const QString &miles)
    {
        sesion().DecimalDelSistema = decimal;
        sesion().MilesDelSistema = miles;
    }
    static QVariant Guardado(const dao::RecordsetRef &rs, const char *indice, const QString &codigo, const char *campo)
    {
        rs->setIndex(QString::fromLatin1(indice));
        rs->Seek(QStringLiteral("="), {codigo});
        return rs->noMatch() ? QVariant(QStringLiteral("<no existe>")) : rs->value(campo);
    }
    // A device row written straight into its table.
    static void Anade(const dao::RecordsetRef &rs, std::initializer_list<std::pair<const char *, QVariant>> campos)
    {
        rs->AddNew();
        for (const auto &[campo, valor] : campos)
            rs->setValue(campo, valor);
        rs->Update();
    }

    ui::DialogosGuion guion;
};

} // namespace torvex::test
