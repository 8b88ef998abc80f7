/*
 * Fills the fields of a document line's row in an open recordset, from a record's members or from
 * text. AbreLinea finds the stored line or begins a new one, then CamposLinea writes the key and
 * the mapped columns; storing the row is left to the caller, since nothing here calls Update. Each
 * write goes through AsignaCampo, which decides whether a value the field refuses is passed over
 * or ends the save.
 */
#include "documents/grabacion/CamposGrabacion.h"

#include "documents/motor/Conversiones.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/dao/Error.h"
#include "platform/ui/Formats.h"

#include <QDate>

#include <algorithm>

namespace torvex::documents {

bool AsignaCampo(dao::Recordset &rs, const QString &campo, const QVariant &valor)
{
    try {
        rs.setValue(campo, valor);
        return true;
    } catch (const dao::Error &e) {
        if (e.number() != dao::err::FieldTooSmall && e.number() != dao::err::ConversionError &&
            e.number() != dao::err::ZeroLengthNotAllowed)
            throw;
        return false;
    }
}

bool AsignaNumero(dao::Recordset &rs, const QString &campo, const QString &texto)
{
    const std::optional<double> n = NumeroRegional(texto);
    return n && AsignaCampo(rs, campo, *n);
}

void AsignaValor(dao::Recordset &rs, const QString &campo, ValorCampo valor, const QString &texto)
{
    switch (valor) {
    case ValorCampo::Texto:
    case ValorCampo::Referencia:
        AsignaCampo(rs, campo, texto);
        break;
    case ValorCampo::Recortado:
    case ValorCampo::Detalle:
        AsignaCampo(rs, campo, texto.trimmed());
        break;
    case ValorCampo::Numero:
    case ValorCampo::Importe:
        AsignaNumero(rs, campo, texto);
        break;
    // Units are written for whatever text is given, while Numero and Importe above skip the field
    // when the text is no number.
    case ValorCampo::Cantidad:
        AsignaCampo(rs, campo, Numero(texto));
        break;
    case ValorCampo::NumeroInicial:
        AsignaCampo(rs, campo, NumeroInicial(texto));
        break;
    case ValorCampo::Almacen:
        // Trimmed before it is cut, so that leading blanks do not use up the four characters: "
        // 0012" gives "0012", not "  00".
        AsignaCampo(rs, campo, texto.trimmed().left(4));
        break;
    case ValorCampo::Fecha:
        // A text that gives no valid date leaves the date already held.
        if (const QDate fecha = ui::LeeFecha(texto.trimmed()); fecha.isValid())
            AsignaCampo(rs, campo, fecha);
        break;
    case ValorCampo::SiExiste:
        if (rs.hasField(campo))
            AsignaCampo(rs, campo, texto);
        break;
    }
}

void AbreLinea(dao::Recordset &lin, const QString &indice, double numero, double linea, const QString &serie,
               bool buscar)
{
    if (!buscar) {
        lin.AddNew();
        return;
    }
    lin.setIndex(indice);
    // Seek works on the current index and takes the values in the order of its columns, so the
    // index has to be set first; without a match there is no row to edit.
    lin.Seek(QStringLiteral("="), {numero, linea, serie});
    if (lin.noMatch())
        lin.AddNew();
    else
        lin.Edit();
}

namespace {

bool mismoMiembro(const MiembroLinea &a, const MiembroLinea &b)
{
    return a.texto == b.texto && a.cifra == b.cifra && a.opcional == b.opcional && a.importe == b.importe;
}

} // namespace

bool CamposConocidos::Sabe(const CampoCabecera &c) const
{
    if (todos)
        return true;
    if (c.texto)
        return std::find(cabecera.begin(), cabecera.end(), c.texto) != cabecera.end();
    if (c.importe)
        return std::find(totales.begin(), totales.end(), c.importe) != totales.end();
    // The percentages and the delivery address: no road gives them.
    return false;
}

bool CamposConocidos::Sabe(const CampoLinea &c) const
{
    if (todos)
        return true;
    return std::any_of(lineas.begin(), lineas.end(), [&](const MiembroLinea &m) { return mismoMiembro(m, c.miembro); });
}

void CamposLinea(dao::Recordset &lin, const TablasDocumento &t, const LineaRegistro &l, double linea, double numero,
                 const QString &serie, const CamposConocidos *conocidos)
{
    // The key is written ahead of the `conocidos` filter, so that a row gets it whatever the road
    // knows.
    AsignaCampo(lin, t.L("Numero"), numero);
    AsignaCampo(lin, t.L("Linea"), linea);
    AsignaCampo(lin, t.L("Canal"), serie);
    const std::span<const CampoLinea> campos = CamposDeLinea();
    // Runs parallel to `campos`: entry i names the column of field i, so a skipped field must
    // still advance the index.
    const std::vector<QString> &nombres = NombresCamposDeLinea(t);
    for (size_t i = 0; i < campos.size(); ++i) {
        const CampoLinea &c = campos[i];
        if (!t.Es(c.graban) || (conocidos && !conocidos->Sabe(c)))
            continue;
        const QString &campo = nombres[i];
        const MiembroLinea &m = c.miembro;
        if (m.texto) {
            // A window marks no text column; a road marks the texts it has none of.
            if (!SinNumero(l, m))
                AsignaValor(lin, campo, c.valor, l.*m.texto);
        } else if (m.opcional) {
            // An empty optional leaves the field alone: a new row keeps it empty and an edited one
            // keeps its stored value.
            if (const std::optional<double> v = l.*m.opcional)
                AsignaCampo(lin, campo, *v);
        } else if (c.valor == ValorCampo::Cantidad || !SinNumero(l, m)) {
            // A cell without a number leaves its field, but for the units.
            AsignaCampo(lin, campo, m.importe ? (l.*m.importe).Double() : l.*m.cifra);
        }
    }
}

} // namespace torvex::documents
