/*
 * Turns tables of keys and captions into the command bar's bands, then adds the toolbar buttons
 * that reuse many of those keys. Entries and the bands they open are tied together by band name
 * alone, so both spellings have to match. The properties button borrows the menu of a band built
 * by Construye, so Construye has to run before it. ClavesMenus walks the finished bar instead of
 * the tables, so it reports what the bar really holds.
 */
#include "session/mando/MenuPrincipal.h"

#include "platform/ui/CommandBar.h"

#include <QToolButton>

#include <functional>

namespace torvex::session {

namespace {

using ui::CommandBar;
using ui::CommandBarBand;
using ui::CommandBarTool;

// One line of a band: a tool, a separator (empty key), a group label, or an
// entry that opens a sub-band.
struct Linea {
    // Must not be null: its first character is read to tell a separator (empty) from an entry.
    const char *clave;
    // UTF-8 text; an ampersand marks the access letter that follows it.
    const char *caption = "";
    // Name of the band the entry opens, empty for a plain entry. ClavesMenus descends into that
    // band and leaves out the entry's own key.
    const char *subBanda = "";
    // A label is a heading inside the menu; ClavesMenus skips it because its type is not Boton.
    bool etiqueta = false;
};

// Gives only the empty key, which is all that llena looks at for a separator.
Linea sep() { return {""}; }
Linea etiqueta(const char *clave, const char *caption) { return {clave, caption, "", true}; }

// Adds the lines to a popup band in table order, which is the order the user sees and the one
// ClavesMenus returns. Band names here are plain ASCII, so Latin-1 is enough for them.
void llena(CommandBar *barra, const char *nombre, std::initializer_list<Linea> lineas)
{
    CommandBarBand *b = barra->AddBand(QString::fromLatin1(nombre), CommandBarBand::Tipo::Popup);
    for (const Linea &l : lineas) {
        if (!*l.clave) {
            b->AddSeparator();
            continue;
        }
        // Keys are read as UTF-8 because "añadedoc" is not ASCII. Read as Latin-1, its ñ would
        // become two characters and the key would no longer equal the one MenusEmergentes::Elige
        // compares with.
        const QString clave = QString::fromUtf8(l.clave);
        CommandBarTool *t = b->Add(clave, QString::fromUtf8(l.caption),
                                   l.etiqueta ? CommandBarTool::Tipo::Etiqueta : CommandBarTool::Tipo::Boton);
        // Set even though Add received the text: a key already in the bar is the same tool, and
        // this makes the table's caption the one it ends up with.
        t->setCaption(QString::fromUtf8(l.caption));
        if (*l.subBanda)
            t->setSubBand(QString::fromLatin1(l.subBanda));
    }
}

} // namespace

// Works from the inside out: sub-bands, drop-downs, the top row, then the pop-ups that do not hang
// from "MENU". Adding a menu entry takes a line in its table; adding a whole menu also takes a
// line in the top row, without which ClavesMenus cannot reach it.
void MenuPrincipal::Construye(CommandBar *barra)
{
    // Without a bar nothing is built, so callers need no check of their own.
    if (!barra)
        return;
    // Sub-bands first, so that their entries can open them.
    llena(barra, "MENUMANTCLIENTE", {{"M10151", "&Clientes"}, {"M10152", "&Actualización conceptos periódicos"}});
    llena(barra, "MENUDATOSFINANCIEROS", {{"M10221", "Formas de &Pago"}, {"M10222", "&Divisas"},
                                          {"M10223", "&Mantenimiento de Carteras"}, {"M10224", "&Entidades bancarias"}});
    llena(barra, "MENUDATOSTRIBUTACION",
          {{"M10231", "Tipos &IRPF"}, {"M10232", "Tipos I&VA/IGIC"}, {"M10233", "&Administraciones AEAT"}});
    llena(barra, "MENUFACTURASCLI", {{"M4051", "&Emisión de facturas"}, {"M4052", "&Facturación automática"}});
    llena(barra, "MENUFACTURASPROV", {{"M5031", "Facturas de &compras"}, {"M5032", "Facturas de &gastos"}});
    llena(barra, "MENUARRENDAMIENTOS",
          {{"M8011", "&Liquidación trimestral 115"}, {"M8012", "&Resumen anual Mod. 180"}});
    llena(barra, "MENUIVA", {{"M8021", "&Liquidación trimestral Mod. 300"}});
    llena(barra, "MENUIMPORT", {{"M90181", "&Importación documentos"}, {"M90182", "&Exportar documentos"},
                                {"M90183", "&Fichero contable externo "}});
    llena(barra, "MENUCONVERSION", {{"M90171", "Conversión a &Euros"}, {"M90172", "Conversión a &Pesetas"}});

    // Three entries here only lead on to sub-bands. M1022, for instance, opens
    // MENUDATOSFINANCIEROS, so ClavesMenus returns M10221 to M10224 in its place.
    llena(barra, "MENUARCHIVO",
          {{"M1010", "&Empresas"}, {"M1011", "&Almacenes"}, {"M1012", "&Familias"}, {"M1013", "Ar&tículos"},
           {"M10131", "Regularizar Stock"}, sep(), {"M1014", "Tipo de &Cliente"},
           {"M1015", "&Mantenimiento de Clientes", "MENUMANTCLIENTE"}, {"M1016", "&Representantes"}, sep(),
           {"M1017", "&Proveedores"}, {"M1018", "Fa&bricantes"}, sep(), {"M1019", "Maestro &de Cuentas"}, sep(),
           {"M1020", "&Zonas"}, {"M1021", "Códigos P&ostales"}, sep(),
           {"M1022", "Datos financie&ros", "MENUDATOSFINANCIEROS"}, sep(),
           {"M1023", "Datos Tributación", "MENUDATOSTRIBUTACION"}, {"M1024", "Mantenimiento de &Idiomas"}, sep(),
           {"M1025", "&Salir"}});
    // Mixed case, unlike its neighbours; the TPV entry of the top row has to spell the name the
    // same way.
    llena(barra, "MenuTpv",
          {{"ConfigTickets", "Configuración de Tickets"}, sep(), {"CambioPrecios", "Asistente para el cambio de precios"},
           {"Ofertas", "Ofertas"}, sep(), {"Dispositivos", "Mantenimiento de dispositivos"},
           {"Grupos", "Grupos de dispositivos"}, sep(), {"Cajas", "Cajas"},
           {"Movimientos", "Grupos de movimientos"}, sep(), {"Ticket", "Terminal Punto de Venta"}});
    llena(barra, "MENUPRODUCCION", {{"M2010", "&Módulo de Producción"}, {"M2020", "&Rezize y Colores"}});
    llena(barra, "MENUCONTACTOS", {{"M3010", "&Mantenimiento de Contactos"}});
    llena(barra, "MENUVENTAS",
          {{"M4010", "&Ciclo de Ventas"}, sep(), {"M4020", "&Presupuestos"}, {"M4030", "P&edidos"},
           {"M4040", "&Albaranes"}, {"M4050", "&Facturas", "MENUFACTURASCLI"}, {"M4060", "&Devoluciones de Clientes"},
           sep(), {"M4070", "Cartera de ventas y &remesas"}, {"M4091", "Abono de recibos múltiple"},
           {"M40991", "Buscar Recibos"}, sep(), {"M4080", "&Información de ventas"},
           {"M4090", "C&omisiones/Representantes"}});
    llena(barra, "MENUCOMPRAS",
          {{"M5010", "&Pedidos Proveedores"}, {"M5020", "&Albaranes Proveedores"},
           {"M5030", "&Facturas", "MENUFACTURASPROV"}, {"M5040", "&Devolución a Proveedores"}, sep(),
           {"M5050", "&Cartera de Proveedores"}});
    llena(barra, "MENUSAT", {{"M6010", "&Gestión del S.A.T."}, sep(), {"M6020", "&Caducidad de garantías"}});
    llena(barra, "MENULISTADOS", {{"M7010", "Adm&inistrador de listados"}});
    llena(barra, "MENUIMPUESTOS", {{"M8010", "&Arrendamientos", "MENUARRENDAMIENTOS"},
                                   {"M8020", "&Liquidación de Iva", "MENUIVA"}});
    llena(barra, "MENUPREFERENCIAS", {{"M9010", "&Configuración"}, etiqueta("Tool161", "Automatización"),
                                      {"M9011", "Control de &Usuarios"}, sep(), {"M9020", "Panel de &Control"}});
    llena(barra, "MENUUTILIDADES",
          {{"Tool163", "Etiquetas de Códigos de Barras"}, {"M9024", "Configuración de talone&s y pagarés"}, sep(),
           {"M9016", "&Traslado de documentos"}, {"M9018", "&Importación/Exportación", "MENUIMPORT"},
           {"M9025", "Importación de &datos..."}, {"M9017", "Co&nversión de Monedas", "MENUCONVERSION"}, sep(),
           {"M9021", "Copia de Seguridad"}, {"M9019", "&Mantenimiento de Bases de Datos"},
           {"G19", "Administrador de datos"}, sep(), {"M9022", "Calculadora"}, {"M9023", "Calculo del nif"},
           {"M9015", "Monitor de red"}, {"UTI9", "Lector de CD"}});
    llena(barra, "MENUAYUDA",
          {{"M10010", "&Acerca de Torvex"}, etiqueta("Tool165", "KESTRELON en el Web"),
           {"M100112", "&Sitio Web de KESTRELON"}, {"M100113", "&Consultas por Internet"},
           {"M100114", "&Lista de Noticias"}, {"M100115", "TORVEX Live &Update"}, etiqueta("Tool166", "Soporte"),
           {"M10012", "&Hot Line"}, {"M10013", "A&yuda de Torvex"}, etiqueta("Tool167", "Microsoft"),
           {"A0000809", "Windows &Update"}});

    // The top row is a band of type Menu, which is why it is filled by hand: llena creates popup
    // bands.
    CommandBarBand *menu = barra->AddBand(QStringLiteral("MENU"), CommandBarBand::Tipo::Menu);
    const Linea entradas[] = {
        {"ARCHIVO", "&Archivo", "MENUARCHIVO"},        {"TPV", "&Tpv", "MenuTpv"},
        {"PRODUCCION", "&Producción", "MENUPRODUCCION"}, {"CONTACTOS", "&Contactos", "MENUCONTACTOS"},
        {"VENTAS", "&Ventas", "MENUVENTAS"},           {"COMPRAS", "&Compras", "MENUCOMPRAS"},
        {"SAT", "&S.A.T.", "MENUSAT"},                 {"LISTADOS", "&Listados", "MENULISTADOS"},
        {"IMPUESTOS", "&Impuestos", "MENUIMPUESTOS"},  {"PREFERENCIAS", "Preferencias", "MENUPREFERENCIAS"},
        {"UTILIDADES", "&Utilidades", "MENUUTILIDADES"}, {"AYUDA", "A&yuda", "MENUAYUDA"},
    };
    // These lines include no separators or labels, so neither case is handled here. A separator
    // added to the table would need the empty key test that llena has.
    for (const Linea &l : entradas) {
        CommandBarTool *t = menu->Add(QString::fromLatin1(l.clave), QString::fromUtf8(l.caption));
        t->setCaption(QString::fromUtf8(l.caption));
        t->setSubBand(QString::fromLatin1(l.subBanda));
    }
    // Hidden as designed; the main window shows it when it loads.
    barra->Tools(QStringLiteral("TPV"))->setVisible(false);

    // Seven of these entries are switches with a row in PropiedadesMenu::Opciones; the others are
    // headings or plain commands.
    llena(barra, "PropTor",
          {etiqueta("Tool144", "Apariencia"), {"EliTapiz", "Eliminar Tapíz"}, etiqueta("Tool132", "Opciones de Inicio"),
           {"AccDirec", "Acceso Directo"}, {"IniComercio", "Comercio Electrónico"}, {"MostConsej", "Mostra Consejos"},
           {"SesiRemot", "Sesión Remoto"}, etiqueta("Tool136", "Avisos"), {"ReproSoni", "Reproducir Sonidos"},
           {"AvisDatNo", "Datos no guardados"}, {"DocuListas", "Su documentos en listas"},
           etiqueta("Tool134", "Configuración"), {"PropTorvex", "Propiedades de Torvex"}, {"SalPop", "Salir"}});
    // The same seven keys as PropiedadesMenu::Opciones, so a new switch belongs in both lists.
    // Each must also stand in the "PropTor" table above, because the tool found is used without a
    // test.
    for (const char *k : {"AccDirec", "IniComercio", "MostConsej", "SesiRemot", "ReproSoni", "AvisDatNo", "DocuListas"}) {
        CommandBarTool *t = barra->Tools(QString::fromLatin1(k));
        // Writes back the state just read, so a mark that was already set stays set.
        t->setChecked(t->Checked());
    }

    // MenusEmergentes::Elige recognises "borrar" and "añadedoc" by these exact keys; "candeldocu"
    // is not among its choices and gets false.
    llena(barra, "menudocu", {{"borrar", "Eliminar linea"}, {"añadedoc", "Añadir línea"}, sep(), {"candeldocu", "Cancelar"}});
    {
        // Destinations for "Enviar a...", built before "mnucartera" so that its entry can open
        // them.
        CommandBarBand *envio = barra->AddBand(QStringLiteral("Carenviara"), CommandBarBand::Tipo::Popup);
        // Makes car1libre to car15libre; i = 3 gives the key "car3libre" with the caption "cart3".
        // The pattern in MenusEmergentes::Elige accepts exactly this range, so the limit has to
        // change in both places.
        for (int i = 1; i <= 15; ++i) {
            const QString k = QStringLiteral("car%1libre").arg(i);
            CommandBarTool *t = envio->Add(k, QStringLiteral("cart%1").arg(i));
            t->setCaption(QStringLiteral("cart%1").arg(i));
            // Only the first slot starts visible; the other fourteen exist but are hidden.
            t->setVisible(i == 1);
        }
    }
    // "Carenviara" is both the entry's key and the name of the band it opens. The two do not
    // clash, since tools and bands are looked up through separate calls.
    llena(barra, "mnucartera",
          {{"careliminar", "Eliminar Línea"}, {"Carenviara", "Enviar a...", "Carenviara"}, sep(),
           {"carpagada", "Pagada"}, {"carfiltro", "Filtrar Recibos"}, sep(), {"carsalir", "Salir"}});
    // MenuTienda::PulsaEstado finds these two entries by key and enables just one of them each
    // time.
    llena(barra, "mcomer", {{"menuconec", "Conectar"}, sep(), {"menudescon", "Desconectar"}});
    llena(barra, "mnuitem", {{"mnuanade", "Añadir Acceso"}, {"mnuBorra", "Borrar Acceso"}, sep(),
                             {"mnucandlarac", "Cancelar"}});
}

// Fills the toolbar mostly with tools the menus also use. Since a known key is the same tool, a
// change made to one, such as disabling it, concerns the menu entry and the button alike.
void MenuPrincipal::ConstruyeBotones(CommandBarBand *banda)
{
    if (!banda)
        return;
    // Appended after whatever the band already holds.
    const auto boton = [&](const char *clave, const char *caption = "") {
        // An empty key means a separator, the same convention as in llena.
        if (!*clave) {
            banda->AddSeparator();
            return;
        }
        CommandBarTool *t = banda->Add(QString::fromLatin1(clave), QString::fromUtf8(caption),
                                       CommandBarTool::Tipo::Boton);
        // Fills in a caption only where the tool has none, so a text that came from the menus is
        // not replaced by the toolbar's.
        if (*caption && t->Caption().isEmpty())
            t->setCaption(QString::fromUtf8(caption));
    };
    // These keys pass no caption because the menu tables supply it; M10224, for example, gets its
    // text from the financial data sub-band. The empty strings split the buttons into groups.
    for (const char *k : {"M1010", "M1012", "M1011", "", "M1013", "M1017", "M1018", "M10224", "", "M10151", "M1014",
                          "M1016", "", "M4080"})
        boton(k);
    // This key has no line in the menu tables, so its caption has to be given here.
    boton("Tool121", "Mensajería Interna");
    // Closing separator, setting these buttons apart from whatever is added to the band next.
    boton("");
}

// Adds one drop-down button at the end of the band, where later additions would follow it; call it
// last to keep it at the end.
void MenuPrincipal::ConstruyeBotonPropiedades(CommandBar *barra, CommandBarBand *banda)
{
    // A null bar yields a null band here, so the single test below covers both cases.
    CommandBarBand *propiedades = barra ? barra->Bands(QStringLiteral("PropTor")) : nullptr;
    // No button is added when there is no menu to open, as when Construye has not run.
    if (!banda || !propiedades || !propiedades->menu())
        return;
    // Its key is also the band's entry that opens the options: a tool of the
    // bar is one action, so the button is a control of its own that only
    // drops the band down, and each entry dispatches its own key.
    auto *boton = new QToolButton;
    // The object name identifies the widget, since the control is added with an empty key.
    boton->setObjectName(QStringLiteral("PropTorvex"));
    boton->setText(QStringLiteral("Propiedades de Torvex"));
    boton->setToolTip(QStringLiteral("Propiedades de Torvex"));
    // The menu opens as soon as the button is pressed, and the button triggers no action of its
    // own.
    boton->setPopupMode(QToolButton::InstantPopup);
    // QToolButton does not take ownership of the menu, so the band's menu has to outlive its use
    // by the button.
    boton->setMenu(propiedades->menu());
    banda->AddControl(QString(), boton);
}

// Walks the menus depth first. Visibility is not looked at, so the entries under the hidden TPV
// menu are listed too, and a key placed in two menus appears twice. Bands that "MENU" does not
// lead to, such as "PropTor" or "mnucartera", are left out.
QStringList MenuPrincipal::ClavesMenus(const CommandBar *barra)
{
    QStringList claves;
    if (!barra)
        return claves;
    // Held in a std::function because the lambda has to call itself by name. Sub-band links must
    // not form a ring: a band that led back to itself would recurse without end.
    const std::function<void(const QString &)> recorre = [&](const QString &banda) {
        const CommandBarBand *b = barra->Bands(banda);
        // A name with no band behind it contributes nothing, and the walk goes on with the next
        // entry.
        if (!b)
            return;
        for (const auto &t : b->ToolList()) {
            // Drops whatever is not a button, labels among them.
            if (!t || t->tipo() != CommandBarTool::Tipo::Boton)
                continue;
            // An entry with a sub-band is a way through, not a command: M4050 is replaced by M4051
            // and M4052, at the place where M4050 stood.
            if (!t->SubBand().isEmpty())
                recorre(t->SubBand());
            else
                claves << t->Name();
        }
    };
    // The top row's own keys, such as ARCHIVO, are not returned; only their bands are walked.
    if (const CommandBarBand *menu = barra->Bands(QStringLiteral("MENU")))
        for (const auto &t : menu->ToolList())
            if (t)
                recorre(t->SubBand());
    return claves;
}

} // namespace torvex::session
