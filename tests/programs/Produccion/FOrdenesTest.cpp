#include "ProgramaProduccion.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/Stocks.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Escandallos.h"
#include "data/produccion/MProduccion.h"
#include "data/produccion/OrdenesProduccion.h"
#include "platform/core/Sesion.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/registry/Registro.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/grid/FlexGrid.h"
#include "platform/report/DocumentoInforme.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Albaranes.h"
#include "programs/Produccion/AlbaranOrden.h"
#include "documents/carga/AperturaDocumento.h"
#include "documents/flujo/BorradoDocumento.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "programs/Produccion/FIpProd.h"
#include "programs/Produccion/FOrdenes.h"
#include "programs/Produccion/IMFACProduccion.h"
#include "platform/core/Reloj.h"
#include "programs/Produccion/PerfilImpresion.h"
#include "reports/dialogo/LISTA.h"
#include "session/usuarios/TempPension.h"
#include "session/inicio/EstadoSesion.h"
#include "session/principal/OpcionesEmpresa.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "documents/ventana/IMFAC.h"
#include "data/companias/Empresas.h"
#include "programs/Produccion/ProdMain.h"
#include "resources/Recursos.h"
#include "support/CasosIva.h"
#include "support/StockDeArticulos.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <QTabWidget>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace torvex;

namespace {

// A code typed in a cell, its edit ended as the user ends it: the grid
// fills it out, then the window reads it.
void escribeCodigo(ui::FlexGrid *g, int fila, int col, const QString &codigo)
{
    g->Select(fila, col);
    ASSERT_TRUE(g->EditCell()) << fila << "," << col;
    g->setEditText(codigo);
    ASSERT_TRUE(g->commitEdit());
}

const QString M1 = QStringLiteral("0000000001"); // raw materials at their average cost
const QString M2 = QStringLiteral("0000000004");
const QString P = QStringLiteral("0000000010");  // what bill E000000001 makes

using Fila = test::FilaStock;
std::optional<Fila> stock(const QString &articulo) { return test::StockAlmacenPrincipal(articulo); }

// The company open as the program opens it, with a bill of materials and an
// operator; the order window opened from the menu.
class Ordenes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        principal = test::AbreProgramaProduccion();
        for (auto [codigo, coste, materia] : {std::tuple{M1, 2.5, "1"}, {M2, 4.0, "1"}, {P, 0.0, "0"}})
            data::BaseArticulos->Execute(
                QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, MedioCoste, TipoMateriaPrima, "
                               "TipoEsServicio) VALUES (?, ?, ?, ?, '0')"),
                {codigo, QStringLiteral("Artículo ") + codigo, coste, QString::fromLatin1(materia)});
        data::BaseEscandallos->Execute(QStringLiteral("INSERT INTO ESCANTABLA (ESCANCODIGO, ESCANDESCRI, ESCANCODARTI) "
                                                      "VALUES ('E000000001', 'Mesa de taller', ?)"),
                                       {P});
        data::BaseEscandallos->Execute(
            QStringLiteral("INSERT INTO ESCANLINEAS (ESCANLINEACODIGO, ESCANLINEACODART, ESCANLINEADESART, "
                           "ESCANLINEAUNIDAD, ESCANLINEAPRECIO, ESCANLINEASUBTOT, ESCANLINEACODALMA) "
                           "VALUES ('E000000001', ?, 'Tablero', 2, 2.5, 5, '0001')"),
            {M1});
        data::BaseProd->Execute(QStringLiteral("INSERT INTO OPERARIOS (CODOP, NOMOP, APEOP, PHORA) "
                                               "VALUES ('00001', 'Ana', 'Gil', 12)"));
        principal->Ejecuta(QStringLiteral("m04002"));
        w = principal->findChild<produccion::FOrdenes *>();
        ASSERT_TRUE(w);
    }
    void TearDown() override
    {
        delete principal;
        data::CIERRABASES();
    }

    void carga(const QString &orden)
    {
        w->Orden()->setText(orden);
        w->Orden_LostFocus();
    }
    void estado(int posicion)
    {
        w->ESTADO()->setCurrentIndex(posicion);
        emit w->ESTADO()->activated(posicion);
    }

    void AlbaranesDeCasosIva(const std::vector<test::CasoIva> &casos, int &ordenes);

    static void cliente()
    {
        data::BaseClientes->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) "
                                                   "VALUES ('0000000002', 'Muebles Peña')"));
    }
    // A finished order of 3 units typed in the window from its bill: the
    // board at 4 a unit makes the raw material 10; 25 minutes of Ana at 12
    // an hour make the labour 5, when asked for.
    void ordenFinalizada(bool manoDeObra, const QString &cliente = QStringLiteral("0000000002"),
                         int estadoOrden = data::Finalizado)
    {
        w->Comando(QStringLiteral("NUEVO"));
        w->CODART()->setText(QStringLiteral("E000000001"));
        w->CODART_LostFocus();
        w->Reja()->setTextMatrix(1, 3, QStringLiteral("4"));
        w->Reja_AfterEdit(1, 3);
        if (manoDeObra) {
            ui::FlexGrid *oper = w->OperGrid();
            escribeCodigo(oper, 1, 0, QStringLiteral("1"));
            for (auto [col, texto] : {std::pair{4, "08:00"}, {5, "08:25"}, {6, "05/03"}, {7, "05/03"}}) {
                oper->setTextMatrix(1, col, QString::fromLatin1(texto));
                w->OperGrid_AfterEdit(1, col);
            }
        }
        w->Cantidad()->setText(QStringLiteral("3"));
        w->CliCodigo()->setText(cliente);
        estado(estadoOrden);
        EXPECT_EQ(w->MPrima()->text(), "10,00");
        EXPECT_EQ(w->MObra()->text(), manoDeObra ? "5,00" : "0,00");
    }
    // The delivery note windows on screen.
    static QList<produccion::IMFACProduccion *> notas()
    {
        QList<produccion::IMFACProduccion *> v;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *n = qobject_cast<produccion::IMFACProduccion *>(t); n && n->isVisible())
                v << n;
        return v;
    }
    // "Procesar" from the window: the one note window it leaves on screen.
    produccion::IMFACProduccion *procesa()
    {
        w->Comando(QStringLiteral("PROCE"));
        const auto v = notas();
        return v.size() == 1 ? v.front() : nullptr;
    }
    // The lines of a note window that hold an article: article, quantity, price.
    using Linea = std::tuple<QString, double, double>;
    static std::vector<Linea> lineasDe(produccion::IMFACProduccion &nota)
    {
        using L = documents::ColumnasLinea;
        std::vector<Linea> v;
        for (int f = 1; f < nota.CUERPOFA->Rows(); ++f)
            if (!TextoCelda(nota.Doc(), f, L::Articulo).trimmed().isEmpty())
                v.emplace_back(TextoCelda(nota.Doc(), f, L::Articulo), NumeroCelda(nota.Doc(), f, L::Cantidad), NumeroCelda(nota.Doc(), f, L::Precio));
        return v;
    }
    static std::vector<Linea> lineasGuardadas(double albaran)
    {
        auto rs = data::BaseAlbaranes->OpenRecordset(
            QStringLiteral("SELECT ALBARAN2CodArticulo, ALBARAN2Cantidad, ALBARAN2Precio FROM ALBARANESLineas "
                           "WHERE ALBARAN2Numero = ? AND ALBARAN2CodArticulo <> '' ORDER BY ALBARAN2Linea"),
            dao::RecordsetType::Snapshot, {albaran});
        std::vector<Linea> v;
        for (; !rs->eof(); rs->MoveNext())
            v.emplace_back(rs->value(0).toString(), rs->value(1).toDouble(), rs->value(2).toDouble());
        return v;
    }

    produccion::ProdMain *principal = nullptr;
    produccion::FOrdenes *w = nullptr;
};

TEST_F(Ordenes, UnaOrdenPasaPorSusTresEstadosDesdeLaVentana)
{
    ui::DialogosGuion guion;
    EXPECT_FALSE(principal->Tool(QStringLiteral("M04001"))->Enabled()); // bars held back
    w->Comando(QStringLiteral("NUEVO"));
    EXPECT_EQ(w->CodOrden()->text() + w->Orden()->text(), "2600000001");

    // The bill fills the lines; a raw material typed in the input row is completed.
    w->CODART()->setText(QStringLiteral("E000000001"));
    w->CODART_LostFocus();
    EXPECT_EQ(w->DESCART()->text(), "Mesa de taller");
    ui::FlexGrid *reja = w->Reja();
    ASSERT_EQ(reja->Rows(), 3);
    escribeCodigo(reja, 2, 0, QStringLiteral("4"));
    EXPECT_EQ(reja->TextMatrix(2, 0), M2);
    EXPECT_EQ(reja->Rows(), 4);
    EXPECT_EQ(w->MPrima()->text(), "9,00"); // 2 x 2,5 + 1 x 4
    w->Cantidad()->setText(QStringLiteral("3"));
    EXPECT_EQ(w->TotProd()->text(), "27,00");

    // Operator time: 08:00 to 10:30 on one day at 12 an hour.
    ui::FlexGrid *oper = w->OperGrid();
    escribeCodigo(oper, 1, 0, QStringLiteral("1"));
    EXPECT_EQ(oper->TextMatrix(1, 2), "Ana Gil");
    for (auto [col, texto] : {std::pair{4, "08:00"}, {5, "10:30"}, {6, "05/03"}, {7, "05/03"}}) {
        oper->setTextMatrix(1, col, QString::fromLatin1(texto));
        w->OperGrid_AfterEdit(1, col);
    }
    EXPECT_EQ(oper->TextMatrix(1, 8), "02:30");
    EXPECT_EQ(w->MObra()->text(), "30,00");

    w->Comando(QStringLiteral("GRABAR"));
    EXPECT_EQ(stock(M1), std::nullopt);

    // In progress: the materials of three units are booked into production,
    // and the three tables to come out of it.
    carga(QStringLiteral("00000001"));
    EXPECT_EQ(w->DESCART()->text(), "Mesa de taller");
    EXPECT_EQ(w->OperGrid()->TextMatrix(1, 8), "02:30");
    estado(1);
    w->Comando(QStringLiteral("GRABAR"));
    EXPECT_EQ(stock(M1), (Fila{0, 6, 0}));
    EXPECT_EQ(stock(M2), (Fila{0, 3, 0}));
    EXPECT_EQ(stock(P), (Fila{0, 0, 3}));

    // Finished: out of stock, and the article made comes in; nothing is
    // left pending, and each article's stock is what its rows hold.
    carga(QStringLiteral("1"));
    w->LeeStockArticulo(M1);
    EXPECT_EQ(w->Stock()->TextMatrix(1, 6), "6");
    estado(2);
    w->Comando(QStringLiteral("GRABAR"));
    const std::map<QString, std::optional<Fila>> final{
        {M1, Fila{-6, 0, 0}}, {M2, Fila{-3, 0, 0}}, {P, Fila{3, 0, 0}}};
    for (const auto &[a, f] : final)
        EXPECT_EQ(stock(a), f) << a.toStdString();
    EXPECT_TRUE(test::StockCuadrado());
    w->LeeStockArticulo(P);
    EXPECT_EQ(w->Stock()->TextMatrix(1, 7), "0") << "Sal. Prod.";

    // Loaded finished, it is locked; an unchanged save moves nothing.
    carga(QStringLiteral("1"));
    EXPECT_FALSE(w->Reja()->isEnabled());
    EXPECT_TRUE(w->grab().save(QDir(test::artifactDir()).filePath("FOrdenes.png")));
    w->Comando(QStringLiteral("GRABAR"));
    for (const auto &[a, f] : final)
        EXPECT_EQ(stock(a), f) << a.toStdString();

    // Back a state is refused.
    carga(QStringLiteral("1"));
    guion.Responde(ui::vbOK).Responde(ui::vbOK);
    w->ESTADO()->setEnabled(true);
    estado(0);
    EXPECT_EQ(w->ESTADO()->currentIndex(), 2);
    w->Comando(QStringLiteral("DESBLOQUEAR"));
    EXPECT_EQ(guion.Mensajes(),
              (QStringList{"No es posible retroceder el estado de la orden", "Orden Desbloqueada"}));
    EXPECT_TRUE(w->Reja()->isEnabled());

    // Deleting, confirmed, gives it all back.
    guion.Responde(ui::vbYes);
    w->Comando(QStringLiteral("BORRAR"));
    EXPECT_EQ(guion.Ultima().texto, "Esta a punto de eliminar la orden de producción. ¿Desea continuar?");
    for (const QString &a : {M1, M2, P})
        EXPECT_EQ(stock(a), (Fila{0, 0, 0})) << a.toStdString();
    EXPECT_FALSE(data::LeeOrden(QStringLiteral("2600000001")));
    EXPECT_EQ(w->Orden()->text(), "00000002"); // the next number is proposed
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();

    w->Comando(QStringLiteral("SALIR"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(principal->findChild<produccion::FOrdenes *>());
    EXPECT_TRUE(principal->Tool(QStringLiteral("M04001"))->Enabled());
}

} // namespace

namespace {

void opcion(const char *nombre, const QString &valor)
{
    RaizRegistro = 0;
    ESCRIBEREGISTRO(QStringLiteral("Software\\Kestrelon\\Torvex\\Produccion"), QString::fromLatin1(nombre), valor, 1);
}

double cuenta(const dao::DatabaseRef &base, const QString &sql, const dao::Params &p = {})
{
    auto rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
    return rs->eof() ? 0 : rs->value(0).toDouble();
}

// A finished order becomes a delivery note of its customer: the note, the
// order with its stock and the link land together, or nothing does.
TEST_F(Ordenes, UnaOrdenFinalizadaSeConvierteEnAlbaran)
{
    data::BaseClientes->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) "
                                               "VALUES ('0000000002', 'Muebles Peña')"));
    data::OrdenProduccion o;
    o.numero = QStringLiteral("2600000001");
    o.codart = QStringLiteral("E000000001");
    o.descart = QString(60, u'x'); // longer than the order's field: the order's save fails
    o.unidades = 3;
    o.estado = data::Finalizado;
    o.almacenDestino = QStringLiteral("0001");
    o.cliente = QStringLiteral("0000000002");
    o.totalPrima = 15;
    o.totalObra = 30;
    o.lineas = {{M1, "0", "Tablero", 2, 2.5, 5, "0001"}};
    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK); // the failed save is told
    QString aviso;
    EXPECT_EQ(produccion::AlbaranDeOrden(o, QStringLiteral("00"), &aviso), 0.0);
    EXPECT_EQ(cuenta(data::BaseAlbaranes, QStringLiteral("SELECT COUNT(*) FROM AlbaranesTabla")), 0.0);
    EXPECT_FALSE(data::LeeOrden(o.numero));
    EXPECT_EQ(stock(P), std::nullopt);
    EXPECT_EQ(stock(M1), std::nullopt);

    o.descart = QStringLiteral("Mesa de taller");
    aviso.clear();
    const double numero = produccion::AlbaranDeOrden(o, QStringLiteral("00"), &aviso);
    ASSERT_GT(numero, 0) << aviso.toStdString() << guion.Mensajes().join('\n').toStdString();
    EXPECT_EQ(cuenta(data::BaseAlbaranes, QStringLiteral("SELECT ALBARAN2Cantidad FROM ALBARANESLineas "
                                                         "WHERE ALBARAN2Numero = ? AND ALBARAN2Linea = 1"),
                     {numero}),
              3.0);
    const auto guardada = data::LeeOrden(o.numero);
    ASSERT_TRUE(guardada);
    EXPECT_EQ(guardada->docuTipo, "ALBA");
    EXPECT_EQ(guardada->canal, "00");
    EXPECT_EQ(guardada->docuva, numero);
    // Made 3 and delivered 3; the material went out of stock.
    EXPECT_EQ(stock(P), (Fila{0, 0, 0}));
    EXPECT_EQ(stock(M1), (Fila{-6, 0, 0}));

    // Processing it again reopens its note: the save rewrites it.
    o = *data::LeeOrden(o.numero);
    EXPECT_EQ(produccion::AlbaranDeOrden(o, QStringLiteral("00"), &aviso), numero) << aviso.toStdString();
    EXPECT_EQ(cuenta(data::BaseAlbaranes, QStringLiteral("SELECT COUNT(*) FROM AlbaranesTabla")), 1.0);
    EXPECT_EQ(cuenta(data::BaseAlbaranes, QStringLiteral("SELECT COUNT(*) FROM ALBARANESLineas "
                                                         "WHERE ALBARAN2CodArticulo <> ''")),
              1.0);
    EXPECT_EQ(stock(P), (Fila{0, 0, 0}));

    // While the note is invoiced neither it nor the order can go.
    data::BaseAlbaranes->Execute(QStringLiteral("UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 7"));
    guion.Responde(ui::vbOK);
    EXPECT_FALSE(produccion::BorraOrdenConAlbaran(o.numero, &aviso));
    EXPECT_TRUE(data::LeeOrden(o.numero));
    EXPECT_EQ(stock(P), (Fila{0, 0, 0}));
    data::BaseAlbaranes->Execute(QStringLiteral("UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 0"));

    // Deleting the order deletes its note: the stock comes back whole.
    EXPECT_TRUE(produccion::BorraOrdenConAlbaran(o.numero, &aviso)) << aviso.toStdString();
    EXPECT_FALSE(data::LeeOrden(o.numero));
    EXPECT_EQ(cuenta(data::BaseAlbaranes, QStringLiteral("SELECT COUNT(*) FROM AlbaranesTabla")), 0.0);
    EXPECT_EQ(stock(P), (Fila{0, 0, 0}));
    EXPECT_EQ(stock(M1), (Fila{0, 0, 0}));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

// The link names the note's fiscal year, the production file being one for
// every year: an order whose note is another year's is neither processed
// nor deleted in this one, where a note of that number and series is
// another's (taking it for its own, the order would rewrite or delete it,
// and deliver its goods twice).
TEST_F(Ordenes, LaOrdenDeUnAlbaranDeOtroEjercicioNoTomaElDeEste)
{
    data::BaseClientes->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) "
                                               "VALUES ('0000000002', 'Muebles Peña')"));
    data::OrdenProduccion o;
    o.numero = QStringLiteral("2600000001");
    o.codart = QStringLiteral("E000000001");
    o.descart = QStringLiteral("Mesa de taller");
    o.unidades = 3;
    o.estado = data::Finalizado;
    o.almacenDestino = QStringLiteral("0001");
    o.cliente = QStringLiteral("0000000002");
    o.totalPrima = 15;
    o.lineas = {{M1, "0", "Tablero", 2, 2.5, 5, "0001"}};
    ui::DialogosGuion guion;
    QString aviso;
    ASSERT_EQ(produccion::AlbaranDeOrden(o, QStringLiteral("00"), &aviso), 1.0) << aviso.toStdString();
    const auto ano = [&] {
        return data::BaseProd->Lookup(QStringLiteral("SELECT DOCUVAEJER FROM PRODUCCION WHERE NORDEN = ?"), {o.numero})
            .toString();
    };
    EXPECT_EQ(ano(), "2026");
    ASSERT_TRUE(produccion::AlbaranGuardadoDeOrden(o.numero));

    // Its note is now 2025's: note 00/1 of 2026 is another's.
    data::BaseProd->Execute(QStringLiteral("UPDATE PRODUCCION SET DOCUVAEJER = '2025'"));
    EXPECT_FALSE(produccion::AlbaranGuardadoDeOrden(o.numero));
    o = *data::LeeOrden(o.numero);
    aviso.clear();
    EXPECT_EQ(produccion::AlbaranDeOrden(o, QStringLiteral("00"), &aviso), 0.0);
    EXPECT_EQ(aviso, "El albarán 0000000001 de la serie 00 de la orden es del ejercicio 2025: la orden no se puede "
                     "procesar en este. Para hacerlo, abra la empresa en el ejercicio 2025.");
    EXPECT_EQ(produccion::MotivoOrdenNoBorrable(o.numero),
              "El albarán 0000000001 de la serie 00 de la orden es del ejercicio 2025: la orden no se puede eliminar "
              "en este. Para hacerlo, abra la empresa en el ejercicio 2025.");
    aviso.clear();
    EXPECT_FALSE(produccion::BorraOrdenConAlbaran(o.numero, &aviso));
    EXPECT_TRUE(aviso.startsWith("El albarán 0000000001 de la serie 00 de la orden es del ejercicio 2025"))
        << aviso.toStdString();
    EXPECT_TRUE(data::LeeOrden(o.numero));
    EXPECT_EQ(cuenta(data::BaseAlbaranes, QStringLiteral("SELECT COUNT(*) FROM AlbaranesTabla")), 1.0);
    EXPECT_EQ(cuenta(data::BaseAlbaranes, QStringLiteral("SELECT ALBARAN2Cantidad FROM ALBARANESLineas "
                                                         "WHERE ALBARAN2Numero = 1 AND ALBARAN2Linea = 1")),
              3.0);
    EXPECT_EQ(data::LeeOrden(o.numero)->docuva, 1.0);
}

// Cases of the VAT table a production note can hold, each an order whose
// finished article and labour article carry the lines' VAT types: the note
// stored holds the table's classes and total. Counts the orders it makes.
void Ordenes::AlbaranesDeCasosIva(const std::vector<test::CasoIva> &casos, int &ordenes)
{
    cliente();
    // Amounts of two decimals; the company's options go back after.
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    data::BaseEmpresas->Execute(QStringLiteral("UPDATE EMP SET empmondeda = 'EUR', empdecicanti = '02', "
                                               "empdeciprecio = '02', empdeciimpor = '02' WHERE MENUMEMPRESA = '00001'"));
    session::leelongi();
    data::BaseTiposIva->Execute(QStringLiteral("DELETE FROM IVATAB WHERE CodiIVA IN ('1', '2', '3')"));
    // Each rate's class (AdonIVA) is its own code.
    for (int tipo : {1, 2, 3})
        data::BaseTiposIva->Execute(QStringLiteral("INSERT INTO IVATAB (CodiIVA, DescIVA, TipoIVA, RecaIVA, AdonIVA) "
                                                   "VALUES (?, 'Tipo', ?, 0, ?)"),
                                    {QString::number(tipo), test::TasaDeTipo(tipo), QString::number(tipo)});
    const QString obra = QStringLiteral("0000000020");
    data::BaseArticulos->Execute(QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, TipoEsServicio) "
                                                "VALUES (?, 'Mano de obra', '1')"),
                                 {obra});
    opcion("Check3", QStringLiteral("1"));
    opcion("CodigoArticulo2", obra);
    ui::DialogosGuion guion;
    for (const test::CasoIva &c : casos) {
        if (!test::CabeEnAlbaranDeProduccion(c))
            continue;
        SCOPED_TRACE(c.nombre);
        const test::LineaCasoIva &fabricado = c.lineas[0];
        const test::LineaCasoIva *manoDeObra = c.lineas.size() > 1 ? &c.lineas[1] : nullptr;
        data::BaseArticulos->Execute(QStringLiteral("UPDATE ArticulosTabla SET TipoIVA = ? WHERE ArtCodigo = ?"),
                                     {QString::number(fabricado.tipo), P});
        if (manoDeObra)
            data::BaseArticulos->Execute(QStringLiteral("UPDATE ArticulosTabla SET TipoIVA = ? WHERE ArtCodigo = ?"),
                                         {QString::number(manoDeObra->tipo), obra});
        data::OrdenProduccion o;
        o.numero = QStringLiteral("2600%1").arg(++ordenes, 6, 10, QLatin1Char('0'));
        o.codart = QStringLiteral("E000000001");
        o.descart = QStringLiteral("Mesa de taller");
        o.unidades = test::NumeroCaso(fabricado.cantidad);
        o.estado = data::Finalizado;
        o.almacenDestino = QStringLiteral("0001");
        o.cliente = QStringLiteral("0000000002");
        o.totalPrima = test::NumeroCaso(fabricado.precio);
        o.totalObra = manoDeObra ? test::NumeroCaso(manoDeObra->precio) : 0;
        o.lineas = {{M1, "0", "Tablero", 2, 2.5, 5, "0001"}};
        QString aviso;
        const double numero = produccion::AlbaranDeOrden(o, QStringLiteral("00"), &aviso);
        ASSERT_GT(numero, 0) << aviso.toStdString() << guion.Mensajes().join('\n').toStdString();
        auto rs = data::BaseAlbaranes->OpenRecordset(QStringLiteral("SELECT * FROM AlbaranesTabla WHERE ALBARANNumero = ?"),
                                                     dao::RecordsetType::Snapshot, {numero});
        ASSERT_FALSE(rs->eof());
        std::vector<test::ClaseCasoIva> clases;
        for (int k = 1; k <= 3; ++k) {
            const QString i = QString::number(k);
            const double tipo = rs->value(QStringLiteral("ALBARANTIPO") + i).toDouble();
            if (tipo != 0)
                clases.push_back({int(tipo), rs->value(QStringLiteral("ALBARANBases") + i).toDouble(),
                                  rs->value(QStringLiteral("ALBARANCuotas") + i).toDouble()});
        }
        EXPECT_EQ(test::Figuras(clases, rs->value(QStringLiteral("ALBARANTotal")).toDouble()),
                  test::Figuras(c.clases, c.total));
    }
}

TEST_F(Ordenes, CasosIvaPorElAlbaranDeLaOrden)
{
    int ordenes = 0;
    AlbaranesDeCasosIva(test::CasosIva(), ordenes);
    EXPECT_EQ(ordenes, 3);
}

TEST_F(Ordenes, CasosIvaAlAzarPorElAlbaranDeLaOrden)
{
    const std::vector<test::CasoIva> casos = test::CasosIvaAlAzar(1219, 100, test::CabeEnAlbaranDeProduccion);
    int ordenes = 0;
    AlbaranesDeCasosIva(casos, ordenes);
    EXPECT_EQ(ordenes, int(casos.size()));
}

void BorraAlbaranEnSuVentana(double numero)
{
    documents::DocumentoEnMemoria memoria;
    documents::Documento d(memoria);
    d.TipoDocumento = QStringLiteral("ALBA");
    documents::LimpiaDocumento(d);
    FijaCaja(d, QStringLiteral("cText74"), QStringLiteral("00"));
    documents::CargaDocumentoElegido(d, *documents::AperturaDe(QStringLiteral("ALBA")), QString::number(qint64(numero)));
    ASSERT_EQ(documents::BorrarDocumento(d), documents::Borrado::Hecho);
}

// An order whose note was deleted in the document window keeps a link to
// nothing: it is checked against the stored notes, so the order gets a new
// note, and deleting it looks for no note.
TEST_F(Ordenes, UnaOrdenCuyoAlbaranSeBorroTieneOtroYSeBorraSola)
{
    data::BaseClientes->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) "
                                               "VALUES ('0000000002', 'Muebles Peña')"));
    data::OrdenProduccion o;
    o.numero = QStringLiteral("2600000001");
    o.codart = QStringLiteral("E000000001");
    o.descart = QStringLiteral("Mesa de taller");
    o.unidades = 3;
    o.estado = data::Finalizado;
    o.almacenDestino = QStringLiteral("0001");
    o.cliente = QStringLiteral("0000000002");
    o.totalPrima = 15;
    o.lineas = {{M1, "0", "Tablero", 2, 2.5, 5, "0001"}};
    ui::DialogosGuion guion;
    QString aviso;
    const double numero = produccion::AlbaranDeOrden(o, QStringLiteral("00"), &aviso);
    ASSERT_GT(numero, 0) << aviso.toStdString();
    o = *data::LeeOrden(o.numero);
    BorraAlbaranEnSuVentana(numero);
    EXPECT_EQ(stock(P), (Fila{3, 0, 0}));
    EXPECT_FALSE(produccion::AlbaranGuardadoDeOrden(o.numero));
    const double otro = produccion::AlbaranDeOrden(o, QStringLiteral("00"), &aviso);
    EXPECT_GT(otro, numero) << aviso.toStdString();
    EXPECT_EQ(data::LeeOrden(o.numero)->docuva, otro);
    EXPECT_EQ(stock(P), (Fila{0, 0, 0}));

    BorraAlbaranEnSuVentana(otro);
    const int antes = int(guion.Mensajes().size());
    EXPECT_TRUE(produccion::BorraOrdenConAlbaran(o.numero, &aviso)) << aviso.toStdString();
    EXPECT_EQ(int(guion.Mensajes().size()), antes) << "nothing asked of a note that is gone";
    EXPECT_FALSE(data::LeeOrden(o.numero));
    EXPECT_EQ(stock(P), (Fila{0, 0, 0}));
    EXPECT_EQ(stock(M1), (Fila{0, 0, 0}));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

// Two workstations, two order windows on one company: A adds a line and
// saves; B, which loaded the order before, changes the units and saves: B is
// refused with a message and A's line stays.
TEST_F(Ordenes, LaGrabacionDeUnaOrdenCargadaAntesDeOtroCambioSeRehusa)
{
    data::OrdenProduccion o;
    o.numero = QStringLiteral("2600000001");
    o.codart = QStringLiteral("E000000001");
    o.unidades = 2;
    o.almacenDestino = QStringLiteral("0001");
    o.lineas = {{M1, "0", "Tablero", 2, 2.5, 5, "0001"}};
    data::GuardaOrden(o);
    produccion::FOrdenes b;
    carga(QStringLiteral("00000001"));
    b.Orden()->setText(QStringLiteral("00000001"));
    b.Orden_LostFocus();
    ASSERT_EQ(b.Reja()->TextMatrix(1, 0), M1);

    ui::DialogosGuion guion;
    ui::FlexGrid *reja = w->Reja();
    escribeCodigo(reja, reja->Rows() - 1, 0, QStringLiteral("4"));
    w->Comando(QStringLiteral("GRABAR"));
    ASSERT_EQ(data::LeeOrden(o.numero)->lineas.size(), 2u);

    guion.Responde(ui::vbOK);
    b.Cantidad()->setText(QStringLiteral("5"));
    b.Comando(QStringLiteral("GRABAR"));
    EXPECT_EQ(guion.Mensajes().last(), "Otro puesto ha modificado o eliminado la orden 2600000001 desde que se abrió "
                                       "aquí. Vuelva a abrirla para ver sus cambios antes de grabar.");
    const auto guardada = data::LeeOrden(o.numero);
    EXPECT_EQ(guardada->lineas.size(), 2u) << "A's line stays";
    EXPECT_EQ(guardada->unidades, 2);
    EXPECT_EQ(b.Cantidad()->text(), "5") << "B keeps what it typed";
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

// "Procesar" saves the order first, whatever follows: an order in progress,
// or a finished one without its customer, is stored and told why it cannot
// be processed, and no note window opens.
TEST_F(Ordenes, ProcesarGrabaLaOrdenAunqueNoPuedaHacerSuAlbaran)
{
    struct Caso {
        int estado;
        const char *cliente;
        QString mensaje;
    };
    const Caso casos[] = {
        {data::EnCurso, "0000000002", "No es posible Procesar una orden no finalizada"},
        {data::Finalizado, "", "Para procesar la orden debe tener indicado el articulo final y el cliente"},
    };
    cliente();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        ui::DialogosGuion guion;
        ordenFinalizada(false, QString::fromLatin1(c.cliente), c.estado);
        const QString numero = w->CodOrden()->text() + w->Orden()->text();
        guion.Responde(ui::vbOK);
        w->Comando(QStringLiteral("PROCE"));
        ASSERT_EQ(guion.Peticiones().size(), 1);
        EXPECT_EQ(guion.Ultima().texto, c.mensaje);
        EXPECT_EQ(guion.Ultima().titulo, "Produccion");
        EXPECT_EQ(guion.Ultima().icono, ui::vbInformation);
        const auto guardada = data::LeeOrden(numero);
        ASSERT_TRUE(guardada);
        EXPECT_EQ(guardada->estado, c.estado);
        EXPECT_EQ(guardada->unidades, 3);
        EXPECT_TRUE(notas().isEmpty());
        // The window still shows the order, and a second save is its own.
        EXPECT_EQ(w->CodOrden()->text() + w->Orden()->text(), numero);
        w->Comando(QStringLiteral("GRABAR"));
        EXPECT_EQ(guion.Peticiones().size(), 1);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    }
    EXPECT_EQ(stock(M1), (Fila{-12, 12, 0})) << "4 a unit of the first order booked, of the second out";
}

// A finished order's note opens on the next note number with the order's
// lines: the finished article at the raw material plus the labour, or, with
// a labour article, at the raw material with the labour on a line of that
// article (none without labour). Closing it readies the order window.
TEST_F(Ordenes, ElAlbaranDeUnaOrdenFinalizadaSeAbreConSusLineas)
{
    const QString L = QStringLiteral("0000000020");
    data::BaseArticulos->Execute(QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, TipoEsServicio) "
                                                "VALUES (?, 'Mano de obra', '1')"),
                                 {L});
    cliente();
    opcion("CodigoArticulo2", L);
    struct Caso {
        const char *articuloObra;
        bool manoDeObra;
        std::vector<Linea> lineas;
    };
    const Caso casos[] = {
        {"0", true, {{P, 3, 15}}},
        {"1", true, {{P, 3, 10}, {L, 3, 5}}},
        {"1", false, {{P, 3, 10}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.articuloObra) + (c.manoDeObra ? " with labour" : " without labour"));
        opcion("Check3", QString::fromLatin1(c.articuloObra));
        ui::DialogosGuion guion;
        ordenFinalizada(c.manoDeObra);
        produccion::IMFACProduccion *abierta = procesa();
        ASSERT_TRUE(abierta) << guion.Mensajes().join('\n').toStdString();
        produccion::IMFACProduccion &nota = *abierta;
        EXPECT_EQ(nota.TipoDocumento(), "ALBA");
        EXPECT_EQ(nota.Doc().DocumentoCargado, 0) << "a new note";
        EXPECT_EQ(nota.cText61->text(), "0000000001");
        EXPECT_EQ(nota.cText72->text(), "0000000002");
        EXPECT_EQ(lineasDe(nota), c.lineas);
        if (c.lineas.size() == 2) {
            EXPECT_TRUE(nota.grab().save(QDir(test::artifactDir()).filePath("FOrdenes-Albaran.png")));
        }
        nota.Command5->click(); // Salir, nothing saved
        QCoreApplication::processEvents();
        EXPECT_TRUE(notas().isEmpty());
        EXPECT_TRUE(w->Orden()->text().isEmpty()) << "the order window is ready for the next order";
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    }
    EXPECT_EQ(cuenta(data::BaseAlbaranes, QStringLiteral("SELECT COUNT(*) FROM AlbaranesTabla")), 0.0);
}

// However the note closes (its save or print command, its exit, the
// window's own close), the main window gets back every tool and menu,
// although the order window stays open; no number stays reserved, no
// document window counts as open, and the order window is cleared for the
// next order with its number box empty and focused. Saving stores and
// links the note, printing stores and prints it, leaving stores nothing.
TEST_F(Ordenes, CerrarElAlbaranDevuelveLaBarraYDejaLaVentanaParaOtraOrden)
{
    cliente();
    QList<double> impresos;
    report::FijaDialogoInforme([&impresos](QWidget *) { impresos << report::parametrosInforme().DesdeAlbaranes; });
    test::alTerminar([] { report::FijaDialogoInforme({}); });
    struct Caso {
        const char *modo;
        double albaranes; // notes stored so far
        bool enlazada;
        bool impreso;
    };
    const Caso casos[] = {
        {"SALIR", 0, false, false},
        {"cierre", 0, false, false},
        {"GRABAR", 1, true, false},
        {"IMPRIMIR", 2, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modo);
        ui::DialogosGuion guion;
        ordenFinalizada(false);
        const QString numero = w->CodOrden()->text() + w->Orden()->text();
        produccion::IMFACProduccion *nota = procesa();
        ASSERT_TRUE(nota) << guion.Mensajes().join('\n').toStdString();
        EXPECT_FALSE(principal->Tool(QStringLiteral("M04001"))->Enabled()) << "held back while the order window is open";
        EXPECT_EQ(session::estado().VentanaDocumentoCargada, 1);
        if (!c.enlazada)
            sesion().NumeroPreasignado = 57; // as a conversion leaves it
        if (QLatin1String(c.modo) == QLatin1String("cierre"))
            nota->close();
        else
            nota->SSListBar1->ClickItem(nota->SSListBar1->Group(QStringLiteral("Acciones"))->Item(QString::fromLatin1(c.modo)));
        QCoreApplication::processEvents();

        EXPECT_TRUE(notas().isEmpty());
        QStringList cerradas;
        for (ui::CommandBarTool *t : principal->barrasup()->ToolList())
            if (t && t->Visible() && !t->Enabled())
                cerradas << t->Name();
        EXPECT_EQ(cerradas.join(u' ').toStdString(), "");
        EXPECT_EQ(principal->findChild<produccion::FOrdenes *>(), w) << "the order window stays open";
        EXPECT_EQ(sesion().NumeroPreasignado, 0);
        EXPECT_EQ(session::estado().VentanaDocumentoCargada, 0);
        EXPECT_EQ(w->CodOrden()->text() + w->Orden()->text(), "26");
        EXPECT_EQ(w->CODART()->text(), "");
        EXPECT_EQ(w->CliCodigo()->text(), "");
        EXPECT_EQ(w->Cantidad()->text(), "1");
        EXPECT_EQ(w->ESTADO()->currentText(), "Pendiente");
        EXPECT_EQ(w->Reja()->Rows(), 2);
        EXPECT_EQ(principal->focusWidget(), w->Orden());

        EXPECT_EQ(cuenta(data::BaseAlbaranes, QStringLiteral("SELECT COUNT(*) FROM AlbaranesTabla")), c.albaranes);
        EXPECT_EQ(data::LeeOrden(numero)->docuva.has_value() && *data::LeeOrden(numero)->docuva > 0, c.enlazada);
        EXPECT_EQ(impresos.size(), c.impreso ? 1 : 0);
        if (c.impreso) {
            EXPECT_EQ(impresos.value(0), *data::LeeOrden(numero)->docuva);
        }
        EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join('\n').toStdString();
        // The bars are held back again for the next order.
        principal->PONCHUNGASLASBARRAS();
    }
}

// A note that cannot be filled (its customer is not on file and is not
// created) is dropped unseen: the order stays on screen and the main
// window's bars stay held back.
TEST_F(Ordenes, ElAlbaranDeUnClienteQueNoExisteNoSeMuestraYLaOrdenSigue)
{
    ui::DialogosGuion guion;
    ordenFinalizada(false, QStringLiteral("0000000099"));
    const QString numero = w->CodOrden()->text() + w->Orden()->text();
    guion.Responde(ui::vbNo).Responde(ui::vbOK);
    EXPECT_EQ(procesa(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(notas().isEmpty());
    ASSERT_FALSE(guion.Mensajes().isEmpty());
    EXPECT_EQ(guion.Mensajes().last(), "El cliente 0000000099 de la orden no existe.");
    EXPECT_EQ(w->CodOrden()->text() + w->Orden()->text(), numero);
    EXPECT_EQ(w->CliCodigo()->text(), "0000000099");
    EXPECT_FALSE(principal->Tool(QStringLiteral("M04001"))->Enabled());
    EXPECT_EQ(session::estado().VentanaDocumentoCargada, 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

// The note shows the order's quantity and price, the line's amount and the
// totals as the main program's document window shows the same line typed
// in, by the company's decimals.
TEST_F(Ordenes, ElAlbaranMuestraLasCifrasComoLaVentanaDeDocumentos)
{
    cliente();
    struct Caso {
        const char *decimales;
        const char *cifras; // quantity, price and amount; sum and total
    };
    const Caso casos[] = {
        {"02", "3,00 10,00 30,00 | 30,00 30,00"},
        {"00", "3 10 30 | 30,00 30,00"},
        {"03", "3,000 10,000 30,000 | 30,00 30,00"},
    };
    // The company's options are read into the session: they go back after.
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    using L = documents::ColumnasLinea;
    const auto cifras = [](documents::IMFAC &v) {
        QStringList linea, totales;
        for (int col : {int(L::Cantidad), int(L::Precio), int(L::Importe)})
            linea << v.CUERPOFA->TextDisplay(1, col);
        for (const char *caja : {"cText64", "cText69"})
            totales << v.Texto(QString::fromLatin1(caja));
        return (linea.join(u' ') + QStringLiteral(" | ") + totales.join(u' ')).toStdString();
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.decimales);
        ui::DialogosGuion guion;
        data::BaseEmpresas->Execute(QStringLiteral("UPDATE EMP SET empmondeda = 'EUR', empdecicanti = ?, "
                                                   "empdeciprecio = ?, empdeciimpor = ? WHERE MENUMEMPRESA = '00001'"),
                                    {c.decimales, c.decimales, c.decimales});
        session::leelongi();

        // The main program's window, the line typed as a user types it.
        auto *documento = new documents::IMFAC(principal);
        documento->setWindowFlag(Qt::Window);
        documento->setAttribute(Qt::WA_DeleteOnClose);
        documento->Carga(QStringLiteral("ALBA"));
        documento->cText72->setText(QStringLiteral("0000000002"));
        documento->LeerCliente();
        documento->show();
        for (auto [col, texto] : {std::pair{int(L::Articulo), P}, {int(L::Cantidad), QStringLiteral("3")},
                                  {int(L::Precio), QStringLiteral("10")}}) {
            documento->CUERPOFA->Select(1, col);
            ASSERT_TRUE(documento->CUERPOFA->EditCell()) << col;
            documento->CUERPOFA->setEditText(texto);
            ASSERT_TRUE(documento->CUERPOFA->commitEdit()) << col;
        }
        const auto principales = cifras(*documento);
        guion.Responde(ui::vbNo); // the line typed is let go: "No grabar"
        documento->close();
        QCoreApplication::processEvents();

        ordenFinalizada(false);
        produccion::IMFACProduccion *nota = procesa();
        ASSERT_TRUE(nota) << guion.Mensajes().join('\n').toStdString();
        EXPECT_EQ(principales, c.cifras) << "the main program's window";
        EXPECT_EQ(cifras(*nota), c.cifras);
        nota->close();
        QCoreApplication::processEvents();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    }
}

// The stock panel of the note's line lies over the VAT summary, as in the
// main program's window, and covers nothing else of the note, on the
// screens every window must fit.
TEST_F(Ordenes, ElStockDelAlbaranNoTapaElAlbaran)
{
    cliente();
    ui::DialogosGuion guion;
    ordenFinalizada(false);
    produccion::IMFACProduccion *nota = procesa();
    ASSERT_TRUE(nota) << guion.Mensajes().join('\n').toStdString();
    for (int alto : {1024, 800}) {
        SCOPED_TRACE(alto);
        nota->setWindowState(Qt::WindowNoState);
        nota->resize(1280, alto);
        QCoreApplication::processEvents();
        ASSERT_TRUE(nota->PICTURESTOCK->isVisible());
        const QRect stock = nota->PICTURESTOCK->geometry();
        EXPECT_EQ(stock, nota->Picture3->geometry());
        EXPECT_TRUE(nota->Picture1->rect().contains(stock));
        for (QWidget *otro : nota->Picture1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (otro != nota->PICTURESTOCK && otro != nota->Picture3 && otro->isVisible()
                && !otro->inherits("torvex::documents::Sombra")) {
                EXPECT_FALSE(stock.intersects(otro->geometry())) << otro->objectName().toStdString();
            }
        nota->grab().save(QDir(test::artifactDir()).filePath(QStringLiteral("FOrdenes-AlbaranStock%1.png").arg(alto)));
    }
}

// The note of an order made past New Year with 2026 still open: offered the
// year's last day, and refused with the message when its date is typed in
// the next year; the order keeps no note and no note is stored.
TEST_F(Ordenes, ElAlbaranDeLaOrdenNoSeGrabaConFechaDeOtroEjercicio)
{
    cliente();
    FijaAhora(QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
    ui::DialogosGuion guion;
    ordenFinalizada(false);
    const QString numero = w->CodOrden()->text() + w->Orden()->text();
    produccion::IMFACProduccion *nota = procesa();
    ASSERT_TRUE(nota) << guion.Mensajes().join('\n').toStdString();
    EXPECT_EQ(nota->cMaskedEdit1->text(), "31/12/2026");
    nota->cMaskedEdit1->setText(QStringLiteral("02/01/2027"));
    guion.Responde(ui::vbOK);
    nota->SSListBar1->ClickItem(nota->SSListBar1->Group(QStringLiteral("Acciones"))->Item(QStringLiteral("GRABAR")));
    QCoreApplication::processEvents();
    EXPECT_EQ(guion.Mensajes(), QStringList{"La fecha 02/01/2027 no está en el ejercicio activo, 2026: el documento no se "
                                            "ha grabado.\nPara grabarlo con esa fecha, elija el ejercicio 2027 en la "
                                            "lista de ejercicios de la barra principal."});
    EXPECT_EQ(cuenta(data::BaseAlbaranes, QStringLiteral("SELECT COUNT(*) FROM AlbaranesTabla")), 0);
    EXPECT_FALSE(data::LeeOrden(numero)->docuva.value_or(0) > 0);
    const QList<produccion::IMFACProduccion *> abiertas = notas();
    for (produccion::IMFACProduccion *n : abiertas) {
        n->Doc().Modificado = false;
        n->close();
    }
    QCoreApplication::processEvents();
}

// An order that has a note opens that note again, stored and numbered as
// it is: the save rewrites it from the order, and the link keeps its number.
TEST_F(Ordenes, ElAlbaranQueYaTieneLaOrdenSeReabreYSeReescribe)
{
    cliente();
    ui::DialogosGuion guion;
    ordenFinalizada(false);
    produccion::IMFACProduccion *primera = procesa();
    ASSERT_TRUE(primera) << guion.Mensajes().join('\n').toStdString();
    const QString numeroNota = primera->cText61->text();
    guion.Responde(ui::vbYes); // a customer without a tax code
    primera->Command2->click();
    const auto orden = data::LeeOrden(QStringLiteral("2600000001"));
    ASSERT_TRUE(orden && orden->docuva) << guion.Mensajes().join('\n').toStdString();
    const double numero = *orden->docuva;
    EXPECT_EQ(QString::number(qint64(numero)).rightJustified(10, u'0'), numeroNota);
    primera->Command5->click();
    QCoreApplication::processEvents();
    // The note's price changed since, as the document window allows.
    data::BaseAlbaranes->Execute(QStringLiteral("UPDATE ALBARANESLineas SET ALBARAN2Precio = 99"));

    carga(QStringLiteral("1"));
    produccion::IMFACProduccion *otra = procesa();
    ASSERT_TRUE(otra) << guion.Mensajes().join('\n').toStdString();
    produccion::IMFACProduccion &nota = *otra;
    EXPECT_EQ(nota.Doc().DocumentoCargado, 1) << "the stored note, to be rewritten";
    EXPECT_EQ(nota.cText61->text(), numeroNota);
    EXPECT_EQ(lineasDe(nota), (std::vector<Linea>{{P, 3, 10}}));
    guion.Responde(ui::vbYes);
    nota.Command2->click();
    EXPECT_EQ(cuenta(data::BaseAlbaranes, QStringLiteral("SELECT COUNT(*) FROM AlbaranesTabla")), 1.0);
    EXPECT_EQ(lineasGuardadas(numero), (std::vector<Linea>{{P, 3, 10}}));
    EXPECT_EQ(data::LeeOrden(QStringLiteral("2600000001"))->docuva, numero);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

// "Procesar" with the note window still open saves the order first and
// fills that same window again from the order as it stands, nothing of
// what the window held kept.
TEST_F(Ordenes, ProcesarConLaNotaAbiertaGrabaLaOrdenYRellenaEsaNota)
{
    cliente();
    ui::DialogosGuion guion;
    ordenFinalizada(false);
    produccion::IMFACProduccion *nota = procesa();
    ASSERT_TRUE(nota) << guion.Mensajes().join('\n').toStdString();
    FijaTextoCelda(nota->Doc(), 2, documents::ColumnasLinea::Articulo, M2); // typed in the note, never saved

    w->Cantidad()->setText(QStringLiteral("5"));
    EXPECT_EQ(procesa(), nota) << "the same window, alone";
    EXPECT_EQ(data::LeeOrden(QStringLiteral("2600000001"))->unidades, 5) << "saved first";
    EXPECT_EQ(lineasDe(*nota), (std::vector<Linea>{{P, 5, 10}}));
    EXPECT_EQ(stock(P), (Fila{5, 0, 0}));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

// Saving the note writes its link into the order while the order stays on
// screen: the order window's own save goes through. A change made
// elsewhere since is still refused.
TEST_F(Ordenes, LaOrdenSeGrabaTrasGrabarSuAlbaranYOtroPuestoSigueRehusado)
{
    cliente();
    ui::DialogosGuion guion;
    ordenFinalizada(false);
    produccion::IMFACProduccion *nota = procesa();
    ASSERT_TRUE(nota) << guion.Mensajes().join('\n').toStdString();
    guion.Responde(ui::vbYes);
    nota->Command2->click(); // &Grabar: the note stays open
    ASSERT_TRUE(data::LeeOrden(QStringLiteral("2600000001"))->docuva);
    const int antes = int(guion.Peticiones().size());
    w->Comando(QStringLiteral("GRABAR"));
    EXPECT_EQ(int(guion.Peticiones().size()), antes) << guion.Mensajes().join('\n').toStdString();
    EXPECT_TRUE(w->Orden()->text().isEmpty()) << "saved and cleared";

    carga(QStringLiteral("1"));
    ASSERT_EQ(procesa(), nota) << "the note still open, filled again";
    guion.Responde(ui::vbYes);
    nota->Command2->click();
    auto otro = *data::LeeOrden(QStringLiteral("2600000001"));
    otro.descart = QStringLiteral("Mesa de otro puesto");
    data::GuardaOrden(otro);
    guion.Responde(ui::vbOK);
    w->Comando(QStringLiteral("GRABAR"));
    EXPECT_EQ(guion.Mensajes().last(), "Otro puesto ha modificado o eliminado la orden 2600000001 desde que se abrió "
                                       "aquí. Vuelva a abrirla para ver sus cambios antes de grabar.");
    EXPECT_EQ(data::LeeOrden(QStringLiteral("2600000001"))->descart, "Mesa de otro puesto");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

// A user without the administrator's privilege neither unlocks nor deletes
// an order that has moved stock; a pending one he may delete.
TEST_F(Ordenes, SinPrivilegioNoSeDesbloqueaNiSeBorraUnaOrdenConStock)
{
    ASSERT_TRUE(session::GuardaUsuario(QStringLiteral("PEPE"), QStringLiteral("clave"), QStringLiteral("Pepe"), false));
    sesion().UsuarioActivo = QStringLiteral("PEPE");
    for (auto [numero, estado] : {std::pair{"2600000001", data::Finalizado}, {"2600000002", data::Pendiente}}) {
        data::OrdenProduccion o;
        o.numero = QString::fromLatin1(numero);
        o.codart = QStringLiteral("E000000001");
        o.unidades = 1;
        o.estado = estado;
        o.almacenDestino = QStringLiteral("0001");
        o.lineas = {{M1, "0", "Tablero", 2, 2.5, 5, "0001"}};
        data::GuardaOrden(o);
    }
    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK).Responde(ui::vbOK).Responde(ui::vbYes);
    carga(QStringLiteral("1"));
    w->Comando(QStringLiteral("DESBLOQUEAR"));
    w->Comando(QStringLiteral("BORRAR"));
    EXPECT_FALSE(w->Reja()->isEnabled());
    EXPECT_TRUE(data::LeeOrden(QStringLiteral("2600000001")));
    EXPECT_EQ(stock(M1), (Fila{-2, 0, 0}));
    carga(QStringLiteral("2"));
    w->Comando(QStringLiteral("BORRAR"));
    EXPECT_FALSE(data::LeeOrden(QStringLiteral("2600000002")));
    EXPECT_EQ(guion.Mensajes(), (QStringList{"No tiene permisos para desbloquear la orden",
                                             "No tiene permisos para eliminar la orden",
                                             "Esta a punto de eliminar la orden de producción. ¿Desea continuar?"}));
}

// The company's period lock covers an order by its order date and, once
// finished, by its closing date, in the active fiscal year only.
TEST_F(Ordenes, ElBloqueoDePeriodoAlcanzaALaOrdenPorSusFechas)
{
    data::BloqueaMes(QStringLiteral("2026"), 3);
    struct Caso {
        QDate fecha, cierre;
        int estado;
        bool bloqueada;
    };
    const Caso casos[] = {
        {QDate(2026, 3, 31), QDate(2026, 4, 10), data::EnCurso, true},
        {QDate(2026, 2, 27), QDate(2026, 3, 9), data::Finalizado, true},
        {QDate(2026, 2, 27), QDate(2026, 3, 9), data::EnCurso, false}, // not closed yet
        {QDate(2026, 4, 1), QDate(2026, 4, 11), data::Finalizado, false},
        {QDate(2025, 3, 15), QDate(2025, 3, 25), data::Finalizado, false}, // another year's March
    };
    for (const Caso &c : casos) {
        data::OrdenProduccion o;
        o.fecha = c.fecha;
        o.cierre = c.cierre;
        o.estado = c.estado;
        EXPECT_EQ(data::OrdenEnPeriodoBloqueado(o), c.bloqueada) << c.fecha.toString().toStdString();
    }
}

// Even the administrator neither unlocks nor deletes a finished order of a
// locked month: its stock stays, and nothing is asked in vain.
TEST_F(Ordenes, UnaOrdenDeUnMesBloqueadoNoSeDesbloqueaNiSeBorra)
{
    data::OrdenProduccion o;
    o.numero = QStringLiteral("2600000001");
    o.codart = QStringLiteral("E000000001");
    o.unidades = 1;
    o.fecha = QDate(2026, 3, 2);
    o.cierre = QDate(2026, 3, 12);
    o.estado = data::Finalizado;
    o.almacenDestino = QStringLiteral("0001");
    o.lineas = {{M1, "0", "Tablero", 2, 2.5, 5, "0001"}};
    data::GuardaOrden(o);
    data::BloqueaMes(QStringLiteral("2026"), 3);

    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK).Responde(ui::vbOK);
    carga(QStringLiteral("1"));
    w->Comando(QStringLiteral("DESBLOQUEAR"));
    w->Comando(QStringLiteral("BORRAR"));
    const QString texto = "La orden 2600000001 pertenece a un periodo bloqueado de la empresa. No se puede %1.";
    EXPECT_EQ(guion.Mensajes(), (QStringList{texto.arg("desbloquear"), texto.arg("eliminar")}));
    EXPECT_FALSE(w->Reja()->isEnabled());
    EXPECT_EQ(w->Orden()->text(), "00000001");

    // A hidden caller is held back the same way, before the stock moves.
    EXPECT_THROW(data::BorraOrden(o.numero), data::OrdenRechazada);
    QString aviso;
    EXPECT_FALSE(produccion::BorraOrdenConAlbaran(o.numero, &aviso));
    EXPECT_EQ(aviso, texto.arg("eliminar"));
    EXPECT_TRUE(data::LeeOrden(o.numero));
    EXPECT_EQ(stock(M1), (Fila{-2, 0, 0}));
    EXPECT_EQ(stock(P), (Fila{1, 0, 0}));
}

// With the raw-material option every new order makes the configured
// article, which takes no typing; without it the box is free and empty.
TEST_F(Ordenes, ElArticuloDeMateriaPrimaFijaElArticuloDeLasOrdenesNuevas)
{
    opcion("Check2", "1");
    opcion("CodigoArticulo1", "0000000050");
    auto *image5 = w->findChild<QPushButton *>(QStringLiteral("Image5"));
    ASSERT_TRUE(image5);
    w->Comando(QStringLiteral("NUEVO"));
    EXPECT_EQ(w->CODART()->text(), "0000000050");
    EXPECT_TRUE(w->CODART()->isReadOnly());
    image5->click(); // no new article code either
    EXPECT_EQ(w->CODART()->text(), "0000000050");
    carga(QStringLiteral("9")); // a number with no stored order
    EXPECT_EQ(w->CODART()->text(), "0000000050");
    EXPECT_TRUE(w->CODART()->isReadOnly());

    opcion("Check2", "0");
    w->Comando(QStringLiteral("NUEVO"));
    EXPECT_EQ(w->CODART()->text(), "");
    EXPECT_FALSE(w->CODART()->isReadOnly());
    image5->click();
    EXPECT_EQ(w->CODART()->text(), "0000000011"); // after the highest article, 0000000010
}

// "Procesar" shows only with the processing option.
TEST_F(Ordenes, ProcesarSeMuestraSoloConSuOpcion)
{
    EXPECT_FALSE(w->SSListBar1()->Group(QStringLiteral("Acciones"))->Item(QStringLiteral("PROCE")));
    opcion("Check1", "1");
    produccion::FOrdenes otra;
    EXPECT_TRUE(otra.SSListBar1()->Group(QStringLiteral("Acciones"))->Item(QStringLiteral("PROCE")));
}

// The explosion tab: one top node per material whose article some bill
// makes, with below it that bill's lines, and so on below each component
// that a bill makes; a material on two lines shows once, and a bill that
// holds itself is not walked again.
TEST_F(Ordenes, LaExplosionMuestraCadaMaterialUnaVez)
{
    test::EscandallosDeExplosion();
    for (auto [codigo, nombre] : {std::pair{"0000000030", "Mueble"}, {"0000000034", "Tirador"},
                                  {"0000000035", "Bucle"}, {"0000000036", "Vacío"}})
        data::BaseArticulos->Execute(QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, MedioCoste, "
                                                    "TipoMateriaPrima, TipoEsServicio) VALUES (?, ?, 1, '1', '0')"),
                                     {QString::fromLatin1(codigo), QString::fromUtf8(nombre)});
    principal->show();
    QTabBar *pestanas = w->SSTab1()->tabBar();
    auto pulsa = [&](int pestana) {
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(pestana).center());
        ASSERT_EQ(w->SSTab1()->currentIndex(), pestana);
    };
    auto teclea = [&](const QString &material) {
        escribeCodigo(w->Reja(), w->Reja()->Rows() - 1, 0, material);
    };
    const QStringList mueble{"X0000000030 Mueble", "  X0000000031X0000000030 Cajón", "  X0000000034X0000000030 Tirador",
                             "    X0000000032X0000000034X0000000030 Frente"};
    struct Caso {
        const char *que;
        QStringList materiales;
        QStringList arbol;
    };
    const Caso casos[] = {
        {"only the entry row", {}, {}},
        {"no bill makes it", {"1"}, {}},
        {"its bill is coded otherwise", {"34"}, {"X0000000034 Tirador", "  X0000000032X0000000034 Frente"}},
        {"its bill has no lines", {"36"}, {"X0000000036 Vacío"}},
        {"three levels", {"30", "1"}, mueble},
        {"twice", {"30", "30"}, mueble},
        {"a bill holding itself", {"35"}, test::Bucle("Bucle")},
    };
    // Nuevo asks before it drops the materials the case before typed.
    ui::DialogosGuion guion;
    bool tecleados = false;
    const auto nuevo = [&] {
        if (tecleados)
            guion.Responde(ui::vbNo);
        w->Comando(QStringLiteral("NUEVO"));
        EXPECT_EQ(guion.Pendientes(), 0);
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        pulsa(0);
        nuevo();
        for (const QString &m : c.materiales)
            teclea(m);
        tecleados = !c.materiales.isEmpty();
        ASSERT_EQ(w->Reja()->Rows(), int(c.materiales.size()) + 2);
        pulsa(2);
        EXPECT_EQ(test::ArbolEnTexto(*w->Explo()), c.arbol);
    }

    // Each tab change builds it anew from the lines as they are then.
    pulsa(0);
    nuevo();
    teclea(QStringLiteral("36"));
    teclea(QStringLiteral("30"));
    EXPECT_EQ(w->Explo()->topLevelItemCount(), 0) << "a new order starts with an empty tree";
    pulsa(1);
    EXPECT_EQ(test::ArbolEnTexto(*w->Explo()), QStringList{"X0000000036 Vacío"} + mueble);
    pulsa(0);
    w->EliminaLineaMaterial(1);
    EXPECT_EQ(w->Explo()->topLevelItemCount(), 2) << "until the next tab change";
    pulsa(1);
    EXPECT_EQ(test::ArbolEnTexto(*w->Explo()), mueble);
    pulsa(2);
    EXPECT_TRUE(w->grab().save(QDir(test::artifactDir()).filePath("FOrdenes-Explosion.png")));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

// The two lower grids hide and show on their headers' icons, giving their
// height to the materials grid and taking it back.
TEST_F(Ordenes, LasRejillasInferioresSeOcultanYSeMuestran)
{
    w->resize(1200, 800);
    w->show();
    QCoreApplication::processEvents();
    const int alto = w->Reja()->height();
    struct Caso {
        QToolButton *icono;
        ui::FlexGrid *rejilla;
    };
    for (const Caso &c : {Caso{w->Image7(), w->Escandallo()}, Caso{w->Image8(), w->Stock()}}) {
        c.icono->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(c.rejilla->isVisible()) << c.rejilla->objectName().toStdString();
        EXPECT_GE(w->Reja()->height(), alto + c.rejilla->height());
        c.icono->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.rejilla->isVisible());
        EXPECT_EQ(w->Reja()->height(), alto);
    }
}

// In every figure cell of the grids the thousands separator typed becomes
// the decimal one, as the grid types it; a text box keeps what is typed.
TEST_F(Ordenes, EnLasRejillasElPuntoEscribeLaComaDecimal)
{
    w->show();
    const struct {
        const char *celda;
        ui::FlexGrid *rejilla;
        int col;
    } celdas[] = {
        {"cantidad por unidad", w->Reja(), 3},
        {"precio", w->Reja(), 4},
        {"precio por hora", w->OperGrid(), 3},
    };
    for (const auto &c : celdas) {
        SCOPED_TRACE(c.celda);
        c.rejilla->Select(1, c.col);
        ASSERT_TRUE(c.rejilla->EditCell());
        QWidget *editor = c.rejilla->editorWidget();
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, QStringLiteral("2.5"));
        EXPECT_EQ(c.rejilla->EditText(), "2,5");
        c.rejilla->cancelEdit();
    }
    QTest::keyClicks(w->DESCART(), QStringLiteral("1.5"));
    EXPECT_EQ(w->DESCART()->text(), "1.5");
}

// A line's raw material typed short is filled out and read, however the
// cell is left; a code that is no raw material keeps the cell open, filled
// out, and the user is told.
TEST_F(Ordenes, LaMateriaPrimaDeUnaLineaSeRellenaYSeBuscaAlSalirDeLaCelda)
{
    w->show();
    QApplication::setActiveWindow(w->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    ui::DialogosGuion guion;
    w->Comando(QStringLiteral("NUEVO"));
    ui::FlexGrid *reja = w->Reja();
    const auto teclea = [reja](const char *texto) {
        reja->setFocus();
        reja->Select(reja->Rows() - 1, 0);
        // Key by key: the first opens the editor, which takes the rest.
        for (const char c : std::string(texto))
            QTest::keyClick(QApplication::focusWidget(), c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    teclea("4");
    EXPECT_FALSE(reja->isEditing());
    EXPECT_EQ(reja->TextMatrix(1, 0), M2);
    EXPECT_FALSE(reja->TextMatrix(1, 2).isEmpty()) << "its description";
    EXPECT_EQ(reja->Rows(), 3);
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'|').toStdString();

    guion.Responde(ui::vbOK);
    teclea("999");
    ASSERT_TRUE(reja->isEditing());
    EXPECT_EQ(reja->EditText(), "0000000999");
    EXPECT_EQ(guion.Mensajes(), QStringList{"No hay ninguna materia prima con el código «0000000999»: escriba el código "
                                            "de un artículo de materia prima o búsquelo con la lupa de la línea."});
    reja->cancelEdit();
    EXPECT_EQ(reja->Rows(), 3) << "no line for it";
}

// The order listing prints the orders its choices select; a typed code is
// data in the selection, never part of it.
TEST_F(Ordenes, ElListadoDeOrdenesSeImprimeEnPdf)
{
    auto orden = [](const char *numero, int estado, const char *cliente) {
        data::OrdenProduccion o;
        o.numero = QString::fromLatin1(numero);
        o.codart = QStringLiteral("E000000001");
        o.descart = QStringLiteral("Mesa de taller");
        o.unidades = 2;
        o.estado = estado;
        o.almacenDestino = QStringLiteral("0001");
        o.cliente = QString::fromLatin1(cliente);
        o.lineas = {{M1, "0", "Tablero", 2, 2.5, 5, "0001"}};
        data::GuardaOrden(o);
    };
    orden("2600000001", 0, "0000000002");
    orden("2600000002", 2, "0000000005");
    orden("2600000003", 1, "0000000009");

    produccion::FIpProd f;
    struct Caso {
        int estado, cliente;
        const char *codigo, *desde, *hasta;
        QStringList esperadas;
    };
    const Caso casos[] = {
        {1, 5, "", "", "", {"2600000001", "2600000002", "2600000003"}},
        {4, 5, "", "", "", {"2600000002"}},
        {6, 5, "2600000003", "", "", {"2600000003"}},
        {1, 8, "", "0000000003", "0000000009", {"2600000002", "2600000003"}},
        {1, 7, "", "", "", {}},
    };
    for (const Caso &c : casos) {
        f.Option(c.estado)->setChecked(true);
        f.Option(c.cliente)->setChecked(true);
        f.Text(1)->setText(QString::fromLatin1(c.codigo));
        f.Text(3)->setText(QString::fromLatin1(c.desde));
        f.Text(4)->setText(QString::fromLatin1(c.hasta));
        if (c.cliente == 7)
            f.Text(2)->setText(QStringLiteral("x' OR 'a'='a")); // a quote typed: no order has this customer
        f.FijaParametros();
        reports::LISTA lista(nullptr, produccion::PerfilListaProduccion());
        QString error;
        const auto d = lista.Compone(&error);
        ASSERT_TRUE(d) << error.toStdString();
        const QString pdf = test::workDir() + "/Produccion.pdf";
        ASSERT_TRUE(report::GuardaPdf(*d, pdf));
        const QString texto = test::textoPdf(pdf);
        QStringList vistas;
        for (const char *n : {"2600000001", "2600000002", "2600000003"})
            if (texto.contains(QStringLiteral("Orden ") + QString::fromLatin1(n)))
                vistas << QString::fromLatin1(n);
        EXPECT_EQ(vistas, c.esperadas) << f.Seleccion().toStdString();
        if (c.estado == 1 && c.cliente == 5) {
            EXPECT_TRUE(texto.contains("Listado de Producción"));
            EXPECT_TRUE(texto.contains("Tablero"));
            test::guardaArtefacto(pdf, "Produccion.pdf");
        }
    }
}

} // namespace

// An operator's day typed as a day and month that is none ("31/02", "32/01")
// is refused as Enter leaves the cell, naming it: the cell's editor stays
// open with the typing. A day that is, is taken and counts.
TEST_F(Ordenes, UnDiaDeOperarioQueNoExisteSeRechaza)
{
    ui::DialogosGuion guion;
    w->show();
    QApplication::setActiveWindow(w->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    w->Comando(QStringLiteral("NUEVO"));
    ui::FlexGrid *oper = w->OperGrid();
    escribeCodigo(oper, 1, 0, QStringLiteral("1"));
    for (auto [col, texto] : {std::pair{4, "08:00"}, {5, "08:25"}, {7, "06/03"}}) {
        oper->setTextMatrix(1, col, QString::fromLatin1(texto));
        w->OperGrid_AfterEdit(1, col);
    }
    const auto teclea = [&](const char *texto) {
        oper->setFocus();
        oper->Select(1, 6);
        for (const char c : std::string(texto))
            QTest::keyClick(QApplication::focusWidget(), c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    // Its tab clicked.
    auto *pestanas = qobject_cast<QTabWidget *>(oper->parentWidget()->parentWidget());
    ASSERT_NE(pestanas, nullptr);
    pestanas->setCurrentWidget(oper);
    ASSERT_TRUE(oper->isVisible());
    for (const char *tecleado : {"31/02", "32/01"}) {
        SCOPED_TRACE(tecleado);
        guion.Limpia();
        guion.Responde(ui::vbOK);
        teclea(tecleado);
        EXPECT_EQ(guion.Mensajes(),
                  QStringList{QStringLiteral("«%1» no es una fecha: escriba el día, el mes y el año que existan, como "
                                             "15/03/2026.")
                                  .arg(QString::fromLatin1(tecleado))});
        ASSERT_TRUE(oper->isEditing());
        EXPECT_EQ(oper->EditText(), tecleado);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(oper->TextMatrix(1, 6), "");
    }
    guion.Limpia();
    teclea("05/03");
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
    EXPECT_EQ(oper->TextMatrix(1, 6), "05/03");
    EXPECT_EQ(oper->TextMatrix(1, 8), "00:50"); // 25 minutes on each of two days
}

TEST_F(Ordenes, UnTramoDeUnDiaSeTecleaConSuPrimerDiaSolo)
{
    // Ana at 12 an hour, from 08:00 to 10:30; the days typed in this order.
    struct Caso {
        const char *nombre;
        std::vector<std::pair<int, const char *>> dias; // column, text
        const char *fin, *horas, *obra;
    };
    const std::vector<Caso> casos{
        {"el primer día solo", {{6, "05/03"}}, "05/03", "02:30", "30,00"},
        {"el último antes que el primero", {{7, "06/03"}, {6, "05/03"}}, "06/03", "05:00", "60,00"},
        {"los dos, el primero otra vez", {{6, "05/03"}, {7, "07/03"}, {6, "06/03"}}, "07/03", "05:00", "60,00"},
    };
    ui::DialogosGuion guion;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The stretch before is left unsaved.
        if (&c != &casos.front())
            guion.Responde(ui::vbNo);
        w->Comando(QStringLiteral("NUEVO"));
        ui::FlexGrid *oper = w->OperGrid();
        escribeCodigo(oper, 1, 0, QStringLiteral("1"));
        std::vector<std::pair<int, const char *>> celdas{{4, "08:00"}, {5, "10:30"}};
        celdas.insert(celdas.end(), c.dias.begin(), c.dias.end());
        for (auto [col, texto] : celdas) {
            oper->setTextMatrix(1, col, QString::fromLatin1(texto));
            w->OperGrid_AfterEdit(1, col);
        }
        EXPECT_EQ(oper->TextMatrix(1, 7), c.fin);
        EXPECT_EQ(oper->TextMatrix(1, 8), c.horas);
        EXPECT_EQ(w->MObra()->text(), c.obra);
    }
}

// Past New Year with 2026 still the year worked in: the order saved is
// numbered in 2026, and the window left for the next one takes its number
// in 2026 too, so typing the saved number opens that order again.
TEST_F(Ordenes, PasadoElAnioLaOrdenGrabadaSeAbreConSuNumero)
{
    cliente();
    FijaAhora(QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
    ui::DialogosGuion guion;
    ordenFinalizada(true, QStringLiteral("0000000002"), data::Pendiente);
    EXPECT_EQ(w->CodOrden()->text() + w->Orden()->text(), "2600000001");
    w->Comando(QStringLiteral("GRABAR"));
    ASSERT_TRUE(data::LeeOrden(QStringLiteral("2600000001"))) << guion.Mensajes().join('\n').toStdString();
    EXPECT_EQ(w->CodOrden()->text(), "26");
    carga(QStringLiteral("1"));
    EXPECT_EQ(w->CodOrden()->text() + w->Orden()->text(), "2600000001");
    EXPECT_EQ(w->CODART()->text(), "E000000001");
    EXPECT_EQ(w->MObra()->text(), "5,00");
}
