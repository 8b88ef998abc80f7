#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QShortcut;
class QLineEdit;
class QScrollArea;

namespace torvex::ui {

class SideBar;

// The frame shared by the maintenance windows: a field area, the side bar
// with the window's commands, the title panel across the bottom and the five
// command buttons. The buttons start hidden, as the windows have them, and
// still answer to their access keys (Alt+N, Alt+G, Alt+B, Alt+L, Alt+S).
//
// Keys, seen before the control that has the focus (anywhere in the frame,
// but not inside grids or other item views):
// - Enter in a one-line text box moves to the next field by posting a Tab to
//   it; also in spin boxes, date boxes, combo boxes, check and option boxes.
//   In a right-aligned (numeric) box the text is first shown with
//   "##,##0.000000" (or the window's own mask) and the caret goes to its
//   start. A centred box, a button and a multi-line box keep their Enter
//   (see setEnterEnMultilinea).
// - In a right-aligned box the thousands separator key types the decimal
//   separator, and Tab reformats the number as Enter does.
class MarcoMantenimiento : public QWidget
{
    Q_OBJECT
public:
    enum Comando { Nuevo, Grabar, Borrar, Listado, Ayuda, Salir };

    explicit MarcoMantenimiento(QWidget *padre = nullptr);
    ~MarcoMantenimiento() override;

    // Where the window lays out its fields.
    QWidget *AreaCampos() const { return campos_; }
    SideBar *BarraLateral() const { return barra_; }
    QLabel *PanelTitulo() const { return titulo_; }
    // The button of a command; nullptr for Ayuda, which has none.
    QPushButton *Boton(Comando c) const;

    // Title panel caption (kept as given, leading blanks included) and window title.
    void FijaTitulo(const QString &titulo);
    QString Titulo() const;
    // Caption of the side bar's group.
    void FijaGrupo(const QString &caption);
    // The side bar key of the New command: "NUEVO" unless the window says "NUEVA".
    void FijaClaveNuevo(const QString &clave);
    static QString ClaveDe(Comando c);

    // A disabled command does nothing from its button, its access key or the side bar.
    void HabilitaComando(Comando c, bool on);
    bool ComandoHabilitado(Comando c) const;
    // Runs a command as a click on its button would.
    void Ejecuta(Comando c);

    void MuestraBotones(bool on);
    // Salir closes the window (the default) after raising its signal.
    void setCierraAlSalir(bool on) { cierraAlSalir_ = on; }
    void setEnterComoTab(bool on) { enterComoTab_ = on; }
    void setEnterEnMultilinea(bool on) { enterEnMultilinea_ = on; }
    // Whether Tab in a figure's box formats it as Enter does (it does unless told).
    void setTabFormatea(bool on) { tabFormatea_ = on; }

    // The code "&Nuevo" proposes after the highest code in use: that code's
    // number plus one, padded with RELLENACODIGO to the width. The number is
    // read from the code's leading digits (leading blanks skipped), so an
    // empty table ("") or a code without leading digits gives 1, and "12A"
    // gives 13. No limit but the width: a number wider than it gives "".
    static QString ProponeCodigo(const QString &codigoMayor, int anchura);

    // A box whose window handles its Enter itself: Enter reaches the box.
    static void IntroPropio(QLineEdit *caja);

    // Text typed or pasted past a box's maximum length is announced with
    // this message instead of being cut without a word. The frame does it
    // with a plain message for every limited box it holds when it first
    // shows; a window that names the field does it first.
    static void AnunciaLimite(QLineEdit *caja, const QString &aviso, const QString &titulo = QString(),
                              int icono = 64 /* vbInformation */);

    // Reformats a numeric box with a mask; non-numbers stay.
    static void ReformateaNumero(QLineEdit *caja, const QString &mascara = QStringLiteral("##,##0.000000"));
    // The mask Enter and Tab give the numeric boxes of this window.
    void setMascaraNumeros(const QString &mascara) { mascaraNumeros_ = mascara; }

signals:
    void ComandoNuevo();
    void ComandoGrabar();
    void ComandoBorrar();
    void ComandoListado();
    void ComandoAyuda();
    void ComandoSalir();
    // A side bar item with a key of the window's own.
    void ComandoLateral(const QString &clave);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // The format Enter (and Tab) gives a box of a figure; a window whose
    // boxes need more than one format tells it per box.
    virtual QString FormatoNumero(const QLineEdit *) const { return mascaraNumeros_; }

private:
    bool teclaDeCampo(QWidget *w, QKeyEvent *tecla);
    void alPulsarLateral(const QString &grupo, const QString &clave);
    void ajustaAtajos();
    // Every box holds what it takes; the first that does not is refused and
    // takes the focus.
    bool numerosAdmitidos();
    void anunciaLimites();
    void ajustaAPantalla();

    QWidget *campos_;
    QScrollArea *desplazable_ = nullptr;
    SideBar *barra_;
    QLabel *titulo_;
    QPushButton *botones_[6] = {};
    QShortcut *atajos_[6] = {};
    bool habilitado_[6] = {true, true, true, true, true, true};
    QString claveNuevo_ = QStringLiteral("NUEVO");
    bool cierraAlSalir_ = true;
    bool enterComoTab_ = true;
    bool enterEnMultilinea_ = false;
    bool tabFormatea_ = true;
    bool limitesAnunciados_ = false;
    QString mascaraNumeros_ = QStringLiteral("##,##0.000000");
};

} // namespace torvex::ui
