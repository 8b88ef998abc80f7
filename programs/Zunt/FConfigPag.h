#pragma once

#include <QDialog>
#include <QMap>
#include <QString>

#include <optional>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QLineEdit;

namespace torvex::zunt {

// The page size and margins the editor keeps for the user under
// "Software\Kestrelon\Reports\Config", as the texts typed in the page window,
// in the unit chosen there.
struct AjustesPagina {
    QMap<QString, QString> valores; // Pagina, Unidad, Ancho, Alto, Sup, Inf, Izq, Der

    static const QString Clave;
    static AjustesPagina PorDefecto();
    static AjustesPagina DelRegistro(); // values that are missing stay missing
    bool Guarda() const;                // creates the key when it is missing

    // A value as the layout file keeps it: twips, 120 to a character column
    // and 240 to a line when the unit is characters. Nothing when the value
    // is missing or not a number.
    std::optional<int> EnTwips(const QString &nombre) const;
};

// "Configurar página": opens on the stored settings (the defaults where there
// are none) and stores them when it closes.
class FConfigPag : public QDialog
{
    Q_OBJECT
public:
    explicit FConfigPag(QWidget *padre = nullptr);

    void ValoresPorDefecto();
    void LeeConfiguracion();
    bool GuardaConfiguracion();

protected:
    void done(int r) override;

private:
    QLineEdit *T1, *T2, *T3, *T4, *Text5, *Text6;
    QComboBox *Combo1, *Combo2;
    QRadioButton *Option1, *Option2;
    QCheckBox *Check1;
};

} // namespace torvex::zunt
