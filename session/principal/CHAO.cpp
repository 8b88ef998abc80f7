#include "session/principal/CHAO.h"

#include "platform/core/Sesion.h"
#include "platform/ui/Formats.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/VersionPrograma.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace torvex::session {

QString CHAO::TextoSalir()
{
    return QStringLiteral("Salir de TorVex .- Versión %1.%2.%3").arg(VersionMayor).arg(VersionMenor).arg(VersionRevision);
}

CHAO::CHAO(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("CHAO"));
    setWindowTitle(QStringLiteral("TorVex"));
    setModal(true);
    lista_ = new QListWidget;
    lista_->setObjectName(QStringLiteral("List1"));
    lista_->addItem(TextoSalir());
    lista_->addItem(QStringLiteral("Cerrar la sesión ") + sesion().UsuarioActivo);
    lista_->addItem(QStringLiteral("Hibernar Torvex 3 "));
    lista_->setCurrentRow(0);
    aceptar_ = new QPushButton(QStringLiteral("Aceptar"));
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    aceptar_->setDefault(true);
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"));
    cancelar_->setObjectName(QStringLiteral("Cancelar"));
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar_);
    botones->addWidget(cancelar_);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(lista_);
    lay->addLayout(botones);
    resize(ui::TwipsAPixeles(5000), ui::TwipsAPixeles(2400, Qt::Vertical));

    // Centred in the main window's work space.
    const EstadoSesion &e = estado();
    if (e.EspacioTrabajoAncho > 0) {
        const int x = ui::TwipsAPixeles(int(e.EspacioTrabajoIzquierda + (e.EspacioTrabajoAncho - ui::PixelesATwips(width())) / 2));
        const int y = ui::TwipsAPixeles(int(e.EspacioTrabajoArriba + (e.EspacioTrabajoAlto - ui::PixelesATwips(height(), Qt::Vertical)) / 2),
                                        Qt::Vertical);
        move(x, y);
    }

    connect(aceptar_, &QPushButton::clicked, this, [this] {
        estado().RespuestaSalida = lista_->currentRow() < 0 ? 0 : lista_->currentRow();
        accept();
    });
    connect(cancelar_, &QPushButton::clicked, this, &CHAO::reject);
    estado().RespuestaSalida = 4;
}

void CHAO::reject()
{
    estado().RespuestaSalida = 4;
    QDialog::reject();
}

} // namespace torvex::session
