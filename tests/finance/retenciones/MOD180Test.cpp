// The form-180 window: the cover data from the company or from the stored
// header, the landlords of the year's line table in its two grids, and the
// cover and inner sheets written to the printer's port.
#include "EmpresaRetenciones.h"

#include "finance/retenciones/MOD180.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "support/Espera.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace torvex;
using namespace torvex::finance;

namespace {

// A line of the sheet, `longitud` characters, each text at its column
// (counted from 1) as the form's table gives them.
QString pon(int longitud, std::initializer_list<std::pair<int, QString>> textos)
{
    // A text that fits overwrites as many blanks as it has letters, so the line keeps its length:
    // with 39 and {21, "La Rioja"} the text takes columns 21 to 28 and eleven blanks follow. Those
    // trailing blanks count, since the sheets are compared byte for byte. A text running past the
    // end would make the line longer.
    QString l(longitud, u' ');
    for (const auto &[columna, texto] : textos)
        l.replace(columna - 1, texto.size(), texto);
    return l;
}

// An empty string becomes a bare line end, and the last line gets its line end too. The
// replacements cannot disturb one another, because no byte put in is one that a later step looks
// for.
QByteArray alPuerto(const QStringList &lineas)
{
    QByteArray out;
    for (const QString &l : lineas)
        // The code page 850 bytes of the letters the fixtures use.
        out += l.toLatin1().replace('\xF1', '\xA4').replace('\xD1', '\xA5').replace('\xF3', '\xA2').replace('\xE1', '\xA0')
               + "\r\n";
    return out;
}

class VentanaMOD180 : public test::EmpresaRetenciones
{
protected:
    // The landlords as the importer of an earlier version leaves them.
    static void arrendador(const QString &nif, const char *clave, const QString &nombre, double rendimientos,
                           double retenciones)
    {
        test::Anade(data::RsMODE180, {{"M180EMPAC", "00001"},
                                      {"M180NIF", nif},
                                      {"M180CLAVE", clave},
                                      {"M180MNOM", nombre},
                                      {"M180CPO", "26001"},
                                      {"M180LOC", "Logroño"},
                                      {"M180RENDI", rendimientos},
                                      {"M180RETEN", retenciones},
                                      {"M180EJERC", "2026"},
                                      {"M180RPTE", "R"}});
    }
    void nueveYDos()
    {
        // The 1000,5 and 190,75 leave decimals in many rows, so the printed sheets can tell
        // cutting from rounding. As 1 + ... + 9 is 45, the nine add up to 45022,5 and 8583,75. Row
        // 5 has its key in lower case.
        for (int i = 1; i <= 9; ++i)
            arrendador(QStringLiteral("1000000%1A").arg(i), i == 5 ? "a" : "A", QStringLiteral("Arrendador %1, Ñ").arg(i),
                       1000.5 * i, 190.75 * i);
        arrendador(QStringLiteral("20000001B"), "B", QStringLiteral("Peña Gómez, Ana"), 600, 114);
        arrendador(QStringLiteral("20000002B"), "b", QStringLiteral("Ruiz Sáenz, Luis"), 400, 76);
        // This row must stay out of grids, summary and sheets: if it were counted, the 11
        // landlords would become 12.
        arrendador(QStringLiteral("30000001C"), "C", QStringLiteral("No se imprime"), 1, 1);
    }

    std::unique_ptr<MOD180> abre()
    {
        auto w = std::make_unique<MOD180>();
        w->show();
        QApplication::setActiveWindow(w.get());
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value and this method
        // has to return the window.
        EXPECT_TRUE(torvex::test::EsperaActiva(w.get()));
        return w;
    }
    static QString caja(MOD180 &w, const char *n) { return w.Caja(QString::fromLatin1(n))->text(); }
    static void fija(MOD180 &w, const char *n, const QString &t) { w.Caja(QString::fromLatin1(n))->setText(t); }
};

TEST_F(VentanaMOD180, SinCabeceraTomaLaEmpresaYLlenaLasRejillas)
{
    // The rows go in before the window opens, since nothing later in the test asks it to load
    // them.
    nueveYDos();
    auto w = abre();
    EXPECT_EQ(caja(*w, "Text27"), "Alquileres Logroño, S.L.");
    EXPECT_EQ(caja(*w, "Text23"), "B26123456");
    EXPECT_EQ(caja(*w, "Text19"), "La Rioja");
    EXPECT_EQ(caja(*w, "Text22"), "26600");
    EXPECT_EQ(w->Label14()->text(), "26");
    EXPECT_EQ(w->Label22()->text(), "Alquileres Logroño, S.L.");
    EXPECT_EQ(caja(*w, "Text1"), "20 de Enero de 2026");
    EXPECT_EQ(caja(*w, "Text4"), "Representante");
    EXPECT_EQ(caja(*w, "Text21"), "Ana Ruiz");
    EXPECT_EQ(caja(*w, "Text30"), "");

    ui::FlexGrid *a = w->Grid1(), *b = w->Grid2();
    EXPECT_EQ(a->Rows(), 20);
    EXPECT_EQ(a->TextMatrix(0, 0), "Apellidos y Nombre");
    EXPECT_EQ(a->TextMatrix(0, 7), "Municipio");
    EXPECT_EQ(a->ColWidth(0), 3000);
    EXPECT_EQ(a->TextMatrix(1, 0), "Arrendador 1, Ñ");
    EXPECT_EQ(a->TextMatrix(5, 1), "10000005A") << "a lower-case key counts as its capital";
    // 9 times 1000,5, with a decimal comma, no thousands point and no padding zero.
    EXPECT_EQ(a->TextMatrix(9, 3), "9004,5");
    EXPECT_EQ(a->TextMatrix(10, 0), "");
    EXPECT_EQ(b->TextMatrix(1, 1), "20000001B");
    EXPECT_EQ(b->TextMatrix(2, 0), "Ruiz Sáenz, Luis");
    EXPECT_EQ(b->TextMatrix(3, 0), "") << "a key that is neither A nor B is not shown";
    // The summary from the grids.
    EXPECT_EQ(caja(*w, "Text3"), "11");
    // 1000,5 times 45. Text3 above counts 9 landlords of key A and 2 of key B, and the two boxes
    // after Text6 hold key B's sums, 600 + 400 and 114 + 76.
    EXPECT_EQ(caja(*w, "Text5"), "45022,5");
    EXPECT_EQ(caja(*w, "Text6"), "8583,75");
    EXPECT_EQ(caja(*w, "Text8"), "1000");
    EXPECT_EQ(caja(*w, "Text7"), "190");

    // One grid is visible at a time; the second entry of Combo2 swaps them.
    EXPECT_FALSE(a->isHidden());
    EXPECT_TRUE(b->isHidden());
    w->Combo2()->setCurrentIndex(1);
    EXPECT_TRUE(a->isHidden());
    EXPECT_FALSE(b->isHidden());
    EXPECT_TRUE(w->grab().save(test::artifactDir() + QStringLiteral("/MOD180.png")));
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

TEST_F(VentanaMOD180, LaCabeceraSeGuardaYSeVuelveALeer)
{
    auto w = abre();
    fija(*w, "Text23", QStringLiteral(" B26 "));
    // The blank at the end is there to be dropped on saving, while the blanks around the tax
    // identity in Text23 are kept.
    fija(*w, "Text24", QStringLiteral("C "));
    fija(*w, "Text5", QStringLiteral("1500,75"));
    fija(*w, "Text30", QStringLiteral("12"));
    w->Marca("Check2_0")->setChecked(true);
    w->Marca("Check2_1")->setChecked(true); // "Colectivo" is not stored
    w->Marca("Check3_1")->setChecked(true);
    w->Comando("Grabar");
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    // The window has just stored the header itself, so this save must not be taken for a change
    // made by another workstation: no message, and still one row.
    w->Comando("Grabar");
    ASSERT_EQ(data::RsM180CAB->recordCount(), 1) << "the second save updates the row";
    // The recordset is shared and its values are read from the current row, so the search has to
    // come before the checks below.
    ASSERT_TRUE(data::BuscaFila(data::RsM180CAB, QStringLiteral("MCABNUM"), {QStringLiteral("00001")}));
    dao::Recordset &rs = *data::RsM180CAB.get();
    EXPECT_EQ(rs.value("CAB180NIFE").toString(), " B26 ") << "the tax identity as typed";
    EXPECT_EQ(rs.value("CAB180TVIA").toString(), "C");
    EXPECT_EQ(rs.value("CAB180REND").toDouble(), 1500.75);
    EXPECT_EQ(rs.value("CAB180RETE").toDouble(), 0.0);
    EXPECT_EQ(rs.value("CAB180IDNI").toString(), "1");
    EXPECT_EQ(rs.value("CAB180COL1").toString(), "0");
    EXPECT_EQ(rs.value("CAB180COL2").toString(), "1");
    EXPECT_EQ(rs.value("CAB180EJER").toString(), "26");
    EXPECT_EQ(rs.value("CAB180FECHA").toString(), "20 de Enero de 2026");
    w.reset();

    // The stored header is shown, not the company's record.
    ASSERT_TRUE(data::BuscaFila(data::RsEMP, QStringLiteral("INDMENUM"), {QStringLiteral("00001")}));
    // The company's name now differs from the one in the stored header, so the reopened window
    // shows which of the two it read. Edit works on the current row, which is why the search above
    // is asserted first.
    data::RsEMP->Edit();
    data::RsEMP->setValue("MENOMBRE", QStringLiteral("Otro nombre"));
    data::RsEMP->Update();
    w = abre();
    EXPECT_EQ(caja(*w, "Text27"), "Alquileres Logroño, S.L.");
    EXPECT_EQ(caja(*w, "Text5"), "1500,75");
    EXPECT_EQ(caja(*w, "Text30"), "12");
    EXPECT_TRUE(w->Marca("Check2_0")->isChecked());
    EXPECT_FALSE(w->Marca("Check2_1")->isChecked());
    EXPECT_TRUE(w->Marca("Check3_1")->isChecked());

    // Another workstation stores the header meanwhile: it is not overwritten.
    {
        // The window w opened before this one and still holds the older header. Its save must then
        // be refused with one message, leaving "Gerente" in the row and "Administrador" nowhere.
        auto otro = std::make_unique<MOD180>();
        otro->Caja("Text4")->setText(QStringLiteral("Gerente"));
        EXPECT_TRUE(otro->GUARDAMOD180());
    }
    fija(*w, "Text4", QStringLiteral("Administrador"));
    w->Comando("Grabar");
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_TRUE(guion.Peticiones()[0].texto.startsWith("Otro puesto ha grabado la carátula"));
    ASSERT_TRUE(data::BuscaFila(data::RsM180CAB, QStringLiteral("MCABNUM"), {QStringLiteral("00001")}));
    EXPECT_EQ(data::RsM180CAB->value("CAB180CARGO").toString(), "Gerente");
    // A new window reads the header as the other one left it, so the next save is not refused for
    // that reason again. Clearing the script lets the next check count one message from zero.
    w.reset();
    guion.Limpia();
    w = abre();

    // A summary box that is no number stores nothing.
    fija(*w, "Text6", QStringLiteral("mucho"));
    // Text5 is a good number that differs from the stored 1500,75. If the save wrote some boxes
    // before finding the bad one, the 1 would show up in the row.
    fija(*w, "Text5", QStringLiteral("1"));
    w->Comando("Grabar");
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_TRUE(guion.Peticiones()[0].texto.contains("no es un número"));
    ASSERT_TRUE(data::BuscaFila(data::RsM180CAB, QStringLiteral("MCABNUM"), {QStringLiteral("00001")}));
    EXPECT_EQ(data::RsM180CAB->value("CAB180REND").toDouble(), 1500.75);
}

TEST_F(VentanaMOD180, LaCaratulaSaleDeLaCabeceraGuardada)
{
    auto w = abre();
    w->Comando("Caratula");
    ASSERT_EQ(guion.Peticiones().size(), 1) << "nothing stored, nothing printed";
    EXPECT_FALSE(QFile::exists(puerto));

    fija(*w, "Text20", QStringLiteral("Logroño"));
    fija(*w, "Text30", QStringLiteral("12"));
    fija(*w, "Text3", QStringLiteral("11"));
    fija(*w, "Text5", QStringLiteral("1234,56"));
    fija(*w, "Text6", QStringLiteral("0"));
    fija(*w, "Text7", QStringLiteral("12,5"));
    w->Marca("Check1")->setChecked(true);
    w->Marca("Check2_0")->setChecked(true);
    w->Marca("Check3_1")->setChecked(true);
    w->Comando("Grabar");
    fija(*w, "Text19", QStringLiteral("No guardado")); // the sheet prints what is stored
    w->Comando("Caratula");
    // Still the one message of the first attempt: neither the save nor the second print added
    // another.
    ASSERT_EQ(guion.Peticiones().size(), 1);
    // The list counts from 0, so l[4] is the fifth line of the sheet. Entries left unset are
    // printed as bare line ends, and the sheet has 72 lines in all.
    QStringList l;
    l.resize(72);
    l[4] = pon(39, {{21, "La Rioja"}});
    l[6] = pon(50, {{15, "Logroño"}, {36, "26600"}});
    l[9] = pon(75, {{73, "2"}, {75, "6"}});
    l[11] = pon(75, {{75, "X"}});
    l[12] = pon(75, {{58, "X"}});
    l[13] = pon(75, {{75, "X"}});
    l[17] = pon(28, {{14, "B26123456"}});
    l[19] = pon(77, {{14, "Alquileres Logroño, S.L."}});
    l[21] = pon(61, {{14, "CL"}, {22, "Portales"}, {54, "12"}});
    l[23] = pon(78, {{14, "Logroño"}, {50, "La Rioja"}, {72, "26001"}});
    // Not the same as an unset entry: the printer gets 75 blanks here, because the line is sent
    // even with nothing to show on it.
    l[28] = pon(75, {});
    l[33] = pon(32, {{31, "11"}});
    // Decimals are cut, not rounded: 1234,56 prints as 1234 and, below, 12,5 as 12. The 0 stored
    // from Text6 prints no digit.
    l[36] = pon(73, {{36, "1234"}});
    l[39] = pon(73, {{72, "12"}});
    l[45] = pon(75, {});
    l[47] = pon(76, {});
    l[50] = pon(76, {});
    l[55] = pon(46, {{17, "20 de Enero de 2026"}});
    l[63] = pon(43, {{16, "Ana Ruiz"}});
    l[64] = pon(44, {{22, "Representante"}});
    EXPECT_EQ(lee(puerto), alPuerto(l));
}

TEST_F(VentanaMOD180, LasHojasInterioresNueveDeUnaClaveYDosDeOtra)
{
    nueveYDos();
    auto w = abre();
    // Nothing is saved in this test, so the inner sheets take the tax identity from the box
    // itself, unlike the cover, and print it without its outer blanks.
    fija(*w, "Text23", QStringLiteral(" B26123 "));
    w->Comando("Interiores");
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    // Seven landlords to a sheet, numbered on; the totals on the last sheet
    // of each key.
    const auto hoja = [](const char *clave, int numero, std::vector<std::array<QString, 5>> bloques,
                         const QString &totales) {
        // A sheet is 14 heading lines, seven blocks of 7 lines, the totals and blank lines up to
        // 72. As 14 + 7 × 7 is 63, a full sheet reaches index 63 exactly, where the totals go.
        QStringList l;
        l.resize(14);
        l[6] = pon(35, {{6, clave}, {30, "B26123"}});
        l[8] = pon(25, {{6, "2026"}, {24, QString::number(numero)}});
        for (const auto &[nombre, nif, rendimientos, retenciones, cero] : bloques) {
            l << pon(75, {{6, nombre}}) << QString();
            // Amounts end at a fixed column: "1000" starts at 43 - 4 = 39 and ends at 42, and
            // "190" takes 55 to 57, right against the year at 58.
            l << pon(63, {{6, nif}, {23, "R"}, {43 - int(rendimientos.size()), rendimientos},
                          {58 - int(retenciones.size()), retenciones}, {58, "2026"}});
            l << QString() << pon(71, {{6, "26001"}, {22, "Logroño"}}) << QString() << QString();
        }
        // A sheet with fewer than seven landlords is filled up, so the totals stay on the same
        // printed line.
        while (l.size() < 63)
            l << QString();
        l << totales;
        while (l.size() < 72)
            l << QString();
        return l;
    };
    std::vector<std::array<QString, 5>> primeros, ultimos;
    // Each amount loses its decimals on its own: 3 × 1000,5 = 3001,5 prints as 3001, and 5 ×
    // 190,75 = 953,75 as 953.
    const char *rendimientos[] = {"1000", "2001", "3001", "4002", "5002", "6003", "7003", "8004", "9004"};
    const char *retenciones[] = {"190", "381", "572", "763", "953", "1144", "1335", "1526", "1716"};
    for (int i = 1; i <= 9; ++i)
        (i <= 7 ? primeros : ultimos)
            .push_back({QStringLiteral("Arrendador %1, Ñ").arg(i), QStringLiteral("1000000%1A").arg(i),
                        QString::fromLatin1(rendimientos[i - 1]), QString::fromLatin1(retenciones[i - 1]), {}});
    // The totals add the full amounts and are cut afterwards: the nine printed figures would give
    // only 45020 and 8580, not 45022 and 8583. A new key starts a new sheet, while the numbering
    // runs on to 3.
    const QStringList esperado =
        hoja("A", 1, primeros, QString()) + hoja("A", 2, ultimos, pon(29, {}) + QStringLiteral("45022") + pon(11, {}) + QStringLiteral("8583"))
        + hoja("B", 3,
               {{QStringLiteral("Peña Gómez, Ana"), QStringLiteral("20000001B"), "600", "114", {}},
                {QStringLiteral("Ruiz Sáenz, Luis"), QStringLiteral("20000002B"), "400", "76", {}}},
               pon(29, {}) + QStringLiteral("1000") + pon(11, {}) + QStringLiteral("190"));
    const QByteArray impreso = lee(puerto);
    // Three sheets of 72 lines.
    EXPECT_EQ(impreso.count("\r\n"), 216);
    EXPECT_EQ(impreso, alPuerto(esperado));
    // This check does not go through alPuerto, so a mistake in that helper cannot hide a wrong
    // byte. The literal is split because the "a" after \xA4 is a hexadecimal digit and would be
    // read as part of the escape.
    EXPECT_TRUE(impreso.contains("Pe\xA4" "a G\xA2mez")) << "ñ and ó in code page 850";
}

TEST_F(VentanaMOD180, SinArrendadoresNoSaleNingunaHoja)
{
    auto w = abre();
    w->Comando("Interiores");
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Peticiones()[0].texto, "No hay arrendadores que imprimir en las hojas interiores.");
    // The port's file is not even created when there is nothing to print.
    EXPECT_FALSE(QFile::exists(puerto));
}

} // namespace
