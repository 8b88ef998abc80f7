#include "platform/devices/VentanaAyuda.h"

#include "platform/devices/Lanzador.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QAction>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace torvex::devices {

namespace {
QPointer<VentanaAyuda> &unica()
{
    static QPointer<VentanaAyuda> v;
    return v;
}
} // namespace

VentanaAyuda::VentanaAyuda(QWidget *padre) : QWidget(padre, Qt::Window), navegador_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("VentanaAyuda"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ayuda de TorVex"));
    navegador_->setObjectName(QStringLiteral("navegador"));
    navegador_->setOpenLinks(false);
    connect(navegador_, &QTextBrowser::anchorClicked, this, &VentanaAyuda::alPulsarEnlace);

    auto *barra = new QToolBar(this);
    QAction *atras = barra->addAction(QStringLiteral("Atrás"), navegador_, &QTextBrowser::backward);
    QAction *adelante = barra->addAction(QStringLiteral("Adelante"), navegador_, &QTextBrowser::forward);
    atras->setEnabled(false);
    adelante->setEnabled(false);
    connect(navegador_, &QTextBrowser::backwardAvailable, atras, &QAction::setEnabled);
    connect(navegador_, &QTextBrowser::forwardAvailable, adelante, &QAction::setEnabled);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(barra);
    l->addWidget(navegador_);
    resize(720, 540);
}

VentanaAyuda *VentanaAyuda::Muestra(const QString &ruta)
{
    if (!unica())
        unica() = new VentanaAyuda;
    VentanaAyuda *v = unica();
    v->navegador_->setSource(QUrl::fromLocalFile(ruta));
    v->show();
    v->raise();
    v->activateWindow();
    return v;
}

VentanaAyuda *VentanaAyuda::Actual() { return unica(); }

QString VentanaAyuda::Pagina() const { return navegador_->source().toLocalFile(); }

void VentanaAyuda::alPulsarEnlace(const QUrl &url)
{
    const QUrl destino = navegador_->source().resolved(url);
    const QString esquema = destino.scheme().toLower();
    if (esquema == u"http" || esquema == u"https" || esquema == u"mailto") {
        QDesktopServices::openUrl(destino);
        return;
    }
    if (!destino.isLocalFile())
        return;
    const QString base = QFileInfo(CarpetaAyuda()).canonicalFilePath();
    const QString real = QFileInfo(destino.toLocalFile()).canonicalFilePath();
    if (base.isEmpty() || !real.startsWith(base + u'/'))
        return;
    QUrl pagina = QUrl::fromLocalFile(real);
    pagina.setFragment(destino.fragment());
    navegador_->setSource(pagina);
}

} // namespace torvex::devices
