#pragma once

#include "masters/marco/VentanaMaestro.h"

class QPlainTextEdit;
class QToolButton;

namespace torvex::masters {

class TablaMaestra;

// A code table of a code, a name and free notes (zones, languages): the
// code box with its lookup button, the name box, the notes under their
// band. New only clears: the user types the new code.
class VentanaConNotas : public VentanaMaestro
{
    Q_OBJECT
public:
    // The table's three fields and how the window shows them.
    struct Campos {
        QString codigo, nombre, notas;
        int anchoCodigo = 4;
        QString etiquetaNombre;
    };

    bool Lee() override;
    Grabacion Escribe() override;
    void Borra() override;
    void Limpia() override;

protected:
    VentanaConNotas(DatosMaestro datos, Campos campos, const TablaMaestra &tabla, QWidget *padre);

    void Orden(Comando c, Origen o) override;
    // Nothing is read again on entering the name: what was typed stays.
    void AlEntrarDescripcion() override;
    // A window's own refusal before a record is stored; true lets it through.
    virtual bool PuedeGrabar(const QString &codigo) { return !codigo.isEmpty(); }

    QLineEdit *Text1_;
    QLineEdit *Text2_;
    QPlainTextEdit *Text3_;
    QToolButton *Picture1_;

private:
    Campos campos_;
    const TablaMaestra &tabla_;
};

} // namespace torvex::masters
