/*
 * Reads, saves and deletes a representative together with the commission rules, target brackets
 * and terminal rights that other tables hold under the same code. Lee, Graba and ClaveValida first
 * turn the typed code into the stored one with CodigoGuardado, while the deletions take the code
 * they are given. Graba and Borra wrap their writes in a unit of work that counts only once
 * committed. The main record goes through the description in Tabla(), and the rules through three
 * constant table descriptions, on recordsets shared with the rest of the program, so a lookup can
 * move the current row of another.
 */
#include "masters/representantes/FichaRepresentante.h"

#include "data/Filas.h"
#include "data/companias/Comisiones.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "data/ventas/Facturas.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/core/Claves.h"
#include "platform/core/Codigos.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"

#include <algorithm>

namespace torvex::masters {

namespace {

using data::BaseRepresentantes;

// One of the three tables of commission rules: its recordset, index and
// fields, the representative's code first.
struct TablaReglas {
    // Held by address, so each use reaches the recordset that the global holds at that moment and
    // not one copied at start-up.
    dao::RecordsetRef *rs;
    const char *tabla;
    const char *indice;
    const char *codigo;
    const char *clave;
    const char *descripcion;
    const char *porcentaje;
    // The field the list is sorted by: the description for articles, the rule's own code for
    // families and customer types.
    const char *orden;
};

const TablaReglas Articulos{&data::RsREPRENARTICLI, "REPRENARTICLI", "REPRENARTIINDICE", "REPRENARTICODIGO",
                            "REPRENARTIARTI", "REPRENARTIDESCRI", "REPRENARTIDESCUEN", "REPRENARTIDESCRI"};
const TablaReglas Familias{&data::RsREPRENFAMICLI, "REPRENFAMICLI", "REPRENFAMIINDICE", "REPRENFAMICODIGO",
                           "REPRENFAMILINEA", "REPRENFAMIDESCRI", "REPRENFAMIDESCUEN", "REPRENFAMILINEA"};
const TablaReglas TiposCliente{&data::RsTCARTICLI, "TCARTICLI", "TCARTIINDICE", "TCARTICODIGO",
                               "TCARTIARTI", "TCARTIDESCRI", "TCARTIDESCUEN", "TCARTIARTI"};

QList<LineaComision> leeReglas(const TablaReglas &t, const QString &codigo)
{
    QList<LineaComision> l;
    // Only the table and field names, constants from above, are placed in the text; the
    // representative's code is bound as a parameter. A null rate reads as 0.
    auto rs = BaseRepresentantes->OpenRecordset(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? ORDER BY %6")
                                                    .arg(QString::fromLatin1(t.clave), QString::fromLatin1(t.descripcion),
                                                         QString::fromLatin1(t.porcentaje), QString::fromLatin1(t.tabla),
                                                         QString::fromLatin1(t.codigo), QString::fromLatin1(t.orden)),
                                                dao::RecordsetType::Snapshot, {codigo});
    for (; !rs->eof(); rs->MoveNext())
        l.append({rs->value(0).toString().trimmed(), rs->value(1).toString().trimmed(), rs->value(2).toDouble()});
    return l;
}

// Adds or updates the given rules one by one and leaves stored rules that are not in the list
// alone, so dropping a line from the list does not delete it. It opens no unit of its own and
// counts on the caller's.
void grabaReglas(const TablaReglas &t, const QString &codigo, const QList<LineaComision> &lineas)
{
    for (const LineaComision &l : lineas) {
        const QString clave = l.codigo.trimmed();
        if (clave.isEmpty())
            continue;
        dao::RecordsetRef &rs = *t.rs;
        // The key follows the index: representative first, then rule code. Both are also set as
        // fields, since a row being added has neither yet.
        data::EditaOAnadeFila(rs, QString::fromLatin1(t.indice), {codigo, clave}, [&] {
            rs->setValue(QString::fromLatin1(t.codigo), codigo);
            rs->setValue(QString::fromLatin1(t.clave), clave);
            rs->setValue(QString::fromLatin1(t.descripcion), l.descripcion);
            rs->setValue(QString::fromLatin1(t.porcentaje), l.porcentaje);
        });
    }
}

QString marca(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Reads the flags that marca writes, by number and not by text, so "1", " 1 " and "1.0" are all
// on. Null, blank or non-numeric text converts to 0 and is off, and so is -1.
bool marcada(const QVariant &v)
{
    return int(v.toString().trimmed().toDouble()) == 1;
}

} // namespace

const TablaMaestra &FichaRepresentante::Tabla()
{
    // Built on the first call and kept. REPPASSWORD is not among the fields: Graba adds it to the
    // record by itself, and ClaveValida reads it straight from the recordset.
    static const TablaMaestra t(
        &data::RsREPTABLA, QStringLiteral("REPINDICE"), QStringLiteral("REPCODIGO"),
        {"REPDESCRI", "REPCALLE", "REPCODPOSTAL", "REPPOBLACION", "REPPROVINCIA", "REPEMAIL", "REPCIF", "REPFAX",
         "REPTELEFONO", "REPMOVIL", "REPIRPF", "REPCOMIFIJA", "REPPORFIJA", "REPCUENTAPGC", "REPTIPOREPRES"},
        {{&data::BaseClientes, QStringLiteral("ClientesTabla"), QStringLiteral("RepresentanteCodigo")},
         {&data::BaseComisiones, QStringLiteral("COMISIONESTAB"), QStringLiteral("COMIREPRESENTANTE")},
         {&data::BaseFacturas, QStringLiteral("FacturaTabla"), QStringLiteral("FACTURANumrepre")}});
    return t;
}

QString FichaRepresentante::CodigoRelleno(const QString &tecleado)
{
    return RELLENACODIGO(tecleado.trimmed(), AnchoCodigo);
}

QString FichaRepresentante::CodigoGuardado(const QString &tecleado)
{
    const QString relleno = CodigoRelleno(tecleado);
    if (relleno.isEmpty() || Tabla().Existe(relleno))
        return relleno;
    // Codes once stored as typed, without their zeros, are found by number.
    const bool digitos = std::all_of(relleno.begin(), relleno.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // A code with letters has no number to look for in shorter forms.
    if (!digitos)
        return relleno;
    const QString numero = QString::number(relleno.toLongLong());
    // Tries the longer forms first: for "0002" that is "002", "02" and "2". A code without leading
    // zeros, such as "1234", has no shorter form and the loop does not run.
    for (qsizetype ancho = relleno.size() - 1; ancho >= numero.size(); --ancho) {
        const QString anterior = numero.rightJustified(ancho, u'0');
        if (Tabla().Existe(anterior))
            return anterior;
    }
    // Nothing stored matches, so a new record takes the filled form.
    return relleno;
}

std::optional<Representante> FichaRepresentante::Lee(const QString &codigo)
{
    const auto f = Tabla().Lee(CodigoGuardado(codigo));
    if (!f)
        return std::nullopt;
    const auto texto = [&](const char *campo) { return f->value(QString::fromLatin1(campo)).toString(); };
    Representante r;
    r.codigo = texto("REPCODIGO");
    r.nombre = texto("REPDESCRI");
    r.calle = texto("REPCALLE");
    r.codigoPostal = texto("REPCODPOSTAL");
    r.poblacion = texto("REPPOBLACION");
    r.provincia = texto("REPPROVINCIA");
    r.email = texto("REPEMAIL");
    r.cif = texto("REPCIF");
    r.fax = texto("REPFAX");
    r.telefono = texto("REPTELEFONO");
    r.movil = texto("REPMOVIL");
    // This, the account and the fixed rate stay variants so that a missing value can be told from
    // a stored 0.
    r.irpf = f->value(QStringLiteral("REPIRPF"));
    r.cuenta = f->value(QStringLiteral("REPCUENTAPGC"));
    r.tipo = texto("REPTIPOREPRES").trimmed();
    r.comisionFija = marcada(f->value(QStringLiteral("REPCOMIFIJA")));
    r.porcentajeFijo = f->value(QStringLiteral("REPPORFIJA"));
    const QString codigoLimpio = r.codigo.trimmed();
    // The main record is already read, so an engine error below does not lose it: the
    // representative is returned with the lists filled up to that point.
    try {
        // Rules and brackets are sought by the code exactly as the record holds it; the rights
        // further down use the trimmed one.
        r.articulos = leeReglas(Articulos, r.codigo);
        r.familias = leeReglas(Familias, r.codigo);
        r.tiposCliente = leeReglas(TiposCliente, r.codigo);
        auto tramos = BaseRepresentantes->OpenRecordset(
            QStringLiteral("SELECT TRAMOOBJETIVO, DESDE, HASTAEL, COMOBJETIVO FROM OBJETIVO WHERE CODOBJETIVO = ? "
                           "ORDER BY TRAMOOBJETIVO"),
            dao::RecordsetType::Snapshot, {r.codigo});
        for (; !tramos->eof(); tramos->MoveNext())
            r.tramos.append({int(std::lround(tramos->value(0).toDouble())), tramos->value(1).toDouble(),
                             tramos->value(2).toDouble(), tramos->value(3).toDouble()});
        dao::RecordsetRef &p = data::RsPermisosRep;
        p->setIndex(QStringLiteral("PERMISOSINDICE"));
        // Seek works on the index set just before, and the row's values may be read only after
        // noMatch has ruled out a miss. Without a rights row, permisos stays empty.
        p->Seek(QStringLiteral("="), {codigoLimpio});
        if (!p->noMatch())
            r.permisos = PermisosTerminal{marcada(p->value("EDITADESCRIPCION")), marcada(p->value("EDITAPRECIO")),
                                          marcada(p->value("EDITADESCUENTO")), p->value("MAXDESCUENTO").toDouble()};
    } catch (const dao::Error &) {
    }
    return r;
}

void FichaRepresentante::Graba(const Representante &r, bool nuevo)
{
    // Saving "2" when the table holds "02" updates that record instead of adding a second one as
    // "0002".
    const QString codigo = CodigoGuardado(r.codigo);
    if (codigo.isEmpty())
        throw dao::Error(dao::err::NullInKey, QStringLiteral("REPCODIGO"));
    // The password is enciphered before the unit of work opens, so a failure here happens with no
    // write begun.
    QString clave;
    if (!r.clave.isEmpty()) {
        clave = CifraClave(r.clave);
        if (clave.isEmpty()) // never a password stored in the clear
            throw dao::Error(dao::err::InvalidOperation, QStringLiteral("REPPASSWORD"));
    }
    dao::UnitOfWork u(BaseRepresentantes);
    TablaMaestra::Registro f{{"REPCODIGO", codigo},        {"REPDESCRI", r.nombre},        {"REPCALLE", r.calle},
                             {"REPCODPOSTAL", r.codigoPostal}, {"REPPOBLACION", r.poblacion}, {"REPPROVINCIA", r.provincia},
                             {"REPEMAIL", r.email},        {"REPCIF", r.cif},              {"REPFAX", r.fax},
                             {"REPTELEFONO", r.telefono},  {"REPMOVIL", r.movil},          {"REPIRPF", r.irpf.toDouble()},
                             {"REPCUENTAPGC", r.cuenta.toDouble()}, {"REPCOMIFIJA", marca(r.comisionFija)},
                             {"REPPORFIJA", r.porcentajeFijo.toDouble()}};
    // An empty kind or password is left out of the record, not written as blank, so that an edit
    // does not wipe the stored one.
    if (!r.tipo.isEmpty())
        f.insert(QStringLiteral("REPTIPOREPRES"), r.tipo);
    if (!clave.isEmpty())
        f.insert(QStringLiteral("REPPASSWORD"), clave);
    // Goes before the rules: a new code that is refused stops the save here, before anything is
    // written under it.
    Tabla().Graba(f, nuevo);

    grabaReglas(TiposCliente, codigo, r.tiposCliente);
    grabaReglas(Familias, codigo, r.familias);
    grabaReglas(Articulos, codigo, r.articulos);
    for (const TramoObjetivo &t : r.tramos) {
        dao::RecordsetRef &rs = data::RsOBJETIVO;
        // The index key takes the bracket number as a double, as BorraTramo also passes it.
        data::EditaOAnadeFila(rs, QStringLiteral("OBJETIVOINDEX"), {codigo, double(t.numero)}, [&] {
            // Written by position, so this depends on the column order of the table: code, number,
            // from, to, rate. Inserting a column before these would shift the values.
            rs->setValue(0, codigo);
            rs->setValue(1, double(t.numero));
            rs->setValue(2, t.desde);
            rs->setValue(3, t.hasta);
            rs->setValue(4, t.porcentaje);
        });
    }
    // Every representative saved has its rights row, whatever its kind.
    const PermisosTerminal p = r.permisos.value_or(PermisosTerminal{});
    dao::RecordsetRef &rs = data::RsPermisosRep;
    data::EditaOAnadeFila(rs, QStringLiteral("PERMISOSINDICE"), {codigo}, [&] {
        rs->setValue(QStringLiteral("USUARIO"), codigo);
        rs->setValue(QStringLiteral("EDITADESCRIPCION"), marca(p.descripcion));
        rs->setValue(QStringLiteral("EDITAPRECIO"), marca(p.precio));
        rs->setValue(QStringLiteral("EDITADESCUENTO"), marca(p.descuento));
        rs->setValue(QStringLiteral("MAXDESCUENTO"), p.maxDescuento);
    });
    // Must stay the last step: an exception on the way here leaves the unit uncommitted, with
    // record, rules, brackets and rights all unsaved.
    u.commit();
}

bool FichaRepresentante::Borra(const QString &codigo)
{
    // The code is not resolved through CodigoGuardado, so it has to be the stored form, such as
    // the one Lee returns.
    if (!Tabla().Existe(codigo))
        return false;
    dao::UnitOfWork u(BaseRepresentantes);
    Tabla().Borra(codigo);
    // Rules and rights left behind would come back with a new representative
    // of the same code.
    for (const auto &[tabla, campo] : {std::pair{"REPRENARTICLI", "REPRENARTICODIGO"},
                                       {"REPRENFAMICLI", "REPRENFAMICODIGO"},
                                       {"TCARTICLI", "TCARTICODIGO"},
                                       {"OBJETIVO", "CODOBJETIVO"},
                                       {"PermisosRep", "USUARIO"}})
        BaseRepresentantes->Execute(
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QString::fromLatin1(tabla), QString::fromLatin1(campo)),
            {codigo.trimmed()});
    u.commit();
    return true;
}

std::optional<bool> FichaRepresentante::EnUso(const QString &codigo)
{
    return Tabla().EnUso(codigo.trimmed());
}

// A blank article returns false without reaching the table. The representative's code is used as
// given, so callers pass the stored form; the family and customer-type deletions below work alike.
bool FichaRepresentante::BorraArticulo(const QString &codigo, const QString &articulo)
{
    return !articulo.trimmed().isEmpty()
           && data::BorraFila(data::RsREPRENARTICLI, QStringLiteral("REPRENARTIINDICE"), {codigo, articulo.trimmed()});
}

bool FichaRepresentante::BorraFamilia(const QString &codigo, const QString &familia)
{
    return !familia.trimmed().isEmpty()
           && data::BorraFila(data::RsREPRENFAMICLI, QStringLiteral("REPRENFAMIINDICE"), {codigo, familia.trimmed()});
}

bool FichaRepresentante::BorraTipoCliente(const QString &codigo, const QString &tipo)
{
    return !tipo.trimmed().isEmpty()
           && data::BorraFila(data::RsTCARTICLI, QStringLiteral("TCARTIINDICE"), {codigo, tipo.trimmed()});
}

bool FichaRepresentante::BorraTramo(const QString &codigo, int numero)
{
    return data::BorraFila(data::RsOBJETIVO, QStringLiteral("OBJETIVOINDEX"), {codigo, double(numero)});
}

// An unknown code, a record without a password, a wrong password and an engine error all give the
// same false, so the caller cannot tell them apart.
bool FichaRepresentante::ClaveValida(const QString &codigo, const QString &clave)
{
    try {
        dao::RecordsetRef &rs = data::RsREPTABLA;
        rs->setIndex(QStringLiteral("REPINDICE"));
        // CodigoGuardado looks codes up through Tabla(), which uses this same recordset. As an
        // argument it finishes before Seek runs, so the current row is the one sought here;
        // another lookup between Seek and the reading of the password could move it.
        rs->Seek(QStringLiteral("="), {CodigoGuardado(codigo)});
        if (rs->noMatch())
            return false;
        const QVariant guardada = rs->value(QStringLiteral("REPPASSWORD"));
        return !guardada.isNull() && ClaveCorrecta(clave, guardada.toString());
    } catch (const dao::Error &) {
        return false;
    }
}

std::optional<QString> FichaRepresentante::ProximoCodigo()
{
    const std::optional<QString> numero =
        ProximoCodigoNumerico(BaseRepresentantes, QStringLiteral("REPTABLA"), QStringLiteral("REPCODIGO"));
    if (!numero)
        return std::nullopt;
    // The next number comes without zeros, so after "0009" the 10 is filled to "0010".
    return CodigoRelleno(*numero);
}

QString FichaRepresentante::CuentaPropuesta(const QString &tipo, int digitos)
{
    // The three zeros are only there to be replaced by the root. Kind "0" with 8 digits gives
    // "623" plus five zeros, "62300000"; a width of 3 or less gives the bare root, as max keeps
    // the count of zeros from going negative.
    const QString raiz = CuentaConRaiz(QStringLiteral("000"), tipo);
    return raiz + QString(std::max(0, digitos - 3), u'0');
}

QString FichaRepresentante::CuentaConRaiz(const QString &cuenta, const QString &tipo)
{
    if (cuenta.size() < 3)
        return cuenta;
    // The kind is compared exactly, so it must come trimmed, as Lee leaves it; an empty or unknown
    // kind takes the 623 root. Moving "62300012" to kind "1" gives "64000012", with the rest of
    // the account kept.
    const bool empleado = tipo == QLatin1String("1") || tipo == QLatin1String("2");
    return (empleado ? QStringLiteral("640") : QStringLiteral("623")) + cuenta.mid(3);
}

} // namespace torvex::masters
