#pragma once

#include <QString>

#include <array>

namespace torvex::session {

// Values of the main program's session that live beside torvex::sesion():
// the login's password form, the main window's flags and work space, the
// exit dialog's answer and the options of the open company.
struct EstadoSesion {
    // The one-way form of the password typed at the successful login; never
    // the password itself. Unlocks a hibernated main window.
    QString ClaveSesion;

    int VentanaHibernada = 0;
    int VentanaDocumentoCargada = 0;
    // Raised by the batch runs that drive the document window hidden: it is
    // loaded minimized, and its unload leaves the main window alone.
    int DocumentoEnSegundoPlano = 0;
    int CierreSinRestaurar = 0;
    int AvisoDatosNoGuardados = 0;
    int SuDocumentoEnListas = 0;
    QString SesionRemota; // "1", "0" or empty until first switched
    int RespuestaSalida = 0; // 0 leave, 1 close the session, 2 hibernate, 4 cancel
    int PeticionAnadirLinea = 0;
    int PeticionEliminarLinea = 0;
    QString ClaveBusqueda;

    // The main window's work space in twips, set once by its load.
    double EspacioTrabajoIzquierda = 0;
    double EspacioTrabajoArriba = 0;
    double EspacioTrabajoAncho = 0;
    double EspacioTrabajoAlto = 0;

    // Options of the open company, copied from its record; never cleared.
    std::array<int, 8> DigitosNivel{};
    double DecimalesCantidades = 0;
    double DecimalesPrecios = 0;
    double DecimalesImportes = 0;
    QString MascaraCantidades;
    QString MascaraPrecios;
    QString MascaraImportes;
    QString LogotipoEmpresa;
    QString TipoPrecioCoste;
    bool TipoPrecioCosteConValor = false;
    QString ActualizaPreciosVenta;
    QString MonedaBase;
    int BloqueoFacturasVenta = 0;
    int BloqueoFacturasCompra = 0;
    int OcultarArticulosObsoletos = 0;
};

EstadoSesion &estado();

} // namespace torvex::session
