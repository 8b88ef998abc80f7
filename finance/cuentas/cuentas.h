#pragma once

#include <QHash>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabBar;
class QTabWidget;
class QToolButton;

namespace torvex::ui {
class FlexGrid;
class MarcoMantenimiento;
} // namespace torvex::ui

namespace torvex::finance {

// The chart-of-accounts window: one ledger account of the open company at a
// time, with its address data, its usual tax type, the higher-level accounts
// its code implies and its balances month by month and across fiscal years.
// It opens no file of its own: it works on the files the company opening
// left open.
class cuentas : public QWidget
{
    Q_OBJECT
public:
    explicit cuentas(QWidget *padre = nullptr);
    ~cuentas() override;

    // Boxes by their names: "Text6" (code), "Text11" (title), "Text4",
    // "Text7", "Text5", "Text8", "Text9", "Text10".
    QLineEdit *Caja(const QString &nombre) const { return cajas_.value(nombre); }
    QPlainTextEdit *Text3() const { return notas_; }
    QComboBox *Combo1() const { return combo1_; }
    QTabWidget *SSTab1() const { return tab_; }
    QTabBar *TabStrip1() const { return tabStrip_; }
    ui::FlexGrid *Grid3() const { return grid3_; }
    ui::FlexGrid *vsFlexGrid1() const { return saldos_; }
    ui::MarcoMantenimiento *Marco() const { return marco_; }
    // "Picture6" (account lookup), "Picture5" (postal codes).
    QToolButton *Boton(const QString &nombre) const { return botones_.value(nombre); }

    // Side bar commands by their keys: "NUEVA", "GRABAR", "BORRAR",
    // "LISTADO", "AYUDA", "SALIR".
    void Comando(const QString &clave);

    // The account of the code box into the window; an unknown code changes
    // nothing.
    void leecuentas();
    // Stores the higher-level accounts of the level grid and then the
    // account, in one unit of work; false when nothing was stored.
    bool escribecuentas();
    void borracuentas();
    void LIMPIACUENTAS();
    // The level accounts of the code box into Grid3, with their titles.
    void MIRANIVEL();
    void leeniveles();
    // Asks the title of each level account the chart lacks.
    void nivelenblanco();
    // Alphabetical search by title from the session's search text.
    void BUSCAALCUE();
    // The balances grid laid out by months, and filled from the open year's
    // accumulations.
    void DIBUJOREJA2();
    void LEEACUMULADOS();

    // "*" in a code stands for the zeros that bring it to the account width.
    static QString EXPANDECUENTA(const QString &codigo, int longitud);
    static QString RELLENACEROS(const QString &texto, int anchura);

signals:
    void Cerrada();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool event(QEvent *evento) override;

private:
    void construye();
    void Form_Load();
    bool enterEnCodigo();
    // The account in the code box written out at its asterisk.
    void expandeCodigo();
    void vuelveACodigo();
    void alEntrar(QWidget *w);
    void buscaLocalidad();
    void buscaCuenta();
    void abrePostal();
    void alElegirAnyo(int indice);
    void DIBUJOREJAEJERCICIOS();
    void LEEAPUNTESEJERCICIO(const QString &ejercicio);
    void LEESALDOSEJERCICIO(const QString &ejercicio);
    void borraConPregunta();
    QString importe(double valor) const;

    ui::MarcoMantenimiento *marco_ = nullptr;
    QHash<QString, QLineEdit *> cajas_;
    QHash<QString, QToolButton *> botones_;
    QPlainTextEdit *notas_ = nullptr;
    QComboBox *combo1_ = nullptr;
    QTabWidget *tab_ = nullptr;
    QTabBar *tabStrip_ = nullptr;
    ui::FlexGrid *grid3_ = nullptr;
    ui::FlexGrid *saldos_ = nullptr;
};

} // namespace torvex::finance
