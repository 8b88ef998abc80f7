/*
 * Turns a base article, a list of colours and a series of sizes into new articles, then stores or
 * deletes them. MotivoSerieNoValida checks the input, Variantes pairs sizes with colours,
 * QuitaExistentes drops the pairs the family already has, ReservaPrefijos supplies the numbers,
 * ComponeFilas builds the rows and GrabaFilas writes them. A row is a list of texts known by
 * position, so the code that builds, checks and stores rows must agree on the column order. The
 * functions that give a reason return an empty text when the input is acceptable. The set of codes
 * the generation stored itself decides what GrabaFilas may update and BorraCodigos may delete.
 */
#include "programs/Rezize/GeneradorRezize.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Rezize.h"
#include "documents/motor/Conversiones.h"
#include "masters/articulos/FichaArticulo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/Formats.h"
#include "programs/Rezize/Funciones.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace torvex::rezize {

namespace {

bool abierta(const dao::DatabaseRef &b) { return b.isSet() && b->isOpen(); }

// Halves to the even neighbour, as the generation and the tariffs round.
double redondea(double v) { return std::nearbyint(v); }

// The order is a contract with GrabaFilas, which appends its values in this same sequence and
// binds them by position. A field added or moved here needs the same change there.
const QString camposGrabados[] = {
    QStringLiteral("Descripcion"),         QStringLiteral("Familia"),   QStringLiteral("DescripcionFamilia"),
    QStringLiteral("CodigoAlternativo"),   QStringLiteral("MedioCoste"), QStringLiteral("UltCompra"),
    QStringLiteral("TarifaPrecioVenta1"),  QStringLiteral("TarifaPrecioVenta2"),
    QStringLiteral("TarifaPrecioVenta3"),  QStringLiteral("TarifaPrecioVenta4"),
    QStringLiteral("TarifaPrecioVenta5"),  QStringLiteral("TarifaPrecioVenta6"),
    QStringLiteral("TarifaPrecioVenta7"),  QStringLiteral("TarifaPrecioVenta8"),
    QStringLiteral("TarifaPrecioVenta9"),  QStringLiteral("TarifaPrecioVenta10"),
    QStringLiteral("TarifaPrecioVenta11"), QStringLiteral("TarifaPrecioVenta12"),
    QStringLiteral("TPVPrecio"),           QStringLiteral("TPVDescuento"),
    QStringLiteral("TasaPtoVerde"),        QStringLiteral("TipoIVA"),
};

// The figures a row carries in its hidden columns, as they are stored.
bool esColumnaDeCifra(int c)
{
    return (c >= ColPrimeraTarifa && c <= ColMedioCoste) || (c >= ColTPVPrecio && c <= ColTasaPtoVerde);
}

// A VAT type the article takes: the base's, or "1" where it names none.
QString tipoIvaGuardado(const QString &tipo)
{
    const QString t = tipo.trimmed();
    // "0" counts as naming none, so both "" and "0" are stored as "1".
    return t.isEmpty() || t == u"0" ? QStringLiteral("1") : t;
}

// Descriptions are told apart as the article lists show them: blanks around
// and case do not count.
QString claveDescripcion(const QString &descripcion)
{
    // " Camisa M ROJO " and "camisa m rojo" give the same key. Blanks inside the text still count.
    return descripcion.trimmed().toCaseFolded();
}

// The family's stored articles by description: code of each.
QHash<QString, QString> articulosDeLaFamilia(const QString &familia)
{
    QHash<QString, QString> r;
    dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
        QStringLiteral("SELECT ArtCodigo, Descripcion FROM ArticulosTabla WHERE Familia = ? ORDER BY ArtCodigo"),
        dao::RecordsetType::Snapshot, dao::Params{familia});
    for (; !rs->eof(); rs->MoveNext()) {
        const QString clave = claveDescripcion(rs->value(1).toString());
        // The query is ordered by code, so of several articles with one description the lowest
        // code is kept. Blank descriptions are left out, or they would all match one another.
        if (!clave.isEmpty() && !r.contains(clave))
            r.insert(clave, rs->value(0).toString().trimmed());
    }
    rs->Close();
    return r;
}

} // namespace

QString TextoNumero(double v)
{
    // Fifteen significant digits hide the binary remainder of a double: 0.1 + 0.2 comes out as
    // 0.3, not 0.30000000000000004.
    QString t = QString::number(v, 'g', 15);
    // Past fifteen digits either way, written out whole.
    if (t.contains(u'e')) {
        // 1e15 becomes "1000000000000000" and 0.00001 becomes "0.000010000000000", which the
        // trimming below cuts to "0.00001".
        t = QString::number(v, 'f', std::fabs(v) >= 1 ? 0 : 15);
        // Zeros are trimmed only after a decimal point; in a whole number they are part of the
        // value.
        if (t.contains(u'.')) {
            while (t.endsWith(u'0'))
                t.chop(1);
            if (t.endsWith(u'.'))
                t.chop(1);
        }
    }
    // Done last, because the steps above look for a point.
    t.replace(u'.', sesion().DecimalDelSistema);
    return t;
}

// Blank text gives no value rather than 0, so each caller decides what a blank means: GrabaFilas
// stores 0, while Variantes yields no sizes.
std::optional<double> NumeroDeTexto(const QString &t)
{
    if (t.trimmed().isEmpty())
        return std::nullopt;
    return ui::LeeNumero(t.trimmed());
}

// Each size is combined with each colour, sizes on the outside, so the rows of one size stay
// together. An input that cannot be used gives an empty list, which MotivoSerieNoValida reports as
// a reason.
QList<Variante> Variantes(const EntradaGeneracion &e)
{
    QList<Variante> v;
    QList<std::pair<QString, QString>> colores;
    // "01-ROJO" splits into "01" and "ROJO"; the character at position 2 is skipped unread.
    // MotivoEntradaColor is what makes sure it is the hyphen.
    for (const QString &c : e.colores)
        colores.append({c.left(2), c.mid(3)});
    if (e.metodo == MetodoTallas::Especifica) {
        for (const QString &t : e.tallas)
            for (const auto &c : colores)
                v.append({t.left(2), t, c.first, c.second});
        return v;
    }
    if (e.metodo != MetodoTallas::Incremental)
        return v;
    const std::optional<double> desde = e.desde, hasta = e.hasta, paso = e.incremento;
    if (!desde || !hasta || !paso || *paso == 0)
        return v;
    // From 36 to 44 by 2 the count is 8 / 2 + 1 = 5. From 36 to 41 by 2 it is 3.5, rounded to 4.
    const double cuenta = redondea((*hasta - *desde) / *paso + 1);
    // Past 99999 rows every code would be too long; nothing is tried.
    if (!(cuenta * double(colores.size()) <= 99999))
        return v;
    double talla = redondea(*desde);
    for (qint64 i = 0; i < qint64(cuenta); ++i) {
        for (const auto &c : colores)
            if (*hasta >= talla) {
                const QString t = QString::number(qint64(talla));
                v.append({t, t, c.first, c.second});
            }
        talla = redondea(talla + *paso);
    }
    return v;
}

QString CodigoDeEntradaColor(const QString &entrada)
{
    return entrada.left(2);
}

QString MotivoCodigoColor(const QString &codigo)
{
    // The comparison is with '0' to '9' and not QChar::isDigit, which also accepts the digits of
    // other scripts.
    const bool dosCifras = codigo.size() == 2 && std::all_of(codigo.begin(), codigo.end(), [](QChar c) {
                               return c >= u'0' && c <= u'9';
                           });
    if (dosCifras)
        return QString();
    return QStringLiteral("El código de color «%1» no sirve: ha de ser un número de dos cifras (de 00 a 99), porque "
                          "el generador lo pone al final del código de cada artículo.")
        .arg(codigo);
}

QString MotivoEntradaColor(const QString &entrada)
{
    if (entrada.trimmed().isEmpty())
        return QStringLiteral("Hay una fila de color vacía: elija un color de la lista o quite la fila.");
    // The hyphen test catches longer codes: "101-ROJO" begins with two digits, but its third
    // character is "1", so it is refused instead of being taken as colour 10.
    if (MotivoCodigoColor(CodigoDeEntradaColor(entrada)).isEmpty() && entrada.mid(2, 1) == u"-")
        return QString();
    return QStringLiteral("El color «%1» no sirve para generar artículos: su código ha de ser un número de dos "
                          "cifras (de 00 a 99), porque el generador lo pone al final del código de cada artículo. "
                          "Elija un color de la lista o cambie su código en la ventana de Colores.")
        .arg(entrada);
}

QString TallaRepetida(const QStringList &tallas)
{
    QSet<QString> vistas;
    for (const QString &t : tallas) {
        // "m" and " M " count as one size. The text returned is the later one, as it was typed,
        // for the message.
        const QString clave = t.trimmed().toUpper();
        if (vistas.contains(clave))
            return t;
        vistas.insert(clave);
    }
    return QString();
}

QString ColorRepetido(const QStringList &colores)
{
    QSet<QString> vistos;
    for (const QString &c : colores) {
        // Only the code is compared: "01-ROJO" and "01-AZUL" clash, because the colour's name has
        // no part in the article code.
        const QString codigo = CodigoDeEntradaColor(c);
        if (vistos.contains(codigo))
            return c;
        vistos.insert(codigo);
    }
    return QString();
}

// The first reason found is the one told. Colours are checked before sizes, so by the time
// Variantes runs below their entries are known to split properly.
QString MotivoSerieNoValida(const EntradaGeneracion &e)
{
    if (e.colores.isEmpty())
        return QStringLiteral("No ha elegido ningún color: elija en la lista los colores de la serie.");
    for (const QString &c : e.colores)
        if (const QString m = MotivoEntradaColor(c); !m.isEmpty())
            return m;
    if (const QString c = ColorRepetido(e.colores); !c.isEmpty())
        return QStringLiteral("El color «%1» está dos veces en la serie: quite uno.").arg(c);
    switch (e.metodo) {
    case MetodoTallas::Especifica:
        if (e.tallas.isEmpty())
            return QStringLiteral("No ha escrito ninguna talla: escriba las tallas de la serie, una por fila.");
        if (const QString t = TallaRepetida(e.tallas); !t.isEmpty())
            return QStringLiteral("La talla «%1» está dos veces en la serie: quite una.").arg(t);
        break;
    case MetodoTallas::Incremental: {
        const std::optional<double> desde = e.desde, hasta = e.hasta, paso = e.incremento;
        if (!desde || !hasta || !paso || *paso == 0)
            return QStringLiteral("Escriba números en «Desde», «Hasta» e «Incremento» (un incremento distinto de 0).");
        break;
    }
    case MetodoTallas::Ninguno:
        return QStringLiteral("Elija cómo se dan las tallas: «Incremental» o «Específica».");
    }
    // With colours and sizes present the specific method yields at least one variant, so this
    // message concerns the incremental one. From 40 to 36 by 2 the count is -4 / 2 + 1 = -1 and
    // nothing is generated; a series over the row limit ends here too.
    if (Variantes(e).isEmpty())
        return QStringLiteral("La serie de tallas de %1 a %2 con incremento %3 no da ninguna talla.")
            .arg(TextoNumero(e.desde.value_or(0)), TextoNumero(e.hasta.value_or(0)),
                 TextoNumero(e.incremento.value_or(0)));
    return QString();
}

// "Camisa", "M" and "ROJO" give "Camisa M ROJO". QuitaExistentes and GrabaFilas recognise a stored
// variant by this text, so a change of format would stop them from matching the articles already
// stored.
QString DescripcionVariante(const EntradaGeneracion &e, const Variante &v)
{
    return e.descripcion + u' ' + v.talla + u' ' + v.colorDescripcion;
}

// Leaves in `v` only the variants the family lacks and returns the others as "code description".
// When the articles cannot be read it returns no value and `v` stays untouched, which is different
// from an empty list, meaning that nothing existed.
std::optional<QStringList> QuitaExistentes(const EntradaGeneracion &e, QList<Variante> &v)
{
    if (!abierta(data::BaseArticulos))
        return std::nullopt;
    QHash<QString, QString> guardados;
    try {
        guardados = articulosDeLaFamilia(e.familia);
    } catch (const dao::Error &) {
        return std::nullopt;
    }
    QStringList existentes;
    QList<Variante> faltan;
    for (const Variante &x : v) {
        const QString descripcion = DescripcionVariante(e, x);
        const auto it = guardados.constFind(claveDescripcion(descripcion));
        if (it == guardados.cend())
            faltan << x;
        else
            existentes << *it + u' ' + descripcion.trimmed();
    }
    v = faltan;
    return existentes;
}

// Each row takes the next number from `prefijo`, so the caller must have reserved as many numbers
// as there are variants.
QList<FilaResultado> ComponeFilas(const EntradaGeneracion &e, const QList<Variante> &v, qint64 prefijo,
                                  const ArticuloBase &base)
{
    QList<FilaResultado> filas;
    filas.reserve(v.size());
    for (const Variante &x : v) {
        FilaResultado f;
        f.reserve(ColumnasResultado);
        // Number 12, size "M" and colour "01" give "00012" + "00M" + "01" = "0001200M01", exactly
        // the ten characters MotivoFilasNoCaben allows. Padding never cuts, so a number of six
        // digits makes eleven and the row is refused there.
        f << RellenaCeros(QString::number(prefijo++), 5) + RellenaCeros(x.parteTalla, 3) + x.colorCodigo
          << DescripcionVariante(e, x) << x.talla << x.colorDescripcion << base.alternativo;
        // The figures follow the five texts in the order LeeArticuloBase filled them, which fixes
        // their columns: valores[0] lands at 5 and valores[12] at 17.
        for (double valor : base.valores)
            f << TextoNumero(valor);
        f << base.tipoIva;
        filas.append(f);
    }
    return filas;
}

// An article that cannot be found gives a default ArticuloBase. The index of each figure matters,
// since ComponeFilas copies them by position.
ArticuloBase LeeArticuloBase(const QString &codigo)
{
    ArticuloBase b;
    const std::optional<QVariantMap> r = masters::FichaArticulo::Lee(codigo);
    if (!r)
        return b;
    b.alternativo = r->value(QStringLiteral("CodigoAlternativo")).toString();
    for (int i = 0; i < 12; ++i)
        b.valores[i] = r->value(QStringLiteral("TarifaPrecioVenta") + QString::number(i + 1)).toDouble();
    b.valores[12] = r->value(QStringLiteral("MedioCoste")).toDouble();
    // The last cost is kept as the text of a number.
    b.valores[13] = documents::CifraGuardada(r->value(QStringLiteral("UltCompra")));
    // What the till sells at: its price with VAT, its discount and the fee.
    b.valores[14] = r->value(QStringLiteral("TPVPrecio")).toDouble();
    b.valores[15] = r->value(QStringLiteral("TPVDescuento")).toDouble();
    b.valores[16] = r->value(QStringLiteral("TasaPtoVerde")).toDouble();
    b.tipoIva = tipoIvaGuardado(r->value(QStringLiteral("TipoIVA")).toString());
    return b;
}

QString EntradaDeColor(const QString &tecleado)
{
    const QString t = tecleado.trimmed();
    if (t.isEmpty() || !abierta(data::BaseRezize))
        return QString();
    try {
        // A code typed short is the code padded, as the colours window pads it.
        dao::RecordsetRef rs = data::BaseRezize->OpenRecordset(
            QStringLiteral("SELECT COD, DESC FROM COLORES WHERE COD = ? OR COD = ? OR UPPER(TRIM(DESC)) = UPPER(?) "
                           "ORDER BY CASE WHEN COD = ? OR COD = ? THEN 0 ELSE 1 END, COD"),
            dao::RecordsetType::Snapshot, dao::Params{t, RellenaCeros(t, 2), t, t, RellenaCeros(t, 2)});
        const QString entrada = rs->eof() ? QString() : rs->value(0).toString() + u'-' + rs->value(1).toString();
        rs->Close();
        return entrada;
    } catch (const dao::Error &) {
        return QString();
    }
}

QString SiguienteCodigoColor()
{
    if (!abierta(data::BaseRezize))
        return QStringLiteral("01");
    int mayor = 0;
    try {
        dao::RecordsetRef rs = data::BaseRezize->OpenRecordset(QStringLiteral("SELECT COD FROM COLORES"),
                                                               dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext()) {
            // Codes that are not two digits are ignored. With "01", "07" and "XX" stored the next
            // one is "08"; gaps are not filled.
            const QString c = rs->value(0).toString().trimmed();
            if (MotivoCodigoColor(c).isEmpty())
                mayor = std::max(mayor, c.toInt());
        }
        rs->Close();
    } catch (const dao::Error &) {
    }
    // An empty text means that 99 is taken and there is no higher code to propose.
    return mayor >= 99 ? QString() : RellenaCeros(QString::number(mayor + 1), 2);
}

// The number at the front of a code, at most five digits long: "0001200M01" gives 12, "12A45" also
// 12, and "AB" gives 0, which never raises the maximum in ReservaPrefijos.
qint64 PrefijoDeCodigo(const QString &codigo)
{
    qint64 n = 0;
    for (QChar c : codigo.left(5)) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

// Returns the first of `cuantos` consecutive numbers for the family, or no value on failure.
// Numbers are counted per family, so a code built from them can still belong to an article of
// another family; GrabaFilas checks for that when it stores.
std::optional<qint64> ReservaPrefijos(const QString &familia, int cuantos)
{
    if (!abierta(data::BaseArticulos))
        return std::nullopt;
    // Without the reserve file the number comes from the stored articles alone, and nothing is
    // recorded.
    const bool conReserva = abierta(data::BaseRezize);
    try {
        std::vector<dao::DatabaseRef> bases{data::BaseArticulos};
        if (conReserva)
            bases.insert(bases.begin(), data::BaseRezize);
        // Reading the highest number and recording the new one share one unit, so the reservation
        // is committed as a whole.
        dao::UnitOfWork u(bases);
        qint64 ultimo = 0;
        dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
            QStringLiteral("SELECT ArtCodigo FROM ArticulosTabla WHERE Familia = ?"), dao::RecordsetType::Snapshot,
            dao::Params{familia});
        for (; !rs->eof(); rs->MoveNext())
            ultimo = std::max(ultimo, PrefijoDeCodigo(rs->value(0).toString()));
        rs->Close();
        if (conReserva) {
            dao::RecordsetRef r = data::BaseRezize->OpenRecordset(
                QStringLiteral("SELECT ULTIMO FROM PREFIJOS WHERE FAMILIA = ?"), dao::RecordsetType::Snapshot,
                dao::Params{familia});
            const bool hay = !r->eof();
            if (hay)
                ultimo = std::max(ultimo, qint64(r->value(0).toDouble()));
            r->Close();
            // With 12 as the highest stored number, 20 in the reserve and 6 wanted, 26 is recorded
            // and 21 returned, so the caller owns 21 to 26. A request for 0 still takes one
            // number.
            const double hasta = double(ultimo + std::max(cuantos, 1));
            if (hay)
                data::BaseRezize->Execute(QStringLiteral("UPDATE PREFIJOS SET ULTIMO = ? WHERE FAMILIA = ?"),
                                          {hasta, familia});
            else
                data::BaseRezize->Execute(QStringLiteral("INSERT INTO PREFIJOS (FAMILIA, ULTIMO) VALUES (?, ?)"),
                                          {familia, hasta});
        }
        u.commit();
        return ultimo + 1;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

// Checks the widths and figures of the whole set before anything is written, and returns the first
// reason found.
QString MotivoFilasNoCaben(const QList<FilaResultado> &filas, const QString &familia,
                           const QString &descripcionFamilia)
{
    if (familia.size() > 4)
        return QStringLiteral("El código de familia «%1» tiene más de 4 caracteres: no se graba ningún artículo.")
            .arg(familia);
    if (descripcionFamilia.size() > 35)
        return QStringLiteral("La descripción de la familia tiene más de 35 caracteres: no se graba ningún "
                              "artículo.");
    for (const FilaResultado &f : filas) {
        if (f.value(ColCodigo).size() > 10)
            return QStringLiteral("El código %1 tiene más de 10 caracteres: no se graba ningún artículo.")
                .arg(f.value(ColCodigo));
        if (f.value(ColDescripcion).size() > 50)
            return QStringLiteral("La descripción «%1» tiene más de 50 caracteres: no se graba ningún artículo.")
                .arg(f.value(ColDescripcion));
        if (f.value(ColUltCompra).size() > 10)
            return QStringLiteral("El último coste del artículo %1 no cabe en su campo: no se graba ningún "
                                  "artículo.")
                .arg(f.value(ColCodigo));
        if (f.value(ColProveedor).size() > 35)
            return QStringLiteral("El código de proveedor del artículo %1 no cabe en su campo: no se graba ningún "
                                  "artículo.")
                .arg(f.value(ColCodigo));
        if (f.value(ColCodigo).trimmed().isEmpty())
            return QStringLiteral("Hay una fila sin código: no se graba ningún artículo.");
        for (int c = ColPrimeraTarifa; c < ColumnasResultado; ++c)
            if (esColumnaDeCifra(c) && !NumeroDeTexto(f.value(c)) && !f.value(c).trimmed().isEmpty())
                return QStringLiteral("«%1» no es un número (artículo %2): no se graba ningún artículo.")
                    .arg(f.value(c), f.value(ColCodigo));
        if (tipoIvaGuardado(f.value(ColTipoIVA)).size() > 4)
            return QStringLiteral("El tipo de IVA «%1» del artículo %2 no cabe en su campo: no se graba ningún "
                                  "artículo.")
                .arg(f.value(ColTipoIVA), f.value(ColCodigo));
    }
    return QString();
}

// Stores all the rows or none. A row whose code is free is inserted, one whose code is in
// `propios` is updated, and a code that belongs to any other article stops the whole operation.
// `anadidos` ends up with the inserted codes only, and is emptied on every failure after the first
// insert.
ResultadoGrabacion GrabaFilas(const QList<FilaResultado> &filas, const QString &familia,
                              const QString &descripcionFamilia, const QSet<QString> &propios)
{
    ResultadoGrabacion r;
    r.motivo = MotivoFilasNoCaben(filas, familia, descripcionFamilia);
    if (!r.motivo.isEmpty())
        return r;
    if (!abierta(data::BaseArticulos)) {
        r.motivo = QStringLiteral("El fichero de artículos no está abierto: no se graba ningún artículo.");
        return r;
    }
    QString columnas = QStringLiteral("ArtCodigo");
    QString marcas = QStringLiteral("?");
    QString cambios;
    for (const QString &c : camposGrabados) {
        columnas += QStringLiteral(", ") + c;
        marcas += QStringLiteral(", ?");
        cambios += (cambios.isEmpty() ? QString() : QStringLiteral(", ")) + c + QStringLiteral(" = ?");
    }
    // A new article takes the table's default for every figure the generation
    // does not write, as one the article window adds: its stock is 0, never
    // an empty figure.
    QVariantList porDefecto;
    // The insert has more columns than the update: the two accounts and the defaults are for new
    // articles, so storing again leaves those fields of an article as they are.
    QString columnasNuevo = columnas, marcasNuevo = marcas;
    // A new article gets its accounts as it is inserted, as the window gives them.
    columnasNuevo += QStringLiteral(", CuentaVentas, CuentaCompras");
    marcasNuevo += QStringLiteral(", ?, ?");
    // The loop picks the numeric fields not written otherwise. `porDefecto` grows in step with the
    // columns, so it can be appended whole to each row's values.
    for (const data::CampoEsquema &c : data::EsquemaArticulos().front().campos) {
        if (c.tipo != dao::FieldType::Double || c.nombre == QLatin1String("CuentaVentas") ||
            c.nombre == QLatin1String("CuentaCompras") ||
            std::find(std::begin(camposGrabados), std::end(camposGrabados), c.nombre) != std::end(camposGrabados))
            continue;
        columnasNuevo += QStringLiteral(", ") + c.nombre;
        marcasNuevo += QStringLiteral(", ?");
        porDefecto << (c.defecto ? c.defecto->toDouble() : 0.0);
    }
    const QString inserta =
        QStringLiteral("INSERT INTO ArticulosTabla (%1) VALUES (%2)").arg(columnasNuevo, marcasNuevo);
    const QString actualiza = QStringLiteral("UPDATE ArticulosTabla SET %1 WHERE ArtCodigo = ?").arg(cambios);
    try {
        std::vector<dao::DatabaseRef> bases{data::BaseArticulos};
        // The databases of the chart of accounts join the unit, so that articles and their
        // accounts are committed together.
        for (const dao::DatabaseRef &b : masters::CuentasArticulo::BasesDelPlan())
            bases.push_back(b);
        dao::UnitOfWork u(bases);
        // The stored codes among the generation's, read inside the unit a few
        // hundred at a time rather than one by one.
        QSet<QString> ocupados;
        // 1200 rows make queries of 500, 500 and 200 codes.
        for (qsizetype desde = 0; desde < filas.size(); desde += 500) {
            QVariantList codigos;
            for (qsizetype i = desde; i < std::min(filas.size(), desde + 500); ++i)
                codigos << filas[i].value(ColCodigo).trimmed();
            QString marcasIn = QStringLiteral("?");
            for (qsizetype i = 1; i < codigos.size(); ++i)
                marcasIn += QStringLiteral(", ?");
            dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
                QStringLiteral("SELECT ArtCodigo FROM ArticulosTabla WHERE ArtCodigo IN (%1)").arg(marcasIn),
                dao::RecordsetType::Snapshot, dao::Params(codigos));
            for (; !rs->eof(); rs->MoveNext())
                ocupados.insert(rs->value(0).toString().trimmed().toUpper());
            rs->Close();
        }
        // Read once, before the first insert, so rows added in this run are not taken for someone
        // else's articles.
        const QHash<QString, QString> guardados = articulosDeLaFamilia(familia);
        QSet<QString> vistos;
        const QString habitual = masters::FichaArticulo::CuentaVentasHabitual();
        qint64 ordinal = masters::FichaArticulo::NumeroDeArticulos();
        std::vector<masters::CuentasArticulo> cuentas;
        for (const FilaResultado &f : filas) {
            const QString codigo = f.value(ColCodigo).trimmed();
            // Same sequence as `camposGrabados`: six fields, twelve tariffs, the three till
            // figures and the VAT type.
            QVariantList valores{f.value(ColDescripcion), familia, descripcionFamilia, f.value(ColProveedor),
                                NumeroDeTexto(f.value(ColMedioCoste)).value_or(0), f.value(ColUltCompra)};
            for (int c = ColPrimeraTarifa; c < ColPrimeraTarifa + 12; ++c)
                valores.append(NumeroDeTexto(f.value(c)).value_or(0));
            for (int c = ColTPVPrecio; c <= ColTasaPtoVerde; ++c)
                valores.append(NumeroDeTexto(f.value(c)).value_or(0));
            valores.append(tipoIvaGuardado(f.value(ColTipoIVA)));
            const bool hay = ocupados.contains(codigo.toUpper()) || vistos.contains(codigo);
            // `vistos` holds the codes inserted in this run. A code that comes twice in the list
            // is therefore inserted first and updated the second time, not refused.
            if (hay && !propios.contains(codigo) && !vistos.contains(codigo)) {
                r.motivo = QStringLiteral("El código %1 ya es de otro artículo: no se graba ningún artículo. "
                                          "Pulse Nuevo y genere de nuevo.")
                               .arg(codigo);
                r.anadidos.clear();
                // Leaves before commit(), so the rows already executed in this unit are not
                // confirmed.
                return r;
            }
            // Another workstation may have stored the same series since it was generated.
            if (!hay) {
                const auto otro = guardados.constFind(claveDescripcion(f.value(ColDescripcion)));
                if (otro != guardados.cend() && *otro != codigo) {
                    r.motivo = QStringLiteral("El artículo %1 «%2» ya existe en la familia %3: no se graba ningún "
                                              "artículo. Pulse Nuevo y genere de nuevo: la serie tomará solo lo que "
                                              "falte.")
                                   .arg(*otro, f.value(ColDescripcion).trimmed(), familia);
                    r.anadidos.clear();
                    return r;
                }
            }
            if (hay) {
                // The update binds the code last, for its WHERE; the insert below binds it first,
                // as its first column.
                valores.append(codigo);
                data::BaseArticulos->Execute(actualiza, valores);
            } else {
                // Sold and bought from the first invoice on, as an article the window adds.
                const masters::CuentasArticulo c = masters::FichaArticulo::CuentasDeArticuloNuevo(
                    ++ordinal, habitual, f.value(ColDescripcion).trimmed());
                valores.prepend(codigo);
                valores << masters::FichaArticulo::CuentaGuardada(c.ventas)
                        << masters::FichaArticulo::CuentaGuardada(c.compras);
                data::BaseArticulos->Execute(inserta, valores + porDefecto);
                cuentas.push_back(c);
                r.anadidos << codigo;
                vistos.insert(codigo);
            }
        }
        // The accounts are written after all the articles but before commit(), inside the same
        // unit.
        for (const masters::CuentasArticulo &c : cuentas)
            c.Escribe();
        u.commit();
        r.grabado = true;
    } catch (const dao::Error &e) {
        r.anadidos.clear();
        r.motivo = QStringLiteral("No se han podido grabar los artículos: %1").arg(e.description());
    }
    return r;
}

namespace {

// Why something still references the article: a stock row of any year, a
// document line or an offer.
QString motivoEnUso(const QString &codigo)
{
    const auto stock = data::PrimerRecuentoAnual(QStringLiteral("STOCKS"), {},
                                                 QStringLiteral("SELECT COUNT(*) FROM CSTOCK WHERE CSTOCKARTICULO = ?"),
                                                 {codigo});
    if (stock)
        return stock->filas ? QStringLiteral("tiene filas de stock (%1)").arg(stock->fichero)
                            : QStringLiteral("no se ha podido leer %1").arg(stock->fichero);
    const QString documentos = masters::FichaArticulo::MotivoDocumentos(codigo);
    if (!documentos.isEmpty())
        return documentos;
    const QString ofertas = data::RutaEmpresa(QStringLiteral("Ofertas.mdb"));
    // A company without an offers file has no offers, so the article is free on that side.
    if (QDir(sesion().CarpetaEmpresa).entryList({QStringLiteral("Ofertas.mdb")}, QDir::Files).isEmpty())
        return QString();
    dao::Workspace espacio(1);
    try {
        dao::DatabaseRef db = espacio.OpenDatabase(ofertas, dao::OpenMode::ReadOnly);
        dao::RecordsetRef rs = db->OpenRecordset(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM ArticulosPorOferta WHERE OfCodArticulo = ?) + "
                           "(SELECT COUNT(*) FROM OfertasTabla WHERE OfRegaloCodigo = ?)"),
            dao::RecordsetType::Snapshot, dao::Params{codigo, codigo});
        // The query adds two counts and has no outer FROM, so it returns exactly one row and needs
        // no test for the end.
        const bool hay = rs->value(0).toLongLong() > 0;
        rs->Close();
        db->Close();
        return hay ? QStringLiteral("está en una oferta") : QString();
    } catch (const dao::Error &) {
        return QStringLiteral("no se han podido leer las ofertas");
    }
}

} // namespace

// Sorts the codes into three lists: not ours or no longer stored, in use, and ready to delete.
// Those in the first two do not stop the rest.
ResultadoBorrado BorraCodigos(const QStringList &codigos, const QSet<QString> &propios)
{
    ResultadoBorrado r;
    if (!abierta(data::BaseArticulos)) {
        r.fallo = QStringLiteral("El fichero de artículos no está abierto.");
        return r;
    }
    QStringList aBorrar;
    for (const QString &c : codigos) {
        const QString codigo = c.trimmed();
        if (!propios.contains(codigo) || !masters::FichaArticulo::Existe(codigo)) {
            r.ajenos << codigo;
            continue;
        }
        const QString motivo = motivoEnUso(codigo);
        if (motivo.isEmpty())
            aBorrar << codigo;
        else
            r.enUso << codigo + QStringLiteral(": ") + motivo;
    }
    try {
        dao::UnitOfWork u(data::BaseArticulos);
        for (const QString &codigo : aBorrar)
            data::BaseArticulos->Execute(QStringLiteral("DELETE FROM ArticulosTabla WHERE ArtCodigo = ?"), {codigo});
        u.commit();
        // Filled only after commit(), so on a failure the list of deleted codes does not name
        // articles that are still there.
        r.borrados = aBorrar;
    } catch (const dao::Error &e) {
        r.fallo = e.description();
    }
    return r;
}

// Row 1 holds the percentage and row 2 the price; typing one gives the other. With a cost of 20,
// typing 50 in row 1 gives 30, and typing 33 in row 2 gives 100 * 13 / 20 = 65.
std::optional<double> OtraMitadTarifa(int fila, double tecleado, std::optional<double> coste)
{
    if (!coste)
        return std::nullopt;
    if (fila == 1)
        return *coste + *coste * tecleado / 100;
    // A cost of 0 has no percentage, as the division would be by zero. The percentage is rounded
    // to a whole number, whereas the price in row 1 is not rounded.
    if (fila == 2 && *coste != 0)
        return redondea(100 * (tecleado - *coste) / *coste);
    return std::nullopt;
}

} // namespace torvex::rezize
