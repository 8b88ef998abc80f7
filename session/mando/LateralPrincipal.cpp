/*
 * Fills the side bar and turns its clicks into actions: callbacks in enlaces_ for commands, bands
 * and document windows, or direct launches of other programs. It also keeps the user's own
 * shortcuts, in which PideAcceso stores a title and key in mando() and AnadeAcceso later reads
 * them back to add the item and its database record. RaizRegistro is a global that selects the
 * registry root, so it is set before the reads and writes that depend on it. Steps that may fail
 * run inside paso, so one failure does not stop the next.
 */
#include "session/mando/LateralPrincipal.h"

#include "data/companias/BarrasPersonalizadas.h"
#include "data/empresa/BarraPrincipal.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/devices/Lanzador.h"
#include "platform/registry/Registro.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "session/mando/ValoresMando.h"

#include <QCursor>
#include <QFileInfo>

namespace torvex::session {

QString LateralPrincipal::TelefonoComercial = QStringLiteral("902 100 200");

namespace {

const QString claveDialogo = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");

// Swallows whatever the callable throws and reports nothing. What must succeed or fail together
// belongs in one call, and what must survive another's failure in a separate one.
template <typename F>
void paso(F &&f)
{
    try {
        f();
    } catch (...) {
        // each step stands alone: a failure skips only itself
    }
}

} // namespace

// Either argument may be missing: the side bar is tested before it is used and each callback
// before it is called, so an unset one just makes its click do nothing.
LateralPrincipal::LateralPrincipal(ui::SideBar *lateral, Enlaces enlaces)
    : lateral_(lateral), enlaces_(std::move(enlaces))
{
}

// An existing group found by its key is reused and the items are added to it. The bar is passed
// in, so this does not depend on lateral_.
void LateralPrincipal::Construye(ui::SideBar *lateral)
{
    if (!lateral)
        return;
    struct Item {
        const char *clave;
        const char *texto;
        const char *icono;
    };
    const auto grupo = [&](const char *clave, const char *caption, std::initializer_list<Item> items) {
        ui::SideBarGroup *g = lateral->Group(QString::fromLatin1(clave));
        if (!g || !*clave)
            g = lateral->AddGroup(QString::fromLatin1(clave), QString::fromUtf8(caption));
        // Captions are read as UTF-8 because they hold accents, as in "Producción"; keys and icon
        // names are plain ASCII.
        for (const Item &i : items)
            g->Add(QString::fromLatin1(i.clave), QString::fromUtf8(i.texto), QString::fromLatin1(i.icono));
    };
    grupo("", "General",
          {{"PRODUCCION", "Producción", "1"}, {"CONTACTOS", "Contactos", "10"}, {"VENTAS", "Ventas", "4"},
           {"COMPRAS", "Compras", "5"}, {"CONTABILIDAD", "Contabilidad", "7"}, {"SEGUIMIENTO", "S.A.T.", "8"},
           {"SALIR", "Salir", "3"}});
    grupo("HOY", "Para Hoy", {{"PARA", "Abandonar para Hoy", "9"}});
    grupo("", "TorVex", {{"FENLORA", "Fenlora", "14"}, {"ORBSEL", "Orbsel", "16"}, {"VELQUOR", "VelQuor", "17"}});
    grupo("", "&Nemu", {{"NemuFami", "e-Commerce", "15"}});
}

// Translates a side bar item into its key in the command table. Items that are not commands there
// give an empty string, and ItemClick asks only for the three listed.
QString LateralPrincipal::ClaveMando(const QString &item)
{
    if (item == QStringLiteral("CONTACTOS"))
        return QStringLiteral("M3010");
    if (item == QStringLiteral("SEGUIMIENTO"))
        return QStringLiteral("M6010");
    if (item == QStringLiteral("SALIR"))
        return QStringLiteral("M1025");
    return {};
}

// Takes an item key from ItemClick or a group key from GroupClick, since both can open a window in
// document mode.
QString LateralPrincipal::VentanaDe(const QString &clave)
{
    if (clave == QStringLiteral("NemuFami"))
        return QStringLiteral("NemuAsistente");
    if (clave == QStringLiteral("HOY"))
        return QStringLiteral("parahoy");
    return {};
}

void LateralPrincipal::puntero(bool ocupado)
{
    if (enlaces_.puntero)
        enlaces_.puntero(ocupado);
}

// Each item ends in one of four ways: a document window, a popup band, a command of the table or
// the launch of another program. Keys that match no branch fall through without a message.
void LateralPrincipal::ItemClick(const QString &item)
{
    const auto ejecuta = [&](const QString &clave) {
        if (enlaces_.ejecuta)
            enlaces_.ejecuta(clave);
    };
    const auto banda = [&](const char *nombre) {
        if (enlaces_.muestraBanda)
            enlaces_.muestraBanda(QString::fromLatin1(nombre));
    };
    if (item == QStringLiteral("NemuFami")) {
        if (enlaces_.modoDocumento)
            enlaces_.modoDocumento(VentanaDe(item));
    } else if (item == QStringLiteral("CONTABILIDAD")) {
        ArrancaContabilidad();
    } else if (item == QStringLiteral("PRODUCCION")) {
        banda("MENUPRODUCCION");
    } else if (item == QStringLiteral("COMPRAS")) {
        banda("MENUCOMPRAS");
    } else if (item == QStringLiteral("VENTAS")) {
        banda("MENUVENTAS");
    } else if (item == QStringLiteral("SEGUIMIENTO")) {
        // The busy pointer covers the whole command and is released once ejecuta returns.
        puntero(true);
        ejecuta(ClaveMando(item));
        puntero(false);
    } else if (item == QStringLiteral("CONTACTOS") || item == QStringLiteral("SALIR")) {
        ejecuta(ClaveMando(item));
    } else if (item == QStringLiteral("FENLORA") || item == QStringLiteral("ORBSEL") || item == QStringLiteral("VELQUOR")) {
        ArrancaInstalado(item);
    }
    // "PARA" and the users' shortcuts do nothing.
}

// Only the HOY group opens a window; for the others the pointer goes busy and straight back.
void LateralPrincipal::GroupClick(const QString &grupo)
{
    puntero(true);
    if (grupo == QStringLiteral("HOY") && enlaces_.modoDocumento)
        enlaces_.modoDocumento(VentanaDe(grupo));
    puntero(false);
}

// The shortcut menu appears only for a right click on an empty spot while MIGEST is the current
// group; a click on one of its items does not bring it up.
void LateralPrincipal::MouseDown(Qt::MouseButton boton, const QPoint &punto)
{
    if (boton != Qt::RightButton || !lateral_)
        return;
    const ui::SideBarItem *item = lateral_->ItemFromPosition(punto);
    const ui::SideBarGroup *g = lateral_->CurrentGroup();
    if (g && g->Key() == QStringLiteral("MIGEST") && !item && enlaces_.muestraMenuAcceso)
        enlaces_.muestraMenuAcceso();
}

// Prepares the popup for one window: a caption of "Clientes" makes the entry read "Añadir Clientes
// a mi gestión". With no main bar it returns before storing anything, so the earlier title and key
// stay.
void LateralPrincipal::PideAcceso(const QString &captionPanel, const QString &claveVentana)
{
    ui::CommandBar *barra = data::BarraPrincipal();
    if (!barra)
        return;
    if (ui::CommandBarTool *t = barra->Tools(QStringLiteral("mnuanade")))
        t->setCaption(QStringLiteral("Añadir ") + captionPanel.trimmed() + QStringLiteral(" a mi gestión"));
    if (ui::CommandBarTool *t = barra->Tools(QStringLiteral("mnuBorra")))
        t->setEnabled(false);
    // Stored before the menu opens, because AnadeAcceso takes the title and key from here and not
    // from arguments.
    mando().AccesoTitulo = captionPanel;
    mando().AccesoClave = claveVentana;
    if (ui::CommandBarBand *b = barra->Bands(QStringLiteral("mnuitem")))
        b->PopupMenu(QCursor::pos());
}

// Drops the 16 characters of the prefix, whatever their case, and saves the shortened title:
// "Mantenimiento de Clientes" gives "Clientes". A second call finds no prefix and returns the same
// text.
QString LateralPrincipal::TextoAcceso()
{
    ValoresMando &v = mando();
    QString t = v.AccesoTitulo.trimmed();
    if (t.left(16).toUpper() == QStringLiteral("MANTENIMIENTO DE")) {
        t = t.mid(16);
        v.AccesoTitulo = t;
    }
    return t.trimmed();
}

// The side bar item and the database record are separate steps, so a key the group refuses still
// has its record written.
void LateralPrincipal::AnadeAcceso()
{
    const QString t = TextoAcceso();
    const QString clave = mando().AccesoClave;
    paso([&] {
        if (lateral_ && lateral_->Groups(3))
            lateral_->Groups(3)->Add(clave, t, QString(), 1); // a key already there is refused
    });
    paso([&] {
        dao::RecordsetRef &rs = data::RsBARRASPERSO;
        rs->setIndex(QStringLiteral("BARRASPERSOINDICE"));
        // A key already recorded is edited in place, so adding the same window again updates its
        // title instead of making a second row.
        rs->Seek(QStringLiteral("="), {clave});
        if (rs->noMatch())
            rs->AddNew();
        else
            rs->Edit();
        try {
            rs->setValue("BARRASKEY", clave);
            // The record keeps at most 35 characters of the title, while the side bar item gets
            // all of it.
            rs->setValue("BARRASFORM", t.left(35).trimmed());
            rs->Update();
        } catch (...) {
            // The recordset is shared, so a half-made edit is cancelled before the error goes on
            // to paso; otherwise the next user of it would find the edit still pending.
            if (rs->editMode() != dao::EditMode::None)
                rs->CancelUpdate();
            throw;
        }
    });
}

// Writes the session's user and company to the registry first, so they are in place when the other
// program starts. A failed write does not prevent the launch, and only a missing executable
// produces a message.
void LateralPrincipal::ArrancaContabilidad()
{
    puntero(true);
    paso([] {
        RaizRegistro = 0;
        ESCRIBEREGISTRO(claveDialogo, QStringLiteral("usuario"), sesion().NombreUsuarioSesion.trimmed(), 1);
        ESCRIBEREGISTRO(claveDialogo, QStringLiteral("activa"), sesion().EmpresaActiva.trimmed(), 1);
    });
    paso([] {
        const devices::ResultadoLanzamiento r =
            devices::lanzador().EjecutaPrograma(CarpetaPrograma() + QStringLiteral("/FENLORA.EXE"));
        if (r.estado == devices::ResultadoLanzamiento::Estado::NoEncontrado)
            ui::dialogos().MsgBox(QStringLiteral("El módulo de contabilidad no está instalado. Pongase en contacto con el "
                                                 "departamento comercial de Kestrelon"),
                                  ui::vbInformation, QStringLiteral("Fenlora.- Contabilidad para Windows"));
    });
    puntero(false);
}

// For FENLORA a copy in the program's own folder wins and the registry is not consulted. Otherwise
// the path comes from the App Paths entry of the executable's name, and an empty one means not
// installed.
void LateralPrincipal::ArrancaInstalado(const QString &item)
{
    QString registrado;
    QString nombre;
    if (item == QStringLiteral("FENLORA")) {
        const QString propio = CarpetaPrograma() + QStringLiteral("/FENLORA.EXE");
        if (QFileInfo(propio).isFile()) {
            paso([&] { devices::lanzador().EjecutaPrograma(propio); });
            return;
        }
        registrado = QStringLiteral("Fenlora.exe");
        nombre = QStringLiteral("Fenlora 2000");
    } else if (item == QStringLiteral("ORBSEL")) {
        registrado = QStringLiteral("Orbsel32.exe");
        nombre = QStringLiteral("Orbsel 2000");
    } else if (item == QStringLiteral("VELQUOR")) {
        registrado = QStringLiteral("Velquor32.exe");
        nombre = QStringLiteral("VelQuor 2000");
    } else {
        return;
    }
    RaizRegistro = 1;
    const QString ruta =
        LEEREGISTRO(QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + registrado, QString())
            .trimmed();
    // Only this one read looks at the machine's part.
    RaizRegistro = 0;
    if (ruta.isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("No tiene instalada la aplicación ") + nombre
                                  + QStringLiteral(". Pongase en contacto con nuestro departamento comercial en el teléfono ")
                                  + TelefonoComercial,
                              ui::vbInformation, QStringLiteral("TorVex"));
        return;
    }
    // Takes whichever separator comes last: "C:\Apps\Orbsel32.exe" is cut at position 7 and starts
    // in "C:\Apps". A bare file name finds none, gives -1 and passes an empty folder.
    const qsizetype corte = std::max(ruta.lastIndexOf(QLatin1Char('\\')), ruta.lastIndexOf(QLatin1Char('/')));
    const QString carpeta = corte > 0 ? ruta.left(corte) : QString();
    paso([&] { devices::lanzador().EjecutaPrograma(ruta, {}, carpeta); });
}

} // namespace torvex::session
