#pragma once

#include "platform/report/ControlCodigoBarras.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace torvex::data {
struct DisenoEtiqueta;
}

namespace torvex::ui {
class CommandBar;
class FlexGrid;
} // namespace torvex::ui

namespace torvex::reports {

class MuestraEtiqueta;

// Prints barcode labels of articles on a sheet of labels: the lines of the
// purchase delivery note just saved, or articles added one by one from the
// listings window (OrigenEtiquetas says which), each with its count of labels
// and what its labels show. Nothing it shows is stored.
class ConfiguradorImpresionCodigosBarras : public QWidget
{
    Q_OBJECT
public:
    // Grid columns.
    enum Columna {
        ColCodigo = 0,
        ColCodBarras = 1,
        ColPrecio = 2,
        ColArticulo = 3,
        ColEtiquetas = 4,
        ColImprimir = 5,
        ColConCodigo = 6,
        ColConDescripcion = 7,
        ColConPrecio = 8,
        ColTarifa = 9
    };

    explicit ConfiguradorImpresionCodigosBarras(QWidget *padre = nullptr);

    // The steps the window's commands and events run, open to the tests.
    void RellenaListaEtiquetas();
    void Combo1_Click();
    bool TodasMarcadas(int columna) const;
    void AgregaLineaArticulo(const QString &codigo);
    void BuscaYAgregaArticulo();
    void EliminaLineaActual();
    QString ListaTarifasArticulo(int fila) const;
    // The print run on the chosen layout from the start label.
    void ImprimirEtiquetas();
    // True, after saying why, when printing cannot start.
    bool FaltanDatosImpresion();

    QString ClaveEtiquetaElegida() const { return claveElegida_; }
    int DecimalesPrecio() const { return decimalesPrecio_; }

private:
    void Form_Load();
    void CargaLineasAlbaranCompra();
    void PreparaDesdeListados();
    void ColocaJuntoA(QWidget *panel, bool aLaDerecha);
    void PreparaColumnas(bool listados);
    void MarcaColumna(int columna, bool marcada);
    void EdicionSegunCelda();
    void DobleClic();
    void PulsaBotonDerecho();
    void PonConsejo();
    void AbreMantenimiento();
    QString FormateaPrecio(double precio) const;
    bool PreparaCodigoBarras(int fila);
    void PreparaEtiqueta(int fila, const data::DisenoEtiqueta &diseno);

    QString origen_;
    QString claveElegida_;
    int decimalesPrecio_ = 2;

    QWidget *SSPanel1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QToolButton *cmdMantenimiento = nullptr;
    QLineEdit *txtEtiquetaInicial = nullptr;
    ui::FlexGrid *vsFlexGrid1 = nullptr;
    ui::CommandBar *barracomandos = nullptr;
    ui::CommandBar *POP = nullptr;
    MuestraEtiqueta *BarCode = nullptr;
};

} // namespace torvex::reports
