/*
 * Creates, opens and closes a company's table modules from one ordered list, Pasos(), whose
 * operation names are looked up in a map of functions and run one by one. Creador,
 * AbreBasesEmpresa and CierraBasesEmpresa all walk that list, so a module added there takes part
 * in all three. Exceptions from single operations are swallowed, and Creador learns what went
 * wrong from a separate record of failures. The session's company folder is shared state:
 * PreparaCarpeta sets it, Creador reads it to tell which failures belong to the company, and
 * DeshazCreacion points it back to the active company. VERCUANTAS works on the shared recordsets
 * Rscta and RsBcta, so it runs once the chart step has been through.
 */
#include "data/companias/CreacionEmpresa.h"

#include "data/companias/BarrasPersonalizadas.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/Ciclos.h"
#include "data/companias/ConfiguradorDocumentos.h"
#include "data/companias/Imagenes.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/Modelo115.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Ofertas.h"
#include "data/companias/Operaciones.h"
#include "data/companias/Modelo180.h"
#include "data/companias/Modelo300.h"
#include "data/companias/Proveedores.h"
#include "data/companias/TiposOperaciones.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/Stocks.h"
#include "data/companias/Zonas.h"
#include "data/companias/Caducidades.h"
#include "data/companias/CarteraContabilidad.h"
#include "data/companias/CodigosBarras.h"
#include "data/companias/Comisiones.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FichaEmpresa.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Produccion.h"
#include "data/companias/Comunicaciones.h"
#include "data/ModuloFichero.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/companias/Ecommerce.h"
#include "data/companias/FamiliasEcommerce.h"
#include "data/companias/MaestroCuentas.h"
#include "data/companias/PlanContable.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "data/empresa/Acumulados.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Almacenes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Escandallos.h"
#include "data/maestros/Fabricantes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Presupuestos.h"
#include "data/maestros/Representantes.h"
#include "data/maestros/TiposCliente.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "platform/core/PathParts.h"
#include "platform/core/Sesion.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <map>

namespace torvex::data {

namespace {

using Barra = PasoCreacion::Barra;

// Builds the operation names by joining verb and module: "Clientes" gives CierraBDClientes,
// CreaBDClientes and AbreBDClientes, in that order. With two modules, the first one's three
// operations come before the second's. The names must match the keys of operaciones() letter for
// letter, because ejecuta passes over a name it can't find without a word.
PasoCreacion paso(const char *caption, Barra barra, std::initializer_list<const char *> modulos, bool repinta = true)
{
    PasoCreacion p{QString::fromUtf8(caption), barra, repinta, {}};
    for (const char *m : modulos)
        for (const char *verbo : {"CierraBD", "CreaBD", "AbreBD"})
            p.operaciones << QString::fromLatin1(verbo) + QString::fromLatin1(m);
    return p;
}

// A module's three operations under their system names.
#define TORVEX_MODULO(m) \
    {"CierraBD" #m, [] { CierraBD##m(); }}, {"CreaBD" #m, [] { CreaBD##m(); }}, {"AbreBD" #m, [] { AbreBD##m(); }}

// Every module named in Pasos() needs its entry here. The macro makes the key from the same token
// as the call, so a key can't drift from the function it runs.
const std::map<QString, std::function<void()>> &operaciones()
{
    // Built on the first call and never changed afterwards, so the pointers Operacion hands out
    // into it stay valid for the rest of the run.
    static const std::map<QString, std::function<void()>> ops = {
        TORVEX_MODULO(PlanContable),   TORVEX_MODULO(Acumulados),       TORVEX_MODULO(Apuntes),
        TORVEX_MODULO(Almacenes),      TORVEX_MODULO(Contadores),       TORVEX_MODULO(Fabricantes),
        TORVEX_MODULO(Escandallos),    TORVEX_MODULO(Ecommerce),        TORVEX_MODULO(FamiliasEcommerce),
        TORVEX_MODULO(Familias),       TORVEX_MODULO(Articulos),        TORVEX_MODULO(Clientes),
        TORVEX_MODULO(TiposCliente),   TORVEX_MODULO(Representantes),   TORVEX_MODULO(Presupuestos),
        TORVEX_MODULO(Pedidos),        TORVEX_MODULO(ComprasPedidos),   TORVEX_MODULO(Albaranes),
        TORVEX_MODULO(ComprasAlbaranes), TORVEX_MODULO(Facturas),       TORVEX_MODULO(ComprasFacturas),
        TORVEX_MODULO(CodigosBarras),  TORVEX_MODULO(Comunicaciones),   TORVEX_MODULO(Bloqueos),
        TORVEX_MODULO(Produccion),     TORVEX_MODULO(Caducidades),      TORVEX_MODULO(EntidadesBancarias),
        TORVEX_MODULO(FormasPago),     TORVEX_MODULO(CarteraContabilidad), TORVEX_MODULO(Comisiones),
        TORVEX_MODULO(Zonas),          TORVEX_MODULO(Imagenes),         TORVEX_MODULO(ConfiguradorDocumentos),
        TORVEX_MODULO(Stocks),         TORVEX_MODULO(Ciclos),           TORVEX_MODULO(RecibosCartera),
        TORVEX_MODULO(Proveedores),    TORVEX_MODULO(TiposOperaciones), TORVEX_MODULO(Modelo300),
        TORVEX_MODULO(Modelo115),      TORVEX_MODULO(Modelo180),        TORVEX_MODULO(ExportTxt),
        TORVEX_MODULO(Ofertas),        TORVEX_MODULO(Movimientos),      TORVEX_MODULO(Operaciones),
        TORVEX_MODULO(BarrasPersonalizadas),
    };
    return ops;
}

#undef TORVEX_MODULO

// Each operation on its own: a failure is passed over and the run goes on.
void ejecuta(const QString &nombre)
{
    if (const auto *op = CreacionEmpresa::Operacion(nombre)) {
        try {
            (*op)();
        } catch (...) {
        }
    }
}

} // namespace

// The order here is the order of creation and of opening. The chart of accounts must stay first,
// since Creador fills it right after the first step. Bloqueos stands in two steps, so its
// operations run twice in each walk and have to bear being repeated.
const std::vector<PasoCreacion> &CreacionEmpresa::Pasos()
{
    static const std::vector<PasoCreacion> pasos = {
        paso("Creando Cuentas PGC", Barra::Cero, {"PlanContable"}),
        paso("Creando Acumulados", Barra::Suma, {"Acumulados"}),
        paso("Creando Diario Contable", Barra::Suma, {"Apuntes"}),
        paso("Creando Bloqueos de Diario", Barra::Suma, {"Bloqueos"}),
        paso("Creando Gastos...", Barra::Igual, {"TiposOperaciones"}),
        paso("Creando Almacenes", Barra::Suma, {"Almacenes"}),
        paso("Creando Barras", Barra::Suma, {"BarrasPersonalizadas"}),
        paso("Creando Stocks", Barra::Suma, {"Stocks"}),
        paso("Creando Producción", Barra::Suma, {"Produccion"}),
        paso("Creando Bloqueos", Barra::Suma, {"Bloqueos"}),
        paso("Creando Contadores", Barra::Igual, {"Contadores"}, false),
        paso("Creando Fabricantes", Barra::Suma, {"Fabricantes"}),
        paso("Creando Escandallos", Barra::Suma, {"Escandallos"}),
        paso("Creando Entidades", Barra::Suma, {"EntidadesBancarias"}),
        paso("Creando Configuraciones", Barra::Suma, {"ConfiguradorDocumentos"}),
        paso("Creando Zonas", Barra::Suma, {"Zonas"}),
        paso("Creando Comercio Electrónico", Barra::Suma, {"Ecommerce", "FamiliasEcommerce"}),
        paso("Creando Formas de Pago", Barra::Suma, {"FormasPago"}),
        paso("Creando Familias", Barra::Suma, {"Familias"}),
        paso("Creando Modelo 300", Barra::Suma, {"Modelo300"}),
        paso("Creando Modelo 180", Barra::Suma, {"Modelo180"}),
        paso("Creando Modelo 115", Barra::Suma, {"Modelo115", "ExportTxt"}),
        paso("Creando Ciclo de Ventas", Barra::Suma, {"Ciclos"}),
        paso("Creando Artículos", Barra::Suma, {"Articulos", "Caducidades"}),
        paso("Creando Clientes", Barra::Suma, {"Clientes"}),
        paso("Creando Proveedores", Barra::Suma, {"Proveedores"}),
        paso("Creando Tipos de Cliente", Barra::Suma, {"TiposCliente"}),
        paso("Creando Logotipos", Barra::Suma, {"Imagenes"}),
        paso("Creando Carteras", Barra::Suma, {"CarteraContabilidad"}),
        paso("Creando Representantes", Barra::Suma, {"Representantes"}),
        paso("Creando Presupuestos", Barra::Suma, {"Presupuestos"}),
        paso("Creando Pedidos", Barra::Suma, {"Pedidos", "ComprasPedidos"}),
        paso("Creando Albaranes", Barra::Suma, {"Albaranes", "ComprasAlbaranes"}),
        paso("Creando Facturas", Barra::Suma, {"Facturas", "ComprasFacturas"}),
        paso("Creando Comisiones de Representantes", Barra::Suma, {"Comisiones"}),
        paso("Creando Cartera de Acumulados", Barra::Suma, {"RecibosCartera"}),
        paso("Creando Codigos de Barras", Barra::Suma, {"CodigosBarras", "Comunicaciones"}),
        paso("Creando Ofertas", Barra::Suma, {"Ofertas"}),
        paso("Creando Movimientos", Barra::Suma, {"Movimientos"}),
        paso("Las bases de datos han sido creadas correctamente", Barra::Cien, {"Operaciones"}),
    };
    return pasos;
}

int CreacionEmpresa::TamanoPaso()
{
    // 100.0 / 39.0 is about 2.56 and rounds to 3. Integer division would give 2, and the 36 adding
    // steps would then bring the bar only to 72 before the last step.
    return int(std::lround(100.0 / 39.0));
}

int CreacionEmpresa::BarraTras(int actual, PasoCreacion::Barra barra)
{
    switch (barra) {
    case Barra::Cero: return 0;
    case Barra::Cien: return 100;
    case Barra::Igual: return actual;
    case Barra::Suma: break;
    }
    // A step that would pass 100 leaves the bar where it is. With steps of 3, the 33rd addition
    // reaches 99; the next three would give 102 and so stay at 99, until the closing step sets
    // 100.
    const int nuevo = actual + TamanoPaso();
    return nuevo > 100 ? actual : nuevo;
}

const std::function<void()> *CreacionEmpresa::Operacion(const QString &nombre)
{
    const auto &ops = operaciones();
    const auto it = ops.find(nombre);
    return it == ops.end() ? nullptr : &it->second;
}

// A check on the two tables: it names what a step asks for and operaciones() lacks, each name once
// even when several steps use it. It is empty while every module of Pasos() is registered.
QStringList CreacionEmpresa::OperacionesPendientes()
{
    QStringList pendientes;
    for (const auto &p : Pasos())
        for (const auto &op : p.operaciones)
            if (!Operacion(op) && !pendientes.contains(op))
                pendientes << op;
    return pendientes;
}

QStringList CreacionEmpresa::Creador(const std::function<void(const PasoCreacion &, int)> &aviso)
{
    // cleanPath drops a trailing slash and exactly one is put back, so the prefix test below
    // matches whole folder names: a folder ending in "1/" doesn't take in files of one ending in
    // "10/".
    const QString carpeta = QDir::cleanPath(sesion().CarpetaEmpresa) + QLatin1Char('/');
    // Stands before the first operation runs and is read after the last, because ejecuta lets no
    // exception through that could tell of a failure.
    FallosDeCreacion fallos;
    int barra = 0;
    for (const auto &p : Pasos()) {
        barra = BarraTras(barra, p.barra);
        if (aviso)
            aviso(p, barra);
        for (const auto &op : p.operaciones)
            ejecuta(op);
        // Compares addresses, which works because p is a reference into the static list; with a
        // copy it would never be true. The chart is filled here, after its own step has created
        // and opened it.
        if (&p == &Pasos().front())
            VERCUANTAS();
    }
    // The shared files of the program folder are not the company's.
    QStringList faltan;
    for (const auto &f : fallos.Fallos())
        if (QDir::cleanPath(f.ruta).startsWith(carpeta, Qt::CaseInsensitive))
            faltan << QFileInfo(f.ruta).fileName() + QStringLiteral(": ") + f.descripcion;
    return faltan;
}

bool CreacionEmpresa::DeshazCreacion(const QString &codigo)
{
    // The new company's files are closed before its folder is deleted, as an open file can keep
    // the folder from going.
    CierraBasesEmpresa();
    const bool borrada = FichaEmpresa::Borra(codigo) == FichaEmpresa::Borrado::Borrada;
    // EmpresaActiva is taken to name still the company that was active before: PreparaCarpeta
    // moves only the session's folder, not the active code. The reopening is done whether or not
    // the deletion succeeded, and doesn't change the result returned.
    if (const auto carpeta = CarpetaDeEmpresa(sesion().EmpresaActiva)) {
        sesion().CarpetaEmpresa = *carpeta;
        AbreEmpresaActiva();
    } else {
        // With no folder for the active code, the session must not go on pointing at the one just
        // deleted.
        sesion().CarpetaEmpresa.clear();
    }
    return borrada;
}

// Copies the master chart row by row, each row on its own, so one that fails is skipped and the
// rest still go in. When the chart already has more than one row it returns at once, without
// calling progreso.
void CreacionEmpresa::VERCUANTAS(const std::function<void(int)> &progreso)
{
    auto intenta = [](auto &&f) {
        try {
            f();
        } catch (...) {
        }
    };
    // Stays false when the count itself fails, so the copy is then tried all the same.
    bool lleno = false;
    intenta([&] {
        // Sets the index that the Seek by account number below runs on.
        Rscta->setIndex(QStringLiteral("indcta"));
        lleno = Rscta->recordCount() > 1;
    });
    if (lleno)
        return;
    CreaBDMaestroCuentas();
    AbreBDMaestroCuentas();
    qint64 total = 0;
    intenta([&] {
        RsBcta->setIndex(QStringLiteral("Bindcta"));
        total = RsBcta->recordCount();
        RsBcta->MoveFirst();
    });
    qint64 hechas = 0;
    bool quedan = false;
    // An empty master chart never enters the loop and goes straight to the final 100.
    intenta([&] { quedan = total > 0 && !RsBcta->eof(); });
    while (quedan) {
        ++hechas;
        // Rows are counted whether or not they are stored: the 50th of 200 reports 25.
        if (progreso && total > 0)
            progreso(int(std::lround(double(hechas) * 100.0 / double(total))));
        intenta([&] {
            const QVariant numero = RsBcta->value("Bnumcuenta");
            // An account already in the chart, such as the single row it may hold, is rewritten
            // and not added a second time.
            Rscta->Seek(QStringLiteral("="), {numero});
            if (Rscta->noMatch())
                Rscta->AddNew();
            else
                Rscta->Edit();
            try {
                Rscta->setValue("numcuenta", numero.toString().trimmed());
                Rscta->setValue("titulodelacuenta", RsBcta->value("Btitulodelacuenta").toString().trimmed().left(35));
                Rscta->Update();
            } catch (...) {
                // Drops the half-made row so that the recordset isn't left in the middle of an
                // edit when the next row comes, then rethrows to leave this row's block; intenta
                // swallows the exception.
                Rscta->CancelUpdate();
                throw;
            }
        });
        // Cleared before moving on: if MoveNext or eof throws, the loop ends here and doesn't
        // repeat the same row for ever.
        quedan = false;
        intenta([&] {
            RsBcta->MoveNext();
            quedan = !RsBcta->eof();
        });
    }
    if (progreso)
        progreso(100);
    CierraBDMaestroCuentas();
}

std::optional<QString> CreacionEmpresa::PreparaCarpeta(const QString &codigo)
{
    const auto carpeta = CarpetaDeEmpresa(codigo.trimmed());
    if (!carpeta)
        return std::nullopt;
    const QString sinBarra = QDir::cleanPath(*carpeta);
    // mkdir makes one level only, so the parent folder must exist already. A folder that is
    // already there is refused, which keeps a creation from running over another company's files.
    if (QFileInfo::exists(sinBarra) || !QDir().mkdir(sinBarra))
        return std::nullopt;
    // Set only once the folder has been made; after a refusal the session keeps the folder it had.
    sesion().CarpetaEmpresa = *carpeta;
    return *carpeta;
}

// Unlike Creador, it gathers no failures: a module that can't be opened is passed over and the
// caller isn't told. Without a valid active code it does nothing.
void CreacionEmpresa::AbreBasesEmpresa()
{
    if (!EsCodigoEmpresaValido(sesion().EmpresaActiva))
        return;
    for (const auto &p : Pasos())
        for (const auto &op : p.operaciones)
            ejecuta(op);
}

// Takes only the closing operations out of the same list, by their name prefix, so a module is
// closed here as soon as it belongs to a step. One that fails to close doesn't keep the others
// open.
void CreacionEmpresa::CierraBasesEmpresa()
{
    for (const auto &p : Pasos())
        for (const auto &op : p.operaciones)
            if (op.startsWith(QStringLiteral("CierraBD")))
                ejecuta(op);
}

} // namespace torvex::data
