// SULVANE on a company TORVEX made: started from TORVEX's menu (which ends
// TORVEX first), it backs the company up, and after a later change restores
// it from that archive as the archive's file association starts it.
#include "data/ModuloFichero.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/DialogosGuion.h"
#include "programs/SULVANE/AjustesCopia.h"
#include "programs/SULVANE/ArranqueSulvane.h"
#include "programs/SULVANE/Estado.h"
#include "programs/SULVANE/FCopia.h"
#include "programs/SULVANE/FMain.h"
#include "programs/SULVANE/FRes.h"
#include "support/InstalacionDePrueba.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

using namespace torvex;

namespace {

void cliente(const QString &carpetaEmpresa, const QString &sql)
{
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(carpetaEmpresa + QStringLiteral("/Clientes.mdb"));
    b->Execute(sql);
    b->Close();
}

QString nombreCliente(const QString &carpetaEmpresa)
{
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(carpetaEmpresa + QStringLiteral("/Clientes.mdb"));
    dao::RecordsetRef rs = b->OpenRecordset(
        QStringLiteral("SELECT CliNombre FROM ClientesTabla WHERE CliCodigo = '0000000002'"), dao::RecordsetType::Snapshot);
    const QString n = rs->eof() ? QString() : rs->value(0).toString();
    rs->Close();
    b->Close();
    return n;
}

// Runs SULVANE with its command line; `trabajo` runs in the window given
// once it shows (a modal one runs its own loop), then everything closes.
template <typename Ventana>
int conSulvane(const QString &linea, std::function<void(Ventana *)> trabajo, bool abreCopia)
{
    QTimer mira;
    QObject::connect(&mira, &QTimer::timeout, qApp, [&] {
        auto *principal = test::VentanaVisible<sulvane::FMain>("FMain");
        if (!principal)
            return;
        mira.stop();
        auto *otra = new QTimer(qApp);
        QObject::connect(otra, &QTimer::timeout, qApp, [&, otra, principal] {
            Ventana *v = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *c = qobject_cast<Ventana *>(w); c && c->isVisible())
                    v = c;
            if (!v)
                return;
            otra->stop();
            otra->deleteLater();
            EXPECT_TRUE(principal->grab().save(test::artifactDir() + QStringLiteral("/Instalacion-SULVANE.png")));
            trabajo(v);
            v->close();
            principal->close();
            QApplication::exit(0);
        });
        otra->start(20);
        if (abreCopia)
            principal->AbreCopia();
    });
    mira.start(20);
    return sulvane::ArrancaSulvane(linea);
}

} // namespace

TEST(SulvaneEnInstalacion, CopiaLaEmpresaYLaRestauraTrasUnCambio)
{
    qputenv("XDG_DATA_HOME", (test::workDir() + QStringLiteral("/xdg")).toUtf8());
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    const QString empresa = instalacion.CarpetaEmpresa();
    cliente(empresa, QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) VALUES ('0000000002', 'Talleres Sur')"));

    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK); // TORVEX says it closes
    const devices::LanzadorGrabador::Llamada llamada =
        instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaRespaldo(); });
    EXPECT_EQ(llamada.objetivo, QStringLiteral("SULVANE"));
    EXPECT_TRUE(llamada.argumentos.isEmpty());
    EXPECT_FALSE(instalacion.TorvexAbierto()) << "the backup starts with TORVEX ended";

    const QString archivo = test::freshDir(QStringLiteral("copias")) + QStringLiteral("/EMPRESA.QVK");
    guion.Responde(ui::vbOK); // the backup's success
    EXPECT_EQ(conSulvane<sulvane::FCopia>(
                  QString(),
                  [&](sulvane::FCopia *copia) {
                      copia->NFile->setText(archivo);
                      for (sulvane::ArchivoCopia &a : sulvane::estado().ArchivosCopia)
                          a.Marca = a.Codigo == instalacion.empresa ? 1 : 0;
                      copia->RealizaCopia();
                  },
                  true),
              0);
    EXPECT_EQ(guion.Ultima().texto, QStringLiteral("La copia ha concluido con exito !!!"));

    // Later work on the company, which the restore takes back.
    cliente(empresa, QStringLiteral("UPDATE ClientesTabla SET CliNombre = 'CAMBIADO' WHERE CliCodigo = '0000000002'"));
    ASSERT_EQ(nombreCliente(empresa), QStringLiteral("CAMBIADO"));

    sulvane::GuardaValorClave(sulvane::ClaveRestaurar, QStringLiteral("Sob"), QStringLiteral("1")); // always replace
    guion.Responde(ui::vbOK); // the restore's success
    EXPECT_EQ(conSulvane<sulvane::FRes>(
                  archivo,
                  [&](sulvane::FRes *res) {
                      EXPECT_EQ(res->NFile->text(), archivo);
                      for (sulvane::ArchivoCopia &a : sulvane::estado().ArchivosCopia)
                          a.Marca = a.Codigo == instalacion.empresa ? 1 : 0;
                      res->RealizaRestauracion();
                  },
                  false),
              0);
    EXPECT_EQ(guion.Ultima().texto,
              QStringLiteral("El proceso de copia de los archivos seleccionados a su ubicación original se ha realizado "
                             "correctamente."))
        << guion.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(nombreCliente(empresa), QStringLiteral("Talleres Sur"));
}
