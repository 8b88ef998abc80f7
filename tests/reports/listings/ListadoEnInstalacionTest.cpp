// The articles listing on a company TORVEX itself created and holds open:
// two articles typed in the article window as a user types them, then the
// listing printed to paper prints, under each caption, what was stored.
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "masters/articulos/MANTART.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "reports/listings/ListImp.h"
#include "resources/Recursos.h"
#include "support/InstalacionDePrueba.h"
#include "support/TextoPdf.h"
#include "support/Espera.h"

#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <QToolButton>

using namespace torvex;

namespace {

struct Tecleado {
    const char *descripcion, *coste, *stock, *tarifaA;
};

// The article window's "new", its boxes and the price row of the tariffs
// grid typed key by key, then "Grabar".
void TecleaArticulo(masters::MANTART &v, const Tecleado &a)
{
    const auto lateral = [&v](const char *clave) {
        v.BarraLateral()->ClickItem(v.BarraLateral()->FindItem(QString::fromLatin1(clave)));
    };
    const auto escribe = [&v](const char *caja, const char *texto) {
        auto *c = v.findChild<QLineEdit *>(QLatin1String(caja));
        ASSERT_NE(c, nullptr) << caja;
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, QString::fromUtf8(texto));
        QTest::keyClick(c, Qt::Key_Tab);
    };
    lateral("NUEVA");
    v.SSTab1()->setCurrentIndex(0);
    escribe("ICDESCRIPCION", a.descripcion);
    escribe("CPRECIOMEDCOSTE", a.coste);
    escribe("CSTOCK", a.stock);
    auto *tarifas = v.findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid3"));
    ASSERT_NE(tarifas, nullptr);
    // Row 1 holds the margins, row 2 the sale prices; column 1 is tariff A.
    tarifas->setFocus();
    tarifas->Select(2, 1);
    // The first key opens the cell's editor, which takes the rest.
    for (const QChar c : QString::fromLatin1(a.tarifaA))
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    lateral("GRABAR");
}

} // namespace

TEST(ListadoEnInstalacion, ElListadoDeArticulosImprimeLoGuardadoConComaDecimal)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    recursos::InstalaRecursos();
    instalacion.AbreEnEsteProceso();

    ui::DialogosGuion dialogos;
    {
        masters::MANTART v;
        v.show();
        QApplication::setActiveWindow(&v);
        ASSERT_TRUE(torvex::test::EsperaActiva(&v));
        for (const Tecleado &a : {Tecleado{"Taladro percutor", "55,25", "10", "132"},
                                  Tecleado{"Banco de trabajo", "700", "2,5", "1250,5"}}) {
            TecleaArticulo(v, a);
            EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'|').toStdString();
        }
    }

    // What the file keeps, read through a connection of its own.
    struct Guardado {
        QString codigo;
        double stock, coste, tarifaA;
    };
    std::vector<Guardado> guardados;
    {
        dao::DatabaseRef db =
            data::EspacioTrabajo().OpenDatabase(instalacion.CarpetaEmpresa() + QStringLiteral("/ARTICULOS.MDB"));
        dao::RecordsetRef rs = db->OpenRecordset(
            QStringLiteral("SELECT ArtCodigo, Stock, MedioCoste, TarifaPrecioVenta7, Familia FROM ArticulosTabla "
                           "ORDER BY ArtCodigo"),
            dao::RecordsetType::Snapshot);
        for (; rs->hasCurrent(); rs->MoveNext()) {
            EXPECT_TRUE(rs->value("Familia").toString().trimmed().isEmpty()); // the first steps give none
            guardados.push_back({rs->value("ArtCodigo").toString(), rs->value("Stock").toDouble(),
                                 rs->value("MedioCoste").toDouble(), rs->value("TarifaPrecioVenta7").toDouble()});
        }
        rs->Close();
        db->Close();
    }
    ASSERT_EQ(guardados.size(), 2u);
    EXPECT_EQ(guardados[0].stock, 10.0);
    EXPECT_EQ(guardados[0].coste, 55.25);
    EXPECT_EQ(guardados[0].tarifaA, 132.0);
    EXPECT_EQ(guardados[1].stock, 2.5);
    EXPECT_EQ(guardados[1].tarifaA, 1250.5);

    // The listing with the window's own ranges, printed to paper.
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, test::freshDir(QStringLiteral("impresas")));
    report::FijaImpresoraActual(QStringLiteral("Oficina"));
    auto *listados = new reports::ListImp;
    ASSERT_TRUE(listados->EligeNodo(QStringLiteral("C1")));
    listados->Visualiza(2);
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'|').toStdString();
    ASSERT_EQ(impresoras.Impresiones().size(), 1u);
    const QString pdf = impresoras.Impresiones()[0].fichero;
    test::guardaArtefacto(pdf, QStringLiteral("Instalacion-Listado de Articulos.pdf"));
    const QString texto = test::textoPdf(pdf);
    QStringList lineas;
    for (const QString &l : texto.split(u'\n'))
        if (l.trimmed().startsWith(QLatin1String("000000000")))
            lineas << l.simplified();
    EXPECT_EQ(lineas, (QStringList{"0000000001 Taladro percutor 10 55,25 132,00",
                                   "0000000002 Banco de trabajo 2,5 700,00 1.250,50"}))
        << texto.toStdString();
    // Each printed amount is its stored field written the Spanish way.
    const QString coma = QStringLiteral(","), punto = QStringLiteral(".");
    for (size_t i = 0; i < guardados.size() && int(i) < lineas.size(); ++i) {
        const Guardado &g = guardados[i];
        EXPECT_EQ(lineas[int(i)].section(u' ', -2),
                  ui::FormateaNumero(g.coste, QStringLiteral("#,##0.00"), coma, punto) + u' '
                      + ui::FormateaNumero(g.tarifaA, QStringLiteral("#,##0.00"), coma, punto))
            << g.codigo.toStdString();
    }
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("Artículos: 2"))) << texto.toStdString();
    listados->Salir();
}

namespace {

// The files of a folder, by name, with what each holds.
QMap<QString, QByteArray> ficherosDe(const QString &carpeta)
{
    QMap<QString, QByteArray> m;
    for (const QFileInfo &f : QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile leido(f.filePath());
        m.insert(f.fileName(), leido.open(QIODevice::ReadOnly) ? leido.readAll() : QByteArray());
    }
    return m;
}

} // namespace

// The articles listing on the screen, of a company TORVEX made and holds
// open, and its preview's "Exportar a PDF" given the company's own files:
// each is refused, saying why, and the company's folder stays byte for
// byte as it was; a folder of the user's gets the PDF.
TEST(ListadoEnInstalacion, LaVistaPreviaNoExportaSobreLosFicherosDeLaEmpresa)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    recursos::InstalaRecursos();
    instalacion.AbreEnEsteProceso();
    const QString empresa = instalacion.CarpetaEmpresa();
    const QString mios = test::freshDir(QStringLiteral("mios"));
    const QString enlace = mios + QStringLiteral("/Clientes.pdf");
    ASSERT_TRUE(QFile::link(empresa + QStringLiteral("/Clientes.mdb"), enlace));
    const QMap<QString, QByteArray> antes = ficherosDe(empresa);
    ASSERT_TRUE(antes.contains(QStringLiteral("Clientes.mdb")) && antes.contains(QStringLiteral("ARTICULOS.MDB")));

    ui::DialogosGuion dialogos;
    auto *listados = new reports::ListImp;
    ASSERT_TRUE(listados->EligeNodo(QStringLiteral("C1")));
    listados->Visualiza(1);
    ASSERT_EQ(listados->Vistas().size(), 1u) << dialogos.Mensajes().join(u'|').toStdString();
    auto *vista = listados->Vistas()[0];
    auto *exportar = vista->findChild<QToolButton *>(QStringLiteral("Exportar"));
    ASSERT_NE(exportar, nullptr);
    const auto nativo = [](const QString &r) { return QDir::toNativeSeparators(r); };
    const struct {
        const char *caso;
        QString ruta;
        QString dice;
    } casos[] = {
        {"los clientes", empresa + QStringLiteral("/Clientes.mdb"),
         QStringLiteral("%1 es una base de datos: no se escribe sobre ella. Elija otro nombre.")},
        {"los artículos, en otra caja", empresa + QStringLiteral("/articulos.mdb"),
         QStringLiteral("%1 tiene el nombre de una base de datos: no se escribe con él. Elija otro nombre.")},
        {"un PDF en la carpeta de la empresa", empresa + QStringLiteral("/Articulos.pdf"),
         QStringLiteral("%1 está en la carpeta de la empresa 00001, que guarda sólo sus datos: no se escribe allí. "
                        "Elija una carpeta fuera de ella.")},
        {"un enlace a los clientes", enlace,
         QStringLiteral("%1 es un enlace y no un fichero: no se escribe en él. Elija otro nombre.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogos.Limpia();
        dialogos.Responde(c.ruta).Responde(ui::vbOK);
        exportar->click();
        EXPECT_TRUE(dialogos.Errores().isEmpty()) << dialogos.Errores().join(u'\n').toStdString();
        EXPECT_EQ(dialogos.Mensajes(),
                  QStringList{QStringLiteral("No se ha podido guardar el PDF:\n") + c.dice.arg(nativo(c.ruta))});
    }
    EXPECT_TRUE(ficherosDe(empresa) == antes) << "the company's folder as it was";
    EXPECT_TRUE(QFileInfo(enlace).isSymLink());
    EXPECT_EQ(QFileInfo(enlace).canonicalFilePath(), QFileInfo(empresa + QStringLiteral("/Clientes.mdb")).canonicalFilePath());

    dialogos.Limpia();
    dialogos.Responde(mios + QStringLiteral("/Articulos.pdf"));
    exportar->click();
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'|').toStdString();
    EXPECT_TRUE(test::textoPdf(mios + QStringLiteral("/Articulos.pdf")).contains(QStringLiteral("Artículos")));
    EXPECT_EQ(QDir(mios).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral("Articulos.pdf"), QStringLiteral("Clientes.pdf")}));
    listados->Salir();
}
