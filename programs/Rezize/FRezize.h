#pragma once

#include "platform/ui/LecturaCifras.h"
#include "programs/Rezize/GeneradorRezize.h"

#include <QSet>

#include <functional>
#include <QWidget>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;

namespace torvex::ui {
class FlexGrid;
class SideBar;
}

namespace torvex::rezize {

// The article generator: family, base article and description (step 0),
// sizes (step 1) and colours (step 2); then the variants in the result grid
// F with the tariffs of its current row in Tar, stored or deleted again.
class FRezize : public QWidget
{
    Q_OBJECT
public:
    explicit FRezize(QWidget *padre = nullptr);

    double PasoAsistente = 0;

    void QUEVEO();
    void LeerFamilias();
    void LimpiaAsistente();
    void PreparaRejillaResultado();
    void PreparaRejillaTarifas();
    void PreparaRejillaRezize();
    void PreparaRejillaColores();
    void LeerColores();
    static qint32 LeeValorColor(const QString &codigo);
    void GeneraArticulos();
    void GrabaArticulosGenerados();
    void BorraArticulosGenerados();
    // Removes the current data row of T or C (the pop-up menus' "&Eliminar").
    void EliminaFilaActual(ui::FlexGrid *rejilla);

    QString ListaColores() const { return listaColores_; }
    // The codes the generation stored, which it may update and delete.
    const QSet<QString> &Propios() const { return propios_; }
    EntradaGeneracion Entrada() const;

    ui::FlexGrid *T() const { return T_; }
    ui::FlexGrid *C() const { return C_; }
    ui::FlexGrid *F() const { return F_; }
    ui::FlexGrid *Tar() const { return Tar_; }
    QAction *Herramienta(const QString &nombre) const;
    ui::SideBar *Metodos() const { return SSListBar1_; }

signals:
    // The families window is asked for; the main window shows it.
    void PideFamilias();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void alHerramienta(const QString &nombre);
    void familiaEntra();
    // The family or base article typed, filled out, as its box is left;
    // false keeps the box (an article that does not exist).
    bool familiaTomada(const QString &codigo);
    bool articuloTomado(const QString &codigo);
    bool buscaArticulo();
    void compruebaCabecera();
    void eligeMetodo();
    void buscaFamilia();
    void buscaArticuloEnLista();
    // The lookup dialog for the kind; `elegido` gets the chosen code.
    void buscaEnLista(int tipo, const std::function<void(const QString &)> &elegido);
    void tallaEditada(int fila);
    void colorEditado(int fila, int col);
    // The text being typed in a row of T or C, refused (with the reason
    // told) when the generation could not use it or another row has it.
    bool tallaAceptada(int fila);
    bool colorAceptado(int fila, int col);
    void avisa(const QString &texto) const;
    // The families' codes, to find the one the families window added.
    QStringList codigosFamilias() const;
    void familiaAnadida(const QStringList &antes);
    // The tariff columns share the grid's width.
    void anchoTarifas();
    void tarifaEditada(int fila, int col);
    // What a tariff's margin takes: a percentage with no top but the price
    // it gives, which stays below what is kept.
    ui::TipoCifra tipoMargen() const;
    // The cost a tariff's halves follow, as the company says: the base
    // article's average or last cost; nothing when it follows none.
    std::optional<double> costeDeTarifa() const;
    void filaDeResultado();
    void menuRejilla(ui::FlexGrid *rejilla, const QString &titulo, Qt::MouseButton boton);
    void habilita(std::initializer_list<const char *> nombres, bool on);
    bool metodoIncremental() const;

    QToolBar *ActiveBar1_;
    QComboBox *impresoras_;
    QFrame *SSPanel1_;
    QLineEdit *Text1_, *Text6_, *Text7_, *Text8_, *Text2_;
    QToolButton *Picture3_, *Picture4_, *familias_;
    ui::SideBar *SSListBar1_;
    QWidget *pasos_;
    QFrame *SSPanel2_, *SSPanel3_, *Picture2_, *SSPanel4_, *Picture5_;
    QLineEdit *Text3_, *Text4_, *Text5_;
    QLabel *Label11_;
    ui::FlexGrid *T_, *C_, *F_, *Tar_;
    QString listaColores_;
    QSet<QString> propios_;
    // The base article the generated rows copy: its costs are theirs.
    ArticuloBase base_;
    bool rellenando_ = false;
};

} // namespace torvex::rezize
