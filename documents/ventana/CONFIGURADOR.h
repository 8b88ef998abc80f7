#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;

namespace torvex::dao {
class Recordset;
}
namespace torvex::ui {
class CommandBar;
class FlexGrid;
} // namespace torvex::ui

namespace torvex::documents {

// The column configurator: which columns of the lines grid each group of
// document kinds shows, kept in the column settings store. Fixed columns
// are shaded and cannot be hidden. "Salir" closes it with the document
// window to apply the stored layout of its own kind; Escape closes it
// without applying anything.
class CONFIGURADOR : public QDialog
{
    Q_OBJECT
public:
    // The rows take their names from the document's lines grid.
    CONFIGURADOR(const ui::FlexGrid &cuerpo, const QString &tipoDocumento, QWidget *padre = nullptr);

    // What one program's configurator looks like and which lines-grid
    // columns it lists; the store, the rows' rules and the commands are the
    // same for every program.
    struct Disposicion {
        QString nombre;            // the window's objectName
        QString titulo;            // the title panel
        QString rotulo;            // the explanation over the list
        int ancho = 0, alto = 0;   // twips
        int anchoNombre = 0;       // the "Columna" column, twips
        int anchoActivo = 0;       // the "Activo" column, twips
        QString barra, banda;      // the toolbar and its band
        QString restaurar, grabar, documento, salir; // tool names
        QString captionRestaurar, captionGrabar, captionSalir;
        QString ayudaRestaurar, ayudaGrabar, ayudaDocumento;
        bool grupoEnSuBanda = true; // the group list on a band of its own
        QList<int> columnas;
    };
    CONFIGURADOR(const Disposicion &d, const ui::FlexGrid &cuerpo, const QString &tipoDocumento,
                 QWidget *padre = nullptr);
    // The main program's look.
    static Disposicion DisposicionPrincipal();

    // Default marks in the grid; the store is not written.
    void RESTAURARPREDE();
    // Every row into the store under the selected group.
    void GUARDARCONFIGURACION();
    // The selected group's stored marks into the grid; a column without a
    // row keeps its mark.
    void LEERCONFIGURACION();

    // The lines-grid columns listed, in their rows' order.
    static const QList<int> &ColumnasListadas();
    // The group each kind selects ("" for proformas and returns to suppliers).
    static QString GrupoDe(const QString &tipoDocumento);

    ui::CommandBar *botones = nullptr;
    QComboBox *DOCUMENTO = nullptr;
    ui::FlexGrid *COLUMNAS = nullptr;
    QLabel *SSPanel1 = nullptr;

    // Whether the window closed through "Salir" (the layout is then applied).
    bool SalioConBoton() const { return salir_; }

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    bool fija(int fila) const;
    // The lines-grid column a row stands for, as the layout lists it.
    int columnaDeFila(int fila) const;
    Disposicion d_;
    // Each grid row with the store standing on its row of the selected group,
    // when there is one; a row that fails is passed over.
    void recorreFilas(const std::function<void(dao::Recordset &, const QString &, int, bool)> &paso);
    void alPulsar(const QString &clave);

    bool salir_ = false;
};

} // namespace torvex::documents
