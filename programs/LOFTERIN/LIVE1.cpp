/*
 * Builds the update window and turns the signals of ActualizacionEnLinea into what it shows.
 * Iniciar clears the last try and calls Comprueba; from there the slots connected in the
 * constructor move the step pointer, fill the labels and feed cifras_, until termina sets the
 * final state. A separate one-second timer drives TicReloj, which refreshes the elapsed time, the
 * time left and the speed from cifras_. Widgets that stand in for one another are swapped by
 * hiding and showing, so a slot that shows one has to hide the other.
 */
#include "programs/LOFTERIN/LIVE1.h"

#include "data/AjustesInstalacion.h"
#include "platform/devices/Lanzador.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace torvex::lofterin {

namespace {

// Dots turning round while the package arrives.
class Animacion : public QWidget
{
public:
    explicit Animacion(QWidget *padre) : QWidget(padre), paso_(new QTimer(this))
    {
        setFixedSize(32, 32);
        paso_->setInterval(120);
        QObject::connect(paso_, &QTimer::timeout, this, [this] {
            fase_ = (fase_ + 1) % 8;
            update();
        });
    }

protected:
    // The timer starts and stops with visibility, so hiding gif1 is enough to end the animation.
    void showEvent(QShowEvent *) override { paso_->start(); }
    void hideEvent(QHideEvent *) override { paso_->stop(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 8; ++i) {
            QColor c(255, 210, 0);
            // Adding 8 keeps the remainder from going negative. With fase_ at 3, dot 3 gets 0 and
            // the faintest alpha, 0.25, while dot 2 gets 7 and full alpha; on the next tick dot 3
            // is the bright one.
            c.setAlphaF(0.25 + 0.75 * double((i - fase_ + 8) % 8) / 7.0);
            p.setBrush(c);
            // Each dot is drawn at the same spot, 11 from the centre, and the painter is turned 45
            // degrees after it, so eight dots close the circle. The outer edge at 14 fits the half
            // width of 16.
            p.drawEllipse(QPointF(11, 0), 3, 3);
            p.rotate(45);
        }
    }

private:
    QTimer *paso_;
    int fase_ = 0;
};

void amarillo(QLabel *l) { l->setStyleSheet(QStringLiteral("color: #ffd200;")); }

} // namespace

// producto_ is copied in the initialiser list, before the body moves c into the updater; after
// that move c.producto can no longer be relied on.
LIVE1::LIVE1(ConfiguracionActualizacion c, QWidget *padre) : QWidget(padre), producto_(c.producto)
{
    setObjectName(QStringLiteral("LIVE1"));
    setWindowTitle(QStringLiteral("KESTRELON LIVE UPDATE"));
    setStyleSheet(QStringLiteral("QWidget#LIVE1 { background-color: #1c2a44; } QLabel { color: white; }"));
    actualizacion_ = new ActualizacionEnLinea(std::move(c), this);
    auto reloj = std::make_shared<QElapsedTimer>();
    reloj->start();
    // The lambda shares ownership of the timer, which therefore outlives the constructor. It gives
    // seconds with a fraction, the unit CifrasDescarga expects.
    reloj_ = [reloj] { return double(reloj->elapsed()) / 1000.0; };

    const auto etiqueta = [this](const char *nombre, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nombre));
        return l;
    };
    const auto leyenda = [&](const char *nombre, const QString &texto) {
        QLabel *l = etiqueta(nombre, texto);
        QFont f = l->font();
        f.setItalic(true);
        l->setFont(f);
        amarillo(l);
        return l;
    };
    auto *titulo = leyenda("Label1", QStringLiteral("KESTRELON LIVE UPDATE"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titulo->setFont(f);
    Label2 = etiqueta("Label2", QStringLiteral("Conectando..."));
    Label4 = etiqueta("Label4", QStringLiteral("Buscando ficheros..."));
    Label5 = etiqueta("Label5", QStringLiteral("Descargando archivos..."));
    Label6 = etiqueta("Label6", QStringLiteral("Instalando actualizacion..."));
    Label7 = leyenda("Label7", QStringLiteral("Actualización"));
    S3 = leyenda("S3", QStringLiteral("Información"));
    Label3 = leyenda("Label3", QStringLiteral("Actualizaciones"));
    Puntero = etiqueta("Puntero", QStringLiteral("►"));
    amarillo(Puntero);
    Puntero->hide();
    Label9 = etiqueta("Label9", QStringLiteral("Bienvenido a KESTRELON LIVE UPDATE. Pulse sobre el botón INICIAR para "
                                               "verificar las actualizaciones disponibles de su producto. Para terminar "
                                               "el proceso pinche sobre el botón SALIR."));
    Label9->setWordWrap(true);
    QFont cursiva = Label9->font();
    cursiva.setItalic(true);
    Label9->setFont(cursiva);
    l2 = etiqueta("l2", QStringLiteral("Tamaño:"));
    l3 = etiqueta("l3", QStringLiteral("Recibido:"));
    l4 = etiqueta("l4", QStringLiteral("Velocidad:"));
    l5 = etiqueta("l5", QStringLiteral("Tiempo restante:"));
    l6 = etiqueta("l6", QStringLiteral("Transcurrido:"));
    lblSize = etiqueta("lblSize", QString());
    lblRecieve = etiqueta("lblRecieve", QString());
    lblSpeed = etiqueta("lblSpeed", QString());
    lblRemaining = etiqueta("lblRemaining", QString());
    lblElapsed = etiqueta("lblElapsed", QString());
    lblStatus = etiqueta("lblStatus", QString());
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setFrameShape(QFrame::Box);
    Text1 = new QTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    // It names the button that starts the search, as the window shows it.
    Text1->setPlainText(
        QStringLiteral("Haga \"Click\" sobre \"Iniciar\" para buscar la nueva versión de su producto.\r\n"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    Picture1 = new QProgressBar(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setRange(0, 100);
    gif1 = new Animacion(this);
    gif1->setObjectName(QStringLiteral("gif1"));
    Label8 = new QPushButton(QStringLiteral("Iniciar"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    lblRunFile = new QPushButton(QStringLiteral("Salir"), this);
    lblRunFile->setObjectName(QStringLiteral("lblRunFile"));
    // Has to come after the widgets are created, because it calls setVisible on each of the
    // figures.
    muestraCifras(false);
    gif1->hide();

    auto *rejilla = new QGridLayout(this);
    rejilla->addWidget(titulo, 0, 0, 1, 2);
    auto *izquierda = new QVBoxLayout;
    pasos_ = new QGridLayout;
    // Puntero is not in the grid yet; the reserved width keeps the step labels from shifting when
    // it first appears.
    pasos_->setColumnMinimumWidth(0, Puntero->sizeHint().width());
    int fila = 0;
    // The row is the step number less one: Label2 is step 1 in row 0, Label6 is step 4 in row 3.
    // ponPaso and Paso both count on this order.
    for (QLabel *l : {Label2, Label4, Label5, Label6})
        pasos_->addWidget(l, fila++, 1);
    izquierda->addLayout(pasos_);
    izquierda->addWidget(Label7);
    izquierda->addSpacing(12);
    auto *cifras = new QGridLayout;
    fila = 0;
    for (auto [leyendaCifra, valor] : {std::pair{l2, lblSize}, {l3, lblRecieve}, {l4, lblSpeed}, {l5, lblRemaining},
                                       {l6, lblElapsed}}) {
        cifras->addWidget(leyendaCifra, fila, 0);
        cifras->addWidget(valor, fila++, 1);
    }
    cifras->addWidget(Picture1, fila, 0, 1, 2);
    // Shares the cell of Picture1: the bar is shown while the package arrives, and this text takes
    // its place once the download is complete.
    cifras->addWidget(lblStatus, fila++, 0, 1, 2);
    cifras->addWidget(gif1, fila, 0, 1, 2, Qt::AlignCenter);
    izquierda->addLayout(cifras);
    izquierda->addStretch();
    rejilla->addLayout(izquierda, 1, 0, 4, 1);
    rejilla->addWidget(Text1, 1, 1);
    rejilla->addWidget(S3, 2, 1);
    rejilla->addWidget(List1, 3, 1);
    rejilla->addWidget(Label3, 4, 1);
    rejilla->addWidget(Label9, 5, 0, 1, 2);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Label8);
    botones->addWidget(lblRunFile);
    rejilla->addLayout(botones, 6, 0, 1, 2);
    rejilla->setColumnStretch(1, 1);
    resize(599, 422);

    tmrTimeLeft = new QTimer(this);
    tmrTimeLeft->setObjectName(QStringLiteral("tmrTimeLeft"));
    tmrTimeLeft->setInterval(1000);
    connect(tmrTimeLeft, &QTimer::timeout, this, &LIVE1::TicReloj);
    // Left running from here on; TicReloj ignores the ticks while no package is arriving.
    tmrTimeLeft->start();

    connect(Label8, &QPushButton::clicked, this, &LIVE1::Iniciar);
    // Goes through closeEvent, just as closing the window from its frame does.
    connect(lblRunFile, &QPushButton::clicked, this, &QWidget::close);
    connect(actualizacion_, &ActualizacionEnLinea::Intento, this, [this](int n) {
        amarillo(Label2);
        Label2->setText(QStringLiteral("Conectando... ") + QStringLiteral(" ") + QString::number(n));
        mensaje(QStringLiteral("Conectando con el servidor de actualizaciones"));
    });
    connect(actualizacion_, &ActualizacionEnLinea::Conectado, this, [this](qint64 build) {
        Label2->setText(QStringLiteral("Conectando... OK"));
        ponPaso(2);
        amarillo(Label4);
        List1->clear();
        // A build of zero or less leaves the list empty.
        if (build > 0)
            List1->addItem(producto_ + QStringLiteral(" Build ") + QString::number(build));
    });
    connect(actualizacion_, &ActualizacionEnLinea::Noticias, this, [this](const QString &t) { Text1->setPlainText(t); });
    connect(actualizacion_, &ActualizacionEnLinea::Descargando, this, [this] {
        Label4->setText(QStringLiteral("Buscando ficheros... OK"));
        ponPaso(3);
        List1->hide();
        gif1->show();
        amarillo(Label5);
        mensaje(QStringLiteral("Descargando actualización del producto."));
        lblSize->clear();
        lblRecieve->clear();
        lblSpeed->clear();
        lblRemaining->clear();
        Picture1->setValue(0);
        // This shows lblStatus as well, so the hide below must come after it.
        muestraCifras(true);
        lblStatus->hide();
        // The speed is an average counted from this moment, so the time spent connecting does not
        // lower it.
        cifras_.Empieza(reloj_());
    });
    connect(actualizacion_, &ActualizacionEnLinea::Progreso, this, [this](qint64 recibidos, qint64 total) {
        cifras_.Llegan(recibidos, total, reloj_());
        lblSize->setText(FormatoTamano(double(total)));
        lblRecieve->setText(FormatoTamano(double(recibidos)));
        // 512,000 of 2,048,000 gives 25. A total of zero or less shows 0 instead of dividing by
        // it.
        Picture1->setValue(total > 0 ? int(qRound(100.0 * double(recibidos) / double(total))) : 0);
    });
    connect(actualizacion_, &ActualizacionEnLinea::Descargado, this, [this] {
        amarillo(Label5);
        mensaje(QStringLiteral("Iniciando la instalación del fichero"));
        lblSpeed->setText(QStringLiteral("0"));
        lblElapsed->setText(cifras_.Transcurrido());
        Picture1->hide();
        lblStatus->setText(QStringLiteral("Descarga completa"));
        lblStatus->show();
        // From here Tic returns false, so the timer does not write over the speed of 0 set above.
        // The elapsed seconds survive the reset.
        cifras_.Reset();
        amarillo(Label6);
        mensaje(QStringLiteral("Iniciando la instalación del fichero"));
    });
    connect(actualizacion_, &ActualizacionEnLinea::Descomprimiendo, this, [this] {
        ponPaso(4);
        muestraCifras(false);
        mensaje(QStringLiteral("Iniciando descompresión de ficheros"));
    });
    connect(actualizacion_, &ActualizacionEnLinea::Instalando, this, [this](const QString &entrada) {
        mensaje(QStringLiteral("Descomprimiento archivo ") + entrada);
    });
    connect(actualizacion_, &ActualizacionEnLinea::Terminado, this, &LIVE1::termina);
}

void LIVE1::Iniciar()
{
    Label8->hide(); // back only when the check or the download failed
    ponPaso(1);
    List1->clear();
    List1->show();
    // After a connection error termina leaves this box in bold 12 point; a new try goes back to
    // the window's own font.
    Text1->setFont(font());
    Text1->clear();
    // Called last, once the fields are clear, because its signals write into the same widgets.
    actualizacion_->Comprueba();
}

void LIVE1::TicReloj()
{
    // Also false before the first bytes and after the end, when the labels keep their last values.
    if (!cifras_.Tic())
        return;
    lblElapsed->setText(cifras_.Transcurrido());
    lblRemaining->setText(cifras_.Restante());
    lblSpeed->setText(cifras_.Velocidad());
}

int LIVE1::Paso() const
{
    // isHidden asks about the pointer itself, so the answer holds even while the window is not on
    // screen. Zero means no step has begun.
    if (Puntero->isHidden())
        return 0;
    int fila = 0, columna = 0, filas = 0, columnas = 0;
    pasos_->getItemPosition(pasos_->indexOf(Puntero), &fila, &columna, &filas, &columnas);
    return fila + 1;
}

void LIVE1::ponPaso(int paso)
{
    // The pointer leaves its old cell first, so it has a single place in the grid and Paso reads
    // the current row. Step 3 puts it in row 2.
    pasos_->removeWidget(Puntero);
    pasos_->addWidget(Puntero, paso - 1, 0);
    Puntero->show();
}

void LIVE1::muestraCifras(bool si)
{
    // The element type is spelled out because the labels and the progress bar have different
    // pointer types, from which no common one would be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{l2, l3, l4, l5, l6, lblSize, lblRecieve, lblSpeed, lblRemaining,
                                                       lblElapsed, Picture1, lblStatus})
        w->setVisible(si);
}

void LIVE1::mensaje(const QString &texto)
{
    Label9->setText(texto);
    // repaint draws at once, whereas update would wait for the event loop.
    Label9->repaint(); // the install runs without returning to the event loop
}

void LIVE1::termina(ActualizacionEnLinea::Fin fin, const QString &texto)
{
    using F = ActualizacionEnLinea::Fin;
    mensaje(texto);
    // Stops the clock when a transfer ended halfway; with bytes still missing, Tic would go on
    // counting.
    cifras_.Reset();
    gif1->hide();
    // Undoes the swap made when the download began: the animation goes and the list returns.
    List1->show();
    // PaqueteInvalido, ErrorDescarga and ErrorInstalacion have no branch here; for them the text
    // already put in Label9 is the explanation.
    if (fin == F::AlDia) {
        List1->clear();
        List1->addItem(QStringLiteral("No existen actualizaciones"));
    } else if (fin == F::Actualizado) {
        Label6->setText(QStringLiteral("Actualización completa... OK"));
    } else if (fin == F::ErrorConexion) {
        QFont f = Text1->font();
        f.setPointSize(12);
        f.setBold(true);
        Text1->setFont(f);
        Text1->setPlainText(QStringLiteral("Error de conexión a KESTRELON LIVE UPDATE"));
    }
    // A download that failed halfway leaves the bar on screen, so it is hidden whatever the
    // outcome.
    Picture1->hide();
    // A server that was down or a cut connection may do better on a new try.
    if (fin == F::ErrorConexion || fin == F::ErrorDescarga)
        Label8->show();
}

void LIVE1::closeEvent(QCloseEvent *e)
{
    // The window can be closed in the middle of a transfer, and the updater's signals write to
    // widgets that are about to go, so the cancel comes first.
    actualizacion_->Cancela();
    // The maker's page, as the program always did on leaving.
    const QString pagina = data::AjusteInstalacion(QStringLiteral("PaginaWebFabricante"), QString());
    if (!pagina.isEmpty())
        devices::lanzador().AbreDocumento(pagina);
    e->accept();
}

} // namespace torvex::lofterin
