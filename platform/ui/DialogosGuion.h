#pragma once

#include "platform/ui/Dialogos.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <deque>

namespace torvex::ui {

// Test double of the prompter: answers each prompt with the next answer of
// its script and records every prompt. A prompt with no answer left, or whose
// answer does not fit it (a button the box does not have, a text for a
// message box), is recorded as an error and answered with Cancel, No or
// Abort, whichever the box has (OK in a box with only OK).
class DialogosGuion : public Dialogos
{
public:
    enum class Tipo { MsgBox, InputBox, AbreFichero, GuardaFichero, EligeColor, EligeImpresora };

    struct Peticion {
        Tipo tipo = Tipo::MsgBox;
        QString titulo;
        QString texto;          // message or prompt
        int flags = 0;          // MsgBox flags as given
        int botones = 0;        // vbOKOnly .. vbRetryCancel
        int icono = 0;          // 0 or vbCritical .. vbInformation
        int botonPorDefecto = 1; // 1, 2 or 3
        QString porDefecto;     // InputBox default, GuardaFichero name, EligeImpresora current
        QString filtro;
        QString carpeta;
        QColor color;
        QVariant respuesta;     // what was answered
        bool oculta = false;    // a password entry: what is typed is not shown
        QStringList rotulos;    // MsgBoxRotulada: the buttons' own captions
        std::optional<Toma> toma; // InputBox: what the question takes
    };

    // Installs itself as the current prompter when asked to.
    explicit DialogosGuion(bool instalar = true);
    ~DialogosGuion() override;

    // Script: answers are used in order, one per prompt.
    DialogosGuion &Responde(int respuestaMsgBox);
    DialogosGuion &Responde(const QString &texto); // InputBox, file, printer ("" = cancel)
    DialogosGuion &Responde(const char *texto) { return Responde(QString::fromUtf8(texto)); }
    DialogosGuion &Responde(const QColor &color);

    const QList<Peticion> &Peticiones() const { return peticiones_; }
    const Peticion &Ultima() const { return peticiones_.last(); }
    // Texts of the message boxes shown, in order.
    QStringList Mensajes() const;
    // Prompts that found no fitting answer, described.
    const QStringList &Errores() const { return errores_; }
    qsizetype Pendientes() const { return qsizetype(guion_.size()); }
    void Limpia();

    int MsgBox(const QString &texto, int flags = vbOKOnly, const QString &titulo = QString()) override;
    int MsgBoxRotulada(const QString &texto, int flags, const QString &titulo, const QStringList &rotulos) override;
    QString InputBox(const Toma &toma, const QString &mensaje, const QString &titulo = QString(),
                     const QString &porDefecto = QString()) override;
    QString InputBoxClave(const QString &mensaje, const QString &titulo = QString()) override;
    QString AbreFichero(const QString &filtro, const QString &titulo = QString(),
                        const QString &carpetaInicial = QString()) override;
    QString GuardaFichero(const QString &filtro, const QString &titulo = QString(),
                          const QString &carpetaInicial = QString(), const QString &nombre = QString()) override;
    QColor EligeColor(const QColor &inicial = QColor(), const QString &titulo = QString()) override;
    QString EligeImpresora(const QString &actual = QString(), const QString &titulo = QString()) override;

private:
    QString entrada(const QString &mensaje, const QString &titulo, const QString &porDefecto, bool oculta,
                    const std::optional<Toma> &toma);
    QVariant siguiente(const Peticion &p, QMetaType::Type esperado);
    QString responde(Peticion p);

    std::deque<QVariant> guion_;
    QStringList rotulos_; // the captions of the MsgBoxRotulada under way
    QList<Peticion> peticiones_;
    QStringList errores_;
};

} // namespace torvex::ui
