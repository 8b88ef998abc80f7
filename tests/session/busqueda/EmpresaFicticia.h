#pragma once

#include "ImprimeQString.h"
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/Dispositivos.h"
#include "data/sesion/Etiquetas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/EstadoSesion.h"

#include <QDir>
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
        session::estado() = session::EstadoSesion{};
        session::busqueda() = session::ValoresBusqueda{};
        session::AbreBasesComunes();
        FijaEmpresaActiva(QStringLiteral("00001"));
        data::CreacionEmpresa::PreparaCarpeta(QStringLiteral("00001"));
        data::CreacionEmpresa::AbreBasesEmpresa();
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
        data::FijaBarraPrincipal(nullptr);
        data::CIERRABASES();
    }
    EmpresaFicticia(const EmpresaFicticia &) = delete;
    EmpresaFicticia &operator=(const EmpresaFicticia &) = delete;

    void FijaSerie(const QString &serie) { canal_->setText(serie); }
    ui::CommandBar *Barra() const { return data::BarraPrincipal(); }

    // The till, device and label files as their own Parts lay them out; the
    // files the program makes today carry other field names.
    void AbreFicherosPuntoVenta()
    {
        using namespace data;
        using dao::FieldType;
        const auto tabla = [](const char *nombre, const char *codigo, const char *descripcion, const char *indice) {
            return TablaEsquema{QString::fromLatin1(nombre),
                                {{QString::fromLatin1(codigo), FieldType::Text, 4},
                                 {QString::fromLatin1(descripcion), FieldType::Text, 35}},
                                {{QString::fromLatin1(indice), {QString::fromLatin1(codigo)}, true, true}}};
        };
        const QString carpeta = CarpetaPrograma() + QStringLiteral("/partes/");
        QDir().mkpath(carpeta);
        CierraBDCajas();
        CreaFichero(carpeta + "Cajas.mdb", {tabla("CAJASTABLA", "CAJASCODIGO", "CAJASDESCRIPCION", "CAJASINDICE")});
        AbreFichero(carpeta + "Cajas.mdb", BaseCajas, {{"CAJASTABLA", &RsCAJASTABLA}});
        CierraBDDispositivos();
        CreaFichero(carpeta + "Dispositivos.mdb",
                    {tabla("VisorTabla", "DispVisCodigo", "DispVisNombre", "DispVisIndice"),
                     tabla("ImpresorasTabla", "DispimpCodigo", "DispimpNombre", "DispimpIndice"),
                     tabla("CajonesTabla", "DispcajCodigo", "DispcajNombre", "DispcajIndice"),
                     tabla("LectorTabla", "DisplecCodigo", "DisplecNombre", "DisplecIndice"),
                     tabla("BasculasTabla", "DispbasCodigo", "DispbasNombre", "DispbasIndice"),
                     tabla("GruposTabla", "DispgrpCodigo", "DispgrpNombre", "DispgrpIndice")});
        AbreFichero(carpeta + "Dispositivos.mdb", BaseDispositivos,
                    {{"VisorTabla", &RsVisorTabla}, {"ImpresorasTabla", &RsImpresorasTabla},
                     {"CajonesTabla", &RsCajonesTabla}, {"LectorTabla", &RsLectorTabla},
                     {"BasculasTabla", &RsBasculasTabla}, {"GruposTabla", &RsGruposTabla}});
        CierraBDEtiquetas();
        CreaFichero(carpeta + "Etiquetas.mdb", {tabla("ETIQUETAS", "ETIQUETAID", "ETIQUETANOMBRE", "ETIQUETASINDICE")});
        AbreFichero(carpeta + "Etiquetas.mdb", BaseEtiquetas, {{"ETIQUETAS", &RsETIQUETAS}});
    }

private:
    std::unique_ptr<QWidget> principal_;
    ui::CommandBarTool *canal_ = nullptr;
};

} // namespace torvex::test
