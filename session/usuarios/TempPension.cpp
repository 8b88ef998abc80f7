/*
 * Keeps user accounts and per-command rights in a shared database file and answers the questions
 * asked about them. CreaBDTempPension comes first, then AbreBDTempPension, which opens the file,
 * checks the width of the password field, opens both tables and sees that the administrator row is
 * there. Account functions work through BuscaUsuario, which places the shared RsUSUA on a row that
 * the caller then reads, edits or deletes. Single rights go through RsCODMEN in the same way,
 * while DerechosDeUsuario reads a user's whole set with its own query and FuncionesPermitidas
 * filters the commands with it. Database errors end as a message or a plain result, not as an
 * exception to the caller.
 */
#include "session/usuarios/TempPension.h"

#include "data/AjustesInstalacion.h"
#include "data/ModuloFichero.h"
#include "platform/core/Claves.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"

#include <QDir>

namespace torvex::session {

using namespace torvex::dao;
using data::CampoEsquema;
using data::EsquemaFichero;
using data::IndiceEsquema;

DatabaseRef BaseTempPension;
// One current record is shared by all the code that uses this recordset, so another seek moves it.
// Fields must be read or written straight after the BuscaUsuario that found the row.
RecordsetRef RsUSUA;
RecordsetRef RsCODMEN;

namespace {

CampoEsquema texto(const char *nombre, int tamano)
{
    return CampoEsquema{QString::fromLatin1(nombre), FieldType::Text, tamano};
}

const QString kUSNUM = QStringLiteral("USNUM");
const QString kCODNUM = QStringLiteral("CODNUM");

const QString kMensajeShare = QStringLiteral(
    "No puedo bloquear los ficheros. SHARE no ha sido instalado. Salga de TORVEX, instale SHARE y reinicie el programa.");

// What creation does with a failure; every case goes on afterwards.
void avisaErrorCreacion(const Error &e)
{
    switch (e.number()) {
    case err::CannotLock:
        ui::dialogos().MsgBox(kMensajeShare, ui::vbInformation);
        break;
    // These three pass without a message, so the start continues as if nothing had happened.
    case err::InvalidOperation:
    case err::ObjectClosed:
    case err::ObjectNotSet:
        break;
    default:
        ui::dialogos().MsgBox(QStringLiteral("ERROR") + e.description(), ui::vbOKOnly);
    }
}

// The same for opening, where the damaged file is repaired for the next start.
void avisaErrorApertura(const Error &e)
{
    switch (e.number()) {
    case err::Damaged:
        // A repair that fails is passed over as well. Nothing is reopened here, so the recordset
        // that was being opened keeps its former value during this run.
        try {
            data::ReparaFichero(RutaTempPension());
        } catch (const Error &) {
        }
        break;
    case err::CannotLock:
        ui::dialogos().MsgBox(kMensajeShare, ui::vbInformation);
        break;
    case err::ObjectClosed:
        break;
    default:
        ui::dialogos().MsgBox(QStringLiteral("ERROR ") + e.description(), ui::vbOKOnly);
    }
}

void abreTabla(const QString &tabla, RecordsetRef &rs)
{
    try {
        // The global is replaced only once the new recordset is open and set up; a failure in
        // either step leaves it as it was.
        RecordsetRef nuevo = BaseTempPension->OpenRecordset(tabla, RecordsetType::Table);
        // With LockEdits off, a row is locked only while Update writes it, not from Edit onwards,
        // so an edit in progress does not hold up other workstations.
        nuevo->setLockEdits(false);
        rs = nuevo;
    } catch (const Error &e) {
        avisaErrorApertura(e);
    }
}

// The administrator row, added when missing; throws what the engine says.
void anadeAdministrador()
{
    RsUSUA->setIndex(kUSNUM);
    RsUSUA->Seek(QStringLiteral("="), {UsuarioAdministrador});
    if (!RsUSUA->noMatch())
        return;
    RsUSUA->AddNew();
    try {
        RsUSUA->setValue("USUCLA", UsuarioAdministrador);
        RsUSUA->setValue("USUPASW", FormaProtegidaClave(data::ClaveInicialAdministrador()));
        RsUSUA->setValue("USUNOMB", QStringLiteral("Administrador de TORVEX"));
        RsUSUA->setValue("USUPRIVI", QStringLiteral("1"));
        RsUSUA->Update();
    } catch (...) {
        // The half-filled new row must be dropped before the error goes on to VERADMINISTRADOR;
        // otherwise RsUSUA would stay in add mode for whoever uses it next.
        RsUSUA->CancelUpdate();
        throw;
    }
}

// Drops an Edit or AddNew left pending. It accepts a recordset that was never opened and swallows
// its own errors, so it can be called from a catch block without hiding the result being returned.
void cancela(RecordsetRef &rs)
{
    try {
        if (rs.isSet() && rs->editMode() != EditMode::None)
            rs->CancelUpdate();
    } catch (const Error &) {
    }
}

// Files of earlier versions keep USUPASW at 15 characters, too narrow for the
// one-way form. The size is only the layout's record of the field, so it is
// widened in place, in one write transaction, while other workstations keep
// the file open; two of them doing it at once do the same thing twice. On a
// failure the field stays as it was, and hashes do not fit until a later start.
void ampliaClaves()
{
    try {
        // The width comes from the file itself, so a file already at LongitudClaveCifrada or wider
        // is not altered and later starts cost only this read.
        const int tamano =
            BaseTempPension->TableDefs()[QStringLiteral("USUA")]->Fields()[QStringLiteral("USUPASW")]->size();
        if (tamano < LongitudClaveCifrada)
            BaseTempPension->Execute(
                QStringLiteral("ALTER TABLE USUA ALTER COLUMN USUPASW TEXT(%1)").arg(LongitudClaveCifrada));
    } catch (const Error &) {
    }
}

bool seekDerecho(const QString &codigo, const QString &funcion)
{
    // Seek works on the current index and takes its values in the index's field order: user code
    // first, then command key.
    RsCODMEN->setIndex(kCODNUM);
    RsCODMEN->Seek(QStringLiteral("="), {codigo, funcion});
    return !RsCODMEN->noMatch();
}

} // namespace

const EsquemaFichero &EsquemaTempPension()
{
    // Built once, at the first call. USUPASW has the full width from the start, so ampliaClaves
    // finds nothing to do in a new file. CODNUM must keep CODCLA as its first field, because
    // BorraDerechos seeks by the user code alone.
    static const EsquemaFichero esquema{
        {QStringLiteral("USUA"),
         {texto("USUCLA", 15), texto("USUPASW", LongitudClaveCifrada), texto("USUNOMB", 35), texto("USUPRIVI", 1),
          texto("ACTIVEEMPRES", 5)},
         {IndiceEsquema{kUSNUM, {QStringLiteral("USUCLA")}, true, true}}},
        {QStringLiteral("CODMEN"),
         {texto("CODCLA", 15), texto("CODFUN", 15), texto("CODFUN2", 35), texto("CODPRIVI", 1)},
         {IndiceEsquema{kCODNUM, {QStringLiteral("CODCLA"), QStringLiteral("CODFUN")}, true, true}}},
    };
    return esquema;
}

QString RutaTempPension()
{
    return QDir(CarpetaPrograma()).filePath(QStringLiteral("TEMPPENSION.MDB"));
}

void CreaBDTempPension()
{
    try {
        data::CreaFicheroOError(RutaTempPension(), EsquemaTempPension());
    } catch (const Error &e) {
        // A file that already exists is the normal case after the first start, so it raises no
        // message.
        if (e.number() != err::DatabaseExists)
            avisaErrorCreacion(e);
    }
}

void AbreBDTempPension()
{
    try {
        BaseTempPension = data::EspacioTrabajo().OpenDatabase(RutaTempPension(), OpenMode::Shared);
        // Done before the tables are opened below, as changing a table's layout needs it free of
        // this program's own table recordsets.
        ampliaClaves();
    } catch (const Error &e) {
        avisaErrorApertura(e);
    }
    abreTabla(QStringLiteral("USUA"), RsUSUA);
    abreTabla(QStringLiteral("CODMEN"), RsCODMEN);
    VERADMINISTRADOR();
}

void VERADMINISTRADOR()
{
    try {
        anadeAdministrador();
    } catch (const Error &e) {
        // Another workstation may have added it a moment ago (3022): reported
        // like any other failure, and the program goes on.
        avisaErrorApertura(e);
    }
}

void CierraBDTempPension()
{
    data::CierraFichero(BaseTempPension, {&RsUSUA, &RsCODMEN});
}

QString CodigoUsuario(const QString &tecleado)
{
    return tecleado.trimmed().toUpper();
}

// False covers an empty code, an unknown user and a failed read alike. A typed " ana " is sought
// as "ANA".
bool BuscaUsuario(const QString &codigo)
{
    const QString c = CodigoUsuario(codigo);
    if (c.isEmpty())
        return false;
    try {
        // A pending edit from an earlier call is given up here, so the caller starts from a row
        // with no changes waiting.
        cancela(RsUSUA);
        RsUSUA->setIndex(kUSNUM);
        RsUSUA->Seek(QStringLiteral("="), {c});
        return !RsUSUA->noMatch();
    } catch (const Error &) {
        return false;
    }
}

bool ExisteUsuario(const QString &codigo)
{
    return BuscaUsuario(codigo);
}

bool EsAdministrador(const QString &codigo)
{
    try {
        // The order matters: USUPRIVI belongs to the right user only after the seek has succeeded.
        return BuscaUsuario(codigo) && RsUSUA->value("USUPRIVI").toString() == QLatin1String("1");
    } catch (const Error &) {
        return false;
    }
}

// Trimming and capitals make " Secreta " and "SECRETA" the same password; CompruebaClaveUsuario
// prepares the typed one likewise, and the two must change together. An empty result is treated by
// the callers as a failure to produce the form.
QString FormaProtegidaClave(const QString &clave)
{
    return CifraClave(clave.trimmed().toUpper());
}

bool CompruebaClaveUsuario(const QString &codigo, const QString &tecleada)
{
    if (!BuscaUsuario(codigo))
        return false;
    const QString clave = tecleada.trimmed().toUpper();
    try {
        const QString guardada = RsUSUA->value("USUPASW").toString().trimmed();
        // A value already in one-way form is decided here and never falls through to the plain
        // comparison below.
        if (EsClaveCifrada(guardada))
            return ClaveCorrecta(clave, guardada);
        // An earlier version's plain password: at most 15 characters.
        if (guardada.size() > 15 || !ClaveCorrecta(clave, guardada.toUpper()))
            return false;
        // This inner try keeps a failed rewrite away from the outer catch, which would turn a
        // correct password into a refusal.
        try {
            const QString protegida = FormaProtegidaClave(clave);
            if (!protegida.isEmpty()) {
                RsUSUA->Edit();
                RsUSUA->setValue("USUPASW", protegida);
                RsUSUA->Update();
            }
        } catch (const Error &) {
            // The login stands; the plain value is replaced at the next one.
            cancela(RsUSUA);
        }
        return true;
    } catch (const Error &) {
        return false;
    }
}

bool GuardaUsuario(const QString &codigo, const QString &clave, const QString &nombre, bool administrador)
{
    const QString c = CodigoUsuario(codigo);
    if (c.isEmpty())
        return false;
    try {
        if (BuscaUsuario(c))
            RsUSUA->Edit();
        else
            RsUSUA->AddNew();
        RsUSUA->setValue("USUCLA", c);
        if (!clave.trimmed().isEmpty()) {
            const QString protegida = FormaProtegidaClave(clave);
            // Thrown to reach the catch below, which cancels the pending row; no account is saved
            // with a password that could not be converted.
            if (protegida.isEmpty())
                throw Error(err::Generic);
            RsUSUA->setValue("USUPASW", protegida);
        }
        RsUSUA->setValue("USUNOMB", nombre.trimmed());
        RsUSUA->setValue("USUPRIVI", administrador ? QStringLiteral("1") : QStringLiteral("0"));
        RsUSUA->Update();
        return true;
    } catch (const Error &) {
        cancela(RsUSUA);
        return false;
    }
}

bool BorraUsuario(const QString &codigo)
{
    try {
        if (!BuscaUsuario(codigo))
            return false;
        // Only the account row goes. The user's rows in CODMEN stay until BorraDerechos is called.
        RsUSUA->Delete();
        return true;
    } catch (const Error &) {
        return false;
    }
}

void AnotaEmpresaUsuario(const QString &codigo, const QString &empresa)
{
    try {
        if (!BuscaUsuario(codigo))
            return;
        RsUSUA->Edit();
        RsUSUA->setValue("ACTIVEEMPRES", empresa.trimmed());
        RsUSUA->Update();
    } catch (const Error &) {
        cancela(RsUSUA);
    }
}

DerechosMenu DerechosDeUsuario(const QString &codigo)
{
    DerechosMenu r;
    RecordsetRef rs;
    try {
        // A separate snapshot is used, so reading the rights does not move RsCODMEN or disturb an
        // edit on it.
        rs = BaseTempPension->OpenRecordset(
            QStringLiteral("SELECT CODFUN, CODPRIVI FROM CODMEN WHERE CODCLA = ? ORDER BY CODFUN"),
            RecordsetType::Snapshot, Params{CodigoUsuario(codigo)});
        while (!rs->eof()) {
            r.filas.push_back({rs->value(0).toString().trimmed(), rs->value(1).toString().trimmed()});
            rs->MoveNext();
        }
        rs->Close();
        // Set only after the last row is read and the recordset closed, so a partial list is never
        // taken for a complete one.
        r.leidos = true;
    } catch (const Error &) {
        r.filas.clear();
        try {
            if (rs.isSet())
                rs->Close();
        } catch (const Error &) {
        }
    }
    return r;
}

QStringList FuncionesPermitidas(const QString &codigo, const QStringList &funciones)
{
    const DerechosMenu derechos = DerechosDeUsuario(codigo);
    // Checked before the administrator test, so unreadable rights leave an administrator with an
    // empty list too.
    if (!derechos.leidos)
        return {};
    if (EsAdministrador(codigo))
        return funciones;
    // Rows apply in CODFUN order, so the last row of a key decides it.
    QStringList denegadas;
    // With commands A, B and C and the rows A "1" and B "2", only A ends in the denied list and
    // the result is B, C. A command without a row stays allowed, and a value other than "1" or "2"
    // changes nothing.
    for (const DerechoMenu &d : derechos.filas) {
        if (d.privilegio == QLatin1String("1")) {
            if (!denegadas.contains(d.funcion, Qt::CaseInsensitive))
                denegadas << d.funcion;
        } else if (d.privilegio == QLatin1String("2")) {
            denegadas.removeIf([&](const QString &f) { return f.compare(d.funcion, Qt::CaseInsensitive) == 0; });
        }
    }
    QStringList permitidas;
    for (const QString &f : funciones)
        if (!denegadas.contains(f.trimmed(), Qt::CaseInsensitive))
            permitidas << f;
    return permitidas;
}

QString DerechoDeUsuario(const QString &codigo, const QString &funcion)
{
    try {
        cancela(RsCODMEN);
        if (seekDerecho(CodigoUsuario(codigo), funcion.trimmed()))
            return RsCODMEN->value("CODPRIVI").toString().trimmed();
    } catch (const Error &) {
    }
    // Also reached when the read fails, so an empty answer does not prove that the row is missing.
    return QString();
}

bool EscribeDerecho(const QString &codigo, const QString &funcion, const QString &privilegio)
{
    const QString c = CodigoUsuario(codigo);
    const QString f = funcion.trimmed();
    try {
        cancela(RsCODMEN);
        if (seekDerecho(c, f))
            RsCODMEN->Edit();
        else
            RsCODMEN->AddNew();
        RsCODMEN->setValue("CODCLA", c);
        RsCODMEN->setValue("CODFUN", f);
        RsCODMEN->setValue("CODFUN2", QString(""));
        RsCODMEN->setValue("CODPRIVI", privilegio);
        RsCODMEN->Update();
        return true;
    } catch (const Error &) {
        cancela(RsCODMEN);
        return false;
    }
}

int BorraDerechos(const QString &codigo)
{
    const QString c = CodigoUsuario(codigo);
    int borrados = 0;
    try {
        cancela(RsCODMEN);
        RsCODMEN->setIndex(kCODNUM);
        // Only the first index field is given, so the seek lands on the first row whose code is
        // equal or greater; the loop then stops at the first row of another user.
        RsCODMEN->Seek(QStringLiteral(">="), {c});
        while (!RsCODMEN->noMatch() && !RsCODMEN->eof()
               && RsCODMEN->value("CODCLA").toString().trimmed().compare(c, Qt::CaseInsensitive) == 0) {
            RsCODMEN->Delete();
            ++borrados;
            // After Delete the deleted row is still the current one, so the move is needed before
            // the next row can be read.
            RsCODMEN->MoveNext();
        }
    } catch (const Error &) {
    }
    // After an error this is the count reached so far; the rows already deleted stay deleted.
    return borrados;
}

} // namespace torvex::session
