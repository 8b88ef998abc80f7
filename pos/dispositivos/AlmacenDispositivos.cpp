/*
 * Moves displays, printers and readers between a tab, whose grid is addressed by row and column,
 * and their device tables. TablaDe gives each kind's table, index and list of links, each tying a
 * cell to a field with the form it is stored in; Lee and Graba walk that list in opposite
 * directions. Graba also passes the tab through AjusteQueFalta before it writes, while Serie works
 * from the stored row alone. The recordsets are shared by the whole program, so a search moves the
 * row that others see, and fields are read or edited straight after busca. Database errors end
 * here as false, a message, nothing or a default code.
 */
#include "pos/dispositivos/AlmacenDispositivos.h"

#include "data/sesion/Dispositivos.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MarcoMantenimiento.h"

#include <cmath>

namespace torvex::pos {

namespace {

using devices::LineaSerie;
using F = FormaCampo;

// Returns a reference to the program's own recordset, which may still be null, so callers test it
// before they search. The reader's return stands after the switch so that every path returns
// something.
dao::RecordsetRef &recordset(TipoDispositivo tipo)
{
    switch (tipo) {
    case TipoDispositivo::Visor:
        return data::RsVisorTabla;
    case TipoDispositivo::Impresora:
        return data::RsImpresorasTabla;
    case TipoDispositivo::Lector:
        break;
    }
    return data::RsLectorTabla;
}

QString mayuscula(QString t)
{
    // The first character exists only in a text that is not empty; an empty one comes back
    // unchanged.
    if (!t.isEmpty())
        t[0] = t[0].toUpper();
    return t;
}

bool soloDigitos(const QString &t)
{
    // An empty text is no number, so callers can convert what passes without a further test for
    // blanks.
    if (t.isEmpty())
        return false;
    // Compares with the plain digits 0 to 9 instead of asking QChar, which also accepts the digits
    // of other scripts.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Seeks the code on the kind's recordset; true when it is stored.
bool busca(const TablaDispositivo &t, const dao::RecordsetRef &rs, const QString &codigo)
{
    // Seek works on the index in force, and other code may have left another one on the shared
    // recordset, so it is set before every search. After a hit the row found is the current one.
    rs->setIndex(QString::fromLatin1(t.indice));
    rs->Seek(QStringLiteral("="), {codigo});
    return !rs->noMatch();
}

// A number cell as the user's number format writes it; only the decimal
// separator, so "1,5" on a workstation with a point is no number.
std::optional<double> numero(const QString &texto)
{
    return ui::LeeNumero(texto.trimmed(), sesion().DecimalDelSistema, QString());
}

QString muestraNumero(const QVariant &v)
{
    return v.isNull() ? QString() : masters::NumeroLlano(v.toDouble());
}

// The value a cell stores, or nothing when its field is left as it is.
struct Asignacion {
    QString campo;
    // Its type matters: Graba measures only QString values against the size of the field, and
    // numbers travel as double.
    QVariant valor;
};

} // namespace

// Copies the row into the tab field by field, undoing the conversions Graba makes. Only the search
// decides the result: once the row is found, a value that cannot be read or shown is skipped and
// the answer is still true.
bool AlmacenDispositivos::Lee(TipoDispositivo tipo, const QString &codigo, PestanaDispositivo &p)
{
    const TablaDispositivo &t = TablaDe(tipo);
    const dao::RecordsetRef &rs = recordset(tipo);
    try {
        if (!rs || !busca(t, rs, codigo.trimmed()))
            return false;
    } catch (const dao::Error &) {
        return false;
    }
    // A field that raises an error reads as null, so one missing column does not spoil the reading
    // of the others.
    const auto valor = [&](const char *campo) {
        try {
            return rs->value(campo);
        } catch (const dao::Error &) {
            return QVariant();
        }
    };
    if (const QVariant n = valor(t.campoNombre); !n.isNull())
        p.nombre = n.toString();
    if (tipo == TipoDispositivo::Visor) {
        bool ok = false;
        const int m = valor("DispVisModelo").toString().trimmed().toInt(&ok);
        // The model is a position in ModelosVisor kept as text. Text that is no integer, a
        // negative number or one past the end of the list leaves the tab's model as it was.
        if (ok && m >= 0 && m < listas::ModelosVisor.size())
            p.modelo = m;
    }
    if (tipo == TipoDispositivo::Lector) {
        // Anything other than the exact text "Teclado", null included, is taken as a serial
        // reader.
        if (valor("displecTipoConexion").toString() == QLatin1String("Teclado")) {
            p.conexion = 0;
            return true; // a keyboard reader's serial cells stay as they were
        }
        p.conexion = 1;
    }
    for (const EnlaceCelda &e : t.enlaces) {
        const QVariant v = valor(e.campo);
        QString texto;
        // Within this switch "continue" goes on to the next link and leaves the cell alone, while
        // "break" leads to fijaCelda below.
        switch (e.forma) {
        case F::Texto:
        case F::PuertoImpresora:
            texto = v.toString();
            break;
        case F::Numero:
            if (v.isNull())
                continue;
            texto = muestraNumero(v);
            break;
        case F::PuertoSerie:
            // A stored 3 shows as "COM3"; Graba takes the three letters off again.
            texto = QStringLiteral("COM") + v.toString();
            break;
        case F::Protocolo: {
            const double n = v.toDouble();
            if (v.isNull() || n != std::floor(n) || n < 0 || n >= listas::Protocolos.size())
                continue;
            texto = listas::Protocolos[int(n)];
            break;
        }
        case F::Paridad: {
            const QString letra = v.toString();
            // LetrasParidad and Paridades run in parallel: the letter at position i stands for the
            // name at position i. Exactly one letter is required, so empty or longer text is never
            // looked up.
            const int i = letra.size() == 1 ? int(listas::LetrasParidad.indexOf(letra)) : -1;
            if (i < 0)
                continue;
            texto = listas::Paridades[i];
            break;
        }
        case F::ParadaLector:
            if (v.isNull())
                continue;
            // Rows written with a comma by earlier builds read as well.
            if (const auto parada = LineaSerie::ParadaGuardada(v))
                texto = masters::NumeroLlano(LineaSerie::NumeroParada(*parada));
            else
                texto = v.toString();
            break;
        case F::SiNo:
        case F::Posicion:
            // Going through text lets a numeric 1 and the text "1" both read as "Si". Null, blank
            // and any other number read as "No".
            texto = v.toString().trimmed().toDouble() == 1.0 ? QStringLiteral("Si") : QStringLiteral("No");
            break;
        }
        p.fijaCelda(e.fila, e.columna, texto);
    }
    return true;
}

// Works in three stages: convert every cell into a list of values, check that the device has what
// it needs, then search and write. The recordset is first touched in the third stage, so a return
// from the first two has nothing to undo.
AlmacenDispositivos::Grabacion AlmacenDispositivos::Graba(TipoDispositivo tipo, const PestanaDispositivo &p,
                                                          bool comoNuevo, const Guardia &guardia)
{
    const TablaDispositivo &t = TablaDe(tipo);
    const dao::RecordsetRef &rs = recordset(tipo);
    const QString codigo = p.codigo.trimmed();
    if (codigo.isEmpty())
        return {Resultado::SinCodigo, QString()};
    const QString quien = QStringLiteral("%1 %2").arg(QString::fromUtf8(t.nombreTipo), codigo);
    const auto falla = [&](const QString &porque) {
        return Grabacion{Resultado::Fallido, QStringLiteral("%1 no se ha grabado: %2").arg(mayuscula(quien), porque)};
    };
    if (!rs)
        return falla(QStringLiteral("el fichero de dispositivos no está abierto."));

    // Every value first, so that a refusal leaves the stored row whole.
    std::vector<Asignacion> valores;
    // Stored trimmed, the same form in which Lee, Serie and Graba search for it.
    valores.push_back({QString::fromLatin1(t.campoCodigo), codigo});
    valores.push_back({QString::fromLatin1(t.campoNombre), p.nombre.trimmed()});
    const bool teclado = tipo == TipoDispositivo::Lector && p.conexion == 0;
    if (tipo == TipoDispositivo::Visor)
        valores.push_back({QStringLiteral("DispVisModelo"), QString::number(p.modelo)});
    if (tipo == TipoDispositivo::Lector)
        valores.push_back({QStringLiteral("displecTipoConexion"), teclado ? QStringLiteral("Teclado") : QStringLiteral("Serie")});
    // Rows 10, 11 and 12 depend on one another: 11 and 12 count only when 10 says "Si", and 11
    // wins over 12. With "Si" in all three, situa and colFil are true and filCol is false, so the
    // last two are never both stored as "1".
    const bool situa = p.celda(10, 3).trimmed() == QLatin1String("Si");
    const bool colFil = situa && p.celda(11, 3).trimmed() == QLatin1String("Si");
    const bool filCol = situa && !colFil && p.celda(12, 3).trimmed() == QLatin1String("Si");
    for (const EnlaceCelda &e : t.enlaces) {
        // A keyboard reader writes just its code, name and connection type. Its serial fields keep
        // what the row holds, which matches the early return in Lee.
        if (teclado)
            break;
        const QString texto = p.celda(e.fila, e.columna);
        const QString campo = QString::fromLatin1(e.campo);
        const QString titulo = QString::fromUtf8(e.titulo);
        switch (e.forma) {
        case F::Texto:
            valores.push_back({campo, texto});
            break;
        case F::Numero:
            if (texto.trimmed().isEmpty())
                break; // left as stored
            if (const auto n = numero(texto))
                valores.push_back({campo, *n});
            else
                return falla(QStringLiteral("«%1» no es un número válido para «%2».").arg(texto, titulo));
            break;
        case F::PuertoSerie: {
            // Drops the first three characters and normalises the rest through toInt: "COM 03" is
            // stored as "3". When no digits follow, the field is not written.
            const QString n = texto.mid(3).trimmed();
            if (soloDigitos(n))
                valores.push_back({campo, QString::number(n.toInt())});
            break;
        }
        case F::PuertoImpresora: {
            const QString puerto = texto.trimmed();
            // One cell feeds two fields. "COM3" stores "Serie" and "COM3", while "LPT1" stores
            // "Paralelo" and "LPT1". Serie relies on the first field to tell a serial printer from
            // a parallel one.
            valores.push_back({QStringLiteral("dispimpTipoPuerto"),
                               puerto.left(3) == QLatin1String("COM") ? QStringLiteral("Serie") : QStringLiteral("Paralelo")});
            valores.push_back({campo, puerto});
            break;
        }
        case F::Protocolo:
            // Stores the position in the list, the number Lee turns back into text. A text that is
            // not in the list adds no value, so the field stays as it is.
            if (const int i = int(listas::Protocolos.indexOf(texto)); i >= 0)
                valores.push_back({campo, double(i)});
            break;
        case F::Paridad:
            // The name's position picks its letter, the reverse of the lookup in Lee.
            if (const int i = int(listas::Paridades.indexOf(texto)); i >= 0)
                valores.push_back({campo, QString(listas::LetrasParidad[i])});
            break;
        // A blank cell adds an empty text to the list here, whereas a blank F::Numero cell adds
        // nothing.
        case F::ParadaLector:
            // Stored with a point whatever the workstation, so the line
            // setting built from it is never ambiguous.
            if (texto.trimmed().isEmpty())
                valores.push_back({campo, QString()});
            else if (const auto parada = LineaSerie::ParadaGuardada(texto))
                valores.push_back({campo, LineaSerie::TextoParada(*parada)});
            else
                return falla(QStringLiteral("«%1» no es un número válido para «%2».").arg(texto, titulo));
            break;
        case F::SiNo:
            valores.push_back({campo, texto == QLatin1String("Si") ? QStringLiteral("1") : QStringLiteral("0")});
            break;
        case F::Posicion: {
            // Uses the flags worked out above instead of the cell's own text, so the links of this
            // form must stay on rows 10, 11 and 12; any row other than 10 and 11 gets filCol.
            const bool si = e.fila == 10 ? situa : e.fila == 11 ? colFil : filCol;
            valores.push_back({campo, si ? QStringLiteral("1") : QStringLiteral("0")});
            break;
        }
        }
    }

    // Comes after the conversions, so a badly written number has already been refused with its own
    // message. A required cell left blank, which the loop may pass over, is caught here.
    if (const QString falta = AjusteQueFalta(tipo, p); !falta.isEmpty())
        return falla(QStringLiteral("le falta «%1», sin lo que no puede funcionar. Rellénelo en su casilla de la "
                                    "rejilla y vuelva a grabar.")
                         .arg(falta));

    try {
        // The search decides between changing and adding: a code that is not found is added even
        // when comoNuevo is false. Only the opposite case, a new tab whose code is already taken,
        // is refused.
        const bool existe = busca(t, rs, codigo);
        if (existe && comoNuevo)
            return falla(QStringLiteral("ya hay uno guardado con ese código y no se graba encima. "
                                        "Pulse Intro en el código para modificarlo, o Nuevo para tomar otro código."));
        for (const Asignacion &a : valores) {
            // Lengths are checked before Edit or AddNew, so a refusal leaves no pending edit. With
            // a field size of 30, a text of 31 characters is refused; numbers and fields that
            // report no positive size are not measured.
            const int tam = rs->fieldSize(rs->fieldIndex(a.campo));
            if (a.valor.typeId() == QMetaType::QString && tam > 0 && a.valor.toString().size() > tam) {
                // The message uses the caption the user sees: "Nombre" for the name, or that of
                // the linked cell. A field without a link, such as DispVisModelo, appears under
                // its own name.
                QString titulo = a.campo == QLatin1String(t.campoNombre) ? QStringLiteral("Nombre") : a.campo;
                for (const EnlaceCelda &e : t.enlaces)
                    if (a.campo == QLatin1String(e.campo))
                        titulo = QString::fromUtf8(e.titulo);
                return falla(QStringLiteral("«%1» admite como máximo %2 caracteres.").arg(titulo).arg(tam));
            }
        }
        if (existe) {
            // Asked only for an existing row and after every check above, so the user is not
            // questioned about a save that would be refused anyway. An empty guardia counts as
            // agreement.
            if (guardia && !guardia())
                return {Resultado::Rechazado, QString()};
            rs->Edit();
        } else {
            rs->AddNew();
        }
        try {
            for (const Asignacion &a : valores)
                rs->setValue(a.campo, a.valor);
            rs->Update();
        } catch (const dao::Error &) {
            // Drops the pending Edit or AddNew so the shared recordset is not left halfway through
            // a change. The rethrow lets the outer catch build the message.
            rs->CancelUpdate();
            throw;
        }
    } catch (const dao::Error &e) {
        return falla(e.description());
    }
    return {Resultado::Grabado, QString()};
}

AlmacenDispositivos::Grabacion AlmacenDispositivos::Borra(TipoDispositivo tipo, const QString &codigoTecleado,
                                                          const Guardia &guardia)
{
    const QString codigo = codigoTecleado.trimmed();
    if (codigo.isEmpty())
        return {Resultado::SinCodigo, QString()};
    const TablaDispositivo &t = TablaDe(tipo);
    const QString quien = QStringLiteral("%1 %2").arg(QString::fromUtf8(t.nombreTipo), codigo);
    // The column of GruposTabla in which a group keeps its device of this kind.
    const char *campoGrupo = tipo == TipoDispositivo::Visor       ? "DispGrpVisor"
                             : tipo == TipoDispositivo::Impresora ? "DispGrpImpresora"
                                                                  : "DispGrpLector";
    try {
        // Raised here so that a database that is not open ends in the same catch, and the same
        // kind of message, as any other failure.
        if (!data::BaseDispositivos)
            throw dao::Error(3420);
        QStringList grupos;
        // A query parameter can stand only for a value, so the column name is put into the text
        // from the fixed choices above, while the typed code is bound to the "?".
        dao::RecordsetRef g = data::BaseDispositivos->OpenRecordset(
            QStringLiteral("SELECT DispGrpCodigo FROM GruposTabla WHERE %1 = ? ORDER BY DispGrpCodigo")
                .arg(QString::fromLatin1(campoGrupo)),
            dao::RecordsetType::Snapshot, {codigo});
        for (; !g->eof(); g->MoveNext())
            grupos << g->value(0).toString();
        g->Close();
        if (!grupos.isEmpty())
            return {Resultado::Fallido,
                    grupos.size() == 1
                        ? QStringLiteral("No se puede borrar %1: el grupo %2 lo tiene asignado.").arg(quien, grupos[0])
                        : QStringLiteral("No se puede borrar %1: los grupos %2 lo tienen asignado.")
                              .arg(quien, grupos.join(QStringLiteral(", ")))};
        // Asked only of a deletion that can be made.
        if (guardia && !guardia())
            return {Resultado::Rechazado, QString()};
        // Deletes through the database and not through the kind's shared recordset, whose current
        // row is not moved here.
        data::BaseDispositivos->Execute(
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QString::fromLatin1(t.tabla), QString::fromLatin1(t.campoCodigo)),
            {codigo});
    } catch (const dao::Error &e) {
        return {Resultado::Fallido, QStringLiteral("No se ha borrado %1: %2").arg(quien, e.description())};
    }
    // Resultado has no separate value for a deletion; Grabado means success here too.
    return {Resultado::Grabado, QString()};
}

// Both names go into the SQL as they are, so they must be plain identifiers. Groups use this
// method as well, with their own table.
QString AlmacenDispositivos::ProponeCodigo(const QString &tabla, const QString &campoCodigo)
{
    // By value, not in text order: "10" is above "0999".
    qint64 mayor = 0;
    try {
        // A closed database or a failed read gives "0000", whereas an empty table leaves mayor at
        // 0 and leads to "0001".
        if (!data::BaseDispositivos)
            return QStringLiteral("0000");
        dao::RecordsetRef rs = data::BaseDispositivos->OpenRecordset(
            QStringLiteral("SELECT %1 FROM %2").arg(campoCodigo, tabla), dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext()) {
            const QString c = rs->value(0).toString().trimmed();
            // Codes with anything but digits are passed over: "0999", "10" and "A7" give 999, so
            // "1000" is proposed. A run of digits too long for qint64 converts to 0 and does not
            // raise the maximum.
            if (soloDigitos(c))
                mayor = std::max(mayor, c.toLongLong());
        }
        rs->Close();
    } catch (const dao::Error &) {
        return QStringLiteral("0000");
    }
    return ui::MarcoMantenimiento::ProponeCodigo(QString::number(mayor), 4);
}

// Tests the settings in a fixed order and stops at the first that fails, so the user is told of
// one at a time. It looks at the tab's cells only, never at the stored row.
QString AlmacenDispositivos::AjusteQueFalta(TipoDispositivo tipo, const PestanaDispositivo &p)
{
    const TablaDispositivo &t = TablaDe(tipo);
    const auto titulo = [&](const char *campo) {
        for (const EnlaceCelda &e : t.enlaces)
            if (qstrcmp(e.campo, campo) == 0)
                return QString::fromUtf8(e.titulo);
        // Falls back to the field name because an empty answer would mean that nothing is missing.
        return QString::fromLatin1(campo);
    };
    const auto celda = [&](const char *campo) {
        // qstrcmp distinguishes capitals, so the field names used below must match the links
        // letter for letter. A field without a link reads as blank and so counts as missing.
        for (const EnlaceCelda &e : t.enlaces)
            if (qstrcmp(e.campo, campo) == 0)
                return p.celda(e.fila, e.columna).trimmed();
        return QString();
    };
    // Accepts whole numbers above zero: "9600" passes, while "0", "7,5" and a blank do not.
    const auto entero = [&](const char *campo) {
        const auto n = numero(celda(campo));
        return n && *n > 0 && *n == std::floor(*n);
    };
    const QString raiz = tipo == TipoDispositivo::Visor       ? QStringLiteral("DispVis")
                         : tipo == TipoDispositivo::Impresora ? QStringLiteral("DispImp")
                                                              : QStringLiteral("DispLec");
    // Builds names such as "DispVis" + "Puerto". The QByteArray is a temporary, so its constData()
    // is good only within the full expression that asks for it and must not be kept.
    const auto campo = [&](const char *sufijo) { return (raiz + QLatin1String(sufijo)).toLatin1(); };
    // A reader on the keyboard has no port or line to check.
    if (tipo == TipoDispositivo::Lector && p.conexion == 0)
        return {};
    const QString puerto = celda(campo("Puerto").constData());
    if (puerto.isEmpty())
        return titulo(campo("Puerto").constData());
    if (tipo == TipoDispositivo::Impresora && !entero("DispImpNumeroColumnas"))
        return titulo("DispImpNumeroColumnas");
    if (tipo == TipoDispositivo::Visor) {
        // The lines must be one of the choices in the list, which are separated by "|"; a positive
        // number alone is not enough.
        if (!listas::LineasVisor().split(u'|').contains(celda("DispVisNumLineas")))
            return titulo("DispVisNumLineas");
        if (!entero("DispVisCaracLinea"))
            return titulo("DispVisCaracLinea");
    }
    // A parallel printer has no line setting to speak of.
    if (tipo == TipoDispositivo::Impresora && puerto.left(3) != QLatin1String("COM"))
        return {};
    for (const char *sufijo : {"Velocidad", "BitsDatos"})
        if (!entero(campo(sufijo).constData()))
            return titulo(campo(sufijo).constData());
    // Stop bits need not be a whole number, so ParadaGuardada judges them instead of entero.
    if (!LineaSerie::ParadaGuardada(celda(campo("BitsParada").constData())))
        return titulo(campo("BitsParada").constData());
    if (!listas::Paridades.contains(celda(campo("Paridad").constData())))
        return titulo(campo("Paridad").constData());
    return {};
}

// Reads the stored row, checks every setting and only then fills the result, so a caller never
// gets half a line setting.
std::optional<AlmacenDispositivos::DispositivoSerie> AlmacenDispositivos::Serie(TipoDispositivo tipo,
                                                                                const QString &codigo, QString *porque)
{
    const TablaDispositivo &t = TablaDe(tipo);
    const dao::RecordsetRef &rs = recordset(tipo);
    const auto falta = [&](const char *campo) {
        // porque is written only when a setting is at fault. For a code not stored, a keyboard
        // reader, a parallel printer or a database error it keeps what the caller had in it, so it
        // should be empty before the call.
        if (porque) {
            *porque = QString::fromLatin1(campo);
            for (const EnlaceCelda &e : t.enlaces)
                if (qstrcmp(e.campo, campo) == 0)
                    *porque = QString::fromUtf8(e.titulo);
        }
        return std::nullopt;
    };
    try {
        if (!rs || !busca(t, rs, codigo.trimmed()))
            return std::nullopt;
        const QString raiz = tipo == TipoDispositivo::Visor       ? QStringLiteral("DispVis")
                             : tipo == TipoDispositivo::Impresora ? QStringLiteral("DispImp")
                                                                  : QStringLiteral("DispLec");
        if (tipo == TipoDispositivo::Lector && rs->value("displecTipoConexion").toString() == QLatin1String("Teclado"))
            return std::nullopt;
        // A printer keeps its port by name ("COM3"), the others by number.
        QString numeroPuerto = rs->value(raiz + "Puerto").toString().trimmed();
        if (tipo == TipoDispositivo::Impresora) {
            if (rs->value("dispimpTipoPuerto").toString().trimmed() != QLatin1String("Serie"))
                return std::nullopt;
            // Takes the number out of the name, "COM3" to "3", so that the digit test and
            // NombrePuerto below serve all three kinds.
            numeroPuerto = numeroPuerto.mid(3).trimmed();
        }
        const QString paridad = rs->value(raiz + "Paridad").toString();
        const auto parada = LineaSerie::ParadaGuardada(rs->value(raiz + "BitsParada"));
        const double protocolo = rs->value(raiz + "Protocolo").toDouble();
        const double velocidad = rs->value(raiz + "Velocidad").toDouble();
        const double bits = rs->value(raiz + "BitsDatos").toDouble();
        if (!soloDigitos(numeroPuerto))
            return falta((raiz + "Puerto").toLatin1().constData());
        if (velocidad <= 0)
            return falta((raiz + "Velocidad").toLatin1().constData());
        if (bits <= 0)
            return falta((raiz + "BitsDatos").toLatin1().constData());
        if (!parada)
            return falta((raiz + "BitsParada").toLatin1().constData());
        if (paridad.size() != 1 || !LineaSerie::ParidadValida(paridad[0]))
            return falta((raiz + "Paridad").toLatin1().constData());
        // Only 0, 1, 2 and 3 pass, so the conversion to int below loses nothing.
        if (protocolo < 0 || protocolo > 3 || protocolo != std::floor(protocolo))
            return falta((raiz + "Protocolo").toLatin1().constData());
        DispositivoSerie d;
        d.puerto = devices::PuertoSerie::NombrePuerto(numeroPuerto);
        d.linea.velocidad = velocidad;
        d.linea.paridad = paridad[0];
        d.linea.bitsDatos = int(bits);
        d.linea.parada = *parada;
        d.linea.protocolo = int(protocolo);
        return d;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

} // namespace torvex::pos
