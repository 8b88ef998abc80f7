/*
 * Loads, saves, deletes and lists the records of one code table, with the table, fields, widths
 * and messages all taken from config_. A derived window draws the list in MuestraLista and hands
 * the chosen code to EligeDeLista, which loads it into the boxes. FijaNuevo notes whether the code
 * on screen was found, and Escribe passes that state to the table with the record. A completed
 * save or deletion empties the boxes and reads the list again.
 */
#include "masters/tablas/VentanaConLista.h"

#include "masters/marco/PiezasMaestro.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Toma.h"

#include <QApplication>
#include <QLineEdit>

namespace torvex::masters {

namespace {

// The code is used exactly as typed: never filled out.
DatosMaestro codigoTalCual(DatosMaestro d)
{
    d.codigoTalCual = true;
    return d;
}

} // namespace

// config.tabla must not be null and must outlive the window, which keeps the pointer. The list is
// not filled here: MuestraLista and OlvidaEleccion are pure virtual and cannot be called until the
// derived class is built.
VentanaConLista::VentanaConLista(DatosMaestro datos, Config config, QWidget *padre)
    : VentanaMaestro(codigoTalCual(std::move(datos)), padre), config_(std::move(config))
{
    const auto caja = [this](const char *nombre) {
        auto *c = new QLineEdit(AreaCampos());
        c->setObjectName(QString::fromLatin1(nombre));
        QPalette p = c->palette();
        p.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
        c->setPalette(p);
        return c;
    };
    Text1_ = caja("Text1");
    Text2_ = caja("Text2");
    Text3_ = caja("Text3");
    FijaCajas(Text1_, nullptr, Text2_);
    Text1_->setMaxLength(config_.anchoCodigo);
    ui::LeeTexto(Text3_);
    LimitaEntrada(Text2_, config_.anchoNombre, config_.etiquetaNombre, config_.tituloAvisos);
    LimitaEntrada(Text3_, config_.anchoOtro, config_.etiquetaOtro, config_.tituloAvisos);
    setTabOrder(Text1_, Text2_);
    setTabOrder(Text2_, Text3_);
    FijaTabla(*config_.tabla);
}

void VentanaConLista::muestra(QLineEdit *caja, int ancho, const QString &texto)
{
    // A longer value another window stored is shown whole, never cut.
    caja->setMaxLength(std::max<int>(ancho, int(texto.size())));
    // Must follow setMaxLength, since a QLineEdit cuts text to its current limit. With a width of
    // 30, a stored name of 42 characters raises the limit to 42.
    caja->setText(texto);
}

// A code that is not found returns false before any box is touched, so the text typed for a new
// record stays.
bool VentanaConLista::Lee()
{
    const auto r = config_.tabla->Lee(Text1_->text());
    if (!r)
        return false;
    Text1_->setText(r->value(config_.tabla->CampoCodigo()).toString());
    muestra(Text2_, config_.anchoNombre, r->value(config_.campoNombre).toString());
    muestra(Text3_, config_.anchoOtro, r->value(config_.campoOtro).toString());
    return true;
}

VentanaMaestro::Grabacion VentanaConLista::Escribe()
{
    const QString nombre = Text2_->text();
    // A leading space is enough to refuse the name, so " Madrid" fails just like an empty box.
    // isEmpty must come first because front() needs at least one character.
    if (nombre.isEmpty() || nombre.front() == u' ' || nombre.front() == QChar(0)) {
        ui::dialogos().MsgBox(config_.avisoEnBlanco, ui::vbInformation, config_.tituloAvisos);
        Text2_->setFocus(); // what was typed stays
        return Grabacion::Rechazado;
    }
    // The code is trimmed for this test only; the record below takes it as typed, spaces included.
    if (Text1_->text().trimmed().isEmpty()) {
        ui::dialogos().MsgBox(config_.avisoSinCodigo, ui::vbInformation, config_.tituloAvisos);
        return Grabacion::Rechazado;
    }
    const TablaMaestra::Registro r{{config_.tabla->CampoCodigo(), Text1_->text()},
                                   {config_.campoNombre, nombre},
                                   {config_.campoOtro, Text3_->text()}};
    if (!CabeEnCampos(*config_.tabla, r,
                      {{config_.campoNombre, config_.etiquetaNombre}, {config_.campoOtro, config_.etiquetaOtro}}))
        return Grabacion::Rechazado;
    {
        PunteroOcupado ocupado;
        try {
            // EsNuevo() holds the result of the last reading of the code, set on leaving its box
            // or on choosing from the list.
            config_.tabla->Graba(r, EsNuevo());
        } catch (const dao::Error &e) {
            AvisaError(e);
            return Grabacion::Rechazado;
        }
        RellenaLista();
    }
    // Comes after the refill so that OlvidaEleccion acts on the new list.
    Limpia();
    Text1_->setFocus();
    return Grabacion::Grabado;
}

void VentanaConLista::Borra()
{
    QApplication::beep();
    const QString codigo = Text1_->text();
    // RellenaLista leaves out codes by this same test, so a code that cannot be listed is not
    // deleted here either.
    if (ValorInicial(codigo) == 0) {
        Text1_->setFocus();
        return;
    }
    if (ui::dialogos().MsgBox(config_.preguntaBorrado, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                              config_.tituloPregunta) != ui::vbYes) {
        Text1_->setFocus();
        return;
    }
    // With no name on screen only the notice is shown and the table is not touched, but the window
    // is still cleared and the list read again.
    if (Text2_->text().isEmpty()) {
        ui::dialogos().MsgBox(config_.avisoBorrar, ui::vbInformation, config_.tituloAvisoBorrar);
    } else {
        const std::optional<bool> enUso = config_.tabla->EnUso(codigo);
        // An empty result means the check itself failed. It counts as in use, so the record stays,
        // and the message says which of the two cases it was.
        if (enUso.value_or(true)) {
            ui::dialogos().MsgBox(enUso ? config_.avisoEnUso
                                        : QStringLiteral("No se ha podido comprobar si otros registros usan el código ") +
                                              codigo.trimmed() + QStringLiteral(": no se elimina."),
                                  ui::vbExclamation, config_.tituloAvisos);
            Text1_->setFocus();
            return;
        }
        try {
            config_.tabla->Borra(codigo);
        } catch (const dao::Error &e) {
            AvisaError(e);
            Text1_->setFocus();
            return;
        }
    }
    Limpia();
    RellenaLista(); // a deleted code leaves the list at once
    Text1_->setFocus();
}

void VentanaConLista::Limpia()
{
    limpiaCampos();
    // A new record is none of the list's.
    OlvidaEleccion();
}

void VentanaConLista::limpiaCampos()
{
    Text1_->clear();
    // Puts back the widths that muestra may have raised for a long stored value, so the next
    // record is held to the configured limits.
    for (auto [caja, ancho] : {std::pair{Text2_, config_.anchoNombre}, std::pair{Text3_, config_.anchoOtro}}) {
        caja->clear();
        caja->setMaxLength(ancho);
    }
    FijaNuevo(true);
}

// Walks the table's own recordset in the list's index and leaves it past the last row, so callers
// cannot count on its current record afterwards.
void VentanaConLista::RellenaLista()
{
    Elementos elementos;
    dao::RecordsetRef &rs = config_.tabla->Recordset();
    try {
        rs->setIndex(config_.indiceLista);
        // MoveFirst fails on an empty recordset, hence the count first.
        if (rs->recordCount() > 0) {
            for (rs->MoveFirst(); !rs->eof(); rs->MoveNext()) {
                const QVariant codigo = rs->value(config_.tabla->CampoCodigo());
                const QVariant nombre = rs->value(config_.campoLista);
                // Codes that are no number, and rows without a name, are not listed.
                if (codigo.isNull() || nombre.isNull() || ValorInicial(codigo.toString()) == 0)
                    continue;
                // Code 28001 with the name Madrid gives the pair "28001-Madrid" and "28001".
                elementos.push_back({codigo.toString() + QLatin1Char('-') + nombre.toString(), codigo.toString()});
            }
        }
    } catch (const dao::Error &) {
        // What was read so far is listed.
    }
    MuestraLista(elementos);
}

void VentanaConLista::EligeDeLista(const QString &codigo)
{
    // The list keeps showing what was chosen in it.
    limpiaCampos();
    Text1_->setText(codigo);
    // A code deleted elsewhere since the list was read is not found; it stays in its box and
    // counts as new.
    FijaNuevo(!Lee());
    Text2_->setFocus();
}

void VentanaConLista::Orden(Comando c, Origen o)
{
    switch (c) {
    case Comando::Nuevo:
        Limpia();
        Text1_->setFocus();
        return;
    case Comando::Listado: {
        // The list prints as stored: nothing on screen is saved first.
        PunteroOcupado ocupado;
        Imprime(Datos().plantilla, Datos().tituloListado, Datos().bases);
        return;
    }
    default:
        VentanaMaestro::Orden(c, o);
    }
}

void VentanaConLista::AlSalirCodigo()
{
    // The code is used exactly as typed: no zero-filling here.
    FijaNuevo(!Lee());
}

// Overridden to do nothing, so entering the name box leaves the three boxes as they are.
void VentanaConLista::AlEntrarDescripcion() {}

} // namespace torvex::masters
