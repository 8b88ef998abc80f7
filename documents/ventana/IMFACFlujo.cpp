// The document window's flow of documents: the processing menu and its
// conversions, and the deletion of the document shown.

#include "documents/ventana/IMFAC.h"

#include "documents/carga/AperturaDocumento.h"
#include "documents/flujo/BorradoDocumento.h"
#include "documents/flujo/MenuProcesar.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/ventana/IMFACComun.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QCursor>
#include <QLineEdit>

namespace torvex::documents {

using namespace imfac;

void IMFAC::construyeProceso()
{
    ActiveBar21 = new ui::CommandBar(this, QStringLiteral("ActiveBar21"));
    ui::CommandBarBand *menu =
        ActiveBar21->AddBand(QStringLiteral("POPUPPROCES"), ui::CommandBarBand::Tipo::Popup, QStringLiteral("Procesar"));
    const struct {
        const char *clave, *caption;
        bool activa, visible;
    } herramientas[] = {
        {"Tool0", "Procesar", false, true},   {"Tool1", "Pedido", true, true},   {"Tool2", "Albarán", true, true},
        {"Tool3", "Factura", true, true},     {"Tool4", "Compras", false, false}, {"Tool5", "Pedido", false, false},
        {"Tool6", "Albarán", false, false},   {"Tool7", "Factura", false, false}, {"Tool8", "", false, false},
        {"Tool9", "Cancelar el proceso", true, true},
    };
    // The headings and the purchase group start nothing, so they are not offered.
    for (const auto &h : herramientas) {
        ui::CommandBarTool *t = menu->Add(QLatin1String(h.clave), QString::fromUtf8(h.caption));
        t->setEnabled(h.activa);
        t->setVisible(h.visible);
    }
    connect(ActiveBar21, &ui::CommandBar::ToolClick, this, &IMFAC::ActiveBar21_ToolClick);
}

void IMFAC::LeerCicloVentasFac()
{
    cicloVentas_ = documents::LeerCicloVentasFac();
}

void IMFAC::ProcesarDocumento()
{
    const OpcionesProcesar o = MuestraMenuProcesar(doc_, cicloVentas_);
    const std::pair<const char *, bool> estados[] = {{"Tool1", o.pedido}, {"Tool2", o.albaran}, {"Tool3", o.factura}};
    for (const auto &[clave, activa] : estados)
        ActiveBar21->Tools(QLatin1String(clave))->setEnabled(activa);
    ActiveBar21->Bands(QStringLiteral("POPUPPROCES"))->PopupMenu(QCursor::pos());
}

void IMFAC::ActiveBar21_ToolClick(const QString &herramienta)
{
    if (herramienta == QLatin1String("Tool1"))
        paso([this] { GeneroPedido(); });
    else if (herramienta == QLatin1String("Tool2"))
        paso([this] { GeneroAlbaran(); });
    else if (herramienta == QLatin1String("Tool3"))
        paso([this] { GeneroFactura(); });
}

void IMFAC::GeneroPedido()
{
    setCursor(Qt::BusyCursor);
    trasConversion(documents::GeneroPedido(doc_), QStringLiteral("PEDI"));
}

void IMFAC::GeneroAlbaran()
{
    setCursor(Qt::BusyCursor);
    trasConversion(documents::GeneroAlbaran(doc_), QStringLiteral("ALBA"));
}

void IMFAC::GeneroFactura()
{
    setCursor(Qt::BusyCursor);
    trasConversion(documents::GeneroFactura(doc_, this), QStringLiteral("FACT"));
}

void IMFAC::trasConversion(double numero, const QString &destino)
{
    // The source is shown again as it is stored now, its carried lines in
    // red; the focus goes where an opened document puts it, as the party
    // code would start a new one.
    if (numero != 0) {
        // The window shows its source again: the user is told what was made
        // (an invoice says it by being printed).
        static const std::pair<const char *, const char *> hechos[] = {{"PEDI", "el pedido"},
                                                                       {"ALBA", "el albarán"},
                                                                       {"CALB", "el albarán de compras"},
                                                                       {"CFAC", "la factura de compras"}};
        const QString nuevo = documents::TipoConvertido(tipoDocumento_, destino);
        for (const auto &[tipo, nombre] : hechos)
            if (nuevo == QLatin1String(tipo))
                ui::dialogos().MsgBox(QStringLiteral("Se ha generado %1 número %2 de la serie %3.")
                                          .arg(QString::fromUtf8(nombre), QString::number(qint64(numero)),
                                               SerieDocumento()),
                                      ui::vbOKOnly | ui::vbInformation, QStringLiteral("TorVex.- Gestión Empresarial"));
        const QString fuente = cText61->text();
        if (const std::optional<AperturaDocumento> apertura = AperturaDe(tipoDocumento_)) {
            abreGuardado(*apertura, fuente);
            LeerDeDondeVengo(tipoDocumento_, NumeroMostrado(doc_));
            cText3->setFocus();
        }
    } else {
        // Refused for an account, the window where it is given is offered
        // over the source, as after a save.
        ofreceCuentasPorDar(true);
    }
    unsetCursor();
}

void IMFAC::BorrarDocumento()
{
    setCursor(Qt::BusyCursor);
    Borrado b = Borrado::Fallo;
    paso([&] { b = documents::BorrarDocumento(doc_); });
    unsetCursor();
    // A deletion the files refused leaves the document shown, to try again.
    if (b != Borrado::Fallo)
        LimpiaDocumento();
}

} // namespace torvex::documents
