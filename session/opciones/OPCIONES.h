#pragma once

#include <QHash>
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QFrame;

namespace torvex::opciones {

// The program options window: the per-user options as check boxes and a
// wallpaper list on four tabs. It has no cancel: its exit picture stores
// every option, then closes.
class OPCIONES : public QWidget
{
    Q_OBJECT
public:
    explicit OPCIONES(QWidget *padre = nullptr);
    ~OPCIONES() override;

    // The exit picture's click: stores every option and the session flags.
    void Guarda();
    // Double click on a wallpaper: tries it on the main window at once.
    void PruebaFondo(int fila);

    QCheckBox *Casilla(const QString &control) const { return casillas_.value(control); }

signals:
    // The main window's background: a wallpaper file, or "" for none.
    void CambiaFondo(const QString &fichero);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QCheckBox *casilla(const char *nombre, const char *texto, const char *ayuda = nullptr);
    void carga();

    QHash<QString, QCheckBox *> casillas_;
    QTabWidget *SSTab1_;
    QListWidget *List1_;
    QFrame *SSPanel1_;
    QLabel *Picture8_;
};

} // namespace torvex::opciones
