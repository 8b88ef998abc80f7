/*
 * Keeps a picture's path in a label under the picture, and that label is the stored value itself:
 * Ruta reads it, FijaRuta and Quita write it. A right button release on the picture opens a menu
 * whose two items run Agrega and Quita. A file chosen by the user goes through FijaRuta, just like
 * a path given by the owning window.
 */
#include "masters/marco/ImagenMaestro.h"

#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace torvex::masters {

ImagenMaestro::ImagenMaestro(const QString &textoAgregar, QWidget *padre)
    : QFrame(padre), picture_(new QLabel(this)), ruta_(new QLabel(this)), menu_(new QMenu(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture_->setObjectName(QStringLiteral("Picture1"));
    // The minimum also enlarges the label at once, so FijaRuta has a usable size to scale to
    // before the first layout.
    picture_->setMinimumSize(ui::TwipsAPixeles(3210), ui::TwipsAPixeles(1605, Qt::Vertical));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFocusPolicy(Qt::StrongFocus);
    picture_->setStyleSheet(QStringLiteral("QLabel#Picture1 { background: white; }"));
    picture_->installEventFilter(this);
    ruta_->setObjectName(QStringLiteral("Label3"));
    // A path is shown letter by letter, even if it holds characters that would read as markup.
    ruta_->setTextFormat(Qt::PlainText);
    ruta_->setStyleSheet(QStringLiteral("color: #555;"));
    menu_->setObjectName(QStringLiteral("menuin"));
    QAction *agrega = menu_->addAction(textoAgregar, this, &ImagenMaestro::Agrega);
    agrega->setObjectName(QStringLiteral("agreag"));
    QAction *elimina = menu_->addAction(QStringLiteral("&Eliminar Imagen"), this, &ImagenMaestro::Quita);
    elimina->setObjectName(QStringLiteral("Elimina"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(picture_, 1);
    l->addWidget(ruta_);
}

QString ImagenMaestro::Ruta() const { return ruta_->text(); }

void ImagenMaestro::FijaRuta(const QString &ruta)
{
    // Stored as given, blanks included. The trimmed copy serves to open the file, so a path made
    // of blanks shows no picture.
    ruta_->setText(ruta);
    const QString fichero = ruta.trimmed();
    if (fichero.isEmpty()) {
        picture_->clear();
        return;
    }
    QImageReader lector(QDir::fromNativeSeparators(fichero));
    const QImage imagen = lector.read();
    // The picture is scaled once, to the label's size at this moment; a later resize does not
    // scale it again.
    if (!imagen.isNull())
        picture_->setPixmap(QPixmap::fromImage(imagen).scaled(picture_->size(), Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation));
}

void ImagenMaestro::Quita()
{
    picture_->clear();
    ruta_->clear();
}

void ImagenMaestro::Agrega()
{
    // Taken before the dialog opens, because it is both the folder the dialog starts in and the
    // one put back after a choice.
    const QString antes = QDir::currentPath();
    const QString elegido = ui::dialogos().AbreFichero(
        QStringLiteral("Imágenes (*.dib;*.gif;*.bmp;*.jpg;*.wfm;*.emf;*.ico;*.cur)|*.dib;*.gif;*.bmp;*.jpg;*.wfm;*.emf;"
                       "*.ico;*.cur"),
        QStringLiteral("Seleccionar archivos de Imagen"), antes.trimmed());
    if (elegido.isEmpty())
        return;
    FijaRuta(elegido);
    // Paths of the company's files are built from the current folder.
    QDir::setCurrent(antes);
}

bool ImagenMaestro::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == picture_ && evento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(evento)->button() == Qt::RightButton) {
        menu_->popup(static_cast<QMouseEvent *>(evento)->globalPosition().toPoint());
        // popup returns without waiting for a choice, so the release is consumed here while the
        // menu stays open.
        return true;
    }
    return QFrame::eventFilter(objeto, evento);
}

} // namespace torvex::masters
