#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTextEdit;

namespace torvex::reports {

// What the mail window hands to the export: one set per process, so only
// one mail is asked for at a time.
struct Globales {
    QString para;
    QString copia;
    QString asunto;
    QString mensaje;
    int enviar = 0; // 1 when the user pressed "Enviar"
};
Globales &globales();

// "Enviar Correo": addressee, copy, subject and text of the mail that
// carries the PDF.
class Form1 : public QDialog
{
    Q_OBJECT
public:
    explicit Form1(QWidget *padre = nullptr);

    QLineEdit *Text1() const { return para_; }
    QLineEdit *Text2() const { return copia_; }
    QLineEdit *Text3() const { return asunto_; }
    QTextEdit *RichTextBox1() const { return texto_; }
    QPushButton *Command1() const { return enviar_; }

    // "Enviar": checks the addressee and the fields, fills the exchange and closes.
    void Enviar();

private:
    QLineEdit *para_;
    QLineEdit *copia_;
    QLineEdit *asunto_;
    QTextEdit *texto_;
    QPushButton *enviar_;
};

} // namespace torvex::reports
