/*
 * Seeds a made-up company, its tax settings, bank and printers, so that a test can add journal
 * entries and open the withholding windows on known records. googletest builds a new fixture
 * object for each test and runs SetUp before its body and TearDown after it. A derived fixture
 * that overrides SetUp has to call this one first, then add rents through alquiler, which splits
 * each into calls to linea. Results are read from the window, the dialogs recorded in guion and
 * the bytes left at puerto.
 */
#pragma once

#include "session/busqueda/EmpresaFicticia.h"

#include "data/Filas.h"
#include "data/companias/Empresas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/Modelo115.h"
#include "data/companias/Modelo180.h"
#include "data/companias/SesionEmpresa.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/TiposIva.h"
#include "platform/devices/PuertoImpresora.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryValue.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/DialogosGuion.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace torvex::test {

// The landlords' company: fiscal year 2026 in Logroño, withholding rate 19 %
// (code "19"; code "20" at 21 % must not count), the withholding account
// 4751000000, a bank entity "0001", and the printer "Oficina" on port LPT2,
// a file of the test's own folder.
class EmpresaRetenciones : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sesion().DecimalDelSistema = QStringLiteral(",");
        sesion().MilesDelSistema = QStringLiteral(".");
        data::sesionEmpresa().MonedaEmpresa = QStringLiteral("EUR");
        // The 21 % row goes in before the 19 % one, so code that merely took the first rate would
        // expect 210 on a rent of 1000 instead of 190.
        Anade(data::RsIVATAB, {{"CodiIVA", "20"}, {"DescIVA", "Otra"}, {"TipoIVA", 21.0}});
        Anade(data::RsIVATAB, {{"CodiIVA", "19"}, {"DescIVA", "Arrendamientos"}, {"TipoIVA", 19.0}});
        Anade(data::RsEMP, {{"MENUMEMPRESA", "00001"}, {"MENOMBRE", "Alquileres Logroño, S.L."},
                            {"MECIF", "B26123456"}, {"MESIGLAS", "CL"}, {"MEDOMICILIO", "Portales"},
                            {"MECP", "26001"}, {"MELOCALIDAD", "Logroño"}, {"METELEFONO", "941234567"},
                            {"MEPROVINCIA", "La Rioja"}, {"MECODADM", "26600"}, {"MEDELEGACION", "La Rioja"},
                            {"MEADMINISTRACION", "Logroño"}});
        Anade(data::Rscuentasp, {{"NUMcuentap", "00001"}, {"CASILLAIRPF91", 4751000000.0}});
        Anade(data::Rsdatosfiscales, {{"numfiscal", "00001"}, {"casillarep11", "Ana Ruiz"}});
        Anade(data::RsENTIDAD, {{"ENTCODIGO", "0001"}, {"ENTDESCRI", "Caja Rioja"}, {"ENTENTIDAD", "2037"},
                                {"ENTSUCURSAL", "0070"}, {"ENTDIGCONT", "45"}, {"ENTCUENTA", "0200051332"}});
        impresoras_ = std::make_unique<report::ImpresorasPrueba>(QStringList{"Almacén", "Oficina"}, freshDir("pdf"));
        report::FijaImpresoraActual(QStringLiteral("Oficina"));
        puerto = QDir(freshDir("puertos")).filePath(QStringLiteral("lpt2.prn"));
        // Two settings lead from printer to file: Oficina gives LPT2, and LPT2 gives the path in
        // puerto. Almacén gets neither, which lets a test reach the case of a printer whose port
        // is not set up.
        ajuste(devices::PuertoImpresora::ClaveImpresoras, QStringLiteral("Oficina"), QStringLiteral("LPT2"));
        ajuste(devices::PuertoImpresora::ClavePuertos, QStringLiteral("LPT2"), puerto);
    }
    void TearDown() override
    {
        impresoras_.reset();
        report::FijaImpresoras(nullptr);
    }

    static void ajuste(const QString &clave, const QString &nombre, const QString &valor)
    {
        RegistryKey::create(Hive::LocalMachine, clave).setValue(nombre, RegistryValue::fromText(valor));
    }

    // One journal line as the journal holds it: the amount in pesetas.
    void linea(const char *asiento, const char *fecha, const char *cuenta, double debeEuros, double haberEuros)
    {
        Anade(data::Rslineaapunte, {{"NumeroAsiento", asiento},
                                    {"NumeroLinea", QStringLiteral("%1").arg(++linea_, 5, 10, QLatin1Char('0'))},
                                    {"FechaAsiento", fecha},
                                    {"CuentaAsiento", cuenta},
                                    {"DebeAsiento", debeEuros * 166.386},
                                    {"HaberAsiento", haberEuros * 166.386}});
    }
    // A month's rent paid to a landlord with the withholding kept back.
    void alquiler(const char *asiento, const char *fecha, const char *arrendador, double renta, double retencion,
                  const char *cuentaRetencion = "4751000000")
    {
        // One debit against two credits: 1000 = 190 + 810. The landlord's line takes the
        // remainder, so the entry balances whatever the withholding.
        linea(asiento, fecha, "6210000000", renta, 0);
        linea(asiento, fecha, cuentaRetencion, 0, retencion);
        linea(asiento, fecha, arrendador, 0, renta - retencion);
    }

    static QByteArray lee(const QString &ruta)
    {
        // A file that cannot be opened reads the same as an empty one; a test that must know that
        // nothing was written asks QFile::exists instead.
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    EmpresaFicticia empresa;
    ui::DialogosGuion guion;
    QString puerto;

private:
    std::unique_ptr<report::ImpresorasPrueba> impresoras_;
    int linea_ = 0;
};

} // namespace torvex::test
