#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QVBoxLayout;

namespace torvex::ui {
class FlexGrid;
class SideBar;
}

namespace torvex::exchange {

// A document's number as the windows below list it: a whole number's
// digits, else what it is ("2,5", "1e+18"), so that a number no document
// has is named as it came.
QString TextoNumeroListado(double numero);

// The shape of the windows that list documents to send or move: a kind
// list, a grid of customer, date, number and tick, a side bar with
// "&Comenzar", "&Todos", "&Leer", "Ayuda" and "&Salir", and the title panel
// along the bottom edge with no title bar.
class VentanaDocumentos : public QDialog
{
    Q_OBJECT
public:
    void Comando(const QString &clave);

protected:
    struct Forma {
        const char *nombre;  // objectName
        const char *caption; // of the title panel
        const char *claveGrupo;
        const char *grupo;
        const char *ayuda; // help topic
        std::array<int, 4> anchos;
        int ancho, alto; // twips
    };
    VentanaDocumentos(const Forma &forma, QWidget *padre);

    virtual void empezar() = 0;
    virtual void leer() = 0;
    virtual void marcaTodos() = 0;

    // Cuts the grid to its heading and adds one unticked row per document.
    template <typename Lista>
    void muestra(const Lista &documentos)
    {
        preparaFilas(static_cast<int>(documentos.size()));
        int fila = 0;
        for (const auto &d : documentos)
            anadeFila(++fila, d.cliente, d.fecha, d.numero);
        finFilas();
    }
    void preparaFilas(int documentos);
    void anadeFila(int fila, const QString &cliente, const QString &fecha, double numero);
    void finFilas();

    QComboBox *combo1_ = nullptr;
    ui::FlexGrid *reja_ = nullptr;
    ui::SideBar *barra_ = nullptr;
    QVBoxLayout *izquierda_ = nullptr; // below the kind list, above the grid

private:
    QString ayuda_;
};

} // namespace torvex::exchange
