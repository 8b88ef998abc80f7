#pragma once

#include <QDialog>

class QLabel;

namespace torvex::sulvane {

// Asks whether a file that exists is to be replaced; the answer goes to the
// program-wide RespuestaPregunta and ModoSobreescritura. Closed without a
// button, both stay as they were.
class FQuestion : public QDialog
{
    Q_OBJECT
public:
    explicit FQuestion(QWidget *padre = nullptr);
    QLabel *Label1;

private:
    void responde(const QString &respuesta, quint8 modo);
};

// Shows the question modally and returns the answer ("1" yes, "2" yes to
// all, "3" no, "4" cancel; what it was before when closed otherwise).
QString PreguntaSobreescribir(const QString &texto);

// "El fichero <name> ya existe en el disco.", a line break and "¿Desea
// reemplazar este fichero?", from the string table.
QString TextoPregunta(const QString &ruta);

} // namespace torvex::sulvane
