#include "programs/Produccion/FichaEscandallo.h"

#include "data/companias/Ofertas.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Escandallos.h"
#include "data/produccion/EscandallosProduccion.h"
#include "data/produccion/NumeracionProduccion.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/CosteArticulo.h"
#include "masters/articulos/FichaArticulo.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/RecordField.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"

namespace torvex::produccion {

namespace {

using data::BaseArticulos;
using data::BaseEscandallos;

std::optional<double> numero(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

QVariant valor(const std::optional<double> &d) { return d ? QVariant(*d) : QVariant(); }

// The cost column may be a text column (last purchase price): it takes the
// one text every reader of a cost reads back, in any session.
void fijaCoste(dao::Recordset &rs, const QString &campo, double coste)
{
    if (rs.field(campo).type() == dao::FieldType::Text)
        rs.setValue(campo, documents::TextoDeCifra(coste));
    else
        rs.setValue(campo, coste);
}

// The bills' and articles' files, and the chart's that a new article's
// accounts go to.
std::vector<dao::DatabaseRef> basesDeEscandallo()
{
    std::vector<dao::DatabaseRef> bases{BaseEscandallos, BaseArticulos};
    for (const dao::DatabaseRef &b : masters::CuentasArticulo::BasesDelPlan())
        bases.push_back(b);
    return bases;
}

dao::RecordsetRef articulo(const QString &codigo)
{
    return BaseArticulos->OpenRecordset(QStringLiteral("SELECT * FROM ArticulosTabla WHERE ArtCodigo = ?"),
                                        dao::RecordsetType::Dynaset, {codigo});
}

// The stored bill whose finished article is `articulo`, other than `codigo`.
QString otroEscandalloDelArticulo(const QString &articulo, const QString &codigo)
{
    auto rs = BaseEscandallos->OpenRecordset(
        QStringLiteral("SELECT ESCANCODIGO FROM ESCANTABLA WHERE ESCANCODARTI = ? AND ESCANCODIGO <> ?"),
        dao::RecordsetType::Snapshot, {articulo, codigo});
    return rs->eof() ? QString() : rs->value("ESCANCODIGO").toString().trimmed();
}

// The first bill, other than `codigo`, that uses the article as a component.
QString escandalloQueLoUsa(const QString &articulo, const QString &codigo)
{
    auto rs = BaseEscandallos->OpenRecordset(
        QStringLiteral("SELECT ESCANLINEACODIGO FROM ESCANLINEAS WHERE ESCANLINEACODART = ? AND ESCANLINEACODIGO <> ?"),
        dao::RecordsetType::Snapshot, {articulo, codigo});
    return rs->eof() ? QString() : rs->value("ESCANLINEACODIGO").toString().trimmed();
}

// A bill's header fields, on the row being added or edited.
void escribeCabecera(dao::Recordset &cab, const QString &codigo, const DatosEscandallo &e)
{
    cab.setValue("ESCANCODIGO", codigo);
    cab.setValue("ESCANDESCRI", e.descripcion);
    cab.setValue("ESCANNOTAS", e.notas);
    cab.setValue("ESCANCODALMACEN", e.almacen);
    cab.setValue("ESCANDESALMACEN", e.nombreAlmacen);
    cab.setValue("ESCANUNIDADES", valor(e.unidades));
    cab.setValue("ESCANCOSTUNITARIO", valor(e.costeUnitario));
    cab.setValue("ESCANCOSTTOTAL", valor(e.costeTotal));
    cab.setValue("ESCANCODARTI", e.articulo.trimmed());
    cab.setValue("ESCANTIPOMATERIA", e.materiaPrima ? QStringLiteral("1") : QStringLiteral("0"));
}

// The lines of a bill, written after its header (the lines name it).
void escribeLineas(const QString &codigo, const std::vector<LineaEscandallo> &lineas)
{
    auto lin = BaseEscandallos->OpenRecordset(QStringLiteral("ESCANLINEAS"));
    for (const LineaEscandallo &l : lineas) {
        lin->AddNew();
        lin->setValue("ESCANLINEACODIGO", codigo);
        lin->setValue("ESCANLINEACODART", l.articulo.trimmed());
        lin->setValue("ESCANLINEADESART", l.descripcion.trimmed());
        lin->setValue("ESCANLINEAUNIDAD", valor(l.unidades));
        lin->setValue("ESCANLINEAPRECIO", valor(l.precio));
        lin->setValue("ESCANLINEASUBTOT", valor(l.subtotal));
        lin->setValue("ESCANLINEATIPO", l.fija ? QStringLiteral("1") : QStringLiteral("2"));
        lin->setValue("ESCANLINEACODALMA", l.almacen.trimmed().left(4));
        lin->Update();
    }
}

double sumaSubtotales(const QString &codigo)
{
    auto rs = BaseEscandallos->OpenRecordset(
        QStringLiteral("SELECT ESCANLINEASUBTOT FROM ESCANLINEAS WHERE ESCANLINEACODIGO = ?"),
        dao::RecordsetType::Snapshot, {codigo});
    double s = 0;
    for (; !rs->eof(); rs->MoveNext())
        s += numero(rs->value("ESCANLINEASUBTOT")).value_or(0);
    return s;
}

} // namespace

std::optional<double> FichaEscandallo::CosteComponente(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (documents::CampoCosteArticulo().isEmpty())
        return std::nullopt;
    auto rs = BaseEscandallos->OpenRecordset(
        QStringLiteral("SELECT ESCANCOSTUNITARIO FROM ESCANTABLA WHERE ESCANCODARTI = ?"), dao::RecordsetType::Snapshot,
        {c});
    if (!rs->eof())
        return numero(rs->value("ESCANCOSTUNITARIO")).value_or(0);
    return documents::CosteArticulo(c);
}

std::optional<FichaEscandallo::Articulo> FichaEscandallo::LeeArticulo(const QString &codigo)
{
    try {
        auto rs = articulo(codigo.trimmed());
        if (rs->eof())
            return std::nullopt;
        return Articulo{rs->value("ArtCodigo").toString(), rs->value("Descripcion").toString(), CosteComponente(codigo)};
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

std::optional<DatosEscandallo> FichaEscandallo::Lee(const QString &codigo)
{
    try {
        const QString c = codigo.trimmed();
        auto rs = BaseEscandallos->OpenRecordset(QStringLiteral("SELECT * FROM ESCANTABLA WHERE ESCANCODIGO = ?"),
                                                 dao::RecordsetType::Snapshot, {c});
        if (rs->eof())
            return std::nullopt;
        DatosEscandallo e;
        e.codigo = rs->value("ESCANCODIGO").toString();
        e.descripcion = rs->value("ESCANDESCRI").toString();
        e.articulo = rs->value("ESCANCODARTI").toString();
        e.materiaPrima = rs->value("ESCANTIPOMATERIA").toString().trimmed() == QLatin1String("1");
        e.notas = rs->value("ESCANNOTAS").toString();
        e.almacen = rs->value("ESCANCODALMACEN").toString();
        e.nombreAlmacen = rs->value("ESCANDESALMACEN").toString();
        e.unidades = numero(rs->value("ESCANUNIDADES"));
        e.costeUnitario = numero(rs->value("ESCANCOSTUNITARIO"));
        e.costeTotal = numero(rs->value("ESCANCOSTTOTAL"));
        auto l = BaseEscandallos->OpenRecordset(QStringLiteral("SELECT * FROM ESCANLINEAS WHERE ESCANLINEACODIGO = ?"),
                                                dao::RecordsetType::Snapshot, {c});
        for (; !l->eof(); l->MoveNext())
            e.lineas.push_back({l->value("ESCANLINEACODART").toString().trimmed(),
                                l->value("ESCANLINEADESART").toString().trimmed(), numero(l->value("ESCANLINEAUNIDAD")),
                                numero(l->value("ESCANLINEAPRECIO")), numero(l->value("ESCANLINEASUBTOT")),
                                numero(l->value("ESCANLINEATIPO")).value_or(0) == 1,
                                l->value("ESCANLINEACODALMA").toString().trimmed()});
        return e;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

FichaEscandallo::Grabacion FichaEscandallo::Graba(const DatosEscandallo &e, bool codigoPropuesto,
                                                  bool articuloPropuesto, QString *motivo)
{
    const QString codigo = e.codigo.trimmed();
    const QString art = e.articulo.trimmed();
    auto rechaza = [&](const QString &texto) {
        if (motivo)
            *motivo = texto;
        return Grabacion::Rechazado;
    };
    if (const QString t = data::EscandallosSinActualizar(); !t.isEmpty())
        return rechaza(t);
    QStringList vistos;
    for (const LineaEscandallo &l : e.lineas) {
        if (vistos.contains(l.articulo.trimmed()))
            return rechaza(QStringLiteral("El artículo %1 está en dos líneas del escandallo: deje una sola línea "
                                          "por artículo. El escandallo no se ha grabado.")
                               .arg(l.articulo.trimmed()));
        vistos << l.articulo.trimmed();
    }
    if (vistos.contains(art) && !art.isEmpty())
        return rechaza(QStringLiteral("El artículo %1 es el que fabrica el escandallo y no puede ser a la vez uno "
                                      "de sus componentes. El escandallo no se ha grabado.")
                           .arg(art));
    for (size_t i = 0; i < e.lineas.size(); ++i)
        if (e.lineas[i].almacen.trimmed().isEmpty())
            return rechaza(QStringLiteral("La línea %1 del escandallo (artículo %2) no tiene almacén: indíquelo en la "
                                          "columna Almacén. El escandallo no se ha grabado.")
                               .arg(int(i + 1))
                               .arg(e.lineas[i].articulo.trimmed()));
    try {
        dao::UnitOfWork trabajo(basesDeEscandallo());
        auto cab = BaseEscandallos->OpenRecordset(QStringLiteral("SELECT * FROM ESCANTABLA WHERE ESCANCODIGO = ?"),
                                                  dao::RecordsetType::Dynaset, {codigo});
        if (codigoPropuesto && !cab->eof())
            return Grabacion::CodigoOcupado;
        auto a = articulo(art);
        if (articuloPropuesto && !a->eof())
            return Grabacion::ArticuloOcupado;
        const QString otro = otroEscandalloDelArticulo(art, codigo);
        if (!otro.isEmpty())
            return rechaza(QStringLiteral("El artículo %1 ya lo fabrica el escandallo %2: un artículo sólo puede "
                                          "tener un escandallo. El escandallo no se ha grabado.")
                               .arg(art, otro));
        // Header amounts are kept to the cent.
        auto redondea = [](const std::optional<double> &d) {
            return d ? std::optional<double>(RedondeaDecimal(*d, 2)) : std::nullopt;
        };
        DatosEscandallo cabecera = e;
        cabecera.articulo = art;
        cabecera.unidades = redondea(e.unidades);
        cabecera.costeUnitario = redondea(e.costeUnitario);
        cabecera.costeTotal = redondea(e.costeTotal);
        if (cab->eof())
            cab->AddNew();
        else
            cab->Edit();
        escribeCabecera(*cab, codigo, cabecera);
        cab->Update();

        BaseEscandallos->Execute(QStringLiteral("DELETE FROM ESCANLINEAS WHERE ESCANLINEACODIGO = ?"), {codigo});
        escribeLineas(codigo, e.lineas);

        // A new article takes the bill's description, the general VAT type
        // and the accounts a new article gets; an existing one keeps the
        // name and type it is sold under. Either takes the bill's cost where
        // the company's cost option reads it (its purchases, if it has any,
        // still come first for every reader).
        const bool nuevo = a->eof();
        if (nuevo)
            a->AddNew();
        else
            a->Edit();
        a->setValue("ArtCodigo", art);
        if (nuevo)
            a->setValue("Descripcion", e.descripcion);
        const QString campo = documents::CampoCosteArticulo();
        if (!campo.isEmpty())
            fijaCoste(*a, campo, RedondeaDecimal(e.costeUnitario.value_or(0), 2));
        a->setValue("TipoMateriaPrima", e.materiaPrima ? QStringLiteral("1") : QStringLiteral("0"));
        if (nuevo)
            a->setValue("TipoIVA", QStringLiteral("1"));
        a->Update();
        if (nuevo)
            masters::FichaArticulo::DaCuentasANuevos({art});
        trabajo.commit();
        return Grabacion::Grabado;
    } catch (const dao::Error &error) {
        return rechaza(QStringLiteral("No se ha podido grabar el escandallo %1: %2").arg(codigo, error.description()));
    }
}

bool FichaEscandallo::Borra(const QString &codigo, QString *aviso)
{
    if (const QString t = data::EscandallosSinActualizar(); !t.isEmpty()) {
        if (aviso)
            *aviso = t;
        return false;
    }
    const QString c = codigo.trimmed();
    // Whether the article is in an offer is asked of the company's offers,
    // which this program opens only for that.
    const bool ofertas = data::BaseOfertas && data::BaseOfertas->isOpen();
    if (!ofertas) {
        data::CreaBDOfertas();
        data::AbreBDOfertas();
    }
    struct Cierre {
        bool cerrar;
        ~Cierre()
        {
            if (cerrar)
                data::CierraBDOfertas();
        }
    } cierre{!ofertas};
    dao::UnitOfWork trabajo({BaseEscandallos, BaseArticulos});
    auto cab = BaseEscandallos->OpenRecordset(QStringLiteral("SELECT * FROM ESCANTABLA WHERE ESCANCODIGO = ?"),
                                              dao::RecordsetType::Dynaset, {c});
    if (cab->eof())
        return false;
    // Only the article the stored bill makes, never what the box shows.
    const QString art = cab->value("ESCANCODARTI").toString().trimmed();
    BaseEscandallos->Execute(QStringLiteral("DELETE FROM ESCANLINEAS WHERE ESCANLINEACODIGO = ?"), {c});
    cab->Delete();
    QString motivo;
    if (!art.isEmpty()) {
        const QString otro = escandalloQueLoUsa(art, c);
        if (!otro.isEmpty())
            motivo = QStringLiteral("el escandallo %1 lo usa como componente").arg(otro);
        else if (const QString fabrica = otroEscandalloDelArticulo(art, c); !fabrica.isEmpty())
            motivo = QStringLiteral("lo fabrica también el escandallo %1").arg(fabrica);
        else
            motivo = masters::FichaArticulo::MotivoEnUso(art);
        if (motivo.isEmpty())
            BaseArticulos->Execute(QStringLiteral("DELETE FROM ArticulosTabla WHERE ArtCodigo = ?"), {art});
    }
    trabajo.commit();
    if (aviso)
        *aviso = motivo.isEmpty() ? QString()
                                  : QStringLiteral("Se ha eliminado el escandallo %1, pero el artículo %2 se conserva: %3")
                                        .arg(c, art, motivo);
    return true;
}

QString FichaEscandallo::Duplica(const QString &codigo, const QString &descripcion)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return {};
    const std::optional<DatosEscandallo> origen = Lee(c);
    const QString nuevo = data::PRIMERARTICULOLIBRE();
    if (nuevo.isEmpty())
        return {};
    try {
        dao::UnitOfWork trabajo(basesDeEscandallo());
        // Checked again inside the unit: another workstation may have taken it.
        if (!articulo(nuevo)->eof())
            return {};
        if (origen && !origen->lineas.empty()) {
            auto cab = BaseEscandallos->OpenRecordset(QStringLiteral("SELECT * FROM ESCANTABLA WHERE ESCANCODIGO = ?"),
                                                      dao::RecordsetType::Dynaset, {nuevo});
            if (cab->eof()) {
                cab->AddNew();
                escribeCabecera(*cab, nuevo, *origen);
                // The copy's finished article and raw-material mark are the
                // user's to give: a copy makes no article until then.
                cab->setValue("ESCANCODARTI", QVariant());
                cab->setValue("ESCANTIPOMATERIA", QVariant());
                cab->Update();
            }
            auto hay = BaseEscandallos->OpenRecordset(
                QStringLiteral("SELECT ESCANLINEACODIGO FROM ESCANLINEAS WHERE ESCANLINEACODIGO = ?"),
                dao::RecordsetType::Snapshot, {nuevo});
            if (hay->eof())
                escribeLineas(nuevo, origen->lineas);
        }
        auto a = BaseArticulos->OpenRecordset(QStringLiteral("ArticulosTabla"));
        a->AddNew();
        a->setValue("ArtCodigo", nuevo);
        a->setValue("Descripcion", descripcion);
        a->Update();
        masters::FichaArticulo::DaCuentasANuevos({nuevo});
        trabajo.commit();
        return nuevo;
    } catch (const dao::Error &) {
        return {};
    }
}

bool FichaEscandallo::CompruebaPrecios(const QString &codigo)
{
    const std::optional<DatosEscandallo> e = Lee(codigo);
    if (!e)
        return false;
    bool cambia = false;
    for (const LineaEscandallo &l : e->lineas) {
        const auto a = LeeArticulo(l.articulo);
        if (!a)
            continue;
        if (!a->coste || !l.precio || *a->coste != *l.precio)
            cambia = true;
    }
    return cambia;
}

void FichaEscandallo::ActualizaPrecios(const QString &codigo)
{
    const QString c = codigo.trimmed();
    const QString campo = documents::CampoCosteArticulo();
    try {
        dao::UnitOfWork trabajo({BaseEscandallos, BaseArticulos});
        auto lin = BaseEscandallos->OpenRecordset(QStringLiteral("SELECT * FROM ESCANLINEAS WHERE ESCANLINEACODIGO = ?"),
                                                  dao::RecordsetType::Dynaset, {c});
        if (lin->eof())
            return;
        for (; !lin->eof(); lin->MoveNext()) {
            auto a = articulo(lin->value("ESCANLINEACODART").toString().trimmed());
            if (a->eof())
                continue;
            const auto unidades = numero(lin->value("ESCANLINEAUNIDAD"));
            auto precio = numero(lin->value("ESCANLINEAPRECIO"));
            if (!campo.isEmpty()) {
                const auto coste = CosteComponente(lin->value("ESCANLINEACODART").toString());
                if (!coste || !precio || *coste == *precio)
                    continue;
                precio = coste;
            }
            lin->Edit();
            lin->setValue("ESCANLINEAPRECIO", valor(precio));
            lin->setValue("ESCANLINEASUBTOT", unidades && precio ? QVariant(*unidades * *precio) : QVariant());
            lin->Update();
        }
        // the roll-up into the bill and its finished article
        const double unitario = sumaSubtotales(c);
        auto cab = BaseEscandallos->OpenRecordset(QStringLiteral("SELECT * FROM ESCANTABLA WHERE ESCANCODIGO = ?"),
                                                  dao::RecordsetType::Dynaset, {c});
        if (!cab->eof()) {
            const QString art = cab->value("ESCANCODARTI").toString().trimmed();
            cab->Edit();
            cab->setValue("ESCANCOSTUNITARIO", unitario);
            cab->setValue("ESCANCOSTTOTAL", numero(cab->value("ESCANUNIDADES")).value_or(0) * unitario);
            cab->Update();
            auto a = articulo(art);
            if (!a->eof() && !campo.isEmpty()) {
                a->Edit();
                fijaCoste(*a, campo, unitario);
                a->Update();
            }
        }
        trabajo.commit();
    } catch (const dao::Error &) {
        // the stored prices stay as they were
    }
}

} // namespace torvex::produccion
