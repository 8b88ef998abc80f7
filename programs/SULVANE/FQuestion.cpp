/*
 * Shows a four-button question about replacing a file and leaves the answer in the program-wide
 * state. Each button calls responde() with its own pair of values, and PreguntaSobreescribir()
 * reads the answer from that state once the modal dialog has closed.
 */
#include "programs/SULVANE/FQuestion.h"

#include "programs/SULVANE/Cadenas.h"
#include "programs/SULVANE/Estado.h"
#include "programs/SULVANE/Restauracion.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace torvex::sulvane {

FQuestion::FQuestion(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FQuestion"));
    setWindowTitle(QStringLiteral("TorVex/Fenlora .- Copia de Seguridad"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setMinimumSize(441, 65);
    auto *botones = new QHBoxLayout;
    // Only "yes to all" carries mode 2, which FRes takes as replacing without asking; the other
    // buttons set mode 0, so the next existing file brings the question up again.
    const struct {
        const char *nombre, *caption, *respuesta;
        quint8 modo;
    } filas[] = {{"Command1", "&Si", "1", 0}, {"Command2", "&Si a todo", "2", 2}, {"Command3", "&No", "3", 0},
                 {"Command4", "&Cancelar", "4", 0}};
    for (const auto &f : filas) {
        auto *b = new QPushButton(QString::fromUtf8(f.caption), this);
        b->setObjectName(QString::fromLatin1(f.nombre));
        // Keeps Enter from pressing a button that Qt picked as the default.
        b->setAutoDefault(false);
        // Copied for the lambda, since filas is gone when a button is clicked.
        const QString respuesta = QString::fromLatin1(f.respuesta);
        const quint8 modo = f.modo;
        connect(b, &QPushButton::clicked, this, [this, respuesta, modo] { responde(respuesta, modo); });
        botones->addWidget(b);
    }
    auto *capas = new QVBoxLayout(this);
    capas->addWidget(Label1);
    capas->addLayout(botones);
    resize(457, 120);
    // Right of the screen's centre, as the question always sat.
    if (const QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        // On a free area of 1920 by 1080 at the origin, x is 959 - 228 + 83 = 814 and y is 539 -
        // 60 = 479.
        move(r.center().x() - width() / 2 + 83, r.center().y() - height() / 2);
    }
}

void FQuestion::responde(const QString &respuesta, quint8 modo)
{
    estado().RespuestaPregunta = respuesta;
    estado().ModoSobreescritura = modo;
    accept();
}

QString PreguntaSobreescribir(const QString &texto)
{
    FQuestion q;
    q.Label1->setText(texto);
    q.exec();
    return estado().RespuestaPregunta;
}

QString TextoPregunta(const QString &ruta)
{
    return Cadena(106) + u' ' + NombreCorto(ruta) + u' ' + Cadena(107) + QStringLiteral("\r\n") + Cadena(108);
}

} // namespace torvex::sulvane
