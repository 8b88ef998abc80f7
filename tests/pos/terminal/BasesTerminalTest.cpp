/*
 * Checks how the terminal opens its databases and how it turns a company's decimals settings into
 * number formats. The database tests close everything, reopen just the companies file, change the
 * active year or a file's name on disk, and let AbreBasesTerminal do the rest. The format tests
 * first feed FormatoDeDecimales single values, then go through CalculaFormatosDecimales, which
 * reads the active company's row and leaves its results in terminal(). They compare formatted
 * samples, not the format strings, so a format may be spelled differently as long as it prints the
 * same.
 */
#include "TerminalPrueba.h"

#include "data/maestros/Clientes.h"
#include "data/ventas/Albaranes.h"
#include "platform/ui/Formats.h"

#include <QFile>

using namespace torvex;
using namespace torvex::pos;

namespace {

class BasesTerminalPrueba : public test::TerminalPrueba
{
};

TEST_F(BasesTerminalPrueba, SeCreanLasQueFaltanYLaBarraAvanzaHastaCien)
{
    data::CIERRABASES();
    data::AbreBDEmpresas();
    const QString anual[] = {"OPERACIONES2027.MDB", "ALBARANES2027.MDB", "Contadortmp2027.mdb", "Facturas2027.MDB",
                             "Pedidos2027.MDB",     "STOCKS2027.MDB",    "caducidades2027.MDB",
                             "Apuntes del ejercicio2027.mdb", "Comisiones2027.MDB"};
    for (const QString &f : anual)
        EXPECT_FALSE(ExisteFicheroEnCarpeta(sesion().CarpetaEmpresa, f)) << f.toStdString();
    sesion().EjercicioActivo = "2027"; // the first start in a new year
    QList<int> barra;
    AbreBasesTerminal([&](int p) { barra << p; });
    ASSERT_EQ(barra.size(), 50);
    // Fifty steps of two: the first call must report 2 and the last 2 * 50 = 100, with no value
    // repeated or skipped.
    for (qsizetype i = 0; i < barra.size(); ++i)
        EXPECT_EQ(barra[i], 2 * (i + 1));
    for (const QString &f : anual)
        EXPECT_TRUE(ExisteFicheroEnCarpeta(sesion().CarpetaEmpresa, f)) << f.toStdString();
    EXPECT_TRUE(data::TablaAlbaranes.isSet() && data::TablaAlbaranes->isOpen());
    EXPECT_TRUE(data::RsClientesTabla->isOpen());
}

TEST_F(BasesTerminalPrueba, UnFicheroEnOtrasLetrasCuentaComoPresente)
{
    data::GrabaFila(data::RsClientesTabla, [] {
        data::RsClientesTabla->AddNew();
        data::RsClientesTabla->setValue("CliCodigo", QStringLiteral("0000000007"));
    });
    data::CIERRABASES();
    data::AbreBDEmpresas();
    const QString carpeta = sesion().CarpetaEmpresa;
    // Takes the name as the directory lists it, whatever its letters, because the rename below
    // needs the exact spelling on a file system that tells case apart. A null string means no such
    // file.
    const QString real = [&] {
        for (const QString &e : QDir(carpeta).entryList(QDir::Files))
            if (e.compare("CLIENTES.MDB", Qt::CaseInsensitive) == 0)
                return e;
        return QString();
    }();
    ASSERT_FALSE(real.isEmpty());
    ASSERT_TRUE(QFile::rename(carpeta + real, carpeta + "clientes.mdb"));
    AbreBasesTerminal();
    // The row saved before the closing is the proof: a newly created customers file would not hold
    // code 0000000007.
    EXPECT_TRUE(data::BuscaFila(data::RsClientesTabla, "CliCodigoIndice", {QStringLiteral("0000000007")}))
        << "opened, not made again";
    EXPECT_FALSE(QFile::exists(carpeta + "CLIENTES.MDB") && QFile::exists(carpeta + "Clientes.mdb"));
}

TEST(FormatosTerminal, LosDecimalesDeLaEmpresaDanLosFormatos)
{
    // What 0,35 and 1234,5 look like with the format each setting gives.
    const struct {
        QVariant decimales;
        const char *bajo, *alto;
    } casos[] = {
        {QVariant("3"), "0,350", "1.234,500"}, {QVariant("0"), "0", "1.235"},    {QVariant(""), "0", "1.235"},
        {QVariant(" 2"), "0,35", "1.234,50"},  {QVariant("2,6"), "0,350", "1.234,500"}, {QVariant("-1"), "0,35", "1.234,50"},
        {QVariant(), "0,35", "1.234,50"},      {QVariant("x"), "0", "1.235"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.decimales.toString().toStdString());
        // A null setting and a negative one give two decimals, while empty or non-numeric text
        // gives none, so null and "" must not be merged. "2,6" is read with a decimal comma and
        // rounded to 3. With no decimals 1234,5 prints as 1.235.
        const QString formato = FormatoDeDecimales(c.decimales);
        EXPECT_EQ(ui::FormateaNumero(0.35, formato, ",", "."), QString::fromLatin1(c.bajo));
        EXPECT_EQ(ui::FormateaNumero(1234.5, formato, ",", "."), QString::fromLatin1(c.alto));
    }
}

TEST_F(BasesTerminalPrueba, FormatosDeLaEmpresaYMonedaSiempreConDos)
{
    data::BuscaFila(data::RsEMP, "INDMENUM", {QStringLiteral("00001")});
    data::GrabaFila(data::RsEMP, [] {
        data::RsEMP->Edit();
        data::RsEMP->setValue("EMPDECICANTI", QStringLiteral("0"));
        data::RsEMP->setValue("EMPDECIPRECIO", QStringLiteral("3"));
        data::RsEMP->setValue("EMPDECIIMPOR", QVariant());
    });
    // The three settings differ on purpose: 0, 3 and null, the last giving the default of two. No
    // setting is written for FormatoMoneda, which must show two decimals regardless.
    CalculaFormatosDecimales();
    const auto muestra = [](const QString &formato) { return ui::FormateaNumero(0.35, formato, ",", "."); };
    EXPECT_EQ(muestra(terminal().FormatoCantidad), "0");
    EXPECT_EQ(muestra(terminal().FormatoPrecio), "0,350");
    EXPECT_EQ(muestra(terminal().FormatoImporte), "0,35");
    EXPECT_EQ(muestra(terminal().FormatoMoneda), "0,35");
    sesion().EmpresaActiva = "00009"; // not in the companies file
    CalculaFormatosDecimales();
    // The price format showed 0,350 for the previous company, so 0,35 proves that a missing
    // company resets it to two decimals instead of keeping the old value.
    EXPECT_EQ(muestra(terminal().FormatoPrecio), "0,35");
}

} // namespace
