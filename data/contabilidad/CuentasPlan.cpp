/*
 * Adds accounts to the chart, queues them for the accounting export, and decides whether an
 * account is in use or can be deleted. Searching, adding and deleting all work through the shared
 * recordset Rscta, so its current row matters between steps. The usage checks answer with a reason
 * in Spanish, or an empty text when they find none, and a count that fails also gives a reason.
 * The versions without an argument work on the one shared record of cuentaEnCurso.
 */
#include "data/contabilidad/CuentasPlan.h"

#include "data/Filas.h"
#include "data/ModuloFichero.h"
#include "data/companias/Empresas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/contabilidad/LineasExportacion.h"
#include "data/empresa/Apuntes.h"
#include "data/maestros/Clientes.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace torvex::data {

namespace {

bool abierta(const dao::DatabaseRef &db)
{
    return db.isSet() && db->isOpen();
}

// An unreadable chart gives the same answer as a missing account: false.
bool buscaCuenta(const QString &numcuenta)
{
    try {
        return BuscaFila(Rscta, QStringLiteral("indcta"), {numcuenta});
    } catch (const dao::Error &) {
        return false;
    }
}

// A text cut to what its chart field holds.
QString ajustado(const QString &texto, const char *campo)
{
    // In a field of 35, a title of 40 characters keeps its first 35. When the size is unknown or
    // not positive, the text stays whole.
    try {
        const int tamano = Rscta->fieldSize(Rscta->fieldIndex(campo));
        return tamano > 0 ? texto.left(tamano) : texto;
    } catch (const dao::Error &) {
        return texto;
    }
}

// True means the account is in the chart at the end, whoever added it.
bool anadeCuenta(const CuentaEnCurso &c)
{
    try {
        Rscta->AddNew();
        GrabaFila(Rscta, [&] {
            // The number is the one value not cut to size: a shortened number would be a different
            // account.
            Rscta->setValue("numcuenta", c.NumCuenta);
            Rscta->setValue("titulodelacuenta", ajustado(c.Titulo, "titulodelacuenta"));
            Rscta->setValue("domicilio", ajustado(c.Domicilio, "domicilio"));
            Rscta->setValue("CP", ajustado(c.CP, "cp"));
            Rscta->setValue("localidad", ajustado(c.Localidad, "localidad"));
            Rscta->setValue("NIF", ajustado(c.NIF, "nif"));
            Rscta->setValue("telefono", ajustado(c.Telefono, "telefono"));
            Rscta->setValue("fax", ajustado(c.Fax, "fax"));
        });
    } catch (const dao::Error &) {
        // Another workstation may have added it meanwhile.
        return buscaCuenta(c.NumCuenta);
    }
    return true;
}


// How many rows of a query over an open database; nothing when it fails.
std::optional<qint64> cuenta(const dao::DatabaseRef &db, const QString &sql, const dao::Params &params)
{
    // A closed database counts as zero rows, while a failed query gives no value; callers treat
    // the two differently.
    if (!abierta(db))
        return 0;
    try {
        dao::RecordsetRef rs = db->OpenRecordset(sql, dao::RecordsetType::Snapshot, params);
        // COUNT(*) yields exactly one row, so no end-of-data test is needed.
        const qint64 n = rs->value(0).toLongLong();
        rs->Close();
        return n;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

} // namespace

CuentaEnCurso &cuentaEnCurso()
{
    // A single instance lives until the program ends, so every caller that uses the reference sees
    // the others' changes.
    static CuentaEnCurso c;
    return c;
}

// Returns whether the account is in the chart. An account already there keeps its stored data; the
// values in c do not overwrite it.
bool EscribeCuentaPlan(CuentaEnCurso &c)
{
    if (c.NumCuenta.trimmed().isEmpty())
        return false;
    // Looked up before adding, because the export rule below needs to know whether the account is
    // new.
    const bool estaba = buscaCuenta(c.NumCuenta);
    const bool esta = estaba || (EstaAbierto(Rscta) && anadeCuenta(c));
    // The chart keeps the commas; the queued line cannot.
    const bool encola = esta && (!estaba || c.NumCuenta.left(3) == QStringLiteral("430"));
    // Accounts starting with 430 are queued on every call, others only when just added: 4300001
    // goes out each time, 4000001 once. The replaced title and address stay in c, so the caller
    // sees them changed.
    if (encola) {
        c.Titulo = CampoExportacion(c.Titulo);
        c.Domicilio = CampoExportacion(c.Domicilio);
        ExportaCuentaPlan(c);
    }
    return esta;
}

bool EscribeCuentaPlan()
{
    return EscribeCuentaPlan(cuentaEnCurso());
}

QString CuentaConApuntes(const QString &numcuenta)
{
    const QString codigo = numcuenta.trimmed();
    if (codigo.isEmpty())
        return QString();
    // There are three outcomes: no result means no lines were found, a result without a row count
    // means a year could not be read, and any other names the year that has lines.
    const auto r = PrimerRecuentoAnual(QStringLiteral("Apuntes del ejercicio"), BaseApuntes,
                                       QStringLiteral("SELECT COUNT(*) AS n FROM lineaapunte WHERE CuentaAsiento = ?"),
                                       dao::Params{codigo});
    if (!r)
        return QString();
    if (!r->filas)
        return QStringLiteral("no se han podido leer los apuntes del ejercicio ") + r->ejercicio;
    return QStringLiteral("tiene apuntes en el ejercicio ") + r->ejercicio;
}

QString CuentaEnUso(const QString &numcuenta)
{
    // The journal is asked first; the remaining checks run only if it gives no reason.
    if (QString motivo = CuentaConApuntes(numcuenta); !motivo.isEmpty())
        return motivo;
    const QString codigo = numcuenta.trimmed();
    // Only ASCII digits count, since isDigit also accepts digits of other scripts. "4300001"
    // becomes the number 4300001, while "430.1" is not numeric.
    bool esNumero = !codigo.isEmpty();
    for (QChar ch : codigo)
        esNumero = esNumero && ch.isDigit() && ch.unicode() < 128;
    const QVariant numero = esNumero ? QVariant(codigo.toDouble()) : QVariant(QString());

    // One place that may refer to the account: the database, its count query, whether the column
    // is compared as a number, and the reason to report.
    struct Uso {
        const dao::DatabaseRef *base;
        const char *sql;
        bool numerica;
        const char *motivo;
    };
    // The order decides which reason is reported when several apply. The last query compares
    // trimmed text in two columns.
    const Uso usos[] = {
        {&BaseClientes, "SELECT COUNT(*) FROM ClientesTabla WHERE CliPGC = ?", true, "es la cuenta de un cliente"},
        {&BaseProveedores, "SELECT COUNT(*) FROM ProveedoresTabla WHERE ProvCuentaPGC = ?", true,
         "es la cuenta de un proveedor"},
        {&BaseProveedores, "SELECT COUNT(*) FROM PROVBANCOSDISP WHERE PROVBANCOSCONTABLE = ?", true,
         "es la cuenta de un banco de un proveedor"},
        {&BaseEntidadesBancarias, "SELECT COUNT(*) FROM ENTIDAD WHERE ENTCTACONTABLE = ?", true,
         "es la cuenta de un banco"},
        {&BaseEntidadesBancarias,
         "SELECT COUNT(*) FROM ENTIDAD WHERE TRIM(ENTCTARIESGO) = ? OR TRIM(ENTCTARIESGODTO) = ?", false,
         "es una cuenta de riesgo de un banco"},
    };
    for (const Uso &u : usos) {
        // A code that is not a number cannot match a numeric column.
        if (u.numerica && !esNumero)
            continue;
        // The text query has two placeholders, so it receives the code twice.
        const dao::Params p = u.numerica ? dao::Params{numero} : dao::Params{codigo, codigo};
        const auto n = cuenta(*u.base, QString::fromLatin1(u.sql), p);
        // An unanswered question counts as use, so a failed read does not pass for a free account.
        if (!n)
            return QStringLiteral("no se ha podido comprobar si la usa otra ficha");
        if (*n > 0)
            return QString::fromUtf8(u.motivo);
    }

    // The company's own settings: its tax-form boxes and its default accounts.
    const QString empresa = sesion().EmpresaActiva;
    if (esNumero && !empresa.isEmpty() && abierta(BaseEmpresas)) {
        QStringList casillas;
        // Ten rows with five VAT and two IRPF boxes each give 70 conditions, from CASILLAIVA11 to
        // CASILLAIRPF102.
        for (int fila = 1; fila <= 10; ++fila) {
            for (int tipo = 1; tipo <= 5; ++tipo)
                casillas << QStringLiteral("CASILLAIVA%1%2 = ?").arg(fila).arg(tipo);
            for (int tipo = 1; tipo <= 2; ++tipo)
                casillas << QStringLiteral("CASILLAIRPF%1%2 = ?").arg(fila).arg(tipo);
        }
        // The values follow the placeholders: the company first, then the account once per box, 71
        // in all.
        QVariantList p{empresa};
        for (int i = 0; i < casillas.size(); ++i)
            p << numero;
        const auto n = cuenta(BaseEmpresas,
                              QStringLiteral("SELECT COUNT(*) FROM CUENTASP WHERE NUMcuentap = ? AND (")
                                  + casillas.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                              dao::Params(p));
        QStringList propias;
        QVariantList q{empresa};
        // Six default accounts, each adding its condition and its value together so that the two
        // lists stay in step.
        for (int k = 1; k <= 6; ++k) {
            propias << QStringLiteral("CUENTEMP%1 = ?").arg(k);
            q << numero;
        }
        const auto m = cuenta(BaseEmpresas,
                              QStringLiteral("SELECT COUNT(*) FROM EMP WHERE MENUMEMPRESA = ? AND (")
                                  + propias.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                              dao::Params(q));
        // Failure is tested before the counts are read, since an empty optional has no value to
        // compare.
        if (!n || !m)
            return QStringLiteral("no se ha podido comprobar si la usa la empresa");
        if (*n > 0 || *m > 0)
            return QStringLiteral("es una cuenta de la configuración de la empresa");
    }
    return QString();
}

// Only journal lines, or a failure to read them, block the deletion here; the wider search of
// CuentaEnUso is not part of it. A blank number is reported as NoExiste.
BorradoCuenta BorraCuentaPlan(const CuentaEnCurso &c)
{
    if (c.NumCuenta.trimmed().isEmpty() || !buscaCuenta(c.NumCuenta))
        return BorradoCuenta::NoExiste;
    // Lines left pointing at a removed account would lose their title.
    if (!CuentaConApuntes(c.NumCuenta).isEmpty())
        return BorradoCuenta::ConApuntes;
    try {
        // Searched again right before deleting, because Delete acts on the current row and the
        // account may have gone since the first search.
        if (!buscaCuenta(c.NumCuenta))
            return BorradoCuenta::NoExiste;
        Rscta->Delete();
    } catch (const dao::Error &) {
        return BorradoCuenta::Fallo;
    }
    return BorradoCuenta::Borrada;
}

BorradoCuenta BorraCuentaPlan()
{
    return BorraCuentaPlan(cuentaEnCurso());
}

} // namespace torvex::data
