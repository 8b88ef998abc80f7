/*
 * Gives the bookkeeping tests a company ready to post to: before each test the databases are
 * closed, a new company folder and year are set, and the tables are created and then opened. The
 * recordsets are global, so a test, these helpers and the code under test all move the same
 * cursors. The helpers write accounts and locks straight into the tables, build a posting record
 * and read stored lines back by key.
 */
#pragma once

#include "data/CierraBases.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/PlanContable.h"
#include "data/companias/SesionEmpresa.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Acumulados.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/BarraPrincipal.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "support/TestEnv.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace torvex::data::prueba {

// An open company of its own (year 2026, accounts of 10 digits, books in
// euros) with its journal, chart, lock, accumulation and export files, and
// a prompter that records every message.
class ContabilidadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CIERRABASES();
        FijaBarraPrincipal(nullptr);
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        sesion().CarpetaEmpresa = torvex::test::freshDir(QStringLiteral("emp")) + QStringLiteral("/");
        sesion().EjercicioActivo = QStringLiteral("2026");
        sesion().DigitosCuenta = 10;
        sesionEmpresa().MonedaEmpresa = QStringLiteral("EUR");
        // The session fields above come first: a test that wants another year's journal likewise
        // changes EjercicioActivo before it creates and opens one.
        for (auto crea : {CreaBDApuntes, CreaBDPlanContable, CreaBDBloqueos, CreaBDAcumulados, CreaBDExportTxt})
            crea();
        for (auto abre : {AbreBDApuntes, AbreBDPlanContable, AbreBDBloqueos, AbreBDAcumulados, AbreBDExportTxt})
            abre();
        // A fatal failure in SetUp makes gtest skip the test body, which would otherwise go
        // through recordsets that are not set.
        ASSERT_TRUE(Rslineaapunte.isSet() && Rscta.isSet() && RsBLOQUEOS.isSet());
    }
    void TearDown() override { CIERRABASES(); }

    static void cuenta(const QString &numero, const QString &titulo = QStringLiteral("Cuenta"))
    {
        Rscta->AddNew();
        Rscta->setValue("numcuenta", numero);
        Rscta->setValue("titulodelacuenta", titulo);
        Rscta->Update();
    }
    static void bloqueaMes(const char *mes)
    {
        // A month lock is a row whose ASIENTO is "M" plus the month as given: "3" stores "M3" for
        // March, with no leading zero.
        RsBLOQUEOS->AddNew();
        RsBLOQUEOS->setValue("EJERCICIO", QStringLiteral("2026"));
        RsBLOQUEOS->setValue("MES", QString::fromLatin1(mes));
        RsBLOQUEOS->setValue("ASIENTO", QStringLiteral("M") + QString::fromLatin1(mes));
        RsBLOQUEOS->Update();
    }
    // Only builds the record, so a test can still change a field before posting it. The texts go
    // through fromLatin1, so callers pass plain ASCII.
    static ApunteEnCurso linea(const char *asiento, const char *num, const char *fecha, const char *cuenta,
                               double debe, double haber)
    {
        ApunteEnCurso a;
        a.Asiento = QString::fromLatin1(asiento);
        a.Linea = QString::fromLatin1(num);
        a.Fecha = QString::fromLatin1(fecha);
        a.Cuenta = QString::fromLatin1(cuenta);
        a.Documento = QStringLiteral("0000000123");
        a.Concepto = QStringLiteral("Ntra. fac. núm. 0000000123");
        a.Debe = debe;
        a.Haber = haber;
        a.Canal = QStringLiteral("00");
        return a;
    }
    // The stored line, or an invalid value when there is none.
    static QVariant guardado(const QString &asiento, const QString &linea, const char *campo)
    {
        // Seek searches by the current index, so the index is chosen first. The key is entry plus
        // line, such as "0000012" and "00001", and the call leaves the shared cursor moved.
        Rslineaapunte->setIndex("numeasiento");
        Rslineaapunte->Seek("=", {asiento, linea});
        return Rslineaapunte->noMatch() ? QVariant() : Rslineaapunte->value(campo);
    }
    static qint64 lineasDiario() { return Rslineaapunte->recordCount(); }

    ui::DialogosGuion guion;
};

} // namespace torvex::data::prueba
