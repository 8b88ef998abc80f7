#pragma once

// One installation as a user has it after the README's first steps: the
// shared databases TORVEX's login makes, one company made by TORVEX's own
// creation path (the progress window's Creador, then the company record the
// company window stores), and TORVEX left running with that company open,
// holding its files. The programs are started as TORVEX's menus start them:
// the command line and launch ticket TORVEX writes, recorded by the launcher
// double, for the test to hand to the program's start function or executable.
#include "data/CierraBases.h"
#include "data/companias/AjustesEmpresa.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/companias/FichaEmpresa.h"
#include "data/companias/SesionEmpresa.h"
#include "platform/core/PathParts.h"
#include "platform/core/Sesion.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/registry/Registro.h"
#include "session/empresa/estatus.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/ControlAcceso.h"
#include "session/mando/ArranqueProgramas.h"
#include "session/principal/AperturaEmpresa.h"
#include "session/principal/OpcionesEmpresa.h"
#include "support/TestEnv.h"
#include "support/VentanasDePrueba.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace torvex::test {

// TORVEX's login and company opening in this process, on a company that is
// there already: the session's user, year and company, the users and the
// shared files, the company's options when asked (the width of its accounts,
// its decimals), then the company's files, closed when the test ends.
inline void AbreComoTorvex(const QString &empresa, const QString &ejercicio,
                           const QString &usuario = QStringLiteral("ADMINISTRADOR"), bool opciones = true)
{
    sesion().UsuarioActivo = usuario;
    sesion().EjercicioActivo = ejercicio;
    ASSERT_TRUE(FijaEmpresaActiva(empresa));
    session::ControlAcceso::CargaUsuarios();
    session::AbreBasesComunes();
    if (opciones)
        session::leelongi();
    session::AperturaEmpresa::DeUnaEmpresa(empresa);
    alTerminar([] { data::CIERRABASES(); });
}

class InstalacionDePrueba
{
public:
    const QString empresa;
    const QString nombre;
    const QString usuario;
    const QString ejercicio;

    // Makes the company; TORVEX is not running yet (AbreTorvex).
    explicit InstalacionDePrueba(QString codigo = QStringLiteral("00001"),
                                 QString nombreEmpresa = QStringLiteral("Comercial Peña, S.L."),
                                 QString usuarioActivo = QStringLiteral("ADMINISTRADOR"),
                                 QString anio = QStringLiteral("2026"))
        : empresa(std::move(codigo)), nombre(std::move(nombreEmpresa)), usuario(std::move(usuarioActivo)),
          ejercicio(std::move(anio))
    {
        creaEmpresa();
    }
    ~InstalacionDePrueba() { CierraTorvex(); }
    InstalacionDePrueba(const InstalacionDePrueba &) = delete;
    InstalacionDePrueba &operator=(const InstalacionDePrueba &) = delete;

    QString CarpetaEmpresa() const { return CarpetaDeEmpresa(empresa).value_or(QString()); }

    // TORVEX started and the company opened in it, in a process of its own:
    // the files stay held until CierraTorvex (or the end of the test).
    void AbreTorvex()
    {
        CierraTorvex();
        torvex_ = std::make_unique<QProcess>();
        torvex_->setProcessChannelMode(QProcess::SeparateChannels);
        torvex_->start(QStringLiteral(TORVEX_ABIERTO_DE_PRUEBA), {empresa, ejercicio, usuario});
        ASSERT_TRUE(torvex_->waitForStarted(30000));
        QByteArray salida;
        while (!salida.contains("abierta") && torvex_->waitForReadyRead(120000))
            salida += torvex_->readAllStandardOutput();
        ASSERT_TRUE(salida.contains("abierta")) << torvex_->readAllStandardError().toStdString();
    }
    bool TorvexAbierto() const { return torvex_ && torvex_->state() == QProcess::Running; }
    // This process opens the company as TORVEX's login and company opening
    // do, beside the running TORVEX that holds the same files; its files are
    // closed when the test ends.
    void AbreEnEsteProceso() { abre(false); }
    // The same, with the company's options read first as TORVEX's main
    // window reads them (the width of its accounts, its decimals).
    void AbreConSusOpciones() { abre(true); }
    // TORVEX ends, as when a program it started ends it: its files are let go.
    void CierraTorvex()
    {
        if (!torvex_)
            return;
        torvex_->closeWriteChannel();
        if (!torvex_->waitForFinished(60000)) {
            torvex_->kill();
            torvex_->waitForFinished();
        }
        torvex_.reset();
    }

    // What one of TORVEX's menu commands starts: the session as TORVEX has
    // it, the command run over the launcher double, and the first program
    // call it made (its ticket written in the registry). A command that ends
    // TORVEX ends the stand-in here.
    devices::LanzadorGrabador::Llamada Lanza(const std::function<void(session::ArranqueProgramas &)> &menu)
    {
        poneSesion();
        devices::LanzadorGrabador lanzador;
        session::ArranqueProgramas arranque(nullptr, [this] { CierraTorvex(); });
        menu(arranque);
        EXPECT_FALSE(lanzador.Llamadas().isEmpty());
        return lanzador.Llamadas().isEmpty() ? devices::LanzadorGrabador::Llamada{} : lanzador.Llamadas().front();
    }

private:
    void abre(bool opciones) { AbreComoTorvex(empresa, ejercicio, usuario, opciones); }
    void poneSesion()
    {
        sesion().UsuarioActivo = usuario;
        sesion().EjercicioActivo = ejercicio;
        ASSERT_TRUE(FijaEmpresaActiva(empresa));
    }

    // TORVEX's login (users, shared databases), the company window's "new company"
    // (folder, progress window, company record), then everything closed in
    // this process: the stand-in holds the files from here on.
    void creaEmpresa()
    {
        CREACLAVES();
        sesion().UsuarioActivo = usuario;
        sesion().EjercicioActivo = ejercicio;
        session::ControlAcceso::CargaUsuarios(); // the login window's users, ADMINISTRADOR first
        session::AbreBasesComunes();
        ASSERT_TRUE(data::CreacionEmpresa::PreparaCarpeta(empresa));
        data::sesionEmpresa().CodigoElegido = empresa;
        {
            session::estatus progreso;
            progreso.relo()->stop();
            progreso.Creador();
            ASSERT_TRUE(progreso.Fallos().isEmpty()) << progreso.Fallos().join(u'\n').toStdString();
        }
        ASSERT_TRUE(FijaEmpresaActiva(empresa));
        // Stored as the company window stores a new company: its code, its
        // name and every option at the window's default.
        data::DatosEmpresa d;
        d.cajas.insert(QStringLiteral("Text14"), empresa);
        d.cajas.insert(QStringLiteral("Text2"), nombre);
        for (int fila = 0; fila < data::ajustes::FilasFa; ++fila)
            if (const auto v = data::ajustes::Defecto(fila, sesion().DigitosCuenta))
                d.fa[fila] = *v;
        data::FichaEmpresa::Escribe(d);
        data::CIERRABASES();
    }

    std::unique_ptr<QProcess> torvex_;
};

} // namespace torvex::test
