// The document window's commands: its buttons, the two side bars, saving,
// printing, the column configurator and help.

#include "documents/ventana/IMFAC.h"

#include "documents/carga/AperturaDocumento.h"
#include "documents/carga/CargaDocumento.h"
#include "documents/carga/CargaVentas.h"
#include "documents/carga/OrigenDocumento.h"
#include "documents/flujo/BorradoDocumento.h"
#include "documents/flujo/PreguntaBorrado.h"
#include "documents/stock/TablasDocumento.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/grabacion/EjercicioDocumento.h"
#include "documents/grabacion/OrdenDeFechas.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/ImpresionDocumento.h"
#include "documents/ventana/CONFIGURADOR.h"
#include "documents/ventana/IMFACComun.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/WriteTurn.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/AvisoEspera.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/EstadoSesion.h"
#include "session/mando/CambiosSinGrabar.h"
#include "session/mando/CatalogoVentanas.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace torvex::documents {

using namespace imfac;
using ui::FlexGrid;

// ---- Document -------------------------------------------------------------------------------

void IMFAC::LimpiaDocumento()
{
    limpiando_ = true;
    CUERPOFA->setRedraw(false);
    paso([this] { documents::LimpiaDocumento(doc_); });
    muestraSerie();
    TreeView1->clear();
    paso([this] { vsFlexGrid1->Clear(FlexGrid::ClearScrollable); });
    for (QWidget *w : {static_cast<QWidget *>(vsFlexGrid3), static_cast<QWidget *>(Picture18),
                       static_cast<QWidget *>(SSPanel7), static_cast<QWidget *>(PICTURESTOCK)})
        w->hide();
    // The grid is enabled for the move, which sets the current line's marks.
    const bool habilitada = CUERPOFA->isEnabled();
    CUERPOFA->setEnabled(true);
    CUERPOFA->setRedraw(true);
    CUERPOFA->Select(1, 0);
    CUERPOFA->setLeftCol(0);
    CUERPOFA->setEnabled(habilitada);
    if (!enBusqueda_ && isVisible())
        cText72->setFocus();
    limpiando_ = false;
}

// ---- Stored documents ---------------------------------------------------------------------

void IMFAC::cargaSinRedibujar(void (*cargador)(Documento &))
{
    CUERPOFA->setRedraw(false);
    paso([&] { cargador(doc_); });
    CUERPOFA->setRedraw(true);
}

void IMFAC::LeerFacturas() { cargaSinRedibujar(&documents::LeerFacturas); }
void IMFAC::LeerAlbaranes() { cargaSinRedibujar(&documents::LeerAlbaranes); }
void IMFAC::LeerPedidos() { cargaSinRedibujar(&documents::LeerPedidos); }
void IMFAC::LeerPresupuesto() { cargaSinRedibujar(&documents::LeerPresupuesto); }

bool IMFAC::reservaLectura(std::unique_ptr<dao::ReadTransaction> &lectura)
{
    const TablasDocumento *tablas = TablasDe(tipoDocumento_);
    QString fallo;
    {
        // What the user types waits for the load.
        ui::AvisoEspera aviso(this, false);
        const auto mientras = [&aviso, tablas](const QString &fichero) {
            // The document's own file, or another one it reads, by its name.
            aviso.Muestra(tablas && fichero == tablas->Base().name()
                              ? QStringLiteral("Otro puesto está guardando este documento; se leerá en cuanto termine.")
                              : QStringLiteral("Otro puesto está guardando en %1; el documento se leerá en cuanto termine.")
                                    .arg(QFileInfo(fichero).fileName()));
        };
        try {
            lectura = ReservaLecturaCarga(tipoDocumento_, mientras);
        } catch (const dao::Error &e) {
            fallo = e.description();
        }
    }
    if (!fallo.isEmpty())
        ui::dialogos().MsgBox(fallo, ui::vbOKOnly | ui::vbExclamation, kTituloComercial);
    return fallo.isEmpty();
}

IMFAC::Apertura IMFAC::abreGuardado(const AperturaDocumento &apertura, const QString &numero)
{
    // Held before anything shown goes: a read that cannot be made leaves it.
    std::unique_ptr<dao::ReadTransaction> lectura;
    if (!reservaLectura(lectura))
        return Apertura::SinLeer;
    // Cleared as for an opened document: the focus stays off the party code.
    enBusqueda_ = true;
    LimpiaDocumento();
    enBusqueda_ = false;
    CUERPOFA->setRedraw(false);
    paso([&] { CargaDocumentoElegido(doc_, apertura, numero); });
    CUERPOFA->setRedraw(true);
    if (doc_.DocumentoCargado != 1)
        return Apertura::NoExiste;
    // The documents it came from, in the same read.
    LeerDeDondeVengo(tipoDocumento_, NumeroInicial(numero));
    return Apertura::Cargado;
}

bool IMFAC::cText61_Intro()
{
    // Taken as the box took it (a number that is none never gets here).
    const std::optional<double> cifra = ui::CifraDe(cText61);
    const std::optional<AperturaDocumento> apertura = AperturaDe(tipoDocumento_);
    if (!cText61->isModified() || !apertura || !cifra || *cifra <= 0)
        return false;
    const QString numero = cText61->text().trimmed();
    cText61->setModified(false);
    setCursor(Qt::BusyCursor);
    const Apertura a = abreGuardado(*apertura, numero);
    if (a == Apertura::Cargado) {
        cText3->setFocus();
    } else if (a == Apertura::SinLeer) {
        // Enter again tries again.
        cText61->setModified(true);
    } else {
        // Nothing stored under it: a new document, with the number it gets.
        LimpiaDocumento();
        ui::dialogos().MsgBox(QStringLiteral("No hay ningún documento de este tipo con el número %1 en la serie %2: "
                                             "se sigue con uno nuevo.")
                                  .arg(numero, SerieDocumento()),
                              ui::vbOKOnly | ui::vbInformation, QStringLiteral("TorVex.- Gestión Empresarial"));
    }
    unsetCursor();
    return true;
}

void IMFAC::Picture8_Click()
{
    if (const std::optional<AperturaDocumento> apertura = AperturaDe(tipoDocumento_)) {
        setCursor(Qt::BusyCursor);
        // The window is cleared before the list opens, whatever it showed.
        enBusqueda_ = true;
        LimpiaDocumento();
        ResultadoBusqueda = Busca(apertura->tipoBusqueda);
        enBusqueda_ = false;
        std::unique_ptr<dao::ReadTransaction> lectura;
        if (!ResultadoBusqueda.isEmpty() && reservaLectura(lectura)) {
            CUERPOFA->setRedraw(false);
            paso([&] { CargaDocumentoElegido(doc_, *apertura, ResultadoBusqueda); });
            CUERPOFA->setRedraw(true);
            // The documents it came from, in the same read.
            LeerDeDondeVengo(tipoDocumento_, NumeroMostrado(doc_));
            lectura.reset();
            cText3->setFocus();
        } else {
            LeerDeDondeVengo(tipoDocumento_, NumeroMostrado(doc_));
        }
        unsetCursor();
        ResultadoBusqueda.clear();
        return;
    }
    LeerDeDondeVengo(tipoDocumento_, NumeroMostrado(doc_));
}

void IMFAC::LeerDeDondeVengo(const QString &tipoDocumento, double numero)
{
    setCursor(Qt::BusyCursor);
    TreeView1->clear();
    QHash<QString, QTreeWidgetItem *> raices;
    std::vector<NodoOrigen> nodos;
    paso([&] { nodos = documents::LeerDeDondeVengo(doc_, tipoDocumento, numero); });
    for (const NodoOrigen &n : nodos) {
        QTreeWidgetItem *padre = n.padre.isEmpty() ? nullptr : raices.value(n.padre);
        auto *item = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(TreeView1);
        item->setText(0, n.texto);
        item->setData(0, Qt::UserRole, n.clave);
        item->setIcon(0, QIcon(ImagenArbol(n.imagen)));
        if (!padre)
            raices.insert(n.clave, item);
    }
    unsetCursor();
}

void IMFAC::NuevoDocumento()
{
    LimpiaDocumento();
    cText72->setFocus();
}

void IMFAC::SalirDocumento()
{
    close();
}

QDate IMFAC::fechaDocumento() const
{
    const std::optional<double> dia = ui::CifraDe(cMaskedEdit1);
    return dia ? QDate::fromJulianDay(qint64(*dia)) : QDate();
}

bool IMFAC::aceptaOrdenDeFechas()
{
    // The user at the window is asked; a date of another year is the save's to refuse.
    if (!isVisible() || session::estado().DocumentoEnSegundoPlano == 1 || cText72->text().trimmed().isEmpty())
        return true;
    const QDate fecha = fechaDocumento();
    if (RechazoDeEjercicio(fecha))
        return true;
    return AceptaOrdenDeFechas(tipoDocumento_.trimmed(), documents::SerieDocumento(doc_),
                               doc_.DocumentoCargado == 1 ? NumeroMostrado(doc_) : 0, fecha);
}

bool IMFAC::GrabarDocumento()
{
    // A cell still being typed is part of what is saved, not a change after it;
    // so is a box, which must hold a figure of its kind.
    if (!CUERPOFA->commitEdit() || !ui::CajasAdmitidas(this))
        return false;
    // What the save refuses is said before the order of the dates is asked about.
    if (!grabacionAdmitida() || !aceptaOrdenDeFechas())
        return false;
    // Never saved from under the journal preview.
    if (doc_.VistaPreviaAsiento == 1 || SSPanel5->isVisible())
        Command1_Click();
    // The lines stay still while the document is stored.
    setCursor(Qt::BusyCursor);
    const bool habilitada = CUERPOFA->isEnabled();
    CUERPOFA->setRedraw(false);
    CUERPOFA->setEnabled(false);
    bool guardado = false;
    {
        // Another workstation's long save is waited for with the window alive,
        // saying so, and may be given up: what was typed stays.
        ui::AvisoEspera aviso(this, true);
        const dao::WriteTurn::Waiting espera([&aviso](const QString &fichero) {
            return aviso.Muestra(QStringLiteral("Otro puesto está guardando en %1. Se espera a que termine, un minuto "
                                                "como mucho: si termina, el documento se guarda; si no, no se guarda y "
                                                "lo escrito sigue en la ventana.")
                                     .arg(QFileInfo(fichero).fileName()));
        });
        paso([&] { guardado = documents::GrabarDocumento(doc_); });
    }
    CUERPOFA->setEnabled(habilitada);
    CUERPOFA->setRedraw(true);
    unsetCursor();
    muestraSerie();
    if (!guardado)
        ofreceCuentasPorDar();
    return guardado;
}

namespace {

// The window where an account is given, as the offer names it.
QString nombreDeVentana(const CuentaPorDar &c)
{
    const QString codigo = c.codigo.trimmed();
    if (c.ventana == QLatin1String("Clientes"))
        return QStringLiteral("la ficha del cliente ") + codigo;
    if (c.ventana == QLatin1String("Proveedores"))
        return QStringLiteral("la ficha del proveedor ") + codigo;
    if (c.ventana == QLatin1String("MANTART"))
        return QStringLiteral("el artículo ") + codigo;
    if (c.ventana == QLatin1String("EMPRESA"))
        return QStringLiteral("la ventana de Empresas");
    if (c.ventana == QLatin1String("Bancos"))
        return QStringLiteral("las Entidades bancarias");
    return codigo.isEmpty() ? QStringLiteral("el Maestro de Cuentas")
                            : QStringLiteral("el Maestro de Cuentas, para la cuenta ") + codigo;
}

} // namespace

void IMFAC::ofreceCuentasPorDar(bool conversion)
{
    // The main bar waits while a document is open: the windows the refusal
    // names are opened from here, over the document, which stays as typed.
    const session::EstadoSesion &e = session::estado();
    if (!isVisible() || e.DocumentoEnSegundoPlano == 1 || e.CierreSinRestaurar == 1)
        return;
    const std::vector<CuentaPorDar> porDar = doc_.CuentasPorDar;
    for (const CuentaPorDar &c : porDar) {
        if (!session::CatalogoVentanas::instancia().Existe(c.ventana))
            continue;
        const QString pregunta =
            (conversion ? QStringLiteral("Para generar el documento falta una cuenta contable. ¿Desea abrir ahora %1 "
                                         "para darla? El documento sigue en pantalla: procéselo de nuevo al volver.")
                        : QStringLiteral("Para grabar el documento falta una cuenta contable. ¿Desea abrir ahora %1 "
                                         "para darla? El documento sigue en pantalla: grábelo de nuevo al volver."))
                .arg(nombreDeVentana(c));
        if (ui::dialogos().MsgBox(pregunta, ui::vbYesNo | ui::vbQuestion, kTituloComercial) != ui::vbYes)
            return;
        session::ValoresBusqueda &b = session::busqueda();
        b.CodigoACrear = c.codigo.trimmed();
        session::CatalogoVentanas::instancia().MuestraModal(c.ventana, this);
        b.CodigoACrear.clear();
        activateWindow();
    }
}

void IMFAC::ItemImprimir()
{
    if (!ImprimeDocumento(doc_, this)) {
        // Only a kind that is never printed is told; no party prints nothing.
        if (!cText72->text().trimmed().isEmpty())
            ui::dialogos().MsgBox(QStringLiteral("Este tipo de documento no se puede imprimir."),
                                  ui::vbOKOnly | ui::vbInformation, kTituloEmpresarial);
    }
}

void IMFAC::ItemColumna()
{
    CONFIGURADOR configurador(*CUERPOFA, tipoDocumento_, this);
    configurador.exec();
    if (configurador.SalioConBoton())
        QueColumnasMuestro();
}

QString IMFAC::PaginaAyuda(const QString &tipoDocumento)
{
    static const std::pair<const char *, const char *> paginas[] = {
        {"PRES", "torv9wvn.htm"}, {"PEDI", "torv1cqb.htm"}, {"ALBA", "torv06gj.htm"},
        {"FACT", "facturas.htm"}, {"DEVO", "torv2t9v.htm"}, {"CPED", "torv5upf.htm"},
        {"CALB", "torv7xdf.htm"}, {"CFAC", "torv9eb7.htm"}, {"CDEV", "torv9hyr.htm"},
    };
    for (const auto &[tipo, pagina] : paginas)
        if (tipoDocumento == QLatin1String(tipo))
            return QString::fromLatin1(pagina);
    return QString();
}

void IMFAC::AyudaDocumento()
{
    setCursor(Qt::BusyCursor);
    paso([this] { devices::lanzador().MuestraAyuda(QStringLiteral("html\\") + PaginaAyuda(tipoDocumento_)); });
    unsetCursor();
}

void IMFAC::AbreAyuda()
{
    AyudaDocumento();
}

// ---- Windows the document opens ---------------------------------------------------------------

void IMFAC::AbreClientes(const QString &codigo)
{
    // The customers window opens on a new customer with that code.
    session::ValoresBusqueda &v = session::busqueda();
    v.CodigoACrear = codigo;
    session::CatalogoVentanas::instancia().MuestraModal(QStringLiteral("Clientes"), this);
    v.CodigoACrear.clear();
    v.CodigoSeleccionado.clear();
}

void IMFAC::AbreProveedores()
{
    session::CatalogoVentanas::instancia().MuestraModal(QStringLiteral("Proveedores"), this);
}

QString IMFAC::AbreArticulos(const QString &codigo)
{
    // The article window opens on a new article with that code; once it has
    // closed, the same code is looked up again.
    session::ValoresBusqueda &v = session::busqueda();
    v.CodigoACrear = codigo;
    const bool mostrada = session::CatalogoVentanas::instancia().MuestraModal(QStringLiteral("MANTART"), this);
    v.CodigoACrear.clear();
    return mostrada ? codigo : QString();
}

QString IMFAC::Busca(int tipoBusqueda)
{
    session::ValoresBusqueda &v = session::busqueda();
    v.TipoBusqueda = tipoBusqueda;
    session::LISEM::Muestra(this);
    const QString elegido = v.CodigoSeleccionado;
    v.CodigoSeleccionado.clear();
    return elegido;
}

void IMFAC::AbreFichaTercero()
{
    setCursor(Qt::BusyCursor);
    session::CatalogoVentanas::instancia().MuestraModal(
        tipoDocumento_.trimmed().startsWith(QLatin1Char('C')) ? QStringLiteral("Proveedores") : QStringLiteral("Clientes"),
        this);
    unsetCursor();
}

// ---- Commands ------------------------------------------------------------------------------

void IMFAC::ItemNuevo()
{
    // Lines typed and not saved are never dropped without a word.
    if (!dejaElDocumento(QStringLiteral(
            "El documento tiene cambios que no se han grabado. ¿Desea grabarlo antes de empezar uno nuevo?")))
        return;
    NuevoDocumento();
}

void IMFAC::ItemBorrar()
{
    // What the deletion would refuse is said instead of the question; the
    // document stays shown, as nothing was done.
    if (documents::BorradoRechazado(doc_))
        return;
    if (ui::dialogos().MsgBox(documents::PreguntaBorrado(doc_), ui::vbYesNo, kTituloEmpresarial) == ui::vbYes)
        BorrarDocumento();
}

void IMFAC::ItemProcesar()
{
    // A conversion saves what the boxes hold: each must hold its kind.
    if (!ui::CajasAdmitidas(this))
        return;
    CUERPOFA->setRedraw(false);
    const int lineas = CuentaLineas(doc_);
    CUERPOFA->setRedraw(true);
    if (lineas > 0)
        ProcesarDocumento();
}

void IMFAC::ItemSalir()
{
    SalirDocumento();
}

bool IMFAC::grabacionAdmitida()
{
    // The office's own window is refused a till's ticket; the till's saves
    // its own. Files that cannot be read now are the save's to report.
    bool admitida = true;
    paso([&] { admitida = documents::GrabacionAdmitida(doc_, metaObject() == &IMFAC::staticMetaObject); });
    return admitida;
}

bool IMFAC::grabarConPregunta()
{
    // A box that holds what it refuses is said first, and so is what the
    // save refuses: nothing is asked about a save that cannot be.
    if (!CUERPOFA->commitEdit() || !ui::CajasAdmitidas(this))
        return false;
    if (!grabacionAdmitida())
        return false;
    if (CText122->text().trimmed().isEmpty() &&
        ui::dialogos().MsgBox(QStringLiteral("Está a punto de grabar un documento sin CIF. ¿Seguro que desea continuar?"),
                              ui::vbYesNo, kTituloEmpresarial) != ui::vbYes)
        return false;
    bool guardado = false;
    paso([&] { guardado = GrabarDocumento(); });
    return guardado;
}

bool IMFAC::dejaElDocumento(const QString &pregunta)
{
    // What is still being typed in a cell counts before the question.
    CUERPOFA->commitEdit();
    const session::EstadoSesion &e = session::estado();
    if (!doc_.Modificado || !isVisible() || e.DocumentoEnSegundoPlano == 1 || e.CierreSinRestaurar == 1)
        return true;
    switch (session::PreguntaCambiosSinGrabar(pregunta, kTituloComercial)) {
    case session::RespuestaCambios::Grabar:
        // A save that refused the document has said why; the work stays on screen.
        return grabarConPregunta();
    case session::RespuestaCambios::NoGrabar:
        return true;
    case session::RespuestaCambios::Cancelar:
        break;
    }
    return false;
}

void IMFAC::Command6_Click() { paso([this] { ItemNuevo(); }); }
void IMFAC::Command2_Click() { grabarConPregunta(); }
void IMFAC::Command3_Click() { paso([this] { ItemBorrar(); }); }

void IMFAC::Command4_Click()
{
    // A stored document nobody changed prints as it is: saving it again
    // would only meet the lock of a posted invoice. The print runs even when
    // the save refused the document, but not with a box that holds what it
    // refuses.
    if (!ui::CajasAdmitidas(this))
        return;
    if (doc_.DocumentoCargado != 1 || doc_.Modificado)
        paso([this] { GrabarDocumento(); });
    paso([this] { ItemImprimir(); });
}

void IMFAC::Command5_Click() { paso([this] { ItemSalir(); }); }
void IMFAC::Command9_Click() { paso([this] { ItemColumna(); }); }
void IMFAC::Command10_Click() { paso([this] { ItemProcesar(); }); }
void IMFAC::Command7_Click() { cuentaLineasY(&IMFAC::mar); }
void IMFAC::Command8_Click() { cuentaLineasY(&IMFAC::Conta); }

void IMFAC::cuentaLineasY(void (IMFAC::*operacion)())
{
    // The margins and the entry are worked out from what the boxes hold.
    if (!ui::CajasAdmitidas(this))
        return;
    setCursor(Qt::BusyCursor);
    CUERPOFA->setRedraw(false);
    // The grid's last row is never a line of the document.
    const int lineas = CuentaLineas(doc_);
    CUERPOFA->setRedraw(true);
    if (lineas > 0)
        paso([this, operacion] { (this->*operacion)(); });
    unsetCursor();
}

void IMFAC::Command1_Click()
{
    if (vsFlexGrid1->Rows() > 1)
        vsFlexGrid1->setCellText(ui::CellRange(1, 0, vsFlexGrid1->Rows() - 1, vsFlexGrid1->Cols() - 1), QString());
    SSPanel4->hide();
    SSPanel5->hide();
    for (int c = 2; c <= 9 && c < vsFlexGrid1->Cols(); ++c)
        vsFlexGrid1->setColFormat(c, QString());
    doc_.VistaPreviaAsiento = 0;
}

void IMFAC::Command11_Click()
{
    cText5->setFocus();
    Picture23->hide();
}

void IMFAC::accionAccesoC()
{
    if (SSPanel5->isVisible())
        Command1->click();
    else
        Command8->click();
}

void IMFAC::alPulsarAcciones(const QString &, const QString &clave)
{
    doc_.NumeroDocumentoOrigen = 0;
    if (clave == QLatin1String("COLUMNA"))
        paso([this] { ItemColumna(); });
    else if (clave == QLatin1String("IMPRIMIR"))
        Command4_Click();
    else if (clave == QLatin1String("GRABAR"))
        grabarConPregunta();
    else if (clave == QLatin1String("BORRAR"))
        paso([this] { ItemBorrar(); });
    else if (clave == QLatin1String("NUEVO"))
        paso([this] { ItemNuevo(); });
    else if (clave == QLatin1String("PROCESAR"))
        paso([this] { ItemProcesar(); });
    else if (clave == QLatin1String("AYUDA"))
        paso([this] { AbreAyuda(); });
    else if (clave == QLatin1String("SALIR"))
        paso([this] { ItemSalir(); });
}

void IMFAC::alPulsarAmpliado(const QString &, const QString &clave)
{
    if (clave == QLatin1String("MARGENES"))
        cuentaLineasY(&IMFAC::mar);
    else if (clave == QLatin1String("CONTABILIDAD"))
        cuentaLineasY(&IMFAC::Conta);
}

} // namespace torvex::documents
