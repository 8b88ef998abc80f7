// The family, manufacturer and supplier of the article shown in MANTART,
// and its barcode panel.
#include "masters/articulos/MANTART.h"

#include "data/companias/Proveedores.h"
#include "data/maestros/Fabricantes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Simbologias.h"
#include "masters/articulos/FichaArticulo.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/mando/CatalogoVentanas.h"

#include <QComboBox>
#include <QLineEdit>

namespace torvex::masters {

namespace {

// A code of the article that names a row of a small table: its family or
// its manufacturer.
struct Gemelo {
    // Points at the shared recordset reference, not at the recordset, so the fixed entries in
    // gemelo() follow whatever that reference holds at the moment of each lookup.
    dao::RecordsetRef *rs;
    const char *indice;
    const char *campoCodigo;
    const char *campoDescripcion;
    int tipoBusqueda;
};

// Both entries are static, so the returned reference stays good after the call and callers may
// keep it while they work.
const Gemelo &gemelo(bool fabricante)
{
    static const Gemelo familia{&data::RsFAMI, "FAMIINDICE", "FAMICODIGO", "FAMIDESCRIPCION", 10};
    static const Gemelo fabrica{&data::RsFABRICA, "FABINDICE", "FABCODIGO", "FABDESCRIPCION", 5};
    return fabricante ? fabrica : familia;
}

// Moves the shared recordset itself: after true it stands on the row found, and callers read or
// edit that row straight away, before anything else can move it. A dao::Error passes through to
// the caller.
bool buscaGemeloEnTabla(const Gemelo &g, const QString &codigo)
{
    dao::Recordset &rs = **g.rs;
    // Seek searches by the current index, so the index has to be set first.
    rs.setIndex(QLatin1String(g.indice));
    rs.Seek(QStringLiteral("="), {codigo});
    return !rs.noMatch();
}

} // namespace

// A code that is not in the table stays in its box and only the description is emptied. When the
// lookup throws, the boxes are not cleared.
void MANTART::LEERFAMILIAS()
{
    const Gemelo &g = gemelo(false);
    try {
        if (buscaGemeloEnTabla(g, CCODFAMILIA_->text())) {
            // The box takes the code as the table spells it, which may differ from what was typed.
            CCODFAMILIA_->setText((*g.rs)->value(QLatin1String(g.campoCodigo)).toString());
            CDESFAMILIA_->setText((*g.rs)->value(QLatin1String(g.campoDescripcion)).toString());
        } else {
            CDESFAMILIA_->clear();
        }
    } catch (const dao::Error &) {
    }
}

void MANTART::LEERFABRICANTES()
{
    const Gemelo &g = gemelo(true);
    try {
        if (buscaGemeloEnTabla(g, CCODFABRICANTE_->text())) {
            CCODFABRICANTE_->setText((*g.rs)->value(QLatin1String(g.campoCodigo)).toString());
            CDESCRIFABRICANTE_->setText((*g.rs)->value(QLatin1String(g.campoDescripcion)).toString());
        } else {
            CDESCRIFABRICANTE_->clear();
        }
    } catch (const dao::Error &) {
    }
}

void MANTART::buscaGemelo(bool fabricante)
{
    const QString elegido = EligeEnBusqueda(gemelo(fabricante).tipoBusqueda, this);
    // An empty choice leaves the code, the description and the focus as they were.
    if (elegido.isEmpty())
        return;
    (fabricante ? CCODFABRICANTE_ : CCODFAMILIA_)->setText(elegido);
    fabricante ? LEERFABRICANTES() : LEERFAMILIAS();
    // A widget gets the keyboard only in the active window, so the window is activated before the
    // focus is set.
    activateWindow();
    (fabricante ? CDESCRIFABRICANTE_ : CDESFAMILIA_)->setFocus();
}

void MANTART::alSalirDescripcionGemela(bool fabricante)
{
    // The description typed names (or renames) the family or manufacturer
    // of the code shown, for every article that has it.
    QLineEdit *codigo = fabricante ? CCODFABRICANTE_ : CCODFAMILIA_;
    QLineEdit *descripcion = fabricante ? CDESCRIFABRICANTE_ : CDESFAMILIA_;
    // A blank on either side writes nothing, so emptying the description box does not wipe the
    // stored name.
    if (descripcion->text().trimmed().isEmpty() || codigo->text().trimmed().isEmpty())
        return;
    const Gemelo &g = gemelo(fabricante);
    dao::Recordset &rs = **g.rs;
    try {
        // The search decides between renaming and creating: a code found opens its own row for
        // editing, an unknown one starts a new row with that code.
        buscaGemeloEnTabla(g, codigo->text()) ? rs.Edit() : rs.AddNew();
        rs.setValue(QLatin1String(g.campoCodigo), codigo->text());
        rs.setValue(QLatin1String(g.campoDescripcion), descripcion->text());
        rs.Update();
    } catch (const dao::Error &) {
        // A failure after Edit or AddNew leaves the change pending on a recordset that others
        // share, so it is dropped. If the search itself failed there is nothing to cancel, hence
        // the test.
        if (rs.editMode() != dao::EditMode::None)
            rs.CancelUpdate();
    }
}

// Repeats search, question and supplier window until the supplier is found, the user declines or
// the window cannot be shown.
void MANTART::LeeProveedor()
{
    // The supplier's boxes are set here without running their own rule again.
    const auto fija = [this](QLineEdit *caja, const QString &texto) {
        // setText signals its change before it returns, so the flag is up exactly while that
        // signal's handlers run.
        leyendoProveedor_ = true;
        caja->setText(texto);
        leyendoProveedor_ = false;
    };
    for (;;) {
        try {
            dao::Recordset &rs = *data::RsProveedoresTabla;
            rs.setIndex(QStringLiteral("ProvCodigoIndice"));
            rs.Seek(QStringLiteral("="), {CPROVEEDOR_->text().trimmed()});
            if (!rs.noMatch()) {
                fija(CPROVEEDOR_, rs.value(QStringLiteral("ProvCodigo")).toString());
                fija(CPROVEEDORNOMBRE_, rs.value(QStringLiteral("ProvNombre")).toString());
                return;
            }
        } catch (const std::exception &) {
        }
        // The second button, No, is the default, so a stray Enter does not start creating a
        // supplier.
        if (ui::dialogos().MsgBox(QStringLiteral("Este proveedor no existe en la base de datos. ¿Dese crearlo ahora?"),
                                  ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                                  QStringLiteral("TorVex.- Gestión Comercial"))
            != ui::vbYes) {
            fija(CPROVEEDORNOMBRE_, QString());
            return;
        }
        session::ValoresBusqueda &v = session::busqueda();
        // The code travels to the supplier window through the shared search values. It is cleared
        // once the call returns, so a later opening does not pick it up.
        v.CodigoACrear = CPROVEEDOR_->text().trimmed();
        const bool mostrada = session::CatalogoVentanas::instancia().MuestraModal(QStringLiteral("Proveedores"), this);
        v.CodigoACrear.clear();
        // Without a supplier window the question would never end.
        if (!mostrada) {
            fija(CPROVEEDORNOMBRE_, QString());
            return;
        }
    }
}

void MANTART::buscaProveedor()
{
    const QString elegido = EligeEnBusqueda(21, this);
    if (elegido.isEmpty())
        return;
    CPROVEEDOR_->setText(elegido);
    LeeProveedor();
    activateWindow();
    CPROVEEDORNOMBRE_->setFocus();
}

void MANTART::prefijoEan()
{
    txtReferenciaArticulo_->clear();
    txtReferenciaArticulo_->setText(prefijoEan_ + empresaEan_);
    txtReferenciaArticulo_->setFocus();
    // The cursor goes after the prefix so that typing continues it: with "84" and "12345" the box
    // holds "8412345" and the cursor stands at 7.
    txtReferenciaArticulo_->setCursorPosition(int(txtReferenciaArticulo_->text().size()));
}

void MANTART::compruebaReferencia()
{
    const int elegida = cmbSimbologias_->currentIndex();
    // Entry 0 counts as no choice, just like the -1 of a list with nothing selected.
    if (elegida <= 0) {
        ui::dialogos().MsgBox(QStringLiteral("Seleccione una simbologia de la lista"), ui::vbExclamation,
                              QStringLiteral("Faltan datos"));
        cmbSimbologias_->setFocus();
        return;
    }
    if (txtReferenciaArticulo_->text().trimmed().isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("Introduzca una referencia"), ui::vbExclamation,
                              QStringLiteral("Faltan datos"));
        txtReferenciaArticulo_->setFocus();
        return;
    }
    const int simbologia = cmbSimbologias_->currentData().toInt();
    const QString referencia = txtReferenciaArticulo_->text();
    const data::ValidacionBarras v = data::ValidaCodigoBarras(simbologia, referencia);
    if (simbologia == data::Ean13 && v.valido) {
        const QString completa = referencia + v.digitoControl;
        // The control digit is added even if it was already typed, and the cut to 13 takes the
        // surplus off. With control digit 5, "841234567890" becomes "8412345678905";
        // "8412345678905" grows to 14 characters and is cut back to what was typed.
        txtReferenciaArticulo_->setText(completa.trimmed().size() > 13 ? completa.left(13) : completa);
    }
    if (!v.valido) {
        ui::dialogos().MsgBox(QStringLiteral("La referencia introducida no es correcta"), ui::vbCritical,
                              QStringLiteral("Referencia no válida"));
        return;
    }
    // A code that another article carries would scan as that article.
    const std::optional<QString> otro =
        FichaArticulo::ArticuloConCodigoBarras(ICCODIGO_->text(), simbologia, txtReferenciaArticulo_->text());
    // No value and an empty text both let the reference through. The search used the box after
    // completion, so a reference typed with 12 digits is compared in its full form.
    if (otro && !otro->isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("La referencia introducida ya la tiene el artículo ") + *otro,
                              ui::vbExclamation, QStringLiteral("Referencia repetida"));
        return;
    }
    // Reached only when every check has passed. The reference is not stored here; at most the text
    // of its box has changed.
    ui::dialogos().MsgBox(QStringLiteral("La referencia introducida es correcta"), ui::vbInformation,
                          QStringLiteral("Referencia válida"));
}

} // namespace torvex::masters
