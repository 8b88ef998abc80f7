/*
 * Builds the engine's failures: a number is looked up in a table of Spanish messages, the caller's
 * detail is worked into the text, and the result is kept twice, as a QString for display and as a
 * std::string behind what(). Both strings are filled while the error is made, so what() only hands
 * out a pointer and can stay noexcept. Where the table's wording would mislead, Described() keeps
 * the number and replaces the text.
 */
#include "platform/dao/Error.h"

#include <QHash>

namespace torvex::dao {

// Gives the raw message, with "%1" still in it where a detail belongs; the constructor is what
// fills the marker in.
QString Error::messageFor(int number)
{
    // Built once, on the first call, and only read afterwards. A message may hold "%1" at most as
    // its single marker, since the constructor supplies one detail; for TooManyDatabases and
    // TooFewParameters that detail is a count, not a name.
    static const QHash<int, QString> messages = {
        {err::ObjectNotSet, QStringLiteral("La variable de objeto no tiene ningún objeto asignado.")},
        {err::NoCurrentIndex, QStringLiteral("Hace falta un índice activo para esta operación.")},
        {err::UpdateWithoutEdit, QStringLiteral("No hay ninguna edición en curso (falta AddNew o Edit).")},
        {err::NoCurrentRecord, QStringLiteral("No hay ningún registro actual.")},
        {err::DuplicateKey, QStringLiteral("El cambio no se ha guardado: repetiría un valor en un índice único "
                                           "o en la clave principal.")},
        {err::FileNotFound, QStringLiteral("No existe el archivo '%1'.")},
        {err::ReadOnlyRecordset, QStringLiteral("No se puede modificar: la base de datos o el objeto es de sólo lectura.")},
        {err::TransactionFailed, QStringLiteral("La transacción no se ha podido completar o no se había iniciado.")},
        {err::DiskIo, QStringLiteral("Fallo de lectura o escritura en el disco o en la red.")},
        {err::InvalidPath, QStringLiteral("La ruta '%1' no es válida: compruebe que la carpeta existe y está accesible.")},
        {err::FileInUse, QStringLiteral("El archivo '%1' está en uso y no se puede utilizar ahora.")},
        {err::Damaged, QStringLiteral("La base de datos '%1' está dañada o no es una base de datos que se pueda "
                                      "reconocer.")},
        {err::CannotLock, QStringLiteral("No se ha podido bloquear el archivo '%1'.")},
        {err::CannotOpen, QStringLiteral("No se ha podido abrir el archivo '%1'; quizá otro usuario lo tiene "
                                         "abierto en exclusiva.")},
        {err::NoPermission, QStringLiteral("No tiene permiso para leer y escribir el archivo '%1'. Pida a quien "
                                           "administra el equipo acceso a la carpeta de datos.")},
        {err::TooManyDatabases, QStringLiteral("Una transacción no puede abarcar tantas bases de datos: admite %1 "
                                               "como máximo.")},
        {err::NotInTransaction, QStringLiteral("La base de datos '%1' no forma parte de la transacción en curso.")},
        {err::NullInKey, QStringLiteral("Un campo de la clave principal o del índice está vacío (Nulo).")},
        {err::SelectNotExecutable, QStringLiteral("Una consulta de selección no se puede ejecutar; ábrala como "
                                                  "conjunto de registros.")},
        {err::NotUpdatable, QStringLiteral("La consulta no permite modificar sus datos.")},
        {err::TooFewParameters, QStringLiteral("Faltan valores para los parámetros de la consulta (se esperaban %1).")},
        {err::NoFields, QStringLiteral("La definición no tiene ningún campo y no se puede añadir.")},
        {err::SqlSyntax, QStringLiteral("La consulta contiene un error: %1")},
        {err::TableNotFound, QStringLiteral("No existe la tabla o consulta '%1'.")},
        {err::TableExists, QStringLiteral("Ya existe la tabla '%1'.")},
        {err::FieldTooSmall, QStringLiteral("El valor es más largo de lo que admite el campo.")},
        {err::RecordDeleted, QStringLiteral("El registro ya no existe: se ha eliminado.")},
        {err::WriteConflict, QStringLiteral("Otro usuario ha cambiado este registro desde que empezó a editarlo; "
                                            "sus cambios no se han guardado.")},
        {err::DatabaseExists, QStringLiteral("La base de datos ya existe.")},
        {err::Locked, QStringLiteral("El registro o la tabla están bloqueados por otro usuario; no se ha podido "
                                     "guardar.")},
        {err::InvalidOperation, QStringLiteral("La operación no es válida.")},
        {err::NotSupported, QStringLiteral("Este tipo de objeto no admite la operación.")},
        {err::ItemNotFound, QStringLiteral("La colección no contiene ningún elemento con ese nombre o número.")},
        {err::FieldExists, QStringLiteral("Ya existe un campo con ese nombre.")},
        {err::PrimaryKeyExists, QStringLiteral("La tabla ya tiene una clave principal.")},
        {err::IndexExists, QStringLiteral("Ya existe el índice '%1'.")},
        {err::FieldRequired, QStringLiteral("El campo '%1' es obligatorio y no puede quedar vacío (Nulo).")},
        {err::ZeroLengthNotAllowed, QStringLiteral("El campo '%1' no admite un texto vacío.")},
        {err::ObjectClosed, QStringLiteral("El objeto está cerrado o ya no es válido.")},
        {err::NumericOverflow, QStringLiteral("El número no cabe en el campo.")},
        {err::ConversionError, QStringLiteral("El valor no se puede convertir al tipo del campo.")},
        {err::TypeMismatchInCriteria, QStringLiteral("El tipo del valor buscado no corresponde al del campo.")},
        {err::Generic, QStringLiteral("Error del motor de base de datos: %1")},
    };

    // A number without an entry still gets a text that names it: 9999 ends in "número 9999.". That
    // text has no marker left, so a detail given with such a number is added in parentheses by the
    // constructor.
    return messages.value(number, QStringLiteral("Error del motor de base de datos número %1.").arg(number));
}

// The detail is never dropped: FileNotFound with "a.db" puts the name between the message's
// quotes, while ReadOnlyRecordset, whose message has no marker, gets " (a.db)" at its end. An
// empty detail leaves empty quotes in the first case and adds nothing in the second.
Error::Error(int number, const QString &detail) : number_(number)
{
    QString text = messageFor(number);
    if (text.contains(QLatin1String("%1")))
        text = text.arg(detail);
    else if (!detail.isEmpty())
        text += QStringLiteral(" (%1)").arg(detail);
    description_ = text;
    // The number goes in first and the text last, so a "%1" or "%2" that came in with the detail
    // (a file name may hold one) is not taken for a marker. The result reads like "3024: ..." in
    // UTF-8.
    what_ = QStringLiteral("%1: %2").arg(number).arg(text).toStdString();
}

// The description is taken as it stands: no marker is filled in, so the caller puts names into it
// beforehand, as FileLock::refusal does.
Error Error::Described(int number, const QString &description)
{
    // The constructor writes the table's message into both strings, so both must be replaced
    // below; otherwise description() and what() would tell different things.
    Error e(number);
    e.description_ = description;
    e.what_ = QStringLiteral("%1: %2").arg(number).arg(description).toStdString();
    return e;
}

} // namespace torvex::dao
