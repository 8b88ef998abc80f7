/*
 * Turns a stored document and a layout into the bytes of one printed copy, and sends ticket copies
 * to the till's printer. Printing a ticket checks the printer, the stored lines and the layout in
 * that order, then builds each copy anew. A copy is written top to bottom: header rows, one row
 * per stored line, footer rows, the payment moment if there is one, and the paper cut. Values come
 * through a source object, so tickets and other documents share the same placing and aligning
 * code. Database errors while a value is read are swallowed here and leave blanks, so the rest of
 * the copy still prints.
 */
#include "pos/terminal/ImpresionTicket.h"

#include "data/Filas.h"
#include "data/companias/Empresas.h"
#include "data/ventas/Albaranes.h"
#include "documents/motor/PrecioLinea.h"
#include "platform/core/CodigoPagina.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "pos/formatos/CatalogoCampos.h"
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/ImportesTicket.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace torvex::pos {

namespace {

// Width of the blank row that values are placed on. It belongs to the layout, not to the printer:
// the printer's own column count cuts the row later, when it is written.
constexpr int AnchoLinea = 42;

int redondeaPar(double v)
{
    return int(std::nearbyint(v)); // the default rounding mode: halves to the even one
}

// Layout units become characters at 120 to a column, so a left edge of 300 gives 2.5 and lands on
// column 2, while 420 gives 3.5 and lands on column 4.
int columnaDe(const ObjetoFormato &o) { return redondeaPar(o.Izquierda / 120.0); }
// Rows are floored, not rounded, so objects drawn at slightly different heights still share a row:
// tops from 480 to 719 are all row 2.
int filaDe(const ObjetoFormato &o) { return int(std::floor(o.Arriba / 240.0)); }
int anchoDe(const ObjetoFormato &o) { return redondeaPar(o.AnchoObjeto / 120.0); }

// The series half of a ticket's key. Every ticket query here pairs it with the number, because a
// number alone could match another series; a till with a blank series uses "00".
QString canal()
{
    const QString c = terminal().CanalCaja.trimmed();
    return c.isEmpty() ? QStringLiteral("00") : c;
}

// Decides by stored type, not by content: a text made of digits stays a text and is never given
// decimals or separators. The cutting and aligning below rely on this to tell figures from words.
std::optional<double> comoNumero(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return v.toDouble();
    return std::nullopt;
}

// Every number a layout prints is an amount of the company's decimals,
// but a line's units, which carry the quantity decimals: 0,375 kg is
// printed as it was charged.
QString formatoImporte(double v)
{
    const QString mascara = terminal().FormatoImporte.trimmed();
    return ui::FormateaNumero(v, mascara.isEmpty() ? ui::MascaraImporte(2) : mascara);
}

bool esCampo(const QString &campo, const char *final)
{
    return campo.endsWith(QLatin1String(final), Qt::CaseInsensitive);
}

// A number comes back as a text, so later steps no longer see it as a number and leave its
// decimals alone. Anything else passes through unchanged, and an empty mask means two decimals.
QVariant conMascara(const QVariant &v, const QString &mascara)
{
    const auto n = comoNumero(v);
    return n ? QVariant(ui::FormateaNumero(*n, mascara.isEmpty() ? ui::MascaraImporte(2) : mascara)) : v;
}

// A line's figure as it was charged: its units with the quantity decimals,
// its price with the decimals it has (an offer's may have more than the
// company's), its discount and VAT as rates ("15", "7,5"; no discount,
// nothing); its amount as an amount. Units × price less the discount is then the amount printed.
QVariant valorDeLinea(const QString &campo, const QVariant &v)
{
    const EstadoTerminal &t = terminal();
    // Fields are recognised by the end of their name, so the rule does not depend on the prefix a
    // source gives its columns.
    if (esCampo(campo, "2Cantidad"))
        return conMascara(v, t.FormatoCantidad.trimmed());
    if (esCampo(campo, "2Precio"))
        return conMascara(v, documents::FormatoColumnaPrecio(t.FormatoPrecio.trimmed().isEmpty()
                                                                 ? ui::MascaraImporte(2)
                                                                 : t.FormatoPrecio.trimmed()));
    if (esCampo(campo, "2Descuento") || esCampo(campo, "2Iva")) {
        // No discount prints none.
        if (esCampo(campo, "2Descuento") && comoNumero(v).value_or(0) == 0)
            return QString();
        QVariant r = conMascara(v, QStringLiteral("#,##0.##"));
        if (r.typeId() == QMetaType::QString) {
            QString texto = r.toString();
            // The optional decimals of the mask can leave a bare separator behind: 15 may come out
            // as "15," and must print as "15", while "7,5" is left as it is.
            if (texto.endsWith(sesion().DecimalDelSistema))
                texto.chop(sesion().DecimalDelSistema.size());
            r = texto;
        }
        return r;
    }
    // The amount leaves here still a number; its decimals are given when it is aligned.
    return v;
}

// Gathers one copy's bytes. Each row is cut to the printer's columns while it is still characters,
// before it is encoded, and gets its line end here, so callers pass rows without one. The closing
// sequence bypasses the cut.
class Escritor
{
public:
    Escritor(int columnas) : columnas_(columnas) {}
    void linea(const QString &texto) { bytes_ += ACp1252Impreso(texto.left(columnas_)) + QByteArray("\r\n"); }
    void fin(const QString &corte) { bytes_ += ImpresionTicket::FinDeCopia(corte); }
    QByteArray bytes() const { return bytes_; }

private:
    int columnas_;
    QByteArray bytes_;
};

// A stored ticket of the till's series.
class OrigenTicket : public OrigenImpresion
{
public:
    // Keeps only the number: each method queries the database again, with the series the till has
    // at that moment.
    explicit OrigenTicket(double numero) : numero_(numero) {}
    ClaseFormato Clase() const override { return ClaseFormato::Ticket; }
    QString Campo(const QString &campo, const QString &grupo) const override
    {
        return ImpresionTicket::LeeCampoTicket(numero_, campo, grupo);
    }
    // Lets a database error out to the caller; building a copy catches it there. The callback gets
    // the live recordset, so it must read the current row and not move it.
    void Lineas(const std::function<void(dao::Recordset &)> &linea) const override
    {
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
            QStringLiteral("SELECT * FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND ALBARAN2Canal = ? ORDER BY "
                           "ALBARAN2Linea"),
            dao::RecordsetType::Snapshot, {numero_, canal()});
        for (; !rs->eof(); rs->MoveNext())
            linea(*rs);
        rs->Close();
    }
    // The line as the sales screen showed it: its price and its amount
    // with VAT, what the customer pays (the ticket's TOTAL adds them up).
    QVariant ValorLinea(dao::Recordset &rs, const QString &campo) const override
    {
        // The gross amount replaces the stored one only when the column exists and a gross figure
        // can be worked out; otherwise the plain stored amount prints.
        if (campo.compare(QLatin1String("ALBARAN2Importe"), Qt::CaseInsensitive) == 0 && rs.hasField(QStringLiteral("ALBARAN2ImporteTpv")))
            if (const auto bruto = BrutoDeLinea(rs.value("ALBARAN2ImporteTpv"), rs.value("ALBARAN2Importe")))
                return *bruto;
        // A null price with VAT falls back to the stored price, so older or partial rows still
        // show a figure.
        if (campo.compare(QLatin1String("ALBARAN2Precio"), Qt::CaseInsensitive) == 0 && rs.hasField(QStringLiteral("ALBARAN2PrecioTpv")) &&
            !rs.value("ALBARAN2PrecioTpv").isNull())
            return rs.value("ALBARAN2PrecioTpv");
        return OrigenImpresion::ValorLinea(rs, campo);
    }
    // When the ticket was stored: a duplicate prints the sale's date and time.
    QDateTime Momento() const override
    {
        try {
            dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
                QStringLiteral("SELECT ALBARANFecha, %1 FROM AlbaranesTabla WHERE ALBARANNumero = ? AND ALBARANCanal = ?")
                    .arg(data::CampoHoraTicket),
                dao::RecordsetType::Snapshot, {numero_, canal()});
            QDateTime momento;
            if (rs->hasCurrent()) {
                const QDate fecha = ui::LeeFecha(rs->value(0).toString());
                const QTime hora = ui::LeeHora(rs->value(1).toString());
                // The date decides: with a valid date and an unreadable time the ticket prints
                // midnight of that day, but without a valid date the stored time is dropped too
                // and the current moment is used.
                if (fecha.isValid())
                    momento = QDateTime(fecha, hora.isValid() ? hora : QTime(0, 0));
            }
            rs->Close();
            if (momento.isValid())
                return momento;
        } catch (const dao::Error &) {
        }
        return OrigenImpresion::Momento();
    }
    std::optional<QDateTime> Cobro() const override
    {
        try {
            dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
                QStringLiteral("SELECT %1 FROM AlbaranesTabla WHERE ALBARANNumero = ? AND ALBARANCanal = ?")
                    .arg(CampoCobroTicket),
                dao::RecordsetType::Snapshot, {numero_, canal()});
            // Expects a date and a time parted by one space. An empty field splits into one empty
            // part, not two, so an unset payment moment yields nothing and no payment row is
            // printed.
            const QStringList partes = rs->hasCurrent() ? rs->value(0).toString().split(u' ') : QStringList();
            rs->Close();
            if (partes.size() == 2) {
                const QDateTime cobro(ui::LeeFecha(partes[0]), ui::LeeHora(partes[1]));
                if (cobro.isValid())
                    return cobro;
            }
        } catch (const dao::Error &) {
        }
        return std::nullopt;
    }

private:
    double numero_;
};

} // namespace

OrigenImpresion::~OrigenImpresion() = default;

QVariant OrigenImpresion::ValorLinea(dao::Recordset &linea, const QString &campo) const
{
    return linea.hasField(campo) ? linea.value(campo) : QVariant();
}

QDateTime OrigenImpresion::Momento() const
{
    return Ahora();
}

std::optional<QDateTime> OrigenImpresion::Cobro() const
{
    return std::nullopt;
}

QString ImpresionTicket::MarcaDuplicado()
{
    return QStringLiteral("*** DUPLICADO ***");
}

QByteArray ImpresionTicket::FinDeCopia(const QString &corte)
{
    // The control sequence goes whole: half a command is no command.
    QByteArray r;
    for (int i = 0; i < 10; ++i)
        r += "\r\n";
    return r + QByteArray(1, '\x1b') + BytesGuardados(corte) + "\r\n\r\n";
}

// The gate that layout keys pass before they are used as field names. The group must match too: a
// key listed under "A" is refused when asked for as "D".
bool ImpresionTicket::EnCatalogo(ClaseFormato clase, const QString &clave, const char *grupo)
{
    const EntradaCatalogo *e = BuscaEnCatalogo(clase, clave);
    return e && e->grupo == QLatin1String(grupo);
}

QString ImpresionTicket::CampoEmpresa(ClaseFormato clase, const QString &campo)
{
    if (!EnCatalogo(clase, campo, "A"))
        return {};
    try {
        // The order of the two tests matters: the field is read only after the active company's
        // row has been found. A missing row, a missing field or a database error all give an empty
        // text.
        if (data::BuscaFila(data::RsEMP, QStringLiteral("INDMENUM"), {sesion().EmpresaActiva}) &&
            data::RsEMP->hasField(campo))
            return data::RsEMP->value(campo).toString();
    } catch (const dao::Error &) {
    }
    return {};
}

// An amount of 12.5 prints with the company's decimals, such as 12,50, whereas document number
// 1234 must stay 1234 with no decimals or separators.
QString ImpresionTicket::ValorCabecera(const QVariant &valor, bool esNumeroDocumento)
{
    const auto n = comoNumero(valor);
    return n && !esNumeroDocumento ? formatoImporte(*n) : valor.toString();
}

// Expressions are matched as fixed, case-sensitive keys and never evaluated. The caller passes the
// moment in, so a reprint can show the sale's date rather than today's.
QString ImpresionTicket::ValorExpresion(const QString &clave, const QDateTime &ahora)
{
    if (!EnCatalogo(ClaseFormato::Ticket, clave, "C"))
        return {};
    if (clave == QLatin1String("FORMAT(NOW,'DD/MM/YYYY')"))
        return ahora.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (clave == QLatin1String("FORMAT(NOW,'HH:MM:SS')"))
        return ahora.time().toString(QStringLiteral("HH:mm:ss"));
    if (clave == QLatin1String("YEAR(NOW)"))
        return QString::number(ahora.date().year());
    if (clave == QLatin1String("MONTH(NOW)"))
        return QString::number(ahora.date().month());
    if (clave == QLatin1String("DAY(NOW)"))
        return QString::number(ahora.date().day());
    return {};
}

// Company fields go to the company record; header fields run one query each, so a layout with ten
// of them reads the ticket ten times per copy. Unknown groups and keys give an empty text.
QString ImpresionTicket::LeeCampoTicket(double numero, const QString &campo, const QString &grupo)
{
    if (grupo == QLatin1String("A"))
        return CampoEmpresa(ClaseFormato::Ticket, campo);
    try {
        if (grupo == QLatin1String("D") && EnCatalogo(ClaseFormato::Ticket, campo, "D")) {
            dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
                QStringLiteral("SELECT * FROM AlbaranesTabla WHERE ALBARANNumero = ? AND ALBARANCanal = ?"),
                dao::RecordsetType::Snapshot, {numero, canal()});
            QString r;
            if (rs->hasCurrent() && rs->hasField(campo))
                r = ValorCabecera(rs->value(campo),
                                  campo.compare(QLatin1String("ALBARANNumero"), Qt::CaseInsensitive) == 0);
            rs->Close();
            return r;
        }
    } catch (const dao::Error &) {
    }
    return {};
}

// Unlike detail values, a header value longer than its width is returned whole, so a long total is
// not shortened. When centred, the spare width is split in two: 4 characters in a width of 10 get
// 3 spaces on each side.
QString ImpresionTicket::AlineaCabecera(const QString &valor, int ancho, int alineacion)
{
    if (valor.size() >= ancho)
        return valor;
    switch (alineacion) {
    case 0:
        return valor.leftJustified(ancho);
    case 1:
        return valor.rightJustified(ancho);
    case 2: {
        const int m = redondeaPar((ancho - valor.size()) / 2.0);
        return QString(m, u' ') + valor + QString(m, u' ');
    }
    default:
        return valor;
    }
}

// Only values that are still numbers get the amount's decimals here. Units, prices and rates have
// already been written as text, so 0,375 stays 0,375 instead of being rounded to two decimals.
QString ImpresionTicket::AlineaDetalle(const QVariant &valor, int ancho, int alineacion)
{
    const auto n = comoNumero(valor);
    // A centred number is placed as it is, not to the amount's decimals, but
    // written with the system's separator all the same.
    const QString texto = valor.isNull() ? QString()
                          : n            ? ui::FormateaNumero(*n, QStringLiteral("General Number"))
                                         : valor.toString();
    switch (alineacion) {
    case 0:
        // A text keeps its commas: "3,5 mm" is how the shop wrote it.
        return (n ? formatoImporte(*n) : texto).leftJustified(ancho);
    case 1:
        return (n ? formatoImporte(*n) : texto).rightJustified(ancho);
    case 2: {
        const int m = redondeaPar(std::abs(int(texto.size()) - ancho) / 2.0);
        return QString(m, u' ') + texto + QString(m, u' ');
    }
    default:
        return texto;
    }
}

QVariant ImpresionTicket::CortaDetalle(const QVariant &valor, int ancho)
{
    if (valor.isNull() || comoNumero(valor))
        return valor;
    // The floor at zero is needed because QString::left returns the whole text for a negative
    // length.
    return valor.toString().left(std::max(0, ancho));
}

// Replaces characters `columna` to `columna + ancho - 1`: column 5 with width 3 keeps the first 4,
// puts the value in, and resumes at character 8. A value of another length shifts what follows, so
// callers align it to the width first. An object whose column rounds to 0 is not placed.
QString ImpresionTicket::Coloca(const QString &linea, const QString &valor, int columna, int ancho)
{
    if (columna <= 0)
        return linea;
    return linea.left(columna - 1) + valor + linea.mid(columna + ancho - 1);
}

QByteArray ImpresionTicket::Copia(double numero, const FormatoTicket &f, int columnas, const QString &corte,
                                  bool duplicado)
{
    return Copia(OrigenTicket(numero), f, columnas, corte, duplicado);
}

QByteArray ImpresionTicket::Copia(const OrigenImpresion &origen, const FormatoTicket &f, int columnas,
                                  const QString &corte, bool duplicado)
{
    Escritor out(columnas);
    const QString vacia(AnchoLinea, u' ');
    // Taken once per copy, so that all its date and time fields agree even if the clock moves on
    // while it is built.
    const QDateTime momento = origen.Momento();
    // No value and an empty value differ: an unknown object type leaves the row as it was, while
    // an empty text is padded and blanks its columns.
    const auto valorDe = [&](const ObjetoFormato &o, int ancho) -> std::optional<QString> {
        switch (o.Tipo) {
        case 0:
            return o.Texto.left(ancho);
        case 1:
            return ValorExpresion(o.Campo, momento);
        case 2:
            return origen.Campo(o.Campo, o.BaseDatos);
        default:
            return std::nullopt;
        }
    };
    if (duplicado) {
        // On 42 columns the 17 characters of the mark get (42 - 17) / 2 = 12 spaces before them.
        const int ancho = columnas > 0 ? columnas : AnchoLinea;
        const QString marca = MarcaDuplicado();
        out.linea(QString((ancho - int(marca.size())) / 2, u' ') + marca);
    }
    // Objects count from 1, so the last usable index is the list's size less one. Taking the
    // smaller figure keeps a layout that declares more objects than it holds from reading past the
    // end; an empty list gives -1 and no loop runs.
    const int ultimo = std::min<int>(f.NumObjetos, int(f.Objetos.size()) - 1);
    // Builds the rows of one section in a single pass. A row is written when the next object lies
    // on a different one, so the objects of a row must follow one another in the list. A section
    // without objects still writes one blank row.
    const auto seccion = [&](int cual, int filaInicial, bool huecos) {
        QString buffer = vacia;
        int fila = filaInicial;
        // A row of a VAT rate the document does not have is left out.
        bool deClase = false, claseConValor = false;
        const auto escribe = [&] {
            if (!deClase || claseConValor)
                out.linea(buffer);
            deClase = claseConValor = false;
        };
        for (int i = 1; i <= ultimo; ++i) {
            const ObjetoFormato &o = f.Objetos[i];
            if (o.Seccion != cual)
                continue;
            if (filaDe(o) != fila) {
                escribe();
                // Only the footer keeps the layout's vertical gaps: going from row 20 to row 23
                // writes two empty lines, for 21 and 22. The header closes them up.
                if (huecos)
                    for (int k = fila + 1; k < filaDe(o); ++k)
                        out.linea(QString());
                buffer = vacia;
                fila = filaDe(o);
            }
            const int ancho = anchoDe(o);
            const auto v = valorDe(o, ancho);
            // One non-zero figure is enough to keep a VAT row; if all its rate fields read as zero
            // or empty, the whole row goes, including any other text on it.
            if (o.Tipo == 2 && ClaseIvaDeCampo(origen.Clase(), o.Campo) > 0) {
                deClase = true;
                claseConValor = claseConValor || (v && ui::LeeNumero(*v).value_or(0) != 0);
            }
            if (v)
                buffer = Coloca(buffer, AlineaCabecera(*v, ancho, o.Alineacion), columnaDe(o), ancho);
        }
        escribe();
    };

    // Starting on the first object's own row avoids a blank line at the top when the layout begins
    // lower down.
    seccion(0, ultimo >= 1 ? filaDe(f.Objetos[1]) : 0, false);

    // Detail: one line per stored line, in line order.
    QList<const ObjetoFormato *> detalle;
    // Detail objects are gathered once and reused for every stored line. The search ends at the
    // first footer object, so the detail must come before the footer in the list.
    for (int i = 1; i <= ultimo; ++i) {
        if (f.Objetos[i].Seccion == 2)
            break;
        if (f.Objetos[i].Seccion == 1)
            detalle << &f.Objetos[i];
    }
    try {
        origen.Lineas([&](dao::Recordset &rs) {
            QString buffer = vacia;
            for (const ObjetoFormato *o : detalle) {
                const int ancho = anchoDe(*o);
                QVariant v;
                // The added space keeps a literal apart from what follows it, as long as the width
                // has room for it.
                if (o->Tipo == 0)
                    v = CortaDetalle(o->Texto + QLatin1Char(' '), ancho);
                else if (o->Tipo == 1)
                    v = CortaDetalle(ValorExpresion(o->Campo, momento), ancho);
                else if (o->Tipo == 2 && EnCatalogo(origen.Clase(), o->Campo, "B") && rs.hasField(o->Campo))
                    // Cut as stored, then written: a quantity, price or rate is
                    // written as text, and cut there 99.999,99 kg would read 99.999.
                    v = valorDeLinea(o->Campo, CortaDetalle(origen.ValorLinea(rs, o->Campo), ancho));
                else
                    continue;
                buffer = Coloca(buffer, AlineaDetalle(v, ancho, o->Alineacion), columnaDe(*o), ancho);
            }
            out.linea(buffer.left(AnchoLinea));
        });
    } catch (const dao::Error &) {
    }

    // The footer counts from its own start, so blank space between that start and its first object
    // is printed: a start of 4800 is row 20.
    seccion(2, redondeaPar(f.InicioPie / 240.0), true);
    if (const std::optional<QDateTime> cobro = origen.Cobro())
        out.linea(QStringLiteral("Cobrado: %1 %2")
                      .arg(ui::FormateaFecha(cobro->date()), cobro->time().toString(QStringLiteral("HH:mm:ss"))));
    out.fin(corte);
    return out.bytes();
}

// `error` must point to a string, as it is written without a check on each failure.
std::optional<FormatoTicket> ImpresionTicket::LeeFormato(const QString &nombre, QString *error)
{
    const QString buscado = nombre.trimmed();
    // Tested before the name is joined to the folder, so that a name carrying a path cannot lead
    // outside it.
    if (!EsParteDeRutaSegura(buscado)) {
        *error = QStringLiteral("La caja no tiene un formato de impresión válido (\"%1\").").arg(buscado);
        return std::nullopt;
    }
    // Names resolve whatever their case: a layout saved as TICKET1.TCK serves a till that names Ticket1.tck.
    QString fichero = buscado;
    const QDir carpeta(CarpetaPrograma());
    for (const QString &f : carpeta.entryList(QDir::Files))
        if (f.compare(buscado, Qt::CaseInsensitive) == 0) {
            fichero = f;
            break;
        }
    // If no entry matched, this is still the name as asked for, and the test below reports it
    // missing.
    const QString ruta = carpeta.filePath(fichero);
    if (!QFileInfo(ruta).isFile()) {
        *error = QStringLiteral("No existe el formato de impresión \"%1\" en la carpeta del programa (%2).")
                     .arg(buscado, QDir::toNativeSeparators(carpeta.path()));
        return std::nullopt;
    }
    QString motivo;
    auto f = LeeFichero(ruta, &motivo);
    if (!f)
        *error = QStringLiteral("El formato de impresión \"%1\" no se puede leer: %2").arg(buscado, motivo);
    return f;
}

void ImpresionTicket::AvisaSinFormato(const QString &error)
{
    ui::dialogos().MsgBox(error + QStringLiteral("\n\nNo se ha impreso nada. Elija el formato de la caja en Tpv → "
                                                "Cajas, o guárdelo con Zunt (Tpv → Configuración de Tickets)."),
                          ui::vbOKOnly | ui::vbCritical, QStringLiteral("Formato de impresión"));
}

bool ImpresionTicket::ImprimeTicket(double numero, const QString &formato, int copias, bool duplicado)
{
    DispositivosTerminal &d = DispositivosTerminal::actual();
    if (!d.HayImpresora())
        return false;
    try {
        // COUNT(*) always returns one row, so its value can be read without checking for one. A
        // ticket with no lines is refused before the layout is opened, and so without any message.
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND ALBARAN2Canal = ?"),
            dao::RecordsetType::Snapshot, {numero, canal()});
        const bool conLineas = rs->value(0).toInt() > 0;
        rs->Close();
        if (!conLineas)
            return false;
    } catch (const dao::Error &) {
        return false;
    }
    QString error;
    const auto f = LeeFormato(formato, &error);
    if (!f) {
        // The only failure told to the user; the earlier ones just return false and leave it to
        // the caller.
        AvisaSinFormato(error);
        return false;
    }
    for (int i = 0; i < copias; ++i)
        d.EscribeImpresora(Copia(numero, *f, d.ColumnasImpresora(), d.CortePapel(), duplicado));
    return true;
}

} // namespace torvex::pos
