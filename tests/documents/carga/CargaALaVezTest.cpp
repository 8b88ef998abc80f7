// Two workstations on one company made by TORVEX's own creation path: one
// loads a stored document while the other saves it. Whenever the other's
// save lands, what the first one shows and the image its next save is
// checked against come from one stored state, so that save either carries
// the other's rows or is refused; it never writes over them.

#include "data/CierraBases.h"
#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/companias/CuentasImpuestos.h"
#include "data/companias/FormasPago.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Clientes.h"
#include "documents/carga/AperturaDocumento.h"
#include "documents/carga/CamposCarga.h"
#include "documents/carga/CargaDocumento.h"
#include "documents/compras/InstalacionCompras.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "documents/motor/TotalesDocumento.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/WriteTurn.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/ControlAcceso.h"
#include "session/principal/AperturaEmpresa.h"
#include "support/InstalacionDePrueba.h"
#include "support/FicheroRetenido.h"
#include "support/PuestosALaVez.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>

using namespace torvex;
using namespace torvex::documents;
using C = ColumnasLinea;

namespace {

// The company's files opened in this process as TORVEX's login and company
// opening open them, the programs' steps installed, and the main toolbar
// with the series "00".
struct Puesto {
    QWidget ventana;
    ui::CommandBar barra{&ventana, QStringLiteral("barrasup")};
    ui::DialogosGuion dialogos;
    DocumentoEnMemoria m{30};
    Documento d{m};

    Puesto(const QString &empresa, const QString &ejercicio, const QString &usuario)
    {
        sesion().UsuarioActivo = usuario;
        sesion().EjercicioActivo = ejercicio;
        EXPECT_TRUE(FijaEmpresaActiva(empresa));
        session::ControlAcceso::CargaUsuarios();
        session::AbreBasesComunes();
        session::AperturaEmpresa::DeUnaEmpresa(empresa);
        InstalaContabilizacion();
        InstalaCompras();
        ui::CommandBarTool *canal =
            barra.AddBand(QStringLiteral("BANDA"), ui::CommandBarBand::Tipo::Toolbar)->AddCombo(QStringLiteral("CANAL"));
        canal->AddItem(QStringLiteral("00"));
        canal->setText(QStringLiteral("00"));
        data::FijaBarraPrincipal(&barra);
    }
    ~Puesto()
    {
        data::FijaBarraPrincipal(nullptr);
        FijaPasosContables(nullptr);
        FijaCargaCompras(nullptr);
        FijaGrabacionCompras(nullptr);
        data::CIERRABASES();
    }

    // What a user gives the new company before invoicing: the customer and
    // the supplier with their accounts, and the accounts of the 21 % VAT.
    void DatosContables()
    {
        const auto fila = [](dao::RecordsetRef &rs, const QVariantMap &valores) {
            rs->AddNew();
            for (auto it = valores.begin(); it != valores.end(); ++it)
                rs->setValue(it.key(), it.value());
            rs->Update();
        };
        fila(data::RsClientesTabla, {{"CliCodigo", "0000000042"}, {"CliNombre", "Ferretería Sol"},
                                     {"CliCif", "B12345678"}, {"CliFormaPagoCodigo", "0009"}, {"CliPGC", 4300000042.0}});
        fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000042"}, {"ProvNombre", "Ferretería Sol"},
                                        {"ProvFormaPagoCodigo", "0009"}, {"ProvCuentaPGC", 4000000042.0}});
        // Paid by transfer: neither receipts in the portfolio nor a payment posted at once.
        fila(data::RsFORMASPAGO, {{"FORMCODIGO", "0009"}, {"FORMDESCRI", "Transferencia"}, {"FORMINCLREMESAS", "0"},
                                  {"FORMOPCPREPAGO", "0"}});
        // The rate as the rates window stores it, then the tax accounts the
        // company window proposes for it.
        fila(data::RsIVATAB, {{"CodiIVA", "1"}, {"TipoIVA", 21.0}, {"RecaIVA", 0.0}, {"AdonIVA", "1"}});
        data::CuentasImpuestos cuentas;
        const auto tipos = data::LeeTiposImpuesto(1);
        for (size_t i = 0; i < tipos.size(); ++i)
            cuentas.tipoIva[i] = tipos[i] ? tipos[i]->porcentaje : QString();
        data::RellenaCuentas(cuentas, 10);
        data::EscribeCasillas(sesion().EmpresaActiva, cuentas);
        data::GuardaCuentas(cuentas, QString(), QString());
        fila(data::Rscta, {{"numcuenta", "7000000000"}, {"titulodelacuenta", "Ventas de mercaderías"}});
        fila(data::Rscta, {{"numcuenta", "6000000000"}, {"titulodelacuenta", "Compras de mercaderías"}});
    }

    // A new document of the kind, its three lines with these quantities.
    void Nuevo(const QString &tipo, const QList<double> &cantidades)
    {
        d.TipoDocumento = tipo;
        LimpiaDocumento(d);
        const std::pair<const char *, const char *> cajas[] = {
            {"cMaskedEdit1", "15/06/2026"}, {"cText72", "0000000042"}, {"cText73", "Ferretería Sol"},
            {"CText122", "B12345678"},      {"cText8", "0009"},
        };
        for (const auto &[caja, valor] : cajas)
            FijaCaja(d, QLatin1String(caja), QString::fromUtf8(valor));
        for (int f = 1; f <= int(cantidades.size()); ++f) {
            FijaTextoCelda(d, f, C::Articulo, QStringLiteral("ART%1").arg(f));
            FijaTextoCelda(d, f, C::Descripcion, QStringLiteral("Artículo %1").arg(f));
            FijaTextoCelda(d, f, C::Precio, TextoNumero(f + 1));
            FijaTextoCelda(d, f, C::Iva, QStringLiteral("21"));
            FijaTextoCelda(d, f, C::RegIva, QStringLiteral("1"));
            FijaTextoCelda(d, f, C::Almacen, QStringLiteral("0001"));
            FijaTextoCelda(d, f, C::CuentaVentas, tipo.startsWith(u'C') ? QStringLiteral("6000000000") : QStringLiteral("7000000000"));
        }
        Cantidades(cantidades);
    }
    void Cantidades(const QList<double> &cantidades)
    {
        for (int f = 1; f <= int(cantidades.size()); ++f)
            FijaTextoCelda(d, f, C::Cantidad, TextoNumero(cantidades[f - 1]));
        CalculaTodas(d);
    }
    QList<double> CantidadesMostradas() const
    {
        QList<double> q;
        for (int f = 1; !TextoCelda(d, f, C::Articulo).trimmed().isEmpty(); ++f)
            q << Numero(TextoCelda(d, f, C::Cantidad));
        return q;
    }
    // Saved; its number, 0 when refused.
    double Guarda()
    {
        dialogos.Responde(ui::vbOK);
        if (!GrabarDocumento(d))
            return 0;
        return NumeroInicial(TextoCaja(d, QStringLiteral("cText61")));
    }
    // What another workstation tells the test that started it: "grabado",
    // or why not.
    void DiceSiGrabo(bool grabado)
    {
        std::printf("%s\n", grabado ? "grabado" : qPrintable(dialogos.Mensajes().join(u'|')));
        std::fflush(stdout);
    }
    void Carga(const QString &tipo, double numero)
    {
        d.TipoDocumento = tipo;
        LimpiaDocumento(d);
        CargaDocumentoElegido(d, *AperturaDe(tipo), QString::number(numero, 'f', 0));
    }
};

// The stored quantities of a document's lines, in line order.
QList<double> cantidadesGuardadas(const QString &tipo, double numero)
{
    const TablasDocumento *t = TablasDe(tipo);
    dao::RecordsetRef rs = t->Base().OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = '00' ORDER BY %5")
                                                       .arg(t->L("Cantidad"), t->Lineas(), t->L("Numero"), t->L("Canal"),
                                                            t->L("Linea")),
                                                   dao::RecordsetType::Snapshot, {numero});
    QList<double> q;
    for (; !rs->eof(); rs->MoveNext())
        q << rs->value(0).toDouble();
    rs->Close();
    return q;
}

// Another workstation: a process of this binary, on the files of the
// calling test's program folder.
std::unique_ptr<QProcess> otroPuesto(const char *prueba, const QMap<QString, QString> &valores)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TORVEX_CARGA_DIR"), qEnvironmentVariable("TORVEX_DIR"));
    for (auto it = valores.begin(); it != valores.end(); ++it)
        env.insert(it.key(), it.value());
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QLatin1String(prueba)});
    EXPECT_TRUE(p->waitForStarted());
    return p;
}

// The next line the other workstation says, past the test runner's own.
QByteArray lineaDe(QProcess &p)
{
    for (;;) {
        while (!p.canReadLine() && p.state() == QProcess::Running)
            p.waitForReadyRead(60000);
        if (!p.canReadLine())
            return p.readAll().trimmed();
        const QByteArray linea = p.readLine().trimmed();
        if (!linea.isEmpty() && !linea.startsWith('[') && !linea.startsWith("Note:"))
            return linea;
    }
}

// Works in the program folder of the test that started this process as a
// workstation; false when none did.
bool enLaCarpetaCompartida()
{
    const QString carpeta = qEnvironmentVariable("TORVEX_CARGA_DIR");
    if (carpeta.isEmpty())
        return false;
    qputenv("TORVEX_DIR", carpeta.toLocal8Bit());
    return true;
}

const QString kEmpresa = QStringLiteral("00001"), kEjercicio = QStringLiteral("2026"),
              kUsuario = QStringLiteral("ADMINISTRADOR");

// Every sales kind with tables of its own, then the purchase kinds.
const char *const kTipos[] = {"FACT", "ALBA", "PEDI", "PRES", "CPED", "CALB", "CFAC"};

const QString kCambiado = QStringLiteral("Otro puesto ha modificado o eliminado el documento número %1 de la serie 00 "
                                         "desde que se abrió aquí.");

} // namespace

// Run by the test below as the other workstation: loads the document it is
// given, says "listo", and on a line on its input saves it with other
// quantities and free text. It says "espera" when its save has to wait for
// another workstation, then "grabado" or why not.
TEST(CargaALaVezOtroPuesto, GrabaCuandoSeLePide)
{
    if (!enLaCarpetaCompartida())
        GTEST_SKIP() << "run by CargaALaVez.OtroPuestoGrabaEntreLasLecturasDeUnaCarga";
    const QStringList documento = qEnvironmentVariable("TORVEX_CARGA_DOCUMENTO").split(u' ');
    ASSERT_EQ(documento.size(), 2);
    Puesto b(kEmpresa, kEjercicio, kUsuario);
    b.Carga(documento[0], documento[1].toDouble());
    ASSERT_EQ(b.CantidadesMostradas(), (QList<double>{9, 3, 4}));
    dao::WriteTurn::setNotice([](bool esperando) {
        if (esperando) {
            std::printf("espera\n");
            std::fflush(stdout);
        }
    });
    std::printf("listo\n");
    std::fflush(stdout);
    char linea[8];
    ASSERT_TRUE(std::fgets(linea, sizeof linea, stdin));
    b.Cantidades({6, 7, 4});
    FijaCaja(b.d, QStringLiteral("Text2"), QStringLiteral("Cambiado en el puesto B"));
    const bool grabado = b.Guarda() != 0;
    dao::WriteTurn::setNotice({});
    b.DiceSiGrabo(grabado);
}

TEST(CargaALaVez, OtroPuestoGrabaEntreLasLecturasDeUnaCarga)
{
    test::InstalacionDePrueba instalacion(kEmpresa, QStringLiteral("Comercial Peña, S.L."), kUsuario, kEjercicio);
    instalacion.AbreTorvex();
    Puesto a(kEmpresa, kEjercicio, kUsuario);
    a.DatosContables();
    const struct {
        LecturaCarga paso;
        const char *nombre;
    } pasos[] = {
        {LecturaCarga::Cabecera, "after the header"},
        {LecturaCarga::Lineas, "after the lines"},
        {LecturaCarga::Anexos, "after what is kept beside the lines"},
    };
    for (const char *tipo : kTipos) {
        for (const auto &p : pasos) {
            SCOPED_TRACE(std::string(tipo) + ", " + p.nombre);
            a.Nuevo(QLatin1String(tipo), {9, 3, 4});
            const double numero = a.Guarda();
            ASSERT_GT(numero, 0) << a.dialogos.Mensajes().join(u'|').toStdString();
            const auto b = otroPuesto(
                "CargaALaVezOtroPuesto.GrabaCuandoSeLePide",
                {{QStringLiteral("TORVEX_CARGA_DOCUMENTO"), QStringLiteral("%1 %2").arg(QLatin1String(tipo)).arg(numero)}});
            ASSERT_EQ(lineaDe(*b), "listo") << b->readAllStandardError().toStdString();

            // The other workstation saves in the middle of this load: what it
            // says first is whether its save had to wait for it.
            QByteArray dicho;
            EntreLecturasCarga = [&](LecturaCarga en) {
                if (en != p.paso || !dicho.isEmpty())
                    return;
                b->write("\n");
                b->waitForBytesWritten();
                dicho = lineaDe(*b);
            };
            a.Carga(QLatin1String(tipo), numero);
            EntreLecturasCarga = nullptr;
            EXPECT_EQ(dicho, "espera") << "the other save landed between two reads of the load";
            ASSERT_TRUE(b->waitForFinished(60000));
            EXPECT_TRUE(b->readAllStandardOutput().contains("grabado"));
            EXPECT_EQ(cantidadesGuardadas(QLatin1String(tipo), numero), (QList<double>{6, 7, 4}));

            // This load read before it: it shows the rows it is checked
            // against, and its save is refused instead of writing over them.
            EXPECT_EQ(a.d.DocumentoCargado, 1);
            EXPECT_EQ(a.CantidadesMostradas(), (QList<double>{9, 3, 4}));
            EXPECT_EQ(TextoCaja(a.d, QStringLiteral("Text2")), "");
            a.dialogos.Limpia();
            a.Cantidades({9, 3, 5});
            EXPECT_EQ(a.Guarda(), 0);
            EXPECT_TRUE(a.dialogos.Mensajes().join(u'|').contains(kCambiado.arg(qint64(numero))))
                << a.dialogos.Mensajes().join(u'|').toStdString();
            EXPECT_EQ(cantidadesGuardadas(QLatin1String(tipo), numero), (QList<double>{6, 7, 4}));
            a.dialogos.Limpia();
        }
    }
}

namespace {

constexpr int kVueltasPorDocumento = 12;

// The step a save stored, and the one it was made from: "<step>/<from>" in
// the free text of the header, the step as every line's quantity.
struct Paso {
    qint64 paso = -1, desde = -1;
};

Paso pasoDe(const QString &texto)
{
    const QStringList partes = texto.split(u'/');
    if (partes.size() != 2)
        return {};
    return {partes[0].toLongLong(), partes[1].toLongLong()};
}

} // namespace

// Run by the test below as one of its two workstations: each document again
// and again loaded, checked whole and saved as the next step from what it
// showed; each save that lands is written down as "<kind> <step> <from>".
TEST(CargaALaVezPuesto, CargaYGrabaSinPausa)
{
    if (!enLaCarpetaCompartida())
        GTEST_SKIP() << "run by CargaALaVez.DosPuestosCargandoYGrabandoSinPausaNoPierdenCambios";
    const qint64 puesto = qEnvironmentVariable("TORVEX_CARGA_PUESTO").toLongLong();
    const QStringList documentos = qEnvironmentVariable("TORVEX_CARGA_DOCUMENTOS").split(u',');
    Puesto p(kEmpresa, kEjercicio, kUsuario);
    QFile registro(qEnvironmentVariable("TORVEX_CARGA_DIR") + QStringLiteral("/puesto%1.txt").arg(puesto));
    ASSERT_TRUE(registro.open(QIODevice::WriteOnly));
    for (const QString &documento : documentos) {
        const QString tipo = documento.section(u' ', 0, 0);
        const double numero = documento.section(u' ', 1, 1).toDouble();
        for (int vuelta = 1; vuelta <= kVueltasPorDocumento; ++vuelta) {
            SCOPED_TRACE(documento.toStdString() + " " + std::to_string(vuelta));
            p.Carga(tipo, numero);
            ASSERT_EQ(p.d.DocumentoCargado, 1);
            const Paso visto = pasoDe(TextoCaja(p.d, QStringLiteral("Text2")));
            const double paso = double(visto.paso);
            ASSERT_EQ(p.CantidadesMostradas(), (QList<double>{paso, paso, paso})) << "header and lines of one state";
            const qint64 siguiente = puesto * 100000 + vuelta;
            p.Cantidades({double(siguiente), double(siguiente), double(siguiente)});
            FijaCaja(p.d, QStringLiteral("Text2"), QStringLiteral("%1/%2").arg(siguiente).arg(visto.paso));
            p.dialogos.Limpia();
            if (p.Guarda() != 0)
                registro.write(QStringLiteral("%1 %2 %3\n").arg(tipo).arg(siguiente).arg(visto.paso).toUtf8());
            else
                ASSERT_TRUE(p.dialogos.Mensajes().join(u'|').contains(kCambiado.arg(qint64(numero))))
                    << p.dialogos.Mensajes().join(u'|').toStdString();
        }
    }
}

TEST(CargaALaVez, DosPuestosCargandoYGrabandoSinPausaNoPierdenCambios)
{
    test::InstalacionDePrueba instalacion(kEmpresa, QStringLiteral("Comercial Peña, S.L."), kUsuario, kEjercicio);
    instalacion.AbreTorvex();
    QStringList documentos;
    {
        Puesto a(kEmpresa, kEjercicio, kUsuario);
        a.DatosContables();
        for (const char *tipo : kTipos) {
            a.Nuevo(QLatin1String(tipo), {1, 1, 1});
            FijaCaja(a.d, QStringLiteral("Text2"), QStringLiteral("1/0"));
            const double numero = a.Guarda();
            ASSERT_GT(numero, 0) << a.dialogos.Mensajes().join(u'|').toStdString();
            documentos << QStringLiteral("%1 %2").arg(QLatin1String(tipo)).arg(numero);
        }
    }
    const QString carpeta = qEnvironmentVariable("TORVEX_DIR");
    test::PuestosALaVez("CargaALaVezPuesto.CargaYGrabaSinPausa", QStringLiteral("TORVEX_CARGA_DIR"),
                        {{{"TORVEX_CARGA_PUESTO", "1"}, {"TORVEX_CARGA_DOCUMENTOS", documentos.join(u',')}},
                         {{"TORVEX_CARGA_PUESTO", "2"}, {"TORVEX_CARGA_DOCUMENTOS", documentos.join(u',')}}});

    // Every save that landed was made from the one that landed before it:
    // one chain from the first step to the stored one, no step built on twice.
    std::map<QString, std::map<qint64, qint64>> siguienteDe; // kind: from -> step
    int grabados = 0;
    for (const char *fichero : {"/puesto1.txt", "/puesto2.txt"}) {
        QFile f(carpeta + QLatin1String(fichero));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray &linea : f.readAll().split('\n')) {
            const QList<QByteArray> c = linea.split(' ');
            if (c.size() != 3)
                continue;
            ++grabados;
            const bool nuevo = siguienteDe[QString::fromLatin1(c[0])].emplace(c[2].toLongLong(), c[1].toLongLong()).second;
            EXPECT_TRUE(nuevo) << "two saves made from step " << c[2].toStdString() << " of " << c[0].toStdString();
        }
    }
    EXPECT_GE(grabados, int(std::size(kTipos)));
    Puesto a(kEmpresa, kEjercicio, kUsuario);
    for (const QString &documento : documentos) {
        SCOPED_TRACE(documento.toStdString());
        const QString tipo = documento.section(u' ', 0, 0);
        const double numero = documento.section(u' ', 1, 1).toDouble();
        const auto &cadena = siguienteDe[tipo];
        qint64 paso = 1;
        size_t eslabones = 0;
        for (auto it = cadena.find(paso); it != cadena.end(); it = cadena.find(paso)) {
            paso = it->second;
            ++eslabones;
        }
        EXPECT_EQ(eslabones, cadena.size()) << "every save that landed is in the chain";
        a.Carga(tipo, numero);
        EXPECT_EQ(pasoDe(TextoCaja(a.d, QStringLiteral("Text2"))).paso, paso);
        EXPECT_EQ(cantidadesGuardadas(tipo, numero), (QList<double>{double(paso), double(paso), double(paso)}));
    }
}

namespace {

// Line 1's serial number and commission rate as stored.
QStringList anexosGuardados(const QString &tipo, double numero)
{
    const TablasDocumento *t = TablasDe(tipo);
    const auto uno = [](dao::DatabaseRef &base, const QString &sql, const dao::Params &p) {
        dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
        const QString v = rs->eof() ? QStringLiteral("-") : rs->value(0).toString();
        rs->Close();
        return v;
    };
    return {uno(data::BaseCaducidades,
                QStringLiteral("SELECT serieex FROM extendido WHERE docuex = ? AND lineaex = 1 AND canalex = '00' AND "
                               "extendocumento = ?"),
                {numero, t->Es(kFact) ? QStringLiteral("FACT") : tipo}),
            uno(data::BaseComisiones,
                QStringLiteral("SELECT COMICOMISION FROM COMISIONESTAB WHERE COMIDOCUMENTO = ? AND COMILINEA = 1 AND "
                               "COMISIONESDOCUMENTO = ? AND COMICANAL = '00'"),
                {numero, tipo})};
}

} // namespace

// Run by the test below as the other workstation: loads the document it is
// given, changes only line 1's serial number ("serie") or its commission
// ("comision") and saves it, then says "grabado" or why not.
TEST(CargaALaVezOtroPuesto, CambiaSoloLoDeLaLinea)
{
    if (!enLaCarpetaCompartida())
        GTEST_SKIP() << "run by CargaALaVez.ElCambioDeLaSerieOLaComisionDeOtroPuestoNoSePierde";
    const QStringList documento = qEnvironmentVariable("TORVEX_CARGA_DOCUMENTO").split(u' ');
    ASSERT_EQ(documento.size(), 2);
    Puesto b(kEmpresa, kEjercicio, kUsuario);
    b.Carga(documento[0], documento[1].toDouble());
    ASSERT_EQ(TextoCelda(b.d, 1, C::NumeroSerie).trimmed(), "SN-A");
    if (qEnvironmentVariable("TORVEX_CARGA_CAMBIO") == QLatin1String("serie"))
        FijaTextoCelda(b.d, 1, C::NumeroSerie, QStringLiteral("SN-B"));
    else
        FijaTextoCelda(b.d, 1, C::Comision, QStringLiteral("8"));
    CalculaTodas(b.d);
    b.DiceSiGrabo(b.Guarda() != 0);
}

// A workstation holding a stale copy of a document, whose only change is to
// the header, never overwrites what another one changed meanwhile in what
// the save keeps beside a line: its save is refused, and the change stays.
TEST(CargaALaVez, ElCambioDeLaSerieOLaComisionDeOtroPuestoNoSePierde)
{
    test::InstalacionDePrueba instalacion(kEmpresa, QStringLiteral("Comercial Peña, S.L."), kUsuario, kEjercicio);
    instalacion.AbreTorvex();
    Puesto a(kEmpresa, kEjercicio, kUsuario);
    a.DatosContables();
    const struct {
        const char *cambio;
        QStringList guardado; // line 1's serial and rate once the other workstation saved
    } casos[] = {
        {"serie", {"SN-B", "5"}},
        {"comision", {"SN-A", "8"}},
    };
    for (const char *tipo : {"FACT", "DEVO", "ALBA", "PEDI", "PRES"}) {
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(tipo) + ", " + c.cambio);
            const QString k = QLatin1String(tipo);
            a.Nuevo(k, {9, 3, 4});
            FijaTextoCelda(a.d, 1, C::NumeroSerie, QStringLiteral("SN-A"));
            FijaTextoCelda(a.d, 1, C::Comision, QStringLiteral("5"));
            CalculaTodas(a.d);
            const double numero = a.Guarda();
            ASSERT_GT(numero, 0) << a.dialogos.Mensajes().join(u'|').toStdString();
            a.Carga(k, numero);
            ASSERT_EQ(anexosGuardados(k, numero), (QStringList{"SN-A", "5"}));

            const auto b = otroPuesto("CargaALaVezOtroPuesto.CambiaSoloLoDeLaLinea",
                                      {{QStringLiteral("TORVEX_CARGA_DOCUMENTO"), QStringLiteral("%1 %2").arg(k).arg(numero)},
                                       {QStringLiteral("TORVEX_CARGA_CAMBIO"), QLatin1String(c.cambio)}});
            EXPECT_EQ(lineaDe(*b), "grabado") << b->readAllStandardError().toStdString();
            ASSERT_TRUE(b->waitForFinished(60000));
            EXPECT_EQ(anexosGuardados(k, numero), c.guardado);

            FijaCaja(a.d, QStringLiteral("Text2"), QStringLiteral("Cambiado en el puesto A"));
            a.dialogos.Limpia();
            EXPECT_EQ(a.Guarda(), 0);
            EXPECT_TRUE(a.dialogos.Mensajes().join(u'|').contains(kCambiado.arg(qint64(numero))))
                << a.dialogos.Mensajes().join(u'|').toStdString();
            EXPECT_EQ(anexosGuardados(k, numero), c.guardado) << "the other workstation's change stays";

            // Opened again, it shows that change and saves over it.
            a.Carga(k, numero);
            FijaCaja(a.d, QStringLiteral("Text2"), QStringLiteral("Cambiado en el puesto A"));
            a.dialogos.Limpia();
            EXPECT_EQ(a.Guarda(), numero) << a.dialogos.Mensajes().join(u'|').toStdString();
            EXPECT_EQ(anexosGuardados(k, numero), c.guardado);
        }
    }
}

// Run by the tests below as the other workstation, in a long save on one file.
TEST(CargaALaVezOtroPuesto, RetieneUnFicheroMientrasGuarda)
{
    if (!test::RetieneFicheroMientrasGuarda())
        GTEST_SKIP() << "run by CargaALaVez.UnFicheroOcupadoPorOtroPuestoSeNombraYNuncaSeDaPorInexistente";
}

// Another workstation in a long save on each database file of the company
// and of the program folder in turn, while this one loads a document of
// each kind as the runs load it, without a window: a load either reads the
// document whole as when nobody saves, or, when it reads that file, says
// it is busy, naming it; it never asks to create a party that is there, and
// never takes the document for missing. Busy, the customers' file stops
// every sales load and the suppliers' file every load.
TEST(CargaALaVez, UnFicheroOcupadoPorOtroPuestoSeNombraYNuncaSeDaPorInexistente)
{
    test::InstalacionDePrueba instalacion(kEmpresa, QStringLiteral("Comercial Peña, S.L."), kUsuario, kEjercicio);
    instalacion.AbreTorvex();
    Puesto a(kEmpresa, kEjercicio, kUsuario);
    a.DatosContables();
    std::vector<std::pair<QString, double>> documentos;
    for (const char *tipo : kTipos) {
        a.Nuevo(QLatin1String(tipo), {9, 3, 4});
        documentos.push_back({QLatin1String(tipo), a.Guarda()});
        ASSERT_GT(documentos.back().second, 0) << a.dialogos.Mensajes().join(u'|').toStdString();
    }
    EsperaMaximaCarga = std::chrono::milliseconds(500);
    test::alTerminar([] { EsperaMaximaCarga = dao::WriteTurn::Limit; });
    QStringList ficheros;
    for (QDirIterator it(qEnvironmentVariable("TORVEX_DIR"), {QStringLiteral("*.mdb")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString f = it.next();
        // A user's own scratch files are nobody else's to hold.
        if (!QFileInfo(f).fileName().contains(QStringLiteral("TEMP") + kUsuario, Qt::CaseInsensitive))
            ficheros << f;
    }
    ficheros.sort();
    ASSERT_GT(ficheros.size(), 20);
    std::map<QString, QStringList> ocupan; // file -> the kinds whose load it stopped
    for (const QString &fichero : ficheros) {
        const QString nombre = QFileInfo(fichero).fileName();
        SCOPED_TRACE(nombre.toStdString());
        const std::unique_ptr<QProcess> otro =
            test::OtroPuestoRetiene(QStringLiteral("CargaALaVezOtroPuesto.RetieneUnFicheroMientrasGuarda"), fichero);
        for (const auto &[tipo, numero] : documentos) {
            SCOPED_TRACE(tipo.toStdString());
            a.dialogos.Limpia();
            const QList<double> antes = a.CantidadesMostradas();
            const QString numeroAntes = TextoCaja(a.d, QStringLiteral("cText61"));
            QString error;
            QElapsedTimer reloj;
            reloj.start();
            try {
                AbreDocumentoGuardado(a.d, tipo, QString::number(numero, 'f', 0));
            } catch (const dao::Error &e) {
                error = e.description();
            }
            EXPECT_LT(reloj.elapsed(), 10000) << "no read outside the load's one read waits for the other workstation";
            EXPECT_EQ(a.dialogos.Mensajes(), QStringList()) << "nothing asked, nothing offered";
            if (error.isEmpty()) {
                EXPECT_EQ(a.d.DocumentoCargado, 1);
                EXPECT_EQ(a.CantidadesMostradas(), (QList<double>{9, 3, 4}));
                EXPECT_EQ(TextoCaja(a.d, QStringLiteral("cText73")), "Ferretería Sol");
            } else {
                EXPECT_EQ(error, "Otro puesto está guardando en " + nombre
                                     + " y no ha terminado a tiempo; no se ha podido leer. Vuelva a intentarlo en unos "
                                       "momentos.");
                EXPECT_EQ(a.CantidadesMostradas(), antes) << "the document as it was";
                EXPECT_EQ(TextoCaja(a.d, QStringLiteral("cText61")), numeroAntes);
                ocupan[nombre] << tipo;
            }
        }
        test::Suelta(*otro);
    }
    EXPECT_EQ(ocupan["Clientes.mdb"], (QStringList{"FACT", "ALBA", "PEDI", "PRES"}));
    EXPECT_EQ(ocupan["Proveedores.mdb"], (QStringList{"FACT", "ALBA", "PEDI", "PRES", "CPED", "CALB", "CFAC"}));
    EXPECT_EQ(ocupan["Facturas2026.MDB"], QStringList{"FACT"});
    // What the documents came from is read with them.
    EXPECT_EQ(ocupan["Albaranes2026.MDB"], (QStringList{"FACT", "ALBA"}));
    QStringList todos;
    for (const auto &[nombre, tipos] : ocupan)
        todos << nombre + ": " + tipos.join(u' ');
    RecordProperty("ocupados", todos.join(QStringLiteral("; ")).toStdString());
}
