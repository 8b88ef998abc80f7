// The customer window's boxes: the record read into them and taken back,
// clearing, and the lookups of their codes.

#include "masters/clientes/Clientes.h"
#include "masters/clientes/RejillaConceptos.h"

#include "data/maestros/Clientes.h"
#include "data/sesion/CodigosPostales.h"
#include "masters/clientes/FichaCliente.h"
#include "masters/clientes/ReferenciasCliente.h"
#include "masters/marco/FormaDePago.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/Codigos.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/EstadoSesion.h"
#include "session/mando/CatalogoVentanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>

#include <algorithm>

namespace torvex::masters {

namespace {

// How a box shows its field and gives it back.
enum class Forma {
    Texto,      // the text, exactly
    Cuenta,     // a number, 0 shown; an empty box keeps the field
    Inicial,    // zero shown blank; saved as the number the text begins with (0 for none)
    Dia,        // zero shown blank; an empty box keeps the field
    Maximo,     // a number, 0 shown
    Vacaciones, // a masked date; blank stored as "__/__/____"
};

// Ties one stored field to the box that shows it. llenaCampos, clienteEnPantalla, limitaCajas and
// LimpiaClientes all walk this table, so a row added here is read, saved, limited and cleared at
// once, and its box must exist under that name because Caja gives null for an unknown one.
struct CampoCaja {
    const char *campo;
    const char *caja;
    Forma forma = Forma::Texto;
};

// In the order the record is read and written.
const CampoCaja kCampos[] = {
    {"CliCodigo", "Text49"},
    {"CliNombre", "Text51"},
    {"CliCif", "Text8"},
    {"CliPGC", "Text9", Forma::Cuenta},
    {"CliCuentaVentas", "Text11"},
    {"CliDireccion", "Text4"},
    {"CliCodPostal", "Text5"},
    {"CliCodPostalLocali", "Text6"},
    {"CliCodPostalProvin", "Text1"},
    {"CliCodPostalPais", "Text2"},
    {"CliEMail", "Text7"},
    {"CliMaximoFactura", "TextMaxFactura", Forma::Maximo},
    {"RepresentanteCodigo", "Text20"},
    {"RepresentanteDesc", "Text3"},
    {"ZonaCodigo", "Text21"},
    {"ZonaDesc", "Text25"},
    {"TipoClienteCodigo", "Text27"},
    {"TipoClienteDesc", "Text26"},
    {"CliNomComercial", "Text40"},
    {"DescuentoComercial1", "Text24", Forma::Inicial},
    {"DescuentoComercial2", "Text10", Forma::Inicial},
    {"CliDescuentoProntoPago", "Text41", Forma::Inicial},
    {"CliGastosFinancieros", "Text30", Forma::Inicial},
    {"CliFormaPagoCodigo", "Text32"},
    {"CliFormaPagoDesc", "Text31"},
    {"CliNumeroPlazos", "Text14", Forma::Inicial},
    {"CliDiasEntrePagos", "Text15", Forma::Inicial},
    {"CliFechaFacturaPrimerPago", "Text16", Forma::Inicial},
    {"CliDiaPrimerPago", "Text17", Forma::Dia},
    {"CliDiaSegundoPago", "Text19", Forma::Dia},
    {"CliFechaVacInicio", "MaskEdBox3", Forma::Vacaciones},
    {"CliFechaVacFin", "MaskEdBox4", Forma::Vacaciones},
    {"PolizaCreditoNum", "Text23"},
    {"CliImporteCredito", "Text18", Forma::Inicial},
    {"CliDivisaCodigo", "Text28"},
    {"CliDivisaDesc", "Text29"},
    {"CLICODIdioma", "Text36"},
    {"CLIDESIdioma", "Text35"},
};

// The stored text that stands for no date. llenaCampos turns it back into an empty box.
const QString kVacacionesEnBlanco = QStringLiteral("__/__/____");

// A ledger account: digits only.
bool soloCifras(const QString &t)
{
    // The empty test is needed because all_of is true of an empty range. The comparison takes
    // ASCII digits only, where QChar::isDigit would also take those of other scripts.
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Exactly 1 counts: "1" and " 1 " are true, while null, "-1" and text that is no number (read as
// 0) are false.
bool unoComoNumero(const QVariant &v) { return !v.isNull() && v.toString().trimmed().toDouble() == 1; }

// Wider than unoComoNumero: a stored "-1" or "2" counts as set too. Null and text that is no
// number are false.
bool distintoDeCero(const QVariant &v)
{
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return !v.isNull() && ok && d != 0;
}

// Chooses an entry by its stored position. Null or a position past the end leaves the present
// choice, -1 leaves nothing chosen, and text that is no number reads as 0 and so chooses the first
// entry.
void fijaPosicion(QComboBox *combo, const QVariant &v)
{
    if (v.isNull())
        return;
    const int p = int(v.toDouble());
    // -1 was stored while no entry was chosen.
    if (p >= -1 && p < combo->count())
        combo->setCurrentIndex(p);
}

} // namespace

// Gives each box its kind of input. The particular kinds must come first: the loop near the end
// makes plain text of whatever box has none yet.
void Clientes::declaraCajas()
{
    for (const char *c : {"Text14", "Text15", "Text16"})
        ui::LeeComo(Caja(QLatin1String(c)), ui::DiasOPlazos());
    for (const char *c : {"Text17", "Text19"})
        ui::LeeComo(Caja(QLatin1String(c)), ui::DiaDelMes());
    for (const char *c : {"Text24", "Text10", "Text41", "Text30"})
        ui::LeeComo(Caja(QLatin1String(c)), ui::Porcentaje(2));
    // A credit and a maximum per invoice are never below nothing.
    for (const char *c : {"Text18", "TextMaxFactura"})
        ui::LeeComo(Caja(QLatin1String(c)), ui::Importe(2));

    // The codes, filled out to their field's width and looked up however
    // the box is left (the customer's own, the frame's).
    const std::pair<const char *, const char *> referencias[] = {{"Text20", "representante"},
                                                                 {"Text21", "zona"},
                                                                 {"Text27", "tipo de cliente"},
                                                                 {"Text28", "divisa"},
                                                                 {"Text32", "forma de pago"},
                                                                 {"Text36", "idioma"}};
    // The width of each code is taken from the box's maxLength at this moment, so the limits must
    // already be set when this runs; a QLineEdit without one reports Qt's default of 32767.
    for (const auto &[nombre, clase] : referencias) {
        QLineEdit *caja = Caja(QLatin1String(nombre));
        // The box's text is remembered after the lookup, not before, because the lookup pads the
        // code and may replace it with the stored one.
        ui::LeeCodigo(caja, ui::Codigo(QString::fromUtf8(clase), caja->maxLength()), [this, caja](const QString &) {
            saleCodigoReferencia(caja);
            buscada_ = caja;
            buscado_ = caja->text();
            return true;
        });
    }
    // Passes false so that the focus stays where the user is taking it. The flag is raised even
    // when no town was found.
    const auto postal = [this](const QString &) {
        localidadDeCodigoPostal(false);
        localidadPropuesta_ = true;
        return true;
    };
    ui::LeeCodigo(Caja(QStringLiteral("Text5")), ui::Codigo(QStringLiteral("código postal"), 5), postal);
    // The rest is text as typed, the ledger accounts too: a code of digits
    // the company's plan gives.
    for (QLineEdit *caja : std::as_const(cajas_))
        if (!ui::TomaDe(caja))
            ui::LeeTexto(caja);
    // The two notes boxes are QPlainTextEdit and so are not in cajas_; the loop above does not
    // reach them.
    ui::LeeTexto(Text60_);
    ui::LeeTexto(Text61_);
}

void Clientes::limitaCajas()
{
    // Every text box of a field takes at most what its field holds.
    for (const CampoCaja &cc : kCampos) {
        // The width comes from the first table of the customers' schema. A field that table lacks,
        // or one of size 0, leaves its box unlimited, and so does any form other than Texto, whose
        // figure or mask is not measured in characters of the field.
        const data::CampoEsquema *campo = data::EsquemaClientes().front().campo(QString::fromLatin1(cc.campo));
        if (cc.forma == Forma::Texto && campo && campo->tamano > 0)
            Caja(QString::fromLatin1(cc.caja))->setMaxLength(campo->tamano);
    }
}

// ---- Reading, writing and clearing -------------------------------------------------------

bool Clientes::LEERCLIENTES()
{
    // Done before the record is looked for, so that the tabs LimpiaClientes disabled can also be
    // filled in for a code that is not stored yet.
    if (!CajaCodigo()->text().isEmpty())
        SSTab1_->setEnabled(true);
    // A code not found returns before any box or grid is touched.
    const std::optional<Cliente> c = FichaCliente::Lee(CajaCodigo()->text());
    if (!c)
        return false;
    llenaCampos(*c);
    // Must follow llenaCampos, which puts the customer's ledger account in Text9.
    buscarasientos(Caja(QStringLiteral("Text9"))->text().trimmed());
    llenaRejillas(*c);
    // setCurrentIndex does nothing when the tab is already the current one, so passing through 1
    // makes a real change to the first tab whichever was shown. The flag keeps both switches from
    // counting as the user's.
    cambiaPestana_ = true;
    SSTab1_->setCurrentIndex(1);
    SSTab1_->setCurrentIndex(0);
    cambiaPestana_ = false;
    return true;
}

// Puts a record's fields in the boxes, combos and check boxes. It expects a window already
// cleared: a null field is skipped, so its box, combo or notes keep what they show. The check
// boxes are the exception, since null unticks them.
void Clientes::llenaCampos(const Cliente &c)
{
    const TablaMaestra::Registro &r = c.campos;
    for (const CampoCaja &cc : kCampos) {
        const QVariant v = r.value(QString::fromLatin1(cc.campo));
        QLineEdit *caja = Caja(QString::fromLatin1(cc.caja));
        if (v.isNull())
            continue; // the box keeps its cleared value
        switch (cc.forma) {
        case Forma::Texto:
            caja->setText(v.toString());
            break;
        case Forma::Cuenta:
            caja->setText(TextoNumeroCliente(v.toDouble()));
            break;
        case Forma::Maximo:
            ui::MuestraCifra(caja, v.toDouble());
            break;
        // Both forms look the same on screen; they part on saving, where an empty Inicial box
        // stores 0 and an empty Dia box stores nothing.
        case Forma::Inicial:
        case Forma::Dia:
            if (v.toDouble() == 0)
                caja->clear();
            else
                ui::MuestraCifra(caja, v.toDouble());
            break;
        // The pattern tests the shape, not the calendar, so "31/02/2024" is shown. Text that is
        // neither this shape nor the blank date leaves the box as it was.
        case Forma::Vacaciones: {
            static const QRegularExpression fecha(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
            const QString t = v.toString();
            if (t == kVacacionesEnBlanco)
                caja->clear();
            else if (fecha.match(t).hasMatch())
                caja->setText(t);
            break;
        }
        }
    }
    // These combos are stored by position, so reordering their entries changes what the records
    // already stored mean.
    fijaPosicion(Combo2_, r.value(QStringLiteral("CliIVA")));
    fijaPosicion(Combo1_, r.value(QStringLiteral("CliIRPF")));
    // The tariff is stored by its text instead, and found by exact match. One that is no longer in
    // the list leaves the combo as it is.
    if (const int i = Combo3_->findText(r.value(QStringLiteral("CLITARIFA")).toString()); i >= 0)
        Combo3_->setCurrentIndex(i);
    if (const QVariant v = r.value(QStringLiteral("AvisosPedido")); !v.isNull())
        Text61_->setPlainText(v.toString());
    if (const QVariant v = r.value(QStringLiteral("Notas")); !v.isNull())
        Text60_->setPlainText(v.toString());
    fijaPosicion(Combo6_, r.value(QStringLiteral("CliDivisaClasifIVA")));
    // The two exemptions take any number other than 0 as ticked; the three options after them take
    // 1 alone.
    Check1_->setChecked(distintoDeCero(r.value(QStringLiteral("CliExento"))));
    Check2_->setChecked(distintoDeCero(r.value(QStringLiteral("CliExentoIRPF"))));
    Check3_->setChecked(unoComoNumero(r.value(QStringLiteral("AgruparAlbaranes"))));
    Check4_->setChecked(unoComoNumero(r.value(QStringLiteral("CliAplicarTasaPtoVerde"))));
    Check5_->setChecked(unoComoNumero(r.value(QStringLiteral("CliTarifaPropia"))));
}

// Gathers the window into a Cliente without storing anything. A field that is not inserted in
// campos is one whose stored value is to be kept, which is how an empty account, day or maximum is
// passed over.
Cliente Clientes::clienteEnPantalla() const
{
    Cliente c;
    c.codigo = CajaCodigo()->text().trimmed();
    TablaMaestra::Registro &r = c.campos;
    for (const CampoCaja &cc : kCampos) {
        const QString campo = QString::fromLatin1(cc.campo);
        const QLineEdit *caja = Caja(QString::fromLatin1(cc.caja));
        switch (cc.forma) {
        case Forma::Texto:
            r.insert(campo, caja->text());
            break;
        case Forma::Cuenta:
            // The account's number; a box empty or of other characters keeps what is stored.
            if (const QString cuenta = caja->text().trimmed(); soloCifras(cuenta))
                r.insert(campo, TextoADoble(cuenta));
            break;
        // CifraDe gives no value for an empty box, which is different from a typed 0: the 0 is
        // inserted, the empty box is not.
        case Forma::Dia:
        case Forma::Maximo:
            // An empty box keeps what is stored.
            if (const std::optional<double> n = ui::CifraDe(caja))
                r.insert(campo, *n);
            break;
        // An empty box is written as 0. Clearing a discount of 5 therefore stores 0, whereas
        // clearing a payment day of 5 leaves the 5 stored.
        case Forma::Inicial:
            r.insert(campo, ui::CifraOCero(caja));
            break;
        case Forma::Vacaciones:
            // In a box with an input mask, text() drops the blanks and would give "//" for an
            // empty date; displayText() keeps them, which is the form llenaCampos recognises as no
            // date.
            r.insert(campo, Caja(QString::fromLatin1(cc.caja))->displayText());
            break;
        }
    }
    // Replaces the text the loop took from Text49, so that the field and c.codigo hold the same
    // trimmed code.
    r.insert(QStringLiteral("CliCodigo"), c.codigo);
    // The position is saved as it is, -1 included when no entry is chosen; fijaPosicion accepts it
    // back.
    r.insert(QStringLiteral("CliIVA"), Combo2_->currentIndex());
    r.insert(QStringLiteral("CliIRPF"), Combo1_->currentIndex());
    r.insert(QStringLiteral("CLITARIFA"), Combo3_->currentText().trimmed());
    r.insert(QStringLiteral("AvisosPedido"), Text61_->toPlainText());
    r.insert(QStringLiteral("Notas"), Text60_->toPlainText());
    r.insert(QStringLiteral("CliDivisaClasifIVA"), Combo6_->currentIndex());
    // Saved as the texts "1" and "0", which both unoComoNumero and distintoDeCero read back
    // correctly.
    const std::pair<const char *, QCheckBox *> casillas[] = {{"CliExento", Check1_},
                                                             {"CliExentoIRPF", Check2_},
                                                             {"AgruparAlbaranes", Check3_},
                                                             {"CliAplicarTasaPtoVerde", Check4_},
                                                             {"CliTarifaPropia", Check5_}};
    for (const auto &[campo, casilla] : casillas)
        r.insert(QString::fromLatin1(campo), casilla->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));

    // This method is const, so operator[] inserts nothing and gives null for a number without a
    // grid; the grids must be built before this is called. Grid 5, the ledger lines, is only for
    // display and is not gathered.
    const ui::FlexGrid *dir = rejillas_[1];
    const ui::FlexGrid *ban = rejillas_[2];
    const ui::FlexGrid *cyc = rejillas_[3];
    const ui::FlexGrid *tel = rejillas_[4];
    const ui::FlexGrid *tar = rejillas_[6];
    const auto marcada = [](const ui::FlexGrid *g, int f, int col) {
        return g->CellChecked(f, col) == ui::FlexGrid::Checked;
    };
    // Starts at 1 because row 0 is the heading. Blank rows are appended like the others, here and
    // in the loops below, so each line keeps the position it has in its grid.
    for (int f = 1; f < dir->Rows(); ++f)
        c.direcciones.append({dir->TextMatrix(f, 0), dir->TextMatrix(f, 1), dir->TextMatrix(f, 2),
                              dir->TextMatrix(f, 3), dir->TextMatrix(f, 4), marcada(dir, f, 5), dir->TextMatrix(f, 6)});
    // The figure of column 5 is handed on as CifraCelda gives it, without the 0 that the tariffs
    // put in place of an empty cell.
    for (int f = 1; f < ban->Rows(); ++f)
        c.bancos.append({ban->TextMatrix(f, 0), ban->TextMatrix(f, 1), ban->TextMatrix(f, 2), ban->TextMatrix(f, 3),
                         ban->TextMatrix(f, 4), ban->CifraCelda(f, 5), marcada(ban, f, 6)});
    for (int f = 1; f < tel->Rows(); ++f)
        c.telefonos.append(
            {tel->TextMatrix(f, 0), tel->TextMatrix(f, 1), tel->TextMatrix(f, 2), tel->TextMatrix(f, 3)});
    for (int f = 1; f < cyc->Rows(); ++f)
        c.conceptos.append(ConceptoDeFila(*cyc, f));
    // Column 1 is not taken. The prices are in columns 3 to 7 (i = 4 reads column 7), and an empty
    // cell counts as 0.
    for (int f = 1; f < tar->Rows(); ++f) {
        TarifaCliente t{tar->TextMatrix(f, 0), tar->TextMatrix(f, 2), {}};
        for (int i = 0; i < 5; ++i)
            t.precios[size_t(i)] = tar->CifraCelda(f, 3 + i).value_or(0);
        c.tarifas.append(t);
    }
    return c;
}

// Returns the window to an empty new customer, with the focus in the code box. Whoever wants a
// code shown must set it after this call, because the code box is emptied here too.
void Clientes::LimpiaClientes()
{
    // The tabs stay disabled until LEERCLIENTES runs with a code in its box.
    SSTab1_->setEnabled(false);
    // The code box is left for the end, and the masked vacation dates are cleared further down.
    for (const CampoCaja &cc : kCampos)
        if (cc.forma != Forma::Vacaciones && QLatin1String(cc.caja) != QLatin1String("Text49"))
            Caja(QString::fromLatin1(cc.caja))->clear();
    Combo2_->setCurrentIndex(0);
    // Position 9 exists only in a list of ten or more. In a shorter one QComboBox would be left
    // with no choice at all, so the present one is kept.
    if (Combo1_->count() > 9)
        Combo1_->setCurrentIndex(9);
    Combo3_->setCurrentIndex(0);
    Text61_->clear();
    Text60_->clear();
    Caja(QStringLiteral("MaskEdBox3"))->clear();
    Caja(QStringLiteral("MaskEdBox4"))->clear();
    // The ledger's date range goes back to the whole active year: for "2024", 01/01/2024 to
    // 31/12/2024.
    const QString anyo = sesion().EjercicioActivo.trimmed();
    Caja(QStringLiteral("MaskEdBox5"))->setText(QStringLiteral("01/01/") + anyo);
    Caja(QStringLiteral("MaskEdBox6"))->setText(QStringLiteral("31/12/") + anyo);
    // The loop above emptied this box, and clienteEnPantalla leaves an empty maximum out of the
    // record. Showing 0 makes a new customer carry an explicit 0.
    ui::MuestraCifra(Caja(QStringLiteral("TextMaxFactura")), 0);
    for (QCheckBox *c : {Check1_, Check2_, Check3_, Check4_, Check5_})
        c->setChecked(false);
    // Nothing of the customer shown before stays: the currency's VAT class
    // goes back to the first, and the grids to the rows they open with.
    Combo6_->setCurrentIndex(0);
    // Goes from the bottom up because removing a row moves the later ones up. With subtotals in
    // rows 4 and 5, a downward loop would remove 4, find the other now in row 4 and step past it.
    ui::FlexGrid *libro = rejillas_[5];
    for (int f = libro->Rows() - 1; f >= 1; --f)
        if (libro->IsSubtotal(f))
            libro->RemoveItem(f);
    // Emptying comes before resizing, so the rows that remain are blank. A grid missing from
    // filasAlAbrir_ would be given 0 rows.
    for (int n : {5, 3, 1, 2, 4, 6}) {
        vaciaRejilla(rejillas_[n]);
        rejillas_[n]->setRows(filasAlAbrir_.value(rejillas_[n]));
    }
    // findChildren also goes into dialogs that have this window as parent; the window() test
    // leaves their tabs alone. SSTab1_ is set apart because its switch needs the flag below.
    for (QTabWidget *t : findChildren<QTabWidget *>())
        if (t != SSTab1_ && t->window() == this)
            t->setCurrentIndex(0);
    cambiaPestana_ = true;
    SSTab1_->setCurrentIndex(0);
    cambiaPestana_ = false;
    FijaNuevo(true);
    CajaCodigo()->clear();
    ventasSinCliente();
    CajaCodigo()->setFocus();
}

// ---- Field events -----------------------------------------------------------------------------

void Clientes::propuestaCuenta()
{
    // Proposes the ledger account as 430, zeros and the customer's number. With DigitosCuenta 8
    // and code "00123" the number is "123", 8 - 3 - 3 = 2 zeros go in, and the result is
    // "43000123". An account already there is never replaced.
    QLineEdit *cuenta = Caja(QStringLiteral("Text9"));
    if (!cuenta->text().trimmed().isEmpty())
        return;
    // The customer's number: the code's leading digits, leading zeros left out.
    QString numero;
    // Stops at the first character that is no digit: "12B3" gives "12". A code such as "A12" or
    // "000" gives an empty number and no proposal.
    for (QChar c : CajaCodigo()->text().trimmed()) {
        if (!c.isDigit())
            break;
        if (!numero.isEmpty() || c != u'0')
            numero += c;
    }
    if (numero.isEmpty())
        return;
    // The limit of 0 matters for long numbers: "1234567" with 8 digits would ask for -2 zeros. The
    // proposal is then "4301234567", and the box is widened before setText, which would otherwise
    // cut it. The wider limit stays afterwards.
    const int ceros = std::max(0, sesion().DigitosCuenta - 3 - int(numero.size()));
    const QString propuesta = QStringLiteral("430") + QString(ceros, u'0') + numero;
    // A number too long for the width is proposed whole, not cut.
    if (propuesta.size() > cuenta->maxLength())
        cuenta->setMaxLength(int(propuesta.size()));
    cuenta->setText(propuesta);
}

void Clientes::localidadDeCodigoPostal(bool sigue)
{
    // Cleared even when the method then returns without proposing anything.
    session::busqueda().ValorSeleccionado.clear();
    QLineEdit *cp = Caja(QStringLiteral("Text5"));
    if (!Caja(QStringLiteral("Text6"))->text().trimmed().isEmpty() || cp->text().trimmed().isEmpty())
        return;
    cp->setText(cp->text().trimmed().left(5));
    if (const auto lugar = data::BuscaCodigoPostal(cp->text())) {
        Caja(QStringLiteral("Text6"))->setText(lugar->localidad);
        Caja(QStringLiteral("Text1"))->setText(lugar->provincia);
        if (sigue)
            Caja(QStringLiteral("Text1"))->setFocus();
    } else {
        // An unknown postal code also clears the province, even one typed by hand.
        Caja(QStringLiteral("Text6"))->clear();
        Caja(QStringLiteral("Text1"))->clear();
    }
}

// The reverse of localidadDeCodigoPostal: hands the pair on the screen to the postal codes' store.
// The code and the town are both required; the province may be empty.
void Clientes::aprendeCodigoPostal()
{
    const QString cp = Caja(QStringLiteral("Text5"))->text();
    const QString localidad = Caja(QStringLiteral("Text6"))->text();
    if (cp.trimmed().isEmpty() || localidad.trimmed().isEmpty())
        return;
    data::GuardaCodigoPostal(cp, localidad, Caja(QStringLiteral("Text1"))->text());
}

// Unlike a typed postal code, one chosen from the list replaces the town and province already
// there. If its place is not found, the old town stays and the focus goes to it for the user to
// correct.
void Clientes::buscaCodigoPostal()
{
    const QString codigo = busca(3);
    if (codigo.isEmpty())
        return;
    Caja(QStringLiteral("Text5"))->setText(codigo.left(5));
    if (const auto lugar = data::BuscaCodigoPostal(codigo)) {
        Caja(QStringLiteral("Text6"))->setText(lugar->localidad);
        Caja(QStringLiteral("Text1"))->setText(lugar->provincia);
        Caja(QStringLiteral("Text1"))->setFocus();
    } else {
        Caja(QStringLiteral("Text6"))->setFocus();
    }
}

void Clientes::buscaCliente()
{
    const QString codigo = busca(20);
    if (codigo.isEmpty())
        return;
    // Clearing waits until a code has been chosen, so closing the list leaves the customer on
    // screen. It must also come before the code is set, since it empties that box.
    LimpiaClientes();
    // Pending until the name box is entered, so that the code box keeps it.
    session::busqueda().CodigoSeleccionado = codigo;
    // No record is read here. The focus goes through the code box to the name box, and leaving the
    // one and entering the other have their own handlers, so the text must be set between the two
    // moves.
    CajaCodigo()->setFocus();
    CajaCodigo()->setText(codigo);
    activateWindow();
    CajaDescripcion()->setFocus();
}

// Completes the code to the box's width first, because the lookups read the box and not an
// argument.
void Clientes::saleCodigoReferencia(QLineEdit *caja)
{
    const QString n = caja->objectName();
    if (!caja->text().trimmed().isEmpty())
        caja->setText(RELLENACODIGO(caja->text().trimmed(), caja->maxLength()));
    // Blank boxes are treated differently: zone, currency and language are looked up even then,
    // while representative, customer type and payment method are passed over, leaving their
    // description as it is.
    const bool enBlanco = caja->text().trimmed().isEmpty();
    if (n == QLatin1String("Text20")) {
        if (!enBlanco)
            LEERREPRESENTANTES();
    } else if (n == QLatin1String("Text21")) {
        LEERZONAS();
    } else if (n == QLatin1String("Text27")) {
        if (!enBlanco)
            LEERTIPCLIENTES();
    } else if (n == QLatin1String("Text28")) {
        LEERDIVISAS();
    } else if (n == QLatin1String("Text32")) {
        if (!enBlanco)
            LeerFormasDePago();
    } else if (n == QLatin1String("Text36")) {
        LEERIDIOMAS();
    }
}

void Clientes::buscaReferencia(int tipo)
{
    // Joins a search kind to its code box, its description box and the method that looks the code
    // up. A kind that is not in the table does nothing.
    struct Boton {
        int tipo;
        const char *codigo;
        const char *descripcion;
        void (Clientes::*lee)();
    };
    static const Boton botones[] = {
        {17, "Text20", "Text3", &Clientes::LEERREPRESENTANTES}, {9, "Text21", "Text25", &Clientes::LEERZONAS},
        {15, "Text27", "Text26", &Clientes::LEERTIPCLIENTES},   {4, "Text28", "Text29", &Clientes::LEERDIVISAS},
        {8, "Text32", "Text31", &Clientes::LeerFormasDePago},   {18, "Text36", "Text35", &Clientes::LEERIDIOMAS},
    };
    for (const Boton &b : botones) {
        if (b.tipo != tipo)
            continue;
        QString codigo = busca(tipo);
        if (codigo.isEmpty())
            return;
        if (tipo == 9)
            codigo = codigo.trimmed();
        // The code has to be in its box before the lookup, which takes it from there. If it is not
        // found, some of these methods offer to create it.
        Caja(QString::fromLatin1(b.codigo))->setText(codigo);
        (this->*b.lee)();
        activateWindow();
        Caja(QString::fromLatin1(b.descripcion))->setFocus();
        return;
    }
}

QString Clientes::busca(int tipo)
{
    // A list closed without a choice never hands back an older code.
    session::ValoresBusqueda &b = session::busqueda();
    b.CodigoSeleccionado.clear();
    b.ValorSeleccionado.clear();
    const QString codigo = EligeEnBusqueda(tipo, this);
    // These values are shared by the session, so the chosen text is not left for whoever reads
    // them next. CodigoSeleccionado is not cleared here; a caller that needs it pending sets it
    // itself, as buscaCliente does.
    b.ValorSeleccionado.clear();
    return codigo;
}

// True means that the window was shown, not that the code was created: conOferta finds that out by
// looking it up again. No is the default button, so Enter alone creates nothing.
bool Clientes::ofreceCrear(const QString &pregunta, const QString &ventana, const QString &codigo)
{
    if (ui::dialogos().MsgBox(pregunta, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                              QStringLiteral("TorVex.- Gestión Comercial"))
        != ui::vbYes)
        return false;
    session::ValoresBusqueda &b = session::busqueda();
    // Set only while the window is open. Left behind, it would be taken as a code to create by a
    // window opened later for another reason.
    b.CodigoACrear = codigo.trimmed();
    const bool mostrada = session::CatalogoVentanas::instancia().MuestraModal(ventana, this);
    b.CodigoACrear.clear();
    activateWindow();
    // A window that cannot be shown ends the offer as a No would.
    return mostrada;
}

// ---- Lookups of the coded boxes ---------------------------------------------------------------

namespace {

// Looks a code up until it is found or the user will not create it; a No
// empties the box given.
template <class Busca, class Pon>
void conOferta(QLineEdit *codigo, Busca busca, Pon pon, QLineEdit *vaciaSiNo, const std::function<bool()> &ofrece)
{
    // With a missing code, Yes opens its window and the next turn searches again; if it was closed
    // without creating the code, the question comes back. The box is read afresh on each turn, and
    // only a find or a refusal ends the loop.
    for (;;) {
        session::estado().ClaveBusqueda = codigo->text();
        if (const auto r = busca(codigo->text())) {
            pon(*r);
            return;
        }
        if (!ofrece()) {
            vaciaSiNo->clear();
            return;
        }
    }
}

} // namespace

void Clientes::LEERIDIOMAS()
{
    // Offers no creation: an unknown language keeps its code and loses only its description. One
    // that is found puts the stored code back in the box. LEERZONAS works the same way.
    if (const auto r = ReferenciasCliente::Idioma(Caja(QStringLiteral("Text36"))->text())) {
        Caja(QStringLiteral("Text36"))->setText(r->codigo);
        Caja(QStringLiteral("Text35"))->setText(r->descripcion);
    } else {
        Caja(QStringLiteral("Text35"))->clear();
    }
}

void Clientes::LEERZONAS()
{
    if (const auto r = ReferenciasCliente::Zona(Caja(QStringLiteral("Text21"))->text())) {
        Caja(QStringLiteral("Text21"))->setText(r->codigo);
        Caja(QStringLiteral("Text25"))->setText(r->descripcion);
    } else {
        Caja(QStringLiteral("Text25"))->clear();
    }
}

void Clientes::ESCRIBEIDIOMAS()
{
    ReferenciasCliente::EscribeIdioma(Caja(QStringLiteral("Text36"))->text(), Caja(QStringLiteral("Text35"))->text());
}

void Clientes::ESCRIBEZONAS()
{
    ReferenciasCliente::EscribeZona(Caja(QStringLiteral("Text21"))->text(), Caja(QStringLiteral("Text25"))->text());
}

void Clientes::LeerFormasDePago()
{
    QLineEdit *codigo = Caja(QStringLiteral("Text32"));
    // Calls conOferta directly because a payment method also proposes its instalments. A No
    // empties the code box here, while leeConOferta empties the description and keeps the code.
    conOferta(
        codigo, &LeeFormaDePago,
        [this, codigo](const FormaDePago &f) {
            codigo->setText(f.codigo);
            Caja(QStringLiteral("Text31"))->setText(f.descripcion);
            // The figures are written with the same kind that declaraCajas gives Text14, Text15
            // and Text16, so those boxes can read them back.
            ProponePlazos(
                f, [this](const QString &nombre) { return Caja(nombre); },
                [](double v) { return ui::TextoDeCifra(v, ui::DiasOPlazos()); });
        },
        codigo,
        [this, codigo] {
            return ofreceCrear(QStringLiteral("Esta forma de pago no existe en la base de datos. ¿Dese crearlo ahora?"),
                               QStringLiteral("FPAGO"), codigo->text());
        });
}

void Clientes::leeConOferta(const char *codigo, const char *descripcion,
                            std::optional<Referencia> (*busca)(const QString &), const QString &pregunta,
                            const QString &ventana)
{
    QLineEdit *c = Caja(QString::fromLatin1(codigo));
    QLineEdit *d = Caja(QString::fromLatin1(descripcion));
    // The lambdas capture by reference, which holds because conOferta runs them before it returns
    // and keeps none.
    conOferta(
        c, busca,
        [&](const Referencia &r) {
            c->setText(r.codigo);
            d->setText(r.descripcion);
        },
        d, [&] { return ofreceCrear(pregunta, ventana, c->text()); });
}

void Clientes::LEERDIVISAS()
{
    // The last text is the name by which the catalogue of windows finds the one that creates a
    // currency. A blank box reaches this lookup too when it is left.
    leeConOferta("Text28", "Text29", &ReferenciasCliente::Divisa,
                 QStringLiteral("Esta divisa no existe en la base de datos. ¿Dese crearlo ahora?"),
                 QStringLiteral("Divisas"));
}

void Clientes::LEERTIPCLIENTES()
{
    leeConOferta("Text27", "Text26", &ReferenciasCliente::TipoCliente,
                 QStringLiteral("Este tipo de cliente no existe en la base de datos. ¿Dese crearlo ahora?"),
                 QStringLiteral("TIPCLIENT"));
}

void Clientes::LEERREPRESENTANTES()
{
    leeConOferta("Text20", "Text3", &ReferenciasCliente::Representante,
                 QStringLiteral("Este representante no existe en la base de datos. ¿Dese crearlo ahora?"),
                 QStringLiteral("Representantes"));
}

} // namespace torvex::masters
