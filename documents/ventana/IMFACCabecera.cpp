// The document window's header: the party, representative, payment and
// carrier boxes, their lookup buttons and the panels beside them.

#include "documents/ventana/IMFAC.h"

#include "data/maestros/Clientes.h"
#include "documents/motor/BancoDeCobro.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/DescuentosComisiones.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/motor/TotalesDocumento.h"
#include "documents/ventana/IMFACComun.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Ejercicio.h"
#include "platform/core/Reloj.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/mando/Funciones.h"
#include "session/mando/ValoresMando.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QToolButton>

namespace torvex::documents {

using namespace imfac;

namespace {

// A typed code filled with zeros on the left, as typed (blanks included).
QString rellenaConCeros(const QString &texto, int largo)
{
    return texto.size() < largo ? texto.rightJustified(largo, u'0') : texto;
}

struct PunteroOcupado {
    QWidget *w;
    explicit PunteroOcupado(QWidget *ventana) : w(ventana) { w->setCursor(Qt::BusyCursor); }
    ~PunteroOcupado() { w->unsetCursor(); }
};

} // namespace

// ---- Party, representative, payment, carrier -------------------------------------------

void IMFAC::LeerCliente()
{
    documents::LeerCliente(doc_);
}

void IMFAC::LeerProveedores()
{
    documents::LeerProveedores(doc_);
}

void IMFAC::LeerFormasDePago()
{
    documents::LeerFormasDePago(doc_);
}

void IMFAC::LEERREPRESENTANTES()
{
    documents::LEERREPRESENTANTES(doc_);
}

void IMFAC::LeerTransportistas()
{
    documents::LeerTransportistas(doc_);
}

void IMFAC::cText72_GotFocus()
{
    // Coming back to the party code starts a new document, unless a lookup
    // is handing its result over. Work typed is not let go on the way in:
    // the focus may only be passing; it is asked about when the party
    // starts to change.
    if (limpiando_ || !ResultadoBusqueda.isEmpty())
        return;
    if (doc_.Modificado) {
        terceroAlEntrar_ = cText72->text();
        return;
    }
    terceroAlEntrar_.clear();
    LimpiaDocumento();
}

bool IMFAC::descartaCambios()
{
    // The box's own focus comes and goes with the question: its handlers stand aside.
    const QScopedValueRollback<bool> pregunta(leyendoCodigo_, true);
    return !doc_.Modificado ||
           ui::dialogos().MsgBox(QStringLiteral("El documento tiene cambios que no se han grabado. ¿Desea comenzar un "
                                                "documento nuevo sin grabarlos?"),
                                 ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, kTituloComercial) == ui::vbYes;
}

bool IMFAC::cambiaElTercero()
{
    if (terceroAlEntrar_.trimmed().isEmpty() || !doc_.Modificado)
        return true;
    if (!descartaCambios()) {
        cText72->setText(terceroAlEntrar_);
        cText72->setFocus();
        cText72->selectAll();
        return false;
    }
    terceroAlEntrar_.clear();
    LimpiaDocumento();
    cText72->setFocus();
    return true;
}

void IMFAC::cText72_KeyPress(int tecla)
{
    PunteroOcupado puntero(this);
    if (tecla != 27 || !cText72->text().trimmed().isEmpty())
        return;
    // A search by name changes the party.
    if (!cambiaElTercero())
        return;
    const bool compra = tipoDocumento_.trimmed().startsWith(QLatin1Char('C'));
    const QString respuesta = ui::dialogos().InputBox(
        ui::TextoLibre{},
        compra ? QStringLiteral("Introduzca el nombre del proveedor a buscar. Si lo prefiere, puede indicar las primeras "
                                "letras del nombre.\nPULSE CANCEL PARA ABANDONAR")
               : QStringLiteral("Introduzca el nombre del cliente a buscar. Si lo prefiere, puede indicar las primeras "
                                "letras del nombre.\nPULSE CANCEL PARA ABANDONAR"),
        compra ? QStringLiteral("BUSQUEDA DE PROVEEDORES") : QStringLiteral("BUSQUEDA DE CLIENTES"));
    if (respuesta.isEmpty())
        return;
    session::ValoresMando &m = session::mando();
    m.TextoBusqueda = respuesta;
    if (compra)
        session::Funciones::BuscaProveedorAlfabetico();
    else
        session::Funciones::BuscaClienteAlfabetico();
    if (m.TextoBusqueda.isEmpty()) {
        cText72->setFocus();
        return;
    }
    // Chosen, not typed: read here.
    cText72->setText(m.CodigoEncontrado);
    if (leeTercero() && !cText72->text().trimmed().isEmpty())
        cText73->setFocus();
}

bool IMFAC::leeTercero()
{
    // The focus handlers of the code box stand aside while the party is
    // read (its questions take the focus and give it back).
    const QScopedValueRollback<bool> leyendo(leyendoCodigo_, true);
    PunteroOcupado puntero(this);
    if (cText72->text().trimmed().isEmpty())
        return true;
    const QString codigo = rellenaConCeros(cText72->text(), 10);
    cText72->setText(codigo);
    if (tipoDocumento_.startsWith(QLatin1Char('C')))
        LeerProveedores();
    else
        LeerCliente();
    if (!cText72->text().isEmpty())
        doc_.Modificado = true;
    if (!cText72->text().trimmed().isEmpty()) {
        recalculaConElTercero();
        return true;
    }
    // Unknown, and not created: the code stays to be mended, with the focus.
    cText72->setText(codigo);
    return false;
}

void IMFAC::recalculaConElTercero()
{
    // The party read puts its own general discount in «Dto:»: the lines
    // typed already are worked out again under it, so that the document
    // shown, and stored, is one whose percentage and amounts agree.
    if (CuentaLineas(doc_) > 0)
        CalculaTodas();
}

void IMFAC::cText72_Intro()
{
    if (cText72->text().trimmed().isEmpty() || !CUERPOFA->isEnabled()) {
        cText72->setFocus();
        return;
    }
    // The focus leaves for the lines with the party read: its handlers stand aside.
    const QScopedValueRollback<bool> leyendo(leyendoCodigo_, true);
    CUERPOFA->setFocus();
    CUERPOFA->Select(1, ColumnasLinea::Articulo);
}

void IMFAC::cText2_GotFocus()
{
    if (cText72->text().isEmpty())
        cText72->setFocus();
}

bool IMFAC::leeRepresentante()
{
    LEERREPRESENTANTES();
    LeerComisionesRep();
    return true;
}

bool IMFAC::leeFormaDePago()
{
    // A code of letters is filled out too, as the methods are kept.
    if (!cText8->text().trimmed().isEmpty())
        cText8->setText(rellenaConCeros(cText8->text(), 4));
    LeerFormasDePago();
    return true;
}

bool IMFAC::leeTransportista()
{
    const QString codigo = rellenaConCeros(CText126->text().trimmed(), 10);
    CompletaTransportista(doc_);
    if (codigo.isEmpty() || !CText126->text().trimmed().isEmpty())
        return true;
    // No carrier of that code: it stays to be mended, and the user is told.
    CText126->setText(codigo);
    ui::dialogos().MsgBox(QStringLiteral("El transportista «%1» no existe.").arg(codigo),
                          ui::vbOKOnly | ui::vbExclamation, kTituloComercial);
    return false;
}

void IMFAC::Text1_LostFocus()
{
    CalculaTodas();
}

void IMFAC::cMaskedEdit1_GotFocus()
{
    if (cMaskedEdit1->displayText() == QLatin1String("__/__/____"))
        cMaskedEdit1->setText(ui::FormateaFecha(torvex::DiaPropuesto()));
}

void IMFAC::cText2_LostFocus()
{
    if (!cText70->text().trimmed().isEmpty())
        return;
    dao::Recordset *posta = Tabla(fuentesDocumento().POSTA);
    if (!posta)
        return;
    paso([&] {
        posta->setIndex(QStringLiteral("CPNU"));
        posta->Seek(QStringLiteral("="), {cText2->text()});
        if (!posta->noMatch())
            cText70->setText(posta->value(QStringLiteral("LOCALI")).toString());
    });
}

// ---- Lookup buttons -----------------------------------------------------------------------

void IMFAC::Picture10_Click()
{
    PunteroOcupado puntero(this);
    ResultadoBusqueda = Busca(17);
    if (!ResultadoBusqueda.isEmpty()) {
        cText7->setText(ResultadoBusqueda);
        LEERREPRESENTANTES();
        cText6->setFocus();
    }
    ResultadoBusqueda.clear();
}

void IMFAC::Picture15_Click()
{
    PunteroOcupado puntero(this);
    ResultadoBusqueda = Busca(8);
    if (!ResultadoBusqueda.isEmpty()) {
        cText8->setText(ResultadoBusqueda);
        LeerFormasDePago();
        cText5->setFocus();
    }
    ResultadoBusqueda.clear();
}

void IMFAC::Picture6_Click()
{
    PunteroOcupado puntero(this);
    static const QStringList ventas = {"FACT", "ALBA", "PEDI", "PRES", "DEVO", "PROF"};
    if (ventas.contains(tipoDocumento_)) {
        const QString elegido = Busca(20);
        // An invoice starts afresh whatever was chosen; unsaved work is asked about first.
        if (tipoDocumento_ == QLatin1String("FACT")) {
            if (!descartaCambios())
                return;
            LimpiaDocumento();
        }
        ResultadoBusqueda = elegido;
        if (!elegido.isEmpty()) {
            cText72->setText(elegido);
            LeerCliente();
            doc_.Modificado = true;
            recalculaConElTercero();
            muestraNotasCliente();
            cText3->setFocus();
        } else {
            cText72->setFocus();
        }
    } else {
        ResultadoBusqueda = Busca(21);
        if (!ResultadoBusqueda.isEmpty()) {
            cText72->setText(ResultadoBusqueda);
            LeerProveedores();
            doc_.Modificado = true;
            recalculaConElTercero();
            cText3->setFocus();
        } else {
            cText72->setFocus();
        }
    }
    ResultadoBusqueda.clear();
}

void IMFAC::muestraNotasCliente()
{
    if (tipoDocumento_ != QLatin1String("ALBA") ||
        !QFile::exists(CarpetaPrograma() + QStringLiteral("/VerNotasClienteAlbaranes.txt")))
        return;
    dao::Recordset *cli = Tabla(data::RsClientesTabla);
    if (!cli || !cli->hasCurrent())
        return;
    const QString notas = cli->value(QStringLiteral("Notas")).toString();
    if (!notas.trimmed().isEmpty())
        ui::dialogos().MsgBox(notas, ui::vbOKOnly | ui::vbInformation, QStringLiteral("Notas del Cliente"));
}

void IMFAC::Picture21_Click()
{
    PunteroOcupado puntero(this);
    ResultadoBusqueda = Busca(23);
    if (!ResultadoBusqueda.isEmpty()) {
        CText126->setText(ResultadoBusqueda);
        LeerTransportistas();
        CText125->setFocus();
    }
    ResultadoBusqueda.clear();
}

// ---- Panels beside the header ------------------------------------------------------------------

void IMFAC::Picture11_Click()
{
    if (Picture23->isVisible()) {
        Picture23->hide();
        return;
    }
    // It unrolls downwards under the payment strip.
    const QPoint origen = Picture14->mapTo(Picture1, QPoint(0, Picture14->height()));
    const QSize completo(qMax(Picture14->width(), Picture23->sizeHint().width()),
                         qMax(px(1740, Qt::Vertical), Picture23->sizeHint().height()));
    Picture23->setGeometry(QRect(origen, QSize(completo.width(), 0)));
    Picture23->show();
    Picture23->raise();
    for (int paso = 1; paso <= 8; ++paso) {
        Picture23->resize(completo.width(), completo.height() * paso / 8);
        Picture23->repaint();
    }
}

void IMFAC::Picture12_Click()
{
    if (!cText7->text().trimmed().isEmpty())
        ComisionRepres();
}

void IMFAC::Picture20_Click()
{
    const int ancho = ui::PixelesATwips(qMax(Picture19->width() - 10, 200));
    vsFlexGrid3->setColWidth(0, ancho / 3 + 500);
    vsFlexGrid3->setColWidth(1, qMax(ancho / 3 - 1300, 300));
    vsFlexGrid3->setColWidth(2, ancho / 3);
    vsFlexGrid3->setColWidth(3, 100);
    vsFlexGrid3->setColHidden(4, true);
    const QPoint origen = Picture19->mapTo(Picture1, QPoint(px(50), px(80, Qt::Vertical)));
    vsFlexGrid3->setGeometry(QRect(origen, QSize(Picture19->width() - px(50), Picture19->height())));
    vsFlexGrid3->setVisible(!vsFlexGrid3->isVisible());
    vsFlexGrid3->raise();
}

void IMFAC::Picture25_Click()
{
    if (SSPanel10->isVisible()) {
        SSPanel10->hide();
        return;
    }
    // Laid exactly over the VAT summary.
    SSPanel10->setGeometry(Picture3->geometry().translated(Picture3->parentWidget()->mapTo(Picture1, QPoint())));
    SSPanel10->show();
    SSPanel10->raise();
}

void IMFAC::vsFlexGrid3_LimitaLongitud()
{
    static const int largos[] = {35, 5, 35, 7};
    const int c = vsFlexGrid3->Col();
    if (c >= 0 && c < 4)
        vsFlexGrid3->setEditMaxLength(largos[c]);
}

void IMFAC::CargaDireccionEnvio()
{
    vsFlexGrid3->setCol(0);
    documents::CargaDireccionEnvio(doc_);
    vsFlexGrid3->setCol(0);
}

} // namespace torvex::documents
