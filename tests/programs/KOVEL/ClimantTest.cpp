// The customer card: a customer made and stored through it, and its support
// queries kept, listed under their state, reopened and changed one at a
// time, also while another card works on the same table.
#include "KovelPrueba.h"
#include "support/ExpectDaoError.h"
#include "support/HechosEsquema.h"

#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/servicio/Asistencias.h"
#include "data/servicio/ConsultasServicio.h"
#include "masters/clientes/FichaCliente.h"
#include "platform/dao/Error.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/KOVEL/climant.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/RejaBusqueda.h"
#include "session/busqueda/ValoresBusqueda.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <functional>

namespace torvex::kovel::prueba {
namespace {

class Ficha : public KovelPrueba
{
protected:
    // A customer stored through the card: "&Nuevo" proposes the code.
    QString nuevoCliente(climant &f, const QString &nombre)
    {
        f.Orden("NUEVA");
        const QString codigo = f.Caja("Text49")->text();
        QTest::keyClicks(f.Caja("Text51"), nombre);
        f.Caja("Text4")->setText("Calle Mayor 3");
        f.Caja("Text7")->setText("taller@example.com");
        f.vsFlexGrid(4)->setTextMatrix(1, 0, "944000111");
        f.vsFlexGrid(4)->setTextMatrix(1, 2, "01 Voz");
        EXPECT_TRUE(f.EscribeCliente()) << guion_.Mensajes().join(u'\n').toStdString();
        return codigo;
    }

    static void lee(climant &f, const QString &codigo)
    {
        f.Caja("Text49")->setText(codigo);
        f.LeerClientes();
    }

    static void consulta(climant &f, const QString &tema, const QString &estado)
    {
        f.Caja("Text11")->setText(tema);
        f.Text12()->setPlainText(tema + " (descripción)");
        f.vsFlexGrid(6)->setTextMatrix(1, 5, estado);
        f.findChild<QPushButton *>("Command6")->click();
    }

    static QModelIndex nodo(climant &f, int raiz, int hijo = -1)
    {
        const QAbstractItemModel *m = f.TreeView1()->model();
        const QModelIndex r = m->index(raiz, 0);
        return hijo < 0 ? r : m->index(hijo, 0, r);
    }

    static QStringList hijos(climant &f, int raiz)
    {
        QStringList t;
        const QAbstractItemModel *m = f.TreeView1()->model();
        for (int i = 0; i < m->rowCount(nodo(f, raiz)); ++i)
            t << nodo(f, raiz, i).data().toString();
        return t;
    }
};

// The support-queries file the bar made on the company's first start.
TEST_F(Ficha, ElFicheroDeConsultasTieneSuTablaEIndices)
{
    using dao::FieldType;
    const test::TablaHechos cons{"CONS",
                                 {{"1", "ORDEN", FieldType::Double},
                                  {"2", "CLICONSULTA", FieldType::Text, 10},
                                  {"3", "TEMA", FieldType::Text, 35},
                                  {"4", "PROGRAMA", FieldType::Text, 10},
                                  {"5", "FEINICIO", FieldType::Text, 10},
                                  {"6", "HOINICIO", FieldType::Text, 8},
                                  {"7", "FEFINAL", FieldType::Text, 10},
                                  {"8", "HOFINAL", FieldType::Text, 8},
                                  {"9-10", "DESCRIPCION, SOLUCION", FieldType::Memo},
                                  {"11", "TECNICO", FieldType::Text, 35},
                                  {"12", "ESTADO", FieldType::Text, 20},
                                  {"13", "conpublicable", FieldType::Text, 5},
                                  {"14", "conpaginaweb", FieldType::Text, 50}},
                                 {{"CONnum", {"ORDEN", "CLICONSULTA"}, true, true},
                                  {"connumeracion", {"ORDEN"}, false, false},
                                  {"CONcliente", {"CLICONSULTA", "ORDEN", "ESTADO"}, false, false}}};
    ASSERT_TRUE(QFile::exists(sesion().CarpetaEmpresa + "ASISTENCIAS.MDB"));
    EXPECT_EQ(test::DiferenciasConHechos(*data::BaseAsistencias, cons), QStringList());
    // The same number may stand for two customers, never twice for one.
    data::BaseAsistencias->Execute("INSERT INTO CONS (ORDEN, CLICONSULTA, TEMA) VALUES (5, '0000000001', '')");
    data::BaseAsistencias->Execute("INSERT INTO CONS (ORDEN, CLICONSULTA) VALUES (5, '0000000002')");
    EXPECT_DAO_ERROR(data::BaseAsistencias->Execute("INSERT INTO CONS (ORDEN, CLICONSULTA) VALUES (5, '0000000001')"),
                     dao::err::DuplicateKey);
    EXPECT_EQ(data::ConsultasServicio::Lee(5, "0000000001")->tema, "");
}

TEST_F(Ficha, ClienteConDosConsultasUnaReabiertaYCambiada)
{
    climant f(principal_.get());
    f.show();
    const QString codigo = nuevoCliente(f, "Talleres Sur");
    ASSERT_EQ(codigo, "0000000002"); // 0000000001 is the cash customer
    EXPECT_TRUE(f.Caja("Text49")->text().isEmpty());
    EXPECT_FALSE(f.SSTab1()->isEnabled());

    lee(f, codigo);
    EXPECT_EQ(f.Caja("Text51")->text(), "Talleres Sur");
    EXPECT_EQ(f.Caja("Text9")->text(), "");
    EXPECT_EQ(f.vsFlexGrid(4)->TextMatrix(1, 0), "944000111");
    EXPECT_TRUE(f.SSTab1()->isEnabled());
    EXPECT_EQ(f.Caja("Text10")->text(), "0000000001");
    // A new query's line: today, now, this program's user, open, not published.
    const QStringList linea{"15/06/2026", "10:00:00", "ANA", "", "", "01 Abierta", "02 No"};
    for (int col = 0; col < 7; ++col)
        EXPECT_EQ(f.vsFlexGrid(6)->TextMatrix(1, col), linea[col]) << col;

    consulta(f, "Impresora no imprime", "01 Abierta");
    consulta(f, "Cambio de tóner", "02 Cerrada");
    EXPECT_TRUE(guion_.Peticiones().isEmpty()) << guion_.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(nodo(f, 0).data().toString(), "Consultas Pendientes");
    EXPECT_EQ(nodo(f, 1).data().toString(), "Consultas Cerradas");
    EXPECT_EQ(nodo(f, 1, 0).data(Qt::UserRole).toString(), "B1");
    EXPECT_EQ(hijos(f, 0), QStringList{"0000000001 Impresora no imprime"});
    EXPECT_EQ(hijos(f, 1), QStringList{"0000000002 Cambio de tóner"});
    const auto cerrada = data::ConsultasServicio::Lee(2, codigo);
    ASSERT_TRUE(cerrada);

    // A click on a root changes nothing; on a query it opens it.
    f.leerconsulas(nodo(f, 0));
    EXPECT_TRUE(f.Caja("Text11")->text().isEmpty());
    f.leerconsulas(nodo(f, 0, 0));
    EXPECT_EQ(f.Caja("Text10")->text(), "0000000001");
    EXPECT_EQ(f.Caja("Text11")->text(), "Impresora no imprime");
    f.Caja("Text11")->setText("Impresora: atasco de papel");
    f.Text13()->setPlainText("Cambiado el rodillo");
    f.findChild<QPushButton *>("Command6")->click();

    const auto abierta = data::ConsultasServicio::Lee(1, codigo);
    ASSERT_TRUE(abierta);
    EXPECT_EQ(abierta->tema, "Impresora: atasco de papel");
    EXPECT_EQ(abierta->solucion, "Cambiado el rodillo");
    EXPECT_EQ(abierta->estado, "01 Abierta");
    EXPECT_EQ(abierta->fefinal, "15/06/2026");
    EXPECT_EQ(abierta->hofinal, "10:00:00");
    EXPECT_EQ(data::ConsultasServicio::Lee(2, codigo), cerrada);
    EXPECT_EQ(data::ConsultasServicio::DelCliente(codigo)->size(), 2u);
    EXPECT_EQ(hijos(f, 0), QStringList{"0000000001 Impresora: atasco de papel"});

    // After the save the panel holds a new query: saving it again adds one.
    consulta(f, "Revisión anual", "01 Abierta");
    EXPECT_EQ(data::ConsultasServicio::Lee(1, codigo)->tema, "Impresora: atasco de papel");
    EXPECT_EQ(hijos(f, 0), QStringList({"0000000001 Impresora: atasco de papel", "0000000003 Revisión anual"}));

    f.SSTab1()->setCurrentIndex(3);
    f.leerconsulas(nodo(f, 0, 0));
    EXPECT_TRUE(f.grab().save(test::artifactDir() + "/KOVEL-climant-Consultas.png"));
    lee(f, codigo);
    f.SSTab1()->setCurrentIndex(0);
    EXPECT_TRUE(f.grab().save(test::artifactDir() + "/KOVEL-climant.png"));
}

TEST_F(Ficha, DosFichasConElMismoNumeroPropuestoGuardanAmbas)
{
    climant a(principal_.get()), b(principal_.get());
    lee(a, "0000000001");
    lee(b, "0000000001");
    ASSERT_EQ(a.Caja("Text10")->text(), "0000000001");
    ASSERT_EQ(b.Caja("Text10")->text(), "0000000001");
    consulta(a, "Llamada de la mañana", "01 Abierta");
    consulta(b, "Llamada de la tarde", "01 Abierta");
    EXPECT_TRUE(guion_.Peticiones().isEmpty()) << guion_.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(data::ConsultasServicio::Lee(1, "0000000001")->tema, "Llamada de la mañana");
    EXPECT_EQ(data::ConsultasServicio::Lee(2, "0000000001")->tema, "Llamada de la tarde");
}

TEST_F(Ficha, BorrarLasConsultasDeUnClienteDejaLasDeLosDemas)
{
    climant a(principal_.get());
    lee(a, "0000000001");
    consulta(a, "Primera", "01 Abierta");
    consulta(a, "Segunda", "02 Cerrada");
    data::ConsultaServicio otra;
    otra.cliente = "0000000009";
    otra.tema = "De otro cliente";
    ASSERT_TRUE(data::ConsultasServicio::Graba(otra, std::nullopt).orden);
    EXPECT_TRUE(a.BORRACONSULTAS());
    EXPECT_EQ(data::ConsultasServicio::DelCliente("0000000001")->size(), 0u);
    EXPECT_EQ(data::ConsultasServicio::DelCliente("0000000009")->size(), 1u);
    EXPECT_TRUE(hijos(a, 0).isEmpty());
    EXPECT_TRUE(hijos(a, 1).isEmpty());
}

TEST_F(Ficha, UnaConsultaCambiadaEnOtroPuestoNoSePisa)
{
    climant a(principal_.get()), b(principal_.get());
    lee(a, "0000000001");
    consulta(a, "Sin conexión", "01 Abierta");
    lee(b, "0000000001");
    a.leerconsulas(nodo(a, 0, 0));
    b.leerconsulas(nodo(b, 0, 0));
    b.Caja("Text11")->setText("Sin conexión: router");
    b.findChild<QPushButton *>("Command6")->click();
    ASSERT_TRUE(guion_.Peticiones().isEmpty());

    a.Text13()->setPlainText("Reiniciado");
    EXPECT_FALSE(a.GUARDARCONSULTAS());
    ASSERT_EQ(guion_.Peticiones().size(), 1);
    EXPECT_EQ(guion_.Ultima().texto, "La consulta 1 ha sido modificada en otro puesto desde que la abrió: no se ha "
                                     "grabado. Vuelva a abrirla para ver sus cambios.");
    EXPECT_EQ(guion_.Ultima().titulo, "Kovel.- Servicio de asistencia técnica");
    // The panel keeps what was typed; the stored query is the other card's.
    EXPECT_EQ(a.Text13()->toPlainText(), "Reiniciado");
    EXPECT_EQ(data::ConsultasServicio::Lee(1, "0000000001")->tema, "Sin conexión: router");
    EXPECT_EQ(data::ConsultasServicio::Lee(1, "0000000001")->solucion, "");
}

TEST_F(Ficha, UnCodigoNuevoOcupadoEntretantoNoPisaAlCliente)
{
    climant f(principal_.get());
    f.Orden("NUEVA");
    ASSERT_EQ(f.Caja("Text49")->text(), "0000000002");
    f.Caja("Text51")->setText("Cliente de la ficha");
    // Another workstation stores that code first.
    masters::Cliente otro;
    otro.codigo = "0000000002";
    otro.campos.insert("CliNombre", "Cliente del otro puesto");
    ASSERT_FALSE(masters::FichaCliente::Graba(otro, {}, true));

    EXPECT_FALSE(f.EscribeCliente());
    ASSERT_EQ(guion_.Peticiones().size(), 1);
    EXPECT_EQ(guion_.Ultima().texto,
              "El código 0000000002 ya existe: otro puesto lo ha grabado mientras tanto. Compruebe el código antes "
              "de grabar.");
    EXPECT_EQ(f.Caja("Text51")->text(), "Cliente de la ficha");
    EXPECT_EQ(masters::FichaCliente::Lee("0000000002")->campos.value("CliNombre"), "Cliente del otro puesto");

    // A customer read, then another code typed over it that is free when
    // typed: the card is a new customer under that code, not the one read.
    guion_.Limpia();
    lee(f, "0000000001");
    lee(f, "0000000003");
    ASSERT_EQ(f.Caja("Text51")->text(), "Ventas de Contado");
    otro.codigo = "0000000003";
    ASSERT_FALSE(masters::FichaCliente::Graba(otro, {}, true));
    EXPECT_FALSE(f.EscribeCliente());
    EXPECT_EQ(guion_.Peticiones().size(), 1);
    EXPECT_EQ(masters::FichaCliente::Lee("0000000003")->campos.value("CliNombre"), "Cliente del otro puesto");
}

TEST_F(Ficha, ElTelefonoEncuentraAlClienteDeLaEmpresa)
{
    climant f(principal_.get());
    const QString codigo = nuevoCliente(f, "Talleres Sur");
    struct Caso {
        const char *telefono;
        const char *cliente; // null: the message
    } casos[] = {{"944000111", "0000000002"}, {"944000111 ", nullptr}, {"999", nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.telefono);
        guion_.Limpia();
        f.limpiaclientes();
        f.Caja("Text14")->setText(c.telefono);
        f.BuscaPorTelefono();
        if (c.cliente) {
            EXPECT_TRUE(guion_.Peticiones().isEmpty());
            EXPECT_EQ(f.Caja("Text49")->text(), c.cliente);
            EXPECT_EQ(f.Caja("Text51")->text(), "Talleres Sur");
        } else {
            ASSERT_EQ(guion_.Peticiones().size(), 1);
            EXPECT_EQ(guion_.Ultima().texto, "El clientes a buscar no existe en la base de datos");
        }
    }
    EXPECT_EQ(codigo, "0000000002");
}

TEST_F(Ficha, SoloCuentanLosDosPrimerosCaracteresDelEstado)
{
    struct Caso {
        QVariant estado;
        const char *nodo; // null: under neither root
    } casos[] = {
        {QStringLiteral("01 Abierta"), "A"}, {QStringLiteral(" 01"), "A"},       {QStringLiteral("02 Cerrada"), "B"},
        {QVariant(), "B"},                   {QStringLiteral(""), nullptr},      {QStringLiteral("03 Otra"), nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.estado.toString().toStdString());
        data::BaseAsistencias->Execute("DELETE FROM CONS");
        data::BaseAsistencias->Execute("INSERT INTO CONS (ORDEN, CLICONSULTA, TEMA, ESTADO) VALUES (7, '0000000001', "
                                       "'Aviso', ?)",
                                       {c.estado});
        climant f(principal_.get());
        lee(f, "0000000001");
        EXPECT_EQ(hijos(f, 0), c.nodo && *c.nodo == 'A' ? QStringList{"0000000007 Aviso"} : QStringList{});
        EXPECT_EQ(hijos(f, 1), c.nodo && *c.nodo == 'B' ? QStringList{"0000000007 Aviso"} : QStringList{});
    }
}

// "Correo" writes to the address on the card; Enter in the phone box looks
// the number up and moves on; Enter in a blank code box opens the lookup.
TEST_F(Ficha, CorreoYTeclas)
{
    devices::LanzadorGrabador lanzador;
    climant f(principal_.get());
    f.show();
    nuevoCliente(f, "Talleres Sur");
    f.Caja("Text7")->setText("  ");
    f.Orden("CORREO");
    EXPECT_TRUE(lanzador.Llamadas().isEmpty());
    lee(f, "0000000002");
    f.Orden("CORREO");
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, "mailto:taller@example.com");

    f.limpiaclientes();
    f.Caja("Text14")->setText("944000111");
    f.Caja("Text14")->setFocus();
    QTest::keyClick(f.Caja("Text14"), Qt::Key_Return);
    EXPECT_EQ(f.Caja("Text51")->text(), "Talleres Sur");
    EXPECT_TRUE(guion_.Peticiones().isEmpty());

    bool abierta = false;
    QTimer::singleShot(0, [&] {
        abierta = qobject_cast<session::LISEM *>(QApplication::activeModalWidget()) != nullptr;
        if (QApplication::activeModalWidget())
            QApplication::activeModalWidget()->close();
    });
    f.Caja("Text49")->clear();
    QTest::keyClick(f.Caja("Text49"), Qt::Key_Return);
    EXPECT_TRUE(abierta);
}

// A periodic item's article typed short is filled out and looked up, its
// description shown, however its cell is left; one that does not exist
// keeps the cell open, and the user is told.
TEST_F(Ficha, ElArticuloDeUnConceptoSeRellenaYSeBuscaSalgaComoSalgaDeLaCelda)
{
    data::BaseArticulos->Execute("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion) VALUES (?, ?)",
                                 {"0000000003", "Mantenimiento mensual"});
    climant f(principal_.get());
    f.show();
    QApplication::setActiveWindow(&f);
    f.Orden("NUEVA");
    f.SSTab1()->setCurrentIndex(2);
    ui::FlexGrid *g = f.vsFlexGrid(3);
    const struct {
        const char *caso;
        int fila;
        std::function<void()> sale;
    } casos[] = {
        {"con Enter", 1, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"con Tab", 2, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"con un clic en las notas", 3, [&f] { QTest::mouseClick(f.Text60()->viewport(), Qt::LeftButton); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        g->setFocus();
        g->Select(c.fila, 0);
        QApplication::processEvents();
        // The first key opens the cell's editor.
        QTest::keyClicks(QApplication::focusWidget(), "3");
        ASSERT_TRUE(g->isEditing());
        c.sale();
        QApplication::processEvents();
        EXPECT_FALSE(g->isEditing());
        EXPECT_EQ(g->TextMatrix(c.fila, 0), "0000000003");
        EXPECT_EQ(g->TextMatrix(c.fila, 1), "Mantenimiento mensual");
    }
    EXPECT_TRUE(guion_.Mensajes().isEmpty()) << guion_.Mensajes().join(u'|').toStdString();

    g->setFocus();
    g->Select(4, 0);
    QApplication::processEvents();
    // Key by key: the first opens the editor, which takes the next.
    for (const char *k : {"9", "9"})
        QTest::keyClicks(QApplication::focusWidget(), k);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(g->isEditing());
    EXPECT_EQ(g->EditText(), "0000000099");
    EXPECT_EQ(guion_.Mensajes(), QStringList{"No hay ningún artículo con el código «0000000099»: escriba el código de "
                                             "un artículo existente o búsquelo con el botón de la celda."});
    g->cancelEdit();
    EXPECT_EQ(g->TextMatrix(4, 1), "");
}

// The customer lookup lists by name with no sort option, and the card reads
// the customer chosen; closed without a choice, the card stays as it was.
TEST_F(Ficha, LaBusquedaDeClientesLeeElElegido)
{
    climant f(principal_.get());
    f.show();
    nuevoCliente(f, "Talleres Sur");
    QStringList visto;
    const auto elige = [&](bool primero) {
        QTimer::singleShot(0, [&, primero] {
            auto *l = qobject_cast<session::LISEM *>(QApplication::activeModalWidget());
            ASSERT_TRUE(l);
            visto << l->findChild<QLabel *>("BAJO")->text() << QString::number(l->findChild<QWidget *>("Check1")->isVisible());
            if (primero) {
                l->busi()->setRow(1); // by name: "Talleres Sur", then "Ventas de Contado"
                l->SELECCIONA();
            } else {
                l->reject();
            }
        });
    };
    elige(true);
    f.BuscaPicture(3);
    EXPECT_EQ(visto, QStringList({"  Búsqueda de Clientes  2 Registros", "0"}));
    EXPECT_EQ(f.Caja("Text49")->text(), "0000000002");
    EXPECT_EQ(f.Caja("Text51")->text(), "Talleres Sur");
    session::busqueda().CodigoSeleccionado.clear();
    elige(false);
    f.BuscaPicture(3);
    EXPECT_EQ(f.Caja("Text51")->text(), "Talleres Sur");
}

// Subjects are read a page at a time as rows come into view; every row
// still shows its own.
TEST_F(Ficha, MuchasConsultasCadaUnaConSuTema)
{
    {
        dao::UnitOfWork u(data::BaseAsistencias);
        for (int i = 1; i <= 250; ++i)
            data::BaseAsistencias->Execute("INSERT INTO CONS (ORDEN, CLICONSULTA, TEMA, ESTADO) VALUES (?, ?, ?, ?)",
                                           {double(i), i % 5 ? "0000000001" : "0000000009", QString("Tema %1").arg(i),
                                            i % 2 ? "01 Abierta" : "02 Cerrada"});
        u.commit();
    }
    climant f(principal_.get());
    lee(f, "0000000001");
    const QStringList abiertas = hijos(f, 0), cerradas = hijos(f, 1);
    ASSERT_EQ(abiertas.size(), 100); // odd numbers not multiple of 5
    ASSERT_EQ(cerradas.size(), 100);
    EXPECT_EQ(abiertas.first(), "0000000001 Tema 1");
    EXPECT_EQ(abiertas[99], "0000000249 Tema 249");
    EXPECT_EQ(cerradas[50], "0000000126 Tema 126");
    EXPECT_EQ(cerradas.last(), "0000000248 Tema 248");
}

} // namespace
} // namespace torvex::kovel::prueba
