#pragma once

#include <QFrame>

class QLabel;
class QMenu;

namespace torvex::masters {

// The picture of a record (a family's, a manufacturer's logo): kept only as
// the path of its file, shown when the file can be read. A right click
// offers to choose another file or to remove it.
class ImagenMaestro : public QFrame
{
    Q_OBJECT
public:
    // The caption of the choosing item as the window has it.
    ImagenMaestro(const QString &textoAgregar, QWidget *padre);

    QString Ruta() const;
    // Takes a path and shows its picture; a file that cannot be read keeps
    // the picture shown before, and the path all the same.
    void FijaRuta(const QString &ruta);
    void Quita();

    QLabel *Picture1() const { return picture_; }
    QLabel *Label3() const { return ruta_; }
    QMenu *menuin() const { return menu_; }
    // The choosing item: the file dialog, and the program's folder kept.
    void Agrega();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QLabel *picture_;
    QLabel *ruta_;
    QMenu *menu_;
};

} // namespace torvex::masters
