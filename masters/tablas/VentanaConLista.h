#pragma once

#include "masters/marco/VentanaMaestro.h"

#include <QList>
#include <utility>

namespace torvex::masters {

class TablaMaestra;

// A code table of the program folder kept with a list of its codes in name
// order instead of a lookup (postal codes, tax offices): the code is used
// exactly as typed, a save refuses a blank name and a deletion is asked
// first. The list is read again whenever it is shown anew, so changes
// another workstation made show at once.
class VentanaConLista : public VentanaMaestro
{
    Q_OBJECT
public:
    struct Config {
        const TablaMaestra *tabla = nullptr;
        QString campoNombre;      // must not be blank (Text2)
        QString campoOtro;        // the third box (Text3)
        QString campoLista;       // shown after the code in the list
        QString indiceLista;      // the list's order
        int anchoCodigo = 5;
        int anchoNombre = 0, anchoOtro = 0;      // what the boxes take
        QString etiquetaNombre, etiquetaOtro;
        QString avisoEnBlanco, tituloAvisos;     // a save with a blank name
        QString avisoSinCodigo;                  // a save with no code
        QString preguntaBorrado, tituloPregunta; // asked before deleting
        QString avisoBorrar, tituloAvisoBorrar;  // a deletion with nothing shown
        QString avisoEnUso;                      // why a used record stays
    };

    bool Lee() override;
    Grabacion Escribe() override;
    void Borra() override;
    void Limpia() override;

    // Reads the list of codes again.
    void RellenaLista();

protected:
    VentanaConLista(DatosMaestro datos, Config config, QWidget *padre);

    // The list's items: the text shown and the code it stands for.
    using Elementos = QList<std::pair<QString, QString>>;
    virtual void MuestraLista(const Elementos &elementos) = 0;
    // The list shows no record as chosen.
    virtual void OlvidaEleccion() = 0;
    // Loads the code of a list item.
    void EligeDeLista(const QString &codigo);

    void Orden(Comando c, Origen o) override;
    void AlSalirCodigo() override;
    void AlEntrarDescripcion() override;

    QLineEdit *Text1_;
    QLineEdit *Text2_;
    QLineEdit *Text3_;

private:
    void muestra(QLineEdit *caja, int ancho, const QString &texto);
    // The three boxes emptied, as a new record has them.
    void limpiaCampos();

    Config config_;
};

} // namespace torvex::masters
