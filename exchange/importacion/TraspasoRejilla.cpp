/*
 * Imports customers from a grid of text cells into the customer table, for two source layouts. A
 * static table per layout says which grid column feeds which field and under which rule;
 * clienteDeRejilla walks it for one row and, at certain columns, also fills the fields that need a
 * lookup or several cells. Both entry points call cargaClientes before the first row and start at
 * row 1. New customers are then added to the maps by tax number or name as the rows go by.
 */
#include "exchange/importacion/Traspaso.h"

#include "data/Filas.h"
#include "data/companias/Zonas.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "platform/core/Codigos.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"

namespace torvex::exchange {

namespace {

// How a cell becomes a field value. Texto passes it whole, Nombre trims it and keeps 35
// characters, Numero reads it with the system's separators, Fecha joins its first five characters
// to the current year, Marca turns it into "1" or "0", and Primeros cuts it to the column's width.
enum class Regla { Texto, Nombre, Numero, Fecha, Marca, Primeros };

// An entry can do more than fill its own field: clienteDeRejilla hangs extra steps on columns 2,
// 17 and 45 of the first layout and on column 20 of the second. Removing one of those entries also
// drops the fields its step writes.
struct Columna {
    int columna;
    const char *campo;
    Regla regla;
    int ancho = 0; // characters kept by Primeros
};

// The first source's customer table, column by column.
const std::vector<Columna> &columnasPelMora()
{
    static const std::vector<Columna> c{
        {1, "CliNombre", Regla::Nombre},        {7, "CliCif", Regla::Texto},
        {38, "CliPGC", Regla::Numero},          {2, "CliDireccion", Regla::Texto},
        {45, "CliEMail", Regla::Texto},         {17, "CliIVA", Regla::Numero},
        {42, "TipoClienteCodigo", Regla::Texto}, {39, "CliNomComercial", Regla::Texto},
        {36, "DescuentoComercial1", Regla::Numero}, {37, "DescuentoComercial2", Regla::Numero},
        {35, "CliDescuentoProntoPago", Regla::Numero}, {53, "CliGastosFinancieros", Regla::Numero},
        {8, "CliFormaPagoCodigo", Regla::Texto}, {10, "CliNumeroPlazos", Regla::Numero},
        {11, "CliDiasEntrePagos", Regla::Numero}, {9, "CliFechaFacturaPrimerPago", Regla::Numero},
        {12, "CliDiaPrimerPago", Regla::Numero}, {13, "CliDiaSegundoPago", Regla::Numero},
        {59, "AvisosPedido", Regla::Texto},     {16, "Notas", Regla::Texto},
        {57, "CliFechaVacInicio", Regla::Fecha}, {58, "CliFechaVacFin", Regla::Fecha},
        {56, "PolizaCreditoNum", Regla::Texto}, {26, "CliImporteCredito", Regla::Numero},
        {52, "CliDivisaCodigo", Regla::Texto},  {60, "CLICODIdioma", Regla::Texto},
        {43, "CliDivisaClasifIVA", Regla::Numero}, {41, "AgruparAlbaranes", Regla::Marca},
        {61, "CliAplicarTasaPtoVerde", Regla::Marca},
    };
    return c;
}

// The accounting package's customer table.
const std::vector<Columna> &columnasContaPlus()
{
    static const std::vector<Columna> c{
        {1, "CliNombre", Regla::Primeros, 35},    {10, "CliCif", Regla::Primeros, 12},
        {41, "CliEMail", Regla::Primeros, 50},    {3, "CliDireccion", Regla::Primeros, 35},
        {6, "CliCodPostal", Regla::Primeros, 5},  {4, "CliCodPostalLocali", Regla::Primeros, 35},
        {2, "CliNomComercial", Regla::Primeros, 50}, {11, "CliPersonaCont", Regla::Primeros, 50},
        {45, "TipoClienteCodigo", Regla::Primeros, 4}, {20, "CliFormaPagoCodigo", Regla::Primeros, 4},
        {46, "CliDivisaCodigo", Regla::Primeros, 4},
    };
    return c;
}

// A number typed as the grid shows it, with the system's decimal separator.
std::optional<double> numeroDeCelda(const QString &celda)
{
    QString t = celda.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    t.remove(sesion().MilesDelSistema);
    t.replace(sesion().DecimalDelSistema, QStringLiteral("."));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The credit is money; the other number columns are counts, days and rates.
Cifra cifraDe(const char *campo)
{
    return qstrcmp(campo, "CliImporteCredito") == 0 ? Cifra::Importe : Cifra::Numero;
}

} // namespace

void Traspaso::clienteDeRejilla(const QStringList &fila, bool contaplus)
{
    // A column past the end of a short row reads as an empty string, so rows need not have the
    // same length.
    const auto celda = [&fila](int c) { return fila.value(c); };
    const QString fuente = celda(0).trimmed();
    const QString propuesto = contaplus ? fuente.rightJustified(10, u'0') : RELLENACODIGO(fuente, 10);
    const QString nombre = celda(1);
    // Padding never shortens a code, so "123" becomes 0000000123 while one of eleven characters
    // keeps its length and is refused here, before anything is searched or written.
    if (propuesto.size() > 10 || (!contaplus && !CodigoCabe(fuente, 10))) {
        informe_.fallos << QStringLiteral("Cliente %1 %2: el código no cabe en diez caracteres")
                               .arg(fuente, nombre.trimmed());
        return;
    }
    const QString nif = celda(contaplus ? 10 : 7);
    // The second layout stores just 12 characters in CliCif, so the search uses the same cut; the
    // full cell would miss a customer whose longer number was stored that way.
    const std::optional<QString> existente = clientePorNif(contaplus ? nif.left(12) : nif, nombre);
    const QString codigo = existente ? *existente : codigoLibreCliente(propuesto);
    const QString quien = QStringLiteral("Cliente %1 %2").arg(codigo, nombre.trimmed());
    try {
        grabaCliente(quien, [&] {
            dao::RecordsetRef &c = data::RsClientesTabla;
            abreParte(c, QStringLiteral("CliCodigoIndice"), codigo, existente.has_value());
            pon(*c, "CliCodigo", codigo, true);
            // A number its field cannot hold as it is leaves the field as it was.
            const auto ponNumero = [&](const char *campo, const QString &celdaLeida, double n) {
                const QString fallo = FalloDeCifra(n, cifraDe(campo));
                if (fallo.isEmpty())
                    pon(*c, campo, n);
                else
                    anota(quien_, QStringLiteral("%1 «%2» %3 y no se ha escrito")
                                      .arg(QString::fromLatin1(campo), celdaLeida, fallo));
            };
            for (const Columna &k : contaplus ? columnasContaPlus() : columnasPelMora()) {
                const QString v = celda(k.columna);
                switch (k.regla) {
                case Regla::Texto:
                    pon(*c, k.campo, v);
                    break;
                case Regla::Nombre:
                    pon(*c, k.campo, v.trimmed().left(35));
                    rotulo(QStringLiteral("Traspasando al cliente ") + v.trimmed());
                    break;
                case Regla::Primeros:
                    pon(*c, k.campo, v.left(k.ancho));
                    break;
                case Regla::Numero:
                    // There are three outcomes: a readable number goes on to the range check, a
                    // blank cell leaves the field alone without a word, and other text such as
                    // "abc" is noted and not written.
                    if (const std::optional<double> n = numeroDeCelda(v)) {
                        ponNumero(k.campo, v, *n);
                    } else if (!v.trimmed().isEmpty()) {
                        anota(quien_, QStringLiteral("«%1» no es un número para %2 y no se ha escrito")
                                          .arg(v, QString::fromLatin1(k.campo)));
                    }
                    break;
                case Regla::Fecha:
                    pon(*c, k.campo, v.trimmed().left(5) + QLatin1Char('/') + QString::number(Hoy().year()));
                    break;
                case Regla::Marca:
                    // In Basic and DAO, True is -1. That value alone stores "1"; a cell holding 1
                    // stores "0".
                    pon(*c, k.campo, NumeroDeValor(v) == -1 ? QStringLiteral("1") : QStringLiteral("0"));
                    break;
                }
                // This block and the three after it each hang on a column that appears once in its
                // table, so they run once per customer.
                if (!contaplus && k.columna == 2) {
                    const QString cp = celda(4);
                    pon(*c, "CliCodPostal", cp.left(5));
                    postal(*c, cp, "CliCodPostal", "CliCodPostalLocali", "CliCodPostalProvin", "CliCodPostalPais");
                }
                if (!contaplus && k.columna == 45) {
                    const QString rep = celda(5);
                    if (!rep.isEmpty()) {
                        // The search leaves RsREPTABLA on the row found, and the two reads below
                        // depend on that position. A code not found writes empty text to both
                        // fields, whereas a blank cell leaves them as they were.
                        const bool hay = data::BuscaFila(data::RsREPTABLA, QStringLiteral("REPINDICE"), {rep});
                        pon(*c, "RepresentanteCodigo", hay ? data::RsREPTABLA->value("REPCODIGO") : QString());
                        pon(*c, "RepresentanteDesc", hay ? data::RsREPTABLA->value("REPDESCRI") : QString());
                    }
                }
                if (!contaplus && k.columna == 17) {
                    const QString zona = celda(54);
                    if (!zona.isEmpty()) {
                        const bool hay = data::BuscaFila(data::RsZONATAB, QStringLiteral("ZONASINDICE"), {zona});
                        pon(*c, "ZonaCodigo", hay ? data::RsZONATAB->value("ZONCODIGO") : QString());
                        pon(*c, "ZonaDesc", hay ? data::RsZONATAB->value("ZONDESCRIPCION") : QString());
                    }
                }
                if (contaplus && k.columna == 20) {
                    // These cells go through NumeroDeValor instead of numeroDeCelda, so a blank
                    // one is not passed over: the number that comes back is checked and written
                    // like the rest.
                    for (const auto &[columna, campo] : {std::pair{21, "CliDiaPrimerPago"},
                                                         std::pair{22, "CliDiaSegundoPago"},
                                                         std::pair{25, "CliDescuentoProntoPago"},
                                                         std::pair{27, "CliImporteCredito"}})
                        ponNumero(campo, celda(columna), NumeroDeValor(celda(columna)));
                    // Empty or wordless VAT cells change nothing.
                    const QString iva = celda(32).trimmed(), clase = celda(33).trimmed();
                    // With 1 in the first cell, the second decides: 1 writes 3, 0 writes 0, and
                    // another number or a blank leaves CliIVA alone. With 3 in the first cell, the
                    // second is ignored and the customer is marked exempt.
                    if (!iva.isEmpty() && NumeroDeValor(iva) == 1 && !clase.isEmpty()) {
                        if (NumeroDeValor(clase) == 1)
                            pon(*c, "CliIVA", 3.0);
                        else if (NumeroDeValor(clase) == 0)
                            pon(*c, "CliIVA", 0.0);
                    } else if (!iva.isEmpty() && NumeroDeValor(iva) == 3) {
                        pon(*c, "CliExento", QStringLiteral("1"));
                    }
                }
            }
            c->Update();
            if (contaplus)
                bancoCliente(codigo, celda(18).left(10).trimmed(), celda(12).left(35), celda(16).left(4),
                             celda(17).left(4), QStringLiteral("00"));
        });
    } catch (const dao::Error &) {
        return;
    }
    if (existente) {
        ++informe_.actualizados;
        return;
    }
    ++informe_.anadidos;
    if (codigo != propuesto)
        anota(quien, QStringLiteral("alta con el código %1 (el %2 ya existía)").arg(codigo, propuesto));
    // Reached only once the write has succeeded, so the maps never point to a customer that was
    // not saved by this call.
    const QString n = nif.trimmed().toUpper();
    if (n.isEmpty())
        sinNifPorNombre_.insert(nombre.trimmed().toUpper(), codigo);
    else
        porNif_.insert(n, codigo);
}

void Traspaso::trasapasoclipm(const RejillaOrigen &rejilla)
{
    // Row 0 is not counted. The cast comes before the subtraction so that an empty grid gives -1,
    // even if its size is unsigned, and returns without calling back; a grid with row 0 alone
    // gives 0 and still reports.
    const qint64 total = qint64(rejilla.size()) - 1;
    if (total < 0)
        return;
    cargaClientes();
    for (qint64 i = 1; i <= total; ++i) {
        progreso(i, total);
        // Rows without a code are skipped, but they still move the progress on and are part of the
        // total reported at the end.
        if (rejilla[i].value(0).isEmpty())
            continue;
        clienteDeRejilla(rejilla[i], false);
    }
    if (avisos_.ocultaProgreso)
        avisos_.ocultaProgreso();
    if (avisos_.cuentaClientes)
        avisos_.cuentaClientes(QStringLiteral("%1 clientes traspasados").arg(total));
}

void Traspaso::TRASPASDATOSCONTAPLUS(const RejillaOrigen &rejilla)
{
    cargaClientes();
    for (qint64 i = 1; i < rejilla.size(); ++i)
        clienteDeRejilla(rejilla[i], true);
}

} // namespace torvex::exchange
