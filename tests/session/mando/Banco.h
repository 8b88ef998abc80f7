/*
 * Builds a main window that is never shown by itself, with a command bar, a side bar and a
 * dispatcher holding every right, so that tests can press keys and see what follows. A test
 * registers fake windows in the catalogue, triggers keys through the bar or the dispatcher, then
 * reads the recorded openings, launcher calls, dialogs and shown bands. The program-wide values
 * and the window catalogue are shared by all tests in the process, so setup resets the former and
 * teardown empties the latter.
 */
#pragma once

#include "platform/devices/LanzadorGrabador.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/DespachoPrincipal.h"
#include "session/mando/LateralPrincipal.h"
#include "session/mando/MenuPrincipal.h"
#include "session/mando/Puntero.h"
#include "session/mando/TablaMando.h"
#include "session/mando/ValoresMando.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace torvex::session::prueba {

// What a window saw of the program-wide values when it was created.
struct Apertura {
    QString ventana;
    QString tipoDocumento;
    int modoImpuesto = 0;
    int paginaCartera = 0;
    bool punteroOcupado = false;
    bool lateralVisible = true;
};

// A main window as the dispatcher sees it: the bar laid out as designed,
// the side bar, a recording launcher and prompter, and windows that record
// their opening and close themselves at once.
class Banco : public ::testing::Test {
protected:
    void SetUp() override
    {
        mando() = ValoresMando{};
        principal = std::make_unique<QWidget>();
        barra = new ui::CommandBar(principal.get(), QStringLiteral("barrasup"));
        MenuPrincipal::Construye(barra);
        MenuPrincipal::ConstruyeBotones(barra->AddBand(QStringLiteral("BANDA"), ui::CommandBarBand::Tipo::Toolbar));
        ui::CommandBarBand *sb = barra->AddBand(QStringLiteral("sb"), ui::CommandBarBand::Tipo::Status);
        sb->Add(QStringLiteral("Mensaje"), QString(), ui::CommandBarTool::Tipo::Etiqueta);
        sb->Add(QStringLiteral("Nemu"), QStringLiteral("Offline"));
        lateral = new ui::SideBar(principal.get());
        LateralPrincipal::Construye(lateral);
        despacho = std::make_unique<DespachoPrincipal>(principal.get(), barra, lateral);
        despacho->FijaOperacion(QStringLiteral("MuestraBanda"),
                                [this](const QString &b) { bandasMostradas << b; });
        // Every right; the tests of rights take them away.
        despacho->FijaPermitidas(todas());
    }
    void TearDown() override
    {
        // The dispatcher goes before principal because it was given principal and both bars to
        // work on.
        despacho.reset();
        principal.reset();
        for (const EntradaMando &e : TablaMando()) {
            // The functions stored by registra hold a pointer to this fixture, so each table name
            // is given an empty one before the fixture goes.
            CatalogoVentanas::instancia().Registra(e.objetivo, {});
            CatalogoVentanas::instancia().Registra(e.ventana, {});
        }
        for (const char *v : {"NemuAsistente", "parahoy"})
            CatalogoVentanas::instancia().Registra(QString::fromLatin1(v), {});
    }

    // A window that records how it was opened; modal ones close at once.
    void registra(const QString &nombre, bool cierra = true)
    {
        CatalogoVentanas::instancia().Registra(nombre, [this, nombre, cierra](QWidget *) {
            // The snapshot is taken inside the creating function, so it shows what the dispatcher
            // had prepared before the window existed. isVisibleTo ignores that principal itself
            // may be hidden, where isVisible would then be false.
            aperturas.push_back({nombre, mando().TipoDocumento, mando().ModoTiposImpuesto,
                                 mando().PaginaInicialCartera, PunteroEstaOcupado(principal.get()),
                                 lateral->isVisibleTo(principal.get())});
            auto *w = new QWidget;
            if (cierra)
                QTimer::singleShot(0, w, &QWidget::close);
            return w;
        });
    }
    void registraTodas()
    {
        for (const EntradaMando &e : TablaMando()) {
            if (e.tipo == EntradaMando::Tipo::Modal || e.tipo == EntradaMando::Tipo::Documento)
                registra(e.objetivo, e.tipo == EntradaMando::Tipo::Modal);
            if (!e.ventana.isEmpty())
                registra(e.ventana);
        }
    }
    void pulsa(const QString &clave) { barra->Tools(clave)->action()->trigger(); }
    QStringList todas() const
    {
        QStringList c;
        for (const EntradaMando &e : TablaMando())
            c << e.clave;
        return c;
    }

    ui::DialogosGuion guion;
    devices::LanzadorGrabador lanzador;
    std::unique_ptr<QWidget> principal;
    // Nothing here deletes the two bars; they are built on principal and must not be used after
    // TearDown resets it.
    ui::CommandBar *barra = nullptr;
    ui::SideBar *lateral = nullptr;
    std::unique_ptr<DespachoPrincipal> despacho;
    std::vector<Apertura> aperturas;
    QStringList bandasMostradas;
};

} // namespace torvex::session::prueba
