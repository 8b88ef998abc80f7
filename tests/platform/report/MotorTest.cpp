// The report engine: templates over database files, joins, selection, sort,
// groups and pages, and what a user reads when something is wrong.
#include "InformeFixture.h"
#include "support/TestEnv.h"

#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/report/Formula.h"
#include "platform/report/TrabajoInforme.h"

#include <QImage>
#include <QBuffer>

namespace torvex::report {
namespace {

using test::BasePrueba;
using test::escribe;
using test::textoPdf;
using dao::FieldType;

// Articles of a shop and a listing of them.
QString baseArticulos(const QString &carpeta)
{
    // The rows go in out of code order (A3, A1, B7, A2, B2), so a sorted listing proves that the
    // template's order was applied. A2 has a null date to show that an empty field prints as
    // nothing.
    BasePrueba b(carpeta + QStringLiteral("/ARTICULOS.MDB"));
    b.tabla(QStringLiteral("ArticulosTabla"),
            {{"Codigo", FieldType::Text, 10}, {"Nombre", FieldType::Text, 40}, {"Precio", FieldType::Double},
             {"Familia", FieldType::Text, 4}, {"Alta", FieldType::Date}},
            {{"A3", "Tornillo", 0.15, "FERR", QDate(2024, 1, 5)},
             {"A1", "Martillo", 12.5, "FERR", QDate(2024, 2, 1)},
             {"B7", "Pintura blanca", 23.9, "PINT", QDate(2023, 12, 31)},
             {"A2", "Alicates", 8.75, "FERR", QVariant()},
             {"B2", "Brocha", 3.2, "PINT", QDate(2024, 3, 3)}});
    return b.ruta();
}

// Several tests depend on these measures: with a 12 mm header, 8 mm footer and 6 mm rows, changing
// a height moves the page breaks they expect. The table names its file without a folder, so it is
// found in the company folder set by the fixture.
const QByteArray kListado = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<informe nombre="Listado de artículos" margenes="10 10 10 10">
  <tablas><tabla alias="ArticulosTabla" nombre="ArticulosTabla" fichero="ARTICULOS.MDB"/></tablas>
  <orden campo="{ArticulosTabla.Codigo}"/>
  <encabezadoPagina alto="12">
    <texto x="0" y="0" ancho="190" alto="8" tamano="14" negrita="si" alineacion="centro">Listado de artículos</texto>
  </encabezadoPagina>
  <detalle alto="6">
    <campo x="0" y="0" ancho="25" alto="6" origen="{ArticulosTabla.Codigo}"/>
    <campo x="25" y="0" ancho="80" alto="6" origen="UpperCase({ArticulosTabla.Nombre})"/>
    <campo x="110" y="0" ancho="30" alto="6" origen="{ArticulosTabla.Precio}" formato="#,##0.00" alineacion="derecha"/>
    <campo x="145" y="0" ancho="30" alto="6" origen="{ArticulosTabla.Alta}" formato="dd/mm/yyyy"/>
  </detalle>
  <pieInforme alto="8">
    <texto x="60" y="1" ancho="45" alto="6">Suma de precios:</texto>
    <total x="110" y="1" ancho="30" alto="6" funcion="suma" origen="{ArticulosTabla.Precio}" formato="#,##0.00" alineacion="derecha"/>
    <total x="145" y="1" ancho="30" alto="6" funcion="cuenta" origen="{ArticulosTabla.Codigo}"/>
  </pieInforme>
  <piePagina alto="8"><especial tipo="paginaDeTotal" x="150" y="2" ancho="40" alto="5" alineacion="derecha"/></piePagina>
</informe>
)xml";

// Gives each test an empty folder that also acts as the active company's folder, so templates
// naming a bare file such as ARTICULOS.MDB read the databases the test has just made.
class Motor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carpeta_ = torvex::test::freshDir(QStringLiteral("motor"));
        // The session keeps this folder with its trailing slash, while carpeta_ has none; paths
        // built from carpeta_ must add their own.
        sesion().CarpetaEmpresa = carpeta_ + QStringLiteral("/");
    }
    // The session is shared by the whole test program, so the folder must not outlast the test.
    void TearDown() override { sesion().CarpetaEmpresa.clear(); }

    // Writes the template into the company folder and opens it. A failure is recorded with its
    // reason but does not stop the test, and the pointer comes back null, so assert it before
    // using it. A second call with the same name overwrites the first template.
    std::unique_ptr<TrabajoInforme> abre(const QByteArray &xml, const QString &nombre = QStringLiteral("prueba.rpt"))
    {
        QString error;
        auto t = TrabajoInforme::Abre(escribe(carpeta_ + QLatin1Char('/') + nombre, xml), &error);
        EXPECT_TRUE(t) << error.toStdString();
        return t;
    }

    QString carpeta_;
};

TEST_F(Motor, ListadoAPdfOrdenadoConTotalesYPaginas)
{
    baseArticulos(carpeta_);
    auto t = abre(kListado);
    ASSERT_TRUE(t);
    // The data holds 'FERR' in capitals, so this also proves that text comparison ignores case. It
    // leaves A1, A2 and A3.
    t->FijaSeleccion(QStringLiteral("{ArticulosTabla.Familia} = 'ferr'"));
    QString error;
    const auto doc = t->Compone(&error);
    ASSERT_TRUE(doc) << error.toStdString();
    ASSERT_EQ(doc->NumeroPaginas(), 1);
    const QString pdf = carpeta_ + QStringLiteral("/listado.pdf");
    ASSERT_TRUE(GuardaPdf(*doc, pdf, &error)) << error.toStdString();
    torvex::test::guardaArtefacto(pdf, QStringLiteral("Listado.pdf"));

    // Read back from the PDF rather than from the composed document, so that saving is tested as
    // well. Detail rows are picked out by their first letter, A or B; the title, total and page
    // number lines begin with others.
    const QStringList lineas = textoPdf(pdf).split(u'\n', Qt::SkipEmptyParts);
    QStringList detalle;
    for (const QString &l : lineas)
        if (l.trimmed().startsWith(u'A') || l.trimmed().startsWith(u'B'))
            detalle << l.simplified();
    // Spaces that only hold columns apart have been collapsed. A2 ends at its price because its
    // date is null, and numbers use a decimal comma although the format is written with a point.
    EXPECT_EQ(detalle, (QStringList{"A1 MARTILLO 12,50 01/02/2024", "A2 ALICATES 8,75", "A3 TORNILLO 0,15 05/01/2024"}));
    const QString todo = lineas.join(u'\n');
    EXPECT_TRUE(todo.contains(QStringLiteral("Listado de artículos")));
    // 12,50 + 8,75 + 0,15 = 21,40 over 3 articles. The gaps are matched loosely because the text
    // extraction decides how many spaces separate the columns.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Suma de precios:\\s+21,40\\s+3")).match(todo).hasMatch()) << todo.toStdString();
    EXPECT_TRUE(todo.contains(QStringLiteral("Página 1 de 1")));
}

TEST_F(Motor, LasPaginasSeCortanYSeNumeran)
{
    BasePrueba b(carpeta_ + QStringLiteral("/ARTICULOS.MDB"));
    // With an empty row list the table gets its columns and no records; the loop below adds them.
    std::initializer_list<QVariantList> nada{};
    b.tabla(QStringLiteral("ArticulosTabla"),
            {{"Codigo", FieldType::Text, 10}, {"Nombre", FieldType::Text, 40}, {"Precio", FieldType::Double},
             {"Familia", FieldType::Text, 4}, {"Alta", FieldType::Date}},
            nada);
    // The helper lets go of the file before the database engine opens it to add records.
    b.cierra();
    {
        auto db = dao::DBEngine::instance().workspace(0).OpenDatabase(b.ruta());
        auto rs = db->OpenRecordset(QStringLiteral("ArticulosTabla"));
        for (int i = 0; i < 100; ++i) {
            rs->AddNew();
            // Codes are padded to three digits, C000 to C099, so that sorting them as text gives
            // the same order as sorting the numbers. Without padding C10 would come before C2.
            rs->setValue(0, QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')));
            rs->setValue(1, QStringLiteral("Artículo número %1").arg(i));
            rs->setValue(2, double(i));
            rs->Update();
        }
        // Closed before the report opens the same file.
        db->Close();
    }
    auto t = abre(kListado);
    QString error;
    const auto doc = t->Compone(&error);
    ASSERT_TRUE(doc) << error.toStdString();
    // 297 - 20 of margins - 12 of header - 8 of footer leaves 257 mm: 42 rows a page.
    ASSERT_EQ(doc->NumeroPaginas(), 3);
    EXPECT_TRUE(doc->Textos(0).contains(QStringLiteral("C041")));
    EXPECT_FALSE(doc->Textos(0).contains(QStringLiteral("C042")));
    EXPECT_TRUE(doc->Textos(1).contains(QStringLiteral("C042")));
    EXPECT_TRUE(doc->Textos(2).contains(QStringLiteral("Página 3 de 3")));
    // 0 + 1 + ... + 99 = 4950. The total covers the rows of all three pages, not just those of the
    // last.
    EXPECT_TRUE(doc->Textos(2).contains(QStringLiteral("4.950,00")));
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(doc->Textos(p).contains(QStringLiteral("Listado de artículos"))) << p;
}

// Invoices: a header table, its lines, a letterhead no link reaches; one
// invoice per page set, numbered on its own.
const QByteArray kFactura = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<informe nombre="Factura de prueba">
  <tablas principal="Cab">
    <tabla alias="Logo" nombre="LOGOTIPO" fichero="IMAGENES.MDB"/>
    <tabla alias="Cab" nombre="Cabeceras" fichero="DOCS.MDB"/>
    <tabla alias="Lin" nombre="Lineas" fichero="DOCS.MDB"/>
  </tablas>
  <enlace de="Cab" a="Lin" campos="Numero=LNumero, Serie=LSerie"/>
  <formula nombre="FESYS">StringVar YO; YO:="Euros"</formula>
  <formula nombre="Importe">{Lin.Cantidad} * {Lin.Precio}</formula>
  <orden campo="{Lin.Linea}"/>
  <encabezadoPagina alto="30">
    <imagen x="0" y="0" ancho="30" alto="20" origen="{Logo.LOGO}"/>
    <campo x="40" y="0" ancho="100" alto="8" origen="{Logo.MENOMBRE}"/>
    <campo x="40" y="10" ancho="100" alto="8" origen="'Factura ' + {Cab.Serie} + '/' + ToText({Cab.Numero})"/>
  </encabezadoPagina>
  <grupo campo="{Cab.Serie} + ToText({Cab.Numero})" paginaNueva="si" reiniciaPaginas="si">
    <pie alto="20" alPie="si">
      <texto x="0" y="0" ancho="40" alto="6">Total</texto>
      <total x="100" y="0" ancho="30" alto="6" origen="{@Importe}" formato="#,##0.00" alineacion="derecha"/>
      <campo x="140" y="0" ancho="30" alto="6" origen="{@FESYS}"/>
    </pie>
  </grupo>
  <detalle alto="60" oculto="IsNull({Lin.LNumero})">
    <campo x="0" y="0" ancho="80" alto="6" origen="{Lin.Articulo}"/>
    <campo x="100" y="0" ancho="30" alto="6" origen="{@Importe}" formato="#,##0.00" alineacion="derecha"/>
  </detalle>
  <piePagina alto="6"><especial tipo="paginaDeTotal" x="0" y="0" ancho="190" alto="5" alineacion="centro"/></piePagina>
</informe>
)xml";

void basesFactura(const QString &carpeta)
{
    // The picture is stored as PNG bytes in a binary field, so the template's image element has to
    // decode what it reads from the table.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    logo.save(&buf, "PNG");
    BasePrueba(carpeta + QStringLiteral("/IMAGENES.MDB"))
        .tabla(QStringLiteral("LOGOTIPO"), {{"LOGO", FieldType::LongBinary}, {"MENOMBRE", FieldType::Text, 35}},
               {{png, "Ferretería Peña S.L."}});
    BasePrueba(carpeta + QStringLiteral("/DOCS.MDB"))
        .tabla(QStringLiteral("Cabeceras"), {{"Numero", FieldType::Double}, {"Serie", FieldType::Text, 2}},
               {{1.0, "00"}, {2.0, "00"}, {1.0, "AB"}, {3.0, "00"}})
        .tabla(QStringLiteral("Lineas"),
               {{"LNumero", FieldType::Double}, {"LSerie", FieldType::Text, 2}, {"Linea", FieldType::Double},
                {"Articulo", FieldType::Text, 30}, {"Cantidad", FieldType::Double}, {"Precio", FieldType::Double}},
               {{1.0, "00", 2.0, "Segunda", 1.0, 10.0},
                {1.0, "00", 1.0, "Primera", 2.0, 5.0},
                {2.0, "00", 1.0, "Una", 1.0, 1.0},
                {2.0, "00", 2.0, "Dos", 1.0, 1.0},
                {2.0, "00", 3.0, "Tres", 1.0, 1.0},
                {2.0, "00", 4.0, "Cuatro", 1.0, 1.0},
                {2.0, "00", 5.0, "Cinco", 1.0, 1.0},
                {1.0, "AB", 1.0, "Abono", -1.0, 7.0}});
}

TEST_F(Motor, DocumentosConLineasMembreteYPaginasPorDocumento)
{
    basesFactura(carpeta_);
    auto t = abre(kFactura);
    ASSERT_TRUE(t);
    // Drops document AB/1 and leaves three invoices, 1, 2 and 3 of series 00.
    t->FijaSeleccion(QStringLiteral("{Cab.Serie} = '00'"));
    QString error;
    const auto doc = t->Compone(&error);
    ASSERT_TRUE(doc) << error.toStdString();
    // Invoice 1 on one page; invoice 2's five lines of 60 mm on two; invoice 3
    // has no lines and still prints its header and total.
    ASSERT_EQ(doc->NumeroPaginas(), 4);
    // Only for failure messages: shows everything a page holds when a check on it does not pass.
    auto textos = [&](int p) { return doc->Textos(p).join(QStringLiteral(" | ")).toStdString(); };
    EXPECT_TRUE(doc->Textos(0).contains(QStringLiteral("Ferretería Peña S.L."))) << textos(0);
    EXPECT_TRUE(doc->Textos(0).contains(QStringLiteral("Factura 00/1")));
    EXPECT_EQ(doc->Textos(0).indexOf(QStringLiteral("Primera")) < doc->Textos(0).indexOf(QStringLiteral("Segunda")), true);
    // 2 * 5 + 1 * 10 = 20, from the template's own quantity by price formula.
    EXPECT_TRUE(doc->Textos(0).contains(QStringLiteral("20,00"))) << textos(0);
    EXPECT_TRUE(doc->Textos(0).contains(QStringLiteral("Euros")));
    EXPECT_TRUE(doc->Textos(0).contains(QStringLiteral("Página 1 de 1"))) << textos(0);
    EXPECT_TRUE(doc->Textos(1).contains(QStringLiteral("Factura 00/2")));
    // The count restarts with each invoice, so document page 2 is page 1 of 2.
    EXPECT_TRUE(doc->Textos(1).contains(QStringLiteral("Página 1 de 2"))) << textos(1);
    EXPECT_TRUE(doc->Textos(2).contains(QStringLiteral("Factura 00/2")));
    EXPECT_TRUE(doc->Textos(2).contains(QStringLiteral("Página 2 de 2"))) << textos(2);
    // The group's footer comes on the invoice's last page and adds five lines of 1,00, those of
    // the previous page included.
    EXPECT_TRUE(doc->Textos(2).contains(QStringLiteral("5,00"))) << textos(2);
    EXPECT_TRUE(doc->Textos(3).contains(QStringLiteral("Factura 00/3")));
    // The invoice without lines still yields one record, with the line fields null. The detail
    // hides itself on that null, and the total of nothing prints as zero.
    EXPECT_TRUE(doc->Textos(3).contains(QStringLiteral("0,00"))) << textos(3);
    EXPECT_FALSE(doc->Textos(3).contains(QStringLiteral("Abono")));
    // The letterhead's logo is drawn once per page from one picture.
    EXPECT_EQ(doc->imagenes.size(), 1u);
    // One stored picture is enough for four pages, since each page holds a drawing entry for it
    // rather than another copy of the bytes.
    for (int i = 0; i < doc->NumeroPaginas(); ++i) {
        const PaginaInforme p = doc->Pagina(i);
        EXPECT_EQ(std::count_if(p.trazos.begin(), p.trazos.end(), [](const Trazo &tr) { return tr.clase == Trazo::Clase::Imagen; }), 1);
    }
}

// A listing over several years reads each year's files of the company
// folder, each year's lines joined to that year's documents (numbers start
// again every year), every other file once; a year without files is passed
// over, and a year's file with a field more or less is read by name.
TEST_F(Motor, CadaEjercicioSeLeeConSusFicherosYSeUneConLosSuyos)
{
    // Makes one year's sales file. The row lists are taken by value because the zone value is
    // appended to the header rows when that year has the extra column.
    const auto ventas = [&](const char *ano, bool conZona, std::vector<QVariantList> cabeceras,
                            std::vector<QVariantList> lineas) {
        std::vector<torvex::test::CampoPrueba> campos{{"Numero", FieldType::Double}, {"Cliente", FieldType::Text, 20}};
        if (conZona) {
            campos.push_back({"Zona", FieldType::Text, 4});
            for (QVariantList &c : cabeceras)
                c << QStringLiteral("Z1");
        }
        BasePrueba b(carpeta_ + QStringLiteral("/VENTAS%1.MDB").arg(QLatin1String(ano)));
        b.tabla(QStringLiteral("Cab"), campos, cabeceras);
        b.tabla(QStringLiteral("Lin"), {{"Numero", FieldType::Double}, {"Importe", FieldType::Double}}, lineas);
    };
    // Both years use number 1, for Soler in 2026 and Vila in 2027. If the years were joined
    // together, the lines of one would also be matched to the other's customer.
    ventas("2026", false, {{1, "Soler"}, {2, "Ortiz"}}, {{1, 10.0}, {1, 5.0}, {2, 7.0}});
    ventas("2027", true, {{1, "Vila"}}, {{1, 100.0}});
    BasePrueba(carpeta_ + QStringLiteral("/EMPRESA.MDB")).tabla(QStringLiteral("Membrete"), {{"Nombre", FieldType::Text, 20}},
                                                                  {{"Comercial Peña"}});
    // The initialised capture takes the active year now, before the next line changes it, so that
    // is the value put back.
    torvex::test::alTerminar([antes = sesion().EjercicioActivo] { sesion().EjercicioActivo = antes; });
    sesion().EjercicioActivo = QStringLiteral("2026");
    // The template names files of 2024, which do not exist; the report works only if the year in
    // the name is replaced. The company file has no year and stays as it is.
    auto t = abre(R"xml(<informe margenes="10 10 10 10">
  <tablas principal="Lin">
    <tabla alias="Lin" nombre="Lin" fichero="VENTAS2024.MDB"/>
    <tabla alias="Cab" nombre="Cab" fichero="VENTAS2024.MDB"/>
    <tabla alias="Membrete" nombre="Membrete" fichero="EMPRESA.MDB"/>
  </tablas>
  <enlace de="Lin" a="Cab" campos="Numero=Numero"/>
  <orden campo="{Lin.Importe}"/>
  <detalle alto="6">
    <campo x="0" y="0" ancho="60" alto="6" origen="{Membrete.Nombre} + ' ' + {Cab.Cliente} + ' ' + ToText({Lin.Importe}, 0) + ' ' + (If IsNull({Cab.Zona}) Then '-' Else {Cab.Zona})"/>
  </detalle>
</informe>
)xml");
    ASSERT_TRUE(t);
    // No file was made for 2025, so three years asked for give two sets of files.
    t->FijaEjercicios({QStringLiteral("2025"), QStringLiteral("2026"), QStringLiteral("2027")});
    const auto juegos = t->FicherosPorEjercicio();
    ASSERT_EQ(juegos.size(), 2u);
    // Each set lists its files in the order of the template's tables: index 0 is Lin, 1 is Cab and
    // 2 is Membrete.
    EXPECT_EQ(QFileInfo(juegos[1][0]).fileName(), "VENTAS2027.MDB");
    // A file without a year in its name is the same in every set.
    EXPECT_EQ(juegos[0][2], juegos[1][2]);
    QString error;
    const auto doc = t->Compone(&error);
    ASSERT_TRUE(doc) << error.toStdString();
    // The 2026 file has no Zona field, which reads as null and prints '-', while 2027 prints its
    // Z1. Within 2026 the amounts come sorted, 5, 7 and 10.
    EXPECT_EQ(doc->Textos(0), (QStringList{"Comercial Peña Soler 5 -", "Comercial Peña Ortiz 7 -",
                                           "Comercial Peña Soler 10 -", "Comercial Peña Vila 100 Z1"}));
}

TEST_F(Motor, EtiquetasEnColumnas)
{
    baseArticulos(carpeta_);
    auto t = abre(R"xml(<informe><tablas><tabla nombre="ArticulosTabla" fichero="ARTICULOS.MDB"/></tablas>
        <orden campo="{ArticulosTabla.Codigo}"/>
        <detalle alto="40" columnas="2" anchoColumna="95"><campo x="5" y="5" ancho="80" alto="6" origen="{ArticulosTabla.Codigo}"/></detalle>
        </informe>)xml");
    QString error;
    const auto doc = t->Compone(&error);
    ASSERT_TRUE(doc) << error.toStdString();
    // Keyed by the printed code, so the size check of 5 also shows that all the codes differ and
    // none is missing.
    std::map<QString, QPointF> donde;
    for (const Trazo &tr : doc->Pagina(0).trazos)
        donde[tr.texto] = tr.p1;
    ASSERT_EQ(donde.size(), 5u);
    // Places count from the edge of the paper: the 5 mm of the field plus 10 mm of left margin,
    // which this template does not state, give 15. The second column adds its 95 mm width, 110.
    EXPECT_NEAR(donde["A1"].x(), 15, 0.01);
    EXPECT_NEAR(donde["A2"].x(), 110, 0.01);
    EXPECT_NEAR(donde["A3"].x(), 15, 0.01);
    EXPECT_DOUBLE_EQ(donde["A1"].y(), donde["A2"].y());
    // Labels fill across and then down: A1 A2, A3 B2, B7. Each row is 40 mm below the one before,
    // so B7 in the third row is 80 mm below A1.
    EXPECT_NEAR(donde["A3"].y() - donde["A1"].y(), 40, 0.01);
    EXPECT_NEAR(donde["B7"].y() - donde["A1"].y(), 80, 0.01);
}

TEST_F(Motor, UnaPlantillaPropiaPasaPorDelanteDeLaSuministrada)
{
    baseArticulos(carpeta_);
    const QString informes = CarpetaPrograma() + QStringLiteral("/Informes");
    QByteArray propia = kListado;
    // The closing tag is part of the text replaced, so only the page heading changes and the
    // report's name attribute, which has the same words, stays as it was.
    propia.replace("Listado de artículos</texto>", "Listado propio</texto>");
    escribe(informes + QStringLiteral("/Lista.rpt"), kListado);
    // The user's copy is written in capitals on purpose: it must be found for Lista.rpt whatever
    // the case of its name.
    escribe(informes + QStringLiteral("/Propios/LISTA.RPT"), propia);
    QString error;
    // The path uses backslashes, so they must be accepted as separators on every platform.
    auto t = TrabajoInforme::Abre(CarpetaPrograma() + QStringLiteral("\\Informes\\Lista.rpt"), &error);
    ASSERT_TRUE(t) << error.toStdString();
    // The path reported is that of the template really opened, not the one asked for.
    EXPECT_TRUE(t->Ruta().endsWith(QStringLiteral("Propios/LISTA.RPT"))) << t->Ruta().toStdString();
    const auto doc = t->Compone(&error);
    ASSERT_TRUE(doc) << error.toStdString();
    EXPECT_TRUE(doc->Textos(0).contains(QStringLiteral("Listado propio")));

    // Outside the templates folder nothing stands in for the file named.
    escribe(carpeta_ + QStringLiteral("/Lista.rpt"), kListado);
    t = TrabajoInforme::Abre(carpeta_ + QStringLiteral("/Lista.rpt"), &error);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Ruta(), carpeta_ + QStringLiteral("/Lista.rpt"));
}

TEST_F(Motor, UbicacionesYFormulasQueFijaQuienImprime)
{
    basesFactura(carpeta_);
    const QString otra = torvex::test::freshDir(QStringLiteral("otra"));
    // A second company with the same data; only its letterhead name is changed, so the name
    // printed tells which file was read.
    basesFactura(otra);
    {
        auto db = dao::DBEngine::instance().workspace(0).OpenDatabase(otra + QStringLiteral("/IMAGENES.MDB"));
        db->Execute(QStringLiteral("UPDATE LOGOTIPO SET MENOMBRE = 'Otra empresa'"));
        db->Close();
    }
    auto t = abre(kFactura);
    EXPECT_EQ(t->NumeroTablas(), 3);
    // Tables count from 0 in template order, so 0 is the letterhead. Its location is already the
    // full path in the company folder, not the bare name in the template.
    EXPECT_EQ(t->UbicacionTabla(0), carpeta_ + QStringLiteral("/IMAGENES.MDB"));
    // Backslashes and lower case, unlike the file on disk, IMAGENES.MDB: the location must still
    // resolve to it.
    t->FijaUbicacionTabla(0, otra + QStringLiteral("\\imagenes.mdb"));
    // The name matches without regard to case; the template calls this formula FESYS.
    EXPECT_TRUE(t->FijaFormula(QStringLiteral("fesys"), QStringLiteral("StringVar YO; YO:=\"Pesetas\"")));
    // A formula the template does not have is refused with false and not added, so a caller can
    // offer one without knowing the template.
    EXPECT_FALSE(t->FijaFormula(QStringLiteral("FORMULAACUMULADO"), QStringLiteral("1")));
    QString error;
    const auto doc = t->Compone(&error);
    ASSERT_TRUE(doc) << error.toStdString();
    EXPECT_TRUE(doc->Textos(0).contains(QStringLiteral("Otra empresa")));
    EXPECT_TRUE(doc->Textos(0).contains(QStringLiteral("Pesetas")));
}

// A figure the tables do not hold, given by whoever prints: each record's
// value worked out from a field of it, as a number the template prints and
// sums; a figure that cannot be worked out stops the report with its reason.
TEST_F(Motor, UnaFormulaCalculadaPorQuienImprime)
{
    baseArticulos(carpeta_);
    const QByteArray xml = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<informe nombre="Valorado" margenes="10 10 10 10">
  <tablas><tabla alias="ArticulosTabla" nombre="ArticulosTabla" fichero="ARTICULOS.MDB"/></tablas>
  <formula nombre="Coste">0</formula>
  <orden campo="{ArticulosTabla.Codigo}"/>
  <detalle alto="6">
    <campo x="0" y="0" ancho="25" alto="6" origen="{ArticulosTabla.Codigo}"/>
    <campo x="30" y="0" ancho="30" alto="6" origen="{@Coste} * 2" formato="#,##0.00"/>
  </detalle>
  <pieInforme alto="8">
    <total x="30" y="1" ancho="30" alto="6" funcion="suma" origen="{@Coste}" formato="#,##0.00"/>
  </pieInforme>
</informe>
)xml";
    auto t = abre(xml);
    QStringList pedidos;
    // The function receives the second argument's value for a record, here its code, and its
    // result takes the place of the formula's own text. The template must already have a formula
    // of that name, which is why it declares Coste as 0.
    ASSERT_TRUE(t->FijaFormulaCalculada(QStringLiteral("Coste"), QStringLiteral("{ArticulosTabla.Codigo}"),
                                        TipoValor::Numero, [&pedidos](const Valor &codigo) {
                                            pedidos << codigo.texto;
                                            return Valor::Numero(codigo.texto.startsWith(u'A') ? 1.25 : 4);
                                        }));
    // As with a fixed formula, an unknown name gives false.
    EXPECT_FALSE(t->FijaFormulaCalculada(QStringLiteral("NoEsta"), QStringLiteral("1"), TipoValor::Numero,
                                         [](const Valor &v) { return v; }));
    QString error;
    const auto doc = t->Compone(&error);
    ASSERT_TRUE(doc) << error.toStdString();
    const QStringList textos = doc->Textos(0);
    // A1 A2 A3 at 1,25 (2,50 printed), B2 B7 at 4 (8,00): 11,75 in all.
    EXPECT_EQ(textos.count(QStringLiteral("2,50")), 3) << textos.join(u'|').toStdString();
    EXPECT_EQ(textos.count(QStringLiteral("8,00")), 2) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("11,75"))) << textos.join(u'|').toStdString();
    // Checks only that the code reached the function; how many times it is called for a record,
    // and in what order, is left open.
    EXPECT_TRUE(pedidos.contains(QStringLiteral("B7")));

    // Setting the formula again replaces the earlier function. The return type has to be written
    // out because a body that only throws would otherwise be taken to return nothing.
    t->FijaFormulaCalculada(QStringLiteral("Coste"), QStringLiteral("{ArticulosTabla.Codigo}"), TipoValor::Numero,
                            [](const Valor &) -> Valor { throw ErrorFormula{0, QStringLiteral("No se puede leer el coste.")}; });
    // The error thrown inside the function does not escape: composing gives no document and hands
    // its text to the user.
    EXPECT_FALSE(t->Compone(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("No se puede leer el coste."))) << error.toStdString();
}

// A total is the sum of its rows as they are printed, at the decimals of the
// detail's column of the same figure: commissions of 4,104, 0,604, 1,005 and
// -0,245 print 4,10, 0,60, 1,01 and -0,25 and total 5,46, not 5,47; units of
// 2,4 printed whole total 6,00 in a two-decimal total; a figure nothing
// prints below its total adds as it comes (54,68 is 54,7).
TEST_F(Motor, UnTotalEsLaSumaDeSusFilasComoSeImprimen)
{
    BasePrueba b(carpeta_ + QStringLiteral("/COMISIONES.MDB"));
    // 1.005 and -0.245 lie on a half and must round away from zero, to 1,01 and -0,25. A double
    // holds 1.005 as slightly less, so plain binary rounding would give 1,00.
    b.tabla(QStringLiteral("Filas"),
            {{"Codigo", FieldType::Text, 4}, {"Grupo", FieldType::Text, 4}, {"Comision", FieldType::Double},
             {"Unidades", FieldType::Double}},
            {{"1", "A", 4.104, 2.4}, {"2", "A", 0.604, 2.4}, {"3", "B", 1.005, 2.4}, {"4", "B", -0.245, 0.0}});
    const QByteArray xml = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<informe nombre="Comisiones" margenes="10 10 10 10">
  <tablas><tabla alias="Filas" nombre="Filas" fichero="COMISIONES.MDB"/></tablas>
  <orden campo="{Filas.Codigo}"/>
  <grupo campo="{Filas.Grupo}">
    <pie alto="6">
      <texto x="0" y="0" ancho="25" alto="6">Grupo</texto>
      <total x="30" y="0" ancho="30" alto="6" origen="{Filas.Comision}" formato="#,##0.00"/>
    </pie>
  </grupo>
  <detalle alto="6">
    <campo x="0" y="0" ancho="25" alto="6" origen="{Filas.Codigo}"/>
    <campo x="30" y="0" ancho="30" alto="6" origen="{Filas.Comision}" formato="#,##0.00"/>
    <campo x="70" y="0" ancho="30" alto="6" origen="{Filas.Unidades}" formato="#,##0"/>
  </detalle>
  <pieInforme alto="8">
    <texto x="0" y="0" ancho="25" alto="6">Total</texto>
    <total x="30" y="0" ancho="30" alto="6" origen="{Filas.Comision}" formato="#,##0.00"/>
    <total x="70" y="0" ancho="30" alto="6" origen="{Filas.Unidades}" formato="#,##0.00"/>
    <total x="110" y="0" ancho="30" alto="6" origen="{Filas.Comision} * 10" formato="#,##0.0"/>
    <total x="150" y="0" ancho="30" alto="6" funcion="cuenta" origen="{Filas.Codigo}"/>
  </pieInforme>
</informe>
)xml";
    auto t = abre(xml);
    ASSERT_TRUE(t);
    QString error;
    const auto doc = t->Compone(&error);
    ASSERT_TRUE(doc) << error.toStdString();
    QStringList textos = doc->Textos(0);
    // The texts come in the order they are drawn, which pins each subtotal to its group. Group A
    // shows 4,10 + 0,60 = 4,70, where the unrounded 4,708 would have printed 4,71. The last
    // figure, 4, counts the records.
    EXPECT_EQ(textos.join(u'|').toStdString(),
              "1|4,10|2|2|0,60|2|Grupo|4,70|3|1,01|2|4|-0,25|0|Grupo|0,76|Total|5,46|6,00|54,7|4");

    // Rows that are each group's subtotal, the detail printing nothing: the
    // total adds them as printed, 0,01 three times is 0,03 (not the 0,02 of
    // 0,018), while each subtotal adds its records as they come (0,004 +
    // 0,002 is 0,01).
    BasePrueba v(carpeta_ + QStringLiteral("/VENTAS.MDB"));
    // Three articles, the first in two records, so the groups have different numbers of rows and
    // yet each prints 0,01.
    v.tabla(QStringLiteral("Lineas"), {{"Articulo", FieldType::Text, 4}, {"Importe", FieldType::Double}},
            {{"A", 0.004}, {"A", 0.002}, {"B", 0.006}, {"C", 0.006}});
    const QByteArray porArticulo = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<informe nombre="Ventas por artículo" margenes="10 10 10 10">
  <tablas><tabla alias="Lineas" nombre="Lineas" fichero="VENTAS.MDB"/></tablas>
  <orden campo="{Lineas.Articulo}"/>
  <grupo campo="{Lineas.Articulo}">
    <pie alto="6">
      <campo x="0" y="0" ancho="25" alto="6" origen="{Lineas.Articulo}"/>
      <total x="30" y="0" ancho="30" alto="6" origen="{Lineas.Importe}" formato="#,##0.00"/>
    </pie>
  </grupo>
  <pieInforme alto="8">
    <texto x="0" y="0" ancho="25" alto="6">Total</texto>
    <total x="30" y="0" ancho="30" alto="6" origen="{Lineas.Importe}" formato="#,##0.00"/>
  </pieInforme>
</informe>
)xml";
    // Saved under its own name, so the template of the first half of the test is not overwritten.
    auto porGrupos = abre(porArticulo, QStringLiteral("grupos.rpt"));
    ASSERT_TRUE(porGrupos);
    const auto agrupado = porGrupos->Compone(&error);
    ASSERT_TRUE(agrupado) << error.toStdString();
    EXPECT_EQ(agrupado->Textos(0).join(u'|').toStdString(), "A|0,01|B|0,01|C|0,01|Total|0,03");
}

// One way of making a report fail: a description shown when the check does not pass, the change
// that breaks a good report, and a part of the message the user must read.
struct CasoFallo {
    const char *que;
    std::function<void(TrabajoInforme &, const QString &carpeta)> prepara;
    const char *mensaje;
};

TEST_F(Motor, LosFallosSeExplicanYNoSaleNada)
{
    basesFactura(carpeta_);
    // Positions count from 1 within the formula. {Cab.Numero} takes 12 characters, so its equals
    // sign is at 14, where the type mismatch is reported; the unknown field of the longer formula
    // opens at 28. The division fails only on invoice 2, where 2 - 2 is zero, so that error can
    // appear only once data is read.
    const CasoFallo casos[] = {
        {"selección que no se entiende", [](TrabajoInforme &t, const QString &) { t.FijaSeleccion("{Cab.Serie} = "); },
         "La fórmula de selección no es válida"},
        {"selección con un campo desconocido",
         [](TrabajoInforme &t, const QString &) { t.FijaSeleccion("{Cab.Numero} in 1 to 2 AND {Cab.Canal} = '00'"); },
         "Posición 28: El campo {Cab.Canal} no existe"},
        {"selección que compara tipos distintos",
         [](TrabajoInforme &t, const QString &) { t.FijaSeleccion("{Cab.Numero} = '1'"); }, "Posición 14"},
        {"selección que no da verdadero o falso",
         [](TrabajoInforme &t, const QString &) { t.FijaSeleccion("{Cab.Numero} + 1"); }, "verdadero o falso"},
        {"selección que falla con los datos",
         [](TrabajoInforme &t, const QString &) { t.FijaSeleccion("1 / ({Cab.Numero} - 2) > 0"); }, "División por cero"},
        {"fichero que no existe",
         [](TrabajoInforme &t, const QString &c) { t.FijaUbicacionTabla(1, c + "/NOHAY.MDB"); }, "NOHAY.MDB"},
        {"ubicación vacía", [](TrabajoInforme &t, const QString &) { t.FijaUbicacionTabla(0, QString()); },
         "No se puede leer la tabla Logo"},
        {"tabla que no está en el fichero",
         [](TrabajoInforme &t, const QString &c) { t.FijaUbicacionTabla(2, c + "/IMAGENES.MDB"); },
         "La tabla Lineas no está en el fichero IMAGENES.MDB"},
        {"fórmula de la plantilla que no se entiende",
         [](TrabajoInforme &t, const QString &) { t.FijaFormula("Importe", "{Lin.Cantidad} *"); },
         "La fórmula {@Importe} no es válida"},
    };
    for (const CasoFallo &c : casos) {
        // Each case needs a fresh report, since the previous change would otherwise still be in
        // force and could fail first.
        auto t = abre(kFactura);
        c.prepara(*t, carpeta_);
        QString error;
        // No document at all may come back, not even the part composed before the fault.
        EXPECT_FALSE(t->Compone(&error)) << c.que;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.mensaje))) << c.que << ": " << error.toStdString();
    }
}

TEST(Plantilla, LosErroresDeLaPlantillaDicenLaLinea)
{
    // Each text has a single fault and each message is only a fragment, so the wording around it
    // can change. Names 'A' and 'a' clash because case is ignored, two margins of 200 leave no
    // room on the sheet, and a line break before the bad element makes the number in the message
    // meaningful.
    const struct {
        const char *xml;
        const char *mensaje;
    } casos[] = {
        {"", "vacío"},
        {"<otra/>", "<informe>"},
        {"<informe>\n<tablas/>\n</informe>", "no tiene tablas"},
        {"<informe>\n<tablas><tabla nombre='A'/></tablas>\n<cosa/></informe>", "línea 3: elemento desconocido <cosa>"},
        {"<informe><tablas><tabla nombre='A'/><tabla nombre='a'/></tablas></informe>", "dos veces"},
        {"<informe papel='A9'><tablas><tabla nombre='A'/></tablas></informe>", "papel"},
        {"<informe margenes='200 10 200 10'><tablas><tabla nombre='A'/></tablas></informe>", "márgenes"},
        {"<informe><tablas><tabla nombre='A'/></tablas>\n<detalle alto='x'/></informe>", "línea 2: el atributo alto"},
        {"<informe><tablas><tabla nombre='A'/></tablas><detalle><campo x='1'/></detalle></informe>", "origen"},
        {"<informe><tablas><tabla nombre='A'/></tablas><detalle><total origen='1' funcion='moda'/></detalle></informe>", "moda"},
        {"<informe><tablas><tabla nombre='A'/></tablas><enlace de='A' a='B' campos='x'/></informe>", "campo=campo"},
        {"<informe><tablas><tabla nombre='A'/></tablas><detalle>", "línea 1"},
    };
    // The template is parsed from memory, so these cases need neither files nor the fixture.
    for (const auto &c : casos) {
        QString error;
        EXPECT_FALSE(Plantilla::DeTexto(c.xml, &error)) << c.xml;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.mensaje))) << c.xml << " -> " << error.toStdString();
    }
}

TEST(Plantilla, RutaDeUnaPlantillaSuministrada)
{
    EXPECT_EQ(RutaPlantilla(QStringLiteral("Factura.rpt")), CarpetaPrograma() + QStringLiteral("/Informes/Factura.rpt"));
    // Only a plain file name is accepted. Either kind of slash, a parent folder or an empty name
    // gives no path, so a name cannot lead out of the templates folder.
    for (const char *malo : {"../Factura.rpt", "a/b.rpt", "a\\b.rpt", "..", ""})
        EXPECT_FALSE(RutaPlantilla(QString::fromUtf8(malo))) << malo;
}

} // namespace
} // namespace torvex::report

namespace torvex::report {
namespace {

// Each family with the articles that belong to it, through a subreport whose
// table names a file of another folder and another year: it must read the
// active company's file of the active year.
TEST_F(Motor, SubinformeEnlazadoLeeElFicheroDeLaEmpresaYElEjercicioActivos)
{
    baseArticulos(carpeta_);
    {
        // Both years' files exist, so reading the wrong one would not fail but print a different
        // family; the exact list at the end would show it. The codes FERR and PINT match the
        // family field of the articles.
        BasePrueba f(carpeta_ + QStringLiteral("/FAMILIAS2026.MDB"));
        f.tabla(QStringLiteral("Fami"), {{"Codigo", FieldType::Text, 4}, {"Nombre", FieldType::Text, 30}},
                {{"FERR", "Ferretería"}, {"PINT", "Pinturas"}});
        BasePrueba otra(carpeta_ + QStringLiteral("/FAMILIAS2024.MDB"));
        otra.tabla(QStringLiteral("Fami"), {{"Codigo", FieldType::Text, 4}, {"Nombre", FieldType::Text, 30}},
                   {{"VIEJ", "Del año pasado"}});
    }
    // Kept to be put back later, because the active year belongs to the session that all tests
    // share.
    const QString antes = sesion().EjercicioActivo;
    sesion().EjercicioActivo = QStringLiteral("2026");
    // Both paths point to folders and drives that do not belong to the company; only the file name
    // counts, with its year changed where it has one. The link pairs the subreport's field with
    // the field of the outer record, so the subreport runs again for each family.
    auto t = abre(R"xml(<informe>
      <tablas><tabla nombre="Fami" fichero="C:\Otra\Empresa99999\FAMILIAS2024.MDB"/></tablas>
      <orden campo="{Fami.Codigo}"/>
      <detalle alto="8">
        <campo x="0" y="1" ancho="80" alto="6" origen="'Familia ' + {Fami.Nombre}"/>
        <subinforme nombre="Articulos" enlace="{ArticulosTabla.Familia}={Fami.Codigo}">
          <tablas><tabla nombre="ArticulosTabla" fichero="D:\Copia\ARTICULOS.MDB"/></tablas>
          <orden campo="{ArticulosTabla.Codigo}"/>
          <detalle alto="5"><campo x="10" y="0" ancho="80" alto="5" origen="{ArticulosTabla.Codigo} + ' ' + {ArticulosTabla.Nombre}"/></detalle>
          <pieInforme alto="6"><total x="10" y="0" ancho="40" alto="5" funcion="suma" origen="{ArticulosTabla.Precio}" formato="#,##0.00"/></pieInforme>
        </subinforme>
      </detalle>
    </informe>)xml");
    EXPECT_EQ(t->UbicacionTabla(0), carpeta_ + QStringLiteral("/FAMILIAS2026.MDB"));
    QString error;
    const auto doc = t->Compone(&error);
    // Put back before the next assertion, which would leave the test at once if it failed.
    sesion().EjercicioActivo = antes;
    ASSERT_TRUE(doc) << error.toStdString();
    // The subreport's total starts again for each family: 12,50 + 8,75 + 0,15 = 21,40 and 3,20 +
    // 23,90 = 27,10.
    EXPECT_EQ(doc->Textos(0), (QStringList{"Familia Ferretería", "A1 Martillo", "A2 Alicates", "A3 Tornillo", "21,40",
                                           "Familia Pinturas", "B2 Brocha", "B7 Pintura blanca", "27,10"}));
}

TEST(NombreEnEjercicio, CambiaElUltimoAnioDelNombre)
{
    // Only the last year in the name changes, so A2003B2005 keeps its 2003. A name without a year
    // is returned as it is, and the 20 in "Empresa 20 de mayo" is too short to be one.
    const struct {
        const char *nombre, *esperado;
    } casos[] = {
        {"FACTURAS2004.MDB", "FACTURAS2026.MDB"},       {"Operaciones2024.MDB", "Operaciones2026.MDB"},
        {"stocks1999.mdb", "stocks2026.mdb"},           {"A2003B2005.MDB", "A2003B2026.MDB"},
        {"ARTICULOS.MDB", "ARTICULOS.MDB"},             {"Empresa 20 de mayo.mdb", "Empresa 20 de mayo.mdb"},
        {"COMISIONES2020.MDB", "COMISIONES2026.MDB"},
    };
    // The year is passed with spaces around it, which must not end up in the file name.
    for (const auto &c : casos)
        EXPECT_EQ(NombreEnEjercicio(QString::fromUtf8(c.nombre), QStringLiteral(" 2026 ")), QString::fromUtf8(c.esperado))
            << c.nombre;
}

} // namespace
} // namespace torvex::report
