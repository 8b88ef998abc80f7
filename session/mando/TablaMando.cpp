/*
 * Builds the list of commands on first use and finds its rows by key. Small builder functions each
 * fill one kind of row and leave the other fields at the struct's defaults; construye strings the
 * rows together and sets by hand the few extra fields some of them need. TablaMando holds the
 * finished list, and BuscaEntradaMando keeps a hash from key to position in it. Neither changes
 * once built, so a row's address stays good while the program runs.
 */
#include "session/mando/TablaMando.h"

#include <QHash>

namespace torvex::session {

namespace {

using T = EntradaMando::Tipo;

EntradaMando modal(const char *clave, const char *ventana, bool puntero = true)
{
    EntradaMando e;
    e.clave = QString::fromUtf8(clave);
    e.tipo = T::Modal;
    e.objetivo = QString::fromUtf8(ventana);
    e.puntero = puntero;
    return e;
}

// Starts from a modal row and changes its kind, so the key, form name and pointer are filled in
// one place.
EntradaMando documento(const char *clave, const char *ventana, const char *tipo = "", bool puntero = true)
{
    EntradaMando e = modal(clave, ventana, puntero);
    e.tipo = T::Documento;
    e.tipoDocumento = QString::fromLatin1(tipo);
    return e;
}

// The pointer has no default here, so every program row must say whether it shows busy.
EntradaMando programa(const char *clave, const char *fichero, bool puntero, bool enCarpeta = false,
                      devices::EstiloVentana estilo = devices::EstiloVentana::Normal)
{
    EntradaMando e;
    e.clave = QString::fromUtf8(clave);
    e.tipo = T::Programa;
    e.objetivo = QString::fromUtf8(fichero);
    e.puntero = puntero;
    e.enCarpetaPrograma = enCarpeta;
    e.estilo = estilo;
    return e;
}

// The pointer is off by default here, against the struct's own true; UPDATADOR is the one
// operation that turns it on. The name and the window are separate things: M8011 runs
// AbreModelo115 and is offered only if the window M115 exists.
EntradaMando operacion(const char *clave, const char *nombre, const char *ventana = "", bool puntero = false)
{
    EntradaMando e;
    e.clave = QString::fromUtf8(clave);
    e.tipo = T::Operacion;
    e.objetivo = QString::fromUtf8(nombre);
    e.ventana = QString::fromUtf8(ventana);
    e.puntero = puntero;
    return e;
}

// Takes the name of an address setting, such as "Noticias", not an address. The pointer must be
// cleared by hand because the struct starts with it on.
EntradaMando web(const char *clave, const char *direccion)
{
    EntradaMando e;
    e.clave = QString::fromUtf8(clave);
    e.tipo = T::Web;
    e.objetivo = QString::fromUtf8(direccion);
    e.puntero = false;
    return e;
}

// Row order has no effect on the lookup, but keys must be unique: the index keeps the last row of
// a repeated key and the earlier one could no longer be found.
QList<EntradaMando> construye()
{
    QList<EntradaMando> t;
    // File menu.
    EntradaMando empresas = modal("M1010", "EMPRESA");
    empresas.despues = QStringLiteral("RellenaComboEmpresas");
    t << empresas << modal("M1011", "Almacenes") << modal("M1012", "FAMILIAS") << modal("M1013", "MANTART", false)
      << modal("M10131", "AsistenteRegularizacionStocks") << modal("M1014", "TIPCLIENT")
      << modal("M10151", "Clientes") << modal("M10152", "ACTUPERIODO") << modal("M1016", "Representantes")
      << modal("M1017", "Proveedores") << modal("M1018", "FABRICANTES") << modal("M1019", "cuentas")
      << modal("M1020", "Zonas") << modal("M1021", "POSTAL") << modal("M10221", "FPAGO")
      << modal("M10222", "Divisas") << modal("M10223", "TIPCARTERA") << modal("M10224", "Bancos");
    EntradaMando irpf = modal("M10231", "TIVAS");
    // Both tax rows open the same window, TIVAS, and differ by this mode: 2 shows withholding
    // rates for M10231, 1 shows VAT/IGIC rates for M10232.
    irpf.modoImpuesto = 2;
    EntradaMando iva = modal("M10232", "TIVAS");
    iva.modoImpuesto = 1;
    t << irpf << iva << modal("M10233", "HACIENDA") << modal("M1024", "IDIOM")
      << operacion("M1025", "CIERROELPROGRAMA");
    // Production and contacts.
    t << operacion("M2010", "ArrancaProduccion") << operacion("M2020", "ArrancaRezize")
      << operacion("M3010", "ArrancaContactos");
    // Sales.
    t << documento("M4010", "CICLOVEN") << documento("M4020", "IMFAC", "PRES") << documento("M4030", "IMFAC", "PEDI")
      << documento("M4040", "IMFAC", "ALBA") << documento("M4051", "IMFAC", "FACT") << documento("M4052", "FAUTO")
      << documento("M4060", "IMFAC", "DEVO") << documento("M4070", "cartera")
      << modal("M4091", "AsistenteAbonoRecibos") << programa("M4080", "TELDROVAN", true)
      << modal("M4090", "ComiRepresent");
    // Purchases.
    EntradaMando carteraProveedores = documento("M5050", "cartera");
    // M5050 opens the same window as M4070. This row asks for page 5, the suppliers' portfolio,
    // while M4070 keeps -1 and so sets no page.
    carteraProveedores.paginaCartera = 5;
    t << documento("M5010", "IMFAC", "CPED") << documento("M5020", "IMFAC", "CALB")
      << documento("M5031", "IMFAC", "CFAC") << documento("M5032", "GASTOS") << operacion("M5040", "AvisaDevolucionProveedores")
      << carteraProveedores;
    // Technical service, listings, taxes.
    t << operacion("M6010", "ArrancaServicioTecnico") << modal("M6020", "GARANTIAS")
      << documento("M7010", "ListImp", "", false) << operacion("M8011", "AbreModelo115", "M115")
      << operacion("M8012", "AbreModelo180", "MOD180") << operacion("M8021", "AbreModelo300", "M300");
    // Preferences.
    EntradaMando usuarios = modal("M9011", "CONTROLUSU");
    usuarios.soloAdministrador = true;
    t << modal("M9010", "OPCIONES") << usuarios << programa("M9020", "control.exe", true);
    // Utilities.
    t << modal("Tool163", "MantenimientoEtiquetas", false) << modal("M9024", "PARACHEQUE")
      << modal("M9016", "asiscambio") << modal("M90181", "impdocus") << modal("M90182", "exportdocus")
      << modal("M90183", "exportdamb") << modal("M9025", "TRASPASOVQ")
      << operacion("M90171", "ConvierteAEuros", "ConversorEuros")
      << operacion("M90172", "ConvierteAPesetas", "ConversorEuros") << operacion("M9021", "ArrancaRespaldo")
      << operacion("M9019", "ReparaBasesDatos", "REPARABASE") << programa("G19", "VISDATA.EXE", false, true)
      << modal("M9022", "CALC") << modal("M9023", "CALCNIF") << programa("M9015", "netwatch.exe", true)
      << programa("UTI9", "CDPLAYER.EXE", false);
    // Help.
    EntradaMando ayuda;
    // No builder covers the help kind, so the row is filled by hand and keeps the default busy
    // pointer.
    ayuda.clave = QStringLiteral("M10013");
    ayuda.tipo = T::Ayuda;
    ayuda.objetivo = QStringLiteral("html\\Principal.htm");
    t << modal("M10010", "ACERCA") << web("M100112", "Inicio") << web("M100113", "Consultas")
      << web("M100114", "Noticias") << operacion("M100115", "UPDATADOR", "", true) << modal("M10012", "HOTLINE")
      << ayuda << programa("A0000809", "WUPDMGR.EXE", false);
    // Point of sale: no row touches the pointer.
    t << programa("ConfigTickets", "Zunt", false, false, devices::EstiloVentana::Minimizada)
      << modal("CambioPrecios", "AsisPrecios", false) << modal("Ofertas", "AsisOfertas", false)
      << modal("Dispositivos", "MantDispositivos", false) << modal("Grupos", "AsisGrupos", false)
      << modal("Cajas", "Cajas", false) << modal("Movimientos", "GrupMovimientos", false)
      << operacion("Ticket", "ArrancaTerminal");
    // The properties drop-down.
    for (const char *k : {"AccDirec", "IniComercio", "MostConsej", "SesiRemot", "ReproSoni", "AvisDatNo", "DocuListas"})
        t << operacion(k, "AlternaOpcion");
    t << operacion("EliTapiz", "EliminaTapiz") << modal("PropTorvex", "OPCIONES");
    // Borrowed pop-up menus, the shop indicator's menu and the shortcut menu.
    t << operacion("borrar", "MenuEliminarLinea") << operacion("añadedoc", "MenuAnadirLinea")
      << operacion("careliminar", "MenuCarteraEliminar")
      << operacion("carpagada", "MenuCarteraPagada") << operacion("carfiltro", "MenuCarteraFiltro");
    // Gives the keys car1libre to car15libre. All fifteen rows name the same operation, so the row
    // does not tell which destination was picked; only the key does.
    for (int i = 1; i <= 15; ++i) {
        // The array must be a named variable: constData points into it, and operacion reads those
        // bytes before the array goes away at the end of the turn.
        const QByteArray k = "car" + QByteArray::number(i) + "libre";
        t << operacion(k.constData(), "MenuCarteraDestino");
    }
    t << operacion("menuconec", "COMERCIOELECTRONICO") << operacion("menudescon", "DesconectaTienda")
      << operacion("mnuanade", "AnadeAcceso");
    return t;
}

} // namespace

const QList<EntradaMando> &TablaMando()
{
    // A static local is built once, at the first call, and is returned by reference, so callers
    // share the same rows instead of copying them.
    static const QList<EntradaMando> tabla = construye();
    return tabla;
}

const EntradaMando *BuscaEntradaMando(const QString &clave)
{
    // Holds positions, not copies of the rows. Building it calls TablaMando, so the table always
    // exists before its index, whichever function is called first.
    static const QHash<QString, qsizetype> indice = [] {
        QHash<QString, qsizetype> h;
        const QList<EntradaMando> &t = TablaMando();
        for (qsizetype i = 0; i < t.size(); ++i)
            h.insert(t[i].clave, i);
        return h;
    }();
    const auto it = indice.constFind(clave);
    // The pointer goes into the shared table: the caller must test it for null and must not delete
    // it.
    return it == indice.cend() ? nullptr : &TablaMando()[*it];
}

} // namespace torvex::session
