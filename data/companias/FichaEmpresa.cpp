/*
 * Loads, stores and deletes a company as the company window handles it, moving values between a
 * DatosEmpresa and the tables of several databases. Two maps, CajasEMP and FilasEMP, tie window
 * boxes and grid rows to fields and serve both directions. Lee is tolerant and skips what it
 * cannot read, whereas Escribe puts all its table writes in one unit of work that ends in a single
 * commit. Borra holds the company's files, deletes them and then removes its rows. All of them
 * work on the shared recordsets, so the companies database has to be open first.
 */
#include "data/companias/FichaEmpresa.h"

#include "data/companias/AjustesEmpresa.h"
#include "data/companias/Comunicaciones.h"
#include "data/companias/CrearDSN.h"
#include "data/companias/Ecommerce.h"
#include "data/companias/Empresas.h"
#include "data/companias/Imagenes.h"
#include "data/companias/PlanContable.h"
#include "data/empresa/Contadores.h"
#include "data/Filas.h"
#include "data/ModuloFichero.h"
#include "data/sesion/ClaveTienda.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/UnitOfWork.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace torvex::data {

using dao::RecordsetRef;

DatosEmpresa::DatosEmpresa()
{
    // Gives the grid all its rows at once, because Lee assigns to them by number and an index past
    // the end would be invalid.
    for (int i = 0; i < ajustes::FilasFa; ++i)
        fa << QString();
}

namespace {

// A stored value as the window shows it: numbers in their plain form.
std::optional<QString> comoTexto(const QVariant &v)
{
    // No value is kept apart from an empty text: the caller then leaves the box as it was.
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // A whole number is shown without decimals, so 3.0 gives "3", while 0.1 goes through the
        // 15-digit form and gives "0.1". The limit keeps the conversion to qint64 within range;
        // larger values take the other form.
        if (std::floor(d) == d && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

// Runs one step of a load; a failing step is passed over.
template <typename F>
void paso(F &&f)
{
    // Only dao::Error is passed over; any other exception still reaches the caller. Whatever the
    // step had already assigned stays.
    try {
        f();
    } catch (const dao::Error &) {
    }
}

// A text the engine could not take into a number field leaves the field as
// it was: nothing to write.
std::optional<double> numero(const QString &texto)
{
    bool ok = false;
    // The conversion expects a decimal point whatever the system's language: "12.5" gives 12.5,
    // while "1,5" and an empty text give no number.
    const double n = texto.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

constexpr qint64 BloqueLogo = 16384;

// The logo file goes into LOGO as it is on disk, never whole in memory: the
// part that does not fill a block first, then one block at a time. No file
// leaves the field empty.
void copiaLogo(const RecordsetRef &rs, const QString &logo)
{
    const int campo = rs->fieldIndex("LOGO");
    // Emptied first, because AppendChunk adds to what the field holds. Doing it before the checks
    // below also means that a missing or refused logo clears the old one. The record must already
    // be in edition.
    rs->setValue(campo, QVariant());
    QFile imagen(CarpetaPrograma() + QLatin1Char('/') + logo);
    // The name is checked before the file is opened, so a refused name never reaches the disk.
    if (logo.isEmpty() || !EsParteDeRutaSegura(logo) || !imagen.open(QIODevice::ReadOnly))
        return;
    // A file of 40000 bytes gives a first part of 7232 and then two blocks of 16384. A file
    // smaller than a block goes whole in the first part, and an exact multiple has no first part.
    const qint64 tamano = imagen.size();
    const qint64 resto = tamano % BloqueLogo;
    if (resto > 0)
        rs->AppendChunk(campo, imagen.read(resto));
    for (qint64 n = tamano / BloqueLogo; n > 0; --n)
        rs->AppendChunk(campo, imagen.read(BloqueLogo));
}

} // namespace

// Pairs each text box with its EMP field for both loading and storing. The letterhead reuses the
// field names where its table has them. Text14 is the company code and is handled apart when
// writing.
const std::vector<std::pair<QString, QString>> &FichaEmpresa::CajasEMP()
{
    static const std::vector<std::pair<QString, QString>> c = {
        {"Text14", "MENUMEMPRESA"},  {"Text2", "MENOMBRE"},        {"Text1", "MECIF"},
        {"Text3", "MESIGLAS"},       {"Text4", "MEDOMICILIO"},     {"Text5", "MENUM"},
        {"Text6", "MEESC"},          {"Text7", "MEPISO"},          {"Text8", "MEPUERTA"},
        {"Text11", "MECP"},          {"Text9", "MELOCALIDAD"},     {"Text15", "METELEFONO"},
        {"Text10", "MEPROVINCIA"},   {"Text12", "MECODCNAE"},      {"Text13", "MEACTIVIDAD"},
        {"Text21", "MECORREOELECT"}, {"Text22", "MENUMEROFAX"},    {"Text117", "MECODADM"},
        {"Text16", "MEDELEGACION"},  {"Text119", "MEADMINISTRACION"},
    };
    return c;
}

// The number is the row in DatosEmpresa::fa. Gaps are deliberate places for values from elsewhere:
// rows 65 to 70 belong to the port settings and 72 to 78 to the shop. A row added here also needs
// a look at TextoAGuardar, whose default cut is two characters, and at the number rows in Escribe.
const std::vector<std::pair<int, QString>> &FichaEmpresa::FilasEMP()
{
    static const std::vector<std::pair<int, QString>> f = {
        {1, "empformapago"},          {2, "empnumeplazos"},          {3, "empdiaprimerplazo"},
        {4, "empdiasentreplazo"},     {5, "empprimerdiapago"},       {6, "empsegundodiapago"},
        {8, "empartiobsoletos"},      {9, "empdelegacion"},          {10, "empmondeda"},
        {11, "empdecicanti"},         {12, "empdeciprecio"},         {13, "empdeciimpor"},
        {14, "empdecidivisas"},       {15, "empdeciimpordivis"},     {16, "empredondeo"},
        {17, "empredondeolineas"},    {18, "empredondeodivisas"},    {19, "empredondeolindivis"},
        {21, "empdatosregistro"},     {23, "empalmacenentrada"},     {24, "empalmacensalida"},
        {25, "empalmacenproduccion"}, {26, "empalmacenrma"},         {27, "empalmacenrmaclien"},
        {28, "empalmacenrmaproveed"}, {29, "emptippreciocoste"},     {30, "empcontrolstocpro"},
        {31, "empcontrolmovalma"},    {32, "emppreciomedcost"},      {33, "empcontrolstockserie"},
        {35, "empactualizapvp"},      {36, "emppermitmodfactu"},     {38, "empivaincluidovtas"},
        {39, "empavisrupstock"},      {40, "empavisrupcredito"},     {41, "empfactuindivdirec"},
        {42, "emppermitmodfacven"},   {44, "MENUMDIG"},              {45, "MENUMDIG2"},
        {46, "MENUMDIG3"},            {47, "MENUMDIG4"},             {48, "MENUMDIG5"},
        {49, "MENUMDIG6"},            {50, "MENUMDIG7"},             {51, "MENUMDIG8"},
        {52, "MESINICIO"},            {53, "DESCUADRE"},             {54, "CUENTEMP1"},
        {55, "CUENTEMP2"},            {56, "CUENTEMP3"},             {57, "CUENTEMP4"},
        {58, "CUENTEMP5"},            {59, "CUENTEMP6"},             {61, "EMPCODIGOBARRASPREFIJO"},
        {62, "EMPCODIGOBARRASEMPRESA"}, {63, "EMPLANZARIMPRESIONETIQUETAS"}, {80, "PermitirCambiosTerminal"},
    };
    return f;
}

QString FichaEmpresa::TextoAGuardar(int fila, const QString &celda)
{
    const QString t = celda.trimmed();
    // Only the leading code of a cell is stored: "0001 Principal" in row 23 becomes "0001".
    if (fila == 1 || (fila >= 23 && fila <= 28))
        return t.left(4);
    if (fila == 10)
        return t.left(3);
    // Anything but "Sí" counts as no, an empty cell included. Lee turns "1" back into "Sí".
    if (fila == 53)
        return t == QStringLiteral("Sí") ? QStringLiteral("1") : QStringLiteral("0");
    if (fila == 21 || fila == 61 || fila == 62 || fila == 63 || fila == 80)
        return t;
    return t.left(2);
}

// Fills d in place and returns false, leaving d untouched, when the code is not valid or the
// company is not found. Fields without a value do not overwrite what d already holds, so pass a
// fresh DatosEmpresa when changing company.
bool FichaEmpresa::Lee(const QString &codigo, DatosEmpresa &d)
{
    if (!EsCodigoEmpresaValido(codigo))
        return false;
    bool hallada = false;
    // A search that fails with an engine error counts as not found. When it succeeds, RsEMP stays
    // on the company's row, and the steps below read from there.
    paso([&] { hallada = BuscaFila(RsEMP, QStringLiteral("INDMENUM"), {codigo}); });
    if (!hallada)
        return false;

    // Each box has its own step, so one unreadable field does not cost the rest.
    for (const auto &[caja, campo] : CajasEMP())
        paso([&] {
            if (const auto t = comoTexto(RsEMP->value(campo)))
                d.cajas[caja] = *t;
        });
    for (const auto &[fila, campo] : FilasEMP())
        paso([&] {
            const QVariant v = RsEMP->value(campo);
            if (fila == 53)
                d.fa[fila] = v.toString().trimmed() == QStringLiteral("1") ? QStringLiteral("Sí") : QStringLiteral("No");
            else if (const auto t = comoTexto(v))
                d.fa[fila] = *t;
        });
    paso([&] {
        if (const auto t = comoTexto(RsEMP->value("EMPLOGOTI")))
            d.logo = *t;
    });

    paso([&] {
        // Port settings belong to a company and a user together; without a row for this user, rows
        // 65 to 70 stay as they were.
        if (!BuscaFila(RsCOMUNICATABLA, QStringLiteral("COMUNICAINDICE"), {codigo, sesion().UsuarioActivo.trimmed()}))
            return;
        const char *campos[] = {"COMUNICAPUERTO", "COMUNICABITSPORSEGUN", "COMUNICABITSDEDATOS",
                                "COMUNICAPARIDAD", "COMUNICABITSPARADA", "COMUNICACONTROLFLUJO"};
        // The order of the list decides the row: COMUNICAPUERTO goes to 65 and
        // COMUNICACONTROLFLUJO to 70. Escribe uses the same numbers.
        for (int i = 0; i < 6; ++i)
            paso([&] {
                if (const auto t = comoTexto(RsCOMUNICATABLA->value(campos[i])))
                    d.fa[65 + i] = *t;
            });
    });

    paso([&] {
        if (!BuscaFila(RsECOMERCETABLA, QStringLiteral("ECOMERCEINDICE"), {codigo}))
            return;
        const std::pair<int, const char *> filas[] = {{72, "ECOMERCESERVDATOS"}, {73, "ECOMERCEBASEDATOS"},
                                                      {74, "ECOMERCESERVIDOXML"}, {76, "ECOMERCELOGIN"},
                                                      {78, "ECOMERCEPUERTO"}};
        for (const auto &[fila, campo] : filas)
            paso([&] {
                if (const auto t = comoTexto(RsECOMERCETABLA->value(campo)))
                    d.fa[fila] = *t;
            });
        paso([&] {
            const QString guardada = RsECOMERCETABLA->value("ECOMERCEPASSWORD").toString();
            // The stored password is not put in the window. The mask only says that there is one,
            // and Escribe takes an unchanged mask as "keep it".
            d.fa[77] = guardada.isEmpty() ? QString() : MascaraClaveTienda;
        });
        paso([&] {
            const QStringList metodos = ajustes::ListaFija(75).split('|');
            // The field keeps the number of the option and the list counts from zero, so 2 picks
            // metodos[1]. A number outside 1 to 3 leaves the row as it was.
            const int n = int(ajustes::NumeroInicial(RsECOMERCETABLA->value("ECOMERCEMETODO").toString()));
            if (n >= 1 && n <= 3)
                d.fa[75] = metodos[n - 1];
        });
    });
    return true;
}

// Returns true when the company's row was added and false when it was changed. Checks and the
// password come first, then the list of databases, then the writes; an error thrown on the way
// leaves before the commit.
bool FichaEmpresa::Escribe(const DatosEmpresa &d)
{
    const QString codigo = d.cajas.value(QStringLiteral("Text14")).trimmed();
    if (!EsCodigoEmpresaValido(codigo))
        throw dao::Error(dao::err::InvalidOperation, codigo);

    // Every database written below must be in this list before the unit of work starts, under the
    // same condition that guards its write.
    std::vector<dao::DatabaseRef> bases{BaseEmpresas};
    const bool conPuerto = EstaAbierto(RsCOMUNICATABLA);
    // Without a data server the shop settings are neither written nor cleared.
    const bool hayTienda = !d.fa.value(72).trimmed().isEmpty();
    const bool conTienda = hayTienda && EstaAbierto(RsECOMERCETABLA);
    // Three cases: no value keeps the stored password, an empty text clears it, and a typed one is
    // stored protected. For a typed password this is done before any write, so a failure here
    // changes nothing.
    std::optional<QString> clave;
    const QString tecleada = d.fa.value(77);
    if (conTienda && tecleada != MascaraClaveTienda) {
        clave = tecleada.isEmpty() ? QString() : ProtegeClaveTienda(tecleada);
        // An empty result for a typed password means that protecting it failed; going on would
        // replace the stored password with an empty one.
        if (!tecleada.isEmpty() && clave->isEmpty())
            throw dao::Error(dao::err::InvalidOperation,
                             QStringLiteral("No se puede proteger la contraseña de la tienda."));
    }
    if (conPuerto)
        bases.push_back(BaseComunicaciones);
    if (conTienda)
        bases.push_back(BaseEcommerce);
    const bool abiertaEnSesion = codigo == sesion().EmpresaActiva;
    // Both conditions are needed: the table must be open, and it must be the table of the company
    // being stored.
    const bool conMembrete = EstaAbierto(RsLOGOTIPO) && abiertaEnSesion;
    if (conMembrete)
        bases.push_back(BaseImagenes);
    // The chart and the counters open are the open company's: another
    // company's accounts and series wait until it is opened.
    const bool conPlan = d.impuestos && EstaAbierto(Rscta) && abiertaEnSesion;
    if (conPlan)
        bases.push_back(BasePlanContable);
    const bool conSerie = d.numeracion && EstaAbierto(RsContadorTabla) && abiertaEnSesion;
    if (conSerie)
        bases.push_back(BaseContadores);
    dao::UnitOfWork trabajo(bases);

    const bool nueva = EditaOAnadeFila(RsEMP, QStringLiteral("INDMENUM"), {codigo}, [&] {
        // The trimmed code is stored, so that the key written is the one just searched for.
        for (const auto &[caja, campo] : CajasEMP())
            RsEMP->setValue(campo, caja == QStringLiteral("Text14") ? codigo : d.cajas.value(caja));
        for (const auto &[fila, campo] : FilasEMP()) {
            const QString celda = d.fa.value(fila);
            // These rows are number fields. Rows 45 to 51 are cut to two characters before the
            // conversion, so "12 d" gives 12; rows 54 to 59 hold accounts and are read whole, so
            // "4300" stays 4300.
            if ((fila >= 45 && fila <= 51) || (fila >= 54 && fila <= 59)) {
                if (const auto n = numero(fila <= 51 ? TextoAGuardar(fila, celda) : celda))
                    RsEMP->setValue(campo, *n);
            } else
                RsEMP->setValue(campo, TextoAGuardar(fila, celda));
        }
        RsEMP->setValue("EMPLOGOTI", d.logo);
    });

    if (conPuerto) {
        const QString usuario = sesion().UsuarioActivo.trimmed();
        EditaOAnadeFila(RsCOMUNICATABLA, QStringLiteral("COMUNICAINDICE"), {codigo, usuario}, [&] {
            RsCOMUNICATABLA->setValue("COMUNICAEMPRESA", codigo);
            RsCOMUNICATABLA->setValue("COMUNICAUSUARIO", usuario);
            RsCOMUNICATABLA->setValue("COMUNICAPUERTO", d.fa.value(65));
            for (const auto &[fila, campo] : {std::pair{66, "COMUNICABITSPORSEGUN"}, std::pair{67, "COMUNICABITSDEDATOS"}}) {
                bool ok = false;
                const double n = d.fa.value(fila).trimmed().toDouble(&ok);
                if (ok) // a text that is not a number leaves the field as it was
                    RsCOMUNICATABLA->setValue(campo, n);
            }
            RsCOMUNICATABLA->setValue("COMUNICAPARIDAD", d.fa.value(68));
            RsCOMUNICATABLA->setValue("COMUNICABITSPARADA", d.fa.value(69));
            RsCOMUNICATABLA->setValue("COMUNICACONTROLFLUJO", d.fa.value(70));
        });
    }
    if (conTienda) {
        EditaOAnadeFila(RsECOMERCETABLA, QStringLiteral("ECOMERCEINDICE"), {codigo}, [&] {
            RsECOMERCETABLA->setValue("ECOMERCEEMPRESA", codigo);
            RsECOMERCETABLA->setValue("ECOMERCESERVDATOS", d.fa.value(72));
            RsECOMERCETABLA->setValue("ECOMERCEBASEDATOS", d.fa.value(73));
            RsECOMERCETABLA->setValue("ECOMERCESERVIDOXML", d.fa.value(74));
            // Only the option's digit is kept, the number that Lee uses to find the text again.
            RsECOMERCETABLA->setValue("ECOMERCEMETODO", d.fa.value(75).trimmed().left(1));
            RsECOMERCETABLA->setValue("ECOMERCELOGIN", d.fa.value(76));
            if (clave) // the mask keeps the stored password
                RsECOMERCETABLA->setValue("ECOMERCEPASSWORD", *clave);
            RsECOMERCETABLA->setValue("ECOMERCEPUERTO", d.fa.value(78));
        });
    }
    // The letterhead file is the open company's: another company stored from
    // the window keeps its letterhead until it is opened and stored itself.
    if (conMembrete) {
        // The letterhead table is used as a single record, always under the key "1"; the company
        // code goes into IMAG.
        EditaOAnadeFila(RsLOGOTIPO, QStringLiteral("LOGOTIPOINDICE"), {QStringLiteral("1")}, [&] {
            RsLOGOTIPO->setValue("LOGOCODIGO", QStringLiteral("1"));
            RsLOGOTIPO->setValue("IMAG", codigo);
            for (const auto &[caja, campo] : CajasEMP())
                if (RsLOGOTIPO->hasField(campo) && caja != QStringLiteral("Text14"))
                    RsLOGOTIPO->setValue(campo, d.cajas.value(caja));
            RsLOGOTIPO->setValue("empdatosregistro", d.fa.value(21));
            // Must stay inside the edit, since the chunks are added to the record being edited.
            copiaLogo(RsLOGOTIPO, d.logo);
        });
    }
    if (d.impuestos) {
        // Boxes are kept by company code and are written for any company; the accounts go into the
        // chart, hence the further condition.
        EscribeCasillas(codigo, *d.impuestos);
        if (conPlan)
            GuardaCuentas(*d.impuestos, d.fa.value(54), d.fa.value(55));
    }
    if (d.fiscales)
        EscribeDatosFiscales(codigo, *d.fiscales);
    if (conSerie)
        EscribeSerie(d.serie, *d.numeracion, d.numeracionLeida);
    trabajo.commit();

    // The password never goes into the data source.
    if (hayTienda)
        RegistraDSNMySql(d.fa.value(72), QStringLiteral("Tienda Virtual"), d.fa.value(73) + QStringLiteral("_dsn"),
                         d.fa.value(76), d.fa.value(73));
    return nueva;
}

// Returns the lowest code in text order, or an empty text when there are no companies or a step
// fails.
QString FichaEmpresa::PrimeraEmpresa()
{
    QString codigo;
    paso([&] {
        RsEMP->setIndex(QStringLiteral("INDMENUM"));
        RsEMP->MoveFirst();
        if (!RsEMP->eof())
            codigo = RsEMP->value("MENUMEMPRESA").toString().trimmed();
    });
    return codigo;
}

// Works in a strict order: close, hold, delete the files, delete the rows, release, remove the
// folder. The result tells the caller how far the reason lies with the code, with files in use or
// with another failure.
FichaEmpresa::Borrado FichaEmpresa::Borra(const QString &codigo)
{
    const auto carpeta = CarpetaDeEmpresa(codigo);
    if (!carpeta)
        return Borrado::CodigoNoValido;

    // This program lets go of the company's files first.
    const QString raiz = QDir::cleanPath(*carpeta) + QLatin1Char('/');
    // The slash ending the prefix keeps folder "1" from also matching "10". A database that fails
    // to close is passed over here and may show up as in use when the files are held.
    for (auto &db : EspacioTrabajo().databases())
        if (db.isSet() && QDir::cleanPath(db->name()).startsWith(raiz, Qt::CaseInsensitive))
            paso([&] { db->Close(); });

    // The company's files, without the lock files: those belong to whoever
    // holds them, and go with their database.
    QDir dir(*carpeta);
    QStringList ficheros;
    // Hidden and system files are listed too, as one left behind would keep the folder from being
    // removed. If the folder is already gone the list is empty and the company's rows are still
    // deleted.
    if (dir.exists())
        for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            if (!dao::DBEngine::isLockFile(f.absoluteFilePath()))
                ficheros << f.absoluteFilePath();

    // Every file stays held until the rows are gone, so no workstation opens
    // one meanwhile; one held elsewhere stops the deletion before anything
    // goes. The files go first: a file that cannot be deleted keeps the
    // company listed, so that it can be deleted again.
    dao::HeldFiles retenidos;
    try {
        retenidos = dao::DBEngine::HoldExclusively(ficheros);
    } catch (const dao::Error &e) {
        return e.number() == dao::err::FileInUse ? Borrado::FicherosEnUso : Borrado::Fallo;
    }
    if (!retenidos.deleteAll().isEmpty())
        return Borrado::Fallo;
    try {
        dao::UnitOfWork trabajo(BaseEmpresas);
        // The three rows go together in one unit of work. A company without accounts or tax data
        // simply has no row to delete there. Any new table keyed by company code in this database
        // belongs in this list.
        const std::pair<RecordsetRef *, const char *> filas[] = {
            {&RsEMP, "INDMENUM"}, {&Rscuentasp, "CTANUMP"}, {&Rsdatosfiscales, "INDDFISCNOMBRE"}};
        for (const auto &[rs, indice] : filas)
            if (BuscaFila(*rs, QString::fromLatin1(indice), {codigo}))
                (*rs)->Delete();
        trabajo.commit();
    } catch (const dao::Error &) {
        return Borrado::Fallo;
    }
    // The lock files are cleared only after the hold ends, and before the folder is removed,
    // because rmdir takes only an empty folder.
    retenidos.release();
    dao::DBEngine::RemoveStaleLockFiles(dir.absolutePath());

    // Subfolders are not the company's files: they and the folder stay.
    if (dir.exists() && !QDir().rmdir(dir.absolutePath()))
        return Borrado::Fallo;
    return Borrado::Borrada;
}

} // namespace torvex::data
