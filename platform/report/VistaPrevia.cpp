/*
 * Shows a composed report one page at a time and sends the same document to a printer or a PDF.
 * Buttons, keys and the zoom list change the page or the zoom mode, and then actualiza refreshes
 * the label, the buttons and the size of the sheet. The sheet keeps no state of its own: when it
 * is sized and when it is painted, it asks the window for the document, the page and the scale. In
 * the two fitting modes the scale follows the scroll area's viewport, so a resize has to size the
 * sheet again.
 */
#include "platform/report/VistaPrevia.h"

#include "platform/report/Impresoras.h"
#include "platform/ui/Dialogos.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::report {

namespace {
const QString TituloVista = QStringLiteral("TorVex.- Vista previa");
constexpr int Borde = 12; // pixels of grey around the page
} // namespace

// The page on its grey desk.
class HojaVistaPrevia : public QWidget
{
public:
    explicit HojaVistaPrevia(VistaPrevia *v) : QWidget(nullptr), v_(v)
    {
        setObjectName(QStringLiteral("Hoja"));
        // Qt then skips erasing the background, so paintEvent must fill the whole rectangle
        // itself, as its first fillRect does.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Sizes the widget to the paper at the current scale plus the grey border on both sides. At 96
    // dpi and 100%, A4 is 210 × 3.78 = 793 pixels wide, so the widget takes 793 + 24 = 817.
    void ajusta()
    {
        const double e = v_->Escala();
        setFixedSize(int(v_->Documento().papel.width() * e) + 2 * Borde,
                     int(v_->Documento().papel.height() * e) + 2 * Borde);
        // Needed when only the page has changed: the size is then the same and setFixedSize alone
        // would cause no repaint.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        const double e = v_->Escala();
        const QRectF hoja(Borde, Borde, v_->Documento().papel.width() * e, v_->Documento().papel.height() * e);
        // The shadow goes first, so that the white sheet leaves just a 3-pixel strip of it at the
        // right and bottom.
        p.fillRect(hoja.translated(3, 3), QColor(0x40, 0x40, 0x40));
        p.fillRect(hoja, Qt::white);
        p.translate(Borde, Borde);
        PintaPagina(p, v_->Documento(), v_->Pagina(), e);
    }

private:
    // Not owned; the sheet lives inside this window's scroll area.
    VistaPrevia *v_;
};

// The document is moved into doc_, so the body must read doc_ and not the parameter. Qt::Window
// makes this a separate window even when it has a parent, which still owns it.
VistaPrevia::VistaPrevia(DocumentoInforme documento, QWidget *padre)
    : QWidget(padre, Qt::Window), doc_(std::move(documento))
{
    setObjectName(QStringLiteral("VistaPrevia"));
    setWindowTitle(doc_.titulo.trimmed().isEmpty() ? TituloVista : doc_.titulo);
    // Closing destroys the object, so it has to be created with new, and a plain pointer kept to
    // it is not valid after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    auto boton = [this](const char *nombre, const QString &texto, QStyle::StandardPixmap icono) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolTip(texto);
        b->setText(texto);
        b->setIcon(style()->standardIcon(icono));
        b->setAutoRaise(true);
        return b;
    };
    primera_ = boton("Primera", QStringLiteral("Primera página"), QStyle::SP_MediaSkipBackward);
    anterior_ = boton("Anterior", QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward);
    siguiente_ = boton("Siguiente", QStringLiteral("Página siguiente"), QStyle::SP_MediaSeekForward);
    ultima_ = boton("Ultima", QStringLiteral("Última página"), QStyle::SP_MediaSkipForward);
    auto *imprimir = boton("Imprimir", QStringLiteral("Imprimir"), QStyle::SP_DialogSaveButton);
    auto *exportar = boton("Exportar", QStringLiteral("Exportar a PDF"), QStyle::SP_DriveFDIcon);
    auto *cerrar = boton("Cerrar", QStringLiteral("Cerrar"), QStyle::SP_DialogCloseButton);
    for (QToolButton *b : {imprimir, exportar, cerrar})
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    etiqueta_ = new QLabel(this);
    etiqueta_->setObjectName(QStringLiteral("Pagina"));
    zoom_ = new QComboBox(this);
    zoom_->setObjectName(QStringLiteral("Zoom"));
    zoom_->addItem(QStringLiteral("Ancho de página"));
    zoom_->addItem(QStringLiteral("Página completa"));
    // The percentage travels as item data, which FijaZoom searches; the two fitting entries carry
    // none and are known by their positions, 0 and 1.
    for (int z : {50, 75, 100, 150, 200, 300})
        zoom_->addItem(QStringLiteral("%1%").arg(z), z);

    connect(primera_, &QToolButton::clicked, this, [this] { IrAPagina(0); });
    connect(anterior_, &QToolButton::clicked, this, [this] { IrAPagina(pagina_ - 1); });
    connect(siguiente_, &QToolButton::clicked, this, [this] { IrAPagina(pagina_ + 1); });
    connect(ultima_, &QToolButton::clicked, this, [this] { IrAPagina(doc_.NumeroPaginas() - 1); });
    connect(imprimir, &QToolButton::clicked, this, &VistaPrevia::Imprime);
    connect(exportar, &QToolButton::clicked, this, &VistaPrevia::ExportaPdf);
    connect(cerrar, &QToolButton::clicked, this, &QWidget::close);
    // `activated` comes from the user's choice alone, so the setCurrentIndex in FijaZoom does not
    // call back here.
    connect(zoom_, &QComboBox::activated, this, [this](int i) {
        if (i == 0)
            FijaZoom(Ajuste::Ancho);
        else if (i == 1)
            FijaZoom(Ajuste::Completa);
        else
            FijaZoom(Ajuste::Porcentaje, zoom_->itemData(i).toInt());
    });

    auto *barra = new QHBoxLayout;
    barra->setContentsMargins(4, 2, 4, 2);
    for (QWidget *w : {static_cast<QWidget *>(primera_), static_cast<QWidget *>(anterior_),
                       static_cast<QWidget *>(etiqueta_), static_cast<QWidget *>(siguiente_),
                       static_cast<QWidget *>(ultima_), static_cast<QWidget *>(zoom_)})
        barra->addWidget(w);
    barra->addStretch(1);
    barra->addWidget(imprimir);
    barra->addWidget(exportar);
    barra->addWidget(cerrar);

    hoja_ = new HojaVistaPrevia(this);
    desplaza_ = new QScrollArea(this);
    desplaza_->setObjectName(QStringLiteral("Desplazamiento"));
    desplaza_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    desplaza_->setBackgroundRole(QPalette::Dark);
    // The scroll area takes ownership of the sheet, which was created without a parent.
    desplaza_->setWidget(hoja_);
    // The page fits the space the scroll area really has, which it learns
    // only after the window's own resize.
    desplaza_->viewport()->installEventFilter(this);

    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->setSpacing(0);
    todo->addLayout(barra);
    todo->addWidget(desplaza_, 1);
    resize(900, 740); // fits a 1280×800 screen
    // Has to come last: it uses the label, the buttons and the sheet, and through Escala the
    // scroll area's viewport.
    actualiza();
}

VistaPrevia::~VistaPrevia() = default;

double VistaPrevia::Escala() const
{
    const double pantalla = logicalDpiX() / 25.4;
    if (ajuste_ == Ajuste::Porcentaje)
        return pantalla * porcentaje_ / 100.0;
    // Room for the border on both sides and 4 pixels of slack. The floor of 50 pixels below keeps
    // the scale positive in a tiny window.
    const QSize libre = desplaza_->viewport()->size() - QSize(2 * Borde + 4, 2 * Borde + 4);
    double e = std::max(libre.width(), 50) / doc_.papel.width();
    // The smaller ratio wins, so that both sides fit. With 854 × 672 pixels free, A4 gives 854/210
    // = 4.07 and 672/297 = 2.26, and 2.26 is used.
    if (ajuste_ == Ajuste::Completa)
        e = std::min(e, std::max(libre.height(), 50) / doc_.papel.height());
    return e;
}

void VistaPrevia::IrAPagina(int pagina)
{
    // Callers may pass a page out of range: with 5 pages, 7 becomes 4 and -1 becomes 0. The inner
    // max keeps the upper limit at 0 for a document without pages, as std::clamp needs limits in
    // order.
    pagina_ = std::clamp(pagina, 0, std::max(doc_.NumeroPaginas() - 1, 0));
    actualiza();
    desplaza_->verticalScrollBar()->setValue(0);
}

void VistaPrevia::FijaZoom(Ajuste ajuste, int porcentaje)
{
    ajuste_ = ajuste;
    porcentaje_ = std::clamp(porcentaje, 10, 800);
    // A percentage is looked up by its item data: 150 is found at index 5, after the two fitting
    // entries and 50, 75 and 100.
    const int i = ajuste == Ajuste::Ancho ? 0 : ajuste == Ajuste::Completa ? 1 : zoom_->findData(porcentaje_);
    if (i >= 0)
        zoom_->setCurrentIndex(i);
    else
        zoom_->setEditText(QStringLiteral("%1%").arg(porcentaje_));
    actualiza();
}

void VistaPrevia::actualiza()
{
    const int n = doc_.NumeroPaginas();
    // A document without pages reads "Página 0 de 0", and the comparisons with n - 1 = -1 leave
    // the forward buttons disabled too.
    etiqueta_->setText(QStringLiteral("Página %1 de %2").arg(n ? pagina_ + 1 : 0).arg(n));
    primera_->setEnabled(pagina_ > 0);
    anterior_->setEnabled(pagina_ > 0);
    siguiente_->setEnabled(pagina_ < n - 1);
    ultima_->setEnabled(pagina_ < n - 1);
    hoja_->ajusta();
}

void VistaPrevia::Imprime()
{
    if (impresoras().Nombres().isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("No hay ninguna impresora instalada en este equipo."), ui::vbExclamation,
                              TituloVista);
        return;
    }
    const QString nombre = ui::dialogos().EligeImpresora(ImpresoraActual(), QStringLiteral("Imprimir"));
    // An empty name ends the command without a message.
    if (nombre.isEmpty())
        return;
    QString error;
    if (!impresoras().Imprime(doc_, nombre, 1, &error))
        ui::dialogos().MsgBox(error, ui::vbExclamation, TituloVista);
}

void VistaPrevia::ExportaPdf()
{
    QString nombre = doc_.titulo.trimmed().isEmpty() ? QStringLiteral("Informe") : doc_.titulo.trimmed();
    // Characters that Windows does not accept in file names become "_": the title "Ventas 1/2"
    // suggests "Ventas 1_2.pdf".
    nombre.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    const QString ruta = ui::dialogos().GuardaFichero(QStringLiteral("Documento PDF|*.pdf"),
                                                      QStringLiteral("Exportar a PDF"), QString(), nombre + ".pdf");
    if (ruta.isEmpty())
        return;
    QString error;
    if (!GuardaPdf(doc_, ruta, &error))
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido guardar el PDF:\n%1").arg(error), ui::vbExclamation,
                              TituloVista);
}

void VistaPrevia::keyPressEvent(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_PageDown:
        IrAPagina(pagina_ + 1);
        return;
    case Qt::Key_PageUp:
        IrAPagina(pagina_ - 1);
        return;
    case Qt::Key_Home:
        // Home and End change page only with Ctrl; without it they go on to QWidget, like the keys
        // not handled here.
        if (evento->modifiers() & Qt::ControlModifier) {
            IrAPagina(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (evento->modifiers() & Qt::ControlModifier) {
            IrAPagina(doc_.NumeroPaginas() - 1);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(evento);
}

bool VistaPrevia::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only watches: the base class returns false, so the viewport still gets its resize. At a
    // fixed percentage the scale does not depend on the viewport and nothing needs fitting.
    if (objeto == desplaza_->viewport() && evento->type() == QEvent::Resize && ajuste_ != Ajuste::Porcentaje)
        hoja_->ajusta();
    return QWidget::eventFilter(objeto, evento);
}

void VistaPrevia::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    if (ajuste_ != Ajuste::Porcentaje)
        hoja_->ajusta();
}

} // namespace torvex::report
