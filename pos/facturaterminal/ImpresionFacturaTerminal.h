#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace torvex::ui {
class CommandBar;
class CommandBarTool;
} // namespace torvex::ui

namespace torvex::pos {

// The terminal invoice window's printing: the pop-up of print options (its
// ticket models, report models and printers), the copies list and the
// preview tool of the window's toolbar, the till's model preselected, and
// the preview and print of the invoice shown with the chosen model.
class ImpresionFacturaTerminal : public QObject
{
    Q_OBJECT
public:
    // What the window gives the printing.
    struct Enlaces {
        // The window's save step; false when the invoice was not stored.
        std::function<bool()> grabar;
        // The number of the invoice shown and its series.
        std::function<double()> numero;
        std::function<QString()> serie;
        // A report model through the report engine: output (1 preview, 2 the
        // current printer), template path, invoice number, its series,
        // title and copies; false with the reason when nothing came out.
        // The terminal's report printing unless set.
        std::function<bool(int, const QString &, double, const QString &, const QString &, int, QString *)>
            imprimeInforme;
        // A ticket model on the ticket printer: number, series, layout file
        // name and copies. The invoice print on the ticket printer unless set.
        std::function<bool(double, const QString &, const QString &, int)> imprimeTicket;
    };

    // The pop-up bar is the window's POP, or one made for it; the copies
    // list and the preview tool are the tools "Copias" and "Visualizar" of
    // the window's toolbar.
    ImpresionFacturaTerminal(QWidget *ventana, ui::CommandBar *barraVentana, Enlaces enlaces,
                             ui::CommandBar *pop = nullptr);

    ui::CommandBar *POP = nullptr;

    // At each load: the copies list, both model submenus and the till's model.
    void ConfigurarMenu();
    // The printers submenu rebuilt from the installed printers.
    void Impresoras();
    void CargarModelosTicket();
    void CargarModelosInforme();
    void MarcarModeloCaja();
    // The toolbar's "Configurar": the printers rebuilt, then the options
    // pop-up at the mouse.
    void Configurar();
    // A click in the pop-up.
    void AlPulsar(const QString &clave);

    // The caption of the first checked model of each submenu, or "".
    QString ModeloInforme() const;
    QString ModeloTicket() const;
    // The copies the toolbar asks for: the leading number of its text,
    // halves to the even one; 0 without one.
    int Copias() const;
    static int CopiasDe(const QString &texto);

    void VistaPreviaFactura();
    void ImprimirFactura();

    // The folder of the report models: the program folder's "INFORMES",
    // whatever the case of its letters.
    static QString CarpetaInformes();

private:
    void cargaModelos(const QString &banda, const QStringList &ficheros, int primero, QChar prefijo);
    void desmarcaModelos();
    void fijaVisualizar(bool disponible);
    QString modeloMarcado(const QString &banda) const;
    void imprimeInforme(int destino);
    void avisaSinModelo();

    QWidget *ventana_;
    ui::CommandBar *barra_;
    Enlaces enlaces_;
};

} // namespace torvex::pos
