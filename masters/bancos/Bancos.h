#pragma once

#include "masters/marco/VentanaMaestro.h"

#include <optional>

#include <QHash>

class QLabel;
class QTabWidget;

namespace torvex::masters {

class TablaMaestra;

// The company's bank entities (ENTIDAD): address, the company's account at
// the bank, the six ledger accounts, the risk granted, the discount
// conditions and the presenter and issuer of remittance files. The code
// drives the window: the tabs open once it has its four digits. Saving an
// entity makes sure its ledger accounts are in the chart of accounts, in
// the same unit of work.
class Bancos : public VentanaMaestro
{
    Q_OBJECT
public:
    explicit Bancos(QWidget *padre = nullptr);

    static const TablaMaestra &Tabla();

    bool Lee() override;          // LEERENTIDADES
    Grabacion Escribe() override; // ESCRIBEENTIDADES
    void Borra() override;        // BORRAENTIDADES
    void Limpia() override;       // LIMPIAENTIDADES

    // Proposes the ledger accounts of a code that has no entity, in the
    // account boxes that are empty.
    void calculacuenta();
    // The town of a known postal code.
    void LEERPOST();
    // A postal code the shared table lacks is taught with its town.
    void GUARDAPOST();

    QTabWidget *SSTab1() const { return SSTab1_; }
    // A box or label of the window by its name ("Text12", "Label30").
    QWidget *Control(const QString &nombre) const { return controles_.value(nombre); }

protected:
    void Orden(Comando c, Origen o) override;
    void AlEntrarCodigo() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construyePestanas();
    void habilitaPestanas();
    void buscaCodigoPostal();
    QString texto(const char *control) const;

    QTabWidget *SSTab1_;
    QHash<QString, QWidget *> controles_;
    QHash<QObject *, int> ultimos_; // the last box of each tab, with that tab
    // What the postal code's box held when it was looked up as the user
    // left it, typed into: leaving it so looks nothing up again.
    std::optional<QString> postalAlSalir_;
};

} // namespace torvex::masters
