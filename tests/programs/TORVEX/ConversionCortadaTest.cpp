// The currency conversion to pesetas, on a company TORVEX's creation path
// made with an amount in five of the files it converts (the first, the
// last and three between), killed just before the commit of each file it
// converts and of its end: the next opening of the
// company by TORVEX finishes the conversion before it opens anything, each
// amount converted once, and says so; a kill before the first file leaves
// the company in euros, opened without a word. Cut between two files, no
// other program of the suite opens the company (the till, production, sizes
// and colours, technical service, the sales monitor, the backup's copy and
// a restore of part of it): each names what to do and leaves its files as
// they are.
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "data/maestros/Articulos.h"
#include "platform/archive/Archivo.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Recordset.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/ui/DialogosGuion.h"
#include "pos/terminal/EstadoTerminal.h"
#include "programs/QuintavoTerm/FInicio.h"
#include "programs/SULVANE/Respaldo.h"
#include "programs/SULVANE/Restauracion.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "session/inicio/EstadoSesion.h"
#include "support/CarpetaDelAnio.h"
#include "support/Cortes.h"
#include "support/Ejecutable.h"
#include "support/InstalacionDePrueba.h"
#include "support/PuestosALaVez.h"
#include "support/TestEnv.h"
#include "tools/asistentes/ConversionMoneda.h"

#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace torvex;

namespace {

const char *const VariableCarpeta = "TORVEX_CONVERSION_CORTADA_DIR";
const QString Prueba = QStringLiteral("ConversionCortadaPuesto.AbreLaEmpresaYLaConvierteAPesetas");

// An amount in euros and what it is in pesetas: × 166,386 to cents, then to
// a whole peseta (6,01 → 999,98 → 1.000; 3.005,06 → 499.999,91 → 500.000).
struct Importe {
    const char *fichero, *alta, *consulta;
    double euros, pesetas;
};
const Importe Importes[] = {
    {"ARTICULOS.MDB", "INSERT INTO ArticulosTabla (ArtCodigo, TarifaPrecioVenta7) VALUES ('0000000009', 6.01)",
     "SELECT TarifaPrecioVenta7 FROM ArticulosTabla WHERE ArtCodigo = '0000000009'", 6.01, 1000},
    {"Clientes.mdb", "INSERT INTO ClientesTabla (CliCodigo, CliImporteCredito) VALUES ('0000000009', 60.10)",
     "SELECT CliImporteCredito FROM ClientesTabla WHERE CliCodigo = '0000000009'", 60.10, 10000},
    {"Movimientos.mdb", "INSERT INTO MOVIMIENTOS (NUM, CODCAJA, IMPORTE) VALUES (9, '0001', 12.02)",
     "SELECT IMPORTE FROM MOVIMIENTOS WHERE NUM = 9", 12.02, 2000},
    {"ENTIDADES BANCARIAS.MDB", "INSERT INTO ENTIDAD (ENTCODIGO, ENTRIESGOSCONCED) VALUES ('0009', 3005.06)",
     "SELECT ENTRIESGOSCONCED FROM ENTIDAD WHERE ENTCODIGO = '0009'", 3005.06, 500000},
    {"MODELO IVA 300.MDB", "INSERT INTO IVATABLA (IVAPERIODO, IVATRIMESTRE, IVAREPBASE1) VALUES ('2026', '1T', 30.05)",
     "SELECT IVAREPBASE1 FROM IVATABLA WHERE IVAPERIODO = '2026'", 30.05, 5000},
};

// A statement on a file of the folder, on a connection of its own.
void ejecuta(const QString &carpeta, const QString &fichero, const QString &sql)
{
    dao::DatabaseRef db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(QDir(carpeta).filePath(fichero));
    db->Execute(sql);
    db->Close();
}

QVariant valor(const QString &carpeta, const QString &fichero, const QString &sql)
{
    dao::DatabaseRef db =
        dao::DBEngine::instance().CreateWorkspace().OpenDatabase(QDir(carpeta).filePath(fichero), dao::OpenMode::ReadOnly);
    dao::RecordsetRef rs = db->OpenRecordset(sql, dao::RecordsetType::Snapshot);
    const QVariant v = rs->eof() ? QVariant() : rs->value(0);
    rs->Close();
    db->Close();
    return v;
}

// Every amount, and the company's record, in euros or in pesetas, each once.
void enMoneda(const QString &empresa, bool pesetas)
{
    for (const Importe &i : Importes)
        EXPECT_DOUBLE_EQ(valor(empresa, QString::fromLatin1(i.fichero), QString::fromLatin1(i.consulta)).toDouble(),
                         pesetas ? i.pesetas : i.euros)
            << i.fichero;
    EXPECT_EQ(valor(CarpetaPrograma(), QStringLiteral("Empresas de Torvex.mdb"),
                    QStringLiteral("SELECT empmondeda FROM EMP WHERE MENUMEMPRESA = '00001'"))
                  .toString()
                  .toStdString(),
              pesetas ? "PTS" : "EUR");
}

// The first of `pasos` after `desde` (counted from 1) on a path ending in
// `nombre`, in any letter case; 0 when none.
int pasoSobre(const QStringList &pasos, int desde, const QString &nombre)
{
    for (int i = desde; i < pasos.size(); ++i)
        if (pasos[i].endsWith(u'/' + nombre, Qt::CaseInsensitive))
            return i + 1;
    return 0;
}

// Every program of the suite but TORVEX, started on a company whose
// conversion to pesetas a kill cut after `convertidos` files, as a user
// starts it (from TORVEX's menu, its launch ticket with it): none opens the
// company, each saying what to do, and its files stay as they are.
void ningunOtroLaAbre(test::InstalacionDePrueba &instalacion, const QString &empresa, int convertidos)
{
    const QString dice = QStringLiteral("La conversión de los importes de la empresa 00001 a Pesetas quedó sin terminar: "
                                        "hay %1 ficheros convertidos y los demás no, y la empresa no se abre así. Ábrala "
                                        "en TorVex, que termina la conversión antes de nada, y vuelva después a este "
                                        "programa.")
                             .arg(convertidos);
    const QString sinAbrir = dice + QStringLiteral(" No se ha abierto la empresa.");
    // What the cut left: the files the folder holds (the journals a kill
    // leaves go with the next reader, as they should) and each amount.
    const auto estado = [&] {
        QStringList l;
        for (const QString &n : test::FicherosDeCarpeta(empresa).keys())
            if (!n.contains(QLatin1String("-journal")) && !n.contains(QLatin1String("-mj")))
                l << n;
        for (const Importe &i : Importes)
            l << QString::number(valor(empresa, QString::fromLatin1(i.fichero), QString::fromLatin1(i.consulta)).toDouble());
        return l;
    };
    const QStringList cortada = estado();

    const struct {
        const char *programa;
        std::function<void(session::ArranqueProgramas &)> menu; // none: started by itself
    } programas[] = {
        {"Rezize", [](session::ArranqueProgramas &a) { a.ArrancaRezize(); }},
        {"KOVEL", [](session::ArranqueProgramas &a) { a.ArrancaServicioTecnico(); }},
        {"Produccion", [](session::ArranqueProgramas &a) { a.ArrancaProduccion(); }},
        {"TELDROVAN", {}},
    };
    for (const auto &p : programas) {
        SCOPED_TRACE(p.programa);
        QStringList argumentos;
        if (p.menu) {
            const devices::LanzadorGrabador::Llamada l = instalacion.Lanza(p.menu);
            EXPECT_EQ(l.objetivo.toStdString(), p.programa);
            argumentos = l.argumentos;
        }
        const test::SalidaPrograma s = test::ArrancaEjecutable(QString::fromLatin1(p.programa), argumentos);
        ASSERT_TRUE(s.termino) << s.errores.toStdString();
        EXPECT_EQ(s.mensajes(), QStringList{sinAbrir}) << s.errores.toStdString();
    }

    // The till, its seller's password typed: asked whether to start the
    // office's program, it stays at its start.
    {
        ui::DialogosGuion guion;
        guion.Responde(ui::vbNo);
        quintavo::FInicio inicio;
        bool dentro = false;
        QObject::connect(&inicio, &quintavo::FInicio::Entrada, [&] { dentro = true; });
        ASSERT_TRUE(inicio.Carga());
        inicio.ToolClick(QStringLiteral("R0001"));
        QTest::keyClicks(inicio.txtclave(), QStringLiteral("plixor"));
        QTest::keyClick(inicio.txtclave(), Qt::Key_Return);
        EXPECT_FALSE(dentro);
        EXPECT_EQ(guion.Mensajes(), QStringList{sinAbrir + QStringLiteral("\n¿Desea ejecutar la aplicación de Servidor?")});
        data::CIERRABASES();
        pos::terminal() = pos::EstadoTerminal{};
    }

    // The backup takes none of it, nor does a restore of one of its files.
    const QString datos = CarpetaPrograma() + u'/';
    std::vector<sulvane::ArchivoCopia> lista = sulvane::ListaCopia(datos, true);
    for (size_t i = 1; i < lista.size(); ++i)
        lista[i].Marca = 1;
    sulvane::PeticionCopia copia;
    copia.archivo = test::freshDir(QStringLiteral("copias")) + QStringLiteral("/QK2026615.QVK");
    const sulvane::ResultadoCopia c = sulvane::EjecutaCopia(lista, copia);
    EXPECT_EQ(c.desenlace, sulvane::Desenlace::Fallo);
    EXPECT_EQ(c.detalle.toStdString(), (dice + QStringLiteral(" No se ha copiado nada.")).toStdString());
    EXPECT_FALSE(QFileInfo::exists(copia.archivo));
    const QString archivo = instalacion.CarpetaEmpresa() + QStringLiteral("/../articulos.QVK");
    ASSERT_TRUE(archive::Escribe(archivo, {archive::Origen{sulvane::NombreEnArchivo(empresa) + QStringLiteral("/ARTICULOS.MDB"),
                                                           empresa + QStringLiteral("/ARTICULOS.MDB"), {}}}));
    test::alTerminar([archivo] { QFile::remove(archivo); });
    std::vector<sulvane::ArchivoCopia> restaura(1);
    QList<archive::EntradaZip> entradas;
    ASSERT_TRUE(archive::Lista(archivo, &entradas));
    for (const archive::EntradaZip &e : std::as_const(entradas)) {
        restaura.push_back(sulvane::ClasificaEntrada(e.nombre));
        restaura.back().Marca = 1;
    }
    sulvane::PeticionRestauracion r;
    r.archivo = archivo;
    r.carpetaDatos = datos;
    r.siExiste = [](const QString &) { return archive::SiExiste::Reemplaza; };
    const sulvane::ResultadoRestauracion hecha = sulvane::EjecutaRestauracion(restaura, r);
    EXPECT_EQ(hecha.desenlace, sulvane::Desenlace::Fallo);
    EXPECT_EQ(hecha.detalle.toStdString(), (dice + QStringLiteral(" No se ha restaurado nada.")).toStdString());
    QFile::remove(archivo);

    EXPECT_EQ(estado(), cortada) << "no program touched the company";
    ASSERT_TRUE(data::HerramientaCortadaEn(empresa).has_value());
    EXPECT_EQ(data::HerramientaCortadaEn(empresa)->convertidos, convertidos);
}

} // namespace

// What the kills below run, in a process of its own on the test's folder:
// TORVEX opens the company, and Utilidades' conversion takes it to pesetas.
class ConversionCortadaPuesto : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!test::EnLaCarpetaDelPuesto(VariableCarpeta))
            GTEST_SKIP() << "run by ConversionCortada as the program it kills";
    }
};

TEST_F(ConversionCortadaPuesto, AbreLaEmpresaYLaConvierteAPesetas)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    ASSERT_NO_FATAL_FAILURE(test::AbreComoTorvex(QStringLiteral("00001"), QStringLiteral("2026")));
    const tools::ResultadoConversion r = tools::ConvierteEmpresa(false, false);
    EXPECT_EQ(r.estado, tools::EstadoConversion::Hecha) << tools::MensajeConversion(r, false).toStdString();
}

TEST(ConversionCortada, MatadaEnCadaFicheroLaTerminaLaAperturaDeTorvexYNingunOtroProgramaAbreLaEmpresa)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    test::InstalacionDePrueba instalacion;
    const QString empresa = QDir::cleanPath(instalacion.CarpetaEmpresa());
    // Opened once, as the office has it; then the amounts.
    instalacion.AbreEnEsteProceso();
    QStringList convertidos;
    for (const QString &f : tools::FicherosAConvertir())
        convertidos << QFileInfo(f).fileName();
    data::CIERRABASES();
    for (const Importe &i : Importes)
        ejecuta(empresa, QString::fromLatin1(i.fichero), QString::fromLatin1(i.alta));
    ASSERT_EQ(convertidos.first(), "ARTICULOS.MDB");
    ASSERT_EQ(convertidos.last(), "MODELO IVA 300.MDB");
    ASSERT_NO_FATAL_FAILURE(enMoneda(empresa, false));
    const QMap<QString, QByteArray> antes = test::FicherosDeCarpeta(empresa);
    const auto comoEstaba = [&] {
        test::VuelveComoEstaba(empresa, antes);
        ejecuta(CarpetaPrograma(), QStringLiteral("Empresas de Torvex.mdb"),
                QStringLiteral("UPDATE EMP SET empmondeda = 'EUR' WHERE MENUMEMPRESA = '00001'"));
    };
    const QMap<QString, QString> entorno{{QString::fromLatin1(VariableCarpeta), test::programDir()}};

    // A whole run first, for its steps.
    const QStringList pasos = test::PasosDeUnaVezEntera(Prueba, empresa, entorno);
    ASSERT_NO_FATAL_FAILURE(enMoneda(empresa, true));
    // Each file converts in a unit of its own with its mark, which begins
    // its commit with the unit's super-journal: killed there, the files
    // before it are converted and it is not. The last is the run's end.
    const int marcas = pasoSobre(pasos, 0, QStringLiteral("CONVERSION MONEDAS.MDB"));
    ASSERT_GT(marcas, 0) << pasos.join(u'\n').toStdString();
    static const QRegularExpression superDiario(QStringLiteral("^\\d+ fsync .*\\.MDB-mj[0-9A-F]+$"),
                                                QRegularExpression::CaseInsensitiveOption);
    QList<int> cortes;
    for (int i = marcas; i < pasos.size(); ++i)
        if (superDiario.match(pasos[i]).hasMatch())
            cortes << i + 1;
    ASSERT_EQ(cortes.size(), convertidos.size() + 1) << pasos.join(u'\n').toStdString();

    // Cut half way, the company as no program but TORVEX finds it.
    {
        const qsizetype mitad = cortes.size() / 2;
        SCOPED_TRACE(pasos[cortes[mitad] - 1].toStdString());
        comoEstaba();
        ASSERT_TRUE(test::MataEnElPaso(Prueba, empresa, cortes[mitad], entorno));
        ningunOtroLaAbre(instalacion, empresa, int(mitad));
    }

    // TORVEX's own start hands the company's opening the conversion's end.
    programa::ConectaVentanas();
    test::alTerminar([] { data::FijaTerminaHerramientas({}); });
    const QString terminada = QStringLiteral(
        "La conversión de los importes de esta empresa a Pesetas quedó sin terminar. TorVex ha terminado la conversión: "
        "los importes de la empresa están en Pesetas, su moneda desde ahora.");
    int cortadas = 0;
    for (qsizetype k = 0; k < cortes.size(); ++k) {
        const int paso = cortes[k];
        SCOPED_TRACE(pasos[paso - 1].toStdString());
        comoEstaba();
        ASSERT_TRUE(test::MataEnElPaso(Prueba, empresa, paso, entorno));
        // Cut before its first file, the run has converted nothing.
        const bool cortada = data::HerramientaCortadaEn(empresa).has_value();
        EXPECT_EQ(cortada, k > 0);
        cortadas += cortada ? 1 : 0;

        // The next start of TORVEX on the company.
        ui::DialogosGuion guion;
        instalacion.AbreEnEsteProceso();
        EXPECT_EQ(guion.Mensajes(), cortada ? QStringList{terminada} : QStringList());
        EXPECT_TRUE(data::BaseArticulos.isSet() && data::BaseArticulos->isOpen()) << "opened once it is finished";
        data::CIERRABASES();
        EXPECT_FALSE(data::HerramientaCortadaEn(empresa).has_value());
        enMoneda(empresa, cortada);
    }
    EXPECT_EQ(cortadas, cortes.size() - 1);
}
