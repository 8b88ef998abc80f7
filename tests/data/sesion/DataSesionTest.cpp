#include "data/ModuloFichero.h"
#include "data/sesion/CodigosPostales.h"
#include "data/sesion/Divisas.h"
#include "data/sesion/Idiomas.h"
#include "data/sesion/IdiomaTorvex.h"
#include "data/sesion/Santos.h"
#include "data/sesion/Etiquetas.h"
#include "data/sesion/Dispositivos.h"
#include "data/sesion/Cajas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace torvex;

namespace {

struct Modulo {
    const char *nombre;
    std::function<void()> crea;
    const data::EsquemaFichero &(*esquema)();
};

const std::vector<Modulo> &modulos()
{
    static const std::vector<Modulo> m{
        {"CodigosPostales", [] { data::CreaBDCodigosPostales(); }, &data::EsquemaCodigosPostales},
        {"Divisas", [] { data::CreaBDDivisas(); }, &data::EsquemaDivisas},
        {"Idiomas", [] { data::CreaBDIdiomas(); }, &data::EsquemaIdiomas},
        {"IdiomaTorvex", [] { data::CreaBDIdiomaTorvex(); }, &data::EsquemaIdiomaTorvex},
        {"Santos", [] { data::CreaBDSantos(); }, &data::EsquemaSantos},
        {"Etiquetas", [] { data::CreaBDEtiquetas(); }, &data::EsquemaEtiquetas},
        {"Dispositivos", [] { data::CreaBDDispositivos(); }, &data::EsquemaDispositivos},
        {"Cajas", [] { data::CreaBDCajas(); }, &data::EsquemaCajas},
    };
    return m;
}

QStringList nuevos(const QString &carpeta, const QStringList &antes)
{
    QStringList hay = QDir(carpeta).entryList(QDir::Files);
    for (const QString &f : antes)
        hay.removeAll(f);
    return hay;
}

} // namespace

TEST(DataSesion, CadaFicheroCoincideConSuEsquema)
{
    sesion().CarpetaEmpresa = test::freshDir(QStringLiteral("emp")) + QStringLiteral("/");
    sesion().EjercicioActivo = QStringLiteral("2026");
    sesion().EmpresaActiva = QStringLiteral("00001");
    for (const Modulo &m : modulos()) {
        SCOPED_TRACE(m.nombre);
        const QStringList antesEmpresa = QDir(sesion().CarpetaEmpresa).entryList(QDir::Files);
        const QStringList antesPrograma = QDir(CarpetaPrograma()).entryList(QDir::Files);
        m.crea();
        const QStringList hechos = nuevos(sesion().CarpetaEmpresa, antesEmpresa) + nuevos(CarpetaPrograma(), antesPrograma);
        ASSERT_EQ(hechos.size(), 1) << hechos.join(u',').toStdString();
        const QString ruta = QDir(sesion().CarpetaEmpresa).exists(hechos[0]) ? sesion().CarpetaEmpresa + hechos[0]
                                                                              : RutaEnPrograma(hechos[0]);
        dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
        EXPECT_EQ(data::DiferenciasConEsquema(*base, m.esquema()), QStringList());
        base->Close();
    }
}

TEST(DataSesion, HechosDeLosEsquemas)
{
    struct Hecho {
        const data::EsquemaFichero &(*esquema)();
        const char *tabla;
        int campos;
        int posicion;
        const char *campo;
        int tamano;
    };
    const Hecho hechos[] = {
        {&data::EsquemaIdiomaTorvex, "IDIOTORVEX", 7, 0, "IDIOFORMUOB", 100},
        {&data::EsquemaIdiomas, "IdiomasTabla", 3, 0, "IdiCodigo", 4},
        {&data::EsquemaCajas, "CAJASTABLA", 5, 0, "CAJCODIGO", 4},
        {&data::EsquemaSantos, "SANTOS", 3, 2, "DESCRISANTOS", 255},
        {&data::EsquemaDivisas, "MONEDATAB", 4, 0, "MONCODIGO", 3},
        {&data::EsquemaCodigosPostales, "POSTA", 3, 0, "CPOSTAL", 5},
    };
    for (const Hecho &h : hechos) {
        const data::TablaEsquema *t = nullptr;
        for (const auto &x : h.esquema())
            if (x.nombre == QLatin1String(h.tabla))
                t = &x;
        ASSERT_NE(t, nullptr) << h.tabla;
        EXPECT_EQ(int(t->campos.size()), h.campos) << h.tabla;
        EXPECT_EQ(t->campos[std::size_t(h.posicion)].nombre, QLatin1String(h.campo)) << h.tabla;
        EXPECT_EQ(t->campos[std::size_t(h.posicion)].tamano, h.tamano) << h.campo;
    }
    EXPECT_EQ(data::EsquemaDispositivos().size(), 6u);
}

TEST(DataSesion, FilasPorDefectoSinDuplicados)
{
    data::CreaBDCajas();
    data::CreaBDDispositivos();
    for (int i = 0; i < 2; ++i) {
        data::AbreBDCajas();
        data::AbreBDDispositivos();
    }
    EXPECT_EQ(data::RsCAJASTABLA->recordCount(), 1);
    EXPECT_EQ(data::RsGruposTabla->recordCount(), 1);
    // A changed default row stays changed; a deleted one comes back.
    data::RsCAJASTABLA->setIndex(QStringLiteral("CAJASINDICE"));
    data::RsCAJASTABLA->Seek(QStringLiteral("="), {QStringLiteral("0001")});
    data::RsCAJASTABLA->Edit();
    data::RsCAJASTABLA->setValue(QStringLiteral("CAJDESCRIPCION"), QStringLiteral("Mostrador"));
    data::RsCAJASTABLA->Update();
    data::RsGruposTabla->MoveFirst();
    data::RsGruposTabla->Delete();
    data::CierraBDCajas();
    data::CierraBDCajas(); // twice: nothing
    data::CierraBDDispositivos();
    data::AbreBDCajas();
    data::AbreBDDispositivos();
    data::RsCAJASTABLA->setIndex(QStringLiteral("CAJASINDICE"));
    data::RsCAJASTABLA->Seek(QStringLiteral("="), {QStringLiteral("0001")});
    EXPECT_EQ(data::RsCAJASTABLA->value(QStringLiteral("CAJDESCRIPCION")).toString(), QStringLiteral("Mostrador"));
    EXPECT_EQ(data::RsGruposTabla->recordCount(), 1);
}

TEST(DataSesion, AperturaCuidadosaAvisaYSigue)
{
    ui::DialogosGuion guion;
    // A file that is not a database at all.
    QFile f(RutaEnPrograma(QStringLiteral("SANTOS.MDB")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    data::CreaBDSantos(); // exists: nothing done, nothing said
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    guion.Responde(ui::vbOK);
    data::AbreBDSantos();
    // The damaged file is moved aside and the user told where it is; then
    // each failing step says its error.
    ASSERT_FALSE(guion.Mensajes().isEmpty());
    EXPECT_TRUE(guion.Mensajes().first().contains(QStringLiteral("SANTOS.MDB.danada-")))
        << guion.Mensajes().first().toStdString();
    for (const QString &m : guion.Mensajes().mid(1))
        EXPECT_TRUE(m.startsWith(QStringLiteral("ERROR "))) << m.toStdString();

    // Postal codes pass over every failure.
    guion.Limpia();
    QFile g(RutaEnPrograma(QStringLiteral("CODIGOS POSTALES.MDB")));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(QByteArray(4096, 'y'));
    g.close();
    data::AbreBDCodigosPostales();
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}
