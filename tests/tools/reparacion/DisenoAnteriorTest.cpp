// Utilidades → Mantenimiento de Bases de Datos on a company TORVEX made,
// over what an earlier build or another tool left in its files: the
// accounts of the accumulations and of the expense templates as wide as
// the company's accounts were (ten characters), which the run (as the
// company's opening) widens to their layout, keeping their rows, and names; a save's follow-up planted to empty another
// company's customers or to copy the customers out of the program folder,
// which the compaction leaves out, reaching nothing it names.
#include "MantenimientoDeEmpresa.h"

#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/TableDef.h"
#include "platform/ui/DialogosGuion.h"
#include "session/inicio/CatalogoFicheros.h"
#include "session/inicio/FinPrograma.h"
#include "support/InstalacionDePrueba.h"
#include "support/SeguimientoPlantado.h"

#include <QDir>
#include <QFile>

using namespace torvex;

namespace {

int anchoDe(const QString &ruta, const QString &tabla, const QString &campo)
{
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
    const int ancho = b->TableDefs()[tabla]->Fields()[campo]->size();
    b->Close();
    return ancho;
}

void terminaSinSalir()
{
    session::FijaTerminador([](int) {});
    test::alTerminar([] { session::FijaTerminador({}); });
}

struct CampoEstrecho {
    QString fichero, tabla, campo;
    QString fila; // the row written: its fields and values
};

// The accounts as an earlier build made them after the login had read the
// company's ten-digit accounts, one row in each.
std::vector<CampoEstrecho> comoAntes()
{
    const QString carpeta = QDir(CarpetaPrograma()).filePath(QStringLiteral("Empresa00001"));
    const std::vector<CampoEstrecho> campos = {
        {carpeta + QStringLiteral("/Acumulados 2026.MDB"), QStringLiteral("ACUMCTA"), QStringLiteral("ACUCTANUM"),
         QStringLiteral("(ACUCTANUM, ACUCTANOM) VALUES ('4300000001', 'Ferretería Sol')")},
        {carpeta + QStringLiteral("/TIPOS DE OPERACIONES.MDB"), QStringLiteral("TIPOSGTSOP"), QStringLiteral("TIPOSOPCUENTA"),
         QStringLiteral("(TIPOSOPCODIGO, TIPOSOPLINEA, TIPOSOPCUENTA) VALUES ('0001', 1, '4300000001')")},
    };
    for (const auto &c : campos) {
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(c.fichero, dao::OpenMode::Exclusive);
        b->Execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TEXT(10)").arg(c.tabla, c.campo));
        b->Execute(QStringLiteral("INSERT INTO %1 %2").arg(c.tabla, c.fila));
        b->Close();
        EXPECT_EQ(anchoDe(c.fichero, c.tabla, c.campo), 10);
    }
    return campos;
}

QString cuentaDe(const CampoEstrecho &c)
{
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(c.fichero, dao::OpenMode::ReadOnly);
    const QString v = b->Lookup(QStringLiteral("SELECT %1 FROM %2").arg(c.campo, c.tabla)).toString();
    b->Close();
    return v;
}

} // namespace

// The company's opening brings them to today's width too, keeping their rows.
TEST(DisenoAnterior, LaAperturaDeLaEmpresaEnsanchaLasCuentasQueUnaVersionAnteriorHizoEstrechas)
{
    test::InstalacionDePrueba instalacion;
    const std::vector<CampoEstrecho> campos = comoAntes();
    instalacion.AbreEnEsteProceso();
    data::CIERRABASES();
    for (const auto &c : campos) {
        SCOPED_TRACE(c.campo.toStdString());
        EXPECT_EQ(anchoDe(c.fichero, c.tabla, c.campo), 255);
        EXPECT_EQ(cuentaDe(c), QStringLiteral("4300000001"));
    }
}

TEST(DisenoAnterior, LaReparacionEnsanchaLasCuentasQueUnaVersionAnteriorHizoEstrechasYLoDice)
{
    test::InstalacionDePrueba instalacion;
    terminaSinSalir();
    const std::vector<CampoEstrecho> campos = comoAntes();
    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK).Responde(ui::vbOK);
    test::ReparaLaEmpresa(instalacion.empresa);
    ASSERT_EQ(guion.Mensajes().size(), 2) << guion.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(guion.Mensajes()[0],
              QStringLiteral("En la base de datos %1 el campo ACUCTANUM de la tabla ACUMCTA admitía 10 caracteres y ahora "
                             "admite 255, como su diseño.")
                      .arg(campos[0].fichero)
                  + QChar(13)
                  + QStringLiteral("En la base de datos %1 el campo TIPOSOPCUENTA de la tabla TIPOSGTSOP admitía 10 "
                                   "caracteres y ahora admite 255, como su diseño.")
                        .arg(campos[1].fichero));
    for (const auto &c : campos) {
        SCOPED_TRACE(c.campo.toStdString());
        EXPECT_EQ(anchoDe(c.fichero, c.tabla, c.campo), 255);
        const session::FicheroConocido *f =
            session::CatalogoFicheros::Busca(QFileInfo(c.fichero).fileName(), true, instalacion.empresa);
        ASSERT_NE(f, nullptr);
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(c.fichero, dao::OpenMode::ReadOnly);
        EXPECT_EQ(data::DiferenciasConEsquema(*b, f->esquema), QStringList()) << "the file as the layout makes it";
        b->Close();
        EXPECT_EQ(cuentaDe(c), QStringLiteral("4300000001"));
    }

    // A second run finds nothing more to say of them.
    guion.Responde(ui::vbOK);
    test::ReparaLaEmpresa(instalacion.empresa);
    EXPECT_EQ(guion.Mensajes().size(), 3) << guion.Mensajes().join(u'\n').toStdString();
}

TEST(DisenoAnterior, LaCompactacionNoGuardaUnSeguimientoPlantadoNiAlcanzaLoQueNombra)
{
    test::InstalacionDePrueba instalacion;
    test::InstalacionDePrueba otra(QStringLiteral("00002"), QStringLiteral("Talleres Ñandú"));
    terminaSinSalir();
    const QString clientes = QDir(CarpetaPrograma()).filePath(QStringLiteral("Empresa00001/Clientes.mdb"));
    const QString deOtra = QDir(CarpetaPrograma()).filePath(QStringLiteral("Empresa00002/Clientes.mdb"));
    const auto cuentaDeOtra = [&] {
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(deOtra, dao::OpenMode::ReadOnly);
        const qint64 n = b->Lookup(QStringLiteral("SELECT COUNT(*) FROM ClientesTabla")).toLongLong();
        b->Close();
        return n;
    };
    {
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(deOtra);
        b->Execute(QStringLiteral("DELETE FROM ClientesTabla"));
        b->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) VALUES ('0000000001', 'Contado'), "
                                  "('0000000002', 'Talleres Sur'), ('0000000003', 'Hierros Norte'), ('0000000004', "
                                  "'Pinturas Este')"));
        b->Close();
    }
    ASSERT_EQ(cuentaDeOtra(), 4);
    const QString fuera = test::freshDir(QStringLiteral("fuera")) + QStringLiteral("/robados.sqlite");
    test::PlantaSeguimiento(clientes, QStringLiteral(R"([["", "../Empresa00002/Clientes.mdb"]])"),
                            QStringLiteral(R"([{"sql": "DELETE FROM ClientesTabla"}])"));
    test::PlantaSeguimiento(clientes, QStringLiteral(R"([["", "%1"]])").arg(fuera),
                            QStringLiteral(R"([{"sql": "CREATE TABLE robados AS SELECT CliCodigo, CliNombre, CliCif )"
                                           R"(FROM tvx_followup.ClientesTabla"}])"));
    ASSERT_EQ(test::SeguimientosEn(clientes), 2);

    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK);
    test::ReparaLaEmpresa(instalacion.empresa);
    EXPECT_EQ(guion.Mensajes().size(), 1) << guion.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(test::SeguimientosEn(clientes), 0);
    EXPECT_EQ(cuentaDeOtra(), 4);
    EXPECT_FALSE(QFileInfo::exists(fuera));
}

// A company an earlier import left with its files named in capitals keeps
// them so on disk: the run still knows each by its layout.
TEST(DisenoAnterior, LaReparacionConoceElFicheroQueUnaImportacionDejoEnMayusculas)
{
    test::InstalacionDePrueba instalacion;
    terminaSinSalir();
    const CampoEstrecho acumulados = comoAntes()[0];
    const QString enMayusculas =
        QFileInfo(acumulados.fichero).dir().filePath(QStringLiteral("ACUMULADOS 2026.MDB"));
    ASSERT_TRUE(QFile::rename(acumulados.fichero, enMayusculas));
    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK).Responde(ui::vbOK);
    test::ReparaLaEmpresa(instalacion.empresa);
    ASSERT_FALSE(guion.Mensajes().isEmpty());
    EXPECT_TRUE(guion.Mensajes()[0].contains(QStringLiteral("el campo ACUCTANUM de la tabla ACUMCTA admitía 10 "
                                                            "caracteres y ahora admite 255")))
        << guion.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(anchoDe(enMayusculas, acumulados.tabla, acumulados.campo), 255);
    EXPECT_EQ(cuentaDe({enMayusculas, acumulados.tabla, acumulados.campo, {}}), QStringLiteral("4300000001"));
}
