#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

namespace torvex::ui {
class CommandBar;
}

namespace torvex::sulvane {

struct ArchivoCopia;

// What the backup and restore windows share: a title strip, the tools to
// start, open the options and leave, a tree of nodes with keys, a grid of
// files with a mark column, the archive's name and notes, and the progress.
// The grid's mark column keeps "0", "1" (or "2") in the item's Qt::UserRole.
class VentanaArchivos : public QDialog
{
    Q_OBJECT
public:
    ui::CommandBar *ActiveBar1;
    QTreeWidget *Arbol;
    QTableWidget *LFile;
    QLineEdit *NFile;
    QPlainTextEdit *Notas;
    QLabel *Proceso; // "Archivo:" and the file in hand
    QProgressBar *Prog;

    // The node with the key; nullptr when none.
    QTreeWidgetItem *Nodo(const QString &clave) const;
    void PreparaRejilla();
    // A click on a grid row (-1: the header) in a column: only the mark
    // column counts.
    void PulsaRejilla(int fila, int columna);
    // "Marcar todos" / "Desmarcar todos": the files the grid shows, or every
    // file of the list while the tree's root (or nothing) is chosen.
    void MarcaTodos(bool marcar);
    virtual void PulsaNodo(QTreeWidgetItem *nodo) = 0;
    virtual void MarcaFichero(const QString &codigo, const QString &nombre, quint8 marca) = 0;

protected:
    struct Textos {
        const char *nombre, *tope, *comenzar, *tipComenzar, *label1, *label3, *notas, *nombreNotas, *proceso,
            *nombreProceso;
        QString columnaNombre, columnaCarpeta;
    };
    VentanaArchivos(QWidget *padre, const Textos &t);
    virtual void Comenzar() = 0;
    virtual void Examina() = 0;
    // The mark a click gives a row whose mark is `actual`.
    virtual quint8 NuevaMarca(const QString &actual) const = 0;

    void showEvent(QShowEvent *e) override;

    QTreeWidgetItem *anadeNodo(const QString &clave, const QString &texto, QTreeWidgetItem *padre);
    // One row per listed file that `muestra` takes, in list order.
    void muestraFicheros(const std::function<bool(const ArchivoCopia &)> &muestra);

private:
    QString columnaNombre_, columnaCarpeta_;
};

} // namespace torvex::sulvane
