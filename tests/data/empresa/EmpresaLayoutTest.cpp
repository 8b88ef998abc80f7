/*
 * Checks how five database files, some in the program's folder and some in the company's, are
 * created, opened and closed, against both the declared layouts and facts written out by hand. A
 * list of modules drives several tests through the same calls, create, open and close, with the
 * path and the layout worked out at the moment of use. Other tests cover the session width and the
 * year behind a file, years that must be refused, and table rules such as unique keys, defaults
 * and nulls.
 */
#include "Fixture.h"

#include "data/ModuloFichero.h"
#include "data/empresa/Acumulados.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/DatosAuxiliares.h"
#include "data/empresa/TiposIva.h"
#include "platform/dao/Index.h"
#include "platform/ui/CommandBar.h"

#include <QMainWindow>

#include <functional>

using namespace torvex;
using namespace torvex::data;
using dao::FieldType;

namespace {

// One file module as data. The path is a function and not a text because the company folder
// belongs to the session, which may change after the list is built.
struct Modulo {
    const char *nombre;
    void (*crea)();
    void (*abre)();
    void (*cierra)();
    std::function<QString()> ruta;
    std::function<EsquemaFichero()> esquema;
};

std::vector<Modulo> modulos()
{
    // The inner lambda keeps just the pointer n; the names passed are string literals, which live
    // as long as the program.
    auto empresa = [](const char *n) { return [n] { return sesion().CarpetaEmpresa + n; }; };
    auto programa = [](const char *n) { return [n] { return RutaEnPrograma(n); }; };
    return {
        {"Contadores", CreaBDContadores, AbreBDContadores, CierraBDContadores, empresa("Contadortmp2026.mdb"),
         [] { return EsquemaContadores(); }},
        {"Apuntes", CreaBDApuntes, AbreBDApuntes, CierraBDApuntes, empresa("Apuntes del ejercicio2026.mdb"),
         [] { return EsquemaApuntes(); }},
        {"Acumulados", CreaBDAcumulados, AbreBDAcumulados, CierraBDAcumulados, empresa("Acumulados 2026.MDB"),
         [] { return EsquemaAcumulados(); }},
        {"DatosAuxiliares", CreaBDDatosAuxiliares, AbreBDDatosAuxiliares, CierraBDDatosAuxiliares,
         programa("Datos auxiliares.MDB"), [] { return EsquemaDatosAuxiliares(); }},
        {"TiposIva", CreaBDTiposIva, AbreBDTiposIva, CierraBDTiposIva, programa("TIPOS DE IVA.MDB"),
         [] { return EsquemaTiposIva(); }},
    };
}

class EmpresaLayout : public fixture::EmpresaTest {};

} // namespace

TEST_F(EmpresaLayout, CadaFicheroSeCreaConSuEsquemaEnSuRuta)
{
    for (const Modulo &m : modulos()) {
        SCOPED_TRACE(m.nombre);
        m.crea();
        ASSERT_TRUE(QFileInfo(m.ruta()).isFile()) << m.ruta().toStdString();
        // Opened apart from the module's own opening function, so the comparison sees what
        // creation alone has stored.
        dao::DatabaseRef db = EspacioTrabajo().OpenDatabase(m.ruta());
        EXPECT_EQ(DiferenciasConEsquema(*db, m.esquema()), QStringList());
        db->Close();
    }
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

// Facts stated for each file, checked on the stored files so that a slip in
// the layouts above is caught rather than restated.
TEST_F(EmpresaLayout, HechosDeCadaTabla)
{
    // A sample field: its position counts from 0, and tamano is compared for text fields alone.
    struct Campo {
        int posicion;
        const char *nombre;
        FieldType tipo;
        int tamano;
    };
    struct Indice {
        const char *nombre;
        QStringList claves;
        bool primario;
    };
    // One table, not one file, so a file with two tables appears twice. campos is the full number
    // of fields, while muestras names some of them; indices must list the whole set, as its size
    // is compared.
    struct Hechos {
        const char *fichero;
        bool enPrograma;
        const char *tabla;
        int campos;
        std::vector<Campo> muestras;
        std::vector<Indice> indices;
    };
    const FieldType D = FieldType::Double, T = FieldType::Text;
    // ACUMCTA has 2 texts and 45 figures in groups of three. The opening starts at 2 and month m
    // at 5 + 3 * (m - 1), so December, at 38 to 40, is followed by the closing at 41 and the total
    // at 44, ending at 46.
    const std::vector<Hechos> hechos = {
        {"Contadortmp2026.mdb", false, "ContadorTabla", 13,
         {{0, "IdContador", T, 5}, {5, "EmpNumRecibosVentas", D, 0}, {6, "proximoapunte", D, 0},
          {7, "EmpNumPresupuestoCompras", D, 0}, {11, "EmpNumRecibosCompras", D, 0}, {12, "Noserie", T, 25}},
         {{"IdContadorIndice", {"IdContador"}, true}}},
        {"Apuntes del ejercicio2026.mdb", false, "lineaapunte", 14,
         {{0, "Punteado1", T, 2}, {1, "NumeroAsiento", T, 7}, {2, "NumeroLinea", T, 5},
          {7, "ConceptoAsiento", T, 255}, {8, "DebeAsiento", D, 0}, {9, "HaberAsiento", D, 0},
          {10, "RegistroAsiento", T, 9}, {12, "Moneda", D, 0}, {13, "Contra", T, 15}},
         {{"numeasiento", {"NumeroAsiento", "NumeroLinea"}, true},
          {"fechaas", {"FechaAsiento"}, false},
          {"porcuenta", {"CuentaAsiento"}, false}}},
        {"Acumulados 2026.MDB", false, "ACUMCTA", 47,
         {{0, "ACUCTANUM", T, 255}, {1, "ACUCTANOM", T, 35}, {2, "ACUCTAAPERD", D, 0}, {5, "ACUCTAENED", D, 0},
          {38, "ACUCTADICD", D, 0}, {40, "ACUCTADICS", D, 0}, {41, "ACUCTACIERRED", D, 0},
          {44, "TOTALD", D, 0}, {46, "TOTALS", D, 0}},
         {{"ACUINDEXNUM", {"ACUCTANUM"}, true}}},
        {"Acumulados 2026.MDB", false, "ACUMDIARIO", 4,
         {{0, "NUMDIARIO", D, 0}, {3, "TOTALDIARIOS", D, 0}},
         {{"ACUDIAINDEXNUM", {"NUMDIARIO"}, true}}},
        {"Datos auxiliares.MDB", true, "CTA", 20,
         {{0, "NUOP", T, 2}, {2, "TIT", T, 35}, {4, "DEBE1", T, 10}, {11, "HABER4", T, 10}, {19, "AH4", T, 1}},
         {{"CTANUM", {"NUOP"}, true}, {"CTAALF", {"TIT"}, false}}},
        {"Datos auxiliares.MDB", true, "DELEG", 3,
         {{0, "ZCOD", T, 5}, {1, "ZDEL", T, 30}, {2, "ZADM", T, 30}},
         {{"DELNUN", {"ZCOD"}, true}, {"DELALF", {"ZADM"}, false}}},
        {"TIPOS DE IVA.MDB", true, "IVATAB", 5,
         {{0, "CodiIVA", T, 2}, {1, "DescIVA", T, 30}, {2, "TipoIVA", D, 0}, {3, "RecaIVA", D, 0},
          {4, "AdonIVA", T, 1}},
         {{"INDIVA", {"CodiIVA"}, true}}},
    };
    // The files are created once before the loop because two of them are opened for more than one
    // table.
    for (const Modulo &m : modulos())
        m.crea();
    for (const Hechos &h : hechos) {
        SCOPED_TRACE(h.tabla);
        const QString ruta = h.enPrograma ? RutaEnPrograma(h.fichero) : sesion().CarpetaEmpresa + h.fichero;
        dao::DatabaseRef db = EspacioTrabajo().OpenDatabase(ruta);
        const dao::TableDefPtr &td = db->TableDefs()[QString(h.tabla)];
        EXPECT_EQ(td->Fields().count(), h.campos);
        for (const Campo &c : h.muestras) {
            const dao::FieldPtr &f = td->Fields()[c.posicion];
            EXPECT_EQ(f->name(), c.nombre) << c.posicion;
            EXPECT_EQ(f->type(), c.tipo) << c.nombre;
            if (c.tipo == T) {
                EXPECT_EQ(f->size(), c.tamano) << c.nombre;
            }
            // Numbers start at 0 and texts have no default, so a row saved with its keys alone
            // still has usable amounts.
            EXPECT_EQ(f->defaultValue().toString(), c.tipo == D ? "0" : "") << c.nombre;
            EXPECT_FALSE(f->required()) << c.nombre;
        }
        EXPECT_EQ(td->Indexes().count(), int(h.indices.size()));
        for (const Indice &i : h.indices) {
            const dao::IndexPtr &idx = td->Indexes()[QString(i.nombre)];
            // Field names are compared without regard to case, but their order in the key still
            // counts.
            EXPECT_EQ(idx->fieldNames().join(",").toLower(), i.claves.join(",").toLower()) << i.nombre;
            EXPECT_EQ(idx->primary(), i.primario) << i.nombre;
            // A primary index is unique; a secondary one such as porcuenta has to accept the same
            // account many times.
            EXPECT_EQ(idx->unique(), i.primario) << i.nombre;
        }
        db->Close();
    }
}

TEST_F(EmpresaLayout, CrearSobreUnFicheroExistenteNoLoToca)
{
    for (const Modulo &m : modulos()) {
        SCOPED_TRACE(m.nombre);
        m.crea();
        // Opened and closed once before the bytes are read, since opening may add rows, as it does
        // for the counters. The comparison then measures the second creation alone.
        m.abre();
        m.cierra();
        const QByteArray antes = contenido(m.ruta());
        ASSERT_FALSE(antes.isEmpty());
        m.crea();
        EXPECT_EQ(contenido(m.ruta()), antes);
    }
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

// The account takes the widest text whatever width the session holds when
// the file is made (none read yet, the company's, one past the engine's),
// so that a file made at any moment has the one layout.
TEST_F(EmpresaLayout, ElAnchoDeCuentaNoDependeDeLaSesion)
{
    for (const int ancho : {10, 6, 0, 300}) {
        // Without a new folder the file of the first width would already exist, creation would
        // leave it alone, and the other widths would go untested.
        sesion().CarpetaEmpresa = torvex::test::freshDir("ancho") + "/";
        sesion().DigitosCuenta = ancho;
        CreaBDAcumulados();
        dao::DatabaseRef db = EspacioTrabajo().OpenDatabase(enEmpresa("Acumulados 2026.MDB"));
        EXPECT_EQ(db->TableDefs()["ACUMCTA"]->Fields()["ACUCTANUM"]->size(), 255) << ancho;
        db->Close();
    }
}

TEST_F(EmpresaLayout, DiarioYAcumuladosTomanElEjercicioDeLaBarra)
{
    QMainWindow ventana;
    ui::CommandBar barra(&ventana, "barrasup");
    auto *ejercicio = barra.AddBand("BANDA", ui::CommandBarBand::Tipo::Toolbar)->AddCombo("EJERCICIO");
    ejercicio->setEditable(true);
    // The blanks around the year must not reach the file names. It differs from the session's
    // 2026, so the name shows which of the two was used.
    ejercicio->setText(" 2027 ");
    FijaBarraPrincipal(&barra);

    sesion().EjercicioActivo = "2026";
    CreaBDApuntes();
    CreaBDAcumulados();
    CreaBDContadores(); // counters follow the session's year
    EXPECT_EQ(ficherosEmpresa(),
              QStringList({"Acumulados 2027.MDB", "Apuntes del ejercicio2027.mdb", "Contadortmp2026.mdb"}));
}

TEST_F(EmpresaLayout, UnEjercicioRechazadoNoCreaNada)
{
    // Texts with path separators, an empty one, and years of three and five digits.
    for (const char *anio : {"../x", "20/6", "", "202", "20266"}) {
        sesion().EjercicioActivo = anio;
        CreaBDContadores();
        AbreBDContadores();
        CreaBDApuntes();
        AbreBDApuntes();
        CreaBDAcumulados();
        AbreBDAcumulados();
    }
    EXPECT_TRUE(ficherosEmpresa().isEmpty());
    // The parent folder is searched as well, in case the year ../x had led a file out of the
    // company's folder.
    EXPECT_TRUE(QDir(sesion().CarpetaEmpresa + "..").entryList({"*.mdb", "*.MDB"}, QDir::Files).isEmpty());
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

TEST_F(EmpresaLayout, CerrarDosVecesOAntesDeAbrirNoDiceNada)
{
    for (const Modulo &m : modulos()) {
        SCOPED_TRACE(m.nombre);
        // The module has not been opened yet in this test, so closing must cope with having
        // nothing to close.
        EXPECT_NO_THROW(m.cierra());
        m.crea();
        m.abre();
        EXPECT_NO_THROW(m.cierra());
        EXPECT_NO_THROW(m.cierra());
    }
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

TEST_F(EmpresaLayout, ReglasDeCadaTabla)
{
    CreaBDApuntes();
    AbreBDApuntes();
    CreaBDAcumulados();
    AbreBDAcumulados();
    CreaBDTiposIva();
    AbreBDTiposIva();
    CreaBDDatosAuxiliares();
    AbreBDDatosAuxiliares();
    ASSERT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join("|").toStdString();

    // A journal line with its keys alone: amounts 0, texts without a value.
    Rslineaapunte->AddNew();
    Rslineaapunte->setValue("NumeroAsiento", "0000009");
    Rslineaapunte->setValue("NumeroLinea", "00001");
    Rslineaapunte->Update();
    Rslineaapunte->AddNew();
    // Field names are found whatever their case, and so is the index name further down. The
    // concept is given an empty text here, while the first line leaves it unset.
    Rslineaapunte->setValue("NUMEROASIENTO", "0000010");
    Rslineaapunte->setValue("numerolinea", "00001");
    Rslineaapunte->setValue("ConceptoAsiento", "");
    Rslineaapunte->Update();
    Rslineaapunte->AddNew();
    Rslineaapunte->setValue("NumeroAsiento", "0000009");
    Rslineaapunte->setValue("NumeroLinea", "00001");
    try {
        Rslineaapunte->Update();
        ADD_FAILURE() << "línea repetida aceptada";
    } catch (const dao::Error &e) {
        EXPECT_EQ(e.number(), dao::err::DuplicateKey);
        // Drops the row that failed before the recordset is used to search.
        Rslineaapunte->CancelUpdate();
    }
    Rslineaapunte->setIndex("NUMEASIENTO");
    Rslineaapunte->Seek("=", {"0000009", "00001"});
    ASSERT_FALSE(Rslineaapunte->noMatch());
    for (const char *f : {"DebeAsiento", "HaberAsiento", "Moneda"})
        EXPECT_EQ(Rslineaapunte->value(f), QVariant(0.0)) << f;
    EXPECT_TRUE(Rslineaapunte->value("ConceptoAsiento").isNull());
    // Movement follows the index, so the next record is the next key. Leading zeros make text
    // order match number order: 0000009 comes before 0000010.
    Rslineaapunte->MoveNext();
    EXPECT_EQ(Rslineaapunte->value("NumeroAsiento").toString(), "0000010");

    // An account with its code alone reads 0 in its 45 figures.
    RsACUMCTA->AddNew();
    RsACUMCTA->setValue("ACUCTANUM", "4300000001");
    RsACUMCTA->setValue("ACUCTANOM", "");
    RsACUMCTA->Update();
    RsACUMCTA->setIndex("ACUINDEXNUM");
    RsACUMCTA->Seek("=", {"4300000001"});
    ASSERT_FALSE(RsACUMCTA->noMatch());
    // Fields 2 to 46, after the code and the name.
    for (int i = 2; i < 47; ++i)
        EXPECT_EQ(RsACUMCTA->value(i), QVariant(0.0)) << i;

    // Rates and offices: one row per code; equal office names sit together.
    RsIVATAB->AddNew();
    RsIVATAB->setValue("CodiIVA", "19");
    RsIVATAB->setValue("DescIVA", "");
    RsIVATAB->Update();
    RsIVATAB->setIndex("INDIVA");
    RsIVATAB->Seek("=", {"19"});
    EXPECT_EQ(RsIVATAB->value("RecaIVA"), QVariant(0.0));
    RsIVATAB->AddNew();
    RsIVATAB->setValue("CodiIVA", "19");
    // INDIVA is unique, so a second 19 is refused when the row is saved, not when the value is
    // set.
    EXPECT_THROW(RsIVATAB->Update(), dao::Error);
    RsIVATAB->CancelUpdate();

    // Added out of name order and with MADRID twice, so the list below proves both the sorting by
    // DELALF and that it accepts repeated names.
    for (auto [cod, adm] : {std::pair{"28001", "MADRID"}, {"08001", "BARCELONA"}, {"28002", "MADRID"}}) {
        RsDELEG->AddNew();
        RsDELEG->setValue("ZCOD", cod);
        RsDELEG->setValue("ZADM", adm);
        RsDELEG->Update();
    }
    RsDELEG->setIndex("DELALF");
    RsDELEG->MoveFirst();
    QStringList orden;
    for (; !RsDELEG->eof(); RsDELEG->MoveNext())
        orden << RsDELEG->value("ZADM").toString();
    EXPECT_EQ(orden, QStringList({"BARCELONA", "MADRID", "MADRID"}));
}
