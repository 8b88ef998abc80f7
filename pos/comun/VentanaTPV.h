#pragma once

#include "platform/dao/Recordset.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace torvex::ui {
class SideBar;
}

namespace torvex::pos {

// The lookup dialog for a kind, with the busy pointer: the code chosen, or
// "" when none was. The shared result is left empty.
QString EligeEnLista(int tipo, QWidget *padre);

// The shape the point-of-sale maintenance windows share: their controls on
// the left, the side bar with the commands on the right, the strip with the
// logo along the bottom, and the five command buttons, hidden, that keep
// their access keys. The window sees every key first: Enter moves to the
// next control as Tab does (a figure box is shown as its kind writes it
// first) and goes no further, except in grids and in the
// controls the window lets handle it themselves.
class VentanaTPV : public QWidget
{
    Q_OBJECT
public:
    enum Comando { Nuevo, Grabar, Borrar, Listado, Salir };

    // The title of the windows' messages.
    static QString TituloMensajes();

    ui::SideBar *SSListBar1() const { return barra_; }
    QPushButton *Boton(Comando c) const { return botones_[c]; }
    QLabel *imgob() const { return imgob_; }
    QLabel *BAJO() const { return bajo_; }

    // Runs a command as its button does.
    void Ejecuta(Comando c);

protected:
    // `grupo` is the side bar's group, `bajo` the strip's caption and `tema`
    // the window's help page.
    VentanaTPV(const QString &nombre, const QString &grupo, const QString &bajo, const QString &tema,
               QWidget *padre);
    ~VentanaTPV() override;

    // Where the window lays out its own controls.
    QWidget *AreaDatos() const { return datos_; }

    // New, Save, Delete and Listing; Salir closes the window.
    virtual void Orden(Comando c) = 0;

    // A control whose own Enter handling runs.
    void DejaPasarEnter(QWidget *control) { pasanEnter_.insert(control); }

    // Tells the user, under the windows' title, which field a text does
    // not fit; `etiquetas` names the fields as the window shows them.
    // False when one does not fit.
    bool CabeEnCampos(const dao::RecordsetRef &rs, const QVariantMap &valores,
                      const QHash<QString, QString> &etiquetas);

    // Stores the row of a code from the values given (fields the table
    // lacks are passed over), edited against `leida`, the row as the window
    // read it (nothing: the code was new): a row another workstation stored
    // since is not overwritten, the open-terminals guard is asked before an
    // existing row changes, and every refusal is told (`que` names the
    // record: "la caja"). True when stored.
    bool GrabaFila(const dao::RecordsetRef &rs, const QString &indice, const QString &codigo,
                   const std::optional<QVariantList> &leida, const QVariantMap &valores, const QString &que);

    QString Busca(int tipo) { return EligeEnLista(tipo, this); }
    // A maintenance window of the catalogue, modally, with the busy pointer.
    void AbreVentana(const QString &nombre);
    // The report dialog with the parameters given; entries of InformeBases from 1.
    void Imprime(const QString &plantilla, const QString &titulo, const QStringList &bases);

    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool event(QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    // The box the keys go to when the window first shows (its code); none:
    // wherever the focus falls.
    virtual QWidget *CampoInicial() const { return nullptr; }

private:
    void alPulsarLateral(const QString &clave);

    QWidget *datos_;
    ui::SideBar *barra_;
    QLabel *bajo_;
    QLabel *imgob_;
    QPushButton *botones_[5] = {};
    QString tema_;
    QSet<QWidget *> pasanEnter_;
    bool centrada_ = false;
};

// The hourglass (or another pointer) while it lives.
class Puntero
{
public:
    explicit Puntero(Qt::CursorShape forma = Qt::WaitCursor);
    ~Puntero();
    Puntero(const Puntero &) = delete;
    Puntero &operator=(const Puntero &) = delete;
};

// A stored value as a box shows it: nothing for no value; a number with
// every digit it needs, no exponent and the system's decimal separator (a
// ledger account is a number in some tables).
QString TextoDeValor(const QVariant &v);

// The value of the number a text starts with (blanks before it skipped), 0
// when it starts with none: "3 copias" is 3.
double NumeroInicial(const QString &texto);

} // namespace torvex::pos
