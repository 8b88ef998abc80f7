// What is typed read as the kind of figure its box takes: every kind from one
// table, each bad entry refused naming it, the good ones read as typed.
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/LecturaCifras.h"

#include <QDate>

#include <gtest/gtest.h>

#include <optional>

using namespace torvex;
using ui::TipoCifra;

TEST(LecturaCifras, CadaClaseLeeLoSuyoYRechazaLoDemas)
{
    // LeeTecleado takes no separators, so the table holds only with this pair in the session.
    sesion().DecimalDelSistema = QStringLiteral(",");
    sesion().MilesDelSistema = QStringLiteral(".");
    // An amount refuses negatives unless its second argument is true, a percentage runs from 0 to
    // 100, and both limits of Entero are themselves accepted.
    const TipoCifra importe = ui::Importe(2), conSigno = ui::Importe(2, true), tanto = ui::Porcentaje(2),
                    mes = ui::Entero(1, 12), kilos = ui::Cantidad(3, true);
    // Stricter than LeeNumero: thousands must be grouped in threes, so "1.5" is refused, and a
    // trailing minus is not taken. Zeros at the end do not count as decimals, so "21,1200" fits in
    // two. Near the top, 999999999999,994 passes and ,995 does not, even with five decimals
    // allowed.
    const struct {
        const char *tecleado;
        TipoCifra tipo;
        // A full date is read as its Julian day number; a day and month without year as month *
        // 100 + day, so 29/02 gives 229.
        std::optional<double> leido; // nothing: refused
    } casos[] = {
        {"12,50", importe, 12.5},
        {"1.234,50", importe, 1234.5},
        {"1234,5", importe, 1234.5},
        {" 7 ", importe, 7},
        {"12,50 €", importe, 12.5},
        {"21,1200", importe, 21.12},
        {",5", importe, 0.5},
        {"999.999.999.999,99", importe, 999999999999.99},
        {"-5", importe, std::nullopt},
        {"\u22125", importe, std::nullopt},
        {"5-", importe, std::nullopt},
        {"1e5", importe, std::nullopt},
        {"0x10", importe, std::nullopt},
        {"abc", importe, std::nullopt},
        {"\u0661\u0662\u0663", importe, std::nullopt},
        {"\uFF11\uFF12", importe, std::nullopt},
        {"1000000000000", importe, std::nullopt},
        {"100000000000000000000", importe, std::nullopt},
        {"21,123456789", importe, std::nullopt},
        {"1.5", importe, std::nullopt},
        {"1,2,3", importe, std::nullopt},
        {"20,00500,00", importe, std::nullopt},
        {"12.34.567", importe, std::nullopt},
        {"-5", conSigno, -5},
        {"\u22125", conSigno, -5},
        {"5-", conSigno, std::nullopt},
        {"1\t2", conSigno, std::nullopt},
        {"1\u00012", conSigno, std::nullopt},
        {"999999999999,995", ui::Importe(5), std::nullopt},
        {"999999999999,994", ui::Importe(5), 999999999999.994},
        {"999999999999,995", ui::Cantidad(5, true), std::nullopt},
        {"+5", conSigno, 5},
        {"--5", conSigno, std::nullopt},
        {"-1000000000000", conSigno, std::nullopt},
        {"150", tanto, std::nullopt},
        {"100", tanto, 100},
        {"100,01", tanto, std::nullopt},
        {"-5", tanto, std::nullopt},
        {"5%", tanto, 5},
        {"0", tanto, 0},
        {"21,123456789", tanto, std::nullopt},
        {"12", mes, 12},
        {"13", mes, std::nullopt},
        {"0", mes, std::nullopt},
        {"2,5", mes, std::nullopt},
        {"-1,125", kilos, -1.125},
        {"1,1255", kilos, std::nullopt},
        {"15/03/2026", ui::Fecha(), double(QDate(2026, 3, 15).toJulianDay())},
        {"1_/3_/2026", ui::Fecha(), double(QDate(2026, 3, 1).toJulianDay())},
        {"-1/06/2026", ui::Fecha(), std::nullopt},
        {"31/02/2026", ui::Fecha(), std::nullopt},
        {"29/02", ui::Fecha(true), 229},
        {"30/02", ui::Fecha(true), std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        QString motivo;
        const std::optional<double> leido = ui::LeeTecleado(QString::fromUtf8(c.tecleado), c.tipo, &motivo);
        // Compares the optionals exactly, with no tolerance for rounding.
        EXPECT_EQ(leido, c.leido);
        // A reason must be given exactly when the entry is refused.
        EXPECT_EQ(motivo.isEmpty(), c.leido.has_value()) << motivo.toStdString();
        if (!c.leido) {
            // Only the opening common to the kinds is checked here, with the typed text trimmed;
            // the next test compares whole messages.
            EXPECT_TRUE(motivo.startsWith(QStringLiteral("«%1» no es ").arg(QString::fromUtf8(c.tecleado).trimmed())))
                << motivo.toStdString();
        }
    }
    // Nothing typed is nothing, and no fault.
    QString motivo = QStringLiteral("x");
    // An empty entry returns nothing, just as a refusal does, and only the reason tells them
    // apart. It starts as "x" to prove that the call clears it.
    EXPECT_EQ(ui::LeeTecleado(QStringLiteral("  "), importe, &motivo), std::nullopt);
    EXPECT_TRUE(motivo.isEmpty());
}

TEST(LecturaCifras, CadaClaseSeRechazaConSuMensaje)
{
    sesion().DecimalDelSistema = QStringLiteral(",");
    sesion().MilesDelSistema = QStringLiteral(".");
    // The limits in each message come from the arguments of the kind, such as "de 1 a 12" from
    // Entero(1, 12).
    const struct {
        const char *tecleado;
        TipoCifra tipo;
        const char *mensaje;
    } casos[] = {
        {"150", ui::Porcentaje(2), "«150» no es un porcentaje: escriba una cifra de 0 a 100, con 2 decimales como mucho."},
        {"-5", ui::Importe(2),
         "«-5» no es un importe: escriba una cifra sin signo de menos de 1.000.000.000.000, con 2 decimales como "
         "mucho."},
        {"1e5", ui::Cantidad(3, true),
         "«1e5» no es una cantidad: escriba una cifra de menos de 1.000.000.000.000 en más o en menos, con 3 "
         "decimales como mucho."},
        {"2,5", ui::Entero(1, 12), "«2,5» no es un número: escriba un número entero de 1 a 12."},
        {"31/02/2026", ui::Fecha(),
         "«31/02/2026» no es una fecha: escriba el día, el mes y el año que existan, como 15/03/2026."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        // A new double for each row, with one answer for the one message expected.
        ui::DialogosGuion guion;
        guion.Responde(ui::vbOK);
        EXPECT_FALSE(ui::AdmiteTecleado(QString::fromUtf8(c.tecleado), c.tipo));
        ASSERT_EQ(guion.Peticiones().size(), 1);
        EXPECT_EQ(guion.Ultima().texto.toStdString(), c.mensaje);
        EXPECT_EQ(guion.Ultima().icono, ui::vbExclamation);
        // "1" is valid for the numeric kinds but is not a date, so the date row tries it as an
        // amount instead. The count after it stays at one because an accepted entry shows no
        // message.
        EXPECT_TRUE(ui::AdmiteTecleado(QStringLiteral("1"), c.tipo.clase == TipoCifra::Clase::Fecha ? ui::Importe() : c.tipo));
        EXPECT_EQ(guion.Peticiones().size(), 1);
    }
}
