#include "platform/ui/RecuperacionAlArrancar.h"

#include "platform/archive/RecuperacionArranque.h"
#include "platform/ui/BuclePrograma.h"
#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace torvex::ui {

namespace {

// The window of a start that waits: nothing else is on the screen yet, and
// a start that says nothing looks like one that hangs. Its button lets the
// user stop waiting for what may take long, and open the program later.
class AvisoDeEspera
{
public:
    explicit AvisoDeEspera(const QString &titulo) : titulo_(titulo) {}

    bool SigueEsperando() const { return !dejado_; }

    void Muestra(const QString &texto)
    {
        if (texto != texto_) {
            texto_ = texto;
            if (PruebaDeArranque()) {
                std::fprintf(stderr, "Espera: %s\n", texto.toUtf8().constData());
                std::fflush(stderr);
            }
            if (!ventana_) {
                ventana_ = std::make_unique<QWidget>();
                ventana_->setObjectName(QStringLiteral("EsperaArranque"));
                ventana_->setWindowTitle(titulo_.isEmpty() ? QApplication::applicationName() : titulo_);
                auto *capa = new QVBoxLayout(ventana_.get());
                etiqueta_ = new QLabel(ventana_.get());
                etiqueta_->setWordWrap(true);
                etiqueta_->setMinimumWidth(420);
                capa->addWidget(etiqueta_);
                auto *deja = new QPushButton(QStringLiteral("&Dejar de esperar"), ventana_.get());
                deja->setObjectName(QStringLiteral("DejaDeEsperar"));
                QObject::connect(deja, &QPushButton::clicked, [this] { dejado_ = true; });
                capa->addWidget(deja, 0, Qt::AlignRight);
            }
            etiqueta_->setText(texto);
            ventana_->show();
        }
        // The button is the one thing the user may press meanwhile.
        QApplication::processEvents();
    }

private:
    bool dejado_ = false;
    QString titulo_;
    QString texto_;
    std::unique_ptr<QWidget> ventana_;
    QLabel *etiqueta_ = nullptr;
};

} // namespace

bool RecuperaYAvisa(const QString &carpetaDatos, const QString &titulo, const QString &cabecera)
{
    archive::RecuperacionArranque r;
    {
        AvisoDeEspera aviso(titulo);
        r = archive::RecuperaAlArrancar(
            carpetaDatos, [&aviso](const QString &texto) { aviso.Muestra(texto); },
            [&aviso] { return aviso.SigueEsperando(); });
    }
    for (const QString &m : std::as_const(r.mensajes))
        dialogos().MsgBox(cabecera.isEmpty() ? m : cabecera + QStringLiteral("\r\n") + m, vbCritical, titulo);
    return r.sigue;
}

} // namespace torvex::ui
