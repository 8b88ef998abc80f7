// A remittance on a company TORVEX made, through the portfolio window: a
// credit note's receipts ticked with their invoice's stay out of it, and
// the window, the bank file and the entries say the same total; a receipt
// that comes back unpaid is owed once and posted; one the bank cannot charge
// is named before the file is written and leaves the remittance.

#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/PlanContable.h"
#include "data/companias/RecibosCartera.h"
#include "data/empresa/Apuntes.h"
#include "data/maestros/Clientes.h"
#include "finance/cartera/FicheroRemesa.h"
#include "finance/cartera/cartera.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "resources/Recursos.h"
#include "session/empresa/EMPRESA.h"
#include "session/mando/ValoresMando.h"
#include "support/InstalacionDePrueba.h"
#include "support/Espera.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace torvex;
using namespace torvex::finance;
using ui::FlexGrid;

namespace {

void anade(const dao::RecordsetRef &rs, const QVariantMap &valores)
{
    rs->AddNew();
    for (auto it = valores.begin(); it != valores.end(); ++it)
        rs->setValue(it.key(), it.value());
    rs->Update();
}

// The company as TORVEX made it, opened in this process, with a bank for
// collection and discount and one customer's invoice of four instalments
// (478,49) beside a credit note of two (-51,73 each). The day is 19/12/2026.
class RemesaEnInstalacion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FijaAhora(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
        recursos::InstalaRecursos();
        instalacion.AbreEnEsteProceso();
        session::mando().PaginaInicialCartera = 0;
        anade(data::RsENTIDAD, {{"ENTCODIGO", "0002"}, {"ENTDESCRI", "Banco del Ebro"},
                                {"ENTCTACONTABLE", 5720000002.0}, {"ENTCTARIESGO", "4310000002"},
                                {"ENTCTARIESGODTO", "5208000002"}, {"ENTRIESGOSCONCED", 0.0},
                                {"ENTENTIDAD", "2085"}, {"ENTSUCURSAL", "0100"}, {"ENTDIGCONT", "51"},
                                {"ENTCUENTA", "0123456789"},
                                {"ENTORDENANIF", "B46000001"}, {"ENTORDENASUFIJO", "001"},
                                {"ENTORDENANOMBRE", "Comercial Pena"}, {"ENTPRESENNIF", "B46000001"},
                                {"ENTPRESENSUFIJO", "001"}, {"ENTPRESENNOMBRE", "Comercial Pena"}});
        for (const char *c : {"5720000002", "4310000002", "5208000002", "4300000042"})
            if (!data::BuscaFila(data::Rscta, "indcta", {QString::fromLatin1(c)}))
                anade(data::Rscta, {{"numcuenta", QString::fromLatin1(c)}, {"titulodelacuenta", "Cuenta"}});
        anade(data::RsClientesTabla,
              {{"CliCodigo", "0000000042"}, {"CliNombre", "Ferretería Núñez"}, {"CliPGC", 4300000042.0}});
        const struct {
            const char *numero;
            double factura, importe;
        } recibos[] = {{"1", 1, 60.17}, {"2", 1, 118.32}, {"3", 2, -51.73},
                       {"4", 2, -51.73}, {"5", 1, 150.00}, {"6", 1, 150.00}};
        for (const auto &r : recibos)
            anade(data::RsACUCARTERATABLA,
                  {{"ACUCARTERAEJERCICIO", "2026"}, {"ACUCARTERACODIGO", "0001"},
                   {"ACUCARTERANUMRECIBO", QString::fromLatin1(r.numero)},
                   {"ACUCARTERAFECHARECIBO", QDate(2026, 12, 1)}, {"ACUCARTERAFACTURA", r.factura},
                   {"ACUCARTERAFECHAFACTURA", QDate(2026, 12, 1)}, {"ACUCARTERAVENCIMIENTO", QDate(2026, 12, 31)},
                   {"ACUCARTERACODIGOCLIENTE", "0000000042"}, {"ACUCARTERADESCRICLIENTE", "Ferretería Núñez"},
                   {"ACUCARTERAIMPORTE", r.importe}, {"ACUCARTERAIMPPAGADO", 0.0},
                   {"ACUCARTERAIMPPENDIENTE", r.importe}, {"ACUCARTERAESRECIBO", "1"},
                   {"ACUCARTERABANCO", ""}, {"ACUCARTERAENTIDAD", "2100"}, {"ACUCARTERASUCURSAL", "0418"},
                   {"ACUCARTERADIGITO", "45"}, {"ACUCARTERACUENTA", "0200051332"},
                   {"ACUCARTERANIFCLIENTE", "B98765432"}});
        w = std::make_unique<cartera>();
        w->resize(1150, 720);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(torvex::test::EsperaActiva(w.get()));
    }
    void TearDown() override { w.reset(); }

    FlexGrid &grid() const { return *w->APEGAR(); }
    void marca(int fila)
    {
        grid().Select(fila, 11);
        QTest::keyClick(&grid(), Qt::Key_Space);
    }
    void pulsa(const char *item) { w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QString::fromLatin1(item))); }
    int fila(cartera::Fila tipo, const QString &numero = QString()) const
    {
        for (int f = 2; f < grid().Rows(); ++f)
            if (w->TipoDeFila(f) == tipo && (numero.isEmpty() || grid().TextMatrix(f, 0).trimmed() == numero))
                return f;
        return -1;
    }
    // Every journal line: entry, account, debit, credit (in the books' units).
    static QStringList lineas()
    {
        QStringList out;
        dao::RecordsetRef q = data::BaseApuntes->OpenRecordset(
            "SELECT NumeroAsiento, CuentaAsiento, DebeAsiento, HaberAsiento FROM lineaapunte ORDER BY NumeroAsiento, "
            "NumeroLinea",
            dao::RecordsetType::Snapshot);
        for (; !q->eof(); q->MoveNext())
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(q->value(0).toString(), q->value(1).toString(), QString::number(q->value(2).toDouble(), 'f', 2),
                            QString::number(q->value(3).toDouble(), 'f', 2));
        return out;
    }
    static double suma(const QStringList &l, const QString &cuenta, int columna)
    {
        double t = 0;
        for (const QString &s : l)
            if (s.section('|', 1, 1) == cuenta)
                t += s.section('|', columna, columna).toDouble();
        return t;
    }
    // Ticks all six, sends them for discount, and the remittance's number.
    QString remesa()
    {
        for (int f = 2; f < grid().Rows(); ++f)
            marca(f);
        guion.Responde(ui::vbOK).Responde(ui::vbOK);
        pulsa("REMESACLIENT");
        return w->NumeroRemesaEnCurso;
    }

    test::InstalacionDePrueba instalacion;
    ui::DialogosGuion guion;
    std::unique_ptr<cartera> w;
};

TEST_F(RemesaEnInstalacion, LosRecibosDeUnAbonoQuedanFueraYLoDiceLaVerdad)
{
    ASSERT_EQ(grid().Rows(), 8) << "six receipts under the two title rows";
    for (int f = 2; f < grid().Rows(); ++f)
        marca(f);
    EXPECT_EQ(w->Label10()->text(), "478,49") << "the credits are not what the bank is asked";
    guion.Responde(ui::vbOK).Responde(ui::vbOK);
    pulsa("REMESACLIENT");
    ASSERT_EQ(w->NumeroRemesaEnCurso, "1") << guion.Mensajes().join('|').toStdString();
    ASSERT_EQ(guion.Mensajes().size(), 2);
    EXPECT_EQ(guion.Mensajes()[0],
              "Los recibos siguientes son abonos al cliente (importe negativo): el banco no los cobra, siguen "
              "pendientes en la cartera y no se incluyen en la remesa: 3, 4.");
    EXPECT_TRUE(guion.Mensajes()[1].startsWith("Se ha generado la remesa 1 del banco 0002: 4 recibo(s), 478,49."))
        << guion.Mensajes()[1].toStdString();
    guion.Limpia();
    // The credits are still open in the list, outside any remittance.
    EXPECT_EQ(grid().Rows(), 4);
    for (int f = 2; f < 4; ++f) {
        EXPECT_EQ(grid().TextMatrix(f, 10), "-51,73");
        EXPECT_TRUE(data::BuscaFila(data::RsACUCARTERATABLA, "ACUCARTERINDICE",
                                    {"2026", "0001", 2.0, grid().TextMatrix(f, 0).trimmed()}));
        EXPECT_TRUE(data::RsACUCARTERATABLA->value("ACUCARTERARNUMREMESAS").isNull());
    }

    // The entries: the discount risk debited and the customer credited
    // 478,49, which the journal keeps as 79.614,04 pesetas (at 166,386).
    const QStringList l = lineas();
    EXPECT_EQ(l.size(), 8) << l.join('\n').toStdString();
    EXPECT_NEAR(suma(l, "5208000002", 2), 79614.04, 0.02);
    EXPECT_NEAR(suma(l, "4300000042", 3), 79614.04, 0.02);

    // The bank file asks the same.
    w->EligeGrupo(3);
    const int r = fila(cartera::Fila::Remesa, "1");
    ASSERT_GE(r, 2);
    EXPECT_EQ(grid().TextMatrix(r, 8), "478,49");
    grid().setIsCollapsed(r, FlexGrid::OutlineExpanded);
    marca(r);
    guion.Responde(ui::vbOK);
    pulsa("DISCOB3");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    QFile fichero(sesion().CarpetaEmpresa + NombreFicheroRemesa("1", "0002", sesion().EmpresaActiva));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly)) << guion.Mensajes().join('\n').toStdString();
    const QList<QByteArray> registros = fichero.readAll().split('\n');
    QList<QByteArray> cargos, totales;
    for (const QByteArray &reg : registros) {
        if (reg.startsWith("56"))
            cargos << reg;
        if (reg.startsWith("58"))
            totales << reg;
    }
    ASSERT_EQ(cargos.size(), 4);
    ASSERT_EQ(totales.size(), 1);
    EXPECT_TRUE(totales[0].contains("0000047849")) << totales[0].toStdString();
    for (const QByteArray &c : cargos)
        EXPECT_FALSE(c.contains("0000005173")) << c.toStdString();
}

TEST_F(RemesaEnInstalacion, UnReciboImpagadoSeCuentaUnaVezYSeContabiliza)
{
    ASSERT_EQ(remesa(), "1") << guion.Mensajes().join('|').toStdString();
    guion.Limpia();
    const int antes = lineas().size();
    w->EligeGrupo(3);
    const int r = fila(cartera::Fila::Remesa, "1");
    ASSERT_GE(r, 2);
    grid().setIsCollapsed(r, FlexGrid::OutlineExpanded);
    const int recibo = fila(cartera::Fila::ReciboRemesa, "1");
    ASSERT_GT(recibo, r);
    grid().Select(recibo, 0);
    w->RECIBOIMPAGADO();
    w->SELECCIONREMESAS();
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join('\n').toStdString();

    // Out of the remittance's open total, into the unpaid portfolio once.
    const int r2 = fila(cartera::Fila::Remesa, "1");
    ASSERT_GE(r2, 2);
    EXPECT_EQ(grid().TextMatrix(r2, 8), "478,49") << "what the bank was sent";
    EXPECT_EQ(grid().TextMatrix(r2, 10), "418,32");
    dao::RecordsetRef q = data::BaseRecibosCartera->OpenRecordset(
        "SELECT ACUCARTERACODIGO, ACUCARTERAIMPPENDIENTE FROM ACUCARTERATABLA WHERE ACUCARTERACODIGO = '0004'",
        dao::RecordsetType::Snapshot);
    ASSERT_FALSE(q->eof());
    EXPECT_DOUBLE_EQ(q->value(1).toDouble(), 60.17);
    q->MoveNext();
    EXPECT_TRUE(q->eof());
    q->Close();

    // Its entry: the customer owes it again, the discount risk it left
    // (60,17 kept as 10.011,45 pesetas).
    const QStringList l = lineas().mid(antes);
    ASSERT_EQ(l.size(), 2) << l.join('\n').toStdString();
    EXPECT_EQ(l[0].section('|', 1), "4300000042|10011.45|0.00");
    EXPECT_EQ(l[1].section('|', 1), "5208000002|0.00|10011.45");
    EXPECT_EQ(l[0].section('|', 0, 0), l[1].section('|', 0, 0)) << "one entry";

    // Marked again, nothing more.
    const int impagado = fila(cartera::Fila::ReciboImpagado, "1");
    if (impagado < 0)
        grid().setIsCollapsed(r2, FlexGrid::OutlineExpanded);
    const int otra = fila(cartera::Fila::ReciboImpagado, "1");
    ASSERT_GT(otra, r2);
    grid().Select(otra, 0);
    w->RECIBOIMPAGADO();
    EXPECT_EQ(lineas().size(), antes + 2);
}

// The bank file's presenter (5180) and ordering party (5380) when the bank's
// "Soporte Magnético" tab was left blank: the company's tax id and name,
// typed in the company window, and the account on the bank's card fill them;
// a file that would still lack one is refused, naming what to fill in and
// where, and nothing is written or marked.
TEST_F(RemesaEnInstalacion, ElFicheroDelBancoNombraALaEmpresaYSuCuenta)
{
    const QString falta = QStringLiteral("No se ha generado el fichero de la remesa 1 del banco 0002: le falta %1.");
    // The company's name as the bank reads it: in capitals, its ñ as byte 164.
    const QByteArray nombre = QByteArray("COMERCIAL PE\xa4" "A, S.L.").leftJustified(40, ' ');
    const struct {
        const char *caso;
        const char *nif;       // typed in the company window
        const char *cuenta[4]; // the bank card's account
        QString aviso;         // empty: written
    } casos[] = {
        {"sin NIF", "", {"2085", "0100", "51", "0123456789"},
         falta.arg(QStringLiteral("el CIF/NIF del ordenante y del presentador: escríbalo en Archivo → Empresas "
                                  "(«CIF/NIF:») o en la pestaña «Soporte Magnético» del banco 0002 (Archivo → "
                                  "Datos financieros → Entidades bancarias)"))},
        {"sin cuenta", "B46000001", {"2085", "", "", ""},
         falta.arg(QStringLiteral("la cuenta que abona el banco (sucursal, D.C. y cuenta): escríbala en la "
                                  "pestaña «General» del banco 0002 (Archivo → Datos financieros → Entidades "
                                  "bancarias: «Entidad:», «Sucursal:», «D.C.» y «Cta.:») o en su pestaña "
                                  "«Soporte Magnético»"))},
        {"de la empresa y del banco", "B46000001", {"2085", "0100", "51", "0123456789"}, {}},
    };
    ASSERT_EQ(remesa(), "1") << guion.Mensajes().join('|').toStdString();
    const QString ruta = sesion().CarpetaEmpresa + NombreFicheroRemesa("1", "0002", sesion().EmpresaActiva);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        {
            session::EMPRESA e;
            e.Caja("Text14")->setText(instalacion.empresa);
            e.CARGAEMPRESA();
            e.Caja("Text1")->setText(QString::fromLatin1(c.nif));
            e.Comando("GRABAR");
        }
        ASSERT_TRUE(data::BuscaFila(data::RsENTIDAD, "ENTIDADINDICE", {"0002"}));
        data::GrabaFila(data::RsENTIDAD, [&] {
            data::RsENTIDAD->Edit();
            for (const char *campo : {"ENTORDENANIF", "ENTORDENASUFIJO", "ENTORDENANOMBRE", "ENTPRESENNIF",
                                      "ENTPRESENSUFIJO", "ENTPRESENNOMBRE"})
                data::RsENTIDAD->setValue(campo, QVariant());
            const char *const cuenta[] = {"ENTENTIDAD", "ENTSUCURSAL", "ENTDIGCONT", "ENTCUENTA"};
            for (int i = 0; i < 4; ++i)
                data::RsENTIDAD->setValue(cuenta[i], QString::fromLatin1(c.cuenta[i]));
        });
        guion.Limpia();
        w->EligeGrupo(3);
        const int r = fila(cartera::Fila::Remesa, "1");
        ASSERT_GE(r, 2);
        marca(r);
        guion.Responde(ui::vbOK);
        pulsa("DISCOB3");
        QFile fichero(ruta);
        if (!c.aviso.isEmpty()) {
            EXPECT_FALSE(fichero.exists());
            EXPECT_EQ(guion.Mensajes(), QStringList{c.aviso});
            w->EligeGrupo(3);
            EXPECT_GE(fila(cartera::Fila::Remesa, "1"), 2) << "still to send";
            continue;
        }
        ASSERT_TRUE(fichero.open(QIODevice::ReadOnly)) << guion.Mensajes().join('\n').toStdString();
        const QList<QByteArray> registros = fichero.readAll().split('\n');
        ASSERT_GE(registros.size(), 2);
        EXPECT_EQ(registros[0], "5180B46000001000191226" + QByteArray(6, ' ') + nombre + QByteArray(20, ' ')
                                    + "20850100" + QByteArray(66, ' ') + '\r');
        EXPECT_EQ(registros[1], "5380B46000001000191226311226" + nombre + "20850100510123456789" + QByteArray(8, ' ')
                                    + "01" + QByteArray(64, ' ') + '\r');
    }
}

// Remittance 1 shows two receipts and 92,51; the one of 15,78 is of a
// customer with no bank account, which the bank cannot charge. The user is
// told so before any file is written: "No" leaves everything as it was;
// "Sí" writes the file with the other receipt alone, and the receipt leaves
// the remittance, open again in the portfolio with an entry that undoes its
// remittance's one, so that the remittance, its risk account and the file
// all say 76,73. The charge date proposed, 20/01/2027, was the leaving
// receipt's due date: the file charges on the other's, 31/12/2026.
TEST_F(RemesaEnInstalacion, UnReciboQueElBancoNoPuedeCargarSeDiceAntesYSaleDeLaRemesa)
{
    data::BaseRecibosCartera->Execute("DELETE FROM ACUCARTERATABLA");
    anade(data::RsClientesTabla, {{"CliCodigo", "0000000043"}, {"CliNombre", "Bar Sin Banco"}, {"CliPGC", 4300000043.0}});
    if (!data::BuscaFila(data::Rscta, "indcta", {"4300000043"}))
        anade(data::Rscta, {{"numcuenta", "4300000043"}, {"titulodelacuenta", "Cuenta"}});
    const struct {
        const char *numero, *cliente, *nombre;
        double factura, importe;
        const char *cuenta[4];
        QDate vence;
    } recibos[] = {{"7", "0000000042", "Ferretería Núñez", 3, 76.73, {"2100", "0418", "45", "0200051332"}, {2026, 12, 31}},
                   {"8", "0000000043", "Bar Sin Banco", 4, 15.78, {"", "", "", ""}, {2027, 1, 20}}};
    for (const auto &r : recibos)
        anade(data::RsACUCARTERATABLA,
              {{"ACUCARTERAEJERCICIO", "2026"}, {"ACUCARTERACODIGO", "0001"},
               {"ACUCARTERANUMRECIBO", QString::fromLatin1(r.numero)}, {"ACUCARTERAFECHARECIBO", QDate(2026, 12, 1)},
               {"ACUCARTERAFACTURA", r.factura}, {"ACUCARTERAFECHAFACTURA", QDate(2026, 12, 1)},
               {"ACUCARTERAVENCIMIENTO", r.vence}, {"ACUCARTERACODIGOCLIENTE", QString::fromLatin1(r.cliente)},
               {"ACUCARTERADESCRICLIENTE", QString::fromUtf8(r.nombre)}, {"ACUCARTERAIMPORTE", r.importe},
               {"ACUCARTERAIMPPAGADO", 0.0}, {"ACUCARTERAIMPPENDIENTE", r.importe}, {"ACUCARTERAESRECIBO", "1"},
               {"ACUCARTERACANAL", "00"}, {"ACUCARTERABANCO", ""},
               {"ACUCARTERAENTIDAD", QString::fromLatin1(r.cuenta[0])},
               {"ACUCARTERASUCURSAL", QString::fromLatin1(r.cuenta[1])},
               {"ACUCARTERADIGITO", QString::fromLatin1(r.cuenta[2])},
               {"ACUCARTERACUENTA", QString::fromLatin1(r.cuenta[3])}, {"ACUCARTERANIFCLIENTE", "B98765432"}});
    const auto clientes = [&] {
        for (ui::SideBarGroup *g : w->SSListBar1()->GroupList())
            if (g->Caption() == QLatin1String("Clientes"))
                w->EligeGrupo(g->Index());
    };
    clientes();
    ASSERT_EQ(grid().Rows(), 4) << "the two receipts";
    marca(2);
    marca(3);
    guion.Responde(ui::vbOK);
    pulsa("REMESACLIENT");
    ASSERT_EQ(w->NumeroRemesaEnCurso, "1") << guion.Mensajes().join('|').toStdString();
    const int antes = lineas().size();
    const QString ruta = sesion().CarpetaEmpresa + NombreFicheroRemesa("1", "0002", sesion().EmpresaActiva);
    const auto generaDisco = [&](int respuesta) {
        w->EligeGrupo(3);
        const int r = fila(cartera::Fila::Remesa, "1");
        ASSERT_GE(r, 2);
        EXPECT_EQ(grid().TextMatrix(r, 8), "92,51");
        grid().setIsCollapsed(r, FlexGrid::OutlineExpanded);
        marca(r);
        guion.Limpia();
        guion.Responde(respuesta).Responde(ui::vbOK);
        pulsa("DISCOB3");
    };
    const QString pregunta = QStringLiteral(
        "La remesa 1 del banco 0002 tiene recibos que no pueden ir en su fichero:\n"
        "  recibo 8 de la factura 4 de la serie 00, de Bar Sin Banco, 15,78: no tiene cuenta bancaria del cliente a "
        "la que cargarlo\n"
        "Si genera el fichero sin ellos, salen de la remesa y vuelven a la cartera pendientes de cobro, con el asiento "
        "que anula el de la remesa; la remesa y su fichero quedan en 76,73 (1 recibo(s)). ¿Genera el fichero sin ellos?");

    // Asked before anything is written; "No" writes and marks nothing.
    generaDisco(ui::vbNo);
    ASSERT_FALSE(guion.Peticiones().isEmpty());
    EXPECT_EQ(guion.Peticiones()[0].texto, pregunta);
    EXPECT_EQ(guion.Peticiones()[0].botonPorDefecto, 2);
    EXPECT_EQ(guion.Peticiones().size(), 1) << guion.Mensajes().join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(ruta));
    w->EligeGrupo(3);
    EXPECT_GE(fila(cartera::Fila::Remesa, "1"), 2) << "still waiting for its file";
    EXPECT_EQ(lineas().size(), antes);

    // "Sí": the file asks what the remittance now holds.
    generaDisco(ui::vbYes);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    ASSERT_EQ(guion.Mensajes().size(), 2) << guion.Mensajes().join('\n').toStdString();
    EXPECT_EQ(guion.Mensajes()[0], pregunta);
    EXPECT_TRUE(guion.Mensajes()[1].contains("(remesa 1 del banco 0002, cargo el 31/12/2026)"))
        << guion.Mensajes()[1].toStdString();
    QFile fichero(ruta);
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    QList<QByteArray> cargos, totales;
    for (const QByteArray &reg : fichero.readAll().split('\n')) {
        if (reg.startsWith("53"))
            EXPECT_EQ(reg.mid(16, 12), "191226311226") << "remittance and charge dates";
        if (reg.startsWith("56"))
            cargos << reg;
        if (reg.startsWith("58") || reg.startsWith("59"))
            totales << reg.mid(88, 10);
    }
    ASSERT_EQ(cargos.size(), 1);
    EXPECT_EQ(cargos[0].mid(88, 10), "0000007673");
    EXPECT_EQ(totales, (QList<QByteArray>{"0000007673", "0000007673"}));

    const int r = fila(cartera::Fila::RemesaEnviada, "1");
    ASSERT_GE(r, 2);
    EXPECT_EQ(grid().TextMatrix(r, 8), "76,73");
    EXPECT_EQ(grid().TextMatrix(r, 10), "76,73");
    grid().setIsCollapsed(r, FlexGrid::OutlineExpanded);
    EXPECT_GT(fila(cartera::Fila::ReciboRemesa, "7"), r);
    EXPECT_LT(fila(cartera::Fila::ReciboRemesa, "8"), 0) << "no longer in the remittance";
    clientes();
    ASSERT_EQ(grid().Rows(), 3);
    EXPECT_EQ(grid().TextMatrix(2, 0).trimmed(), "8") << "open again in the customers' portfolio";
    EXPECT_EQ(grid().TextMatrix(2, 10), "15,78");

    // Its entry undoes the remittance's one: the customer owes it again,
    // the discount risk keeps 76,73 (12.766,80 pesetas of 92,51's 15.392,37).
    const QStringList l = lineas();
    const QStringList nuevas = l.mid(antes);
    ASSERT_EQ(nuevas.size(), 2) << nuevas.join('\n').toStdString();
    EXPECT_EQ(nuevas[0].section('|', 1), "4300000043|2625.57|0.00");
    EXPECT_EQ(nuevas[1].section('|', 1), "5208000002|0.00|2625.57");
    EXPECT_NEAR(suma(l, "5208000002", 2) - suma(l, "5208000002", 3), 12766.80, 0.02);
}

} // namespace
