/*
 * Carries out what the user does to the rows of a document's grid: typing an article code,
 * deleting a row or inserting one. AceptaArticuloTecleado judges the typing without touching the
 * row; EntraArticulo then writes the completed code into the cell and has LeerArticulos fill the
 * line. Both complete a code of digits by the same rule, so a change to one needs the same change
 * in the other. Deleting and inserting shift the extended descriptions in loops of their own,
 * apart from the move of the rows.
 */
#include "documents/motor/LineasDocumento.h"

#include "data/maestros/Articulos.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/motor/ImporteLinea.h"
#include "documents/motor/LecturaArticulo.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogos.h"
#include "session/inicio/EstadoSesion.h"

namespace torvex::documents {

namespace {

using C = ColumnasLinea;

// An empty text does not count as digits; if it did, an empty cell would be padded to ten zeros
// and read as a code.
bool soloDigitos(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (!c.isDigit())
            return false;
    return true;
}

// The code of the first article (in code order) whose barcode text is this
// one; "" when none is; nothing when the articles cannot be asked.
std::optional<QString> articuloDeCodigoBarras(const QString &codigo)
{
    // EntraArticulo treats the two empty answers differently: "" replaces the typed barcode and so
    // empties the cell, while nothing leaves the barcode as it was typed.
    if (!data::BaseArticulos.isSet())
        return std::nullopt;
    try {
        dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
            QStringLiteral("SELECT ArtCodigo FROM ArticulosTabla WHERE ARTIMENSAJECODIGOBARRAS = ? ORDER BY ArtCodigo"),
            dao::RecordsetType::Snapshot, {codigo});
        const QString articulo = rs->eof() ? QString() : rs->value(0).toString();
        rs->Close();
        return articulo;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

// Row `fila` takes the extended description of row `desde` as the rows
// move; one left without an article keeps none.
void mueveDetalle(Documento &d, int fila, int desde)
{
    // The article is looked up in row `fila` itself, so the rows must already have moved when this
    // runs.
    const bool sinArticulo = TextoDe(d, fila, &LineaRegistro::articulo).trimmed().isEmpty();
    MuestraTexto(d, fila, &LineaRegistro::detalle,
                 sinArticulo ? QString() : TextoDe(d, desde, &LineaRegistro::detalle));
}

// A stored line of an invoice a till made: what its ticket collected.
bool lineaDeCaja(const Documento &d, int fila)
{
    return d.DocumentoCargado == 1 && !TextoDe(d, &CabeceraRegistro::caja).trimmed().isEmpty() &&
           LineaGuardada(d, fila) > 0;
}

} // namespace

// With no article table open nothing can be checked, and the typing is accepted.
bool AceptaArticuloTecleado(Documento &d, const QString &tecleado, QString *creado)
{
    const QString recortado = tecleado.trimmed();
    if (recortado.isEmpty() || !Tabla(data::RsArticulosTabla))
        return true;
    QString codigo = recortado;
    if (soloDigitos(recortado)) {
        // "123" is looked up as "0000000123"; a code with any other character in it is looked up
        // as typed, without its outer spaces.
        codigo = recortado.size() < 10 ? recortado.rightJustified(10, u'0') : recortado;
        // A barcode names its article, or none, and the line is emptied
        // (nor can the articles be asked now, and reading the line says so).
        if (codigo.size() > 10)
            return true;
    }
    if (ExisteArticulo(codigo))
        return true;
    const std::optional<QString> guardado = AltaDeArticulo(d, codigo);
    // The article window may save a code other than the one typed, so the caller gets the saved
    // one.
    if (guardado && creado)
        *creado = *guardado;
    return guardado.has_value();
}

EntradaArticulo EntraArticulo(Documento &d, int fila, const QString &antes)
{
    const QString tecleado = TextoDe(d, fila, &LineaRegistro::articulo);
    const QString recortado = tecleado.trimmed();
    QString codigo = tecleado;
    const bool digitos = soloDigitos(recortado);
    if (digitos) {
        codigo = recortado.size() < 10 ? recortado.rightJustified(10, u'0') : recortado;
        if (codigo.size() > 10) {
            if (const std::optional<QString> articulo = articuloDeCodigoBarras(codigo))
                codigo = *articulo;
        }
        MuestraTexto(d, fila, &LineaRegistro::articulo, codigo);
    }
    EntradaArticulo r;
    // The comparison uses the completed code: "123" typed over "0000000123" is the same article
    // and leaves a till's line alone. An empty `antes` never counts as unchanged.
    r.sinCambio = lineaDeCaja(d, fila) && !antes.trimmed().isEmpty() && codigo.trimmed() == antes.trimmed();
    if (r.sinCambio) {
        // Puts back the cell exactly as it was, since the completed code may already have been
        // written over it.
        MuestraTexto(d, fila, &LineaRegistro::articulo, antes);
    } else {
        LeerArticulos(d, fila, codigo);
        if (digitos && fila == Filas(d) - 1)
            FijaFilas(d, Filas(d) + 1);
    }
    // The cell is read again because LeerArticulos clears the line when the user declines to
    // create the article; such a line was not read.
    r.leido = !r.sinCambio && !codigo.trimmed().isEmpty() &&
              !TextoDe(d, fila, &LineaRegistro::articulo).trimmed().isEmpty();
    const bool sinDescripcion = TextoDe(d, fila, &LineaRegistro::descripcion).trimmed().isEmpty();
    r.columna = sinDescripcion ? ColumnaBoton(&LineaRegistro::articulo) : ColumnaBoton(&LineaRegistro::descripcion);
    return r;
}

int LongitudEdicion(int columna)
{
    if (columna == C::Articulo)
        return 25;
    if (columna == C::Descripcion)
        return 50;
    return 100;
}

bool CeldaEditable(const Documento &d, int fila, int columna)
{
    if (LineaLlevada(d, fila))
        return false;
    return columna != C::IconoArticulo && columna != C::IconoDescripcion;
}

// It shows the message itself, so call it only when a change is being tried and don't warn a
// second time. Types other than FACT and CFAC are never locked here, nor is a document that was
// not loaded.
bool ModificacionBloqueada(const Documento &d)
{
    const QString tipo = d.TipoDocumento;
    const session::EstadoSesion &e = session::estado();
    const int bloqueo = tipo == QLatin1String("FACT")   ? e.BloqueoFacturasVenta
                        : tipo == QLatin1String("CFAC") ? e.BloqueoFacturasCompra
                                                        : 0;
    if (d.DocumentoCargado != 1 || bloqueo != 1)
        return false;
    AvisaFacturasBloqueadas(tipo == QLatin1String("CFAC"));
    return true;
}

void AvisaFacturasBloqueadas(bool compras)
{
    // The administrator is refused too: the lock is the company's, not a right.
    ui::dialogos().MsgBox(QStringLiteral("Usted no tiene permiso para modificar facturas ya contabilizadas. Pongase en "
                                         "contacto con el administrador del sistema. Se permite en Archivo → Empresas, "
                                         "pestaña Propiedades, apartado %1, «Permitir modificar facturas "
                                         "contabilizadas».")
                              .arg(compras ? QStringLiteral("Compras") : QStringLiteral("Ventas")),
                          ui::vbOKOnly | ui::vbInformation, QStringLiteral("TorVex 2000.- Emisión de facturas"));
}

bool BorraLinea(Documento &d, int fila, int recalcular)
{
    // These tests come before the lock, so its message appears only for a row that could otherwise
    // go.
    if (fila < 1 || fila >= Filas(d) || LineaTieneValor(d, fila))
        return false;
    if (ModificacionBloqueada(d))
        return false;
    QuitaFila(d, fila);
    // A new line always has an empty row to go on.
    const int filas = Filas(d);
    // `filas` keeps the count from before this extra row, and the loop below relies on that.
    if (filas < 2 || !TextoDe(d, filas - 1, &LineaRegistro::articulo).trimmed().isEmpty())
        FijaFilas(d, filas + 1);
    // Goes downwards so that each row is read before it is overwritten. With rows 0 to 4 and row 2
    // deleted, `filas` is 4: row 2 takes the description of 3, row 3 that of 4, and that of 4 is
    // then emptied.
    for (int i = fila; i < filas; ++i)
        mueveDetalle(d, i, i + 1);
    MuestraTexto(d, filas, &LineaRegistro::detalle, QString());

    // `recalcular` is a row number as the grid stands after the deletion; below 1 no line is
    // worked out. It goes before the totals, which depend on the line amounts.
    if (recalcular >= 1 && !TextoDe(d, recalcular, &LineaRegistro::articulo).trimmed().isEmpty() &&
        !CuotasDeOtroCamino(d, recalcular))
        CalculaImporteLinea(d, recalcular);
    CalculaTotalesDocumento(d);
    RecalculaTotalDocumento(d);
    FormateaValores(d);
    d.Modificado = true;
    return true;
}

void InsertaLinea(Documento &d, int fila)
{
    if (fila < 1 || fila >= Filas(d))
        return;
    InsertaFila(d, fila);
    // Goes upwards from the last row, or one description would be copied into all the rows below.
    // With rows 0 to 4 and an insertion at 2, row 5 takes 4, 4 takes 3 and 3 takes 2. The empty
    // line adds no amount, so no totals are worked out.
    for (int i = Filas(d) - 1; i > fila; --i)
        mueveDetalle(d, i, i - 1);
    MuestraTexto(d, fila, &LineaRegistro::detalle, QString());
    d.Modificado = true;
}

} // namespace torvex::documents
