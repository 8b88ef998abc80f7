/*
 * Describes the three tables of the companies database in code, and creates, opens and closes that
 * file through the shared file routines. One builder per table puts together fields and indexes;
 * EsquemaEmpresas gathers the results once, so creating and opening work from the same
 * description. Opening sets BaseEmpresas first and then one recordset per table. Other code, such
 * as the company form, reads and writes through these shared globals, so AbreBDEmpresas has to
 * come before any use of them and CierraBDEmpresas after the last.
 */
#include "data/companias/Empresas.h"

#include "data/ModuloFichero.h"
#include "data/empresa/PasosBase.h"
#include "platform/core/ProgramFolder.h"

namespace torvex::data {

using dao::FieldType;

// The recordsets below are opened from this database, so it has to be set before them. The company
// form also takes it as the first base of its unit of work.
dao::DatabaseRef BaseEmpresas;
dao::RecordsetRef RsEMP;
dao::RecordsetRef Rsdatosfiscales;
dao::RecordsetRef Rscuentasp;

namespace {

CampoEsquema texto(const QString &n, int tam) { return {n, FieldType::Text, tam}; }
CampoEsquema doble(const QString &n, ClaseCifra clase) { return DeClase({n, FieldType::Double}, clase); }
CampoEsquema memo(const QString &n) { return {n, FieldType::Memo}; }

TablaEsquema tablaEMP()
{
    TablaEsquema t{QStringLiteral("EMP"), {}, {}};
    auto &c = t.campos;
    c = {texto("MENUMEMPRESA", 5), texto("MENOMBRE", 35), texto("MECIF", 11), texto("MESIGLAS", 2),
         texto("MEDOMICILIO", 35), texto("MENUM", 5), texto("MEESC", 3), texto("MEPISO", 3),
         texto("MEPUERTA", 3), texto("MECP", 5), texto("MELOCALIDAD", 35), texto("METELEFONO", 9),
         texto("MEPROVINCIA", 35), texto("MECODCNAE", 10), texto("MEACTIVIDAD", 35),
         texto("MECORREOELECT", 50), texto("MENUMEROFAX", 9), texto("MECODADM", 5),
         texto("MEDELEGACION", 20), texto("MEADMINISTRACION", 20), texto("MENUMDIG", 50)};
    // MENUMDIG is a text field in the list above, while MENUMDIG2 to MENUMDIG8 are numbers, so the
    // loop starts at 2. FichaEmpresa::Escribe makes the same split when it stores them.
    for (int n = 2; n <= 8; ++n)
        c.push_back(doble(QStringLiteral("MENUMDIG%1").arg(n), ClaseCifra::Recuento));
    c.insert(c.end(), {doble("MEPERYGAN", ClaseCifra::Numero), texto("MESINICIO", 20), texto("DIGITO", 1), texto("REDONDEO", 5),
                       texto("DESCUADRE", 1), texto("empformapago", 4)});
    // Two characters is also where FichaEmpresa::TextoAGuardar cuts a cell by default; widening a
    // field here has no effect on the form until that cut changes too.
    for (const char *n : {"empnumeplazos", "empdiaprimerplazo", "empdiasentreplazo", "empprimerdiapago",
                          "empsegundodiapago", "empartiobsoletos", "empdelegacion"})
        c.push_back(texto(QString::fromLatin1(n), 2));
    c.push_back(texto("empmondeda", 3));
    for (const char *n : {"empdecicanti", "empdeciprecio", "empdeciimpor", "empdecidivisas", "empdeciimpordivis",
                          "empredondeo", "empredondeolineas", "empredondeodivisas", "empredondeolindivis"})
        c.push_back(texto(QString::fromLatin1(n), 2));
    c.push_back(memo("empdatosregistro"));
    // Warehouse fields take four characters, the length to which TextoAGuardar cuts rows 23 to 28.
    for (const char *n : {"empalmacenentrada", "empalmacensalida", "empalmacenproduccion", "empalmacenrma",
                          "empalmacenrmaclien", "empalmacenrmaproveed"})
        c.push_back(texto(QString::fromLatin1(n), 4));
    for (const char *n : {"emptippreciocoste", "empcontrolstock", "emppreciomedcost", "empcontrolstockserie",
                          "empactualizapvp", "emppermitmodfactu", "empivaincluidovtas", "empavisrupstock",
                          "empavisrupcredito", "empfactuindivdirec", "emppermitmodfacven", "empcontrolstocpro",
                          "empcontrolmovalma"})
        c.push_back(texto(QString::fromLatin1(n), 2));
    for (int n = 1; n <= 6; ++n)
        c.push_back(doble(QStringLiteral("CUENTEMP%1").arg(n), ClaseCifra::Numero));
    c.insert(c.end(), {memo("EMPLOGOTI"), texto("EMPCODIGOBARRASPREFIJO", 3), texto("EMPCODIGOBARRASEMPRESA", 8),
                       texto("EMPLANZARIMPRESIONETIQUETAS", 0), texto("PermitirCambiosTerminal", 12)});
    // The form finds, stores, lists and deletes companies through INDMENUM by name, so renaming it
    // means changing those calls as well.
    t.indices = {{"INDMENUM", {"MENUMEMPRESA"}, true, true},
                 {"INDalf", {"MENOMBRE"}, false, false},
                 {"INDnif", {"MECIF"}, false, false}};
    return t;
}

TablaEsquema tablaCUENTASP()
{
    TablaEsquema t{QStringLiteral("CUENTASP"), {texto("NUMcuentap", 5)}, {}};
    // No default: a box never stored holds no account, never account 0.
    const auto casilla = [](const QString &n) { return DeClase({n, FieldType::Double, 0, QString()}, ClaseCifra::Numero); };
    // Type and column are joined without a separator: type 1, column 5 gives CASILLAIVA15 and type
    // 10, column 1 gives CASILLAIVA101. The column is always one digit, so no two of the 50 names
    // clash.
    for (int tipo = 1; tipo <= 10; ++tipo)
        for (int col = 1; col <= 5; ++col)
            t.campos.push_back(casilla(QStringLiteral("CASILLAIVA%1%2").arg(tipo).arg(col)));
    // Only two columns per type here, 20 fields from CASILLAIRPF11 to CASILLAIRPF102.
    for (int tipo = 1; tipo <= 10; ++tipo)
        for (int col = 1; col <= 2; ++col)
            t.campos.push_back(casilla(QStringLiteral("CASILLAIRPF%1%2").arg(tipo).arg(col)));
    // The index spells the field in another case than its declaration, so the names have to be
    // matched without regard to case.
    t.indices = {{"CTANUMP", {"NUMCUENTAP"}, true, true}};
    return t;
}

TablaEsquema tablaDatosFiscales()
{
    TablaEsquema t{QStringLiteral("datosfiscales"),
                   {texto("NUMfiscal", 5), texto("MEACTACTIVIDAD", 35), texto("MEACTACTIVIDAD2", 35),
                    texto("MEACTACTIVIDAD3", 35), texto("MEEPIGIAE", 8), texto("MEEPIGIAE2", 8),
                    texto("MEEPIGIAE3", 8)},
                   {}};
    // Ten one-character fields, CHEQUEO2 to CHEQUEO11; there is no CHEQUEO1.
    for (int k = 2; k <= 11; ++k)
        t.campos.push_back(texto(QStringLiteral("CHEQUEO%1").arg(k), 1));
    struct Columna {
        int numero;
        int tamano; // 0: double
    };
    // A grid stored flat in a single record: every row repeats the same columns, and each cell
    // becomes a field of its own.
    struct Rejilla {
        const char *prefijo;
        int filas;
        std::vector<Columna> columnas; // creation order
    };
    // Rows times columns give 12, 25, 20, 24 and 63 fields, 144 in all. In casillapar column 5
    // comes before column 4, so the lists must not be sorted by number.
    const std::vector<Rejilla> rejillas = {
        {"CASILLArep", 3, {{1, 35}, {2, 10}, {3, 10}, {4, 20}}},
        {"casillaadm", 5, {{1, 10}, {2, 3}, {3, 35}, {4, 20}, {5, 5}}},
        {"casillabi", 4, {{1, 10}, {2, 35}, {3, 5}, {4, 0}, {5, 3}}},
        {"casillapar", 4, {{1, 10}, {2, 3}, {3, 35}, {5, 0}, {4, 10}, {6, 3}}},
        {"casillatf", 9, {{1, 10}, {2, 3}, {3, 3}, {4, 35}, {5, 10}, {6, 0}, {7, 3}}},
    };
    for (const auto &r : rejillas)
        for (int fila = 1; fila <= r.filas; ++fila)
            for (const auto &col : r.columnas) {
                // Prefix, row and column make the name: casillabi, row 2, column 4 gives
                // casillabi24, a double because its size is 0. Rows and columns stay below 10,
                // which keeps the names unique.
                const QString nombre = QString::fromLatin1(r.prefijo) + QString::number(fila) + QString::number(col.numero);
                // The grids' figures are amounts (a payroll's, a share's).
                t.campos.push_back(col.tamano ? texto(nombre, col.tamano) : doble(nombre, ClaseCifra::Importe));
            }
    t.indices = {{"INDDFISCNOMBRE", {"numfiscal"}, true, true}};
    return t;
}

const ReglasError &reglasCrea()
{
    static const ReglasError r = ReglasCreaHabituales();
    return r;
}

const ReglasError &reglasAbre()
{
    static const ReglasError r{
        "No puedo bloquear los ficheros. SHARE no ha sido instalado. Salga de Torvex, instale SHARE y reinicie el "
        "programa.",
        "ERROR",
        {dao::err::Damaged, dao::err::ObjectClosed},
        {},
    };
    return r;
}

void abreTabla(const QString &tabla, dao::RecordsetRef &rs)
{
    // A table-type recordset is what index lookups need. With LockEdits off, a page is locked only
    // while a change is being saved, not from the start of the edit. The shared recordset is
    // assigned last, so a failure in either call leaves it as it was.
    auto nuevo = BaseEmpresas->OpenRecordset(tabla, dao::RecordsetType::Table);
    nuevo->setLockEdits(false);
    rs = nuevo;
}

} // namespace

const EsquemaFichero &EsquemaEmpresas()
{
    // Built at the first call and kept for the life of the program, so callers may hold the
    // reference.
    static const EsquemaFichero e{tablaEMP(), tablaCUENTASP(), tablaDatosFiscales()};
    return e;
}

QString RutaBDEmpresas()
{
    return RutaEnPrograma(QStringLiteral("Empresas de Torvex.mdb"));
}

void CreaBDEmpresas()
{
    CreaConReglas(RutaBDEmpresas(), EsquemaEmpresas(), reglasCrea());
}

void AbreBDEmpresas()
{
    // The three steps read BaseEmpresas, so they can only run once AbreConReglas has set it. A new
    // table needs a step here, an entry in the schema and its recordset in CierraBDEmpresas.
    AbreConReglas(RutaBDEmpresas(), BaseEmpresas,
                  {[] { abreTabla(QStringLiteral("EMP"), RsEMP); },
                   [] { abreTabla(QStringLiteral("datosfiscales"), Rsdatosfiscales); },
                   [] { abreTabla(QStringLiteral("cuentasp"), Rscuentasp); }},
                  reglasAbre(), [] { CierraBDEmpresas(); }, EsquemaEmpresas());
}

void CierraBDEmpresas()
{
    CierraFichero(BaseEmpresas, {&RsEMP, &Rsdatosfiscales, &Rscuentasp});
}

} // namespace torvex::data
