/*
 * Reads a backup archive into the program-wide list ArchivosCopia, shows it by company and
 * restores the marked entries. A change of the text in NFile runs LeeArchivo(), which fills the
 * list, sets leido_ and rebuilds the tree; PulsaNodo() then fills the grid for one node.
 * RealizaRestauracion() passes the list and leido_ to EjecutaRestauracion(), with callbacks for
 * questions and progress. Slot 0 of the list is an empty record, so the loops over it start at 1.
 */
#include "programs/SULVANE/FRes.h"

#include "platform/archive/Archivo.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "programs/SULVANE/AjustesCopia.h"
#include "programs/SULVANE/Cadenas.h"
#include "programs/SULVANE/Estado.h"
#include "programs/SULVANE/FMain.h"
#include "programs/SULVANE/FOpciones.h"
#include "programs/SULVANE/FQuestion.h"
#include "programs/SULVANE/FWait.h"
#include "programs/SULVANE/Respaldo.h"
#include "programs/SULVANE/Restauracion.h"
#include "programs/SULVANE/Volumenes.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace torvex::sulvane {

namespace {

// Also the folder name searched for in the paths; its 21 characters are built into an offset in
// CargaArbolContenido().
const QString asientos = QStringLiteral("Asientos predefinidos");

} // namespace

FRes::FRes(QWidget *padre)
    : VentanaArchivos(padre, {"FRes", "  Restaurar Copia de Seguridad", "&Comenzar restauración",
                              "Comenzar la restauración de la copia de seguridad",
                              "  Seleccione la(s) empresa(s) de la aplicación que desea restaurar:",
                              "Seleccione el nombre del fichero donde se encuentra la copia de seguridad:",
                              "Notas incluidas en el fichero:", "Label2", "  Proceso de restauración", "Label4",
                              Cadena(104), Cadena(105)})
{
    auto *espera = new FWait;
    Notas->setReadOnly(true);
    // Connected before the text is set below, so that an archive named on the command line is read
    // by that same signal.
    connect(NFile, &QLineEdit::textChanged, this, &FRes::LeeArchivo);
    estado().ArchivosCopia.assign(1, ArchivoCopia{});
    const QString linea = estado().LineaComandos;
    if (linea.toUpper().endsWith(QLatin1String(".QVK")))
        NFile->setText(linea);
    else
        PreparaRejilla();
    delete espera;
}

FRes::~FRes() = default;

void FRes::done(int r)
{
    // A later opening starts without an archive.
    estado().LineaComandos.clear();
    QDialog::done(r);
}

void FRes::LeeArchivo(const QString &texto)
{
    Arbol->clear();
    // A path on A: names a set of volumes rather than one file, so its existence is asked of
    // ExisteConjunto().
    const bool disquete = texto.startsWith(QLatin1String("A:\\")) || texto.startsWith(QLatin1String("A:/"));
    const bool existe = disquete ? ExisteConjunto(texto) : QFileInfo(texto).isFile();
    // This runs at every change of the text, so a half-typed path ends here quietly with an empty
    // tree.
    if (!texto.toUpper().endsWith(QLatin1String("QVK")) || texto.startsWith(u'*') || !existe)
        return;
    QString legible = texto;
    if (disquete) {
        temporal_.reset(); // the set read before goes first
        // Held in a member because leido_ will point into this folder and the restore reads the
        // joined file later.
        temporal_ = std::make_unique<archive::CarpetaDeTrabajo>(QStringLiteral("restauracion"));
        legible = temporal_->Ruta(QStringLiteral("conjunto.zip"));
        while (!legible.isEmpty() && !UneVolumenes(texto, legible)) {
            if (ui::dialogos().MsgBox(QStringLiteral("Introduzca el último disco del conjunto."), ui::vbRetryCancel)
                != ui::vbRetry) {
                // An empty path marks the cancelled read: nothing is listed, and
                // RealizaRestauracion() refuses to start while leido_ is empty.
                legible.clear();
                break;
            }
        }
    } else {
        QString comentario;
        archive::Comentario(texto, &comentario);
        Notas->setPlainText(comentario);
    }
    setCursor(Qt::BusyCursor);
    estado().ArchivosCopia.assign(1, ArchivoCopia{});
    PreparaRejilla();
    leido_ = legible;
    QList<archive::EntradaZip> entradas;
    if (!legible.isEmpty() && archive::Lista(legible, &entradas))
        for (const archive::EntradaZip &e : entradas)
            estado().ArchivosCopia.push_back(ClasificaEntrada(e.nombre));
    CargaArbolContenido();
    unsetCursor();
}

void FRes::CargaArbolContenido()
{
    Arbol->clear();
    auto *raiz = anadeNodo(QStringLiteral("M"), QStringLiteral("TorVex-Fenlora"), nullptr);
    const QString datos = CarpetaDatos();
    QHash<QString, QString> nombres;
    QString ultimo;
    const auto &lista = estado().ArchivosCopia;
    for (size_t i = 1; i < lista.size(); ++i) {
        const ArchivoCopia &a = lista[i];
        // In this list an empty Tipo keeps an entry out of the tree, the grid and the restore's
        // counts. The lists AnadeFicherosMDB() builds for a backup leave it empty for databases,
        // so the two kinds of list are not interchangeable.
        if (a.Tipo.isEmpty())
            continue;
        const QString clave = QStringLiteral("M:") + a.Codigo;
        // Entries of one company in a row need its node just once. nombres also keeps each name
        // found, so the companies database is queried once per code even when the companies
        // alternate.
        if (ultimo != clave) {
            if (!nombres.contains(a.Codigo))
                nombres.insert(a.Codigo, LeeNombreEmpresa(datos, a.Codigo));
            if (anadeNodo(clave, a.Codigo + u' ' + nombres.value(a.Codigo), raiz))
                ultimo = clave;
        }
        if (a.Tipo == QLatin1String("AP")) {
            QTreeWidgetItem *empresa = Nodo(clave);
            anadeNodo(QStringLiteral("X") + a.Codigo, asientos, empresa);
            const qsizetype en = a.Carpeta.lastIndexOf(asientos);
            // 22 is the length of the folder name plus the slash after it: a path ending in
            // "Asientos predefinidos/Varios" shows as "Varios".
            anadeNodo(QStringLiteral("X") + a.Codigo + u':' + a.Carpeta, a.Carpeta.mid(en + 22),
                      Nodo(QStringLiteral("X") + a.Codigo));
        }
    }
    raiz->setExpanded(true);
}

void FRes::MuestraFicherosEmpresa(const QString &codigo)
{
    muestraFicheros([&codigo](const ArchivoCopia &a) {
        // The "AP" files are left out because they have nodes of their own, served by
        // MuestraFicherosAsientos().
        return !a.Tipo.isEmpty() && a.Codigo == codigo && a.Tipo != QLatin1String("AP");
    });
}

void FRes::MuestraFicherosAsientos(const QString &carpeta)
{
    muestraFicheros([&carpeta](const ArchivoCopia &a) {
        return a.Tipo.toUpper() == QLatin1String("AP") && a.Carpeta == carpeta;
    });
}

void FRes::MarcaFichero(const QString &codigo, const QString &nombre, quint8 marca)
{
    for (size_t i = 1; i < estado().ArchivosCopia.size(); ++i) {
        ArchivoCopia &a = estado().ArchivosCopia[i];
        if (a.Codigo == codigo && a.Nombre.trimmed() == nombre.trimmed())
            a.Marca = marca;
    }
}

void FRes::PulsaNodo(QTreeWidgetItem *nodo)
{
    PreparaRejilla();
    if (!nodo || !nodo->parent())
        return;
    const QString clave = nodo->data(0, Qt::UserRole).toString();
    if (nodo->parent()->data(0, Qt::UserRole).toString() == QLatin1String("M")) {
        // Both cuts rely on company codes of five characters. The node text is the code, a space
        // and the name; a folder key is "X", the code and ":", seven characters before the path,
        // so "X00001:Datos/Empresa00001" gives "Datos/Empresa00001".
        MuestraFicherosEmpresa(nodo->text(0).left(5));
        LFile->resizeColumnsToContents();
    } else if (clave.startsWith(u'X')) {
        MuestraFicherosAsientos(clave.mid(7));
        LFile->resizeColumnsToContents();
    }
}

void FRes::Examina()
{
    const QString elegido = ui::dialogos().AbreFichero(QStringLiteral("*.QVK|*.QVK;*.qvk"), Cadena(109));
    // Setting the text is enough to read the archive, through the signal connected in the
    // constructor.
    if (!elegido.isEmpty() && !elegido.startsWith(u'*') && QFileInfo(elegido).isFile()
        && elegido.toUpper().endsWith(QLatin1String("QVK")))
        NFile->setText(elegido);
}

void FRes::Comenzar()
{
    setCursor(Qt::BusyCursor);
    RealizaRestauracion();
    unsetCursor();
}

void FRes::RealizaRestauracion()
{
    EstadoPrograma &e = estado();
    // Turns the stored option into the mode used below: 0, never replace, becomes 3; 1, always
    // replace, becomes 2; 2, ask, becomes 0. Any other value leaves the mode as it was.
    switch (LeeOpcionSobreescribir()) {
    case 0: e.ModoSobreescritura = 3; break;
    case 1: e.ModoSobreescritura = 2; break;
    case 2: e.ModoSobreescritura = 0; break;
    default: break;
    }
    int cuenta = 0;
    for (size_t i = 1; i < e.ArchivosCopia.size(); ++i)
        cuenta += e.ArchivosCopia[i].Marca == 1 && !e.ArchivosCopia[i].Tipo.isEmpty();
    // At least 1, because a QProgressBar whose range is 0 to 0 shows a busy animation instead of
    // progress.
    Prog->setMaximum(std::max(cuenta, 1));
    int hallados = 0;
    for (size_t i = 1; i < e.ArchivosCopia.size(); ++i)
        hallados += !e.ArchivosCopia[i].Tipo.isEmpty();
    if (cuenta == 0 && hallados > 0 && !leido_.isEmpty()) {
        // Found, only none ticked: say so, and how to tick them.
        ui::dialogos().MsgBox(
            QStringLiteral("La copia tiene %1 archivo%2 que restaurar, pero no hay ninguno marcado. Elija una empresa o "
                           "una carpeta de asientos en el árbol y marque en la columna «S» los archivos que desee "
                           "restaurar, o pulse «Marcar todos».")
                .arg(hallados)
                .arg(hallados == 1 ? QString() : QStringLiteral("s")),
            ui::vbOKOnly | ui::vbInformation);
        return;
    }
    if (cuenta == 0 || leido_.isEmpty()) {
        ui::dialogos().MsgBox(Cadena(102), ui::vbOKOnly);
        return;
    }
    PeticionRestauracion p;
    p.archivo = leido_;
    p.carpetaDatos = CarpetaDatos();
    // Called for a file that already exists. In mode 0 it asks: "1" replaces, "3" keeps and "4"
    // stops the restore at once. "2" also makes FQuestion set the mode to 2, so the test after the
    // question replaces this file and the later ones without asking.
    p.siExiste = [&e](const QString &ruta) {
        archive::SiExiste decision = archive::SiExiste::Conserva;
        if (e.ModoSobreescritura == 0 && e.RespuestaPregunta != QLatin1String("2")) {
            const QString r = PreguntaSobreescribir(TextoPregunta(ruta));
            if (r == QLatin1String("1") || r == QLatin1String("2"))
                decision = archive::SiExiste::Reemplaza;
            else if (r == QLatin1String("4"))
                return archive::SiExiste::Cancela;
        }
        if (e.ModoSobreescritura == 3)
            decision = archive::SiExiste::Conserva;
        else if (e.ModoSobreescritura == 2)
            decision = archive::SiExiste::Reemplaza;
        return decision;
    };
    p.confirmaOtraEmpresa = [](const QString &pregunta) {
        // No is the default button, so a hasty Enter does not approve the restore into another
        // company.
        return ui::dialogos().MsgBox(pregunta, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) == ui::vbYes;
    };
    p.confirmaPerdidas = [](const QString &pregunta) {
        return ui::dialogos().MsgBox(pregunta, ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2) == ui::vbYes;
    };
    p.alFichero = [this](const QString &nombre) {
        Proceso->setText(QStringLiteral("Archivo: ") + nombre);
        // QProgressBar ignores a value beyond its maximum, so the count is held at it.
        Prog->setValue(std::min(Prog->value() + 1, Prog->maximum()));
    };
    const ResultadoRestauracion r = EjecutaRestauracion(e.ArchivosCopia, p);
    switch (r.desenlace) {
    case Desenlace::Hecho:
        ui::dialogos().MsgBox(Cadena(103), ui::vbOKOnly);
        break;
    case Desenlace::NadaMarcado:
        ui::dialogos().MsgBox(Cadena(102), ui::vbOKOnly);
        break;
    case Desenlace::Cancelado:
        ui::dialogos().MsgBox(QStringLiteral("Operación cancelada a petición del usuario"), ui::vbCritical,
                              QStringLiteral("Kestrelon .- Copia Seguridad"));
        break;
    case Desenlace::Fallo:
        ui::dialogos().MsgBox(Cadena(101) + (r.detalle.isEmpty() ? QString() : QStringLiteral("\r\n") + r.detalle),
                              ui::vbCritical);
        break;
    }
    Proceso->setText(QStringLiteral("Archivo: "));
    // The callback counts on from the bar's present value, so the next run needs it back at 0.
    Prog->setValue(0);
    // A "2" left here would keep the next restore from asking, and a window closed without a
    // button would return the old answer.
    e.RespuestaPregunta.clear();
}

} // namespace torvex::sulvane
