/*
 * Maintains the zones on top of VentanaConNotas, adding a check for repeated names and a lookup
 * that empties the window before it opens. The base class's Escribe calls PuedeGrabar here before
 * storing, and busca loads the chosen code through the base class's Lee. The value held in
 * session::busqueda() decides whether returning to the code box clears the window.
 */
#include "masters/tablas/Zonas.h"

#include "data/companias/Zonas.h"
#include "data/maestros/Clientes.h"
#include "masters/marco/PiezasMaestro.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "session/busqueda/ValoresBusqueda.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace torvex::masters {

namespace {

DatosMaestro datos()
{
    DatosMaestro d;
    d.formulario = QStringLiteral("Zonas");
    d.titulo = QStringLiteral("  Mantenimiento de Zonas");
    d.grupo = QStringLiteral("ZONAS");
    d.claveNuevo = QStringLiteral("NUEVA");
    d.tipoBusqueda = 9;
    d.plantilla = QStringLiteral("indice de zonas.rpt");
    d.tituloListado = QStringLiteral("Indice de zonas");
    d.bases = {QStringLiteral("zonas.mdb"), QStringLiteral("Imagenes.mdb")};
    d.paginaAyuda = QStringLiteral("html\\torv3xdf.htm");
    d.tituloMensajes = QStringLiteral("TorVex.- Mantenimiento de Zonas");
    d.claseCodigo = QStringLiteral("zona");
    d.avisoSinCodigo = QStringLiteral("Escriba el código de la zona antes de grabar.");
    d.preguntaBorrado = QStringLiteral("Está a punto de eliminar la zona seleccionada. ¿Desea continuar?");
    d.avisoEnUso = QStringLiteral("Hay clientes de esta zona: no se puede eliminar mientras los tenga.");
    return d;
}

} // namespace

const TablaMaestra &Zonas::Tabla()
{
    // Built on the first call and kept until the program ends, as the base class holds a reference
    // to it. The last argument names the clients' field that holds a zone code.
    static const TablaMaestra t(&data::RsZONATAB, QStringLiteral("ZONASINDICE"), QStringLiteral("ZONCODIGO"),
                                {QStringLiteral("ZONDESCRIPCION"), QStringLiteral("ZONampli")},
                                {{&data::BaseClientes, QStringLiteral("ClientesTabla"), QStringLiteral("ZonaCodigo")}});
    return t;
}

// The three field names must match those in Tabla(). The code box takes 10 characters instead of
// the default 4.
Zonas::Zonas(QWidget *padre)
    : VentanaConNotas(datos(), {"ZONCODIGO", "ZONDESCRIPCION", "ZONampli", 10, QStringLiteral("Nombre")}, Tabla(), padre)
{
    // This lookup clears the window first, which the frame's does not.
    disconnect(Picture1_, nullptr, this, nullptr);
    // Must come after the disconnect, which drops every connection from the button to this window
    // and would take this one too.
    connect(Picture1_, &QToolButton::clicked, this, [this] { busca(); });
    ExigeCodigo(Text3_);
    for (QLineEdit *caja : {Text1_, Text2_}) {
        QPalette p = caja->palette();
        p.setColor(QPalette::Base, Qt::white);
        caja->setPalette(p);
    }
    Carga();
}

bool Zonas::PuedeGrabar(const QString &codigo)
{
    if (codigo.isEmpty())
        return false;
    // Two zones never share a name: say which zone has it, and keep what was typed.
    try {
        data::RsZONATAB->setIndex(QStringLiteral("zonasindial"));
        data::RsZONATAB->Seek(QStringLiteral("="), {Text2_->text()});
        if (data::RsZONATAB->noMatch())
            return true;
        const QString otra = data::RsZONATAB->value(QStringLiteral("ZONCODIGO")).toString();
        // The zone found may be the one being saved, which must be allowed to keep its name. Case
        // is ignored, so saving "n1" over a stored "N1" passes.
        if (otra.compare(codigo, Qt::CaseInsensitive) == 0)
            return true;
        ui::dialogos().MsgBox(
            QStringLiteral("La zona %1 ya tiene ese nombre: dos zonas no pueden llamarse igual.").arg(otra),
            ui::vbExclamation, Datos().tituloMensajes);
    } catch (const dao::Error &e) {
        AvisaError(e);
    }
    // Reached after a name clash or a failed check. The code is not empty here, so Escribe reports
    // Rechazado and the boxes keep their text.
    return false;
}

void Zonas::AlEntrarCodigo()
{
    // A zone just picked in the lookup stays on screen when the user comes
    // back to its code; the next lookup forgets it.
    if (session::busqueda().ValorSeleccionado.trimmed().isEmpty())
        Limpia();
}

bool Zonas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Text1_ && evento->type() == QEvent::MouseButtonDblClick)
        Limpia();
    // The event is still passed on after clearing, so the box handles the double click as usual.
    return VentanaConNotas::eventFilter(objeto, evento);
}

void Zonas::busca()
{
    // Clearing comes first, so a lookup left without a choice ends with an empty window.
    Limpia();
    const QString codigo = EligeEnBusqueda(Datos().tipoBusqueda, this).trimmed();
    if (codigo.isEmpty())
        return;
    Text1_->setText(codigo);
    // A chosen code that can no longer be read stays in its box as a new record.
    FijaNuevo(!Lee());
    activateWindow();
    Text2_->setFocus();
}

} // namespace torvex::masters
