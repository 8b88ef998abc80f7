// What the dialog prepares before printing: the user's copies of a range of
// sales documents and the shipping labels of delivery notes.
#include "EmpresaInformes.h"

#include "data/ventas/AlbaranesTemporal.h"
#include "data/ventas/EtiquetasEnvio.h"
#include "data/ventas/FacturasTemporal.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "reports/dialogo/CopiasTemporales.h"
#include "reports/dialogo/EtiquetasAlbaranes.h"

#include <QFileInfo>

namespace torvex::reports::test {
namespace {

// Reads the copied databases back as text, so that a test can compare a whole query with one list
// of strings, a string per row and its fields joined with a bar.
class Copias : public EmpresaInformes
{
protected:
    // Rows of a table of the user's copy, as "number/series" plus the fields asked.
    static QStringList filas(const QString &ruta, const QString &sql)
    {
        QStringList out;
        // Opened read-only and closed before returning. An open handle left here would make the
        // isDatabaseInUse check of a later step fail, although the copy itself had closed its
        // file.
        auto db = dao::DBEngine::instance().workspace(0).OpenDatabase(ruta, dao::OpenMode::ReadOnly);
        auto rs = db->OpenRecordset(sql, dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext()) {
            QStringList campos;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QVariant v = rs->value(i);
                // Dates get a fixed format without the time, so the expected lists do not depend
                // on how a date-time is written by default.
                campos << (v.metaType().id() == QMetaType::QDateTime ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                                     : v.toString());
            }
            out << campos.join(u'|');
        }
        db->Close();
        return out;
    }
    static QStringList facturasCopiadas()
    {
        // The path is that of the user active at the time of the call, so a test that changes user
        // has to keep the earlier path itself.
        return filas(*data::RutaBDFacturasTemporal(),
                     QStringLiteral("SELECT FACTURANumero, FACTURACanal FROM FacturaTabla ORDER BY FACTURANumero"));
    }
    // The five due dates and amounts of each invoice copied, by number.
    static QStringList vencimientosCopiados()
    {
        // Alternates date and amount, so a row reads as five date|amount pairs in slot order.
        QStringList campos;
        for (int i = 1; i <= 5; ++i)
            campos << QStringLiteral("FACTURAFechaVto%1").arg(i) << QStringLiteral("FACTURAImporteVto%1").arg(i);
        return filas(*data::RutaBDFacturasTemporal(),
                     QStringLiteral("SELECT %1 FROM FacturaTabla ORDER BY FACTURANumero").arg(campos.join(u',')));
    }
};

TEST_F(Copias, PorNumeroYPorFechaEnLaSerieActual)
{
    factura(5, "00", "02/01/2024", {{"A", "Cinco", 1, 1, 21}});
    factura(6, "00", "05/01/2024", {{"A", "Seis", 1, 1, 21}, {"B", "Seis bis", 2, 1, 21}});
    factura(6, "AB", "05/01/2024", {{"A", "Otra serie", 1, 1, 21}});
    factura(7, "00", "01/02/2024", {{"A", "Siete", 1, 1, 21}});
    factura(40000, "00", "03/02/2024", {{"A", "Pasado el límite de 16 bits", 1, 1, 21}});
    // A first number other than 0 selects by number; 0 selects by date and the last number is then
    // ignored. That is why 0 to 6 with the February dates gives 7 and 40000, both above 6. Invoice
    // 6 of series AB has a matching number and date but never shows up, as the copy is asked for
    // series 00. An empty range is a success with an empty copy, not a failure.
    const struct {
        const char *que;
        double desde, hasta;
        QDate f1, f2;
        QStringList copiadas;
    } casos[] = {
        {"por número", 5, 6, {}, {}, {"5|00", "6|00"}},
        {"un rango menor no deja filas del anterior", 6, 6, {}, {}, {"6|00"}},
        {"un rango sin documentos deja la copia vacía", 100, 200, {}, {}, {}},
        {"números pasados de 32767", 39999, 40001, {}, {}, {"40000|00"}},
        // Dates are compared as dates: 05/01/2024 is 5 January.
        {"por fechas", 0, 99, QDate(2024, 1, 1), QDate(2024, 1, 31), {"5|00", "6|00"}},
        {"el primer número 0 va por fechas", 0, 6, QDate(2024, 2, 1), QDate(2024, 2, 29), {"7|00", "40000|00"}},
    };
    for (const auto &c : casos) {
        EXPECT_TRUE(CopiaFacturasTemporal(c.desde, c.hasta, c.f1, c.f2, QStringLiteral("00"))) << c.que;
        EXPECT_EQ(facturasCopiadas(), c.copiadas) << c.que;
    }
    // The lines are filtered like their invoices: number 6 exists in two series, and the line of
    // the AB one must not be among these.
    CopiaFacturasTemporal(6, 6, {}, {}, QStringLiteral("00"));
    EXPECT_EQ(filas(*data::RutaBDFacturasTemporal(),
                    QStringLiteral("SELECT FACTURAS2Linea, FACTURAS2DesArticulo, FACTURAS2Cantidad FROM FACTURASLineas "
                                   "ORDER BY FACTURAS2Linea")),
              (QStringList{"1|Seis|1", "2|Seis bis|2"}));
    // The copy closes its file when it ends.
    EXPECT_FALSE(dao::DBEngine::isDatabaseInUse(*data::RutaBDFacturasTemporal()));
}

TEST_F(Copias, CadaCampoLlegaMenosLosDeCajaYTpv)
{
    factura(9, "00", "10/01/2024", {{"A", "Nueve", 3, 2.5, 21}});
    {
        // Changes the stored invoice through the program's own table. Seek needs the index set
        // first, and its key is the number plus the series; Edit has to come before the values and
        // Update after them.
        data::TablaFacturas->setIndex(QStringLiteral("FacturaNumIndice"));
        data::TablaFacturas->Seek(QStringLiteral("="), {9.0, QStringLiteral("00")});
        data::TablaFacturas->Edit();
        data::TablaFacturas->setValue(QStringLiteral("FACTURACodigoCaja"), QStringLiteral("C1"));
        data::TablaFacturas->setValue(QStringLiteral("FACTURACampoLibreMemo3"), QStringLiteral("Nota larga"));
        data::TablaFacturas->Update();
    }
    ASSERT_TRUE(CopiaFacturasTemporal(9, 9, {}, {}, QStringLiteral("00")));
    // The sum is 3 units at 2.5, or 7.5. With no receipts stored for the invoice, its first due
    // amount is 0 and not empty.
    EXPECT_EQ(filas(*data::RutaBDFacturasTemporal(),
                    QStringLiteral("SELECT FACTURANombrecli, FACTURASuma, FACTURACampoLibreMemo3, FACTURAImporteVto1 "
                                   "FROM FacturaTabla")),
              QStringList{"Construcciones Ñandú S.A.|7.5|Nota larga|0"});
    // The box code was given a value in the source, yet the copy has no such column at all. The
    // table definition is looked at because a query on a missing field would fail instead of
    // giving an answer.
    auto db = dao::DBEngine::instance().workspace(0).OpenDatabase(*data::RutaBDFacturasTemporal());
    EXPECT_FALSE(db->TableDefs()[QStringLiteral("FacturaTabla")]->Fields().contains(QStringLiteral("FACTURACodigoCaja")));
    db->Close();
}

TEST_F(Copias, LosVencimientosSonLosCincoPrimerosRecibosDeLaFactura)
{
    factura(12, "00", "15/01/2024", {{"A", "Doce", 1, 100, 21}});
    factura(13, "00", "15/01/2024", {{"A", "Trece", 1, 100, 21}});
    const QDate f(2024, 1, 15);
    // Receipt i falls due i months after the invoice. Seven are stored from last to first, so the
    // expected order can come only from sorting by due date, and the amounts 60 and 70 of the last
    // two find no slot.
    for (int i = 7; i >= 1; --i) // stored out of order on purpose
        recibo(QString::number(100 + i), 12, "00", f, f.addMonths(i), 10.0 * i, i == 1 ? 4.0 : 10.0 * i);
    // A receipt belongs to an invoice when number, series, invoice date and customer all match.
    // These two do for invoice 13; each of the next four differs in just one of them and must stay
    // out.
    recibo("201", 13, "00", f, f.addMonths(1), 60, 60);
    recibo("202", 13, "00", f, f.addMonths(2), 61, 61);
    recibo("301", 13, "AB", f, f.addMonths(3), 1, 1);                     // another series
    recibo("302", 13, "00", f.addDays(1), f.addMonths(4), 2, 2);          // another invoice date
    recibo("303", 13, "00", f, f.addMonths(5), 3, 3, "0000000008");       // another customer
    recibo("304", 14, "00", f, f.addMonths(6), 4, 4);                     // another invoice
    ASSERT_TRUE(CopiaFacturasTemporal(12, 13, {}, {}, QStringLiteral("00")));
    // An unused slot shows as an empty date and an amount of 0, as the last three of invoice 13
    // do.
    EXPECT_EQ(vencimientosCopiados(),
              (QStringList{
                  // A partly paid receipt gives what is still pending.
                  "15/02/2024|4|15/03/2024|20|15/04/2024|30|15/05/2024|40|15/06/2024|50",
                  "15/02/2024|60|15/03/2024|61||0||0||0",
              }));
}

TEST_F(Copias, SoloLoQueSeDebeOcupaUnVencimiento)
{
    factura(15, "00", "15/01/2024", {{"A", "Quince", 1, 100, 21}});
    const QDate f(2024, 1, 15);
    recibo("401", 15, "00", f, f.addMonths(1), 10, 0);    // paid, left in the portfolio
    recibo("402", 15, "00", f, f.addMonths(2), 20, 20);   // returned unpaid...
    recibo("409", 15, "00", f, f.addMonths(2), 20, 20);   // ...and its copy
    recibo("403", 15, "00", f, f.addMonths(3), 30, 30);
    recibo("404", 15, "00", f, f.addMonths(4), -5, -5);   // a correction below zero
    recibo("405", 15, "00", f, f.addMonths(5), 60, 60);
    recibo("406", 15, "00", f, f.addMonths(6), 70, 70);
    recibo("407", 15, "00", f, f.addMonths(7), 80, 80);   // sixth owed: not printed
    // Marks 402 as returned. It and 409 have the same due date and amount, and with the mark set
    // the debt of 20 takes one slot instead of two.
    data::BaseRecibosCartera->Execute(
        QStringLiteral("UPDATE ACUCARTERATABLA SET ACUCARTERARECIBOIMPAGADO = '1' WHERE ACUCARTERANUMRECIBO = '402'"));
    ASSERT_TRUE(CopiaFacturasTemporal(15, 15, {}, {}, QStringLiteral("00")));
    // The paid receipt takes no slot, so the list starts in March, while the -5 does take one: the
    // test is whether something is pending, not whether it is positive. The five slots are then
    // full and the 80 is left out.
    EXPECT_EQ(vencimientosCopiados(),
              QStringList{"15/03/2024|20|15/04/2024|30|15/05/2024|-5|15/06/2024|60|15/07/2024|70"});
}

TEST_F(Copias, CadaUsuarioTieneSuCopiaYNoVeLaDelOtro)
{
    factura(1, "00", "10/01/2024", {{"A", "Una", 1, 1, 21}});
    factura(2, "00", "10/01/2024", {{"A", "Dos", 1, 1, 21}});
    sesion().UsuarioActivo = QStringLiteral("ANA");
    ASSERT_TRUE(CopiaFacturasTemporal(1, 1, {}, {}, QStringLiteral("00")));
    // Kept now because the same call names another file once the user changes. Both files are read
    // again at the end to see that neither copy touched the other.
    const QString deAna = *data::RutaBDFacturasTemporal();
    sesion().UsuarioActivo = QStringLiteral("LUIS");
    ASSERT_TRUE(CopiaFacturasTemporal(2, 2, {}, {}, QStringLiteral("00")));
    const QString deLuis = *data::RutaBDFacturasTemporal();
    EXPECT_EQ(QFileInfo(deAna).fileName(), QStringLiteral("FacturasTemporal ANA 2024.MDB"));
    EXPECT_EQ(QFileInfo(deLuis).fileName(), QStringLiteral("FacturasTemporal LUIS 2024.MDB"));
    EXPECT_EQ(filas(deAna, QStringLiteral("SELECT FACTURANumero FROM FacturaTabla")), QStringList{"1"});
    EXPECT_EQ(filas(deLuis, QStringLiteral("SELECT FACTURANumero FROM FacturaTabla")), QStringList{"2"});
    // A user code that could leave the company folder names no file: nothing is copied.
    sesion().UsuarioActivo = QStringLiteral("../X");
    EXPECT_FALSE(CopiaFacturasTemporal(1, 2, {}, {}, QStringLiteral("00")));
}

TEST_F(Copias, SinElFicheroDelEjercicioNoHayCopia)
{
    factura(1, "00", "10/01/2024", {{"A", "Una", 1, 1, 21}});
    ASSERT_TRUE(CopiaFacturasTemporal(1, 1, {}, {}, QStringLiteral("00")));
    // With the year's database closed, the copy has nothing to read from. It has to find that out
    // before it empties the user's file: unlike a range without documents, which empties the copy
    // and succeeds, this returns false and leaves the old rows.
    data::BaseFacturas->Close();
    EXPECT_FALSE(CopiaFacturasTemporal(1, 1, {}, {}, QStringLiteral("00")));
    // What was there stays: a failed copy changes nothing.
    EXPECT_EQ(facturasCopiadas(), QStringList{"1|00"});
}

TEST_F(Copias, AlbaranesDeOtrosTiposDeDocumento)
{
    albaran(3, "00", "10/01/2024", {{"A", "Albarán tres", 1, 1, 21}});
    albaran(3, "AB", "10/01/2024", {{"A", "Otra serie", 1, 1, 21}});
    // Number 3 exists in both series, so the series alone decides which delivery note is copied.
    ASSERT_TRUE(CopiaAlbaranesTemporal(1, 10, {}, {}, QStringLiteral("AB")));
    EXPECT_EQ(filas(*data::RutaBDAlbaranesTemporal(),
                    QStringLiteral("SELECT ALBARANNumero, ALBARANCanal FROM AlbaranesTabla")),
              QStringList{"3|AB"});
}

class Etiquetas : public Copias
{
protected:
    // The columns are number, series, parcel, parcel total, date, province and phone. Sorting by
    // the first three gives each label a fixed place in the expected list.
    static QStringList etiquetas()
    {
        return filas(*data::RutaBDEtiquetasEnvio(),
                     QStringLiteral("SELECT ETIENVIOALBNUMALB, ETIENVIOALBCANAL, ETIENVIOALBNUMBULTO, ETIENVIOALBBULTO, "
                                    "ETIENVIOALBFECHA, ETIENVIOALBPROVINCIA, ETIENVIOALBTELEFONO FROM ETIENVIOALBTAB "
                                    "ORDER BY ETIENVIOALBNUMALB, ETIENVIOALBCANAL, ETIENVIOALBNUMBULTO"));
    }
    // Sets the phone of a delivery note already stored, found by number and series; the note has
    // to be created first.
    static void telefono(double numero, const QString &serie, const QString &tel)
    {
        data::TablaAlbaranes->setIndex(QStringLiteral("AlbaranesNumIndice"));
        data::TablaAlbaranes->Seek(QStringLiteral("="), {numero, serie});
        data::TablaAlbaranes->Edit();
        data::TablaAlbaranes->setValue(QStringLiteral("ALBARANTelefonocli"), tel);
        data::TablaAlbaranes->Update();
    }
};

TEST_F(Etiquetas, UnaEtiquetaPorBultoDeCadaAlbaran)
{
    // Gives the postal code the province that the labels are expected to show.
    data::RsPOSTA->AddNew();
    data::RsPOSTA->setValue(QStringLiteral("CPOSTAL"), QStringLiteral("46200"));
    data::RsPOSTA->setValue(QStringLiteral("LOPROVI"), QStringLiteral("Valencia"));
    data::RsPOSTA->Update();
    // The last argument is the number of parcels, and there is one label for each. Fractions are
    // rounded with ties to the even number: 2.6 gives 3 labels, 2.5 gives 2 and 3.5 gives 4, while
    // the total on the label stays as stored. Zero and negative counts give no label.
    albaran(1, "00", "10/01/2024", {{"A", "Uno", 1, 1, 21}}, 3);
    albaran(1, "AB", "11/01/2024", {{"A", "Misma serie no", 1, 1, 21}}, 1);
    albaran(2, "00", "10/01/2024", {{"A", "Sin bultos", 1, 1, 21}}, 0);
    albaran(3, "00", "10/01/2024", {{"A", "Bultos negativos", 1, 1, 21}}, -2);
    albaran(4, "00", "12/01/2024", {{"A", "Dos y medio", 1, 1, 21}}, 2.6);
    albaran(5, "00", "12/01/2024", {{"A", "Mitad a par", 1, 1, 21}}, 2.5);
    albaran(6, "00", "12/01/2024", {{"A", "Mitad a par", 1, 1, 21}}, 3.5);
    albaran(9, "00", "10/01/2024", {{"A", "Fuera del rango", 1, 1, 21}}, 1);
    telefono(4, "00", QStringLiteral("+34 961 112 233")); // too long for the label

    // The range is by number alone, so both series of number 1 get labels. The phone too long for
    // its field is left empty, not cut short.
    ASSERT_TRUE(RehaceEtiquetasEnvio(1, 6));
    EXPECT_EQ(etiquetas(), (QStringList{
                               "1|00|1|3|10/01/2024|Valencia|961112233",
                               "1|00|2|3|10/01/2024|Valencia|961112233",
                               "1|00|3|3|10/01/2024|Valencia|961112233",
                               "1|AB|1|1|11/01/2024|Valencia|961112233",
                               "4|00|1|2.6|12/01/2024|Valencia|",
                               "4|00|2|2.6|12/01/2024|Valencia|",
                               "4|00|3|2.6|12/01/2024|Valencia|",
                               "5|00|1|2.5|12/01/2024|Valencia|961112233",
                               "5|00|2|2.5|12/01/2024|Valencia|961112233",
                               "6|00|1|3.5|12/01/2024|Valencia|961112233",
                               "6|00|2|3.5|12/01/2024|Valencia|961112233",
                               "6|00|3|3.5|12/01/2024|Valencia|961112233",
                               "6|00|4|3.5|12/01/2024|Valencia|961112233",
                           }));
    // Rebuilt from nothing at each print; an empty "to" reads 0 and takes none.
    ASSERT_TRUE(RehaceEtiquetasEnvio(2, 2));
    EXPECT_TRUE(etiquetas().isEmpty());
    ASSERT_TRUE(RehaceEtiquetasEnvio(1, 0));
    EXPECT_TRUE(etiquetas().isEmpty());
    // Filling twice keeps one label per delivery note, series and parcel.
    ASSERT_TRUE(RehaceEtiquetasEnvio(9, 9));
    // The label of number 9 is already there from the rebuild, so this second filling meets an
    // existing key and must not add a row.
    ASSERT_TRUE(METODIRECCIONES(9, 9));
    EXPECT_EQ(etiquetas().size(), 1);
}

TEST_F(Etiquetas, CadaUsuarioRehaceSoloSuFichero)
{
    albaran(1, "00", "10/01/2024", {{"A", "Uno", 1, 1, 21}}, 2);
    albaran(2, "00", "10/01/2024", {{"A", "Dos", 1, 1, 21}}, 1);
    sesion().UsuarioActivo = QStringLiteral("ANA");
    ASSERT_TRUE(RehaceEtiquetasEnvio(1, 1));
    const QString deAna = *data::RutaBDEtiquetasEnvio();
    // Ana's file is closed before the user changes, so that the next rebuild works on Luis's file.
    data::CierraBDEtiquetasEnvio();
    sesion().UsuarioActivo = QStringLiteral("LUIS");
    ASSERT_TRUE(RehaceEtiquetasEnvio(2, 2));
    // The labels file is named after the user alone, without the year that the invoice copy
    // carries.
    EXPECT_EQ(QFileInfo(deAna).fileName(), QStringLiteral("ETIQUETAS_ENVIO ANA.MDB"));
    EXPECT_EQ(etiquetas().size(), 1);
    EXPECT_EQ(filas(deAna, QStringLiteral("SELECT ETIENVIOALBNUMALB FROM ETIENVIOALBTAB")), (QStringList{"1", "1"}));
}

} // namespace
} // namespace torvex::reports::test
