/*
 * Drives a five-page wizard that imports an earlier installation's databases into a new one. The
 * step number picks the page, and the buttons only move it by one, so the checks, the year list,
 * the summary and the transfer itself start from the step change. The two path labels and the
 * ticks in the year table are the wizard's working state: the summary and the transfer both read
 * them directly. The transfer is called synchronously and reports back through the window's own
 * AvisoTraspaso methods, while a stop request travels the other way as a flag it asks for.
 */
#include "programs/Update_Torvex_3/Update2000.h"

#include "exchange/fuentes/SeguimientoLecturaAccess.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/Dialogos.h"
#include "exchange/fuentes/FuenteDatos.h"
#include "programs/Update_Torvex_3/CatalogoCopias.h"
#include "data/companias/FicherosDeHerramientas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace torvex::actualizacion {

namespace {

// A twip is 1/1440 of an inch, so at 96 pixels per inch 1440 / 96 = 15 twips make one pixel. The
// layout's measures are given in twips and divided by this: 7800 becomes 520 pixels.
constexpr double TwipsPorPixel = 15.0;

// Wraps the text so that the long help sentences grow downwards instead of setting the page's
// width. A title takes the label's own font and scales it, so it follows the system font: 10
// points become 14.
QLabel *etiqueta(const QString &texto, QWidget *padre, bool titulo = false)
{
    auto *l = new QLabel(texto, padre);
    l->setWordWrap(true);
    if (titulo) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.4);
        l->setFont(f);
    }
    return l;
}

// The object name lets the label be found by name among the window's children. The grey shows only
// because the background is filled automatically; with the palette alone the label would stay
// transparent.
QLabel *rutaGris(const char *nombre, QWidget *padre)
{
    auto *l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    l->setPalette(p);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // A long path wraps (at its blanks) inside the window instead of widening it.
    l->setWordWrap(true);
    // Ignored horizontally means that the text's own width has no say in the layout: the box takes
    // whatever the row gives it, whether it holds nothing or a very long path.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Keeps the sunken box visible while no path has been chosen and the label is empty.
    l->setMinimumHeight(22);
    return l;
}

// An ordinary file at the trimmed path: a folder or a hidden file is none.
bool rutaValida(const QString &texto)
{
    const QFileInfo fi(texto.trimmed());
    return !texto.trimmed().isEmpty() && fi.isFile() && !fi.isHidden();
}

// Whether the folder of the chosen file holds an earlier installation: one
// of the general files the import reads, holding one of its tables.
bool hayInstalacion(const QString &fichero)
{
    // The chosen file only points to the folder; its own name plays no part, so the program or any
    // database beside it leads to the same answer.
    const QString carpeta = CarpetaDePrograma(fichero.trimmed());
    for (const FicheroTraspaso &f : FicherosGenerales()) {
        const QString ruta = exchange::ResuelveSinMayusculas(carpeta + f.Nombre());
        if (!QFileInfo(ruta).isFile())
            continue;
        // The base is opened anew for each candidate and released at the end of the turn. One that
        // cannot be opened is passed over, not taken as a failure, so a single damaged file does
        // not hide an installation that the next file proves.
        const std::unique_ptr<exchange::BaseOrigen> base = exchange::AbreBaseOrigen(ruta);
        if (!base)
            continue;
        // One table in common is enough and ends the search at once, without opening the remaining
        // files. Names are compared without case, so a file listing "empresas" matches an expected
        // "EMPRESAS".
        const QStringList tablas = base->Tablas();
        for (const QString &t : f.tablas)
            if (tablas.contains(t, Qt::CaseInsensitive))
                return true;
    }
    return false;
}

} // namespace

// Builds all five pages at once and keeps them for the window's life, so that going back finds the
// paths and ticks as they were left. The widgets that later methods write to are stored in
// members; the rest are reachable only through their Qt parent, which also deletes them.
Update2000::Update2000(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Update2000"));
    setWindowTitle(QStringLiteral(" Asistente para la importación de datos desde Torvex 3"));
    resize(int(7800 / TwipsPorPixel), int(5415 / TwipsPorPixel));

    auto *raiz = new QVBoxLayout(this);
    auto *cuerpo = new QHBoxLayout;
    auto *adorno = new QLabel(this);
    adorno->setMinimumWidth(int(2200 / TwipsPorPixel));
    adorno->setAutoFillBackground(true);
    QPalette pa = adorno->palette();
    pa.setColor(QPalette::Window, QColor(0x00, 0x33, 0x66));
    adorno->setPalette(pa);
    cuerpo->addWidget(adorno);
    pasos_ = new QStackedWidget(this);
    cuerpo->addWidget(pasos_, 1);
    raiz->addLayout(cuerpo, 1);

    // The order is the step number: page i is added at stack index i, and MuestraPaso selects it
    // by that index. A page inserted in the middle shifts every step after it, including the
    // numbers compared in Command1_Click and MuestraPaso.
    const char *nombres[5] = {"Paso1", "PASO2", "Paso3", "Paso4", "Paso5"};
    for (int i = 0; i < 5; ++i) {
        paginas_[i] = new QFrame(pasos_);
        paginas_[i]->setObjectName(QString::fromLatin1(nombres[i]));
        pasos_->addWidget(paginas_[i]);
    }

    // The two path pages differ only in their texts and names.
    const auto paginaRuta = [](QWidget *pagina, const QString &titulo, const QString &rotulo, const char *etiqueta5,
                               const char *lupa, QLabel *&ayuda, QLabel *&ruta, QToolButton *&boton) {
        // The last three parameters are references to member pointers: the lambda creates the
        // widgets and stores them in the members the caller names, so each call fills its own
        // page's set.
        auto *l = new QVBoxLayout(pagina);
        l->addWidget(etiqueta(titulo, pagina, true));
        l->addWidget(etiqueta(rotulo, pagina));
        auto *fila = new QHBoxLayout;
        // The path is shown in a label, not an edit box, so it can change only through the file
        // dialog of the button beside it.
        ruta = rutaGris(etiqueta5, pagina);
        boton = new QToolButton(pagina);
        boton->setObjectName(QString::fromLatin1(lupa));
        boton->setText(QStringLiteral("🔍"));
        fila->addWidget(ruta, 1);
        fila->addWidget(boton);
        l->addLayout(fila);
        ayuda = etiqueta(QString(), pagina);
        l->addWidget(ayuda);
        l->addStretch();
    };
    paginaRuta(paginas_[0], QStringLiteral("Origen de datos"), QStringLiteral("Ruta de origen de Torvex"), "Label5",
               "Picture9", ayuda5_, label5_, picture9_);
    paginaRuta(paginas_[1], QStringLiteral("Destino de datos"), QStringLiteral("Ruta destino de Torvex 3"), "Label8",
               "Picture4", ayuda8_, label8_, picture4_);
    {
        auto *l = new QVBoxLayout(paginas_[2]);
        l->addWidget(etiqueta(QStringLiteral("Ejercicios"), paginas_[2], true));
        l->addWidget(etiqueta(QStringLiteral("Selecciones los ejercicios que desee traspasar"), paginas_[2]));
        vsejercicios_ = new QTableWidget(0, 2, paginas_[2]);
        vsejercicios_->setObjectName(QStringLiteral("vsejercicios"));
        vsejercicios_->horizontalHeader()->hide();
        vsejercicios_->verticalHeader()->hide();
        // 1500 / 15 gives 100 pixels for the year.
        vsejercicios_->setColumnWidth(0, int(1500 / TwipsPorPixel));
        // The check column is narrow in the layout; it is given room for its box.
        vsejercicios_->setColumnWidth(1, qMax(int(100 / TwipsPorPixel), 28));
        // Only turns off text editing in the cells. The ticks still answer to a click, because
        // that depends on the flags each item gets in rellenaEjercicios.
        vsejercicios_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        l->addWidget(vsejercicios_, 1);
        l->addWidget(etiqueta(QStringLiteral("Seleccione los períodos que desee traspasar a la nueva versión de Torvex "
                                             "y pulse Siguiente >> para continuar con el proceso."),
                              paginas_[2]));
    }
    {
        auto *l = new QVBoxLayout(paginas_[3]);
        l->addWidget(etiqueta(QStringLiteral("Resumen informativo"), paginas_[3], true));
        ayudaResumen_ = etiqueta(QString(), paginas_[3]);
        ayudaResumen_->setObjectName(QStringLiteral("AyudaResumen"));
        l->addWidget(ayudaResumen_);
        textConfigCopia_ = new QTextEdit(paginas_[3]);
        textConfigCopia_->setObjectName(QStringLiteral("textConfigCopia"));
        textConfigCopia_->setReadOnly(true);
        l->addWidget(textConfigCopia_, 1);
    }
    {
        auto *l = new QVBoxLayout(paginas_[4]);
        l->addWidget(etiqueta(QStringLiteral("Importando datos"), paginas_[4], true));
        l->addWidget(etiqueta(
            QStringLiteral("El asistente está realizando los procesos de importación, por favor no interrumpa este "
                           "proceso ya que se podrian dañar algunas bases de datos y como consecuencias la perdida de "
                           "ellos."),
            paginas_[4]));
        l->addWidget(etiqueta(QStringLiteral("Base de datos en curso"), paginas_[4]));
        label15_ = rutaGris("Label15", paginas_[4]);
        l->addWidget(label15_);
        progressBar1_ = new QProgressBar(paginas_[4]);
        progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
        progressBar1_->setRange(0, 100);
        // Starts hidden; the transfer shows and hides it through MuestraBarra.
        progressBar1_->hide();
        l->addWidget(progressBar1_);
        // A foreign file is read in a process of its own, for up to a minute:
        // meanwhile the window says what it reads and lets the user stop.
        lblLectura_ = etiqueta(QString(), paginas_[4]);
        lblLectura_->setObjectName(QStringLiteral("lblLectura"));
        lblLectura_->hide();
        l->addWidget(lblLectura_);
        progresoLectura_ = new QProgressBar(paginas_[4]);
        progresoLectura_->setObjectName(QStringLiteral("ProgresoLectura"));
        // An empty range makes Qt draw a busy indicator instead of a percentage, which suits a
        // read whose total is not given: the Leyendo signal brings only the bytes received so far.
        progresoLectura_->setRange(0, 0);
        progresoLectura_->hide();
        l->addWidget(progresoLectura_);
        cmdDetener_ = new QPushButton(QStringLiteral("Detener"), paginas_[4]);
        cmdDetener_->setObjectName(QStringLiteral("cmdDetener"));
        l->addWidget(cmdDetener_, 0, Qt::AlignRight);
        l->addStretch();
    }

    auto *barra = new QFrame(this);
    barra->setObjectName(QStringLiteral("SSPanel1"));
    barra->setFrameShape(QFrame::StyledPanel);
    auto *botones = new QHBoxLayout(barra);
    botones->addStretch();
    command2_ = new QPushButton(QStringLiteral("<< Atrás"), barra);
    command2_->setObjectName(QStringLiteral("Command2"));
    command1_ = new QPushButton(QStringLiteral("Siguiente >>"), barra);
    command1_->setObjectName(QStringLiteral("Command1"));
    command3_ = new QPushButton(QStringLiteral("Cancelar"), barra);
    command3_->setObjectName(QStringLiteral("Command3"));
    botones->addWidget(command2_);
    botones->addWidget(command1_);
    botones->addWidget(command3_);
    raiz->addWidget(barra);

    // The class has no Q_OBJECT and declares no slots, so plain lambdas carry the clicks to
    // private methods. Passing this as context ends each connection when the window is destroyed.
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(picture9_, &QToolButton::clicked, this, [this] { Picture9_Click(); });
    connect(picture4_, &QToolButton::clicked, this, [this] { Picture4_Click(); });
    connect(cmdDetener_, &QPushButton::clicked, this, [this] { detiene(); });

    // One size for every page, so that the buttons stay where they are: the
    // next button as wide as its widest caption, the window as its largest page.
    command1_->setMinimumWidth(std::max(command1_->sizeHint().width(), [this] {
        // The caption is changed only to measure it and put back before returning. That restoring
        // also makes the order in which max's two arguments are evaluated irrelevant: the outer
        // sizeHint sees "Siguiente >>" either way.
        command1_->setText(QStringLiteral("Finalizar >>"));
        const int ancho = command1_->sizeHint().width();
        command1_->setText(QStringLiteral("Siguiente >>"));
        return ancho;
    }()));
    // Has to come after every page and the button bar are in the layout, since the hint is
    // computed from them. The designed 520 x 361 pixels act as a minimum, not as the final size.
    setFixedSize(sizeHint().expandedTo(QSize(int(7800 / TwipsPorPixel), int(5415 / TwipsPorPixel))));

    // Comes last because it writes to the path labels, the help texts and the buttons, all of
    // which must exist by then.
    MuestraPaso(0);
}

// Steps 0 and 1 are checked here, before leaving them; the remaining checks belong to MuestraPaso,
// which runs both again before the summary. The button is disabled on step 4, so there is no step
// 5 to reach.
void Update2000::Command1_Click()
{
    // A path page is left only with a path that names a file: the wizard
    // never goes on over an empty one.
    if ((pasoActual_ == 0 && !compruebaOrigen()) || (pasoActual_ == 1 && !compruebaDestino()))
        return;
    // From step 3 this call does not return until the whole transfer has run and its closing
    // message has been answered, because MuestraPaso(4) runs it directly.
    MuestraPaso(pasoActual_ + 1);
}

// Runs on every page change and after each path is chosen, so the expensive look into the
// databases is cached in origenRevisado_ and origenEncontrado_. compruebaOrigen relies on this
// method to bring origenEncontrado_ up to date with the label.
void Update2000::rotulaAyudas()
{
    // "Found" only over a folder whose files hold our tables; it is looked
    // at once for each path chosen.
    const QString origen = label5_->text();
    // Both strings start empty, so nothing is opened when the window is built and
    // origenEncontrado_ keeps its initial false. Later calls with the same path reuse the stored
    // answer.
    if (origen != origenRevisado_) {
        origenRevisado_ = origen;
        origenEncontrado_ = rutaValida(origen) && hayInstalacion(origen);
    }
    // A page that refuses to go on never tells the user to go on.
    const QString sinVersion = QStringLiteral(
        "Torvex.exe o una de sus bases de datos (.mdb), como EMPRESAS DE TORVEX.MDB. El asistente no continúa hasta "
        "que la ruta tenga una versión anterior.");
    if (origenEncontrado_)
        ayuda5_->setText(QStringLiteral("El asistente encontró una versión de Torvex en la ruta descrita, si es la "
                                        "correcta pulse siguiente >> para continuar, si por el contrario, el "
                                        "directorio no es el correcto, utilice la lupa para localizar una nueva ruta"));
    else if (rutaValida(origen))
        ayuda5_->setText(QStringLiteral("En la ruta descrita no hay una versión anterior de Torvex: sus bases de datos "
                                        "no tienen ninguna tabla de Torvex. Utilice la lupa para localizar su programa ")
                         + sinVersion);
    else
        ayuda5_->setText(QStringLiteral("Utilice la lupa para localizar la versión anterior de Torvex: su programa ")
                         + sinVersion);
    // The destination's text depends only on the file test, which is cheap and so is repeated on
    // each call. Its databases are not opened here.
    ayuda8_->setText(rutaValida(label8_->text())
                         ? QStringLiteral("El asistente encontró una versión de Torvex 3 en la ruta descrita, si es la "
                                          "correcta pulse siguiente >> para continuar, si por el contrario, el "
                                          "directorio no es el correcto, utilice la lupa para localizar una nueva ruta")
                         : QStringLiteral("Utilice la lupa para localizar la carpeta de Torvex 3: una de sus bases de "
                                          "datos (.mdb), como EMPRESAS DE TORVEX.MDB. El asistente no continúa hasta "
                                          "que la ruta sea la de Torvex 3."));
}

// Going back needs no checks. The button is disabled on step 0, which keeps the step from becoming
// -1.
void Update2000::Command2_Click()
{
    MuestraPaso(pasoActual_ - 1);
}

void Update2000::Command3_Click()
{
    close();
}

void Update2000::Picture9_Click()
{
    // An earlier installation is found by its program or by the Access files it holds.
    const QString f = ui::dialogos().AbreFichero(QStringLiteral("Torvex (*.exe *.EXE *.mdb *.MDB)"),
                                                 QStringLiteral("Busqueda de Torvex"), label5_->text().trimmed());
    if (!f.isEmpty())
        ficheroOrigen_ = f;
    // A cancelled dialog returns an empty string and leaves ficheroOrigen_ alone, so the earlier
    // choice stays. If nothing was ever chosen the label shows the initial "Torvex.exe", which
    // must still pass rutaValida to count as a path.
    label5_->setText(ficheroOrigen_);
    // A path chosen again is looked at again: its folder may have changed.
    origenRevisado_.clear();
    rotulaAyudas();
}

void Update2000::Picture4_Click()
{
    // The new installation is the suite's program folder: its companies file marks it.
    const QString f = ui::dialogos().AbreFichero(QStringLiteral("Torvex 3 (*.exe *.EXE *.mdb *.MDB)"),
                                                 QStringLiteral("Busqueda de Torvex 3"), CarpetaPrograma());
    if (!f.isEmpty())
        ficheroDestino_ = f;
    // As with the source, cancelling keeps the last choice. No cache needs emptying, since the
    // destination's test is not remembered.
    label8_->setText(ficheroDestino_);
    rotulaAyudas();
}

// The one place where the step changes. It selects the page, sets the buttons and starts that
// step's work. The step is a double compared with whole numbers, which is exact for 0 to 4; a
// value such as 1.5 would match no page and no branch.
void Update2000::MuestraPaso(double paso)
{
    pasoActual_ = paso;
    // When a check fails, compruebaRutas has already called MuestraPaso for the page to correct,
    // so pasoActual_ is 0 or 1 by now. Returning at once keeps this outer call from showing the
    // summary over it.
    if (paso == 3 && !compruebaRutas())
        return;
    for (int i = 0; i < 5; ++i)
        if (paso == i)
            pasos_->setCurrentIndex(i);
    rotulaAyudas();
    if (paso == 0) {
        command1_->setText(QStringLiteral("Siguiente >>"));
        command2_->setEnabled(false);
    } else if (paso == 1 || paso == 2) {
        command1_->setText(QStringLiteral("Siguiente >>"));
        command2_->setEnabled(true);
        if (paso == 2)
            rellenaEjercicios();
    } else if (paso == 3) {
        // Command2 is not touched here: it keeps the state the previous step left, which is
        // enabled when coming from the year page.
        command1_->setText(QStringLiteral("Finalizar >>"));
        RellenaResumen();
    } else if (paso == 4) {
        // From here the only ways to end early are the stop button and closing the window, and
        // both go through detiene.
        command1_->setEnabled(false);
        command2_->setEnabled(false);
        command3_->setEnabled(false);
        ejecuta();
    }
}

// Refreshes the help text first and then answers from the flag that refresh left, so the page's
// text and the decision cannot disagree. A failure also shows a message, so callers need add none.
bool Update2000::compruebaOrigen()
{
    // A file whose folder holds no earlier installation is no source either:
    // the page says so, and the wizard does not go on over it.
    rotulaAyudas();
    if (origenEncontrado_)
        return true;
    ui::dialogos().MsgBox(QStringLiteral("La ubicación seleccionada para el origen de datos de Torvex no es la "
                                         "correcta, por favor seleccione una correcta"),
                          ui::vbOKOnly | ui::vbInformation, QStringLiteral("Torvex.- Ruta de Origen"));
    return false;
}

// Asks less than the source's check: an existing, visible file is enough, and no tables are looked
// for.
bool Update2000::compruebaDestino()
{
    if (rutaValida(label8_->text()))
        return true;
    ui::dialogos().MsgBox(QStringLiteral("La ubicación seleccionada para el destino de datos de Torvex 3 no es la "
                                         "correcta, por favor seleccione una correcta"),
                          ui::vbOKOnly | ui::vbInformation, QStringLiteral("TORVEX 3.- Ruta Destino"));
    return false;
}

// Called before the summary is shown. Each failure moves the wizard to the page where it can be
// put right and returns false, and the caller must then leave the page alone. The order matters:
// the folders are compared only once both paths have passed their own checks.
bool Update2000::compruebaRutas()
{
    if (!compruebaOrigen()) {
        MuestraPaso(0);
        return false;
    }
    if (!compruebaDestino()) {
        MuestraPaso(1);
        return false;
    }
    if (const auto solape = CarpetasSolapadas(CarpetaDePrograma(label5_->text()), CarpetaDePrograma(label8_->text()))) {
        ui::dialogos().MsgBox(*solape, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("TORVEX 3.- Ruta Destino"));
        MuestraPaso(1);
        return false;
    }
    return true;
}

// Fills the table with one row per year, all ticked at first. The list is tied to the source
// folder, not to the chosen file, so picking another file of the same folder keeps the ticks.
void Update2000::rellenaEjercicios()
{
    const QString origen = rutaValida(label5_->text()) ? CarpetaDePrograma(label5_->text()) : QString();
    // An empty table is always read again, even for the same folder, so years that appear there
    // later are found on returning to the page.
    if (origen == ejerciciosDe_ && vsejercicios_->rowCount() > 0)
        return; // the user's ticks stay while the source is the same
    ejerciciosDe_ = origen;
    const QStringList anos = origen.isEmpty() ? QStringList() : EjerciciosEnOrigen(origen);
    vsejercicios_->setRowCount(int(anos.size()));
    for (int f = 0; f < anos.size(); ++f) {
        auto *ano = new QTableWidgetItem(anos[f]);
        // Enabled without the selectable flag: the year is shown normally but cannot be marked as
        // a selection. Only the second column can be changed by the user.
        ano->setFlags(Qt::ItemIsEnabled);
        vsejercicios_->setItem(f, 0, ano);
        auto *marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        marca->setCheckState(Qt::Checked);
        vsejercicios_->setItem(f, 1, marca);
    }
}

// Rebuilds the text from the labels and the table each time the page is shown, so changes made
// after going back are reflected. It only describes; ejecuta reads the same widgets again for
// itself.
void Update2000::RellenaResumen()
{
    QFont f = textConfigCopia_->font();
    f.setBold(true);
    textConfigCopia_->setFont(f);
    ayudaResumen_->setText(
        QStringLiteral("El asistente terminó de verificar las rutas y comprobó que son correctas, verifique la "
                       "información detallada en el cuadro de texto y pulse finalizar >> para proceder a la "
                       "importación. Este proceso tardará unos minutos."));
    QString s = QStringLiteral("Esta es su configuración para la Importación\r\n\r\n");
    s += QStringLiteral("Ruta de Origen: ") + label5_->text() + QStringLiteral("\r\n");
    s += QStringLiteral("Ruta Destino: ") + label8_->text() + QStringLiteral("\r\n\r\n");
    s += QStringLiteral("Ejercicios Seleccionados:\r\n");
    for (int r = 0; r < vsejercicios_->rowCount(); ++r)
        if (vsejercicios_->item(r, 1) && vsejercicios_->item(r, 1)->checkState() == Qt::Checked)
            s += vsejercicios_->item(r, 0)->text().trimmed() + QStringLiteral("\r\n");
    // A destination an earlier run left half rebuilt is rebuilt whole now.
    if (const auto cortada = data::MarcaImportacionEn(CarpetaDePrograma(label8_->text()))) {
        // With a recorded source of C:\Viejo and the years 2021 and 2020, the sentence ends "desde
        // C:\Viejo quedó sin terminar: se vuelve a hacer entera, también con sus ejercicios 2021,
        // 2020." Either part is left out when the mark does not hold it.
        s += QStringLiteral("\r\nLa importación anterior a este destino");
        if (!cortada->origen.isEmpty())
            s += QStringLiteral(" desde ") + QDir::toNativeSeparators(cortada->origen);
        s += QStringLiteral(" quedó sin terminar: se vuelve a hacer entera");
        if (!cortada->ejercicios.isEmpty())
            s += QStringLiteral(", también con sus ejercicios ") + cortada->ejercicios.join(QStringLiteral(", "));
        s += QStringLiteral(".\r\n");
    }
    textConfigCopia_->setPlainText(s);
}

// Gathers the options from the widgets, runs the transfer to its end, reports the outcome and
// closes the window. It all happens inside the click on Command1, so the order of setting and
// clearing the run's state is what makes stopping and closing work.
void Update2000::ejecuta()
{
    // Paints the page now; an ordinary update would wait for the event loop, which this call is
    // holding.
    paginas_[4]->repaint();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    OpcionesTraspaso o;
    o.carpetaOrigen = CarpetaDePrograma(label5_->text());
    o.carpetaDestino = CarpetaDePrograma(label8_->text());
    // Rows are taken from top to bottom, so the years are transferred in the order listed, newest
    // first. With no tick the list is empty.
    for (int r = 0; r < vsejercicios_->rowCount(); ++r)
        if (vsejercicios_->item(r, 1) && vsejercicios_->item(r, 1)->checkState() == Qt::Checked)
            o.ejercicios << vsejercicios_->item(r, 0)->text();
    // Lives on the stack for this run only. Its connections end with it, and seguimiento_ points
    // to it just while the transfer runs, so detiene cannot reach it afterwards.
    exchange::SeguimientoLecturaAccess seguimiento;
    connect(&seguimiento, &exchange::SeguimientoLecturaAccess::Leyendo, this, [this](const QString &f, qint64 bytes) {
        // Whole kilobytes, rounded down: 2500 bytes are shown as 2 KB.
        lblLectura_->setText(QStringLiteral("Leyendo %1: %2 KB recibidos").arg(QFileInfo(f).fileName()).arg(bytes / 1024));
        lblLectura_->show();
        progresoLectura_->show();
    });
    connect(&seguimiento, &exchange::SeguimientoLecturaAccess::Leido, this, [this] {
        lblLectura_->hide();
        progresoLectura_->hide();
    });
    seguimiento_ = &seguimiento;
    enMarcha_ = true;
    // The window passes itself as the AvisoTraspaso. That base is private, so the conversion is
    // possible only from inside the class.
    informe_ = TraspasaDatosVersionAnterior(o, *this);
    // Has to be cleared before the close() at the end, which would otherwise be refused by
    // closeEvent and leave the window open.
    enMarcha_ = false;
    seguimiento_ = nullptr;
    cmdDetener_->setEnabled(false);
    QApplication::restoreOverrideCursor();
    // Stays empty when this run has itself been left unfinished, as the text says the import was
    // made whole. It is added only to the two messages for a run that copied something and was not
    // stopped.
    const QString repetida = informe_.repetida && !informe_.sinTerminar
                                 ? QStringLiteral("La importación anterior a este destino había quedado sin terminar: "
                                                  "esta la ha hecho entera.\r\n\r\n")
                                 : QString();
    // The order of these cases decides the message. A stop comes first, since its low counts are
    // no sign of a bad source. Then 0 copied with 12 rejected blames the destination, 0 copied
    // with 0 rejected blames the source, and only a run that copied something can be called a
    // success or a success with incidents.
    if (detenido_)
        ui::dialogos().MsgBox((informe_.Copiadas() == 0
                                   ? QStringLiteral("Se ha detenido la importación antes de traspasar ningún registro: "
                                                    "no se ha importado nada.\r\n\r\n")
                                   : QStringLiteral("Se ha detenido la importación: lo que ya se había traspasado queda "
                                                    "en el destino y lo demás no se ha tocado.\r\n\r\n")) +
                                  (informe_.sinTerminar
                                       ? QStringLiteral("Ninguna empresa de la instalación se abre hasta que se vuelva a "
                                                        "importar: la importación rehace entonces todos los ficheros."
                                                        "\r\n\r\n")
                                       : QString()) +
                                  informe_.Texto(),
                              ui::vbOKOnly | ui::vbExclamation, QStringLiteral("TORVEX 3"));
    else if (informe_.Copiadas() == 0 && informe_.Rechazadas() > 0)
        ui::dialogos().MsgBox(QStringLiteral("No se ha importado nada: el destino rechazó todos los registros leídos. "
                                             "Revise los motivos de cada tabla.\r\n\r\n") +
                                  informe_.Texto(),
                              ui::vbOKOnly | ui::vbExclamation, QStringLiteral("TORVEX 3"));
    else if (informe_.Copiadas() == 0)
        // Nothing read is no success: the source was not an installation.
        ui::dialogos().MsgBox(QStringLiteral("No se ha importado nada: en %1 no hay ninguna tabla de Torvex con datos "
                                             "que traspasar. Compruebe que la ruta de origen es la de una instalación "
                                             "anterior de Torvex.\r\n\r\n")
                                      .arg(QDir::toNativeSeparators(o.carpetaOrigen)) +
                                  informe_.Texto(),
                              ui::vbOKOnly | ui::vbExclamation, QStringLiteral("TORVEX 3"));
    else if (informe_.SinIncidencias())
        ui::dialogos().MsgBox(QStringLiteral("Proceso de Importación realizado con éxito\r\n\r\n") + repetida +
                                  informe_.Texto(),
                              ui::vbOKOnly | ui::vbInformation, QStringLiteral("TORVEX 3"));
    else
        ui::dialogos().MsgBox(QStringLiteral("El proceso de importación ha terminado con incidencias: revise los "
                                             "registros rechazados y los pasos fallidos\r\n\r\n") +
                                  repetida + informe_.Texto(),
                              ui::vbOKOnly | ui::vbExclamation, QStringLiteral("TORVEX 3"));
    close();
}

// Only asks for the stop. The flag is what Detenido() returns to the transfer, and the call on
// seguimiento_ reaches a read already under way; that pointer is null outside a run. ejecuta then
// goes on to its message as usual.
void Update2000::detiene()
{
    detenido_ = true;
    cmdDetener_->setEnabled(false);
    if (seguimiento_)
        seguimiento_->Detiene();
}

// Cancelar arrives here too, through close(). During a run the event is refused, and the window
// closes later by the close() that ends ejecuta, after the message about the stopped run.
void Update2000::closeEvent(QCloseEvent *e)
{
    // Closed while it runs, the transfer stops first; the window closes when it has.
    if (enMarcha_) {
        detiene();
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

// Repaints at once because the transfer is running inside the same call chain and the label would
// otherwise keep the previous text until events are next handled.
void Update2000::Paso(const QString &texto)
{
    label15_->clear();
    label15_->setText(texto);
    label15_->repaint();
}

// The range is 0 to 100; Qt ignores a value outside it and the bar stays where it was.
void Update2000::Barra(int valor)
{
    progressBar1_->setValue(valor);
}

void Update2000::MuestraBarra(bool visible)
{
    progressBar1_->setVisible(visible);
}

} // namespace torvex::actualizacion
