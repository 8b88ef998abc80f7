#pragma once

#include <QWidget>

class QTextBrowser;
class QUrl;

namespace torvex::devices {

// The help window: one for the whole program, showing the local HTML pages
// of the help folder. Links to other pages of the folder open in it; web
// addresses go to the desktop's browser; anything else is not followed.
class VentanaAyuda : public QWidget
{
    Q_OBJECT
public:
    // Shows the page (a file of the help folder) in the help window, creating it first.
    static VentanaAyuda *Muestra(const QString &ruta);
    // The help window when it exists.
    static VentanaAyuda *Actual();

    QString Pagina() const;
    QTextBrowser *navegador() const { return navegador_; }

private:
    explicit VentanaAyuda(QWidget *padre = nullptr);
    void alPulsarEnlace(const QUrl &url);

    QTextBrowser *navegador_;
};

} // namespace torvex::devices
