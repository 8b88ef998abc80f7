#include "programs/Rezize/ArranqueRezize.h"

#include "data/AjustesInstalacion.h"
#include "data/companias/EjerciciosEmpresa.h"
#include "data/maestros/Ejercicio.h"
#include "masters/almacenes/Almacenes.h"
#include "masters/articulos/MANTART.h"
#include "masters/familias/FAMILIAS.h"
#include "masters/marco/PeticionListado.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/ui/RecuperacionAlArrancar.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "platform/core/CopiaUnica.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/registry/BilleteLanzamiento.h"
#include "platform/ui/BuclePrograma.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/PreparaPrograma.h"
#include "programs/Rezize/FColores.h"
#include "programs/Rezize/Funciones.h"
#include "programs/Rezize/RezizeMain.h"
#include "reports/dialogo/LISTA.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/empresa/Busquedas.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/HOTLINE.h"
#include "tools/sistema/ACERCA.h"

#include <QApplication>

namespace torvex::rezize {

namespace {

const QString Programa = QStringLiteral("Rezize");

void rechaza(const QString &texto, int icono, const QString &titulo)
{
    ui::dialogos().MsgBox(texto, ui::vbOKOnly | icono, titulo);
}

void rechazaAcceso()
{
    rechaza(QStringLiteral("Error al acceder a la aplicación. Sólo se puede acceder a la aplicación a través de TorVex"),
            0, QStringLiteral("TORVEX"));
}

} // namespace

void ConectaVentanas()
{
    session::CatalogoVentanas &c = session::CatalogoVentanas::instancia();
    c.Registra(QStringLiteral("MANTART"), [](QWidget *) { return new masters::MANTART; });
    c.Registra(QStringLiteral("Almacenes"), [](QWidget *) { return new masters::Almacenes; });
    c.Registra(QStringLiteral("FAMILIAS"), [](QWidget *) { return new masters::FAMILIAS; });
    c.Registra(QStringLiteral("HOTLINE"), [](QWidget *) { return new session::HOTLINE; });
    c.Registra(QStringLiteral("ACERCA"), [](QWidget *padre) { return new tools::ACERCA(padre); });
    c.Registra(QStringLiteral("FColores"), [](QWidget *padre) { return new FColores(padre); });
    session::HOTLINE::NombrePrograma = Programa;
    // The maintenance windows look codes up in the general list and print
    // their listings through the report dialog, as in the main program.
    session::FijaBuscador([](int tipo, QWidget *padre) {
        session::busqueda().CodigoSeleccionado.clear();
        session::busqueda().ValorSeleccionado.clear();
        return masters::EligeEnBusqueda(tipo, padre);
    });
    reports::RegistraDialogoInforme();
    masters::FijaImpresorListados(masters::ImprimeListadoEnDialogo);
}

int ArrancaRezize(const QStringList &argumentos)
{
    ui::PreparaPrograma();
    // An update or a restore cut short is finished or undone before this
    // program, or the data it reads, is used.
    if (!ui::RecuperaYAvisa(CarpetaPrograma()))
        return 1;
    const QString linea = argumentos.join(u' ');
    // Only the main program's launcher puts the switch there.
    if (linea.left(7) != data::InterruptorRezize()) {
        rechazaAcceso();
        return 1;
    }
    const LineaComandos l = LeeLineaComandos(linea);
    if (ConsumeBillete(Programa, l.usuario, l.empresa) != EstadoBillete::Valido) {
        rechazaAcceso();
        return 1;
    }
    // The main program passes a five-digit company and a four-digit year;
    // anything else did not come from it.
    if (!EsCodigoEmpresaValido(l.empresa) || !data::EsEjercicioValido(l.ejercicio)) {
        rechazaAcceso();
        return 1;
    }
    CopiaUnica copia(Programa);
    if (!copia.Adquiere()) {
        rechaza(AvisoOtraCopia(QStringLiteral("Rezize y Colores")), ui::vbInformation, QStringLiteral("MÓDULO DE REZIZE Y COLORES YA ESTA EJECUTANDOSE"));
        return 1;
    }
    // The company's folder is made from its code: a company the main program
    // created, opened there for the year, or nothing is opened.
    if (!data::EmpresaExiste(l.empresa)) {
        rechaza(QStringLiteral("La empresa «%1» no existe. Ábrala en TorVex y vuelva a entrar desde allí.").arg(l.empresa),
                ui::vbExclamation, QStringLiteral("TORVEX"));
        return 1;
    }
    if (!data::EjercicioDeEmpresa(l.empresa, l.ejercicio)) {
        rechazaAcceso();
        return 1;
    }
    sesion().UsuarioActivo = l.usuario;
    sesion().EjercicioActivo = l.ejercicio;
    FijaEmpresaActiva(l.empresa);
    // Nothing of a company a tool left half done (a currency conversion) is opened.
    if (const QString cortada = data::CompruebaHerramientasCortadas(); !cortada.isEmpty()) {
        rechaza(cortada, ui::vbCritical, QStringLiteral("TORVEX"));
        return 1;
    }
    ConectaVentanas();

    auto *principal = new RezizeMain;
    principal->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(principal, &QObject::destroyed, qApp, &QCoreApplication::quit);
    principal->Carga();
    return ui::BuclePrograma();
}

} // namespace torvex::rezize
