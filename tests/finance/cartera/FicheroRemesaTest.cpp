// The bank file of a remittance, byte for byte against the record layout
// written out here by hand; the amount fields; the file's name; and a file
// that is only marked as written once it is whole.
#include "EmpresaCartera.h"

#include "finance/cartera/FicheroRemesa.h"

#include <QDir>
#include <QFile>

using namespace torvex;
using namespace torvex::finance;

namespace {

// A record from its fields in order: each piece (bytes as they reach the
// file) padded with blanks to its width; a record is 162 bytes and CR LF.
struct Pieza {
    QByteArray bytes;
    int ancho;
};

// leftJustified pads but does not cut, so a piece wider than its field would push all later fields
// along; the first check names that piece. The checks are EXPECT because ASSERT cannot be used in
// a function that returns a value. With CR LF a record takes 164 bytes.
QByteArray registro(std::initializer_list<Pieza> piezas)
{
    QByteArray r;
    for (const Pieza &p : piezas) {
        EXPECT_LE(p.bytes.size(), p.ancho) << p.bytes.toStdString();
        r += p.bytes.leftJustified(p.ancho, ' ');
    }
    EXPECT_EQ(r.size(), 162) << r.toStdString();
    return r + "\r\n";
}

// Adds to the base company what a bank file needs: the presenter and ordering party of bank 0049,
// and remittance 11 of that bank.
class FicheroRemesaTest : public prueba::EmpresaCartera {
protected:
    void SetUp() override
    {
        EmpresaCartera::SetUp();
        // Makes bank 0049 the current row, which is the one edited below. The base SetUp has to
        // run first, since it creates that bank.
        data::BuscaFila(data::RsENTIDAD, "ENTIDADINDICE", {"0049"});
        data::GrabaFila(data::RsENTIDAD, [] {
            dao::Recordset &e = *data::RsENTIDAD;
            e.Edit();
            e.setValue("ENTPRESENNIF", "B46000001");
            e.setValue("ENTPRESENSUFIJO", "000");
            e.setValue("ENTPRESENNOMBRE", "Distribuciones Ferreteras del Turia"); // 35, its whole width
            e.setValue("ENTPRESENENTIDAD", "49");
            e.setValue("ENTPRESENOFICINA", "1500");
            e.setValue("ENTORDENANIF", "B46000001");
            // The ordering party's suffix differs from the presenter's "000", so a record that
            // took the wrong one would not match.
            e.setValue("ENTORDENASUFIJO", "001");
            e.setValue("ENTORDENANOMBRE", QString::fromUtf8("Ferretería Peña, S.L."));
            e.setValue("ENTORDENAENTIDAD", "0049");
            e.setValue("ENTORDENASUCURSAL", "1500");
            e.setValue("ENTORDENADIGITO", "12");
            e.setValue("ENTORDENACUENTA", "0123456789");
        });
        // REMESADISCO is left unset, so it reads as null until a file has been written; the tests
        // rely on this to see whether the remittance was marked.
        anade(data::RsREMESAS, {{"REMESANUMERO", "11"},
                                {"REMESABANCO", "0049"},
                                {"REMESACARTERA", "0003"},
                                {"REMESAFECHA", dia(5, 14)},
                                {"REMESAIMPORTE", 1.0},
                                {"REMESAABONADA", "0"},
                                {"REMESATIPOCOBRO", "0"}});
    }

    // A receipt as the remittance list hands it over, ticked and in Normal state unless told
    // otherwise. It exists only in memory: nothing is stored in the portfolio table.
    static ReciboMarcado fila(const char *numero, double factura, const QString &nombre, double importe,
                              const char *nif, const char *entidad, const char *sucursal, const char *digito,
                              const char *cuenta, bool marcado = true,
                              ReciboDeRemesa::Estado estado = ReciboDeRemesa::Estado::Normal)
    {
        ReciboMarcado m;
        m.marcado = marcado;
        m.recibo.numero = QString::fromLatin1(numero);
        m.recibo.factura = factura;
        m.recibo.nombre = nombre;
        m.recibo.pendiente = importe;
        m.recibo.nif = QString::fromLatin1(nif);
        m.recibo.entidad = QString::fromLatin1(entidad);
        m.recibo.sucursal = QString::fromLatin1(sucursal);
        m.recibo.digito = QString::fromLatin1(digito);
        m.recibo.cuenta = QString::fromLatin1(cuenta);
        m.recibo.estado = estado;
        return m;
    }
    // The remittance is dated 14 May and charged on 15 May. Number and bank match the row stored
    // in SetUp, which is the one that gets marked.
    static RemesaMarcada remesa(std::vector<ReciboMarcado> recibos)
    {
        return {"11", "0049", dia(5, 14), dia(5, 15), std::move(recibos)};
    }
    static QString ruta() { return sesion().CarpetaEmpresa + QStringLiteral("R00110049.001"); }
    // Gives empty bytes when there is no file, so a comparison with expected content fails instead
    // of stopping the test.
    static QByteArray leido()
    {
        QFile f(ruta());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray fecha(const QDate &d) { return d.toString("ddMMyy").toLatin1(); }
};

TEST_F(FicheroRemesaTest, ElFicheroEsElDelDiseñoByteAByte)
{
    using E = ReciboDeRemesa::Estado;
    // Receipts 2, 3 and 5 reach the file. Receipt 4 is unpaid, so it is left out and named in a
    // message. Receipts 7 and 8 come to 0.004, which is zero in cents: they are left out without a
    // message or question, even though 8 is also unticked.
    const std::vector<ReciboMarcado> filas = {
        fila("2", 123, QString::fromUtf8("Compañía Eléctrica del Guadalquivir"), 1234.5, "B98765432", "2100", "418",
             "7", "200051332"),
        fila("3", 1234567890, QString::fromUtf8("Café CAFÉ Ñandú ª º ü"), 0.07, "X1234567LZ", "21", "0000", "00",
             " 12345678901234"),
        fila("4", 9, "Impagado", 50, "B22222222", "2100", "0418", "45", "0200051332", true, E::Impagado),
        fila("5", 7, QString::fromUtf8("  Ramírez"), 98765432.10, "B11111111", "2100", "0418", "45", "0200051332"),
        fila("7", 8, "Sin importe", 0.004, "B33333333", "2100", "0418", "45", "0200051332"),
        fila("8", 8, "Sin importe ni marca", 0.004, "B33333333", "2100", "0418", "45", "0200051332", false),
    };
    const QStringList escritos = GeneraFicherosRemesa({remesa(filas)}, QString(), sesion().CarpetaEmpresa,
                                                      sesion().EmpresaActiva, false);
    EXPECT_EQ(escritos, QStringList{"R00110049.001"});
    EXPECT_EQ(guion.Mensajes(), QStringList{"Los recibos 4 de la remesa 11 del banco 0049 están impagados o abonados y "
                                            "no se incluyen en su fichero."});

    // Despite its name, hoy is the remittance's date and not the clock's: 14 May 2026 is written
    // as 140526.
    const QByteArray hoy = fecha(dia(5, 14)), cargo = fecha(dia(5, 15));
    // The ordering party's tax number and suffix together identify it in the receipt and total
    // records.
    const QByteArray id = "B46000001001";
    QByteArray esperado;
    // The presenter's entity is written as it stands, "49" and two blanks, with no zeros in front.
    // The name is put in capitals.
    esperado += registro({{"5180", 4}, {"B46000001", 9}, {"000", 3}, {hoy, 6}, {"", 6},
                          {"DISTRIBUCIONES FERRETERAS DEL TURIA", 40}, {"", 20}, {"49", 4}, {"1500", 4}, {"", 12},
                          {"", 40}, {"", 14}});
    // The literals are split because a hex escape takes in every hex digit that follows: "\xA1A"
    // would be read as one escape. Accented letters are single bytes and keep their lower case
    // while the plain letters around them become capitals.
    esperado += registro({{"5380", 4}, {"B46000001", 9}, {"001", 3}, {hoy, 6}, {cargo, 6},
                          {"FERRETER\xA1" "A PE\xA4" "A, S.L.", 40}, {"0049", 4}, {"1500", 4}, {"12", 2},
                          {"0123456789", 10}, {"", 8}, {"01", 2}, {"", 10}, {"", 40}, {"", 14}});
    // The tax number is filled with zeros on the left to 12, branch 418 becomes 0418 and the
    // account gets its tenth digit, but the check digit "7" is only padded with a blank. 1234.5 is
    // written in cents as 0000123450.
    esperado += registro({{"5680", 4}, {id, 12}, {"000B98765432", 12},
                          {"COMPA\xA4\xA1" "A EL\x82" "CTRICA DEL GUADALQUIVIR", 40}, {"2100", 4}, {"0418", 4},
                          {"7", 2}, {"0200051332", 10}, {"0000123450", 10}, {"", 6}, {"", 10},
                          {"IMPORTE FACTURA N\xA3" "MERO:   123", 40}, {"", 8}});
    // Here values are cut or replaced: X1234567LZ keeps its first nine characters, entity 21
    // becomes 0021, check digits 00 become "**", and the account loses its leading blank and keeps
    // its first ten digits. In the name, é is written as 82 and É as C9.
    esperado += registro({{"5680", 4}, {id, 12}, {"000X1234567L", 12},
                          {"CAF\x82 CAF\xC9 \xA5" "AND\xA3 \xA6 \xA7 \x81", 40}, {"0021", 4}, {"0000", 4},
                          {"**", 2}, {"1234567890", 10}, {"0000000007", 10}, {"", 6}, {"", 10},
                          {"IMPORTE FACTURA N\xA3" "MERO:   1234567890", 40}, {"", 8}});
    // 98765432.10 is 9876543210 cents and fills the ten digits of the field.
    esperado += registro({{"5680", 4}, {id, 12}, {"000B11111111", 12}, {"RAM\xA1REZ", 40}, {"2100", 4},
                          {"0418", 4}, {"45", 2}, {"0200051332", 10}, {"9876543210", 10}, {"", 6}, {"", 10},
                          {"IMPORTE FACTURA N\xA3" "MERO:   7", 40}, {"", 8}});
    // The total is 123450 + 7 + 9876543210 = 9876666667 cents for 3 receipts. The record count of
    // 5 takes in those three, the ordering party's record and this one.
    esperado += registro({{"5880", 4}, {id, 12}, {"", 72}, {"9876666667", 10}, {"", 6}, {"0000000003", 10},
                          {"0000000005", 10}, {"", 20}, {"", 18}});
    // The closing record counts one ordering party and 7 records: the 5 above, the presenter's and
    // itself.
    esperado += registro({{"5980", 4}, {id, 12}, {"", 52}, {"0001", 4}, {"", 16}, {"9876666667", 10}, {"", 6},
                          {"0000000003", 10}, {"0000000007", 10}, {"", 20}, {"", 18}});
    EXPECT_EQ(leido(), esperado);

    // Marked as written, and the file is not written twice.
    EXPECT_EQ(deRemesa("11", "0049", "REMESADISCO").toString(), "1");
    guion.Limpia();
    // The mark on the remittance stops this second call before it writes anything or asks about
    // replacing the file.
    EXPECT_TRUE(GeneraFicherosRemesa({remesa(filas)}, QString(), sesion().CarpetaEmpresa, sesion().EmpresaActiva,
                                     false)
                    .isEmpty());
    EXPECT_EQ(guion.Mensajes(), QStringList{"El fichero de la remesa 11 del banco 0049 ya se había generado."});
    EXPECT_EQ(leido(), esperado);
}

// An ordinary receipt the file cannot hold (left unticked, or with no
// account of its debtor, all of entity, office and account zero or blank)
// is named before anything is written, with its amount and why; "No", or a
// receipt that can no longer be taken out, writes and marks nothing. With
// none left to charge, no file is offered at all.
TEST_F(FicheroRemesaTest, LoQueElFicheroNoPuedeLlevarSeDiceAntesDeEscribirlo)
{
    // Receipt 6 has a blank entity, office "0" and account "000", which together count as no
    // account. Receipt 8 has a full account but is unticked.
    const std::vector<ReciboMarcado> filas = {
        fila("2", 123, "Ana", 10, "B98765432", "2100", "0418", "45", "0200051332"),
        fila("6", 8, "Sin cuenta", 30, "B33333333", "", "0", "", "000"),
        fila("8", 9, "Sin marcar", 1234.5, "B33333333", "2100", "0418", "45", "0200051332", false),
    };
    const auto genera = [](const std::vector<ReciboMarcado> &f) {
        return GeneraFicherosRemesa({remesa(f)}, QString(), sesion().CarpetaEmpresa, sesion().EmpresaActiva, false);
    };
    const QString pregunta = QStringLiteral(
        "La remesa 11 del banco 0049 tiene recibos que no pueden ir en su fichero:\n"
        "  recibo 6 de la factura 8, de Sin cuenta, 30,00: no tiene cuenta bancaria del cliente a la que cargarlo\n"
        "  recibo 8 de la factura 9, de Sin marcar, 1.234,50: no está marcado\n"
        "Si genera el fichero sin ellos, salen de la remesa y vuelven a la cartera pendientes de cobro, con el asiento "
        "que anula el de la remesa; la remesa y su fichero quedan en 10,00 (1 recibo(s)). ¿Genera el fichero sin "
        "ellos?");
    data::BuscaFila(data::RsREMESAS, "REMESAINDICE", {"11", "0049"});
    data::GrabaFila(data::RsREMESAS, [] {
        data::RsREMESAS->Edit();
        // 1274.5 is the sum of the three receipts, 10 + 30 + 1234.5. Taking out 30 and 1234.5
        // leaves the 10,00 that the question quotes. SetUp stored 1.0, which would not add up.
        data::RsREMESAS->setValue("REMESAIMPORTE", 1274.5);
    });
    guion.Responde(ui::vbNo);
    EXPECT_TRUE(genera(filas).isEmpty());
    EXPECT_EQ(guion.Mensajes(), QStringList{pregunta});
    EXPECT_FALSE(QFile::exists(ruta()));
    EXPECT_TRUE(deRemesa("11", "0049", "REMESADISCO").isNull());

    // Receipts that are not in the remittance as listed are not taken out of
    // it: the file written for the rest is withdrawn.
    guion.Limpia();
    guion.Responde(ui::vbYes);
    EXPECT_TRUE(genera(filas).isEmpty());
    // The three messages are the question, the receipt that could not be taken out and the final
    // refusal. This test stores no receipts in the portfolio table, so receipt 6 is already not
    // found, and no message follows for receipt 8.
    ASSERT_EQ(guion.Mensajes().size(), 3) << guion.Mensajes().join('\n').toStdString();
    EXPECT_EQ(guion.Mensajes()[1], "El recibo 6 de la factura 8 ya no existe: otro puesto lo ha quitado desde que se "
                                   "listó. No se ha sacado de la remesa 11.");
    EXPECT_EQ(guion.Mensajes()[2], "No se ha generado el fichero de la remesa 11 del banco 0049.");
    EXPECT_FALSE(QFile::exists(ruta()));
    EXPECT_TRUE(deRemesa("11", "0049", "REMESADISCO").isNull());

    guion.Limpia();
    // With only the two unusable receipts there is nothing to ask, so no answer is queued and the
    // single message gives the reasons.
    EXPECT_TRUE(genera({filas[1], filas[2]}).isEmpty());
    EXPECT_EQ(guion.Mensajes(),
              QStringList{"No se ha generado el fichero de la remesa 11 del banco 0049: ninguno de sus recibos puede ir "
                          "en él:\n  recibo 6 de la factura 8, de Sin cuenta, 30,00: no tiene cuenta bancaria del "
                          "cliente a la que cargarlo\n  recibo 8 de la factura 9, de Sin marcar, 1.234,50: no está "
                          "marcado\nMárquelos, o deshaga la remesa («Deshacer Remesas») para devolverlos a la cartera."});
    EXPECT_FALSE(QFile::exists(ruta()));
}

// What the bank's "Soporte Magnético" tab holds wins; a blank is taken from
// the company and from the bank's own account, an account only whole; what
// is still missing is named with where it is filled in.
TEST(BancoDelFichero, LoEscritoEnElBancoPrevaleceYLoQueFaltaSeNombra)
{
    const EmpresaFichero empresa{QStringLiteral("B46000001"), QStringLiteral("Comercial Peña, S.L.")};
    // The bank's own account, used to fill the blanks. It carries an entity and branch that differ
    // from the other cases, so the source of each value can be told from the result.
    const CuentaBancaria tarjeta{QStringLiteral("2085"), QStringLiteral("0100"), QStringLiteral("51"),
                                 QStringLiteral("0123456789")};
    const QString soporte = QStringLiteral("la pestaña «Soporte Magnético» del banco 0002 (Archivo → Datos financieros "
                                           "→ Entidades bancarias)");
    BancoFichero aMedias, presentador;
    // With entity and branch but no check digits or account, the ordering account is half written.
    // Nothing is taken from the bank's own account, since mixing the two would name an account
    // that does not exist as such; the presenter's entity and office follow the half-written one.
    aMedias.ordenanteEntidad = QStringLiteral("0049");
    aMedias.ordenanteSucursal = QStringLiteral("1500");
    // The presenter's tax number and name are not lent to the ordering party: without a company,
    // both stay blank there and are reported as missing.
    presentador.presentadorNif = QStringLiteral("G12345678");
    presentador.presentadorNombre = QStringLiteral("Gestoría Sur");
    const struct {
        const char *caso;
        BancoFichero banco;
        EmpresaFichero empresa;
        // presenter: nif, suffix, name, entity, office; ordering party: nif,
        // suffix, name, entity, branch, check digits, account
        QStringList completo;
        QString falta;
    } casos[] = {
        {"en blanco", {}, empresa,
         {"B46000001", "000", "Comercial Peña, S.L.", "2085", "0100", "B46000001", "000", "Comercial Peña, S.L.", "2085",
          "0100", "51", "0123456789"},
         {}},
        {"escrito en el banco",
         {"G12345678", "002", "Gestoría Sur", "3058", "0200", "B99999999", "001", "Ferretería Peña", "0049", "1500",
          "05", "1234567890"},
         empresa,
         {"G12345678", "002", "Gestoría Sur", "3058", "0200", "B99999999", "001", "Ferretería Peña", "0049", "1500",
          "05", "1234567890"},
         {}},
        {"una cuenta a medias no se completa con otra",
         aMedias, empresa,
         {"B46000001", "000", "Comercial Peña, S.L.", "0049", "1500", "B46000001", "000", "Comercial Peña, S.L.", "0049",
          "1500", "", ""},
         QStringLiteral("la cuenta que abona el banco (D.C. y cuenta): escríbala en la pestaña «General» del banco 0002 "
                        "(Archivo → Datos financieros → Entidades bancarias: «Entidad:», «Sucursal:», «D.C.» y "
                        "«Cta.:») o en su pestaña «Soporte Magnético»")},
        {"sin empresa, con presentador", presentador, {},
         {"G12345678", "000", "Gestoría Sur", "2085", "0100", "", "000", "", "2085", "0100", "51", "0123456789"},
         QStringLiteral("el CIF/NIF del ordenante: escríbalo en Archivo → Empresas («CIF/NIF:») o en ") + soporte
             + QStringLiteral("; el nombre del ordenante: escríbalo en Archivo → Empresas («Número y nombre de la "
                              "Empresa:») o en ")
             + soporte},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const BancoFichero b = CompletaBancoFichero(c.banco, c.empresa, tarjeta);
        EXPECT_EQ((QStringList{b.presentadorNif, b.presentadorSufijo, b.presentadorNombre, b.presentadorEntidad,
                               b.presentadorOficina, b.ordenanteNif, b.ordenanteSufijo, b.ordenanteNombre,
                               b.ordenanteEntidad, b.ordenanteSucursal, b.ordenanteDigito, b.ordenanteCuenta}),
                  c.completo);
        // The check runs on the completed data, so a blank that the company or the bank's account
        // has filled is not reported.
        EXPECT_EQ(FaltaEnBancoFichero(b, QStringLiteral("0002")), c.falta);
    }
}

TEST_F(FicheroRemesaTest, ElConceptoEscritoSustituyeAlDeLaFactura)
{
    const QString concepto = QStringLiteral("  Cuota de mantenimiento del segundo trimestre de 2026");
    GeneraFicherosRemesa({remesa({fila("2", 123, "Ana", 10, "B98765432", "2100", "0418", "45", "0200051332")})},
                         concepto, sesion().CarpetaEmpresa, sesion().EmpresaActiva, false);
    const QByteArray l = leido().split('\n').value(2);
    // The text starts after 4 + 12 + 12 + 40 + 4 + 4 + 2 + 10 + 10 + 6 + 10 = 114 bytes. Its
    // leading blanks are dropped, it is put in capitals and it is cut at 40.
    EXPECT_EQ(l.mid(114, 40), QByteArray("CUOTA DE MANTENIMIENTO DEL SEGUNDO TRIME"));
}

TEST_F(FicheroRemesaTest, LosImportesOcupanDiezCifras)
{
    // Euros are written in cents, so 1234.567 rounds to 123457 and 99999999.99 is the largest
    // amount that fits; 100000000 would need eleven digits. Pesetas are written in whole units, so
    // 1234.4 gives 1234 and the limit is 9999999999. A negative amount is refused as well.
    const struct {
        double importe;
        bool pesetas;
        const char *campo; // nullptr: refused
    } casos[] = {
        {1234.5, false, "0000123450"},   {0.07, false, "0000000007"},   {1234.567, false, "0000123457"},
        {99999999.99, false, "9999999999"}, {100000000, false, nullptr}, {-5, false, nullptr},
        {1234, true, "0000001234"},     {1234.4, true, "0000001234"},   {9999999999.0, true, "9999999999"},
    };
    BancoFichero banco;
    banco.ordenanteNif = QStringLiteral("B46000001");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.importe);
        // There is a single receipt, so the total record has to repeat its amount.
        RemesaFichero r{dia(5, 14), dia(5, 15), {{"1", "Ana", "2100", "0418", "45", "0200051332", "B1", c.importe}}};
        QString error;
        const auto f = ComponeFicheroRemesa(banco, r, QString(), c.pesetas, &error);
        if (!c.campo) {
            EXPECT_FALSE(f.has_value());
            EXPECT_TRUE(error.contains("no cabe")) << error.toStdString();
            continue;
        }
        ASSERT_TRUE(f.has_value());
        const QList<QByteArray> l = f->split('\n');
        ASSERT_EQ(l.size(), 6); // five records and what follows the last CR LF
        // The amount starts at byte 88 both in the receipt record and in the total record.
        EXPECT_EQ(l[2].mid(88, 10), QByteArray(c.campo));
        EXPECT_EQ(l[3].mid(88, 10), QByteArray(c.campo)) << "the total";
        // The currency changes the first digit of the record code: 5 for euros and 0 for pesetas.
        EXPECT_EQ(l[0].left(4), c.pesetas ? QByteArray("0180") : QByteArray("5180"));
        EXPECT_EQ(l[4].left(4), c.pesetas ? QByteArray("0980") : QByteArray("5980"));
        for (const QByteArray &registro : l.mid(0, 5))
            EXPECT_EQ(registro.size(), 163) << "162 and the CR";
    }
}

TEST_F(FicheroRemesaTest, UnaRemesaSinRecibosEscritosDaCuatroRegistros)
{
    BancoFichero banco; // not even the ordering party's tax number: every record keeps its length
    const auto f = ComponeFicheroRemesa(banco, {dia(5, 14), dia(5, 15), {}}, QString(), false);
    ASSERT_TRUE(f.has_value());
    const QList<QByteArray> l = f->split('\n');
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[2].mid(88, 10), QByteArray("0000000000"));
    // Two counters of ten digits stand side by side from byte 104: 0 receipts and 2 records here,
    // then 0 receipts and 4 records in the closing record.
    EXPECT_EQ(l[2].mid(104, 20), QByteArray("00000000000000000002"));
    EXPECT_EQ(l[3].mid(104, 20), QByteArray("00000000000000000004"));
    for (const QByteArray &registro : l.mid(0, 4))
        EXPECT_EQ(registro.size(), 163);
}

TEST_F(FicheroRemesaTest, LosNombresDeBancosDistintosNoCoinciden)
{
    // Number and bank are filled to four digits and the company's code is reduced to three when
    // its leading zeros allow it, so "0012" and "12" give the same name. Banks 0001 and 1001
    // differ only in the first of the four digits, which therefore has to be in the name. Longer
    // values are kept whole: number 12345 and company 12345 are not cut.
    const struct {
        const char *numero, *banco, *empresa, *nombre;
    } casos[] = {
        {"12", "0001", "00001", "R00120001.001"},   {"12", "1001", "00001", "R00121001.001"},
        {"7", "0123", "00002", "R00070123.002"},    {"0012", "1", "00001", "R00120001.001"},
        {"12345", "0049", "12345", "R123450049.12345"},
    };
    for (const auto &c : casos) {
        const QString n = NombreFicheroRemesa(c.numero, c.banco, c.empresa);
        EXPECT_EQ(n, QString::fromLatin1(c.nombre));
        QString banco;
        EXPECT_TRUE(EsFicheroRemesa(n, &banco));
        // The bank is the last four digits before the dot. It cannot be read from a fixed position
        // on the left, because the number may have more than four digits: R123450049 gives 0049.
        EXPECT_EQ(banco, QString::fromLatin1(c.nombre).section('.', 0, 0).right(4));
    }
    // These fail for one digit too few, for another kind of name, for an extension that is not a
    // number and for a different first letter.
    for (const char *otro : {"R0012001.001", "Recibos.txt", "R00120001.txt", "X00120001.001"})
        EXPECT_FALSE(EsFicheroRemesa(QString::fromLatin1(otro))) << otro;
}

TEST_F(FicheroRemesaTest, UnFicheroExistenteSoloSeSustituyeSiSeDice)
{
    QFile previo(ruta());
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("anterior");
    // Closing writes the buffered text out, so the code under test finds the complete file.
    previo.close();
    const auto genera = [] {
        return GeneraFicherosRemesa(
            {remesa({fila("2", 123, "Ana", 10, "B98765432", "2100", "0418", "45", "0200051332")})}, QString(),
            sesion().CarpetaEmpresa, sesion().EmpresaActiva, false);
    };
    guion.Responde(ui::vbNo);
    EXPECT_TRUE(genera().isEmpty());
    EXPECT_EQ(guion.Ultima().texto, "El fichero R00110049.001 ya existe. ¿Desea sustituirlo?");
    // The second button is the default, so accepting the box without choosing keeps the existing
    // file.
    EXPECT_EQ(guion.Ultima().botonPorDefecto, 2);
    EXPECT_EQ(leido(), QByteArray("anterior"));
    EXPECT_TRUE(deRemesa("11", "0049", "REMESADISCO").isNull());

    // The refusal left the remittance unmarked, so the same call gets as far as the question again
    // instead of reporting the file as already generated.
    guion.Responde(ui::vbYes);
    EXPECT_EQ(genera(), QStringList{"R00110049.001"});
    EXPECT_TRUE(leido().startsWith("5180"));
    EXPECT_EQ(deRemesa("11", "0049", "REMESADISCO").toString(), "1");
}

TEST_F(FicheroRemesaTest, UnFicheroQueNoSePuedeEscribirNoMarcaLaRemesa)
{
    // A folder in the way of the file.
    ASSERT_TRUE(QDir().mkpath(ruta()));
    // The folder has the file's name, so the question about replacing comes first. The write is
    // tried, and fails, only after this "Yes".
    guion.Responde(ui::vbYes);
    EXPECT_TRUE(GeneraFicherosRemesa(
                    {remesa({fila("2", 123, "Ana", 10, "B98765432", "2100", "0418", "45", "0200051332")})},
                    QString(), sesion().CarpetaEmpresa, sesion().EmpresaActiva, false)
                    .isEmpty());
    ASSERT_EQ(guion.Mensajes().size(), 2);
    EXPECT_TRUE(guion.Mensajes()[1].startsWith("No se ha podido escribir el fichero R00110049.001"));
    EXPECT_TRUE(deRemesa("11", "0049", "REMESADISCO").isNull());
    // The blocking folder also matches R0011*; QDir::Files leaves it out, so only a leftover file
    // would be listed.
    EXPECT_EQ(QDir(sesion().CarpetaEmpresa).entryList({"R0011*"}, QDir::Files), QStringList())
        << "no temporary file is left";

    // Nor does a bank that is not there.
    guion.Limpia();
    // Only the remittance is stored for bank 0081, not the bank itself, so the refusal comes from
    // the missing bank.
    RemesaMarcada otra = remesa({});
    otra.banco = QStringLiteral("0081");
    anade(data::RsREMESAS, {{"REMESANUMERO", "11"}, {"REMESABANCO", "0081"}, {"REMESAFECHA", dia(5, 14)}});
    EXPECT_TRUE(GeneraFicherosRemesa({otra}, QString(), sesion().CarpetaEmpresa, sesion().EmpresaActiva, false)
                    .isEmpty());
    EXPECT_EQ(guion.Mensajes(),
              QStringList{"No existe el banco 0081 (Archivo → Datos financieros → Entidades bancarias): no se ha "
                          "generado el fichero de la remesa 11 del banco 0081."});
    // The remittance row was added above, so null here means that its mark is unset.
    EXPECT_TRUE(deRemesa("11", "0081", "REMESADISCO").isNull());
}

} // namespace
