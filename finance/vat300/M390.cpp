/*
 * Builds its whole window in the constructor, stacked from top to bottom as a title strip, a
 * sunken step panel and a band of tools. The tools are created first and looked up again by key
 * near the end, where the printer list, the current printer and the active year go into them. That
 * order matters: the band's width depends on its captions and combo, so the last resize measures
 * it once they are filled.
 */
#include "finance/vat300/M390.h"

#include "platform/core/Sesion.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Formats.h"
#include "session/inicio/EstadoSesion.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torvex::finance {

M390::M390(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("M390"));
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    // Measures are in twips, converted separately for each axis. 9405 and 6240 appear again in the
    // centring below, so both places must change together.
    resize(ui::TwipsAPixeles(9405), ui::TwipsAPixeles(6240, Qt::Vertical));
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);

    encabezado_ = new QLabel(QStringLiteral("  Asistente para la emisón del Modelo 390"), this);
    encabezado_->setObjectName(QStringLiteral("Encabezado"));
    encabezado_->setFixedHeight(ui::TwipsAPixeles(285, Qt::Vertical));
    encabezado_->setStyleSheet(QStringLiteral("background: #2b4160; color: white;"));
    capa->addWidget(encabezado_);

    auto *paso = new QFrame(this);
    paso->setObjectName(QStringLiteral("Paso"));
    paso->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *capaPaso = new QVBoxLayout(paso);
    capaPaso->addStretch(1);
    command1_ = new QPushButton(QStringLiteral("Command1"), paso);
    command1_->setObjectName(QStringLiteral("Command1"));
    // The design's 180 twips, or what its caption needs to read whole.
    command1_->setFixedSize(std::max(ui::TwipsAPixeles(180), command1_->sizeHint().width()),
                            ui::TwipsAPixeles(270, Qt::Vertical));
    capaPaso->addWidget(command1_, 0, Qt::AlignRight | Qt::AlignBottom);
    // The window has no system frame, so this connection is how its own content closes it.
    connect(command1_, &QPushButton::clicked, this, &QWidget::close);
    capa->addWidget(paso, 1);

    // Its tools run nothing: the assistant's steps are still to be defined.
    barra_ = new ui::CommandBar(this, QStringLiteral("BarraModelo390"));
    ui::CommandBarBand *banda = barra_->AddBand(QStringLiteral("BANDA"), ui::CommandBarBand::Tipo::Toolbar);
    using T = ui::CommandBarTool::Tipo;
    // Keys go through fromLatin1 and have to stay within that set; captions and tips go through
    // fromUtf8 because they carry accents. An empty tip, as in LIMPRESORA, sets no tooltip, and
    // BEJERCICIO stays without a caption until the year is written into it.
    const struct {
        const char *clave, *caption, *ayuda;
        T tipo;
    } herramientas[] = {
        {"LIMPRESORA", "Impresora", "", T::Etiqueta},
        {"BIMPRESORA", "Impresora", "Selección de Impresora", T::Combo},
        {"BIMPRIMIR", "Imprimir", "Imprimir Modelo", T::Boton},
        {"LEJERCICIO", "Ejercicio", "", T::Etiqueta},
        {"BEJERCICIO", "", "Ejercicio", T::Etiqueta},
        {"BRECALCULA", "Recalcular", "Recalcular Modelo", T::Boton},
        {"BGRABAR", "Grabar", "Grabar Modelo", T::Boton},
        {"BNUEVO", "Inicializar", "Nuevo Modelo", T::Boton},
        {"BMODELO", "Calcular", "Calcular Modelo", T::Boton},
        {"ATRAS", "&Atrás", "Retroceder al paso anterior", T::Boton},
        {"AVANZA", "&Avanzar", "Siguiente Paso", T::Boton},
        {"BSALIR", "Salir", "Salir", T::Boton},
    };
    for (const auto &h : herramientas) {
        ui::CommandBarTool *t = h.tipo == T::Combo ? banda->AddCombo(QString::fromLatin1(h.clave))
                                                   : banda->Add(QString::fromLatin1(h.clave), QString(), h.tipo);
        t->setCaption(QString::fromUtf8(h.caption));
        if (*h.ayuda)
            t->setToolTipText(QString::fromUtf8(h.ayuda));
    }
    auto *panel = new QFrame(this);
    panel->setFixedHeight(ui::TwipsAPixeles(420, Qt::Vertical));
    auto *capaPanel = new QHBoxLayout(panel);
    capaPanel->setContentsMargins(0, 0, 0, 0);
    capaPanel->addWidget(banda->widget());
    capa->addWidget(panel);

    const session::EstadoSesion &e = session::estado();
    // Half of the free space goes on each side: with a left edge of 0 and a width of 15000 twips,
    // (15000 - 9405) / 2 gives 2797 after the cut to int. Without a workspace size the window is
    // not moved.
    if (e.EspacioTrabajoAncho > 0 && e.EspacioTrabajoAlto > 0)
        move(ui::TwipsAPixeles(int(e.EspacioTrabajoIzquierda + (e.EspacioTrabajoAncho - 9405) / 2)),
             ui::TwipsAPixeles(int(e.EspacioTrabajoArriba + (e.EspacioTrabajoAlto - 6240) / 2), Qt::Vertical));
    ui::CommandBarTool *impresoras = barra_->Tools(QStringLiteral("BIMPRESORA"));
    const QStringList nombres = report::impresoras().Nombres();
    for (const QString &n : nombres)
        impresoras->AddItem(n);
    // indexOf gives -1 when the current printer is not among the names, and that value is passed
    // on as it is.
    impresoras->setListIndex(int(nombres.indexOf(report::ImpresoraActual())));
    barra_->Tools(QStringLiteral("BEJERCICIO"))->setCaption(sesion().EjercicioActivo);
    // Every tool of the bar in sight, once the printers and the year are in it.
    QWidget *bandaHerramientas = barra_->Bands(QStringLiteral("BANDA"))->widget();
    // The width can grow here but not shrink, and the height stays as it was.
    resize(std::max(width(), bandaHerramientas->sizeHint().width() + 12), height());
}

} // namespace torvex::finance
