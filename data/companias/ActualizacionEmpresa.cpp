#include "data/companias/ActualizacionEmpresa.h"

#include "data/ModuloFichero.h"
#include "data/companias/AjustesEmpresa.h"
#include "data/companias/Comisiones.h"
#include "data/companias/Ecommerce.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Modelo300.h"
#include "data/companias/Operaciones.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/companias/Empresas.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Presupuestos.h"
#include "data/maestros/Representantes.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "data/sesion/ClaveTienda.h"
#include "platform/core/Claves.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/UnitOfWork.h"

#include <QCursor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <functional>
#include <tuple>
#include <vector>

namespace torvex::data {

using dao::DatabaseRef;
using dao::FieldType;
using dao::RecordsetRef;

namespace {

struct CampoNuevo {
    QString nombre;
    FieldType tipo;
    std::optional<int> tamano = std::nullopt;
};

// A group of fields of one table, added together when its first is missing.
struct Grupo {
    QString tabla;
    DatabaseRef *base;
    RecordsetRef *rs;
    std::vector<CampoNuevo> campos;
    std::function<bool()> despues = {};
    bool reabre = true; // the representatives group is reopened by its follow-up
    // Whether the follow-up is still to do although the fields are there (a
    // run that failed after adding them): it runs again then.
    std::function<bool()> pendiente = {};
    // Rows the new fields need, written in the same unit of work.
    std::function<void(const DatabaseRef &)> datos = {};
};

const EsquemaFichero &esquemaMarcador()
{
    static const EsquemaFichero e{
        {"VERSIONESQUEMA",
         {{"EJERCICIO", FieldType::Text, 4}, {"NIVEL", FieldType::Double}},
         {{"VERSIONINDICE", {"EJERCICIO"}, true, true}}},
    };
    return e;
}

bool abierta(const DatabaseRef &b)
{
    return b.isSet() && b->isOpen();
}

RecordsetRef abreTabla(const DatabaseRef &base, const QString &tabla)
{
    auto rs = base->OpenRecordset(tabla, dao::RecordsetType::Table);
    rs->setLockEdits(false);
    return rs;
}

void cierra(RecordsetRef &rs)
{
    try {
        if (rs.isSet())
            rs->Close();
    } catch (const dao::Error &) {
    }
}

std::vector<CampoNuevo> libresCompra(const QString &prefijo)
{
    std::vector<CampoNuevo> c;
    for (int n = 1; n <= 5; ++n)
        c.push_back({prefijo + QStringLiteral("CampoLibreTexto%1").arg(n), FieldType::Text, 35});
    for (int n = 1; n <= 5; ++n)
        c.push_back({prefijo + QStringLiteral("CampoLibreDouble%1").arg(n), FieldType::Double});
    for (int n = 1; n <= 5; ++n)
        c.push_back({prefijo + QStringLiteral("CampoLibreMemo%1").arg(n), FieldType::Memo});
    return c;
}

// Adds a group in one unit of work: every field of it, or none.
bool agregaGrupo(const Grupo &g)
{
    bool presente = false;
    try {
        presente = g.rs->isSet() && (*g.rs)->isOpen() && (*g.rs)->hasField(g.campos.front().nombre);
    } catch (const dao::Error &) {
    }
    if (presente) {
        bool falta = false;
        try {
            falta = g.despues && g.pendiente && g.pendiente();
        } catch (const dao::Error &) {
            falta = true;
        }
        return falta ? g.despues() : true;
    }
    if (!abierta(*g.base))
        return false;
    bool bien = true;
    cierra(*g.rs);
    try {
        dao::UnitOfWork trabajo(*g.base);
        auto def = (*g.base)->TableDefs()[g.tabla];
        for (const CampoNuevo &c : g.campos)
            ActualizacionEmpresa::ModificaCampo(*def, QStringLiteral("APPEND"), c.nombre, c.tipo, c.tamano);
        auto comprobada = (*g.base)->TableDefs()[g.tabla];
        for (const CampoNuevo &c : g.campos)
            if (!comprobada->Fields().contains(c.nombre))
                throw dao::Error(dao::err::InvalidOperation, c.nombre);
        if (g.datos)
            g.datos(*g.base);
        trabajo.commit();
    } catch (const dao::Error &) {
        bien = false;
    }
    if (g.reabre) {
        try {
            *g.rs = abreTabla(*g.base, g.tabla);
        } catch (const dao::Error &) {
            bien = false;
        }
    }
    if (bien && g.despues)
        bien = g.despues();
    return bien;
}

class Avance {
public:
    explicit Avance(ProgresoActualizacion *p) : p_(p) {}
    void caption(const QString &t)
    {
        if (p_)
            p_->Caption(t);
    }
    void suma(double paso)
    {
        if (p_)
            p_->FijaAncho(float(float(p_->Ancho()) + float(paso)));
    }
    void fija(double ancho)
    {
        if (p_)
            p_->FijaAncho(ancho);
    }

private:
    ProgresoActualizacion *p_;
};


// The four sales document kinds: database, recordsets and prefixes.
struct Clase {
    DatabaseRef *base;
    RecordsetRef *cabecera;
    RecordsetRef *lineas;
    const char *tablaCabecera;
    const char *tablaLineas;
    const char *prefijo;
    const char *prefijoLineas;
    const char *indiceNumero;
    const char *indiceLineas;
};

const Clase clases[] = {
    {&BasePresupuestos, &RsPresupuestoTabla, &RsPresupuestoLineas, "PresupuestoTabla", "PresupuestoLineas", "PRECOM",
     "PRECOM2", "PresupuestoNumIndice", "PresupuestoLineaIndice"},
    {&BasePedidos, &TablaPedidos, &LineasPedidos, "PedidosTabla", "PEDIDOSLineas", "PEDIDOS", "PEDIDOS2",
     "PedidosNumIndice", "PedidosLineaIndice"},
    {&BaseAlbaranes, &TablaAlbaranes, &LineasAlbaranes, "AlbaranesTabla", "ALBARANESLineas", "ALBARAN", "ALBARAN2",
     "AlbaranesNumIndice", "ALBARANESLineaIndice"},
    {&BaseFacturas, &TablaFacturas, &LineasFacturas, "FacturaTabla", "FACTURASLineas", "FACTURA", "FACTURAS2",
     "FacturaNumIndice", "FACTURASLineaIndice"},
};

struct Sufijo {
    QString sufijo;
    FieldType tipo;
    std::optional<int> tamano = std::nullopt;
};

std::vector<Sufijo> numerados(const QString &base, int hasta, FieldType tipo, std::optional<int> tamano = std::nullopt)
{
    std::vector<Sufijo> v;
    for (int n = 1; n <= hasta; ++n)
        v.push_back({base + QString::number(n), tipo, tamano});
    return v;
}

void creaIndice(dao::TableDef &def, const QString &nombre, const QStringList &campos, bool primario)
{
    auto ix = def.CreateIndex(nombre);
    ix->setPrimary(primario);
    ix->setUnique(primario);
    for (const QString &c : campos)
        ix->Fields().Append(ix->CreateField(c));
    def.Indexes().Append(ix);
}

// The series joins the keys of a kind: the header's number index and the
// line index are made again with it, in the caller's unit of work, so a
// failure leaves the old keys in place.
void claveCanal(const Clase &c)
{
    const QString p = QString::fromLatin1(c.prefijo);
    const QString q = QString::fromLatin1(c.prefijoLineas);
    DatabaseRef &db = *c.base;
    auto cab = db->TableDefs()[QString::fromLatin1(c.tablaCabecera)];
    auto lin = db->TableDefs()[QString::fromLatin1(c.tablaLineas)];
    if (cab->Indexes().contains(QString::fromLatin1(c.indiceNumero)))
        cab->Indexes().Delete(QString::fromLatin1(c.indiceNumero));
    if (lin->Indexes().count() > 0)
        lin->Indexes().Delete(lin->Indexes()[0]->name());
    // A key field cannot stay empty: headers without a series get "00" too.
    db->Execute(QStringLiteral("UPDATE %1 SET %2Canal = '00' WHERE %2Canal IS NULL").arg(QString::fromLatin1(c.tablaCabecera), p));
    creaIndice(*cab, QString::fromLatin1(c.indiceNumero), {p + "Numero", p + "Canal"}, true);
    db->Execute(QStringLiteral("UPDATE %1 SET %2Canal = '00' WHERE %2Canal IS NULL").arg(QString::fromLatin1(c.tablaLineas), q));
    creaIndice(*lin, QString::fromLatin1(c.indiceLineas), {q + "Numero", q + "Linea", q + "Canal"}, true);
}

// Adds one group of fields to the four kinds' headers or lines, all in one
// unit of work over the four files.
bool agregaFamilia(bool lineas, const std::vector<Sufijo> &grupo, bool conClaves = false)
{
    bool falta = false;
    for (const Clase &c : clases) {
        RecordsetRef &rs = lineas ? *c.lineas : *c.cabecera;
        const QString campo = QString::fromLatin1(lineas ? c.prefijoLineas : c.prefijo) + grupo.front().sufijo;
        try {
            falta = falta || !(rs.isSet() && rs->isOpen() && rs->hasField(campo));
        } catch (const dao::Error &) {
            falta = true;
        }
    }
    if (!falta)
        return true;
    std::vector<DatabaseRef> bases;
    for (const Clase &c : clases) {
        if (!abierta(*c.base))
            return false;
        bases.push_back(*c.base);
    }
    bool bien = true;
    for (const Clase &c : clases) {
        cierra(lineas ? *c.lineas : *c.cabecera);
        if (conClaves)
            cierra(*c.cabecera);
    }
    try {
        dao::UnitOfWork trabajo(bases);
        for (const Clase &c : clases) {
            const QString tabla = QString::fromLatin1(lineas ? c.tablaLineas : c.tablaCabecera);
            const QString prefijo = QString::fromLatin1(lineas ? c.prefijoLineas : c.prefijo);
            auto def = (*c.base)->TableDefs()[tabla];
            for (const Sufijo &f : grupo)
                ActualizacionEmpresa::ModificaCampo(*def, QStringLiteral("APPEND"), prefijo + f.sufijo, f.tipo, f.tamano);
            def = (*c.base)->TableDefs()[tabla];
            for (const Sufijo &f : grupo)
                if (!def->Fields().contains(prefijo + f.sufijo))
                    throw dao::Error(dao::err::InvalidOperation, prefijo + f.sufijo);
            if (!lineas && grupo.front().sufijo == QStringLiteral("CodigoCaja") && c.base == &BaseAlbaranes
                && !def->Indexes().contains(QStringLiteral("AlbaranesArqueosCierresIndice")))
                creaIndice(*def, QStringLiteral("AlbaranesArqueosCierresIndice"),
                           {"ALBARANCodigoCaja", "ALBARANNumeroAperturaCierre", "ALBARANNumeroArqueo"}, false);
        }
        if (conClaves)
            for (const Clase &c : clases)
                claveCanal(c);
        trabajo.commit();
    } catch (const dao::Error &) {
        bien = false;
    }
    for (const Clase &c : clases) {
        try {
            if (lineas || conClaves)
                *c.lineas = abreTabla(*c.base, QString::fromLatin1(c.tablaLineas));
            if (!lineas || conClaves)
                *c.cabecera = abreTabla(*c.base, QString::fromLatin1(c.tablaCabecera));
        } catch (const dao::Error &) {
            bien = false;
        }
    }
    return bien;
}

// The bank data of each receipt, from the invoice of the open fiscal year it
// came from (same number, date and customer).
void rellenaBancoRecibos(const DatabaseRef &db)
{
    if (!abierta(BaseFacturas))
        throw dao::Error(dao::err::ObjectClosed, QStringLiteral("FacturaTabla"));
    auto recibos = db->OpenRecordset(QStringLiteral("SELECT * FROM ACUCARTERATABLA"), dao::RecordsetType::Dynaset);
    for (; !recibos->eof(); recibos->MoveNext()) {
        const QVariant fecha = recibos->value("ACUCARTERAFECHAFACTURA");
        const QString texto = fecha.isNull() ? QString() : fecha.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        auto factura = BaseFacturas->OpenRecordset(
            QStringLiteral("SELECT FACTURAENTIDAD, FACTURASUCURSAL, FACTURADIGITO, FACTURACC, FACTURANifCliente, "
                           "FACTURACanal FROM FacturaTabla WHERE FACTURANumero = ? AND FACTURAFecha = ? AND "
                           "FACTURANumcli = ?"),
            dao::RecordsetType::Snapshot,
            {recibos->value("ACUCARTERAFACTURA").toDouble(), texto,
             recibos->value("ACUCARTERACODIGOCLIENTE").toString().trimmed()});
        if (!factura->eof()) {
            recibos->Edit();
            const char *destino[] = {"ACUCARTERAENTIDAD", "ACUCARTERASUCURSAL", "ACUCARTERADIGITO",
                                     "ACUCARTERACUENTA", "ACUCARTERANIFCLIENTE", "ACUCARTERACANAL"};
            for (int i = 0; i < 6; ++i)
                recibos->setValue(destino[i], factura->value(i));
            recibos->Update();
        }
        factura->Close();
    }
    recibos->Close();
}

// The barcode text and symbology of the articles that have a barcode.
void rellenaCodigosBarras(const DatabaseRef &db)
{
    auto rs = db->OpenRecordset(QStringLiteral("ArticulosTabla"));
    for (rs->MoveFirst(); !rs->eof(); rs->MoveNext()) {
        const QVariant codigo = rs->value("ARTICULOCODIGODEBARRAS");
        if (codigo.isNull() || codigo.toString().trimmed().isEmpty())
            continue;
        rs->Edit();
        rs->setValue("ARTIMENSAJECODIGOBARRAS", codigo);
        rs->setValue("ARTISIMBOLOGIACODIGOBARRAS", QStringLiteral("10"));
        rs->Update();
    }
    rs->Close();
}

// The bytes of each article's picture file into the article itself.
void traspasaImagenes(const DatabaseRef &db)
{
    auto rs = db->OpenRecordset(QStringLiteral("ArticulosTabla"));
    const int campo = rs->fieldIndex("CampoOleImagen");
    for (rs->MoveFirst(); !rs->eof(); rs->MoveNext()) {
        const QString ruta = rs->value("ImagenArticulo").toString();
        if (ruta.trimmed().isEmpty())
            continue;
        QFile fichero(dao::DBEngine::resolvePath(ruta));
        if (!fichero.open(QIODevice::ReadOnly))
            continue; // a picture that is gone leaves the article as it is
        rs->Edit();
        rs->setValue(campo, QVariant());
        while (!fichero.atEnd())
            rs->AppendChunk(campo, fichero.read(16384));
        rs->Update();
    }
    rs->Close();
}

bool rellenaPreciosTPV()
{
    if (!abierta(BaseArticulos))
        return false;
    if (!RsIVATAB.isSet() || !RsIVATAB->isOpen())
        return false;
    try {
        dao::UnitOfWork trabajo(BaseArticulos);
        auto rs = BaseArticulos->OpenRecordset(
            QStringLiteral("SELECT * FROM ArticulosTabla WHERE (TPVPrecio = 0 OR TPVPrecio is null) AND "
                           "TarifaPrecioVenta7 > 0 AND val(TipoIVA) > 0"),
            dao::RecordsetType::Dynaset);
        RsIVATAB->setIndex(QStringLiteral("INDIVA"));
        for (; !rs->eof(); rs->MoveNext()) {
            const qint64 tipo = qint64(ajustes::NumeroInicial(rs->value("TipoIVA").toString()));
            RsIVATAB->Seek(QStringLiteral("="), {QString::number(tipo)});
            if (RsIVATAB->noMatch() || RsIVATAB->value("TipoIVA").isNull())
                continue;
            const double factor = RsIVATAB->value("TipoIVA").toDouble() / 100 + 1;
            rs->Edit();
            rs->setValue("TPVPrecio", factor * rs->value("TarifaPrecioVenta7").toDouble());
            rs->Update();
        }
        rs->Close();
        trabajo.commit();
        return true;
    } catch (const dao::Error &) {
        return false;
    }
}

} // namespace

QString ActualizacionEmpresa::RutaMarcador()
{
    return RutaEmpresa(QStringLiteral("VERSIONESQUEMA.MDB"));
}

int ActualizacionEmpresa::NivelEsquema()
{
    if (!EsCodigoEmpresaValido(sesion().EmpresaActiva))
        return 0;
    try {
        auto db = dao::DBEngine::instance().workspace(0).OpenDatabase(RutaMarcador());
        auto rs = db->OpenRecordset(QStringLiteral("VERSIONESQUEMA"));
        rs->setIndex(QStringLiteral("VERSIONINDICE"));
        rs->Seek(QStringLiteral("="), {sesion().EjercicioActivo});
        const int nivel = rs->noMatch() ? 0 : int(rs->value("NIVEL").toDouble());
        db->Close();
        return nivel;
    } catch (const dao::Error &) {
        return 0;
    }
}

void ActualizacionEmpresa::FijaNivelEsquema(int nivel)
{
    if (!EsCodigoEmpresaValido(sesion().EmpresaActiva))
        return;
    CreaFichero(RutaMarcador(), esquemaMarcador());
    try {
        auto db = EspacioTrabajo().OpenDatabase(RutaMarcador());
        auto rs = db->OpenRecordset(QStringLiteral("VERSIONESQUEMA"));
        rs->setIndex(QStringLiteral("VERSIONINDICE"));
        rs->Seek(QStringLiteral("="), {sesion().EjercicioActivo});
        if (rs->noMatch()) {
            rs->AddNew();
            rs->setValue("EJERCICIO", sesion().EjercicioActivo);
        } else {
            rs->Edit();
        }
        rs->setValue("NIVEL", nivel);
        rs->Update();
        db->Close();
    } catch (const dao::Error &) {
    }
}

void ActualizacionEmpresa::ModificaCampo(dao::TableDef &tabla, const QString &accion, const QString &nombre,
                                         FieldType tipo, std::optional<int> tamano)
{
    try {
        if (accion == QStringLiteral("APPEND"))
            tabla.Fields().Append(tabla.CreateField(nombre, tipo, tamano.value_or(0)));
        else if (accion == QStringLiteral("DELETE"))
            tabla.Fields().Delete(nombre);
    } catch (const dao::Error &) {
    }
    try {
        const auto &campo = tabla.Fields()[nombre];
        if (campo->type() == FieldType::Double)
            campo->setDefaultValue(0);
        else
            campo->setAllowZeroLength(true);
    } catch (const dao::Error &) {
    }
}

bool ActualizacionEmpresa::ActualizaBDEmpresas(ProgresoActualizacion *progreso)
{
    Avance avance(progreso);
    avance.caption(QStringLiteral(" Actualizando Empresas"));
    avance.suma(642.0 / 4);
    const Grupo g{QStringLiteral("EMP"), &BaseEmpresas, &RsEMP, {}};
    bool bien = true;
    // Each field on its own, as the company table gained them one by one.
    for (const CampoNuevo &c : {CampoNuevo{"EMPCODIGOBARRASPREFIJO", FieldType::Text, 3},
                                CampoNuevo{"EMPCODIGOBARRASEMPRESA", FieldType::Text, 8},
                                CampoNuevo{"EMPLANZARIMPRESIONETIQUETAS", FieldType::Text},
                                CampoNuevo{"PermitirCambiosTerminal", FieldType::Text, 12}}) {
        Grupo uno = g;
        uno.campos = {c};
        bien = agregaGrupo(uno) && bien;
    }
    avance.fija(642);
    return bien;
}

bool ActualizacionEmpresa::CreaTablaPermisosRep()
{
    CierraBDRepresentantes();
    bool bien = true;
    try {
        const QString ruta = RutaEmpresa(QStringLiteral("REPRESENTANTES DE EMPRESA.MDB"));
        auto db = EspacioTrabajo().OpenDatabase(ruta);
        if (!db->TableDefs().contains(QStringLiteral("PermisosRep"))) {
            TablaEsquema t{QStringLiteral("PermisosRep"),
                           {{"USUARIO", FieldType::Text, 4},
                            {"EDITADESCRIPCION", FieldType::Text, 1},
                            {"EDITAPRECIO", FieldType::Text, 1},
                            {"EDITADESCUENTO", FieldType::Text, 1},
                            {"MAXDESCUENTO", FieldType::Double}},
                           {{"PERMISOSINDICE", {"USUARIO"}, true, true}}};
            CompletaTablas(*db, {t});
            if (!db->TableDefs().contains(QStringLiteral("PermisosRep")))
                bien = false;
        }
        db->Close();
    } catch (const dao::Error &) {
        bien = false;
    }
    AbreBDRepresentantes();
    return bien && abierta(BaseRepresentantes);
}

bool ActualizacionEmpresa::ReindexaPeriodicosClientes()
{
    CierraBDClientes();
    bool bien = true;
    try {
        auto db = EspacioTrabajo().OpenDatabase(RutaEmpresa(QStringLiteral("clientes.mdb")), dao::OpenMode::Exclusive);
        try {
            // Numbering and the new key land together: the table is never
            // left without its primary key.
            dao::UnitOfWork trabajo(db);
            {
                auto rs = db->OpenRecordset(QStringLiteral("SELECT clientescyctabla.* FROM clientescyctabla ORDER BY "
                                                           "clientescyctabla.clientescyccliente, "
                                                           "clientescyctabla.clientescycarticulo"),
                                            dao::RecordsetType::Dynaset);
                double contador = 1;
                QString anterior;
                bool primero = true;
                while (!rs->eof()) {
                    const QString cliente = rs->value("clientescyccliente").toString();
                    contador = (!primero && cliente == anterior) ? contador + 1 : 1;
                    primero = false;
                    anterior = cliente;
                    rs->Edit();
                    rs->setValue("clientescylineas", contador);
                    rs->Update();
                    rs->MoveNext();
                }
                rs->Close();
            }
            db->Execute(QStringLiteral("DROP INDEX clientescyccodigoindice ON clientescyctabla"));
            auto def = db->TableDefs()[QStringLiteral("clientescyctabla")];
            auto ix = def->CreateIndex(QStringLiteral("clientescyccodigoindice"));
            ix->setPrimary(true);
            ix->setUnique(true);
            for (const char *f : {"clientescycarticulo", "clientescyccliente", "clientescylineas"})
                ix->Fields().Append(ix->CreateField(QString::fromLatin1(f)));
            def->Indexes().Append(ix);
            trabajo.commit();
        } catch (const dao::Error &) {
            bien = false;
        }
        db->Close();
    } catch (const dao::Error &) {
        bien = false;
    }
    AbreBDClientes();
    return bien;
}

bool ActualizacionEmpresa::CreaTarifasCliente()
{
    if (!abierta(BaseClientes))
        return false;
    try {
        for (const auto &t : BaseClientes->TableDefs())
            if (t->name() == QStringLiteral("TarifasCliente"))
                return true;
        TablaEsquema t{QStringLiteral("TarifasCliente"),
                       {{"TariCodCliente", FieldType::Text, 10},
                        {"TariCodArticul", FieldType::Text, 10},
                        {"TariDesArticul", FieldType::Text, 50}},
                       {{"TariIndice", {"TariCodCliente", "TariCodArticul"}, true, true}}};
        for (int n = 1; n <= 5; ++n)
            t.campos.push_back({QStringLiteral("TariTar%1").arg(n), FieldType::Double});
        CompletaTablas(*BaseClientes, {t});
        return BaseClientes->TableDefs().contains(QStringLiteral("TarifasCliente"));
    } catch (const dao::Error &) {
        return false;
    }
}

bool ActualizacionEmpresa::ActualizaCamposEmpresa(ProgresoActualizacion *progreso)
{
    Avance avance(progreso);
    const double paso = 1930.0 / 16;
    bool bien = true;
    auto grupo = [&](const Grupo &g) { bien = agregaGrupo(g) && bien; };

    avance.caption(QStringLiteral(" Actualizando Representantes"));
    avance.suma(paso);
    grupo({"REPTABLA", &BaseRepresentantes, &RsREPTABLA,
           // The password field holds the one-way form, as a new file's does.
           {{"REPTIPOREPRES", FieldType::Text, 1}, {"REPPASSWORD", FieldType::Text, LongitudClaveCifrada}},
           [] { return CreaTablaPermisosRep(); }, false,
           [] { return !BaseRepresentantes->TableDefs().contains(QStringLiteral("PermisosRep")); }});

    avance.caption(QStringLiteral(" Actualizando Clientes"));
    avance.suma(paso);
    avance.suma(paso);
    for (const CampoNuevo &c : {CampoNuevo{"CliExento", FieldType::Text, 1}, CampoNuevo{"CliExentoIRPF", FieldType::Text, 1},
                                CampoNuevo{"CliTarifaPropia", FieldType::Text, 1},
                                CampoNuevo{"CliCuentaVentas", FieldType::Text, 12},
                                CampoNuevo{"CliMaximoFactura", FieldType::Double}})
        grupo({"ClientesTabla", &BaseClientes, &RsClientesTabla, {c}});
    grupo({"CLIDIRENVIOS", &BaseClientes, &RsCLIDIRENVIOS, {{"CLIENVINOMCOMERCIAL", FieldType::Text, 35}}});
    avance.suma(paso);
    grupo({"clientescycTabla", &BaseClientes, &RsclientescycTabla, {{"clientescylineas", FieldType::Double}},
           [] { return ReindexaPeriodicosClientes(); }, true, [] {
               const auto def = BaseClientes->TableDefs()[QStringLiteral("clientescyctabla")];
               return !def->Indexes()[QStringLiteral("clientescyccodigoindice")]->fieldNames().contains(
                   QStringLiteral("clientescylineas"), Qt::CaseInsensitive);
           }});
    avance.suma(paso);
    bien = CreaTarifasCliente() && bien;

    avance.caption(QStringLiteral(" Actualizando Ciclo de Ventas"));
    avance.suma(paso);
    auto familia = [&](bool lineas, const std::vector<Sufijo> &g, bool claves = false) {
        bien = agregaFamilia(lineas, g, claves) && bien;
    };
    familia(false, {{"Numerosudocu", FieldType::Text, 15}});
    {
        std::vector<Sufijo> g = numerados("CampoLibreTexto", 5, FieldType::Text, 35);
        for (const auto &d : numerados("CampoLibreDouble", 5, FieldType::Double))
            g.push_back(d);
        familia(false, g);
    }
    familia(false, numerados("CampoLibreMemo", 5, FieldType::Memo));
    familia(false, {{"CodigoCaja", FieldType::Text, 4}, {"NumeroAperturaCierre", FieldType::Double},
                    {"NumeroArqueo", FieldType::Double}});
    avance.suma(paso);
    familia(true, {{"Canal", FieldType::Text, 2}}, true);
    {
        std::vector<Sufijo> g = {{"Inicio", FieldType::Date}, {"Fin", FieldType::Date}};
        for (const auto &v : {numerados("LibreTexto", 5, FieldType::Text, 35), numerados("LibreNumero", 5, FieldType::Double),
                              numerados("LibreMemo", 5, FieldType::Memo)})
            g.insert(g.end(), v.begin(), v.end());
        familia(true, g);
    }
    familia(true, {{"UnidadesReales", FieldType::Double}});
    familia(true, {{"PrecioTpv", FieldType::Double}, {"ImporteTpv", FieldType::Double}, {"CodigoOferta", FieldType::Text, 4},
                   {"TipoOferta", FieldType::Text, 1}, {"ImporteOferta", FieldType::Double}});

    avance.caption(QStringLiteral(" Actualizando Formas de Pago"));
    avance.suma(paso);
    grupo({"FORMASPAGO", &BaseFormasPago, &RsFORMASPAGO, {{"OPCIONTRANSFERENCIA", FieldType::Text, 1}}});
    avance.caption(QStringLiteral(" Actualizando Familias"));
    avance.suma(paso);
    grupo({"FAMI", &BaseFamilias, &RsFAMI, {{"FAMIECOMERCE", FieldType::Text, 4}}});
    avance.caption(QStringLiteral(" Actualizando Articulos"));
    avance.suma(paso);
    grupo({"ArticulosTabla", &BaseArticulos, &RsArticulosTabla,
           {{"ARTICODIGOBARRAS", FieldType::Text, 10}, {"ARTIDIGITOCONTROLBARRAS", FieldType::Text, 1},
            {"ARTICULOCODIGODEBARRAS", FieldType::Text, 12}}});
    {
        std::vector<CampoNuevo> libres;
        for (int n = 1; n <= 5; ++n)
            libres.push_back({QStringLiteral("CampoTextoLibre%1").arg(n), FieldType::Text, 35});
        for (int n = 1; n <= 5; ++n)
            libres.push_back({QStringLiteral("CampoNumeroLibre%1").arg(n), FieldType::Double});
        grupo({"ArticulosTabla", &BaseArticulos, &RsArticulosTabla, libres});
    }
    grupo({"ArticulosTabla", &BaseArticulos, &RsArticulosTabla,
           {{"ARTIMENSAJECODIGOBARRAS", FieldType::Text, 25}, {"ARTISIMBOLOGIACODIGOBARRAS", FieldType::Text, 10},
            {"DescripcionCodigoBarras", FieldType::Text, 50}},
           {}, true, {}, rellenaCodigosBarras});
    grupo({"ArticulosTabla", &BaseArticulos, &RsArticulosTabla, {{"CampoOleImagen", FieldType::LongBinary}}, {}, true,
           {}, traspasaImagenes});
    avance.caption(QStringLiteral(" Actualizando Proveedores"));
    avance.suma(paso);
    grupo({"ProveedoresTabla", &BaseProveedores, &RsProveedoresTabla,
           {{"ProvSujetoIrpf", FieldType::Text, 1}, {"ProvPorcenirIrpf", FieldType::Double}}});
    grupo({"ProveedoresTabla", &BaseProveedores, &RsProveedoresTabla,
           {{"ProvEstadoHomologacion", FieldType::Text, 35}, {"ProvProcedimientoHomologacion", FieldType::Text, 35},
            {"ProvNotasHomologacion", FieldType::Memo}}});
    grupo({"ProveedoresTabla", &BaseProveedores, &RsProveedoresTabla, {{"ProvTarifasCompras", FieldType::Text, 1}}});
    avance.caption(QStringLiteral(" Actualizando Comisiones"));
    avance.suma(paso);
    grupo({"COMISIONESTAB", &BaseComisiones, &RsCOMISIONESTAB, {{"COMISIONESDOCUMENTO", FieldType::Text, 4}}});
    bien = ClaveComisionesConSerie() && bien;
    avance.caption(QStringLiteral(" Actualizando Carteras"));
    avance.suma(paso);
    grupo({"ACUCARTERATABLA", &BaseRecibosCartera, &RsACUCARTERATABLA,
           {{"ACUCARTERAENTIDAD", FieldType::Text, 4}, {"ACUCARTERASUCURSAL", FieldType::Text, 4},
            {"ACUCARTERADIGITO", FieldType::Text, 2}, {"ACUCARTERACUENTA", FieldType::Text, 20},
            {"ACUCARTERANIFCLIENTE", FieldType::Text, 12}, {"ACUCARTERANOMBREBANCO", FieldType::Text, 35},
            {"ACUCARTERACANAL", FieldType::Text, 2}},
           {}, true, {}, rellenaBancoRecibos});
    // Receipts written before they carried their side: those of the
    // suppliers' portfolio are taken as purchases, every other as sales.
    grupo({"ACUCARTERATABLA", &BaseRecibosCartera, &RsACUCARTERATABLA, {{"ACUCARTERALADO", FieldType::Text, 1}}, {},
           true, {}, [](const DatabaseRef &db) {
               db->Execute(QStringLiteral("UPDATE ACUCARTERATABLA SET ACUCARTERALADO = CASE WHEN ACUCARTERACODIGO = "
                                          "'0002' THEN 'C' ELSE 'V' END"));
           }});

    avance.caption(QStringLiteral(" Actualizando Albaranes de Compras"));
    avance.suma(paso);
    grupo({"ComprasAlbaranesTabla", &BaseComprasAlbaranes, &RsComprasAlbaranesTabla,
           libresCompra(QStringLiteral("ComprasAlbaran"))});
    avance.caption(QStringLiteral(" Actualizando Facturas de Compras"));
    avance.suma(paso);
    grupo({"ComprasFacturaTabla", &BaseComprasFacturas, &RsComprasFacturaTabla,
           libresCompra(QStringLiteral("ComprasFactura"))});
    avance.caption(QStringLiteral(" Actualizando Pedidos de Compras"));
    avance.suma(paso);
    grupo({"ComprasPedidosTabla", &BaseComprasPedidos, &RsComprasPedidosTabla,
           libresCompra(QStringLiteral("ComprasPedidos"))});
    // The VAT return rows of earlier builds lacked the output VAT by rate;
    // appended, the stored returns keep their figures.
    {
        std::vector<CampoNuevo> iva;
        for (const auto &[raiz, hasta] : {std::pair{"IVAREPBASE", 6}, {"IVAREPPORCEN", 6}, {"IVAREPCUOTA", 6}})
            for (int n = 1; n <= hasta; ++n)
                iva.push_back({QString::fromLatin1(raiz) + QString::number(n), FieldType::Double});
        grupo({"IVATABLA", &BaseModelo300, &RsIVATABLA, iva});
    }
    avance.fija(2575);
    return bien;
}

bool ActualizacionEmpresa::ActualizaValoresDefectoLineas()
{
    bool bien = true;
    for (const Clase &c : clases) {
        if (!abierta(*c.base)) {
            bien = false;
            continue;
        }
        cierra(*c.lineas);
        try {
            dao::UnitOfWork trabajo(*c.base);
            auto def = (*c.base)->TableDefs()[QString::fromLatin1(c.tablaLineas)];
            for (const auto &campo : def->Fields()) {
                if (campo->type() == FieldType::Double) {
                    if (campo->defaultValue().toString() != QStringLiteral("0"))
                        campo->setDefaultValue(0);
                } else if (dao::isText(campo->type()) && !campo->allowZeroLength()) {
                    campo->setAllowZeroLength(true);
                }
            }
            trabajo.commit();
        } catch (const dao::Error &) {
            bien = false;
        }
        try {
            *c.lineas = abreTabla(*c.base, QString::fromLatin1(c.tablaLineas));
        } catch (const dao::Error &) {
            bien = false;
        }
    }
    return bien;
}

bool ActualizacionEmpresa::PonCerosEnlacesLineas()
{
    const std::pair<DatabaseRef *, const char *> lineas[] = {
        {&BasePresupuestos, "PresupuestoLineas PRECOM2"},
        {&BasePedidos, "PEDIDOSLineas PEDIDOS2"},
        {&BaseAlbaranes, "ALBARANESLineas ALBARAN2"},
        {&BaseFacturas, "FACTURASLineas FACTURAS2"},
        {&BaseComprasPedidos, "ComprasPedidosLineas ComprasPedidos2"},
        {&BaseComprasAlbaranes, "COMPRASALBARANESLineas ComprasAlbaran2"},
        {&BaseComprasFacturas, "ComprasFacturasLineas ComprasFacturas2"},
    };
    std::vector<DatabaseRef> bases;
    bool bien = true;
    for (const auto &[base, tabla] : lineas) {
        if (abierta(*base))
            bases.push_back(*base);
        else
            bien = false;
    }
    if (bases.empty())
        return false;
    try {
        dao::UnitOfWork trabajo(bases);
        for (const auto &[base, texto] : lineas) {
            if (!abierta(*base))
                continue;
            const QStringList partes = QString::fromLatin1(texto).split(' ');
            for (const char *enlace : {"DocuViene", "DocuVa"}) {
                const QString campo = partes[1] + QString::fromLatin1(enlace);
                (*base)->Execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL").arg(partes[0], campo));
            }
        }
        trabajo.commit();
    } catch (const dao::Error &) {
        return false;
    }
    return bien;
}

namespace {

// A folder below `padre` in whatever letter case it stands there.
QString subcarpeta(const QString &padre, const QString &nombre)
{
    const QStringList hay = QDir(padre).entryList({nombre}, QDir::Dirs | QDir::NoDotAndDotDot);
    return padre + QLatin1Char('/') + (hay.isEmpty() ? nombre : hay.first());
}

QStringList plantillas(const QString &carpeta)
{
    return QDir(carpeta).entryList({QStringLiteral("*.rpt")}, QDir::Files);
}

// Copies under a temporary name and moves it over the destination, so a
// template there is never left half written; then the source goes.
bool mueve(const QString &origen, const QString &destino)
{
    const QString temporal = destino + QStringLiteral(".tmp-copia");
    QFile::remove(temporal);
    if (!QFile::copy(origen, temporal))
        return false;
    QFile::remove(destino);
    if (!QFile::rename(temporal, destino)) {
        QFile::remove(temporal);
        return false;
    }
    return QFile::remove(origen);
}

} // namespace

bool ActualizacionEmpresa::CopiaInformes(ProgresoActualizacion *progreso)
{
    Avance avance(progreso);
    avance.caption(QStringLiteral(" Copiando informes"));
    const QString programa = CarpetaPrograma();
    const QString informes = subcarpeta(programa, QStringLiteral("Informes"));
    const QString destino =
        plantillas(informes).isEmpty() ? informes : subcarpeta(programa, QStringLiteral("TempInformes"));
    const QString propiosDestino = subcarpeta(destino, QStringLiteral("Propios"));
    QDir().mkpath(propiosDestino);

    bool bien = true;
    for (const QString &f : plantillas(programa)) {
        avance.suma(642.0 / 140);
        bien = mueve(programa + QLatin1Char('/') + f, destino + QLatin1Char('/') + f) && bien;
    }
    const QString propios = subcarpeta(programa, QStringLiteral("propios"));
    for (const QString &f : plantillas(propios))
        bien = mueve(propios + QLatin1Char('/') + f, propiosDestino + QLatin1Char('/') + f) && bien;
    QDir().rmdir(propios); // only when empty
    return bien;
}

bool ActualizacionEmpresa::AmpliaClaveTienda()
{
    const QString tabla = QStringLiteral("ECOMERCETABLA");
    const QString campo = QStringLiteral("ECOMERCEPASSWORD");
    if (!abierta(BaseEcommerce))
        return true; // no shop settings file: nothing to widen
    try {
        if (BaseEcommerce->TableDefs()[tabla]->Fields()[campo]->size() >= LargoClaveTienda)
            return true;
    } catch (const dao::Error &) {
        return false;
    }
    bool bien = true;
    cierra(RsECOMERCETABLA);
    try {
        dao::UnitOfWork trabajo(BaseEcommerce);
        std::vector<std::pair<QVariant, QVariant>> claves;
        {
            RecordsetRef rs = abreTabla(BaseEcommerce, tabla);
            for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
                claves.emplace_back(rs->value("ECOMERCEEMPRESA"), rs->value(campo));
            rs->Close();
        }
        auto def = BaseEcommerce->TableDefs()[tabla];
        def->Fields().Delete(campo);
        def->Fields().Append(def->CreateField(campo, FieldType::Text, LargoClaveTienda));
        BaseEcommerce->TableDefs()[tabla]->Fields()[campo]->setAllowZeroLength(true);
        // The passwords come back in their protected form: older data held them in clear.
        RecordsetRef rs = abreTabla(BaseEcommerce, tabla);
        rs->setIndex(QStringLiteral("ECOMERCEINDICE"));
        for (const auto &[empresa, clave] : claves) {
            if (clave.isNull())
                continue;
            const QString texto = clave.toString();
            QString protegida = texto;
            if (!texto.isEmpty() && !EsClaveTiendaProtegida(texto)) {
                protegida = ProtegeClaveTienda(texto);
                if (protegida.isEmpty())
                    throw dao::Error(dao::err::InvalidOperation, campo);
            }
            rs->Seek(QStringLiteral("="), {empresa});
            if (rs->noMatch())
                continue;
            rs->Edit();
            rs->setValue(campo, protegida);
            rs->Update();
        }
        rs->Close();
        trabajo.commit();
    } catch (const dao::Error &) {
        bien = false;
    }
    try {
        RsECOMERCETABLA = abreTabla(BaseEcommerce, tabla);
    } catch (const dao::Error &) {
        bien = false;
    }
    return bien;
}

bool ActualizacionEmpresa::IndiceImpresionArqueo()
{
    const QString tabla = QStringLiteral("ARQUEOIMPRESION");
    const QString indice = QStringLiteral("IDXIMPRESIONARQUEO");
    if (!abierta(BaseOperaciones))
        return false;
    try {
        if (BaseOperaciones->TableDefs()[tabla]->Indexes().contains(indice))
            return true;
        dao::UnitOfWork trabajo(BaseOperaciones);
        creaIndice(*BaseOperaciones->TableDefs()[tabla], indice, {QStringLiteral("CAJA")}, true);
        trabajo.commit();
        return true;
    } catch (const dao::Error &) {
        return false;
    }
}

namespace {

// The series of the one document of a kind and number in the year's sales
// files; nothing when there is none or more than one.
std::optional<QString> serieDelDocumento(const QString &tipo, double numero)
{
    struct Fichero {
        const char *tipos;
        DatabaseRef *base;
        const char *tabla;
        const char *prefijo;
    };
    static const Fichero ficheros[] = {
        {"PRES", &BasePresupuestos, "PresupuestoTabla", "PRECOM"},
        {"PEDI", &BasePedidos, "PedidosTabla", "PEDIDOS"},
        {"ALBA", &BaseAlbaranes, "AlbaranesTabla", "ALBARAN"},
        // Rows from before the kind was kept are an invoice's.
        {"FACT DEVO ", &BaseFacturas, "FacturaTabla", "FACTURA"},
    };
    for (const Fichero &f : ficheros) {
        if (!QString::fromLatin1(f.tipos).split(u' ').contains(tipo) || !abierta(*f.base))
            continue;
        const QString p = QString::fromLatin1(f.prefijo);
        auto rs = (*f.base)->OpenRecordset(QStringLiteral("SELECT DISTINCT %1Canal FROM %2 WHERE %1Numero = ?")
                                               .arg(p, QString::fromLatin1(f.tabla)),
                                           dao::RecordsetType::Snapshot, {numero});
        std::optional<QString> serie;
        if (rs->recordCount() == 1 && !rs->value(0).toString().trimmed().isEmpty())
            serie = rs->value(0).toString().trimmed();
        rs->Close();
        return serie;
    }
    return std::nullopt;
}

} // namespace

bool ActualizacionEmpresa::ClaveComisionesConSerie()
{
    const QString tabla = QStringLiteral("COMISIONESTAB");
    const QString indice = QStringLiteral("COMIREPINDICE");
    const QString campo = QStringLiteral("COMICANAL");
    if (!abierta(BaseComisiones))
        return false;
    try {
        auto def = BaseComisiones->TableDefs()[tabla];
        if (def->Fields().contains(campo) && def->Indexes().contains(indice)
            && def->Indexes()[indice]->fieldNames().contains(campo, Qt::CaseInsensitive))
            return true;
    } catch (const dao::Error &) {
        return false;
    }
    bool bien = true;
    cierra(RsCOMISIONESTAB);
    try {
        // The documents the rows belong to, looked up before the unit starts:
        // the sales files are only read.
        std::vector<std::tuple<double, QVariant, QString>> series;
        {
            auto rs = BaseComisiones->OpenRecordset(
                QStringLiteral("SELECT DISTINCT COMIDOCUMENTO, COMISIONESDOCUMENTO FROM COMISIONESTAB"),
                dao::RecordsetType::Snapshot);
            for (; !rs->eof(); rs->MoveNext()) {
                const double numero = rs->value(0).toDouble();
                const QString tipo = rs->value(1).toString().trimmed();
                const QString defecto = tipo == QLatin1String("DEVO") ? QStringLiteral("AB") : QStringLiteral("00");
                series.emplace_back(numero, rs->value(1), serieDelDocumento(tipo, numero).value_or(defecto));
            }
            rs->Close();
        }
        dao::UnitOfWork trabajo(BaseComisiones);
        auto def = BaseComisiones->TableDefs()[tabla];
        if (!def->Fields().contains(campo))
            ModificaCampo(*def, QStringLiteral("APPEND"), campo, FieldType::Text, 2);
        for (const auto &[numero, tipo, serie] : series)
            BaseComisiones->Execute(QStringLiteral("UPDATE COMISIONESTAB SET COMICANAL = ? WHERE COMIDOCUMENTO = ? AND "
                                                   "COMISIONESDOCUMENTO IS ? AND (COMICANAL IS NULL OR COMICANAL = '')"),
                                    {serie, numero, tipo});
        def = BaseComisiones->TableDefs()[tabla];
        if (def->Indexes().contains(indice))
            def->Indexes().Delete(indice);
        creaIndice(*def, indice,
                   {QStringLiteral("COMIDOCUMENTO"), QStringLiteral("COMIARTICULO"), QStringLiteral("COMILINEA"),
                    QStringLiteral("COMISIONESDOCUMENTO"), campo},
                   true);
        trabajo.commit();
    } catch (const dao::Error &) {
        bien = false;
    }
    try {
        RsCOMISIONESTAB = abreTabla(BaseComisiones, tabla);
    } catch (const dao::Error &) {
        bien = false;
    }
    return bien;
}

bool ActualizacionEmpresa::Actualiza(ProgresoActualizacion *progreso)
{
    if (NivelEsquema() >= NivelActual)
        return true;
    // Hidden drivers run without a screen: the pointer is the window's.
    const bool conPantalla = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (conPantalla)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    bool bien = ActualizaBDEmpresas(progreso);
    bien = ActualizaCamposEmpresa(progreso) && bien;
    bien = ActualizaValoresDefectoLineas() && bien;
    bien = PonCerosEnlacesLineas() && bien;
    bien = CopiaInformes(progreso) && bien;
    bien = rellenaPreciosTPV() && bien;
    bien = AmpliaClaveTienda() && bien;
    bien = IndiceImpresionArqueo() && bien;
    // Marked only when every step landed: a step that failed (a file held by
    // another workstation, a key that could not be rebuilt) is run again at
    // the next opening instead of being skipped for good.
    if (bien)
        FijaNivelEsquema(NivelActual);
    if (conPantalla)
        QGuiApplication::restoreOverrideCursor();
    return bien;
}

} // namespace torvex::data
