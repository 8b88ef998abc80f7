#include "programs/TORVEX/ArranqueTorvex.h"

#include "platform/ui/BuclePrograma.h"
#include "platform/ui/Dialogos.h"

#include "documents/ciclo/ventana/CICLOVEN.h"
#include "documents/compras/InstalacionCompras.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "documents/ventana/IMFAC.h"
#include "exchange/contable/exportdamb.h"
#include "exchange/pedidos/exportdocus.h"
#include "exchange/pedidos/impdocus.h"
#include "exchange/series/asiscambio.h"
#include "exchange/tienda/NemuAsistente.h"
#include "exchange/traspaso/TRASPASOVQ.h"
#include "finance/cartera/PARACHEQUE.h"
#include "finance/cartera/cartera.h"
#include "finance/cuentas/cuentas.h"
#include "finance/expenses/GASTOS.h"
#include "finance/expenses/TIPOSOPERA.h"
#include "finance/periodica/FAUTO.h"
#include "finance/retenciones/M115.h"
#include "finance/retenciones/MOD180.h"
#include "finance/vat300/M300.h"
#include "finance/vat300/M390.h"
#include "masters/almacenes/Almacenes.h"
#include "masters/articulos/MANTART.h"
#include "masters/bancos/Bancos.h"
#include "masters/carteras/TIPCARTERA.h"
#include "masters/clientes/Clientes.h"
#include "masters/fabricantes/FABRICANTES.h"
#include "masters/familias/FAMILIAS.h"
#include "masters/formaspago/FPAGO.h"
#include "masters/marco/PeticionListado.h"
#include "masters/tablas/Divisas.h"
#include "reports/etiquetas/ConfiguradorImpresionCodigosBarras.h"
#include "reports/etiquetas/MantenimientoEtiquetas.h"
#include "masters/tablas/HACIENDA.h"
#include "masters/tablas/IDIOM.h"
#include "masters/tablas/POSTAL.h"
#include "masters/tablas/TIVAS.h"
#include "masters/tablas/Zonas.h"
#include "masters/marco/PiezasMaestro.h"
#include "masters/proveedores/Proveedores.h"
#include "masters/representantes/ComiRepresent.h"
#include "masters/representantes/Representantes.h"
#include "masters/tiposcliente/TIPCLIENT.h"
#include "platform/ui/RecuperacionAlArrancar.h"
#include "platform/core/ProgramFolder.h"
#include "pos/cajas/Cajas.h"
#include "pos/movimientos/GrupMovimientos.h"
#include "pos/ofertas/AsisOfertas.h"
#include "platform/dao/Error.h"
#include "platform/dao/WriteTurn.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/PreparaPrograma.h"
#include "pos/dispositivos/AsisGrupos.h"
#include "pos/dispositivos/MantDispositivos.h"
#include "reports/dialogo/LISTA.h"
#include "reports/listings/ListImp.h"
#include "resources/Recursos.h"
#include "tools/asistentes/ConversionMoneda.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/empresa/Busquedas.h"
#include "session/inicio/ABRIRBAS.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/DespachoPrincipal.h"
#include "session/mando/GuardiaVentanas.h"
#include "session/mando/OperacionesMantenimiento.h"
#include "session/mando/ValoresMando.h"
#include "session/principal/DerechosMenu.h"
#include "session/principal/gesMain.h"
#include "tools/asistentes/AsisPrecios.h"
#include "tools/asistentes/AsistenteAbonoRecibos.h"
#include "tools/asistentes/AsistenteRegularizacionStocks.h"
#include "tools/asistentes/ConversorEuros.h"
#include "tools/calculadoras/CALC.h"
#include "tools/calculadoras/CALCNIF.h"
#include "tools/diario/parahoy.h"
#include "tools/diario/truco.h"
#include "tools/documentos/ACTUPERIODO.h"
#include "tools/documentos/GARANTIAS.h"
#include "tools/reparacion/REPARABASE.h"
#include "tools/sistema/ACERCA.h"
#include "tools/sistema/Impresoras.h"
#include "platform/ui/DialogosQt.h"

#include <QApplication>
#include <QPointer>
#include <QThread>

#include <functional>

namespace torvex::programa {

namespace {

// What a window that took the main window's place does when it unloads: the
// main window shows its side bar again and, when asked, gives its main bar
// back with the user's rights. Nothing without a main window.
std::function<void(bool)> DevuelvePrincipal(QWidget *padre)
{
    auto *principal = qobject_cast<session::gesMain *>(padre);
    if (!principal)
        return [](bool) {};
    QPointer<session::gesMain> vivo(principal);
    return [vivo](bool habilitaMenu) {
        if (!vivo)
            return;
        vivo->SSListBar1()->setVisible(true);
        vivo->SSListBar1()->setEnabled(true);
        if (habilitaMenu)
            session::HabilitaMenuPrincipal();
    };
}

} // namespace

void ConectaVentanas()
{
    // The sales cycle's printer of each document is chosen in the suite's
    // own chooser, which lists the printers the printing layer knows.
    ui::DialogosQt::FijaElectorImpresoras([](const QString &actual, const QString &titulo) {
        static const QString prefijo = QString::fromUtf8("Selección de Impresora para ");
        tools::Impresoras d(titulo.startsWith(prefijo) ? titulo.mid(prefijo.size()) : titulo, actual,
                            QApplication::activeWindow());
        QString elegida;
        QObject::connect(&d, &tools::Impresoras::Elegida, &d, [&elegida](const QString &i) { elegida = i; });
        d.exec();
        return elegida;
    });
    // A conversion the converter would refuse at once is told by the menu
    // before it asks whether to go on: the converter's own first checks.
    session::OperacionesMantenimiento::FijaRechazoConversion([](bool aEuros) {
        tools::ResultadoConversion r;
        const QString moneda = tools::MonedaDeLaEmpresa();
        if (!moneda.isEmpty() && moneda != (aEuros ? QStringLiteral("Pesetas") : QStringLiteral("Euros"))) {
            r.estado = tools::EstadoConversion::EnEsaMoneda;
            r.detalle = moneda;
        } else {
            try {
                r = tools::LineasPorExportar();
            } catch (const dao::Error &) {
                return QString(); // the converter reads them again, holding the file
            }
        }
        return r.estado == tools::EstadoConversion::Hecha ? QString() : tools::MensajeConversion(r, aEuros);
    });
    // The small maintenance windows of the masters.
    session::CatalogoVentanas &catalogo = session::CatalogoVentanas::instancia();
    catalogo.Registra(QStringLiteral("FAMILIAS"), [](QWidget *) { return new masters::FAMILIAS; });
    catalogo.Registra(QStringLiteral("TIPCLIENT"), [](QWidget *) { return new masters::TIPCLIENT; });
    catalogo.Registra(QStringLiteral("Almacenes"), [](QWidget *) { return new masters::Almacenes; });
    catalogo.Registra(QStringLiteral("FABRICANTES"), [](QWidget *) { return new masters::FABRICANTES; });
    catalogo.Registra(QStringLiteral("TIPCARTERA"), [](QWidget *) { return new masters::TIPCARTERA; });
    catalogo.Registra(QStringLiteral("MANTART"), [](QWidget *) { return new masters::MANTART; });
    catalogo.Registra(QStringLiteral("Clientes"), [](QWidget *) { return new masters::Clientes; });
    catalogo.Registra(QStringLiteral("Representantes"), [](QWidget *) { return new masters::Representantes; });
    catalogo.Registra(QStringLiteral("ComiRepresent"), [](QWidget *) { return new masters::ComiRepresent; });
    catalogo.Registra(QStringLiteral("Proveedores"), [](QWidget *) { return new masters::Proveedores; });
    // The code tables, banks and payment methods.
    catalogo.Registra(QStringLiteral("Zonas"), [](QWidget *) { return new masters::Zonas; });
    catalogo.Registra(QStringLiteral("POSTAL"), [](QWidget *) { return new masters::POSTAL; });
    catalogo.Registra(QStringLiteral("Divisas"), [](QWidget *) { return new masters::Divisas; });
    catalogo.Registra(QStringLiteral("IDIOM"), [](QWidget *) { return new masters::IDIOM; });
    catalogo.Registra(QStringLiteral("HACIENDA"), [](QWidget *) { return new masters::HACIENDA; });
    catalogo.Registra(QStringLiteral("TIVAS"), [](QWidget *) { return new masters::TIVAS; });
    catalogo.Registra(QStringLiteral("FPAGO"), [](QWidget *) { return new masters::FPAGO; });
    catalogo.Registra(QStringLiteral("Bancos"), [](QWidget *) { return new masters::Bancos; });
    // The point-of-sale administration.
    catalogo.Registra(QStringLiteral("Cajas"), [](QWidget *) { return new pos::Cajas; });
    catalogo.Registra(QStringLiteral("GrupMovimientos"), [](QWidget *) { return new pos::GrupMovimientos; });
    catalogo.Registra(QStringLiteral("AsisOfertas"), [](QWidget *) { return new pos::AsisOfertas; });

    // Saving an invoice, a return or a purchase invoice posts it.
    documents::InstalaContabilizacion();
    // Purchase orders, delivery notes and invoices are loaded and saved.
    documents::InstalaCompras();
    // A currency conversion cut short is finished when its company is opened.
    tools::InstalaTerminacionConversion();

    // The session cannot see the document windows; the program hands them in.
    session::CatalogoVentanas::instancia().Registra(QStringLiteral("IMFAC"), [](QWidget *padre) {
        auto *ventana = new documents::IMFAC;
        ventana->Carga(session::mando().TipoDocumento);
        // A change of company, year or series in the main bar renumbers the open document.
        QPointer<documents::IMFAC> abierta(ventana);
        session::gesMain::LeerNumeracion = [abierta] {
            if (abierta)
                abierta->LeerNumeracion();
        };
        // Unloaded: the main window gets its side bar and its main bar back,
        // unless the sales cycle opened it and keeps them.
        QObject::connect(ventana, &documents::IMFAC::Descargada, ventana, [devuelve = DevuelvePrincipal(padre)] {
            if (session::mando().DocumentoDesdeCiclo == 1) {
                session::mando().DocumentoDesdeCiclo = 0;
                return;
            }
            devuelve(true);
        });
        return ventana;
    });
    catalogo.Registra(QStringLiteral("cuentas"), [](QWidget *) { return new finance::cuentas; });
    // The portfolio, shown with the main bars given up: closing it gives them
    // back, unless the sales cycle it was opened from keeps them.
    catalogo.Registra(QStringLiteral("cartera"), [](QWidget *padre) {
        auto *ventana = new finance::cartera;
        QObject::connect(ventana, &finance::cartera::Descargada, ventana, [devuelve = DevuelvePrincipal(padre)] {
            // Opened from the sales cycle, the bars stay the cycle's.
            if (!session::CatalogoVentanas::instancia().Abierta(QStringLiteral("CICLOVEN")))
                devuelve(true);
        });
        return ventana;
    });
    // The sales cycle, shown with the main bars given up: closing it gives
    // them back with the sales commands of the kinds in use.
    catalogo.Registra(QStringLiteral("CICLOVEN"), [](QWidget *padre) {
        auto *ventana = new documents::CICLOVEN(padre);
        QObject::connect(ventana, &documents::CICLOVEN::Descargada, ventana, [devuelve = DevuelvePrincipal(padre)] {
            devuelve(true);
            documents::CICLOVEN::LeeCIC();
        });
        return ventana;
    });
    // The shop window takes the main window's place, maximised, and gives
    // its side bar and top bar back when it unloads.
    catalogo.Registra(QStringLiteral("NemuAsistente"), [](QWidget *padre) {
        auto *ventana = new exchange::NemuAsistente;
        ventana->setWindowState(Qt::WindowMaximized);
        QObject::connect(ventana, &exchange::NemuAsistente::Descargada, ventana,
                         [devuelve = DevuelvePrincipal(padre)] { devuelve(true); });
        return ventana;
    });
    catalogo.Registra(QStringLiteral("asiscambio"), [](QWidget *padre) { return new exchange::asiscambio(padre); });
    catalogo.Registra(QStringLiteral("impdocus"), [](QWidget *padre) { return new exchange::impdocus(padre); });
    catalogo.Registra(QStringLiteral("exportdocus"), [](QWidget *padre) { return new exchange::exportdocus(padre); });
    catalogo.Registra(QStringLiteral("exportdamb"), [](QWidget *padre) { return new exchange::exportdamb(padre); });
    catalogo.Registra(QStringLiteral("TRASPASOVQ"), [](QWidget *padre) {
        // The third source's outside program ends the main program through its own closing.
        exchange::TRASPASOVQ::FinPrograma = [principal = QPointer(qobject_cast<session::gesMain *>(padre))] {
            if (principal && principal->Despacho())
                principal->Despacho()->FinPrograma();
        };
        return new exchange::TRASPASOVQ(padre);
    });
    catalogo.Registra(QStringLiteral("MantenimientoEtiquetas"),
                      [](QWidget *padre) { return new reports::MantenimientoEtiquetas(padre); });
    catalogo.Registra(QStringLiteral("ConfiguradorImpresionCodigosBarras"),
                      [](QWidget *padre) { return new reports::ConfiguradorImpresionCodigosBarras(padre); });
    catalogo.Registra(QStringLiteral("PARACHEQUE"), [](QWidget *) { return new finance::PARACHEQUE; });
    // The tax returns and the expense operation types (the expense window
    // opens the latter).
    catalogo.Registra(QStringLiteral("M115"), [](QWidget *) { return new finance::M115; });
    catalogo.Registra(QStringLiteral("MOD180"), [](QWidget *) { return new finance::MOD180; });
    catalogo.Registra(QStringLiteral("M300"), [](QWidget *) { return new finance::M300; });
    catalogo.Registra(QStringLiteral("M390"), [](QWidget *) { return new finance::M390; });
    catalogo.Registra(QStringLiteral("TIPOSOPERA"), [](QWidget *) { return new finance::TIPOSOPERA; });
    // The bulk-update wizards.
    catalogo.Registra(QStringLiteral("AsistenteRegularizacionStocks"),
                      [](QWidget *padre) { return new tools::AsistenteRegularizacionStocks(padre); });
    catalogo.Registra(QStringLiteral("AsistenteAbonoRecibos"),
                      [](QWidget *padre) { return new tools::AsistenteAbonoRecibos(padre); });
    catalogo.Registra(QStringLiteral("AsisPrecios"), [](QWidget *padre) { return new tools::AsisPrecios(padre); });
    catalogo.Registra(QStringLiteral("ConversorEuros"), [](QWidget *padre) { return new tools::ConversorEuros(padre); });
    // Point-of-sale devices and their groups.
    catalogo.Registra(QStringLiteral("MantDispositivos"), [](QWidget *padre) { return new pos::MantDispositivos(padre); });
    catalogo.Registra(QStringLiteral("AsisGrupos"), [](QWidget *padre) { return new pos::AsisGrupos(padre); });
    // Periodic invoicing and expense entry take the main window's place, as
    // a document does, and give it back when they unload.
    catalogo.Registra(QStringLiteral("FAUTO"), [](QWidget *padre) {
        auto *ventana = new finance::FAUTO;
        // The daily start panel hands a range over without hiding the side bar.
        auto *principal = qobject_cast<session::gesMain *>(padre);
        if (principal && !session::mando().PanelDesde.trimmed().isEmpty())
            principal->SSListBar1()->setVisible(false);
        QObject::connect(ventana, &finance::FAUTO::Descargada, ventana, DevuelvePrincipal(padre));
        return ventana;
    });
    catalogo.Registra(QStringLiteral("GASTOS"), [](QWidget *padre) {
        auto *ventana = new finance::GASTOS;
        QObject::connect(ventana, &finance::GASTOS::Descargada, ventana,
                         [devuelve = DevuelvePrincipal(padre)] { devuelve(true); });
        return ventana;
    });
    // The desk tools. The calculator has no key of its own; the main menu's
    // "Calculadora" starts the system's.
    catalogo.Registra(QStringLiteral("GARANTIAS"), [](QWidget *padre) { return new tools::GARANTIAS(padre); });
    catalogo.Registra(QStringLiteral("ACTUPERIODO"), [](QWidget *padre) { return new tools::ACTUPERIODO(padre); });
    catalogo.Registra(QStringLiteral("ACERCA"), [](QWidget *padre) { return new tools::ACERCA(padre); });
    catalogo.Registra(QStringLiteral("CALCNIF"), [](QWidget *padre) { return new tools::CALCNIF(padre); });
    catalogo.Registra(QStringLiteral("CALC"), [](QWidget *padre) { return new tools::CALC(padre); });
    catalogo.Registra(QStringLiteral("REPARABASE"), [](QWidget *padre) { return new tools::REPARABASE(padre); });
    // The daily start panel, shown with the main bars given up: its exit
    // gives them back and opens the side bar's first group, unless the sales
    // cycle closed it and keeps them.
    catalogo.Registra(QStringLiteral("parahoy"), [](QWidget *padre) {
        auto *ventana = new tools::parahoy(padre);
        QPointer<session::gesMain> principal(qobject_cast<session::gesMain *>(padre));
        QObject::connect(ventana, &tools::parahoy::Descargada, ventana,
                         [principal, devuelve = DevuelvePrincipal(padre)](bool habilitaMenu) {
                             if (session::CatalogoVentanas::instancia().Abierta(QStringLiteral("CICLOVEN")))
                                 return;
                             devuelve(habilitaMenu);
                             if (principal)
                                 principal->SSListBar1()->setCurrentGroup(1);
                         });
        return ventana;
    });
    session::gesMain::AbreTruco = [](QWidget *padre) {
        tools::truco ventana(padre);
        ventana.exec();
    };
    // The company and chart windows look codes up in the general list; a
    // list closed without a choice must not hand back an earlier one.
    session::FijaBuscador([](int tipo, QWidget *padre) {
        session::busqueda().CodigoSeleccionado.clear();
        session::busqueda().ValorSeleccionado.clear();
        return masters::EligeEnBusqueda(tipo, padre);
    });
    ConectaInformes();
}

void ConectaInformes()
{
    reports::RegistraDialogoInforme();
    // The maintenance windows' listings go through the report dialog.
    masters::FijaImpresorListados(masters::ImprimeListadoEnDialogo);
    // The listings window, shown with the main bars given up: leaving it gives them back.
    session::CatalogoVentanas::instancia().Registra(QStringLiteral("ListImp"), [](QWidget *padre) {
        auto *ventana = new reports::ListImp;
        QObject::connect(ventana, &reports::ListImp::Descargada, ventana,
                         [devuelve = DevuelvePrincipal(padre)] { devuelve(true); });
        return ventana;
    });
    // The dialog's range lookups use the lookup dialog.
    reports::LISTA::FijaBusqueda([](int tipo) {
        session::ValoresBusqueda &b = session::busqueda();
        b.TipoBusqueda = tipo;
        b.CodigoSeleccionado.clear();
        session::LISEM::Muestra(QApplication::activeModalWidget());
        const QString codigo = b.CodigoSeleccionado;
        if (tipo == 444 && !codigo.isEmpty())
            report::parametrosInforme().BancoSeleccionado = b.BancoRemesaSeleccionada.trimmed();
        b.TipoBusqueda = 0;
        b.CodigoSeleccionado.clear();
        return codigo;
    });
}

int ArrancaTorvex()
{
    ui::PreparaPrograma();
    CarpetaPrograma(); // creates the program folder on the first start
    // An update or a restore that was cut short is finished or undone
    // before any program file runs on or any database of the folder is opened.
    if (!ui::RecuperaYAvisa(CarpetaPrograma()))
        return 1;
    recursos::InstalaRecursos();
    ConectaVentanas();
    session::GuardaVentanasPorDerechos();
    // A save that waits for other workstations shows it with the busy
    // cursor until its turn comes.
    dao::WriteTurn::setNotice([](bool esperando) {
        if (QThread::currentThread() != qApp->thread())
            return;
        if (esperando)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    auto *login = new session::ABRIRBAS;
    login->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<session::gesMain> principal;
    QObject::connect(login, &session::ABRIRBAS::Aceptado, [&principal] {
        principal = new session::gesMain;
        principal->setAttribute(Qt::WA_DeleteOnClose);
        principal->Carga();
    });
    if (!login->Carga())
        return 0;
    ui::AvisaVentanaDeInicio("TORVEX");
    return ui::BuclePrograma();
}

} // namespace torvex::programa
