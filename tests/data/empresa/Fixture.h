#pragma once

#include "data/CierraBases.h"
#include "data/empresa/BarraPrincipal.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/ui/DialogosGuion.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace torvex::data::fixture {

// A company folder of its own, year 2026, width 10, nothing open, no main
// toolbar, and a prompter that records every message.
class EmpresaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CIERRABASES();
        FijaBarraPrincipal(nullptr);
        sesion().CarpetaEmpresa = torvex::test::freshDir("emp") + "/";
        sesion().EjercicioActivo = "2026";
        sesion().UsuarioActivo = "ADMIN";
        sesion().DigitosCuenta = 10;
        // The shared files of the program folder start afresh in every test.
        for (const char *f : {"TIPOS DE IVA.MDB", "Datos auxiliares.MDB"})
            QFile::remove(RutaEnPrograma(f));
    }
    void TearDown() override
    {
        CIERRABASES();
        FijaBarraPrincipal(nullptr);
    }

    static QString enEmpresa(const QString &nombre) { return sesion().CarpetaEmpresa + nombre; }
    static QByteArray contenido(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Files of the company folder, leaving out the engine's hidden lock files.
    static QStringList ficherosEmpresa()
    {
        return QDir(sesion().CarpetaEmpresa).entryList(QDir::Files, QDir::Name);
    }

    ui::DialogosGuion guion;
};

} // namespace torvex::data::fixture
