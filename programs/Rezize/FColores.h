#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;

namespace torvex::ui {
class SideBar;
}

namespace torvex::rezize {

// The colours of the company: a two-digit code (the next free one is
// proposed), a description and a colour chosen in the colour dialog.
class FColores : public QDialog
{
    Q_OBJECT
public:
    explicit FColores(QWidget *padre = nullptr);

    void LimpiaColor();
    void BuscaColor();
    // False when nothing could be stored.
    bool GrabaColor();
    void BorraColor();
    void EligeColor();
    void BuscaEnLista();
    void Comando(const QString &clave);

    QLineEdit *Text1() const { return Text1_; }
    QLineEdit *Text2() const { return Text2_; }
    qint32 Color() const { return color_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void pintaMuestra();
    // The code typed, filled out, as its box is left: looked up, or refused
    // (said why) when no colour can have it.
    bool codigoTomado();
    void rechazaCodigo(const QString &motivo);

    QLineEdit *Text1_, *Text2_;
    QLabel *Label3_;
    QToolButton *lupa_, *paleta_;
    ui::SideBar *SSListBar1_;
    qint32 color_ = 0;
    QString propuesto_; // the code LimpiaColor proposed
};

// The colours lookup: every colour by code, its colour painted beside it;
// Enter in the search box keeps those whose description holds the text.
// The chosen code goes to the lookup's result.
class ListaColores : public QDialog
{
    Q_OBJECT
public:
    explicit ListaColores(QWidget *padre = nullptr);
    void Carga(const QString &texto = QString());
    void Elige(int fila);
    static QString Muestra(QWidget *padre);

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QTableWidget *busi_;
    QLineEdit *Text1_;
};

} // namespace torvex::rezize
