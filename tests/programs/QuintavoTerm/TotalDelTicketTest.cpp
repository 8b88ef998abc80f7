// The ticket's total at a till of a company TORVEX's own creation path made:
// whatever road its lines come by, the sales screen, the payment window, the
// customer display and the stored ticket say one figure.
#include "programs/QuintavoTerm/FCobrar.h"
#include "programs/QuintavoTerm/FInicio.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "EntradaEnCaja.h"
#include "programs/QuintavoTerm/frmApertura.h"

#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/companias/Ofertas.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Representantes.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/Dispositivos.h"
#include "data/ventas/Albaranes.h"
#include "platform/core/Claves.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/InicioTerminal.h"
#include "support/Espera.h"
#include "support/InstalacionDePrueba.h"
#include "support/Pseudoterminal.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <vector>

using namespace torvex;
using namespace torvex::quintavo;

namespace {

// A step of the seller's: keys typed where the focus is, then Enter (a code,
// a quantity, a price, a discount; a scanner that types does the same,
// only faster); a barcode from the serial reader; the cursor put on a cell
// of a line; Delete or Esc on that line, answered Yes.
struct Paso {
    enum Tipo { Teclas, Serie, Celda, Borra, UnaMenos } tipo;
    const char *texto = "";
    int fila = 0;
    int col = 0;
};
Paso teclas(const char *t) { return {Paso::Teclas, t}; }
Paso serie(const char *barras) { return {Paso::Serie, barras}; }
Paso celda(int fila, int col) { return {Paso::Celda, "", fila, col}; }
const Paso borra{Paso::Borra};
const Paso unaMenos{Paso::UnaMenos};

// What the display shows: "\x80" is the euro sign, the one sign every amount takes.
const auto visor = test::BytesVisor;

struct Camino {
    const char *nombre;
    int modo; // 0 keyboard, 1 reader
    std::vector<Paso> pasos;
    // What the display shows after each change of the lines: the line's
    // description over the ticket's total.
    std::vector<std::pair<const char *, const char *>> visorLineas;
    const char *total;
    const char *entrega;
    const char *cambio;
    double guardado;
};

class TotalDelTicket : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pos::terminal() = pos::EstadoTerminal{};
        pos::FijaFinTerminal([this] { ++fines_; });
        test::alTerminar([] {
            pos::terminal() = pos::EstadoTerminal{};
            pos::DispositivosTerminal::actual().Cierra();
            pos::FijaFinTerminal({});
            data::CIERRABASES();
        });
        ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
        sesion().EjercicioActivo = instalacion_.ejercicio;
        // A seller who may change prices and give up to 50 points of discount.
        data::AbreBDRepresentantes();
        data::BaseRepresentantes->Execute(
            "INSERT INTO REPTABLA (REPCODIGO, REPDESCRI, REPTIPOREPRES, REPPASSWORD) VALUES (?, ?, ?, ?)",
            {QStringLiteral("0002"), QStringLiteral("Marta Ruiz"), QStringLiteral("2"),
             CifraClave(QStringLiteral("MARTA1"))});
        data::BaseRepresentantes->Execute(
            "INSERT INTO PermisosRep (USUARIO, EDITAPRECIO, EDITADESCUENTO, MAXDESCUENTO) VALUES (?, ?, ?, ?)",
            {QStringLiteral("0002"), QStringLiteral("1"), QStringLiteral("1"), 50.0});
        data::AbreBDArticulos();
        const struct {
            const char *codigo, *nombre;
            double precio;
            const char *barras;
        } articulos[] = {
            {"0000000001", "Pan de barra", 1.00, "8410000000011"},
            {"0000000002", "Sal fina", 0.35, "8410000000028"},
            {"0000000003", "Leche entera", 1.50, "8410000000035"},
            {"0000000004", "Chicle de menta", 0.70, "8410000000042"},
            {"0000000005", "Sal gorda", 0.70, "8410000000059"},
            {"0000000006", "Pilas AA", 8.00, "8410000000066"},
        };
        for (const auto &a : articulos)
            data::BaseArticulos->Execute("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, TPVPrecio, TipoIVA, "
                                         "ARTIMENSAJECODIGOBARRAS) VALUES (?, ?, ?, ?, ?)",
                                         {QString::fromLatin1(a.codigo), QString::fromUtf8(a.nombre), a.precio,
                                          QStringLiteral("1"), QString::fromLatin1(a.barras)});
        // Half price on the chewing gum.
        data::AbreBDOfertas();
        data::BaseOfertas->Execute("INSERT INTO OfertasTabla (OfCodigo, OfTipo, OfCantidad1) VALUES (?, ?, ?)",
                                   {QStringLiteral("0001"), QStringLiteral("2"), 50.0});
        data::BaseOfertas->Execute("INSERT INTO ArticulosPorOferta (OfCodigo, OfCodArticulo) VALUES (?, ?)",
                                   {QStringLiteral("0001"), QStringLiteral("0000000004")});
        // The till shows each line's description over the ticket's total,
        // and prints nothing; its group has a serial reader on COM5 and a
        // two-line display on COM6.
        data::AbreBDCajas();
        // The till and the device group are those the creation made.
        ASSERT_FALSE(data::EditaOAnadeFila(data::RsCAJASTABLA, "CAJASINDICE", {QStringLiteral("0001")}, [] {
            data::RsCAJASTABLA->setValue("CAJASARTIDOS", QStringLiteral("Total"));
            data::RsCAJASTABLA->setValue("CAJASIMPRIMETICCOBRAR", QStringLiteral("0"));
        }));
        data::AbreBDDispositivos();
        const auto puerto = [](const dao::RecordsetRef &rs, const QString &raiz, const char *com) {
            rs->setValue(raiz + "Puerto", QString::fromLatin1(com));
            rs->setValue(raiz + "Velocidad", 9600.0);
            rs->setValue(raiz + "BitsDatos", 8.0);
            rs->setValue(raiz + "Paridad", QStringLiteral("N"));
            rs->setValue(raiz + "Protocolo", 0.0);
        };
        ASSERT_TRUE(data::EditaOAnadeFila(data::RsLectorTabla, "DispLecIndice", {QStringLiteral("0001")}, [&] {
            data::RsLectorTabla->setValue("DispLecCodigo", QStringLiteral("0001"));
            data::RsLectorTabla->setValue("displecTipoConexion", QStringLiteral("Serie"));
            data::RsLectorTabla->setValue("DispLecBitsParada", QStringLiteral("1"));
            puerto(data::RsLectorTabla, "DispLec", "5");
        }));
        ASSERT_TRUE(data::EditaOAnadeFila(data::RsVisorTabla, "DispVisIndice", {QStringLiteral("0001")}, [&] {
            data::RsVisorTabla->setValue("DispVisCodigo", QStringLiteral("0001"));
            data::RsVisorTabla->setValue("DispVisModelo", QStringLiteral("4"));
            data::RsVisorTabla->setValue("DispVisNumLineas", QStringLiteral("2"));
            data::RsVisorTabla->setValue("DispVisCaracLinea", QStringLiteral("20"));
            data::RsVisorTabla->setValue("DispVisBitsParada", 1.0);
            puerto(data::RsVisorTabla, "DispVis", "6");
        }));
        ASSERT_FALSE(data::EditaOAnadeFila(data::RsGruposTabla, "DispGrpIndice", {QStringLiteral("0001")}, [] {
            data::RsGruposTabla->setValue("DispGrpLector", QStringLiteral("0001"));
            data::RsGruposTabla->setValue("DispGrpVisor", QStringLiteral("0001"));
            data::RsGruposTabla->setValue("DispGrpImpresora", QString());
        }));
        data::CIERRABASES();
        sesion() = Sesion{};
        ASSERT_TRUE(lector_.Abierto() && pantallaCliente_.Abierto());
    }

    // The till as its program starts it: the seller logs in at the start
    // window, the sales screen opens the till with what it proposes.
    PosAb *abreCaja() { return test::EntraEnLaCaja(inicio_, venta_, "0002", " marta1"); }

    // Keys as the keyboard sends them: to whatever has the focus.
    static void pulsa(Qt::Key tecla, char c = 0)
    {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        if (c)
            QTest::keyClick(foco, c);
        else
            QTest::keyClick(foco, tecla);
    }

    void da(const Paso &p)
    {
        ui::FlexGrid *g = venta_.POSREJA();
        switch (p.tipo) {
        case Paso::Teclas:
            for (const char *c = p.texto; *c; ++c)
                pulsa(Qt::Key_unknown, *c);
            pulsa(Qt::Key_Return);
            break;
        case Paso::Serie: {
            const QString antes = venta_.Totaleuro()->text();
            ASSERT_TRUE(lector_.Escribe(QByteArray(p.texto) + "\r\n"));
            ESPERA_QUE(venta_.Totaleuro()->text() != antes);
            break;
        }
        case Paso::Celda:
            g->Select(p.fila, p.col);
            break;
        case Paso::Borra:
            dialogos_.Responde(ui::vbYes);
            pulsa(Qt::Key_Delete);
            break;
        case Paso::UnaMenos:
            dialogos_.Responde(ui::vbYes);
            pulsa(Qt::Key_Escape);
            break;
        }
    }

    // What the display got since it was last read, compared byte for byte.
    void recibe(const QByteArray &esperado)
    {
        EXPECT_EQ(pantallaCliente_.Lee(int(esperado.size())).toStdString(), esperado.toStdString());
    }

    test::InstalacionDePrueba instalacion_;
    test::Pseudoterminal lector_{QStringLiteral("COM5")}, pantallaCliente_{QStringLiteral("COM6")};
    ui::DialogosGuion dialogos_;
    FInicio inicio_;
    PosAb venta_;
    int fines_ = 0;
};

// One ticket per road a line may come by, each of 1,00 and 0,35 in the end
// (and two longer ones), paid with what the seller types.
TEST_F(TotalDelTicket, CadaCaminoDeUnaLineaDaElMismoTotalEnPantallaCobroVisorYTicketGuardado)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    recibe(visor("Quintavo", "KESTRELON"));
    ui::FlexGrid *g = p->POSREJA();
    constexpr int Cant = PosAb::ColCantidad, Precio = PosAb::ColPrecio, Dto = PosAb::ColDto;
    constexpr int Cod = PosAb::ColArticulo;
    const Camino caminos[] = {
        // Code and Enter, quantity and Enter; the code's Enter shows the
        // newest line entered, which the first one has none of.
        {"tecleado", 0, {teclas("1"), teclas("1"), teclas("2"), teclas("1")},
         {{"Pan de barra", "1,00 \x80"}, {"Pan de barra", "1,00 \x80"}, {"Sal fina", "1,35 \x80"}},
         "1,35", "2,00", "0,65", 1.35},
        {"lector que teclea", 1, {teclas("8410000000011"), teclas("8410000000028")},
         {{"Pan de barra", "1,00 \x80"}, {"Sal fina", "1,35 \x80"}}, "1,35", "2,00", "0,65", 1.35},
        {"lector serie", 1, {serie("8410000000011"), serie("8410000000028")},
         {{"Pan de barra", "1,00 \x80"}, {"Sal fina", "1,35 \x80"}}, "1,35", "2,00", "0,65", 1.35},
        {"cantidad de una linea",
         1,
         {serie("8410000000011"), teclas("8410000000028"), teclas("8410000000028"), celda(2, Cant), teclas("1")},
         {{"Pan de barra", "1,00 \x80"}, {"Sal fina", "1,35 \x80"}, {"Sal fina", "1,70 \x80"},
          {"Sal fina", "1,35 \x80"}},
         "1,35", "2,00", "0,65", 1.35},
        {"una unidad menos con Esc",
         1,
         {teclas("8410000000011"), serie("8410000000028"), serie("8410000000028"), celda(2, Cod), unaMenos},
         {{"Pan de barra", "1,00 \x80"}, {"Sal fina", "1,35 \x80"}, {"Sal fina", "1,70 \x80"},
          {"Sal fina", "1,35 \x80"}},
         "1,35", "2,00", "0,65", 1.35},
        {"precio de una linea", 1, {teclas("8410000000011"), teclas("8410000000035"), celda(2, Precio), teclas("0,35")},
         {{"Pan de barra", "1,00 \x80"}, {"Leche entera", "2,50 \x80"}, {"Leche entera", "1,35 \x80"}},
         "1,35", "2,00", "0,65", 1.35},
        {"descuento de una linea", 1, {teclas("8410000000011"), teclas("8410000000059"), celda(2, Dto), teclas("50")},
         {{"Pan de barra", "1,00 \x80"}, {"Sal gorda", "1,70 \x80"}, {"Sal gorda", "1,35 \x80"}},
         "1,35", "2,00", "0,65", 1.35},
        {"oferta", 1, {teclas("8410000000011"), serie("8410000000042")},
         {{"Pan de barra", "1,00 \x80"}, {"Chicle de menta", "1,35 \x80"}}, "1,35", "2,00", "0,65", 1.35},
        {"linea borrada",
         1,
         {teclas("8410000000011"), teclas("8410000000028"), teclas("8410000000066"), celda(2, Cod), borra},
         {{"Pan de barra", "1,00 \x80"}, {"Sal fina", "1,35 \x80"}, {"Pilas AA", "9,35 \x80"},
          {"Sal fina", "1,35 \x80"}},
         "1,35", "2,00", "0,65", 1.35},
        {"lector serie, cinco lecturas",
         1,
         {serie("8410000000011"), serie("8410000000028"), serie("8410000000035"), serie("8410000000066"),
          serie("8410000000028")},
         {{"Pan de barra", "1,00 \x80"}, {"Sal fina", "1,35 \x80"}, {"Leche entera", "2,85 \x80"},
          {"Pilas AA", "10,85 \x80"}, {"Sal fina", "11,20 \x80"}},
         "11,20", "20,00", "8,80", 11.20},
        {"lector que teclea, cinco lecturas",
         1,
         {teclas("8410000000035"), teclas("8410000000066"), teclas("8410000000011"), teclas("8410000000066"),
          teclas("8410000000028")},
         {{"Leche entera", "1,50 \x80"}, {"Pilas AA", "9,50 \x80"}, {"Pan de barra", "10,50 \x80"},
          {"Pilas AA", "18,50 \x80"}, {"Sal fina", "18,85 \x80"}},
         "18,85", "20,00", "1,15", 18.85},
    };
    for (const Camino &c : caminos) {
        SCOPED_TRACE(c.nombre);
        if (p->ModoLectura() != c.modo)
            QTest::keyClick(g, Qt::Key_F2);
        ASSERT_EQ(p->ModoLectura(), c.modo);
        for (const Paso &paso : c.pasos)
            da(paso);
        EXPECT_EQ(p->Totaleuro()->text(), QString::fromLatin1(c.total) + QStringLiteral(" €"));
        EXPECT_TRUE(g->TextMatrix(1, Cod).isEmpty()) << "every line entered";

        // F5: the total asked, the amount tendered, the change.
        const double numero = p->NTic()->text().toDouble();
        QString total, entregado, pendiente, cambio;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<FCobrar *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            total = d->Label3()->text();
            QTest::keyClicks(d->Text4(), c.entrega);
            QTest::keyClick(d->Text4(), Qt::Key_Return);
            entregado = d->Text4()->text();
            pendiente = d->Text3()->text();
            cambio = d->Label9()->text();
            QTest::keyClick(d, Qt::Key_F5);
        });
        pulsa(Qt::Key_F5);
        // A desktop hands the screen its activation back when the dialog
        // goes, with the focus where it was; offscreen the test does.
        venta_.activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(&venta_));
        ASSERT_EQ(QApplication::focusWidget(), g);
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(entregado, c.entrega);
        EXPECT_EQ(pendiente, "0,00");
        EXPECT_EQ(cambio, c.cambio);

        QByteArray esperado;
        for (const auto &[uno, dos] : c.visorLineas)
            esperado += visor(uno, dos);
        esperado += visor("Total", QByteArray(c.total) + " \x80") + visor("A devolver", QByteArray(c.cambio) + " \x80") +
                    visor("Gracias", "Siguiente Cliente");
        recibe(esperado);

        // Stored paid, its header and its lines with that total.
        ASSERT_EQ(p->Estado()->text(), "0") << "paid and a new ticket on screen";
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
            "SELECT c.ALBARANTotal, c.ALBARANCampoLibreDouble5, (SELECT SUM(l.ALBARAN2ImporteTPV) FROM "
            "ALBARANESLineas l WHERE l.ALBARAN2Numero = c.ALBARANNumero AND l.ALBARAN2Canal = c.ALBARANCanal) "
            "FROM AlbaranesTabla c WHERE c.ALBARANNumero = ? AND c.ALBARANCanal = ?",
            dao::RecordsetType::Snapshot, {numero, pos::terminal().CanalCaja});
        ASSERT_TRUE(rs->hasCurrent());
        EXPECT_DOUBLE_EQ(rs->value(0).toDouble(), c.guardado);
        EXPECT_EQ(rs->value(1).toDouble(), 1);
        EXPECT_DOUBLE_EQ(rs->value(2).toDouble(), c.guardado);
        rs->Close();
    }
    EXPECT_EQ(dialogos_.Pendientes(), 0);
    EXPECT_EQ(fines_, 0);
}

// A scanner that types reads into the cell that has the keys. Once a line's
// quantity is typed the keys go back to the code, so the next barcode enters
// its article. Where a quantity waits to be typed (a weighed article read
// again, a code typed in keyboard mode) a barcode read into it is no
// quantity: no shop sells 8.410.000.000.011 units. It is refused and said,
// the quantity is asked again, and the one typed next is taken.
TEST_F(TotalDelTicket, UnCodigoLeidoSobreLaCantidadNoSeVendeComoCantidad)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    constexpr int Cant = PosAb::ColCantidad;
    if (p->ModoLectura() != 1)
        QTest::keyClick(g, Qt::Key_F2);
    ASSERT_EQ(p->ModoLectura(), 1);
    da(teclas("8410000000035"));
    da(celda(2, Cant));
    da(teclas("0,25"));
    ASSERT_EQ(p->Totaleuro()->text().toStdString(), "0,38 €");
    da(teclas("8410000000011"));
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColDescripcion).toStdString(), "Pan de barra");
    EXPECT_EQ(g->TextMatrix(3, Cant).toStdString(), "0,25");
    EXPECT_EQ(p->Totaleuro()->text().toStdString(), "1,38 €");
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'\n').toStdString();

    const auto dicho = [](const char *leido) {
        return QStringLiteral("«%1» no es una cantidad: una línea del ticket lleva menos de 100.000 unidades.\n\nSi "
                              "era un código de barras, vuelva a leerlo: el siguiente entra como artículo.")
            .arg(QLatin1String(leido));
    };
    // The milk, sold by weight, read again: its weight is asked.
    ASSERT_TRUE(lector_.Escribe("8410000000035\r\n"));
    ESPERA_QUE(g->isEditing());
    ASSERT_TRUE(g->isEditing());
    ASSERT_EQ(g->Col(), Cant);
    dialogos_.Responde(ui::vbOK);
    da(teclas("8410000000028"));
    EXPECT_EQ(dialogos_.Mensajes().join(u"\n").toStdString(), dicho("8410000000028").toStdString());
    EXPECT_EQ(p->Totaleuro()->text().toStdString(), "1,38 €");
    ASSERT_TRUE(g->isEditing()) << "the weight is asked again";
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), Cant);
    da(teclas("0,5"));
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(3, Cant).toStdString(), "0,75");
    EXPECT_EQ(p->Totaleuro()->text().toStdString(), "2,13 €");
    // The most a line sells is still taken.
    da(celda(3, Cant));
    da(teclas("99999,99"));
    EXPECT_EQ(g->TextMatrix(3, Cant).toStdString(), "99.999,99");
    EXPECT_EQ(p->Totaleuro()->text().toStdString(), "150.000,99 €");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_EQ(p->ModoLectura(), 0);
    dialogos_.Limpia();
    dialogos_.Responde(ui::vbOK);
    da(teclas("2"));
    ASSERT_TRUE(g->isEditing());
    da(teclas("8410000000028"));
    EXPECT_EQ(dialogos_.Mensajes().join(u"\n").toStdString(), dicho("8410000000028").toStdString());
    ASSERT_TRUE(g->isEditing()) << "the quantity is asked again";
    EXPECT_EQ(g->Col(), Cant);
    da(teclas("2"));
    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColDescripcion).toStdString(), "Sal fina");
    EXPECT_EQ(g->TextMatrix(2, Cant).toStdString(), "2,00");
    EXPECT_EQ(p->Totaleuro()->text().toStdString(), "150.001,69 €");
    EXPECT_EQ(dialogos_.Pendientes(), 0);
}

// Every total to the cent, whatever its size: two lines of 99.999 units at
// 99.999.999,99 make 19.999.799.998.000,02 on the screen, in the payment
// window, its change and the stored ticket.
TEST_F(TotalDelTicket, ElTotalDeLineasMuyGrandesVaAlCentimo)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    if (p->ModoLectura() != 1)
        QTest::keyClick(g, Qt::Key_F2);
    for (const char *barras : {"8410000000066", "8410000000035"}) {
        da(celda(1, PosAb::ColArticulo));
        da(teclas(barras));
        da(celda(2, PosAb::ColCantidad));
        da(teclas("99999"));
        da(celda(2, PosAb::ColPrecio));
        da(teclas("99999999,99"));
    }
    ASSERT_EQ(g->Rows(), 4);
    for (int f = 2; f <= 3; ++f)
        EXPECT_EQ(g->TextMatrix(f, PosAb::ColImporte).toStdString(), "9.999.899.999.000,01");
    EXPECT_EQ(p->Totaleuro()->text().toStdString(), "19.999.799.998.000,02 €");
    const double numero = p->NTic()->text().toDouble();
    QString total, cambio;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<FCobrar *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        total = d->Label3()->text();
        QTest::keyClicks(d->Text4(), "20000000000000");
        QTest::keyClick(d->Text4(), Qt::Key_Return);
        cambio = d->Label9()->text();
        QTest::keyClick(d, Qt::Key_F5);
    });
    pulsa(Qt::Key_F5);
    EXPECT_EQ(total.toStdString(), "19.999.799.998.000,02");
    EXPECT_EQ(cambio.toStdString(), "200.001.999,98");
    dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
        "SELECT ALBARANTotal FROM AlbaranesTabla WHERE ALBARANNumero = ? AND ALBARANCanal = ?",
        dao::RecordsetType::Snapshot, {numero, pos::terminal().CanalCaja});
    ASSERT_TRUE(rs->hasCurrent());
    EXPECT_EQ(QString::number(rs->value(0).toDouble(), 'f', 2), "19999799998000.02");
    rs->Close();
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'\n').toStdString();
}

// A card pays what the ticket costs and gives no change: 19,23 typed on a
// ticket of 16,00 paid by card takes the ticket's total and says so, and
// neither the window nor the display shows any change. Cash still gives it.
TEST_F(TotalDelTicket, UnaTarjetaCobraElTotalYNoDaCambio)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    recibe(visor("Quintavo", "KESTRELON"));
    ui::FlexGrid *g = p->POSREJA();
    if (p->ModoLectura() != 1)
        QTest::keyClick(g, Qt::Key_F2);
    const struct {
        const char *forma;
        const char *entrega, *cambio;
        const char *dicho; // "" nothing
        QByteArray visorCobro; // what the display shows from the total on
    } casos[] = {
        {"0006", "16,00", "0,00",
         "Un pago con «0006 - Tarjeta (Paga y Señal)» no da cambio: se cobra el total del ticket, 16,00 €.",
         visor("Total", "16,00 \x80") + visor("Gracias", "Siguiente Cliente")},
        {"0001", "19,23", "3,23", "",
         visor("Total", "16,00 \x80") + visor("A devolver", "3,23 \x80") + visor("Gracias", "Siguiente Cliente")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.forma);
        da(serie("8410000000066"));
        da(serie("8410000000066"));
        recibe(visor("Pilas AA", "8,00 \x80") + visor("Pilas AA", "16,00 \x80"));
        const double numero = p->NTic()->text().toDouble();
        dialogos_.Limpia();
        if (*c.dicho)
            dialogos_.Responde(ui::vbOK);
        QString entregado, cambio;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<FCobrar *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->Combo1()->setFocus();
            for (int i = 0; i < 5 && !d->Combo1()->currentText().startsWith(QLatin1String(c.forma)); ++i)
                QTest::keyClick(d->Combo1(), Qt::Key_Down);
            for (int i = 0; i < 5 && !d->Combo1()->currentText().startsWith(QLatin1String(c.forma)); ++i)
                QTest::keyClick(d->Combo1(), Qt::Key_Up);
            d->Text4()->setFocus();
            QTest::keyClicks(d->Text4(), "19,23");
            QTest::keyClick(d->Text4(), Qt::Key_Return);
            entregado = d->Text4()->text();
            cambio = d->Label9()->text();
            QTest::keyClick(d, Qt::Key_F5);
        });
        pulsa(Qt::Key_F5);
        venta_.activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(&venta_));
        EXPECT_EQ(entregado.toStdString(), c.entrega);
        EXPECT_EQ(cambio.toStdString(), c.cambio);
        EXPECT_EQ(dialogos_.Mensajes().join(u"\n").toStdString(), c.dicho);
        recibe(c.visorCobro);
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
            "SELECT ALBARANNumFPAGO, ALBARANTotal FROM AlbaranesTabla WHERE ALBARANNumero = ? AND ALBARANCanal = ?",
            dao::RecordsetType::Snapshot, {numero, pos::terminal().CanalCaja});
        ASSERT_TRUE(rs->hasCurrent());
        EXPECT_EQ(rs->value(0).toString().toStdString(), c.forma);
        EXPECT_EQ(rs->value(1).toDouble(), 16);
        rs->Close();
    }
}

// What is handed over gives its change however its box is left: by Tab, by
// a click elsewhere, or by F5 or Aceptar with the keys still in it. The
// window, the display and the stored ticket say the same.
TEST_F(TotalDelTicket, LoEntregadoDaSuCambioComoSeaQueSeDejeSuCaja)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    recibe(visor("Quintavo", "KESTRELON"));
    ui::FlexGrid *g = p->POSREJA();
    if (p->ModoLectura() != 1)
        QTest::keyClick(g, Qt::Key_F2);
    const struct {
        const char *salida;
        std::function<void(FCobrar *)> deja;
        bool acepta; // the way out accepts the payment itself
    } salidas[] = {
        {"Tab", [](FCobrar *d) { QTest::keyClick(d->Text4(), Qt::Key_Tab); }, false},
        {"clic",
         [](FCobrar *d) {
             QTest::mouseClick(d->Combo1(), Qt::LeftButton);
             if (QWidget *lista = QApplication::activePopupWidget())
                 lista->close();
         },
         false},
        {"F5", [](FCobrar *d) { QTest::keyClick(d->Text4(), Qt::Key_F5); }, true},
        {"Aceptar", [](FCobrar *d) { QTest::mouseClick(d->findChild<QLabel *>("Label18"), Qt::LeftButton); }, true},
    };
    for (const auto &s : salidas) {
        SCOPED_TRACE(s.salida);
        da(serie("8410000000066"));
        da(serie("8410000000066"));
        recibe(visor("Pilas AA", "8,00 \x80") + visor("Pilas AA", "16,00 \x80"));
        const double numero = p->NTic()->text().toDouble();
        QString dejada, cerrada;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<FCobrar *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            const auto cifras = [d] {
                return d->Text4()->text() + u'|' + d->Text3()->text() + u'|' + d->Label9()->text();
            };
            QObject::connect(d, &QDialog::finished, d, [&cerrada, cifras] { cerrada = cifras(); });
            ASSERT_TRUE(QTest::qWaitFor([d] { return d->isActiveWindow() && d->Text4()->hasFocus(); },
                                        torvex::test::kEsperaMaxima));
            QTest::keyClicks(d->Text4(), "20");
            s.deja(d);
            if (!s.acepta) {
                dejada = cifras();
                QTest::keyClick(d, Qt::Key_F5);
            }
        });
        pulsa(Qt::Key_F5);
        venta_.activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(&venta_));
        if (!s.acepta)
            EXPECT_EQ(dejada.toStdString(), "20,00|0,00|4,00");
        EXPECT_EQ(cerrada.toStdString(), "20,00|0,00|4,00");
        recibe(visor("Total", "16,00 \x80") + visor("A devolver", "4,00 \x80") + visor("Gracias", "Siguiente Cliente"));
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
            "SELECT ALBARANTotal, ALBARANCampoLibreDouble5 FROM AlbaranesTabla WHERE ALBARANNumero = ? AND "
            "ALBARANCanal = ?",
            dao::RecordsetType::Snapshot, {numero, pos::terminal().CanalCaja});
        ASSERT_TRUE(rs->hasCurrent());
        EXPECT_EQ(rs->value(0).toDouble(), 16);
        EXPECT_EQ(rs->value(1).toDouble(), 1) << "paid";
        rs->Close();
    }
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'\n').toStdString();
}

} // namespace
