#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace torvex::ui {
class CommandBar;
class FlexGrid;
} // namespace torvex::ui

namespace torvex::pos {

// The wizard of the point-of-sale offers: in five steps a new offer is
// created, an existing one changed, or one deleted. An offer is its row of
// OfertasTabla (kind, quantities, period) and its articles in
// ArticulosPorOferta, which the terminal reads when it prices a line.
class AsisOfertas : public QWidget
{
    Q_OBJECT
public:
    explicit AsisOfertas(QWidget *padre = nullptr);

    int PasoActual() const { return paso_; }
    ui::CommandBar *Menu() const { return menu_; }

    // Step 1
    QRadioButton *Option1[3];
    QLabel *Label13;
    QLineEdit *A1;
    QToolButton *Image1;
    // Step 2
    QLineEdit *Text9, *Text10;
    QToolButton *PictureNueva, *Picture2;
    // Step 3
    QRadioButton *Opcion1[5];
    QLineEdit *TextCantidad[5];
    QLabel *lblx;
    QLineEdit *Text3, *Text4, *Text5;
    QComboBox *Combo1;
    QToolButton *Picture4;
    // Step 4
    QCheckBox *Check1, *Check2, *Check3, *CheckInactiva;
    QDateEdit *Fecha1, *Fecha2;
    QComboBox *Dia1, *Dia2;
    QLineEdit *Hora1, *Hora2;
    // Step 5
    ui::FlexGrid *Grid1;
    // Frame
    QLabel *lblMensajePaso;
    QPushButton *cmdAyuda, *cmdAtras, *cmdSiguiente, *cmdCancelar;
    QStackedWidget *Pasos;

private:
    void construye();
    QWidget *paso0();
    QWidget *paso1();
    QWidget *paso2();
    QWidget *paso3();
    QWidget *paso4();

    void MuestraPasoOferta();
    void LimpiaAsistenteOfertas();
    void OcultaDatosTipoOferta();
    void LeeOferta();
    // Writes the offer and its articles in one unit; false when nothing was written.
    bool GuardaOferta();
    void PreparaRejillaArticulosOferta();
    void VaciaRejilla();
    void ajustaDescripcion();
    void LeeArticulosOferta();
    void GuardaArticulosOferta(const QString &codigo);
    void BorraArticulosOferta(const QString &codigo);
    void AnadeArticuloOferta(const QString &codigo);
    void AnadeFamiliaOferta(const QString &familia);
    bool ArticuloEnOferta(const QString &codigo) const;
    void anadeFila(const QString &codigo, const QString &descripcion, const QString &familia);

    void siguiente();
    void eligeOperacion(int i);
    void eligeTipo(int i);
    void elimina();
    void proponeCodigo();
    void buscaOferta();
    void buscaRegalo();
    // The gift article of the code its box was left with, shown; false
    // (said) for a code no article has.
    bool tomaRegalo(const QString &codigo);
    void opcion(const QString &herramienta);
    // The next free numeric code: the highest plus one, four digits; nothing
    // when it would need five.
    static std::optional<QString> codigoLibre();
    // Numbers of the kind chosen: a box that holds what is not a number is
    // told and takes the focus.
    bool cantidadesAdmitidas();

    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

    int paso_ = 0;
    ui::CommandBar *menu_ = nullptr;
    // The code proposed for a new offer: if another workstation takes it
    // before this one saves, the offer takes the next free one.
    QString propuesto_;
    bool centrada_ = false;
};

} // namespace torvex::pos
