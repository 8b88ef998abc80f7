#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace torvex::ui {
class CommandBar;
}

namespace torvex::quintavo {

// The terminal's first window: the shared databases, the lists of
// companies, tills and users on its command bar, and the password. A correct
// password with a till fit to sell raises Entrada with the session set.
class FInicio : public QWidget
{
    Q_OBJECT
public:
    explicit FInicio(QWidget *padre = nullptr);
    ~FInicio() override;

    // The load sequence; false when the program has ended (no company or
    // no till configured).
    bool Carga();

    void CargarListaUsuarios();
    void CargarListaCajas();
    void ToolClick(const QString &clave);

    ui::CommandBar *ActiveBar21() const { return barra_; }
    QLineEdit *txtclave() const { return txtclave_; }
    int Intento() const { return intento_; }
    // The chosen code of a list ("EMPRESAS", "CAJAS", "USUARIOS"), empty when none.
    QString Elegido(const QString &banda) const;

signals:
    void Entrada();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construye();
    void cargarListaEmpresas();
    void cargaLista(const QString &banda, const QString &prefijo, int primerId, const QString &recordado,
                    const QList<std::pair<QString, QString>> &entradas);
    void desmarca(const QString &banda);
    void marca(const QString &clave);
    void asignarCarpetaEmpresa();
    bool comprobarClave();
    void iniciarSesionTerminal();
    bool preguntaServidor(const QString &texto);
    void muestraEleccion();
    void ajustaAlto();

    ui::CommandBar *barra_ = nullptr;
    QLineEdit *txtclave_ = nullptr;
    QLabel *eleccion_ = nullptr;
    QList<QToolButton *> botones_; // the bar's menus, in their order
    QString usuarioElegido_;
    int ancho_ = 0;
    int intento_ = 1;
    const int maximoIntentos_ = 3;
};

} // namespace torvex::quintavo
