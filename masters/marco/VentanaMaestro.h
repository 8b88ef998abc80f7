#pragma once

#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/Toma.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QStringList>

#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace torvex::dao {
class Error;
}

namespace torvex::masters {

class TablaMaestra;

// What a maintenance window is: its names, its lookup, its listing, its
// help page and the texts of its deletion.
struct DatosMaestro {
    QString formulario;          // "FABRICANTES"
    QString titulo;              // title panel: "  Mantenimiento de Fabricantes"
    QString grupo;               // side bar group
    QString claveNuevo = QStringLiteral("NUEVO");
    int tipoBusqueda = 0;        // lookup kind of the code
    QString plantilla;           // template in Informes: "indice de fabricantes.rpt"
    QString tituloListado;
    QStringList bases;           // files of the company folder, in the report's order
    bool basesEnPrograma = false; // the files are the program folder's, shared by every company
    QString paginaAyuda;         // "html\\torv8nub.htm"
    QString tituloMensajes;      // title of the window's messages
    QString preguntaBorrado;     // "¿...?" asked before deleting
    QString avisoEnUso;          // why a used record stays
    QString avisoSinCodigo = QString(); // Save with no code says this, when given
    // What the code names, as the user reads it ("fabricante"); the group's
    // name when not given.
    QString claseCodigo = QString();
    // The code is kept exactly as typed (a postal code): text, never filled out.
    bool codigoTalCual = false;
};

// The frame of the small maintenance windows: a four-character code box
// with its lookup button and the description box, the side bar and the
// hidden buttons with their access keys, Enter as the next field, the title
// panel with its light, and the commands New, Save, Delete, Listing, Help
// and Close. Each window gives its four operations: read, write, delete and
// clear.
class VentanaMaestro : public ui::MarcoMantenimiento
{
    Q_OBJECT
public:
    enum class Origen { Boton, Lateral };
    enum class Grabacion { Grabado, NadaQueGrabar, Rechazado };

    // The running program as the windows test it; empty: the executable's own.
    static QString NombrePrograma;
    static bool EnPrincipal();

    const DatosMaestro &Datos() const { return datos_; }
    QLineEdit *CajaCodigo() const { return codigo_; }
    QLineEdit *CajaDescripcion() const { return descripcion_; }
    QToolButton *BotonBusqueda() const { return buscar_; }
    QLabel *imgob() const { return imgob_; }
    bool LuzEncendida() const { return luz_; }
    // The code shown was not found by the last read: it is a new record.
    bool EsNuevo() const { return nuevo_; }

    // The four operations. Lee returns whether the code was found.
    virtual bool Lee() = 0;
    virtual Grabacion Escribe() = 0;
    virtual void Borra() = 0;
    virtual void Limpia() = 0;

protected:
    VentanaMaestro(DatosMaestro datos, QWidget *padre);

    // Sets the window's code box (with its lookup button) and description
    // box; the frame gives them their rules. The code box takes a code of
    // the box's width, filled out however it is left and then looked up
    // (AlSalirCodigo), once; the description takes free text.
    void FijaCajas(QLineEdit *codigo, QToolButton *buscar, QLineEdit *descripcion);
    // A field that cannot be entered while the code box is empty.
    void ExigeCodigo(QWidget *campo);
    // A control over which the light goes back to idle.
    void ApagaLuzSobre(QWidget *control);
    // Puts the window where the main window's work area is, and sets the
    // light's tooltip and the remote-session colours.
    void Carga();

    // A command, from its button or access key or from the side bar.
    virtual void Orden(Comando c, Origen o);
    // A side bar item of the window's own.
    virtual void OrdenPropia(const QString &clave);

    // The frame's commands.
    void NuevoCodigo();
    // New proposing the number of records plus one, moved on past codes
    // already taken.
    void NuevoCodigoContando();
    // Opened by a window that lacks a code, the window starts on it: the
    // code box gets the code another window left in CodigoACrear and, once
    // shown, the focus goes to the description, which reads it.
    void TomaCodigoPropuesto();
    // Stores the record shown, then prints the index with the given files
    // of the company folder (the window's own when none are given).
    void ImprimeIndice(std::optional<QStringList> bases = std::nullopt);
    // Prints a template of Informes over files of the company folder.
    void Imprime(const QString &plantilla, const QString &titulo, const QStringList &bases);
    void MuestraAyuda();
    void BuscaCodigo();

    // Code box and description box rules; windows that differ override them.
    virtual void AlEntrarCodigo();
    virtual void AlSalirCodigo();
    virtual void AlEntrarDescripcion();

    // The window's table, which New reads for the next code.
    void FijaTabla(const TablaMaestra &tabla) { tabla_ = &tabla; }

    // Deletes the code's record of the table, unless other records use it
    // or the user says no to the question.
    enum class Borrado { Hecho, NoExiste, Conservado };
    Borrado BorraRegistro(const TablaMaestra &tabla, const QString &codigo);
    // Stores the record (begun as new when the code was not found) and clears
    // the window; a text too long for its field or a write the table refuses
    // is told, and the window keeps what was typed.
    Grabacion GrabaRegistro(const TablaMaestra &tabla, const QMap<QString, QVariant> &registro,
                            const QHash<QString, QString> &etiquetas = {});
    // Deletes as BorraRegistro does, and clears the window unless the record stays.
    void BorraYLimpia(const TablaMaestra &tabla, const QString &codigo);
    // Tells the user why a write or deletion was refused.
    void AvisaError(const dao::Error &e);
    // False, after telling the user which field and its limit, when a text
    // of the record is longer than its field; `etiquetas` names the fields
    // as the window shows them.
    bool CabeEnCampos(const TablaMaestra &tabla, const QMap<QString, QVariant> &registro,
                      const QHash<QString, QString> &etiquetas = {});
    void FijaNuevo(bool nuevo) { nuevo_ = nuevo; }

    bool event(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void proponeDesde(QString propuesto);
    // The code box's kind, of the width the window left the box with.
    void declaraCodigo();

    void enciende(bool on);

    DatosMaestro datos_;
    QLineEdit *codigo_ = nullptr;
    QLineEdit *descripcion_ = nullptr;
    QToolButton *buscar_ = nullptr;
    QLabel *imgob_ = nullptr;
    const TablaMaestra *tabla_ = nullptr;
    QList<QWidget *> exigenCodigo_;
    QList<QWidget *> apaganLuz_;
    bool luz_ = false;
    bool nuevo_ = true;
    QString propuesto_;
    // The kind the frame gave the code box; a window that gave its own keeps it.
    std::optional<ui::TipoCodigo> codigoDeclarado_;
    // The code typed was looked up as the box was being left: its leaving
    // looks it up no more.
    bool buscado_ = false;
};

} // namespace torvex::masters
