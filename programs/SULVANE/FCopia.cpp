#include "programs/SULVANE/FCopia.h"

#include "platform/core/Reloj.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "programs/SULVANE/AjustesCopia.h"
#include "programs/SULVANE/Estado.h"
#include "programs/SULVANE/FMain.h"
#include "programs/SULVANE/FOpciones.h"
#include "programs/SULVANE/FWait.h"
#include "programs/SULVANE/Respaldo.h"
#include "programs/SULVANE/Volumenes.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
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

const QString tituloCopia = QStringLiteral("Fenlora .- Copia Seguridad");
const QString tituloAviso = QStringLiteral("Kestrelon .- Copia Seguridad");

} // namespace

FCopia::FCopia(QWidget *padre)
    : VentanaArchivos(padre, {"FCopia", "      Copia de Seguridad", "&Comenzar copia", "Comenzar la copia de seguridad",
                              "  Seleccione la(s) empresa(s) que desea copiar:",
                              "Escriba un nombre para el archivo que almacenará la información seleccionada:",
                              "Escriba notas adicionales si lo desea a incluir en el fichero:", "Label4",
                              "  Proceso de copia", "Label2", QStringLiteral("Nombre del fichero"),
                              QStringLiteral("Ubicación de los archivos")})
{
    auto *espera = new FWait;
    NFile->setText(ArchivoPropuesto(QStringLiteral("QK"), Hoy()));
    Notas->setPlainText(QStringLiteral("Fecha de la Copia: ") + Hoy().toString(QStringLiteral("dd/MM/yyyy")) + u'\n');
    PreparaRejilla();
    CargaArbol();
    delete espera;
}

void FCopia::CargaArbol()
{
    Arbol->clear();
    auto *raiz = anadeNodo(QStringLiteral("M"), QStringLiteral("TorVex-Fenlora"), nullptr);
    const QString datos = CarpetaDatos();
    QList<EmpresaCopia> empresas;
    estado().ArchivosCopia = ListaCopia(datos, LeeOpcionRegistro() == 1, &empresas);
    for (const EmpresaCopia &e : empresas) {
        auto *nodo = anadeNodo(QStringLiteral("M:") + e.codigo, e.codigo + QStringLiteral("  ") + e.nombre, raiz);
        Arbol->scrollToItem(nodo);
        const QString carpeta = CarpetaEmpresaDe(datos, e.codigo);
        if (!nodo)
            continue;
        auto *asientos = anadeNodo(QStringLiteral("T:") + e.codigo, QStringLiteral("Asientos predefinidos"), nodo);
        if (!asientos)
            continue;
        for (const QString &sub : SubcarpetasAsientos(carpeta))
            anadeNodo(QStringLiteral("X") + e.codigo + u':' + carpeta + u':' + sub, sub, asientos);
    }
    // The shared files go by their part's code, as their rows and the
    // restore window name them.
    if (!empresas.isEmpty() && LeeOpcionRegistro() == 1)
        anadeNodo(QStringLiteral("M:REGIS"), QStringLiteral("REGIS"), raiz);
    raiz->setExpanded(true);
}

void FCopia::MuestraFicherosEmpresa(const QString &codigo)
{
    muestraFicheros([&codigo](const ArchivoCopia &a) { return a.Codigo.toUpper() == codigo.toUpper(); });
}

void FCopia::MuestraFicherosAsientos(const QString &carpeta)
{
    muestraFicheros([&carpeta](const ArchivoCopia &a) {
        return a.Tipo.toUpper() == QLatin1String("AP") && a.Carpeta == carpeta;
    });
}

void FCopia::MarcaFichero(const QString &codigo, const QString &nombre, quint8 marca)
{
    for (size_t i = 1; i < estado().ArchivosCopia.size(); ++i) {
        ArchivoCopia &a = estado().ArchivosCopia[i];
        if (a.Codigo.toUpper() == codigo.toUpper() && a.Nombre.trimmed() == nombre.trimmed())
            a.Marca = marca;
    }
}

void FCopia::PulsaNodo(QTreeWidgetItem *nodo)
{
    PreparaRejilla();
    if (!nodo || !nodo->parent())
        return;
    const QString padre = nodo->parent()->data(0, Qt::UserRole).toString();
    const QString clave = nodo->data(0, Qt::UserRole).toString();
    if (padre == QLatin1String("M")) {
        MuestraFicherosEmpresa(nodo->text(0).left(5));
    } else if (padre.startsWith(u'T')) {
        // "X" + code + ":" + company folder + ":" + subfolder
        const QString carpeta = clave.mid(7, clave.lastIndexOf(u':') - 7);
        MuestraFicherosAsientos(carpeta + QStringLiteral("/Asientos predefinidos/") + nodo->text(0));
    }
    LFile->resizeColumnsToContents();
}

void FCopia::EligeNombre()
{
    const QString propuesto = NombrePorDefecto(QStringLiteral("QH"), Hoy());
    NFile->setText(QDir::toNativeSeparators(propuesto));
    QString elegido = ui::dialogos().GuardaFichero(QString(), QString(), QFileInfo(propuesto).path(),
                                                   QFileInfo(propuesto).fileName());
    if (elegido.isEmpty())
        return;
    if (!elegido.toUpper().endsWith(QLatin1String(".QVK")))
        elegido += QStringLiteral(".QVK");
    NFile->setText(elegido);
}

void FCopia::RealizaCopia()
{
    setCursor(Qt::BusyCursor);
    const auto &lista = estado().ArchivosCopia;
    int cuenta = 0;
    for (size_t i = 1; i < lista.size(); ++i)
        cuenta += lista[i].Marca == 1;
    Prog->setMaximum(std::max(cuenta, 1));
    Prog->setValue(0);
    if (cuenta == 0) {
        ui::dialogos().MsgBox(QStringLiteral("No hay archivos seleccionados para copiar"), ui::vbOKOnly);
        unsetCursor();
        return;
    }
    const QString archivo = NFile->text().trimmed();
    if (EsDisquete(archivo)) {
        while (true) {
            if (ui::dialogos().MsgBox(QStringLiteral("Inserte el disco nº1 en la unidad"), ui::vbOKCancel,
                                      QStringLiteral("Fenlora 1.- Copia Seguridad"))
                == ui::vbCancel) {
                QApplication::beep();
                ui::dialogos().MsgBox(QStringLiteral("Operación cancelada a petición del usuario"), ui::vbCritical,
                                      tituloAviso);
                unsetCursor();
                return;
            }
            if (UnidadLista())
                break;
            ui::dialogos().MsgBox(QStringLiteral("La unidad no está lista"), ui::vbCritical, tituloAviso);
        }
    }
    PeticionCopia p;
    p.archivo = archivo;
    p.notas = Notas->toPlainText();
    p.nivel = NivelDeCompresion(LeeOpcionCompresion());
    p.alFichero = [this](const QString &nombre) {
        Proceso->setText(QStringLiteral("Archivo: ") + QFileInfo(nombre).fileName());
        Proceso->repaint();
        Prog->setValue(std::min(Prog->value() + 1, Prog->maximum()));
    };
    const auto disco = [](const QString &texto) {
        return ui::dialogos().MsgBox(texto, ui::vbRetryCancel) == ui::vbRetry;
    };
    p.pideDisco = [disco](int n) {
        return disco(QStringLiteral("Introduzca el disco número ") + QString::number(n) + QStringLiteral(" del conjunto."));
    };
    p.pideUltimoDisco = [disco] { return disco(QStringLiteral("Introduzca el último disco del conjunto.")); };
    const ResultadoCopia r = EjecutaCopia(lista, p);
    switch (r.desenlace) {
    case Desenlace::Hecho:
        ui::dialogos().MsgBox(QStringLiteral("La copia ha concluido con exito !!!"), ui::vbOKOnly, tituloCopia);
        break;
    case Desenlace::Cancelado:
        ui::dialogos().MsgBox(QStringLiteral("Operación cancelada a petición del usuario"), ui::vbCritical, tituloAviso);
        break;
    default:
        ui::dialogos().MsgBox(QStringLiteral("Error al intentar escribir en la unidad seleccionada. Copia cancelada")
                                  + (r.detalle.isEmpty() ? QString() : QStringLiteral("\r\n") + r.detalle),
                              ui::vbCritical, tituloCopia);
        break;
    }
    Proceso->setText(QStringLiteral("Archivo: "));
    Prog->setValue(0);
    if (LeeOpcionInforme() == 1) {
        const QString informe = EscribeInforme(lista, archivo, Hoy());
        devices::lanzador().AbreDocumento(informe);
    }
    unsetCursor();
}

} // namespace torvex::sulvane
