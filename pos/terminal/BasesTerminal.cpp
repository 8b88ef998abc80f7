/*
 * Opens the terminal's databases one after another from a table of steps, moving a progress bar as
 * it goes, and derives the display formats and billing series the till works with. Each step pairs
 * a file name with a create and an open operation, and the create runs only when the file is not
 * found in its folder. The company and year come from the session, so they must be set before
 * AbreBasesTerminal is called. CalculaFormatosDecimales needs the company table open and leaves
 * its result in the shared terminal state, as masks the rounding and formatting functions can
 * take.
 */
#include "pos/terminal/BasesTerminal.h"

#include "data/companias/Bloqueos.h"
#include "data/companias/Caducidades.h"
#include "data/companias/Ciclos.h"
#include "data/companias/Comisiones.h"
#include "data/companias/ConfiguradorDocumentos.h"
#include "data/companias/Empresas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Ofertas.h"
#include "data/companias/Operaciones.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/Stocks.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/DatosAuxiliares.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Telefonos.h"
#include "data/maestros/TiposCliente.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/CodigosPostales.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "data/ModuloFichero.h"
#include "platform/core/Paso.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Formats.h"
#include "pos/terminal/EstadoTerminal.h"

#include <QDir>
#include <QRegularExpression>

#include <cmath>

namespace torvex::pos {

namespace {

enum class Carpeta { Programa, Empresa };

// One database of the opening. The two operations take no arguments, so they find the folder and
// year by themselves; the name here serves just to see whether the file is there.
struct PasoApertura {
    int barra;        // the bar's value when the step starts
    Carpeta carpeta;
    const char *nombre; // "%1" stands for the year
    void (*crea)();
    void (*abre)();
};

// The order matters: the auxiliary data's CTA and the company's chart share
// one reference in the older code, and the chart opened later wins there.
const PasoApertura pasos[] = {
    {2, Carpeta::Programa, "CODIGOS POSTALES.MDB", data::CreaBDCodigosPostales, data::AbreBDCodigosPostales},
    {4, Carpeta::Programa, "TIPOS DE IVA.MDB", data::CreaBDTiposIva, data::AbreBDTiposIva},
    {6, Carpeta::Empresa, "OPERACIONES%1.MDB", data::CreaBDOperaciones, data::AbreBDOperaciones},
    {8, Carpeta::Empresa, "ARTICULOS.MDB", data::CreaBDArticulos, data::AbreBDArticulos},
    {10, Carpeta::Empresa, "CLIENTES.MDB", data::CreaBDClientes, data::AbreBDClientes},
    {12, Carpeta::Empresa, "ALBARANES%1.MDB", data::CreaBDAlbaranes, data::AbreBDAlbaranes},
    {14, Carpeta::Empresa, "FORMAS DE PAGO.MDB", data::CreaBDFormasPago, data::AbreBDFormasPago},
    {16, Carpeta::Empresa, "FAMILIAS DE ARTICULOS.MDB", data::CreaBDFamilias, data::AbreBDFamilias},
    {18, Carpeta::Empresa, "Ofertas.mdb", data::CreaBDOfertas, data::AbreBDOfertas},
    {20, Carpeta::Empresa, "Contadortmp%1.mdb", data::CreaBDContadores, data::AbreBDContadores},
    {22, Carpeta::Empresa, "Movimientos.mdb", data::CreaBDMovimientos, data::AbreBDMovimientos},
    {28, Carpeta::Empresa, "Facturas%1.MDB", data::CreaBDFacturas, data::AbreBDFacturas},
    {30, Carpeta::Empresa, "Pedidos%1.MDB", data::CreaBDPedidos, data::AbreBDPedidos},
    {32, Carpeta::Programa, "Datos auxiliares.MDB", data::CreaBDDatosAuxiliares, data::AbreBDDatosAuxiliares},
    {40, Carpeta::Programa, "TELEFONOS DE CLIENTES.MDB", data::CreaBDTelefonos, data::AbreBDTelefonos},
    {42, Carpeta::Empresa, "Plan Contable.MDB", data::CreaBDPlanContable, data::AbreBDPlanContable},
    {44, Carpeta::Empresa, "CICLOS.MDB", data::CreaBDCiclos, data::AbreBDCiclos},
    {52, Carpeta::Empresa, "BLOQUEOS.MDB", data::CreaBDBloqueos, data::AbreBDBloqueos},
    {54, Carpeta::Empresa, "STOCKS%1.MDB", data::CreaBDStocks, data::AbreBDStocks},
    {58, Carpeta::Empresa, "CONFIGURADORDEDOCUMENTOS.MDB", data::CreaBDConfiguradorDocumentos,
     data::AbreBDConfiguradorDocumentos},
    {60, Carpeta::Empresa, "ENTIDADES BANCARIAS.MDB", data::CreaBDEntidadesBancarias, data::AbreBDEntidadesBancarias},
    {74, Carpeta::Empresa, "caducidades%1.MDB", data::CreaBDCaducidades, data::AbreBDCaducidades},
    {76, Carpeta::Empresa, "RECIBOSCARTERA.MDB", data::CreaBDRecibosCartera, data::AbreBDRecibosCartera},
    {78, Carpeta::Empresa, "Proveedores.mdb", data::CreaBDProveedores, data::AbreBDProveedores},
    {80, Carpeta::Empresa, "TIPOS DE CLIENTES.MDB", data::CreaBDTiposCliente, data::AbreBDTiposCliente},
    {82, Carpeta::Empresa, "Apuntes del ejercicio%1.mdb", data::CreaBDApuntes, data::AbreBDApuntes},
    {92, Carpeta::Empresa, "Comisiones%1.MDB", data::CreaBDComisiones, data::AbreBDComisiones},
};

// Each step on its own: a failure leaves that database closed and the
// start goes on, as the screen shows nothing for it.
void sinDetener(void (*operacion)())
{
    // Both kinds of exception end here, so a create that throws does not keep the open after it
    // from being tried.
    try {
        operacion();
    } catch (const dao::Error &) {
    } catch (const std::exception &) {
    }
}

} // namespace

bool ExisteFicheroEnCarpeta(const QString &carpeta, const QString &nombre)
{
    // The folder is listed and the names compared one by one so that letter case does not count
    // even where the file system tells cases apart. Hidden and system files are listed too: one
    // left out would pass for missing and be handed to its create.
    const QStringList entradas = QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &e : entradas)
        if (e.compare(nombre, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void AbreBasesTerminal(const std::function<void(int)> &avance)
{
    int barra = 0;
    const auto avanza = [&] {
        barra += 2;
        if (avance)
            avance(barra);
    };
    const QString ejercicio = sesion().EjercicioActivo;
    // As TORVEX's opening: what a make cut short left goes, and the year's
    // stock, carried, comes before any other file of the year, so that a
    // till stopped half way leaves the year either absent or with its stock.
    if (!sesion().CarpetaEmpresa.isEmpty()) {
        paso([] { data::QuitaRestosDeCreacion(sesion().CarpetaEmpresa); });
        data::EmpiezaEjercicioPorSuStock();
    }
    for (const PasoApertura &p : pasos) {
        // Steps do not start at every even value, so the bar is filled up to the one before. From
        // 22 to the step at 28 the loop reports 24 and 26, and the call after it reports 28.
        while (barra + 2 < p.barra)
            avanza();
        avanza();
        const QString carpeta = p.carpeta == Carpeta::Programa ? CarpetaPrograma() : sesion().CarpetaEmpresa;
        const QString nombre = QString::fromUtf8(p.nombre).replace(QStringLiteral("%1"), ejercicio);
        if (carpeta.isEmpty() || !ExisteFicheroEnCarpeta(carpeta, nombre))
            sinDetener(p.crea);
        sinDetener(p.abre);
    }
    // The last step starts at 92, so 94, 96, 98 and 100 are reported here, which completes the 50
    // calls.
    while (barra < 100)
        avanza();
}

QString FormatoDeDecimales(const QVariant &decimales)
{
    const QString porDefecto = ui::MascaraImporte(2);
    if (decimales.isNull())
        return porDefecto;
    // The number the text begins with; none counts as 0.
    static const QRegularExpression inicio(QStringLiteral("^\\s*[-+]?(\\d+([.,]\\d*)?|[.,]\\d+)"));
    // Text after the number is ignored and a comma counts as the decimal point: "3 dec" gives 3,
    // and "2,7" becomes 2.7 and rounds to 3. Text with no leading number gives 0, so a mask
    // without decimals and not the default one.
    const QRegularExpressionMatch m = inicio.match(decimales.toString());
    double n = 0;
    if (m.hasMatch()) {
        QString t = m.captured(0).trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        n = t.toDouble();
    }
    const long entero = std::lround(n);
    // Counts outside 0 to 15 fall back to two decimals.
    if (entero < 0 || entero > 15)
        return porDefecto;
    return ui::MascaraImporte(int(entero));
}

void CalculaFormatosDecimales()
{
    EstadoTerminal &t = terminal();
    // The four formats get two decimals before anything is read, so a missing company or a failed
    // read still leaves usable masks. The money format is not touched again below.
    t.FormatoCantidad = t.FormatoPrecio = t.FormatoImporte = t.FormatoMoneda = ui::MascaraImporte(2);
    try {
        dao::RecordsetRef &rs = data::RsEMP;
        // Seek looks the value up in the current index, so the index has to be set first.
        rs->setIndex(QStringLiteral("INDMENUM"));
        rs->Seek(QStringLiteral("="), {sesion().EmpresaActiva});
        if (rs->noMatch())
            return;
        t.FormatoCantidad = FormatoDeDecimales(rs->value("EMPDECICANTI"));
        t.FormatoPrecio = FormatoDeDecimales(rs->value("EMPDECIPRECIO"));
        t.FormatoImporte = FormatoDeDecimales(rs->value("EMPDECIIMPOR"));
    } catch (const dao::Error &) {
    }
}

int DecimalesDeFormato(const QString &formato)
{
    // Both "0" and "#" after the last point count as decimals, while any other character there
    // does not. A mask without a point has none.
    const qsizetype punto = formato.lastIndexOf(QLatin1Char('.'));
    if (punto < 0)
        return 0;
    int n = 0;
    for (qsizetype i = punto + 1; i < formato.size(); ++i)
        if (formato[i] == QLatin1Char('0') || formato[i] == QLatin1Char('#'))
            ++n;
    return n;
}

double RedondeaConFormato(double valor, const QString &formato)
{
    // With the mask "##,#0.00" the value is rounded to two decimals, the same number the mask
    // shows, so stored and displayed figures agree.
    return RedondeaDecimal(valor, DecimalesDeFormato(formato));
}

QString AplicaFormato(double valor, const QString &formato)
{
    return ui::FormateaNumero(valor, formato);
}

QString LeeCanalCaja(const QString &caja)
{
    const auto fila = data::LeeCaja(caja);
    if (!fila)
        return QStringLiteral("00");
    // A row whose field is empty gives an empty text; "00" is given here just for a till without a
    // row.
    return fila->value(QStringLiteral("CAJASCANALFACTURACION")).toString().left(2);
}

} // namespace torvex::pos
