/*
 * Runs the same checks over the three purchase document files, delivery notes, invoices and
 * orders, which share one shape under different names. A static table describes each kind by its
 * functions, global references and names, and most tests loop over it. The fixture closes the
 * databases and points the session to a fresh folder and the year 2026, from which the file paths
 * follow. Each kind has one set of global recordsets, so the open year has to be closed before
 * another is opened.
 */
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Index.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;
using dao::FieldType;

namespace {

// One purchase document kind as the rest of the system sees it.
struct Clase {
    const char *nombre;
    const char *fichero; // base name of the year's file
    void (*crea)();
    void (*abre)();
    void (*cierra)();
    const EsquemaFichero &(*esquema)();
    // These point to the global references themselves, so what the kind's open and close functions
    // do to the globals is seen through them.
    dao::DatabaseRef *base;
    dao::RecordsetRef *cabecera;
    dao::RecordsetRef *lineas;
    const char *tablaCabecera, *tablaLineas;
    // Most field names are built as prefix plus suffix: COMPRASALBARAN with Numero for the header,
    // COMPRASALBARAN2 with Numero for the lines.
    const char *p, *q;      // field prefixes of the header and of the lines
    // Written in full because their letter case does not always follow the prefix:
    // ComprasAlbaranNumerosudocu stands beside the prefix COMPRASALBARAN.
    QStringList enlaces;    // the last five header fields
    const char *indiceNumero, *indiceLineas;
    // A dot separates a table from a field, and a # separates a table from an index.
    QStringList otrosNombres; // names other parts write in another case
};

// The list is built on the first call and handed out by reference. Its rows hold addresses of
// globals and functions, so they stay valid while files are opened and closed.
const std::vector<Clase> &clases()
{
    static const std::vector<Clase> c = {
        {"albaranes", "ComprasAlbaranes", CreaBDComprasAlbaranes, AbreBDComprasAlbaranes, CierraBDComprasAlbaranes,
         EsquemaComprasAlbaranes, &BaseComprasAlbaranes, &RsComprasAlbaranesTabla, &RsCOMPRASALBARANESLineas,
         "ComprasAlbaranesTabla", "COMPRASALBARANESLineas", "COMPRASALBARAN", "COMPRASALBARAN2",
         {"COMPRASALBARANNumeroRecibo", "COMPRASALBARANNumeroPedido", "COMPRASALBARANNumeroPresup",
          "COMPRASALBARANNumeroFactur", "ComprasAlbaranNumerosudocu"},
         "ComprasAlbaranesNumIndice", "COMPRASALBARANESLineaIndice",
         {"COMPRASALBARANESTabla.COMPRASALBARANTipo1", "ComprasAlbaranesLineas.ComprasAlbaran2DocuViene",
          "ComprasAlbaranesLineas#ComprasAlbaranesLineaIndice", "ComprasAlbaranesTabla#comprasalbaranesnumindice"}},
        {"facturas", "ComprasFacturas", CreaBDComprasFacturas, AbreBDComprasFacturas, CierraBDComprasFacturas,
         EsquemaComprasFacturas, &BaseComprasFacturas, &RsComprasFacturaTabla, &RsComprasFacturaSLineas,
         "ComprasFacturaTabla", "ComprasFacturaSLineas", "ComprasFactura", "ComprasFacturaS2",
         {"ComprasFacturaNumeroRecibo", "ComprasFacturaNumeroPedido", "ComprasFacturaNumeroAlbara",
          "ComprasFacturaNumeroPresup", "ComprasFacturaNumerosudocu"},
         "ComprasFacturaNumIndice", "ComprasFacturaSLineaIndice",
         {"ComprasFACTURASLineas.ComprasFACTURAS2Numero", "ComprasFacturasLineas.ComprasFacturas2Canal",
          "ComprasFacturaTabla.ComprasFACTURATipo1", "ComprasFACTURASLineas#ComprasFACTURASLineaIndice"}},
        {"pedidos", "ComprasPedidos", CreaBDComprasPedidos, AbreBDComprasPedidos, CierraBDComprasPedidos,
         EsquemaComprasPedidos, &BaseComprasPedidos, &RsComprasPedidosTabla, &RsComprasPedidosLineas,
         "ComprasPedidosTabla", "ComprasPedidosLineas", "ComprasPedidos", "ComprasPedidos2",
         {"ComprasPedidosNumeroRecibo", "ComprasPedidosNumeroPresup", "ComprasPedidosNumeroAlbara",
          "ComprasPedidosNumeroFactur", "ComprasPEDIDOSNumerosudocu"},
         "ComprasPedidosNumIndice", "ComprasPedidosLineaIndice",
         {"COMPRASPEDIDOSLineas.COMPRASPEDIDOS2Numero", "ComprasPEDIDOSLineas.ComprasPedidos2Linea",
          "ComprasPedidosTabla.ComprasPedidosNumerosudocu", "ComprasPedidosTabla.ComprasPedidosTipo1",
          "ComprasPedidosTabla#COMPRASPedidosNumIndice"}},
    };
    return c;
}

class Compras : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Recordsets left open by an earlier test would still belong to its folder, so they are
        // closed before the session changes.
        CIERRABASES();
        sesion().CarpetaEmpresa = torvex::test::freshDir("compras") + "/";
        sesion().EjercicioActivo = "2026";
    }
    void TearDown() override { CIERRABASES(); }

    // Joins folder, base name, year and extension: ComprasPedidos with 2027 ends in
    // ComprasPedidos2027.MDB. The folder is read from the session at each call, while the year is
    // the argument and not the session's.
    static QString ruta(const Clase &c, const QString &anio = "2026")
    {
        return sesion().CarpetaEmpresa + c.fichero + anio + ".MDB";
    }
    // Closes whatever year is open, makes the file if it is missing and opens it. The session's
    // folder and year decide which file that is, so callers set them first.
    static void abre(const Clase &c)
    {
        c.cierra();
        c.crea();
        c.abre();
    }
    // Stores a header with number, series and date; the other fields keep their defaults. Number
    // and series form the key, and when they repeat, Update throws with the record still pending
    // and the caller has to cancel it.
    static void cabecera(const Clase &c, double numero, const QString &serie, const QString &fecha = "01/01/2026")
    {
        dao::RecordsetRef &rs = *c.cabecera;
        rs->AddNew();
        rs->setValue(QString(c.p) + "Numero", numero);
        rs->setValue(QString(c.p) + "Canal", serie);
        rs->setValue(QString(c.p) + "Fecha", fecha);
        rs->Update();
    }
    // Stores a line with its three key parts. The detail is written as empty text so that it can
    // be told apart from a text never set, which reads as Null.
    static void linea(const Clase &c, double numero, double linea, const QString &serie)
    {
        dao::RecordsetRef &rs = *c.lineas;
        rs->AddNew();
        rs->setValue(QString(c.q) + "Numero", numero);
        rs->setValue(QString(c.q) + "Linea", linea);
        rs->setValue(QString(c.q) + "Canal", serie);
        rs->setValue(QString(c.q) + "DetalleArticulo", "");
        rs->Update();
    }
    // Gives the number of the dao::Error that f throws, or 0 when f ends normally. Other
    // exceptions pass through and fail the test.
    static int errorDe(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const dao::Error &e) {
            return e.number();
        }
        return 0;
    }
};

} // namespace

TEST_F(Compras, CadaClaseCreaSuFicheroConSuEsquema)
{
    for (const Clase &c : clases()) {
        SCOPED_TRACE(c.nombre);
        c.crea();
        ASSERT_TRUE(QFileInfo(ruta(c)).isFile());
        // Opened by path and not through the kind's own function, so the comparison is made on the
        // stored file without touching the global recordsets.
        dao::DatabaseRef db = EspacioTrabajo().OpenDatabase(ruta(c));
        EXPECT_EQ(DiferenciasConEsquema(*db, c.esquema()), QStringList());
        db->Close();
    }
    // The list comes sorted by name and leaves out hidden files, so no other visible file may have
    // been made in the company folder.
    EXPECT_EQ(QDir(sesion().CarpetaEmpresa).entryList(QDir::Files, QDir::Name),
              QStringList({"ComprasAlbaranes2026.MDB", "ComprasFacturas2026.MDB", "ComprasPedidos2026.MDB"}));
}

// Facts stated for the files, checked on the stored files.
TEST_F(Compras, HechosDeLasTablas)
{
    // Positions count from 0. The size matters for text alone and is 0 for the other types.
    struct Campo {
        int posicion;
        const char *sufijo;
        FieldType tipo;
        int tamano;
    };
    const FieldType D = FieldType::Double, T = FieldType::Text;
    // A sample of the 66 header fields, spread so that a field added or dropped in between would
    // shift a later one. The last five are checked apart, by full name.
    const Campo cabecera[] = {
        {0, "Numero", D, 0},          {1, "Fecha", T, 10},         {2, "Canal", T, 2},
        {6, "NifCliente", T, 12},     {13, "Nombrefpago", T, 35},  {14, "TIPO1", D, 0},
        {20, "Retirpf1", D, 0},       {34, "Retirpf3", D, 0},      {40, "Descuetocomer", D, 0},
        {42, "GastosFinancierosImp", D, 0}, {43, "CodigoTransportista", T, 10}, {48, "TipPortesEnvio", T, 7},
        {51, "BANCO", T, 35},         {55, "DIAPRIMERPAGO", D, 0}, {56, "DIASEGUNDOPAGO", D, 0},
        {59, "DIGITO", T, 2},         {60, "CC", T, 10},
    };
    const Campo lineas[] = {
        {0, "Numero", D, 0},   {3, "DesArticulo", T, 50}, {4, "DetalleArticulo", FieldType::Memo, 0},
        {11, "Almacen", T, 4}, {16, "RegIva", D, 0},      {18, "cuentaventas1", D, 0},
        {20, "DocuViene", D, 0}, {21, "DocuVa", D, 0},    {22, "Servido", T, 1}, {23, "Canal", T, 2},
    };
    for (const Clase &c : clases()) {
        SCOPED_TRACE(c.nombre);
        c.crea();
        dao::DatabaseRef db = EspacioTrabajo().OpenDatabase(ruta(c));
        // Delivery notes and invoices keep their documents' trace beside them.
        ASSERT_EQ(db->TableDefs().count(), c.esquema().size());
        // The line above compares the file with its schema; the fixed number also notices a table
        // lost from both at once.
        ASSERT_EQ(c.esquema().size(), QString(c.nombre) == "pedidos" ? 2u : 3u);
        const dao::TableDefPtr &cab = db->TableDefs()[QString(c.tablaCabecera)];
        const dao::TableDefPtr &lin = db->TableDefs()[QString(c.tablaLineas)];
        // DAO finds a table by name whatever its letter case, so the stored name is compared as
        // well to hold the exact spelling.
        EXPECT_EQ(cab->name(), c.tablaCabecera);
        EXPECT_EQ(lin->name(), c.tablaLineas);
        ASSERT_EQ(cab->Fields().count(), 66);
        ASSERT_EQ(lin->Fields().count(), 24);
        // Looks the field up by position and then compares its name, because a field that exists
        // but sits elsewhere is also a failure. The prefix is that of the header or of the lines,
        // as the caller chooses.
        auto mira = [](const dao::TableDefPtr &td, const QString &prefijo, const Campo &f) {
            const dao::FieldPtr &campo = td->Fields()[f.posicion];
            EXPECT_EQ(campo->name(), prefijo + f.sufijo);
            EXPECT_EQ(campo->type(), f.tipo) << f.sufijo;
            if (f.tipo == FieldType::Text) {
                EXPECT_EQ(campo->size(), f.tamano) << f.sufijo;
            }
            // Numbers start at 0, while text and memo fields have no default, which converts to an
            // empty string here.
            EXPECT_EQ(campo->defaultValue().toString(), f.tipo == FieldType::Double ? "0" : "") << f.sufijo;
            EXPECT_EQ(campo->allowZeroLength(), f.tipo != FieldType::Double) << f.sufijo;
        };
        for (const Campo &f : cabecera)
            mira(cab, c.p, f);
        for (const Campo &f : lineas)
            mira(lin, c.q, f);
        // With 66 fields, the last five are positions 61 to 65.
        for (int i = 0; i < 5; ++i) {
            const dao::FieldPtr &f = cab->Fields()[61 + i];
            EXPECT_EQ(f->name(), c.enlaces[i]); // exact, letter case included
            EXPECT_EQ(f->type(), T);
            EXPECT_EQ(f->size(), 15);
        }

        // The header's indexes share the stem of the number index: ComprasFacturaNumIndice gives
        // ComprasFactura, hence ComprasFacturaFechaIndice. The field prefix would not do for
        // delivery notes, whose stem is ComprasAlbaranes while the prefix is COMPRASALBARAN.
        const QString p = c.p, q = c.q, base = QString(c.indiceNumero).chopped(QString("NumIndice").size());
        struct Indice {
            // A reference to cab or lin, so the array is used within this pass of the loop, before
            // the database is closed.
            const dao::TableDefPtr &tabla;
            QString nombre;
            QStringList claves;
            bool primario;
        } indices[] = {
            {cab, c.indiceNumero, {p + "Numero", p + "Canal"}, true},
            {cab, base + "FechaIndice", {p + "Fecha"}, false},
            {cab, base + "ClienteIndice", {p + "Numcli"}, false},
            {lin, c.indiceLineas, {q + "Numero", q + "Linea", q + "Canal"}, true},
        };
        EXPECT_EQ(cab->Indexes().count(), 3);
        EXPECT_EQ(lin->Indexes().count(), 1);
        for (const Indice &i : indices) {
            const dao::IndexPtr &idx = i.tabla->Indexes()[i.nombre];
            EXPECT_EQ(idx->name(), i.nombre);
            EXPECT_EQ(idx->fieldNames(), i.claves) << i.nombre.toStdString();
            EXPECT_EQ(idx->primary(), i.primario);
            // The date and client indexes have to accept repeats, since several documents can
            // share a date or a client; just the number keys are unique.
            EXPECT_EQ(idx->unique(), i.primario);
        }
        db->Close();
    }
}

// Documents are copied from one kind to another by position.
TEST_F(Compras, LasTresClasesCompartenLaFormaCampoACampo)
{
    // The first kind is the model. Types and sizes are compared but not names, which differ from
    // kind to kind.
    const EsquemaFichero &primera = clases().front().esquema();
    for (const Clase &c : clases()) {
        SCOPED_TRACE(c.nombre);
        const EsquemaFichero &e = c.esquema();
        ASSERT_GE(e.size(), 2u);
        // Header and lines; a third table is the documents' trace.
        if (e.size() > 2) {
            EXPECT_EQ(e[2].nombre, "RastroDocumento");
        }
        for (size_t t = 0; t < 2; ++t) {
            // Equal lengths are asserted, not just expected, because the loop below reads both
            // lists with the same position.
            ASSERT_EQ(e[t].campos.size(), primera[t].campos.size());
            for (size_t i = 0; i < e[t].campos.size(); ++i) {
                // A field added to one kind alone would move the later ones, and a copy by
                // position would then put values in the wrong fields.
                EXPECT_EQ(e[t].campos[i].tipo, primera[t].campos[i].tipo) << t << ":" << i;
                EXPECT_EQ(e[t].campos[i].tamano, primera[t].campos[i].tamano) << t << ":" << i;
            }
            for (size_t i = 0; i < e[t].indices.size(); ++i) {
                EXPECT_EQ(e[t].indices[i].campos.size(), primera[t].indices[i].campos.size());
                EXPECT_EQ(e[t].indices[i].primario, primera[t].indices[i].primario);
            }
        }
    }
}

TEST_F(Compras, LosNombresEnOtraCajaLleganAlMismoObjeto)
{
    for (const Clase &c : clases()) {
        SCOPED_TRACE(c.nombre);
        abre(c);
        for (const QString &nombre : c.otrosNombres) {
            if (nombre.contains('#')) {
                const QStringList partes = nombre.split('#');
                // An index name is proved by setIndex accepting it:
                // ComprasAlbaranesTabla#comprasalbaranesnumindice opens the header table and
                // selects its number index.
                dao::RecordsetRef rs = (*c.base)->OpenRecordset(partes[0]);
                EXPECT_NO_THROW(rs->setIndex(partes[1])) << nombre.toStdString();
                rs->Close();
            } else {
                const QStringList partes = nombre.split('.');
                // A field name is proved by hasField on a recordset of its own, which is closed
                // afterwards so that the global ones are not disturbed.
                dao::RecordsetRef rs = (*c.base)->OpenRecordset(partes[0]);
                EXPECT_TRUE(rs->hasField(partes[1])) << nombre.toStdString();
                rs->Close();
            }
        }
    }
}

TEST_F(Compras, ClavesValoresPorDefectoYOrdenPorFecha)
{
    for (const Clase &c : clases()) {
        SCOPED_TRACE(c.nombre);
        abre(c);
        ASSERT_TRUE((*c.cabecera)->isOpen());
        ASSERT_TRUE((*c.lineas)->isOpen());
        // False is optimistic locking: a record is locked while Update writes it and not from Edit
        // on, so a user who leaves an edit open does not hold up the others.
        EXPECT_FALSE((*c.cabecera)->lockEdits());
        EXPECT_FALSE((*c.lineas)->lockEdits());

        // The same number in two series makes two documents. The dates are chosen for the ordering
        // check at the end of the loop.
        cabecera(c, 7, "00", "02/01/2026");
        cabecera(c, 7, "AB", "01/02/2026");
        // The date differs from that of the first header, but it is outside the key, so number 7
        // with series 00 is still a repeat.
        EXPECT_EQ(errorDe([&] { cabecera(c, 7, "00"); }), dao::err::DuplicateKey);
        (*c.cabecera)->CancelUpdate();
        linea(c, 7, 1, "00");
        linea(c, 7, 1, "AB");
        linea(c, 7, 2, "00");
        EXPECT_EQ(errorDe([&] { linea(c, 7, 1, "00"); }), dao::err::DuplicateKey);
        (*c.lineas)->CancelUpdate();

        dao::RecordsetRef &lin = *c.lineas;
        lin->setIndex(c.indiceLineas);
        lin->Seek("=", {7.0, 2.0, "00"});
        ASSERT_FALSE(lin->noMatch());
        // linea() sets none of the next three fields: the two numbers show their default of 0 and
        // the article code is Null. The detail was written as empty text and stays so.
        EXPECT_EQ(lin->value(QString(c.q) + "DocuViene"), QVariant(0.0));
        EXPECT_EQ(lin->value(QString(c.q) + "DocuVa"), QVariant(0.0));
        EXPECT_TRUE(lin->value(QString(c.q) + "CodArticulo").isNull());
        EXPECT_EQ(lin->value(QString(c.q) + "DetalleArticulo"), QVariant(QString("")));

        // Dates are text, day first: 1 February comes before 2 January.
        dao::RecordsetRef &cab = *c.cabecera;
        // MoveFirst follows the index chosen here. Both headers have number 7, so the series tells
        // which one came first.
        cab->setIndex(QString(c.indiceNumero).replace("NumIndice", "FechaIndice"));
        cab->MoveFirst();
        EXPECT_EQ(cab->value(QString(c.p) + "Canal").toString(), "AB");
        EXPECT_EQ(cab->value(QString(c.p) + "Total"), QVariant(0.0));
    }
}

TEST_F(Compras, CrearNoTocaUnFicheroExistenteYCambiarDeEjercicioLoConserva)
{
    for (const Clase &c : clases()) {
        SCOPED_TRACE(c.nombre);
        abre(c);
        cabecera(c, 1, "00");
        // Closed so that the bytes read before and after the creation step are those of a file at
        // rest.
        c.cierra();
        const QByteArray antes = [&] {
            QFile f(ruta(c));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // The file already holds the year's documents, so creating over it must leave its contents
        // as they are.
        c.crea();
        EXPECT_EQ([&] {
            QFile f(ruta(c));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }(), antes);

        // The year changes first and abre() follows, closing what was open and moving the global
        // recordsets to the file of the new year.
        sesion().EjercicioActivo = "2027";
        abre(c);
        EXPECT_EQ((*c.cabecera)->recordCount(), 0);
        sesion().EjercicioActivo = "2026";
        abre(c);
        // The header written at the start is still there, so going back opened the 2026 file again
        // instead of making an empty one.
        EXPECT_EQ((*c.cabecera)->recordCount(), 1);
        EXPECT_TRUE(QFileInfo(ruta(c, "2027")).isFile());
    }
}

TEST_F(Compras, FalloAlCrearOAbrirNoDejaNadaNiLanza)
{
    // Each case yields a path where no file may be made. The year "/../x" would lead out of the
    // company folder, and an empty folder would give a relative path, that is, a file in the
    // current folder.
    struct Caso {
        const char *nombre;
        QString carpeta;
        QString anio;
    } casos[] = {
        {"sin carpeta de empresa", torvex::test::workDir() + "/no-existe/", "2026"},
        {"año con blancos", torvex::test::freshDir("blancos") + "/", "2026 "},
        {"año que sale de la carpeta", torvex::test::freshDir("fuera") + "/", "/../x"},
        {"sin empresa", "", "2026"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        sesion().CarpetaEmpresa = k.carpeta;
        sesion().EjercicioActivo = k.anio;
        for (const Clase &c : clases()) {
            // The references are emptied first, so one found set after the opening could come from
            // this round alone.
            c.base->reset();
            c.cabecera->reset();
            c.lineas->reset();
            // Closing has to be harmless with nothing open, both here and again after the failed
            // opening.
            EXPECT_NO_THROW(c.cierra());
            EXPECT_NO_THROW(c.crea());
            EXPECT_NO_THROW(c.abre());
            EXPECT_FALSE(c.cabecera->isSet());
            EXPECT_FALSE(c.base->isSet());
            EXPECT_NO_THROW(c.cierra());
        }
        // Holds for the second and third cases: the folder of the first does not exist and that of
        // the fourth is empty.
        if (!k.carpeta.isEmpty() && QFileInfo(k.carpeta).isDir()) {
            EXPECT_TRUE(QDir(k.carpeta).entryList(QDir::Files).isEmpty());
        }
    }
    // Creating a file must not bring the missing company folder into being either.
    EXPECT_FALSE(QFileInfo::exists(torvex::test::workDir() + "/no-existe"));
    EXPECT_TRUE(QDir().entryList({"Compras*"}, QDir::Files).isEmpty()); // nothing in the current folder
}

// A file missing a table still opens the other one.
TEST_F(Compras, UnaTablaQueFaltaNoImpideAbrirLaOtra)
{
    for (const Clase &c : clases()) {
        SCOPED_TRACE(c.nombre);
        // The file is made with the second table of the schema alone, the lines. abre() then finds
        // it already there, and its creation step does not add the missing header table.
        ASSERT_EQ(CreaFichero(ruta(c), {c.esquema()[1]}), ResultadoCrea::Creado);
        c.cabecera->reset();
        abre(c);
        EXPECT_FALSE(c.cabecera->isSet());
        ASSERT_TRUE(c.lineas->isSet());
        EXPECT_TRUE((*c.lineas)->isOpen());
        EXPECT_NO_THROW(c.cierra());
        // The second call finds nothing open and still must not throw.
        EXPECT_NO_THROW(c.cierra());
    }
}

namespace {

// Works with delivery notes alone, so it writes through their global recordset directly and not
// through the list of kinds.
TEST_F(Compras, LineasDeUnAlbaranParaEtiquetasPorNumeroYSerie)
{
    CreaBDComprasAlbaranes();
    AbreBDComprasAlbaranes();
    struct Fila {
        double numero;
        const char *serie;
        double linea;
        const char *codigo;
        double precio, cantidad;
    };
    // Note 7 of series "AB" shares its number with a note of series "00";
    // its lines are stored out of order.
    const Fila filas[] = {{7, "AB", 2, "B2", 1.5, 3}, {7, "00", 1, "X", 9, 9}, {7, "AB", 1, "A1", 2.25, 1},
                          {8, "AB", 1, "Y", 9, 9}};
    for (const Fila &f : filas) {
        RsCOMPRASALBARANESLineas->AddNew();
        RsCOMPRASALBARANESLineas->setValue("COMPRASALBARAN2Numero", f.numero);
        RsCOMPRASALBARANESLineas->setValue("COMPRASALBARAN2Canal", QString::fromLatin1(f.serie));
        RsCOMPRASALBARANESLineas->setValue("COMPRASALBARAN2Linea", f.linea);
        RsCOMPRASALBARANESLineas->setValue("COMPRASALBARAN2CodArticulo", QString::fromLatin1(f.codigo));
        RsCOMPRASALBARANESLineas->setValue("COMPRASALBARAN2DesArticulo", QStringLiteral("Art ") + f.codigo);
        RsCOMPRASALBARANESLineas->setValue("COMPRASALBARAN2Precio", f.precio);
        RsCOMPRASALBARANESLineas->setValue("COMPRASALBARAN2Cantidad", f.cantidad);
        RsCOMPRASALBARANESLineas->Update();
    }
    const auto lineas = LineasAlbaranParaEtiquetas(7, QStringLiteral("AB"));
    // Asserted before the elements are read, since the checks below index positions 0 and 1.
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(lineas[0].codigo, QStringLiteral("A1"));
    EXPECT_EQ(lineas[0].descripcion, QStringLiteral("Art A1"));
    EXPECT_EQ(lineas[0].precio, 2.25);
    EXPECT_EQ(lineas[0].cantidad, 1.0);
    EXPECT_EQ(lineas[1].codigo, QStringLiteral("B2"));
    EXPECT_EQ(lineas[1].cantidad, 3.0);
    // Note 7 of series 00 has the single line X, which must not mix with the two of series AB.
    EXPECT_EQ(LineasAlbaranParaEtiquetas(7, QStringLiteral("00")).size(), 1);
    // A note that does not exist gives an empty list and not an error.
    EXPECT_TRUE(LineasAlbaranParaEtiquetas(9, QStringLiteral("AB")).isEmpty());
}

} // namespace
