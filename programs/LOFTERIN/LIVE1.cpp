#include "programs/LOFTERIN/LIVE1.h"

#include "data/AjustesInstalacion.h"
#include "platform/devices/Lanzador.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace torvex::lofterin {

QString FormatoTamano(double n)
{
    const QLocale l;
    if (n < 1024)
        return QString::number(qint64(n)) + QStringLiteral(" Bytes");
    if (n <= 1024000)
        return l.toString(n / 1024, 'f', 2) + QStringLiteral(" KB");
    return l.toString(n / 1024000, 'f', 2) + QStringLiteral(" MB");
}

LIVE1::LIVE1(ConfiguracionActualizacion c, QWidget *padre) : QWidget(padre), producto_(c.producto)
{
    setObjectName(QStringLiteral("LIVE1"));
    setWindowTitle(QStringLiteral("KESTRELON LIVE UPDATE"));
    actualizacion_ = new ActualizacionEnLinea(std::move(c), this);
    const auto etiqueta = [this](const char *nombre, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nombre));
        return l;
    };
    auto *titulo = etiqueta("Label1", QStringLiteral("KESTRELON LIVE UPDATE"));
    QFont f = titulo->font();
    f.setItalic(true);
    f.setBold(true);
    titulo->setFont(f);
    Label2 = etiqueta("Label2", QStringLiteral("Conectando..."));
    Label4 = etiqueta("Label4", QStringLiteral("Buscando ficheros..."));
    Label5 = etiqueta("Label5", QStringLiteral("Descargando archivos..."));
    Label6 = etiqueta("Label6", QStringLiteral("Instalando actualizacion..."));
    Label9 = etiqueta("Label9", QStringLiteral("Bienvenido a KESTRELON LIVE UPDATE. Pulse sobre el botón INICIAR para "
                                               "verificar las actualizaciones disponibles de su producto. Para terminar "
                                               "el proceso pinche sobre el botón SALIR."));
    Label9->setWordWrap(true);
    lblSize = etiqueta("lblSize", QString());
    lblRecieve = etiqueta("lblRecieve", QString());
    lblStatus = etiqueta("lblStatus", QString());
    lblStatus->hide();
    Text1 = new QTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setPlainText(QStringLiteral("Haga \"Click\" sobre \"Buscar actualizaciones para buscar la nueva versión de su "
                                       "producto.\r\n"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    Picture1 = new QProgressBar(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setRange(0, 100);
    Picture1->hide();
    Label8 = new QPushButton(QStringLiteral("Iniciar"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    lblRunFile = new QPushButton(QStringLiteral("Salir"), this);
    lblRunFile->setObjectName(QStringLiteral("lblRunFile"));

    auto *rejilla = new QGridLayout(this);
    rejilla->addWidget(titulo, 0, 0, 1, 2);
    auto *pasos = new QVBoxLayout;
    for (QLabel *l : {Label2, Label4, Label5, Label6})
        pasos->addWidget(l);
    pasos->addStretch();
    rejilla->addLayout(pasos, 1, 0);
    rejilla->addWidget(Text1, 1, 1);
    rejilla->addWidget(List1, 2, 1);
    auto *cifras = new QGridLayout;
    cifras->addWidget(etiqueta("l2", QStringLiteral("Tamaño:")), 0, 0);
    cifras->addWidget(lblSize, 0, 1);
    cifras->addWidget(etiqueta("l3", QStringLiteral("Recibido:")), 1, 0);
    cifras->addWidget(lblRecieve, 1, 1);
    cifras->addWidget(Picture1, 2, 0, 1, 2);
    cifras->addWidget(lblStatus, 3, 0, 1, 2);
    rejilla->addLayout(cifras, 2, 0);
    rejilla->addWidget(Label9, 3, 0, 1, 2);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Label8);
    botones->addWidget(lblRunFile);
    rejilla->addLayout(botones, 4, 0, 1, 2);
    resize(599, 422);

    connect(Label8, &QPushButton::clicked, this, &LIVE1::Iniciar);
    connect(lblRunFile, &QPushButton::clicked, this, &QWidget::close);
    const auto amarillo = [](QLabel *l) { l->setStyleSheet(QStringLiteral("color: #c8a000;")); };
    connect(actualizacion_, &ActualizacionEnLinea::Intento, this, [this, amarillo](int n) {
        amarillo(Label2);
        Label2->setText(QStringLiteral("Conectando... ") + QStringLiteral(" ") + QString::number(n));
        Label9->setText(QStringLiteral("Conectando con el servidor de actualizaciones"));
    });
    connect(actualizacion_, &ActualizacionEnLinea::Conectado, this, [this, amarillo](qint64 build) {
        Label2->setText(QStringLiteral("Conectando... OK"));
        amarillo(Label4);
        List1->clear();
        if (build > 0)
            List1->addItem(producto_ + QStringLiteral(" Build ") + QString::number(build));
    });
    connect(actualizacion_, &ActualizacionEnLinea::Noticias, this, [this](const QString &t) { Text1->setPlainText(t); });
    connect(actualizacion_, &ActualizacionEnLinea::Progreso, this, [this, amarillo](qint64 recibidos, qint64 total) {
        amarillo(Label5);
        Label9->setText(QStringLiteral("Descargando actualización del producto."));
        Picture1->show();
        lblSize->setText(FormatoTamano(double(total)));
        lblRecieve->setText(FormatoTamano(double(recibidos)));
        Picture1->setValue(total > 0 ? int(qRound(100.0 * double(recibidos) / double(total))) : 0);
    });
    connect(actualizacion_, &ActualizacionEnLinea::Instalando, this, [this, amarillo](const QString &entrada) {
        amarillo(Label6);
        Label9->setText(QStringLiteral("Descomprimiento archivo ") + entrada);
    });
    connect(actualizacion_, &ActualizacionEnLinea::Terminado, this, &LIVE1::termina);
}

void LIVE1::Iniciar()
{
    Label8->hide(); // back only when the check or the download failed
    List1->clear();
    Text1->setFont(font());
    Text1->clear();
    actualizacion_->Comprueba();
}

void LIVE1::termina(ActualizacionEnLinea::Fin fin, const QString &mensaje)
{
    using F = ActualizacionEnLinea::Fin;
    Label9->setText(mensaje);
    Picture1->hide();
    if (fin == F::AlDia) {
        List1->clear();
        List1->addItem(QStringLiteral("No existen actualizaciones"));
    } else if (fin == F::Actualizado) {
        lblStatus->setText(QStringLiteral("Descarga completa"));
        lblStatus->show();
        Label6->setText(QStringLiteral("Actualización completa... OK"));
    } else if (fin == F::ErrorConexion) {
        QFont f = Text1->font();
        f.setPointSize(12);
        f.setBold(true);
        Text1->setFont(f);
        Text1->setPlainText(QStringLiteral("Error de conexión a KESTRELON LIVE UPDATE"));
    }
    // A server that was down or a cut connection may do better on a new try.
    if (fin == F::ErrorConexion || fin == F::ErrorDescarga)
        Label8->show();
}

void LIVE1::closeEvent(QCloseEvent *e)
{
    actualizacion_->Cancela();
    // The maker's page, as the program always did on leaving.
    const QString pagina = data::AjusteInstalacion(QStringLiteral("PaginaWebFabricante"), QString());
    if (!pagina.isEmpty())
        devices::lanzador().AbreDocumento(pagina);
    e->accept();
}

} // namespace torvex::lofterin
