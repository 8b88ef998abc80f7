#pragma once

#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::exchange {

class PublicacionTienda;

// The shop window: a page bar on the left, one grid per page, and the
// "Retroceder", "Cancelar" and "Avanzar" hot spots at the bottom right.
// Publishing pages send what their grid holds when "Avanzar" is pressed;
// the reception pages fill their grid from the shop as they open.
class NemuAsistente : public QWidget
{
    Q_OBJECT
public:
    explicit NemuAsistente(QWidget *padre = nullptr);
    ~NemuAsistente() override;

    // Page flags: 1 while the page is open. All 0 when the window opens.
    double PaginaZonasActiva = 0;
    double PaginaFamiliasActiva = 0;
    double PaginaFabricantesActiva = 0;
    double PaginaProveedoresActiva = 0;
    double PaginaArticulosActiva = 0;
    double PaginaClientesActiva = 0;
    double PaginaPedidosActiva = 0;

    // The page labels and hot spots.
    void Label14_Click(); // "Zonas"
    void Label2_Click();  // "Familias"
    void Label3_Click();  // "Fabricantes"
    void Label4_Click();  // "Proveedores"
    void Label5_Click();  // "Artículos"
    void Label6_Click();  // "Pedidos"
    void Label7_Click();  // "Clientes"
    void Label8_Click();  // "Tienda"
    void Label9_Click();  // "Salir"
    void Label10_Click(); // "Avanzar"
    void Label11_Click(); // "Cancelar": closes the open page
    void Label12_Click(); // "Retroceder": nothing

    // Makes sure the shop connection is open, then runs the open page.
    void EjecutaPagina();

    void CargaArticulos();
    void CargaFamilias();
    void CargaFabricantes();
    void EnviaZonas();
    void EnviaFamilias();
    void EnviaFabricantes();
    void EnviaSubfabricantes();
    void EnviaArticulos();
    void RecibeClientes();
    void RecibePedidos();
    void GuardaClientesRecibidos();
    void GuardaPedidosRecibidos();
    // The orders grid: a mark ticked on a line ticks its order; an order's
    // mark goes to all its lines.
    void SELEDOCU_AfterEdit(int fila, int col);
    // A press on a publishing grid's caption row over a check column inverts
    // that column's box in every data row.
    void PulsaCabecera(ui::FlexGrid *g, int fila, int col);

    ui::FlexGrid *Grid(const char *nombre) const;

signals:
    // The window has unloaded: the main window takes its bars back.
    void Descargada();

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto);
    ui::FlexGrid *rejilla(const char *nombre);
    void colocaFijos();
    void colocaEtiquetas();
    void colocaRejillas();
    void deshabilitaPaginas();
    void resalta(QLabel *pagina);
    void muestraCabecera(const QString &texto);
    bool conectada() const;
    // Sends the ticked rows of a page through `envia`, which tells what
    // became of each; sent rows are unticked, the others told the user.
    void anotaEnvio(ui::FlexGrid *g, int fila, int colEnviar, const QString &que, int estado, const QString &causa);
    void informaEnvio();

    QFrame *Picture1_ = nullptr;
    QFrame *Picture2_ = nullptr;
    QFrame *Picture3_ = nullptr;
    QLabel *Label1_ = nullptr;
    QLabel *Label13_ = nullptr;
    QLabel *SSPanel1_ = nullptr;
    QLabel *SSPanel2_ = nullptr;
    QList<QLabel *> paginas_; // Label14, Label2, Label3, Label4, Label5, Label7, Label6, Label8
    QLabel *Label9_ = nullptr;
    QLabel *Image1_ = nullptr;
    QLabel *Label10_ = nullptr;
    QLabel *Label11_ = nullptr;
    QLabel *Label12_ = nullptr;
    QLabel *Image2_ = nullptr;
    QList<ui::FlexGrid *> rejillas_; // vsFlexGrid1 to 4, SELEDOCU, vsFlexGrid5, vsFlexGrid6
    QLabel *imgFolder_ = nullptr;
    QLabel *imgItem_ = nullptr;

    // What a sending could not do, told once at its end.
    QStringList noEnviados_;
    bool errorRemoto_ = false;
    bool sinConexion_ = false;
};

} // namespace torvex::exchange
