/*
 * Works out an article's unit cost from the purchases files and keeps the article's card up to
 * date with it. A reader goes through CosteArticulo: the company's option picks the average or the
 * last price, ficheros() chooses which files are asked, and the card answers only when the
 * purchases give nothing. GuardaCostesArticulo is the writing side: it takes its figures from
 * data::ArrastraCostesArticulo and stores them through the shared RsArticulosTabla, whose current
 * record it moves. A live CostesDeUnaGrabacion remembers empty files between calls.
 */
#include "documents/motor/CosteArticulo.h"

#include "data/Filas.h"
#include "data/companias/Stocks.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/maestros/Articulos.h"
#include "documents/motor/Conversiones.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "session/inicio/EstadoSesion.h"

namespace torvex::documents {

namespace {

int opcionCoste()
{
    return int(NumeroInicial(session::estado().TipoPrecioCoste));
}

bool abierta(const dao::DatabaseRef &b)
{
    return b.isSet() && b->isOpen();
}

// A field of the article's record; nothing when it is not on file. Read
// apart from the shared recordset: its current record is a save's.
std::optional<QVariant> campoArticulo(const QString &articulo, const QString &campo)
{
    if (!abierta(data::BaseArticulos))
        return std::nullopt;
    // The column name is put into the SQL text because only values can be bound, so `campo` must
    // be a fixed name such as those of CampoCosteArticulo, never typed text.
    const QVariant v = data::BaseArticulos->Lookup(
        QStringLiteral("SELECT %1 FROM ArticulosTabla WHERE ArtCodigo = ?").arg(campo), {articulo});
    return v.isValid() ? std::optional<QVariant>(v) : std::nullopt;
}

// The open year's files, but those a save has found to give nothing.
data::FicherosCoste ficheros()
{
    data::FicherosCoste f = data::FicherosDelEjercicio();
    if (f.albaranes && CostesDeUnaGrabacion::SinLineas(*f.albaranes, QStringLiteral("COMPRASALBARANESLineas")))
        f.albaranes = nullptr;
    if (f.facturas && CostesDeUnaGrabacion::SinLineas(*f.facturas, QStringLiteral("ComprasFacturaSLineas")))
        f.facturas = nullptr;
    if (f.stocks && CostesDeUnaGrabacion::SinArrastre(*f.stocks))
        f.stocks = nullptr;
    return f;
}

} // namespace

bool CostesDeUnaGrabacion::SinLineas(dao::Database &base, const QString &tabla)
{
    // With no save running the answer is false, "not known to be empty", and the caller asks the
    // file as usual.
    CostesDeUnaGrabacion *const c = Actual();
    if (!c)
        return false;
    // Written in a unit of work: what was found before no longer holds.
    if (base.unitSerial() != 0) {
        // Dropping the entry, not just passing over it, makes the first call after the unit of
        // work ask the file again.
        c->sinLineas_.erase({&base, tabla});
        return false;
    }
    // The entry starts as false and the query runs only when it is new. If the query throws, false
    // stays, and the file is then read as one that may hold lines.
    const auto [it, nuevo] = c->sinLineas_.try_emplace({&base, tabla}, false);
    if (nuevo)
        it->second = base.Lookup(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(tabla)).toInt() == 0;
    return it->second;
}

bool CostesDeUnaGrabacion::SinArrastre(dao::Database &stocks)
{
    CostesDeUnaGrabacion *const c = Actual();
    if (!c)
        return false;
    const auto [it, nuevo] = c->sinArrastre_.try_emplace(&stocks, false);
    // A missing table counts as nothing carried in, and is tested first so that the SELECT never
    // runs against it.
    if (nuevo)
        it->second = !stocks.tableMetaOrNull(QStringLiteral("CSTOCKCOSTE")) ||
                     stocks.Lookup(QStringLiteral("SELECT EXISTS (SELECT 1 FROM CSTOCKCOSTE)")).toInt() == 0;
    return it->second;
}

data::EstadoCoste EstadoCosteArticulo(const QString &articulo, const QDate &fecha)
{
    const QString codigo = articulo.trimmed();
    if (codigo.isEmpty())
        return {};
    return data::CosteComprasArticulo(ficheros(), codigo, fecha);
}

bool CosteEsPrecioMedio()
{
    return opcionCoste() == 1;
}

QString CampoCosteArticulo()
{
    switch (opcionCoste()) {
    case 1: return QStringLiteral("MedioCoste");
    case 2: return QStringLiteral("UltCompra");
    default: return QString();
    }
}

double CosteArticulo(const QString &articulo, const QDate &fecha)
{
    const QString codigo = articulo.trimmed();
    const QString campo = CampoCosteArticulo();
    if (codigo.isEmpty() || campo.isEmpty())
        return 0;
    const data::EstadoCoste e = EstadoCosteArticulo(codigo, fecha);
    // A cost of 0 worked out from the purchases is still an answer: the card is read only when the
    // optional is empty.
    if (const std::optional<double> &coste = CosteEsPrecioMedio() ? e.medio : e.ultima)
        return *coste;
    const std::optional<QVariant> ficha = campoArticulo(codigo, campo);
    return ficha ? CifraGuardada(*ficha) : 0;
}

void GuardaCostesArticulo(const QString &articulo)
{
    const QString codigo = articulo.trimmed();
    if (codigo.isEmpty())
        return;
    // Checked before anything is carried forward, so that a closed table fails with no cost
    // written.
    if (!data::EstaAbierto(data::RsArticulosTabla))
        throw dao::Error(dao::err::ObjectClosed, QStringLiteral("ArticulosTabla"));
    // Runs before the card is looked for, so the carrying forward does not depend on the article
    // being on file.
    const data::EstadoCoste e = data::ArrastraCostesArticulo(codigo);
    if ((!e.medio && !e.ultima) || !data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ArtCodigoIndice"), {codigo}))
        return;
    dao::Recordset &art = *data::RsArticulosTabla.get();
    const QString texto = e.ultima ? TextoDeCifra(*e.ultima) : QString();
    // The average is compared as a number and the last price as trimmed text, so the same price
    // written another way counts as a change.
    const bool cambiaMedio = e.medio && NumeroDeCampo(art.value(QStringLiteral("MedioCoste"))) != *e.medio;
    // The last price is text of ten: a longer one keeps what the field held.
    const bool cambiaUltima =
        e.ultima && texto.size() <= 10 && art.value(QStringLiteral("UltCompra")).toString().trimmed() != texto;
    // With both figures as they were, the record is not opened for editing at all.
    if (!cambiaMedio && !cambiaUltima)
        return;
    art.Edit();
    if (cambiaMedio)
        art.setValue(QStringLiteral("MedioCoste"), *e.medio);
    if (cambiaUltima)
        art.setValue(QStringLiteral("UltCompra"), texto);
    art.Update();
}

} // namespace torvex::documents
