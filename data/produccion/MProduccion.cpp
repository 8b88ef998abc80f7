#include "data/produccion/MProduccion.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/Escandallos.h"
#include "platform/dao/UnitOfWork.h"

#include <QFileInfo>

namespace torvex::data {

using namespace campos;
using dao::FieldType;

dao::DatabaseRef BaseProd;
dao::RecordsetRef RsPRODUCCIONLINEAS;
dao::RecordsetRef RsPRODUCCION;
dao::RecordsetRef RsOPERARIOS;
QString RutaProd;

namespace {

void fijaRuta() { RutaProd = RutaEmpresa(QStringLiteral("PROD.MDB")); }

// Text that refuses the empty text, as most of the order's fields do.
CampoEsquema lleno(const char *nombre, int tamano)
{
    return CampoEsquema{QString::fromLatin1(nombre), FieldType::Text, tamano, std::nullopt, false};
}
CampoEsquema dobleSinDefecto(const char *nombre, ClaseCifra clase)
{
    return DeClase(CampoEsquema{QString::fromLatin1(nombre), FieldType::Double, 0, QString()}, clase);
}

const TablaEsquema &tablaLineas()
{
    static const TablaEsquema t{
        "PRODUCCIONLINEAS",
        {Texto("PROLINEASORDEN", 10), dobleSinDefecto("PROLINEASNUMLI", ClaseCifra::Numero), Texto("PROLINEASCODARTI", 10),
         Texto("PROLINEASESCAN", 1), Texto("PROLINEASDES", 50), Cantidad("PROLINEASUNI"), Precio("PROLINEASPRECIO"),
         Importe("PROLINEASIMPORTE"), Texto("PROLINASALMACEN", 4)},
        {Primario("PROLINEASINDICE", {"PROLINEASORDEN", "PROLINEASNUMLI"})}};
    return t;
}

// What each saved order booked in stock, row by row, so that a later save or
// the deletion gives back exactly that, whatever the bills say by then. A
// row with an empty article marks an order whose bookings are kept here; its
// quantity is the fiscal year whose stock they moved (0: not known).
const TablaEsquema &tablaReservas()
{
    static const TablaEsquema t{
        "PRODUCCIONRESERVAS",
        {lleno("NORDEN", 10), Texto("CODART", 10), Texto("ALMACEN", 4), Texto("CAMPO", 20), Cantidad("CANTIDAD")},
        {Primario("PRODUCCIONRESERVASINDICE", {"NORDEN", "CODART", "ALMACEN", "CAMPO"})}};
    return t;
}

double numero(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The bills of materials: the open file, or, while the company is still
// being opened, a reading of its own.
dao::DatabaseRef escandallos()
{
    if (BaseEscandallos && BaseEscandallos->isOpen())
        return BaseEscandallos;
    try {
        return EspacioTrabajo().OpenDatabase(RutaEmpresa(QStringLiteral("ESCANDALLOS.MDB")), dao::OpenMode::ReadOnly);
    } catch (const dao::Error &) {
        return {};
    }
}

void cierraPropia(const dao::DatabaseRef &base)
{
    if (base && base.get() != BaseEscandallos.get() && base->isOpen())
        base->Close();
}

} // namespace

const EsquemaFichero &EsquemaProd()
{
    static const EsquemaFichero e{
        {"PRODUCCION",
         {lleno("NORDEN", 10), lleno("CODART", 10), lleno("DESCART", 50), dobleSinDefecto("UNIDADES", ClaseCifra::Cantidad),
          lleno("ESTADO", 1), lleno("CODALMADEST", 4), dobleSinDefecto("TOTALOBRA", ClaseCifra::Importe), dobleSinDefecto("TOTALPRIMA", ClaseCifra::Importe),
          dobleSinDefecto("TOTAL", ClaseCifra::Importe), Fecha("FORDEN"), Fecha("FCIERRE"), lleno("CODCLI", 10), lleno("DESCLI", 50),
          DeDocumento(lleno("DOCUVATIPO", 4), ParteDocumento::Clase), SerieDeDocumento("CANAL"),
          DeDocumento(dobleSinDefecto("DOCUVA", ClaseCifra::Numero), ParteDocumento::Numero),
          // The fiscal year of that note: the file is one for every year.
          Texto("DOCUVAEJER", 4)},
         {Primario("IndexOrden", {"NORDEN"}), Simple("INDICLI", {"CODCLI"})}},
        tablaLineas(),
        {"OPERARIOS",
         {lleno("CODOP", 5), Texto("NOMOP", 50), Texto("APEOP", 50), dobleSinDefecto("PHORA", ClaseCifra::Precio)},
         {Primario("IndexOper", {"CODOP"})}},
        {"OPERCOD",
         {lleno("NORDEN", 10), lleno("CODOP", 5), dobleSinDefecto("PHORA", ClaseCifra::Precio), Fecha("HINICIO"), Fecha("DINICIO"),
          Fecha("HFIN"), Fecha("DFIN"), Fecha("NHORAS"), dobleSinDefecto("IMPORTE", ClaseCifra::Importe), Texto("TAREA", 150)},
         {}},
        {"ARTPROD",
         {lleno("NORDEN", 10), lleno("CODART", 10), dobleSinDefecto("CANTIDAD", ClaseCifra::Cantidad), Texto("ALMACEN", 4)},
         {Primario("IndexArtProd", {"NORDEN", "CODART"})}},
        // One row per year prefix: the last order number handed out, drawn
        // under a write lock so two workstations never get the same one.
        {"CONTADORORDENES",
         {lleno("PREFIJO", 2), Numero("ULTIMA")},
         {Primario("CONTADORORDENESINDICE", {"PREFIJO"})}},
        tablaReservas(),
    };
    return e;
}

void CreaBDProd()
{
    fijaRuta();
    CreaFichero(RutaProd, EsquemaProd(), dao::LangGeneral);
}

void AbreBDProd()
{
    fijaRuta();
    try {
        BaseProd = EspacioTrabajo().OpenDatabase(RutaProd);
    } catch (const dao::Error &) {
        return;
    }
    ActualizaBDProd();
    for (auto [tabla, rs] : {std::pair{"PRODUCCIONLINEAS", &RsPRODUCCIONLINEAS}, {"PRODUCCION", &RsPRODUCCION},
                             {"OPERARIOS", &RsOPERARIOS}}) {
        try {
            auto abierto = BaseProd->OpenRecordset(QString::fromLatin1(tabla));
            abierto->setLockEdits(false);
            *rs = abierto;
        } catch (const dao::Error &) {
        }
    }
}

bool AbreBDProdSiHay()
{
    if (BaseProd.isSet() && BaseProd->isOpen())
        return false;
    if (!QFileInfo::exists(dao::DBEngine::resolvePath(RutaEmpresa(QStringLiteral("PROD.MDB")))))
        return false;
    AbreBDProd();
    return BaseProd.isSet() && BaseProd->isOpen();
}

void CierraBDProd()
{
    CierraFichero(BaseProd, {&RsOPERARIOS, &RsPRODUCCION, &RsPRODUCCIONLINEAS});
}

namespace {

// Step 1: the cost, customer-name and document fields of an older order
// table, and the customer code retyped to text with its values and names.
void actualizaCamposOrden(dao::Database &base)
{
    auto def = base.TableDefs()[QStringLiteral("PRODUCCION")];
    if (def->Fields().count() >= 14)
        return;
    dao::UnitOfWork trabajo(BaseProd);
    auto anade = [&](const char *nombre, FieldType tipo, int tamano, bool vacio) {
        const QString n = QString::fromLatin1(nombre);
        if (def->Fields().contains(n))
            return;
        auto f = def->CreateField(n, tipo, tamano);
        if (tipo == FieldType::Text)
            f->setAllowZeroLength(vacio);
        def->Fields().Append(f);
    };
    anade("TOTALOBRA", FieldType::Double, 0, false);
    anade("TOTALPRIMA", FieldType::Double, 0, false);
    anade("DESCLI", FieldType::Text, 50, true);
    anade("DOCUVATIPO", FieldType::Text, 4, true);
    anade("CANAL", FieldType::Text, 2, true);
    anade("DOCUVA", FieldType::Double, 0, false);

    // The customer code becomes text through a column of passage, all inside
    // the unit: a failure half-way leaves the old column and its values.
    const bool esTexto = def->Fields().contains(QStringLiteral("CODCLI"))
                         && def->Fields()[QStringLiteral("CODCLI")]->type() == FieldType::Text;
    if (!esTexto) {
        QList<QPair<QString, QVariant>> valores;
        if (def->Fields().contains(QStringLiteral("CODCLI"))) {
            auto rs = base.OpenRecordset(QStringLiteral("SELECT NORDEN, CODCLI FROM PRODUCCION"),
                                         dao::RecordsetType::Snapshot);
            for (; !rs->eof(); rs->MoveNext())
                valores.append({rs->value("NORDEN").toString(), rs->value("CODCLI")});
            rs->Close();
            for (int i = def->Indexes().count() - 1; i >= 0; --i) {
                const auto ix = def->Indexes()[i];
                for (int k = 0; k < ix->Fields().count(); ++k)
                    if (ix->Fields()[k]->name().compare(QLatin1String("CODCLI"), Qt::CaseInsensitive) == 0) {
                        def->Indexes().Delete(ix->name());
                        break;
                    }
            }
            def->Fields().Delete(QStringLiteral("CODCLI"));
        }
        anade("CODCLI", FieldType::Text, 10, true);
        for (const auto &[orden, v] : valores)
            if (!v.isNull()) {
                // A number keeps its plain text form: 43 becomes "43".
                const QString texto = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15)
                                                                       : v.toString();
                base.Execute(QStringLiteral("UPDATE PRODUCCION SET CODCLI = ? WHERE NORDEN = ?"), {texto, orden});
            }
    }
    if (def->Indexes().count() < 2) {
        auto ix = def->CreateIndex(QStringLiteral("INDICLI"));
        ix->Fields().Append(ix->CreateField(QStringLiteral("CODCLI")));
        def->Indexes().Append(ix);
    }
    trabajo.commit();

    // Customer names, read from the customers' file on its own connection.
    try {
        dao::DatabaseRef clientes =
            EspacioTrabajo().OpenDatabase(RutaEmpresa(QStringLiteral("CLIENTES.mdb")), dao::OpenMode::ReadOnly);
        QList<QPair<QString, QString>> nombres;
        auto rs = base.OpenRecordset(QStringLiteral("SELECT DISTINCT CODCLI FROM PRODUCCION WHERE CODCLI IS NOT NULL"),
                                     dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext()) {
            const QString c = rs->value("CODCLI").toString();
            auto cli = clientes->OpenRecordset(
                QStringLiteral("SELECT CliNombre FROM ClientesTabla WHERE CliCodigo = ?"),
                dao::RecordsetType::Snapshot, {c});
            if (!cli->eof())
                nombres.append({c, cli->value("CliNombre").toString()});
        }
        clientes->Close();
        dao::UnitOfWork nombresTrabajo(BaseProd);
        for (const auto &[c, n] : nombres)
            base.Execute(QStringLiteral("UPDATE PRODUCCION SET DESCLI = ? WHERE CODCLI = ?"), {n, c});
        nombresTrabajo.commit();
    } catch (const dao::Error &) {
        // no customers' file: the names stay as they were
    }
}

// Step 1b: the fiscal year of the order's delivery note, which the link did
// not name. A linked order of an older file takes its number's year: the
// program numbers an order under the open year, and the note is made in the
// year the order is worked in, the same one but for an order carried over.
// The dates say less: the order's may be empty or typed, its closing is
// empty until it is finished. An order numbered by hand otherwise takes the
// year of its closing or of its date; with none, it stays empty and is
// taken for the open year's, as before.
void anadeEjercicioDelAlbaran(dao::Database &base)
{
    auto def = base.TableDefs()[QStringLiteral("PRODUCCION")];
    if (def->Fields().contains(QStringLiteral("DOCUVAEJER")))
        return;
    dao::UnitOfWork trabajo(BaseProd);
    def->Fields().Append(DefinicionDeCampo(*def, *EsquemaProd().front().campo(QStringLiteral("DOCUVAEJER"))));
    QList<QPair<QString, QString>> anos;
    auto rs = base.OpenRecordset(QStringLiteral("SELECT NORDEN, FCIERRE, FORDEN FROM PRODUCCION WHERE DOCUVA IS NOT "
                                                "NULL"),
                                 dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext()) {
        const QString orden = rs->value(0).toString();
        QString ano;
        if (orden.size() == 10 && orden.at(0).isDigit() && orden.at(1).isDigit()) {
            const int prefijo = orden.left(2).toInt();
            ano = QString::number(prefijo < 70 ? 2000 + prefijo : 1900 + prefijo);
        } else {
            for (int i : {1, 2})
                if (ano.isEmpty() && rs->value(i).toDate().isValid())
                    ano = QString::number(rs->value(i).toDate().year());
        }
        if (!ano.isEmpty())
            anos.append({orden, ano});
    }
    rs->Close();
    for (const auto &[orden, ano] : anos)
        base.Execute(QStringLiteral("UPDATE PRODUCCION SET DOCUVAEJER = ? WHERE NORDEN = ?"), {ano, orden});
    trabajo.commit();
}

} // namespace

void ActualizaBDProd()
{
    if (!BaseProd || !BaseProd->isOpen())
        return;
    dao::Database &base = *BaseProd;
    try {
        CompletaTablas(base, {tablaReservas()});
    } catch (const dao::Error &) {
    }
    try {
        actualizaCamposOrden(base);
    } catch (const dao::Error &) {
    }
    try {
        anadeEjercicioDelAlbaran(base);
    } catch (const dao::Error &) {
    }

    // Step 2: only time rows without a price take their operator's; a price
    // stored with a row is what its amount was worked out from.
    try {
        base.Execute(QStringLiteral("UPDATE OPERCOD SET PHORA = (SELECT o.PHORA FROM OPERARIOS o WHERE o.CODOP = "
                                    "OPERCOD.CODOP) WHERE PHORA IS NULL AND EXISTS (SELECT 1 FROM OPERARIOS o "
                                    "WHERE o.CODOP = OPERCOD.CODOP)"));
    } catch (const dao::Error &) {
    }

    // Step 3: the material lines of an older file, from the bills of
    // materials, and the totals of every order, in one unit.
    bool faltanLineas = true;
    try {
        for (int i = 0; i < base.TableDefs().count(); ++i)
            if (base.TableDefs()[i]->name() == QLatin1String("PRODUCCIONLINEAS"))
                faltanLineas = false;
    } catch (const dao::Error &) {
        return;
    }
    if (!faltanLineas)
        return;
    try {
        dao::UnitOfWork trabajo(BaseProd);
        base.TableDefs().Append(DefinicionDeTabla(base, tablaLineas()));
        RellenaLineasProduccion();
        auto rs = base.OpenRecordset(QStringLiteral("SELECT NORDEN, CODART FROM PRODUCCION"),
                                     dao::RecordsetType::Snapshot);
        QList<QPair<QString, QString>> ordenes;
        for (; !rs->eof(); rs->MoveNext())
            ordenes.append({rs->value(0).toString(), rs->value(1).toString()});
        rs->Close();
        for (const auto &[orden, escandallo] : ordenes)
            base.Execute(QStringLiteral("UPDATE PRODUCCION SET TOTALOBRA = ?, TOTALPRIMA = ? WHERE NORDEN = ?"),
                         {SumaManoObra(orden), SumaMateriaPrima(escandallo), orden});
        trabajo.commit();
    } catch (const dao::Error &) {
    }
}

void RellenaLineasProduccion()
{
    const dao::DatabaseRef bills = escandallos();
    if (!BaseProd || !bills)
        return;
    auto ordenes = BaseProd->OpenRecordset(QStringLiteral("SELECT NORDEN, CODART FROM PRODUCCION ORDER BY NORDEN"),
                                           dao::RecordsetType::Snapshot);
    for (; !ordenes->eof(); ordenes->MoveNext()) {
        const QString orden = ordenes->value(0).toString();
        auto haceArticulo = [&](const QString &a) {
            auto b = bills->OpenRecordset(QStringLiteral("SELECT ESCANCODIGO FROM ESCANTABLA WHERE ESCANCODARTI = ?"),
                                          dao::RecordsetType::Snapshot, {a});
            return !b->eof();
        };
        qint64 linea = 0; // 64-bit: no order's lines are cut short
        auto rs = bills->OpenRecordset(
            QStringLiteral("SELECT * FROM ESCANLINEAS WHERE ESCANLINEACODIGO = ? ORDER BY ESCANLINEACODART"),
            dao::RecordsetType::Snapshot, {ordenes->value(1)});
        for (; !rs->eof(); rs->MoveNext()) {
            ++linea;
            const QString articulo = rs->value("ESCANLINEACODART").toString();
            BaseProd->Execute(
                QStringLiteral("INSERT INTO PRODUCCIONLINEAS (PROLINEASORDEN, PROLINEASNUMLI, PROLINEASCODARTI, "
                               "PROLINEASESCAN, PROLINEASDES, PROLINEASUNI, PROLINEASPRECIO, PROLINEASIMPORTE, "
                               "PROLINASALMACEN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {orden, double(linea), articulo, haceArticulo(articulo) ? QStringLiteral("1") : QStringLiteral("0"),
                 rs->value("ESCANLINEADESART"), numero(rs->value("ESCANLINEAUNIDAD")),
                 numero(rs->value("ESCANLINEAPRECIO")), numero(rs->value("ESCANLINEASUBTOT")),
                 rs->value("ESCANLINEACODALMA")});
        }
        rs->Close();
    }
    ordenes->Close();
    cierraPropia(bills);
}

double SumaMateriaPrima(const QString &escandallo)
{
    const dao::DatabaseRef bills = escandallos();
    if (!bills)
        return 0;
    double s = 0;
    try {
        auto rs = bills->OpenRecordset(
            QStringLiteral("SELECT SUM(ESCANLINEAUNIDAD * ESCANLINEAPRECIO) FROM ESCANLINEAS WHERE ESCANLINEACODIGO = ?"),
            dao::RecordsetType::Snapshot, {escandallo});
        s = rs->eof() ? 0 : numero(rs->value(0));
        rs->Close();
    } catch (const dao::Error &) {
    }
    cierraPropia(bills);
    return s;
}

double SumaManoObra(const QString &orden)
{
    if (!BaseProd || !BaseProd->isOpen())
        return 0;
    try {
        auto rs = BaseProd->OpenRecordset(QStringLiteral("SELECT SUM(IMPORTE) FROM OPERCOD WHERE NORDEN = ?"),
                                          dao::RecordsetType::Snapshot, {orden});
        const double s = rs->eof() ? 0 : numero(rs->value(0));
        rs->Close();
        return s;
    } catch (const dao::Error &) {
        return 0;
    }
}

} // namespace torvex::data
