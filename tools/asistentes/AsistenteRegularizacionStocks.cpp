/*
 * Guides a stock regularisation through choosing articles, choosing delivery notes or invoices,
 * and a summary, then runs it. pasoActual_ is the page number: the buttons change it and
 * MuestraPaso shows that page, or calls ejecuta when it reaches 5. The radio buttons and code
 * boxes are themselves the state, read first by CompruebaSeleccion, then by escribeResumen for the
 * text and by ejecuta for the request. The kind of document is read from a hidden check box that
 * the two radio buttons keep up to date. Unlike a step back, ejecuta is final: it closes the
 * window whatever the result.
 */
#include "tools/asistentes/AsistenteRegularizacionStocks.h"

#include "platform/ui/Toma.h"
#include "platform/ui/Dialogos.h"
#include "session/empresa/Busquedas.h"
#include "tools/asistentes/RegularizacionStocks.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::tools {

namespace {

const QString TituloComprobacion = QStringLiteral("Asistente de Regularización de Stocks");
const QString Siga = QStringLiteral("Pulse sobre el botón \"Siguiente\" para continuar el proceso.");
constexpr int BusquedaArticulos = 11;

// A run whose choice holds no article changed nothing, and is told so.
QString SinArticulos(const SeleccionRegularizacion &s)
{
    // Common ending for all the sentences; the part before it names the codes that were asked for.
    const QString nada = QStringLiteral(": no se ha regularizado nada.");
    switch (s.modo) {
    case SeleccionRegularizacion::Modo::Uno:
        return QStringLiteral("No hay ningún artículo con el código %1").arg(s.articulo) + nada;
    case SeleccionRegularizacion::Modo::Rango:
        return QStringLiteral("No hay ningún artículo del %1 al %2").arg(s.desde, s.hasta) + nada;
    // There is no code to quote when all articles were chosen, so this case leaves the switch for
    // the general sentence after it.
    case SeleccionRegularizacion::Modo::Todos:
        break;
    }
    return QStringLiteral("No hay ningún artículo que regularizar") + nada;
}

} // namespace

AsistenteRegularizacionStocks::AsistenteRegularizacionStocks(QWidget *padre)
    : MarcoAsistente(QStringLiteral("AsistenteRegularizacionStocks"),
                     QStringLiteral("Asistente para la regularización de stocks"), QStringLiteral("html\\Reguralizar.htm"),
                     padre)
{
    construye();
    Empieza();
    // No option is checked yet at this point, so this hides the three code rows.
    muestraFilas();
    // Checking a button from code doesn't emit clicked, and the handlers hang on clicked. That is
    // why the rows and the hidden check box are brought into line by hand in the next lines; a
    // different default here needs the same care.
    option1_->setChecked(true);
    option4_->setChecked(true);
    chkRegularizarFacturas_->setChecked(false);
    muestraFilas();
    LimpiaCampos();
    pasoActual_ = 1;
    MuestraPaso();
}

void AsistenteRegularizacionStocks::construye()
{
    paso1_ = PanelBienvenida(
        QStringLiteral("Asistente para la Regularización de Stocks"),
        QStringLiteral("El asistente le guiará paso a paso en el proceso de regularización de stocks"));

    paso2_ = AnadePanel(QStringLiteral("Paso2"));
    auto *l2 = new QVBoxLayout(paso2_);
    l2->addWidget(Texto(paso2_, "Label27",
                        QStringLiteral("Por favor, seleccione el artículo o artículos para los que desea regularizar stocks")));
    // The two questions of the wizard have a group each, so that choosing a document kind can't
    // uncheck the article choice.
    auto *grupoArticulos = new QButtonGroup(paso2_);
    // Builds one option and ties it to muestraFilas. All three go through here, so any click on
    // them re-evaluates which code rows are visible.
    const auto opcion = [&](const char *nombre, const QString &caption) {
        auto *o = new QRadioButton(caption, paso2_);
        o->setObjectName(QString::fromLatin1(nombre));
        grupoArticulos->addButton(o);
        l2->addWidget(o);
        connect(o, &QRadioButton::clicked, this, &AsistenteRegularizacionStocks::muestraFilas);
        return o;
    };
    option1_ = opcion("Option1", QStringLiteral("Todos los artículos"));
    option2_ = opcion("Option2", QStringLiteral("Artículo específico"));
    option3_ = opcion("Option3", QStringLiteral("Rango de Artículos"));
    // Builds a row of label, lookup button and code box inside its own widget, so the row can be
    // shown or hidden as a whole. The box is handed back through destino, which is the member
    // itself, and the row is the return value.
    const auto fila = [&](const char *etiqueta, const QString &texto, const char *imagen, const char *caja,
                          QLineEdit *&destino) {
        auto *w = new QWidget(paso2_);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(20, 0, 0, 0);
        auto *l = new QLabel(texto, w);
        l->setObjectName(QString::fromLatin1(etiqueta));
        l->setMinimumWidth(70);
        auto *b = new QToolButton(w);
        b->setObjectName(QString::fromLatin1(imagen));
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        destino = new QLineEdit(w);
        destino->setObjectName(QString::fromLatin1(caja));
        // As long as a full article code, the same 10 that is given to LeeCodigo below.
        destino->setMaxLength(10);
        h->addWidget(l);
        h->addWidget(b);
        h->addWidget(destino, 1);
        // The click handler outlives this call, so it takes its own copy of the pointer.
        QLineEdit *c = destino;
        // Typed short, as in every code box: "1" is article 0000000001.
        ui::LeeCodigo(c, ui::Codigo(QStringLiteral("artículo"), 10));
        connect(b, &QToolButton::clicked, this, [this, c] { busca(c); });
        l2->addWidget(w);
        return w;
    };
    // Which of these are seen depends on the option: one box for a single article, two for a
    // range, none for all articles.
    filaArticulo_ = fila("Label13", QStringLiteral("Artículo:"), "Image1", "A1", a1_);
    filaDesde_ = fila("Label11", QStringLiteral(" Desde:"), "Image2", "A2", a2_);
    filaHasta_ = fila("Label12", QStringLiteral(" Hasta:"), "Image3", "A3", a3_);
    l2->addStretch(1);
    l2->addWidget(Texto(paso2_, "Label4", Siga));

    paso3_ = AnadePanel(QStringLiteral("PASO3"));
    auto *l3 = new QVBoxLayout(paso3_);
    l3->addWidget(Texto(paso3_, "Label9",
                        QStringLiteral("Por favor, seleccione el tipo de documento sobre el que realizará la regularización")));
    option4_ = new QRadioButton(QStringLiteral("Regularizar sobre Albaranes"), paso3_);
    option4_->setObjectName(QStringLiteral("Option4"));
    option5_ = new QRadioButton(QStringLiteral("Regularizar sobre Facturas"), paso3_);
    option5_->setObjectName(QStringLiteral("Option5"));
    auto *grupoDocumentos = new QButtonGroup(paso3_);
    grupoDocumentos->addButton(option4_);
    grupoDocumentos->addButton(option5_);
    // Never shown: it carries the document choice as one yes or no, false for delivery notes and
    // true for invoices. The summary and the run read this box, not the radio buttons, so whatever
    // changes those must change it too.
    chkRegularizarFacturas_ = new QCheckBox(QStringLiteral("Regularizar sobre facturas"), paso3_);
    chkRegularizarFacturas_->setObjectName(QStringLiteral("chkRegularizarFacturas"));
    chkRegularizarFacturas_->setVisible(false);
    connect(option4_, &QRadioButton::clicked, this, [this] { chkRegularizarFacturas_->setChecked(false); });
    connect(option5_, &QRadioButton::clicked, this, [this] { chkRegularizarFacturas_->setChecked(true); });
    l3->addWidget(option4_);
    l3->addWidget(option5_);
    l3->addStretch(1);
    l3->addWidget(Texto(paso3_, "Label10", Siga));

    paso4_ = AnadePanel(QStringLiteral("PASO4"));
    auto *l4 = new QVBoxLayout(paso4_);
    txtResumenInformativo_ = new QTextEdit(paso4_);
    txtResumenInformativo_->setObjectName(QStringLiteral("txtResumenInformativo"));
    txtResumenInformativo_->setReadOnly(true);
    // Without wrapping, the long dashed rules of the summary stay on one line each.
    txtResumenInformativo_->setLineWrapMode(QTextEdit::NoWrap);
    l4->addWidget(txtResumenInformativo_, 1);
    ssPanel2_ = new QFrame(paso4_);
    ssPanel2_->setObjectName(QStringLiteral("SSPanel2"));
    auto *lp = new QVBoxLayout(ssPanel2_);
    label50_ = new QLabel(QStringLiteral("Realizando proceso de Regularización de Stocks..."), ssPanel2_);
    label50_->setObjectName(QStringLiteral("Label50"));
    progreso_ = new QProgressBar(ssPanel2_);
    progreso_->setRange(0, 100);
    lp->addWidget(label50_);
    lp->addWidget(progreso_);
    ssPanel2_->setVisible(false);
    // The label is hidden apart from its panel. A child hidden explicitly stays hidden when its
    // parent is shown, so ejecuta has to show both.
    label50_->setVisible(false);
    l4->addWidget(ssPanel2_);
    l4->addWidget(Texto(paso4_, "Label14", QStringLiteral("Pulse el botón \"Finalizar\" para realizar la regularización")));
}

// Each row follows the state of its option, so calling this at any time is harmless and hides what
// no longer applies. Hidden boxes keep their text.
void AsistenteRegularizacionStocks::muestraFilas()
{
    filaArticulo_->setVisible(option2_->isChecked());
    filaDesde_->setVisible(option3_->isChecked());
    filaHasta_->setVisible(option3_->isChecked());
}

void AsistenteRegularizacionStocks::LimpiaCampos()
{
    setCursor(Qt::WaitCursor);
    for (QLineEdit *c : {a1_, a2_, a3_})
        c->clear();
    txtResumenInformativo_->clear();
    unsetCursor();
}

void AsistenteRegularizacionStocks::busca(QLineEdit *caja)
{
    setCursor(Qt::BusyCursor);
    const QString codigo = session::BuscaCodigo(BusquedaArticulos, this);
    // Coming back from the lookup without a code leaves the box as it was.
    if (!codigo.isEmpty())
        caja->setText(codigo);
    unsetCursor();
}

// The answer is reversed from what the name suggests: true means that something is missing and the
// user was told, false that the selection can go on. The boxes may be rewritten along the way with
// the full form of their codes.
bool AsistenteRegularizacionStocks::CompruebaSeleccion()
{
    // The codes as their boxes take them, also one put there by a lookup.
    for (QLineEdit *c : {a1_, a2_, a3_})
        if (const QString codigo = ui::CodigoDe(c); codigo != c->text())
            c->setText(codigo);
    // Shows the message, puts the cursor in the box at fault if there is one, and returns true so
    // that each check can report and leave in one statement.
    const auto falta = [this](const QString &texto, QLineEdit *caja) {
        ui::dialogos().MsgBox(texto, ui::vbOKOnly | ui::vbInformation, TituloComprobacion);
        if (caja)
            caja->setFocus();
        return true;
    };
    if (!option1_->isChecked() && !option2_->isChecked() && !option3_->isChecked())
        return falta(QStringLiteral("Marque alguna de las opciones de selección de artículos"), nullptr);
    // Only the boxes of the chosen option are looked at. A code left over in a1_ doesn't matter
    // when a range is selected, and ejecuta doesn't pass it on either.
    if (option2_->isChecked() && a1_->text().trimmed().isEmpty())
        return falta(QStringLiteral("Falta especificar el artículo"), a1_);
    if (option3_->isChecked()) {
        // The start is asked for before the end, so with both boxes empty the user gets one
        // message and lands on the first.
        if (a2_->text().trimmed().isEmpty())
            return falta(QStringLiteral("Falta especificar el artículo inicial del rango"), a2_);
        if (a3_->text().trimmed().isEmpty())
            return falta(QStringLiteral("Falta especificar el artículo final del rango"), a3_);
    }
    return false;
}

// Moves first and checks afterwards: from page 2 the number becomes 3, and if CompruebaSeleccion
// finds something missing it drops back to 2 and the same page is shown again. Only this step is
// checked, since the later pages always have an option chosen.
void AsistenteRegularizacionStocks::cmdSiguiente_Click()
{
    if (pasoActual_ <= 4)
        ++pasoActual_;
    if (pasoActual_ == 3 && CompruebaSeleccion())
        --pasoActual_;
    MuestraPaso();
}

// No check on the way back; the selection is examined again when the user goes forward from page
// 2.
void AsistenteRegularizacionStocks::cmdAtras_Click()
{
    --pasoActual_;
    MuestraPaso();
}

void AsistenteRegularizacionStocks::MuestraPaso()
{
    lblMensajePaso()->clear();
    switch (pasoActual_) {
    case 1:
        PasoEnVista(paso1_, QStringLiteral("Bienvenido al Asistente"), true, false);
        break;
    case 2:
        PasoEnVista(paso2_, QStringLiteral("Paso 1 de 3: Selección de Artículos"), false, false);
        break;
    case 3:
        PasoEnVista(paso3_, QStringLiteral("Paso 2 de 3: Selección de tipo de documento"), false, false);
        break;
    case 4:
        PasoEnVista(paso4_, QStringLiteral("Paso 3 de 3: Resumen informativo del Asistente"), false, true);
        // Written on each arrival, so a choice changed after stepping back is reflected in the
        // text.
        escribeResumen();
        break;
    case 5:
        // Reached with Next from the summary page. ejecuta closes the wizard, so the number isn't
        // put back.
        ejecuta();
        break;
    default:
        break;
    }
}

void AsistenteRegularizacionStocks::escribeResumen()
{
    const QString raya(98, QLatin1Char('-'));
    const QString fin = QStringLiteral("\r\n");
    QString t = raya + fin + QStringLiteral("   Esta es su configuración para la regularización de Stocks") + fin + raya + fin
                + fin;
    // The wording must agree with what ejecuta sends: both take the article from a1_ and the range
    // from a2_ to a3_. A new kind of selection has to be added in the two places.
    if (option1_->isChecked())
        t += QStringLiteral(" - Se regularizarán todos los artículos");
    else if (option2_->isChecked())
        t += QStringLiteral(" - Se regularizará el artículo: ") + a1_->text();
    else if (option3_->isChecked())
        t += QStringLiteral(" - Se regularizará del artículo ") + a2_->text() + QStringLiteral(" al ") + a3_->text();
    t += fin + fin;
    t += chkRegularizarFacturas_->isChecked() ? QStringLiteral(" - Se regularizará sobre Facturas")
                                              : QStringLiteral(" - Se regularizará sobre Albaranes");
    t += fin;
    // What moved stock outside the chosen kind counts too, once.
    t += chkRegularizarFacturas_->isChecked()
             ? QStringLiteral("   Cuentan también los albaranes sin facturar y los abonos de clientes.")
             : QStringLiteral("   Cuentan también las facturas hechas sin albarán y los abonos de clientes.");
    t += fin;
    txtResumenInformativo_->clear();
    // Starts from the font the box already has and only makes it bold, so repeated visits to this
    // page don't alter anything else.
    QFont negrita = txtResumenInformativo_->font();
    negrita.setBold(true);
    txtResumenInformativo_->setFont(negrita);
    txtResumenInformativo_->setPlainText(t);
}

void AsistenteRegularizacionStocks::ejecuta()
{
    // An application-wide cursor is kept on a stack, so this call needs exactly one
    // restoreOverrideCursor; it comes right after the run and before any message box.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    SeleccionRegularizacion s;
    // Only the fields the mode uses are filled. With neither of these options checked, the
    // selection goes out just as it was constructed, for the run over all articles.
    if (option2_->isChecked()) {
        s.modo = SeleccionRegularizacion::Modo::Uno;
        s.articulo = a1_->text();
    } else if (option3_->isChecked()) {
        s.modo = SeleccionRegularizacion::Modo::Rango;
        s.desde = a2_->text();
        s.hasta = a3_->text();
    }
    ssPanel2_->setVisible(true);
    label50_->setVisible(true);
    // Paints the panel at once. A plain update would wait for the event loop, which doesn't get
    // its turn while RegularizaStocks keeps this method busy.
    ssPanel2_->repaint();
    // The callback moves the bar while the run is under way. The bar goes from 0 to 100 and
    // ignores values outside that range.
    const ResultadoRegularizacion r = RegularizaStocks(s, chkRegularizarFacturas_->isChecked(), [this](int p) {
        progreso_->setValue(p);
    });
    QApplication::restoreOverrideCursor();
    // This case has to come before the general success: a run that was written but touched no
    // article would otherwise be announced as a correct regularisation. The third branch shows the
    // error text that the run gave back.
    if (r.grabado && r.articulos == 0)
        ui::dialogos().MsgBox(SinArticulos(s), ui::vbOKOnly | ui::vbInformation,
                              QStringLiteral("Regularización de stocks"));
    else if (r.grabado)
        ui::dialogos().MsgBox(QStringLiteral("El proceso de regularización se realizó correctamente"),
                              ui::vbOKOnly | ui::vbInformation, QStringLiteral("Regularización de stocks"));
    else
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido regularizar el stock: %1. No se ha cambiado ningún "
                                             "artículo.").arg(r.error),
                              ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Regularización de stocks"));
    label50_->setVisible(false);
    ssPanel2_->setVisible(false);
    // Closes after success, after an empty run and after a failure alike; trying again means
    // opening the wizard anew.
    close();
}

} // namespace torvex::tools
