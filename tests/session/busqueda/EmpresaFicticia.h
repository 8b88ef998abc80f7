/*
 * Builds a small working company for the lookup tests. Constructing one object resets the global
 * session state, creates and opens the databases and installs a main toolbar that other code
 * reaches through data::BarraPrincipal(). The order is fixed: session values first, then the
 * common files, the company's folder and files, the production files and last the toolbar. The
 * state lives in globals, so two objects alive at once would share it, and the first one destroyed
 * would close it for both.
 */
#pragma once

#include "ImprimeQString.h"
#include "data/CierraBases.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/produccion/MProduccion.h"
#include "data/empresa/BarraPrincipal.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/EstadoSesion.h"

#include <QVariant>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace torvex::test {

using CamposFila = std::vector<std::pair<const char *, QVariant>>;

// Adds one row to an open table recordset.
inline void Anade(dao::RecordsetRef &rs, const CamposFila &campos)
{
    rs->AddNew();
    // Columns left out of campos are not touched, so a test names just the ones it needs.
    for (const auto &[campo, valor] : campos)
        rs->setValue(QString::fromLatin1(campo), valor);
    rs->Update();
}

// Company 00001, fiscal year 2026, with every shared and company file
// created and open as the main program has them while a company is open,
// and a main toolbar whose series box shows "00".
class EmpresaFicticia
{
public:
    EmpresaFicticia()
    {
        sesion().EjercicioActivo = QStringLiteral("2026");
        // Fresh values drop whatever an earlier test left in these globals.
        session::estado() = session::EstadoSesion{};
        session::busqueda() = session::ValoresBusqueda{};
        session::AbreBasesComunes();
        FijaEmpresaActiva(QStringLiteral("00001"));
        data::CreacionEmpresa::PreparaCarpeta(QStringLiteral("00001"));
        data::CreacionEmpresa::AbreBasesEmpresa();
        data::CreaBDProd(); // the production program's kinds
        data::AbreBDProd();
        principal_ = std::make_unique<QWidget>();
        auto *barra = new ui::CommandBar(principal_.get(), QStringLiteral("barrasup"));
        auto *banda = barra->AddBand(QStringLiteral("BANDA"), ui::CommandBarBand::Tipo::Toolbar);
        canal_ = banda->AddCombo(QStringLiteral("CANAL"));
        canal_->setEditable(true);
        canal_->setText(QStringLiteral("00"));
        auto *sb = barra->AddBand(QStringLiteral("sb"), ui::CommandBarBand::Tipo::Status);
        sb->Add(QStringLiteral("Mensaje"), QString(), ui::CommandBarTool::Tipo::Etiqueta);
        auto *menu = barra->AddBand(QStringLiteral("mnuitem"), ui::CommandBarBand::Tipo::Popup);
        menu->Add(QStringLiteral("mnuanade"), QStringLiteral("Añadir Acceso"));
        menu->Add(QStringLiteral("mnuBorra"), QStringLiteral("Borrar Acceso"));
        data::FijaBarraPrincipal(barra);
    }
    ~EmpresaFicticia()
    {
        // Runs before principal_ is destroyed, so the global pointer is cleared while the
        // toolbar's parent still exists.
        data::FijaBarraPrincipal(nullptr);
        data::CIERRABASES();
    }
    // A destroyed copy would clear the toolbar and close the databases under the original.
    EmpresaFicticia(const EmpresaFicticia &) = delete;
    EmpresaFicticia &operator=(const EmpresaFicticia &) = delete;

    void FijaSerie(const QString &serie) { canal_->setText(serie); }
    ui::CommandBar *Barra() const { return data::BarraPrincipal(); }

private:
    std::unique_ptr<QWidget> principal_;
    // Not owned here; FijaSerie writes through it.
    ui::CommandBarTool *canal_ = nullptr;
};

} // namespace torvex::test
