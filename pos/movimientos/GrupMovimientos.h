#pragma once

#include "pos/comun/VentanaTPV.h"

#include <optional>

class QLineEdit;
class QRadioButton;
class QToolButton;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::pos {

// The cash-movement groups of the open company (GRUPOS of Movimientos.mdb):
// code, description, ledger sub-account and whether the group puts cash in
// or takes it out; below them every cash movement the terminals recorded,
// with the net total.
class GrupMovimientos : public VentanaTPV
{
    Q_OBJECT
public:
    explicit GrupMovimientos(QWidget *padre = nullptr);

    void LeeGrupoMovimiento(const QString &codigo);
    void ConfiguraRejaMovimientos();
    void CargaMovimientos();

    QLineEdit *Text1, *Text2, *Text3;
    QRadioButton *Option1[2];
    QToolButton *Picture4;
    ui::FlexGrid *VSMOVI;

protected:
    void Orden(Comando c) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    QWidget *CampoInicial() const override;

private:
    void nuevo();
    void graba();
    void borra();
    void buscaGrupo();

    // The group as read, so that a save never overwrites what another
    // workstation stored since; nothing when the code was new.
    QString leido_;
    std::optional<QVariantList> cargado_;
};

} // namespace torvex::pos
