/*
 * Opens the active company by running a fixed table of stages, each of which closes, creates and
 * opens one table module while a progress bar advances. Before the stages it settles which company
 * is active, clears up interrupted work and decides in abre whether anything may be opened. When
 * abre is false the stages still run but only close, so the modules of the company being left do
 * not stay open. After them come the upgrade of older files and the closing notices. The active
 * company, its folder and the year are shared through sesion().
 */
#include "session/principal/AperturaEmpresa.h"

#include "data/ModuloFichero.h"
#include "platform/core/Paso.h"
#include "platform/ui/Dialogos.h"

#include "data/CierraBases.h"
#include "data/companias/ActualizacionEmpresa.h"
#include "data/companias/Comunicaciones.h"
#include "data/companias/Ecommerce.h"
#include "data/companias/FamiliasEcommerce.h"
#include "data/companias/PlanContable.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "data/empresa/Acumulados.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/maestros/Almacenes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Escandallos.h"
#include "data/maestros/Fabricantes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Presupuestos.h"
#include "data/maestros/Representantes.h"
#include "data/maestros/TiposCliente.h"
#include "data/companias/BarrasPersonalizadas.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/Caducidades.h"
#include "data/companias/CarteraContabilidad.h"
#include "data/companias/Ciclos.h"
#include "data/companias/Comisiones.h"
#include "data/companias/ConfiguradorDocumentos.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Imagenes.h"
#include "data/companias/Modelo115.h"
#include "data/companias/Modelo180.h"
#include "data/companias/Modelo300.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Ofertas.h"
#include "data/companias/Operaciones.h"
#include "data/companias/Produccion.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/Stocks.h"
#include "data/companias/TiposOperaciones.h"
#include "data/companias/Zonas.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "platform/core/PathParts.h"
#include "platform/core/Sesion.h"
#include "platform/registry/Registro.h"
#include "session/principal/OpcionesEmpresa.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <exception>

namespace torvex::session {

namespace {

// The upgrade writes its status texts and widens the bar on the same display.
class ProgresoAvisos : public data::ProgresoActualizacion
{
public:
    // Takes over the width the stages reached, so the upgrade carries on from there instead of
    // starting the bar again.
    ProgresoAvisos(const AvisosApertura &avisos, double ancho) : avisos_(avisos), ancho_(ancho) {}
    void Caption(const QString &texto) override
    {
        if (avisos_.estado)
            paso([&] { avisos_.estado(texto); });
    }
    double Ancho() const override { return ancho_; }
    void FijaAncho(double twips) override
    {
        // Stored even when there is no bar to draw, because Ancho() must return what the upgrade
        // last set.
        ancho_ = twips;
        if (avisos_.barra)
            paso([&] { avisos_.barra(twips); });
    }

private:
    // A reference, not a copy: the AvisosApertura given to the constructor must outlive this
    // object.
    const AvisosApertura &avisos_;
    double ancho_;
};

} // namespace

const std::vector<EtapaApertura> &AperturaEmpresa::Etapas()
{
    using namespace torvex::data;
    using B = EtapaApertura::Barra;
// The module name m is used twice: as the text in modulo and as the ending of the three functions
// called. A new stage therefore needs CierraBD, CreaBD and AbreBD functions with that same ending.
// DeUnaEmpresa compares modulo with "Stocks" and "Contadores", so renaming either module here
// means changing it there too.
#define ETAPA(texto, m, barra) \
    EtapaApertura{QStringLiteral(texto), QStringLiteral(#m), [] { CierraBD##m(); }, [] { CreaBD##m(); }, [] { AbreBD##m(); }, barra}
    // The order is the order of opening. The bar takes 133 steps over the whole table: 44 stages
    // move it, three steps each, with one more for Ciclos and for Contadores and one less for
    // Pedidos. At 24.14 twips a step it ends at 3210.62, so adding a stage or changing its Barra
    // changes the final width.
    static const std::vector<EtapaApertura> etapas{
        ETAPA(" Inicializando registro ...", ExportTxt, B::Normal),
        ETAPA(" Inicializando cuentas ...", PlanContable, B::Normal),
        ETAPA(" Inicializando ciclos ...", Ciclos, B::PasoTrasAbrir),
        ETAPA(" Inicializando acumulados ...", Acumulados, B::Normal),
        ETAPA(" Inicializando diario ...", Apuntes, B::Normal),
        ETAPA(" Inicializando almacenes ...", Almacenes, B::Normal),
        ETAPA(" Inicializando códigos ...", BarrasPersonalizadas, B::Normal),
        ETAPA(" Inicializando bloqueos ...", Bloqueos, B::Normal),
        ETAPA(" Inicializando gastos ...", TiposOperaciones, B::Normal),
        ETAPA(" Inicializando producción ...", Produccion, B::Normal),
        ETAPA(" Inicializando bloqueos ...", Bloqueos, B::Normal),
        ETAPA(" Inicializando stocks ...", Stocks, B::Normal),
        ETAPA(" Inicializando contador ...", Contadores, B::PasoTrasAbrir),
        ETAPA(" Inicializando fabricantes ...", Fabricantes, B::Normal),
        ETAPA(" Inicializando configura ...", ConfiguradorDocumentos, B::Normal),
        ETAPA(" Inicializando bancos ...", EntidadesBancarias, B::Normal),
        ETAPA(" Inicializando escandallos ...", Escandallos, B::Normal),
        ETAPA(" Inicializando zonas ...", Zonas, B::Normal),
        ETAPA(" Inicializando e-commerce ...", Ecommerce, B::Normal),
        ETAPA(" Inicializando subfamilias ...", FamiliasEcommerce, B::Normal),
        ETAPA(" Inicializando f.pago ...", FormasPago, B::Normal),
        ETAPA(" Inicializando familias ...", Familias, B::Normal),
        ETAPA(" Inicializando modelo 115 ...", Modelo115, B::Normal),
        ETAPA(" Inicializando modelo 180 ...", Modelo180, B::Normal),
        ETAPA(" Inicializando modelo 300 ...", Modelo300, B::Normal),
        ETAPA(" Inicializando artículos ...", Articulos, B::Normal),
        ETAPA(" Inicializando caducidades ...", Caducidades, B::Normal),
        ETAPA(" Inicializando clientes ...", Clientes, B::Normal),
        ETAPA(" Inicializando proveedores ...", Proveedores, B::Normal),
        ETAPA(" Inicializando t.clientes ...", TiposCliente, B::Normal),
        ETAPA(" Inicializando cartera ...", CarteraContabilidad, B::Normal),
        ETAPA(" Inicializando representantes ...", Representantes, B::Normal),
        ETAPA(" Inicializando presupuestos ...", Presupuestos, B::Normal),
        ETAPA(" Inicializando pedidos ...", Pedidos, B::SinPasoCierre),
        ETAPA(" Inicializando albaranes ...", Albaranes, B::Normal),
        ETAPA(" Inicializando facturas ...", Facturas, B::Normal),
        ETAPA(" Inicializando pedidos compras ...", ComprasPedidos, B::Normal),
        ETAPA(" Inicializando albaranes compras ...", ComprasAlbaranes, B::Normal),
        ETAPA(" Inicializando facturas compras ...", ComprasFacturas, B::Normal),
        ETAPA(" Inicializando cartera ...", RecibosCartera, B::Normal),
        ETAPA(" Inicializando comisiones ...", Comisiones, B::Normal),
        EtapaApertura{QStringLiteral(" Inicializando configuración ..."), QString(), {}, {}, {}, B::SoloPasos},
        ETAPA(" Inicializando comunicaciones ...", Comunicaciones, B::Normal),
        ETAPA(" Cargando logotipos ...", Imagenes, B::Normal),
        ETAPA(" Cargando Ofertas ...", Ofertas, B::SinPasos),
        ETAPA(" Movimientos...", Movimientos, B::SinPasos),
        ETAPA(" Cierres...", Operaciones, B::SinPasos),
    };
#undef ETAPA
    return etapas;
}

void AperturaEmpresa::DeUnaEmpresa(const QString &textoEmpresaBarra, const AvisosApertura &avisos)
{
    // Returns before any notice, so a caller without an active company sees neither inicio nor
    // fin.
    if (sesion().EmpresaActiva.trimmed().isEmpty())
        return;
    // False when the program runs without a QApplication, where there is no cursor to set.
    // Override cursors are stacked, so each one set below needs its own restore.
    const bool conVentanas = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    if (conVentanas)
        QApplication::setOverrideCursor(Qt::BusyCursor);

    // The bar text "00001    Name" gives "00001".
    const QString elegida = textoEmpresaBarra.left(5);
    // Taken before the switch below, which may change CarpetaEmpresa; it is needed later to close
    // what the company being left still holds.
    const QString dejada = sesion().CarpetaEmpresa;
    // Compared as numbers, so "1" and "00001" are the same company and cause no switch.
    if (ValorNumerico(elegida) != ValorNumerico(sesion().EmpresaActiva))
        paso([&] { ActivaEmpresaElegida(elegida); });

    paso(avisos.inicio);

    // Only a five-digit code names a company folder; anything else opens nothing.
    const QString codigo = sesion().EmpresaActiva.trimmed();
    // On failure the code is put back but the folder is emptied. The empty folder is what makes
    // carpetaValida false and keeps everything after it from opening files.
    if (!FijaEmpresaActiva(codigo)) {
        sesion().EmpresaActiva = codigo;
        sesion().CarpetaEmpresa.clear();
    }
    const bool carpetaValida = !sesion().CarpetaEmpresa.isEmpty();
    // What a make cut short left (a year's file a kill stopped) goes first.
    if (carpetaValida)
        paso([&] { data::QuitaRestosDeCreacion(sesion().CarpetaEmpresa); });
    // A tool cut half way over the company's files (a currency conversion)
    // is finished before any of them is opened, or nothing of the company
    // is opened: worked on, it would hold two currencies.
    QString rechazo;
    if (carpetaValida)
        rechazo = data::CompruebaHerramientasCortadas();
    // One flag for the registry value, the stock file, the create and open of each stage, and the
    // upgrade, so a refusal stops them all together.
    const bool abre = carpetaValida && rechazo.isEmpty();
    // While a company is being reopened the message is left out, but the refusal still holds,
    // since abre is already false. The busy cursor is lifted while the user answers and set again
    // afterwards, to match the restore at the end.
    if (!rechazo.isEmpty() && !data::ReabriendoEmpresa()) {
        if (conVentanas)
            QApplication::restoreOverrideCursor();
        ui::dialogos().MsgBox(rechazo, ui::vbOKOnly | ui::vbCritical, QStringLiteral("TORVEX"));
        if (conVentanas)
            QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    // The stages close the files they open again; whatever else of the
    // company left (a scratch file a document load made, a listing's) is
    // let go too, so that no one is told it is open here.
    if (!dejada.isEmpty()
        && (!carpetaValida || QDir(dejada).canonicalPath() != QDir(sesion().CarpetaEmpresa).canonicalPath()))
        paso([&] { data::CierraBasesDeCarpeta(dejada); });
    // The programs started from here (the sales monitor) take the company from
    // this value, so it is written for every company opened, the first one too.
    if (abre)
        paso([&] {
            RaizRegistro = 0;
            ESCRIBEREGISTRO(QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo"), QStringLiteral("activa"), codigo, 1);
        });

    // Stays empty when nothing is opened, which also turns off both tests for a new year below.
    const std::optional<QString> stockDelAnio =
        abre ? data::RutaAnual(QStringLiteral("STOCKS"), sesion().EjercicioActivo, QStringLiteral(".MDB"))
                      : std::nullopt;
    // The year's stock comes before any other file of it.
    bool ejercicioNuevo = stockDelAnio.has_value() && data::EmpiezaEjercicioPorSuStock();

    double ancho = 0;
    bool primero = true;
    // Moves the width on even when no bar is given, since the upgrade starts from it.
    const auto avanza = [&] {
        ancho = primero ? PasoBarra : ancho + PasoBarra;
        primero = false;
        if (avisos.barra)
            paso([&] { avisos.barra(ancho); });
    };
    using B = EtapaApertura::Barra;
    for (const EtapaApertura &e : Etapas()) {
        if (avisos.estado)
            paso([&] { avisos.estado(e.texto); });
        // This stage has no functions to call, so it must leave the loop turn before the close.
        if (e.barra == B::SoloPasos) {
            avanza();
            avanza();
            avanza();
            continue;
        }
        // A Normal stage goes step, close, step, create, step, open. Pedidos misses the first
        // step, and SinPasos stages run the same three operations with the bar still.
        const bool pasos = e.barra != B::SinPasos;
        if (pasos && e.barra != B::SinPasoCierre)
            avanza();
        // Not guarded by abre: the old company's module is closed even if no new one is opened.
        paso(e.cierra);
        if (pasos)
            avanza();
        if (abre) {
            // The year's stock file stands for all of the year's files: made
            // in this opening, the year is new to the company.
            const bool stocks = e.modulo == QStringLiteral("Stocks") && stockDelAnio;
            // Must be read before e.crea runs, or a file just made would look like an old one.
            const bool habia = stocks && QFileInfo::exists(*stockDelAnio);
            paso(e.crea);
            // Looks at the disk again, so a create that left no file does not announce a new year.
            if (stocks && !habia && QFileInfo::exists(*stockDelAnio))
                ejercicioNuevo = true;
        }
        if (pasos)
            avanza();
        if (abre)
            paso(e.abre);
        if (e.barra == B::PasoTrasAbrir)
            avanza();
        // Runs as soon as the counters' stage is done, also when nothing was opened. The modules
        // of later stages have not been reopened yet, so the callback must not count on them.
        if (e.modulo == QStringLiteral("Contadores"))
            paso(avisos.series);
    }

    // Older company files are brought up to date once per schema level.
    if (abre) {
        // Created after the loop because it copies ancho, which is final only now.
        ProgresoAvisos progreso(avisos, ancho);
        paso([&] { data::ActualizacionEmpresa::Actualiza(&progreso); });
    }

    paso(avisos.fin);
    // Comes after fin, so the progress panel has been told to hide before the new year is
    // announced.
    if (ejercicioNuevo)
        paso(avisos.ejercicioNuevo);
    if (conVentanas)
        QApplication::restoreOverrideCursor();
}

} // namespace torvex::session
