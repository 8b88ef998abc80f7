// The files as the modules build them: every layout against the stored file,
// facts about the layouts written down independently, and the row rules.
#include "ModulosMaestros.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Presupuestos.h"
#include "data/maestros/PresupuestosTemporal.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Field.h"
#include "platform/dao/Index.h"
#include "platform/dao/TableDef.h"

#include <QFileInfo>

#include <map>

namespace torvex::data::test {

using dao::FieldType;

namespace {

dao::DatabaseRef abreFichero(const QString &modulo)
{
    return EspacioTrabajo().OpenDatabase(ModuloLlamado(modulo).ruta(), dao::OpenMode::Shared);
}

} // namespace

TEST_F(EmpresaNueva, CadaFicheroCreadoConcuerdaConSuDisposicion)
{
    for (const auto &m : Modulos()) {
        SCOPED_TRACE(m.nombre.toStdString());
        m.crea();
        // Under the exact name its create gives it.
        ASSERT_TRUE(QFileInfo::exists(m.ruta()));
        dao::DatabaseRef db = EspacioTrabajo().OpenDatabase(m.ruta(), dao::OpenMode::Shared);
        EXPECT_EQ(DiferenciasConEsquema(*db, m.esquema()), QStringList());
        int tablas = 0;
        for (const auto &td : db->TableDefs()) {
            EXPECT_EQ(td->recordCount(), 0) << td->name().toStdString();
            ++tablas;
        }
        EXPECT_EQ(tablas, int(m.esquema().size()));
        db->Close();
    }
    // Nothing else was left in the company folder (no half-built or temporary files).
    EXPECT_EQ(FicherosBajo(carpeta_),
              QStringList({"ALMACENES.MDB", "ARTICULOS.MDB", "Clientes.mdb", "ESCANDALLOS.MDB", "FABRICANTES.MDB",
                           "FAMILIAS DE ARTICULOS.MDB", "Presupuestos2026.MDB", "PresupuestosTemporal ADMIN 2026.MDB",
                           "REPRESENTANTES DE EMPRESA.MDB", "TIPOS DE CLIENTES.MDB"}));
}

// Facts taken one by one from the layouts as they were given, so that a slip
// in the layout data does not pass for agreement.
TEST_F(EmpresaNueva, LosFicherosTienenLosCamposEIndicesDados)
{
    struct Cuenta {
        const char *modulo, *tabla;
        int campos;
    };
    const Cuenta cuentas[] = {
        {"Almacenes", "ALMACEN", 9},         {"Fabricantes", "FABRICA", 4},
        {"Familias", "FAMI", 6},             {"Articulos", "ArticulosTabla", 86},
        {"Clientes", "ClientesTabla", 53},   {"Clientes", "CLIDIRENVIOS", 8},
        {"Clientes", "CLIBANCOSDISP", 8},    {"Clientes", "clientescyctabla", 16},
        {"Clientes", "TarifasCliente", 8},   {"TiposCliente", "TIPOCLI", 2},
        {"TiposCliente", "TIPOFAMICLI", 4},  {"TiposCliente", "TIPOARTICLI", 9},
        {"Representantes", "REPTABLA", 17},  {"Representantes", "REPRENFAMICLI", 4},
        {"Representantes", "REPRENARTICLI", 4}, {"Representantes", "TCARTICLI", 4},
        {"Representantes", "OBJETIVO", 5},   {"Representantes", "PermisosRep", 5},
        {"Telefonos", "TELEFON", 6},         {"Escandallos", "ESCANTABLA", 11},
        {"Escandallos", "ESCANLINEAS", 8},   {"Presupuestos", "PresupuestoTabla", 84},
        {"Presupuestos", "PresupuestoLineas", 47}, {"PresupuestosTemporal", "PresupuestoTabla", 81},
        {"PresupuestosTemporal", "PresupuestoLineas", 42},
    };
    struct Muestra {
        const char *modulo, *tabla;
        int posicion;
        const char *campo; // exact letter case
        FieldType tipo;
        int tamano;
    };
    const Muestra muestras[] = {
        {"Almacenes", "ALMACEN", 0, "ALMCODIGO", FieldType::Text, 4},
        {"Almacenes", "ALMACEN", 8, "ALMMATERVEN", FieldType::Text, 1},
        {"Fabricantes", "FABRICA", 3, "FABIMAGEN", FieldType::Memo, 0},
        {"Familias", "FAMI", 4, "famipublic", FieldType::Text, 1},
        {"Familias", "FAMI", 5, "FAMIECOMERCE", FieldType::Text, 4},
        {"Articulos", "ArticulosTabla", 9, "UltCompra", FieldType::Text, 10},
        {"Articulos", "ArticulosTabla", 21, "TarifaPrecioVenta1", FieldType::Double, 0},
        {"Articulos", "ArticulosTabla", 32, "TarifaPrecioVenta12", FieldType::Double, 0},
        {"Articulos", "ArticulosTabla", 62, "CampoUsuario1", FieldType::Memo, 0},
        {"Articulos", "ArticulosTabla", 84, "ARTIMENSAJECODIGOBARRAS", FieldType::Text, 25},
        {"Articulos", "ArticulosTabla", 85, "DescripcionCodigoBarras", FieldType::Text, 50},
        {"Clientes", "ClientesTabla", 4, "CliPGC", FieldType::Double, 0},
        {"Clientes", "ClientesTabla", 37, "AvisosPedido", FieldType::Memo, 0},
        {"Clientes", "ClientesTabla", 52, "CliMaximoFactura", FieldType::Double, 0},
        {"Clientes", "clientescyctabla", 13, "clientescyccausa", FieldType::Memo, 0},
        {"Clientes", "clientescyctabla", 15, "clientescylineas", FieldType::Double, 0},
        {"Representantes", "REPTABLA", 15, "REPPASSWORD", FieldType::Text, 128},
        {"Representantes", "REPTABLA", 16, "REPTIPOREPRES", FieldType::Text, 1},
        {"Representantes", "REPRENFAMICLI", 3, "REPRENFAMIDESCUEN", FieldType::Double, 0},
        {"Representantes", "REPRENARTICLI", 3, "REPRENARTIDESCUEN", FieldType::Double, 0},
        {"Representantes", "TCARTICLI", 1, "TCARTIARTI", FieldType::Text, 10},
        {"Representantes", "TCARTICLI", 3, "TCARTIDESCUEN", FieldType::Double, 0},
        {"Representantes", "OBJETIVO", 4, "COMOBJETIVO", FieldType::Double, 0},
        {"Representantes", "PermisosRep", 4, "MAXDESCUENTO", FieldType::Double, 0},
        {"Telefonos", "TELEFON", 5, "TELECONTACTO", FieldType::Text, 35},
        {"Escandallos", "ESCANLINEAS", 6, "ESCANLINEATIPO", FieldType::Text, 1},
        {"Presupuestos", "PresupuestoTabla", 12, "PRECOMNumFPAGO", FieldType::Text, 4},
        {"Presupuestos", "PresupuestoTabla", 83, "PRECOMNumeroArqueo", FieldType::Double, 0},
        {"Presupuestos", "PresupuestoLineas", 24, "PRECOM2Inicio", FieldType::Date, 0},
        {"Presupuestos", "PresupuestoLineas", 46, "PRECOM2ImporteOferta", FieldType::Double, 0},
        {"PresupuestosTemporal", "PresupuestoTabla", 80, "PRECOMCampoLibreMemo5", FieldType::Memo, 0},
        {"PresupuestosTemporal", "PresupuestoLineas", 41, "PRECOM2UnidadesReales", FieldType::Double, 0},
    };
    struct Clave {
        const char *modulo, *tabla, *indice;
        QStringList campos;
        bool primario;
    };
    const Clave claves[] = {
        {"Almacenes", "ALMACEN", "ALMACENINDICE", {"ALMCODIGO"}, true},
        {"Fabricantes", "FABRICA", "FABINDICE", {"FABCODIGO"}, true},
        {"Fabricantes", "FABRICA", "FABINDICEalf", {"FABDESCRIPCION"}, false},
        {"Familias", "FAMI", "FAMIINDICE", {"FAMICODIGO"}, true},
        {"Familias", "FAMI", "FAMIINDICEALF", {"FAMIDESCRIPCION"}, false},
        {"Articulos", "ArticulosTabla", "ArtCodigoIndice", {"ArtCodigo"}, true},
        {"Articulos", "ArticulosTabla", "ArtCodigoAltIndice", {"CodigoAlternativo"}, false},
        {"Articulos", "ArticulosTabla", "ArtDescripcionIndice", {"Descripcion"}, false},
        {"Clientes", "ClientesTabla", "CliCodigoIndice", {"CliCodigo"}, true},
        {"Clientes", "ClientesTabla", "CliNombreIndice", {"CliNombre"}, false},
        {"Clientes", "ClientesTabla", "CliNifIndice", {"CliCif"}, false},
        {"Clientes", "CLIDIRENVIOS", "CLIEVNIOSINDICE", {"CLIENVICODIGO", "CLIENVIDIRECCION"}, true},
        {"Clientes", "CLIBANCOSDISP", "CLIBANCOSINDICE", {"CLIBANCOSCODIGO", "CLIBANCOSCUENTA"}, true},
        {"Clientes", "clientescyctabla", "clientescyccodigoindice",
         {"clientescycarticulo", "clientescyccliente", "clientescylineas"}, true},
        {"Clientes", "TarifasCliente", "TariIndice", {"TariCodCliente", "TariCodArticul"}, true},
        {"TiposCliente", "TIPOCLI", "TIPOINDICE", {"TIPOCODIGO"}, true},
        {"TiposCliente", "TIPOCLI", "TIPOINDICEalf", {"TIPODESCRIPCION"}, false},
        {"TiposCliente", "TIPOFAMICLI", "TIPOFAMIINDICE", {"TIPOFAMICODIGO", "TIPOFAMILINEA"}, true},
        {"TiposCliente", "TIPOARTICLI", "TIPOARTIINDICE", {"TIPOARTICODIGO", "TIPOARTIARTI"}, true},
        {"Representantes", "REPTABLA", "REPINDICE", {"REPCODIGO"}, true},
        {"Representantes", "REPTABLA", "REPINDICEALF", {"REPDESCRI"}, false},
        {"Representantes", "REPRENFAMICLI", "REPRENFAMIINDICE", {"REPRENFAMICODIGO", "REPRENFAMILINEA"}, true},
        {"Representantes", "REPRENARTICLI", "REPRENARTIINDICE", {"REPRENARTICODIGO", "REPRENARTIARTI"}, true},
        {"Representantes", "TCARTICLI", "TCARTIINDICE", {"TCARTICODIGO", "TCARTIARTI"}, true},
        {"Representantes", "OBJETIVO", "OBJETIVOINDEX", {"CODOBJETIVO", "TRAMOOBJETIVO"}, true},
        {"Representantes", "PermisosRep", "PERMISOSINDICE", {"USUARIO"}, true},
        {"Telefonos", "TELEFON", "TELEINDICE", {"TELECODIGOEMPRESA", "TELECODIGO", "TELETELEFONO"}, true},
        {"Telefonos", "TELEFON", "TELEINDICETELEF", {"TELECODIGOEMPRESA", "TELETELEFONO"}, false},
        {"Escandallos", "ESCANTABLA", "ESCANINDICENUM", {"ESCANCODIGO"}, true},
        {"Escandallos", "ESCANTABLA", "ESCANINDICEALF", {"ESCANDESCRI"}, false},
        {"Escandallos", "ESCANLINEAS", "ESCANLINEAINDICENUM", {"ESCANLINEACODIGO", "ESCANLINEACODART"}, true},
        {"Presupuestos", "PresupuestoTabla", "PresupuestoNumIndice", {"PRECOMNumero", "PRECOMCanal"}, true},
        {"Presupuestos", "PresupuestoTabla", "PresupuestoFechaIndice", {"PRECOMFecha"}, false},
        {"Presupuestos", "PresupuestoTabla", "PresupuestoClienteIndice", {"PRECOMNumcli"}, false},
        {"Presupuestos", "PresupuestoLineas", "PresupuestoLineaIndice",
         {"PRECOM2Numero", "PRECOM2Linea", "PRECOM2Canal"}, true},
        {"PresupuestosTemporal", "PresupuestoTabla", "PresupuestoNumIndice", {"PRECOMNumero", "PRECOMCanal"}, true},
        {"PresupuestosTemporal", "PresupuestoLineas", "PresupuestoLineaIndice",
         {"PRECOM2Numero", "PRECOM2Linea", "PRECOM2Canal"}, true},
    };

    for (const auto &m : Modulos())
        m.crea();
    for (const auto &c : cuentas) {
        SCOPED_TRACE(std::string(c.modulo) + "." + c.tabla);
        dao::DatabaseRef db = abreFichero(c.modulo);
        EXPECT_EQ(db->TableDefs()[c.tabla]->Fields().count(), c.campos);
        db->Close();
    }
    for (const auto &s : muestras) {
        SCOPED_TRACE(std::string(s.modulo) + "." + s.campo);
        dao::DatabaseRef db = abreFichero(s.modulo);
        const dao::FieldPtr &f = db->TableDefs()[s.tabla]->Fields()[s.posicion];
        EXPECT_EQ(f->name(), QString::fromLatin1(s.campo));
        EXPECT_EQ(f->type(), s.tipo);
        if (s.tipo == FieldType::Text) {
            EXPECT_EQ(f->size(), s.tamano);
        }
        db->Close();
    }
    for (const auto &k : claves) {
        SCOPED_TRACE(std::string(k.modulo) + "." + k.indice);
        dao::DatabaseRef db = abreFichero(k.modulo);
        const auto &indices = db->TableDefs()[k.tabla]->Indexes();
        ASSERT_TRUE(indices.contains(k.indice));
        const dao::IndexPtr &idx = indices[k.indice];
        EXPECT_EQ(idx->name(), QString::fromLatin1(k.indice));
        EXPECT_EQ(idx->fieldNames(), k.campos);
        EXPECT_EQ(idx->primary(), k.primario);
        EXPECT_EQ(idx->unique(), k.primario);
        db->Close();
    }

    // The articles' mix of types, and the customers' table made under its lower-case name.
    dao::DatabaseRef art = abreFichero("Articulos");
    std::map<FieldType, int> tipos;
    for (const auto &f : art->TableDefs()["ArticulosTabla"]->Fields())
        ++tipos[f->type()];
    EXPECT_EQ(tipos[FieldType::Double], 34);
    EXPECT_EQ(tipos[FieldType::Text], 41);
    EXPECT_EQ(tipos[FieldType::Memo], 11);
    art->Close();
    dao::DatabaseRef cli = abreFichero("Clientes");
    EXPECT_EQ(cli->TableDefs()[3]->name(), QStringLiteral("clientescyctabla"));
    cli->Close();
}

// In every table: an unset Double reads 0 (Null where its layout gives it no
// default), an unset text Null, every text
// takes the empty text, the primary key refuses a second row and a row that
// differs in the last key field is accepted.
TEST_F(EmpresaNueva, LasFilasSiguenLaReglaDelFicheroYLaClavePrimaria)
{
    AbreTodo();
    for (const auto &m : Modulos()) {
        for (const auto &h : m.recordsets) {
            SCOPED_TRACE((m.nombre + "." + h.tabla).toStdString());
            const TablaEsquema *t = nullptr;
            for (const auto &e : m.esquema())
                t = e.nombre.compare(h.tabla, Qt::CaseInsensitive) == 0 ? &e : t;
            ASSERT_NE(t, nullptr);
            const IndiceEsquema &clave = t->indices.front();
            ASSERT_TRUE(clave.primario);
            auto valorClave = [&](const QString &campo, int n) -> QVariant {
                return t->campo(campo)->tipo == FieldType::Double ? QVariant(900.0 + n) : QVariant("Z" + QString::number(n));
            };
            dao::Recordset &rs = **h.rs;
            QVariantList primera;
            auto anade = [&](int ultimo) {
                rs.AddNew();
                for (int i = 0; i < clave.campos.size(); ++i)
                    rs.setValue(clave.campos[i], valorClave(clave.campos[i], i == clave.campos.size() - 1 ? ultimo : 0));
                rs.Update();
            };
            for (const auto &c : clave.campos)
                primera << valorClave(c, 0);

            anade(0);
            EXPECT_DAO_ERROR(anade(0), dao::err::DuplicateKey);
            try { rs.CancelUpdate(); } catch (const dao::Error &) {}
            anade(1);

            rs.setIndex(clave.nombre);
            rs.Seek("=", primera);
            ASSERT_FALSE(rs.noMatch());
            for (const auto &c : t->campos) {
                if (clave.campos.contains(c.nombre))
                    continue;
                // A layout may take the default away: the number then reads Null.
                if (c.tipo == FieldType::Double && !(c.defecto && c.defecto->isEmpty())) {
                    EXPECT_EQ(rs.value(c.nombre), QVariant(0.0)) << c.nombre.toStdString();
                }
                else
                    EXPECT_TRUE(rs.value(c.nombre).isNull()) << c.nombre.toStdString();
            }
            rs.Edit();
            for (const auto &c : t->campos) {
                if (dao::isText(c.tipo) && !clave.campos.contains(c.nombre))
                    rs.setValue(c.nombre, QString(""));
            }
            rs.Update();
            rs.Seek("=", primera);
            for (const auto &c : t->campos) {
                if (dao::isText(c.tipo) && !clave.campos.contains(c.nombre)) {
                    EXPECT_EQ(rs.value(c.nombre), QVariant(QString(""))) << c.nombre.toStdString();
                }
            }
        }
    }
}

// Readers name tables, fields and indexes in other letter cases.
TEST_F(EmpresaNueva, LosNombresSeEncuentranEnCualquierCaja)
{
    AbreTodo();
    struct Caso {
        dao::RecordsetRef *rs;
        const char *indice, *campo;
        int posicion;
    };
    const Caso casos[] = {
        {&RsArticulosTabla, "ARTCODIGOINDICE", "cuentaventas", 57},
        {&RsArticulosTabla, "ARTCODIGOINDICE", "TIPOMATERIAPRIMA", 38},
        {&RsPresupuestoTabla, "presupuestonumindice", "PRECOMNumfpago", 12},
        {&RsPresupuestoTabla, "PresupuestoNumIndice", "PRECOMGastosFinancierosimp", 42},
        {&RsPresupuestoLineas, "PRESUPUESTOLineaIndice", "precom2canal", 23},
        {&RsPresupuestoLineasTemporal, "PRESUPUESTOLineaIndice", "PRECOM2UNIDADESREALES", 41},
        {&RsclientescycTabla, "CLIENTESCYCCODIGOINDICE", "CLIENTESCYLINEAS", 15},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        (*c.rs)->setIndex(c.indice);
        EXPECT_EQ((*c.rs)->index().compare(QString::fromLatin1(c.indice), Qt::CaseInsensitive), 0);
        EXPECT_EQ((*c.rs)->fieldIndex(QString::fromLatin1(c.campo)), c.posicion);
    }
    // SQL names the line table in capitals.
    EXPECT_EQ(BasePresupuestos->OpenRecordset("SELECT COUNT(*) FROM PRESUPUESTOLINEAS", dao::RecordsetType::Snapshot)
                  ->value(0)
                  .toInt(),
              0);
    // The year's file and the user's copy are open side by side, sharing nothing.
    EXPECT_FALSE(BasePresupuestos == BasePresupuestosTemporal);
    EXPECT_FALSE(RsPresupuestoTabla == RsPresupuestoTablaTemporal);
}

} // namespace torvex::data::test
