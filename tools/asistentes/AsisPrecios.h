#pragma once

#include "tools/asistentes/MarcoAsistente.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTextEdit;

namespace torvex::ui {
class CommandBar;
class FlexGrid;
}

namespace torvex::tools {

// Changes the sale prices of many articles: by an amount or a percentage on
// the chosen tariffs, or new point-of-sale prices typed article by article.
class AsisPrecios : public MarcoAsistente
{
    Q_OBJECT
public:
    explicit AsisPrecios(QWidget *padre = nullptr);

    void cmdSiguiente_Click() override;
    void cmdAtras_Click() override;
    void MuestraPaso();
    void RellenaArticulos();
    void MuestraResumen();
    // The mode whose button is on: 0 amount, 1 percentage, 2 typed prices; -1 none.
    int Modo() const;
    ui::CommandBar *Menu() const { return menu_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construye();
    void InicializaRejas();
    void eligeModo(int indice);
    void rellenaPVP();
    void finaliza();
    void busca(QLineEdit *caja, int tipo);
    void opciones(const QString &clave);
    bool hayMarcados() const;

    QFrame *paso1_ = nullptr;
    QFrame *paso2_ = nullptr;
    QFrame *paso3_ = nullptr;
    QFrame *paso4_ = nullptr;
    QFrame *paso6_ = nullptr;
    std::array<QRadioButton *, 3> option1_{};
    QLineEdit *textImporte_ = nullptr;
    QLineEdit *textPorcen_ = nullptr;
    QLabel *label11_ = nullptr;
    QLabel *label6_ = nullptr;
    QLineEdit *arti1_ = nullptr;
    QLineEdit *arti2_ = nullptr;
    QLineEdit *fami1_ = nullptr;
    QLineEdit *fami2_ = nullptr;
    ui::FlexGrid *gridArticulos_ = nullptr;
    ui::FlexGrid *gridResumen_ = nullptr;
    ui::FlexGrid *gridPVP_ = nullptr;
    ui::CommandBar *menu_ = nullptr;
    std::array<QCheckBox *, 7> checks_{};
    QTextEdit *txtResumen_ = nullptr;
};

} // namespace torvex::tools
