/*
 * Supplies the start window with its lists and checks, and ends the terminal. Choosing a company
 * comes first: its representatives file is opened by loading the users, and the password check
 * then searches that same open table. The lists and the password check turn data errors into short
 * lists or refusals instead of letting them out. Two replaceable functions, held in static
 * storage, let other code act before the databases close and take the place of the process exit.
 */
#include "pos/terminal/InicioTerminal.h"

#include "data/AjustesInstalacion.h"
#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/companias/Empresas.h"
#include "data/maestros/Representantes.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/Dispositivos.h"
#include "platform/core/Claves.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/registry/BilleteLanzamiento.h"
#include "platform/registry/Registro.h"
#include "pos/terminal/BasesTerminal.h"

#include <QCoreApplication>

#include <cstdlib>

namespace torvex::pos {

namespace {

// Returns a reference to the one stored function, so that FijaFinTerminal replaces the very object
// CierraTerminal calls. It is built on first use, whatever the order in which other statics start.
std::function<void()> &finTerminal()
{
    static std::function<void()> fin;
    return fin;
}

std::function<void()> &antesDeCerrar()
{
    static std::function<void()> antes;
    return antes;
}

// Walks a shared, already open recordset from its first row in the index set by the caller, and
// moves its current row. A data error ends the walk, and the rows read until then are returned.
QList<EntradaLista> recorre(const dao::RecordsetRef &rs, const char *codigo, const char *descripcion)
{
    QList<EntradaLista> lista;
    try {
        for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
            lista.push_back({rs->value(QLatin1String(codigo)).toString(), rs->value(QLatin1String(descripcion)).toString()});
    } catch (const dao::Error &) {
    }
    return lista;
}

} // namespace

QList<EntradaLista> ListaEmpresas()
{
    try {
        data::RsEMP->setIndex(QString()); // stored order
    } catch (const dao::Error &) {
    }
    return recorre(data::RsEMP, "MENUMEMPRESA", "MENOMBRE");
}

QList<EntradaLista> ListaCajas()
{
    // Failing to set the index costs only the order: the list is still read.
    try {
        data::RsCAJASTABLA->setIndex(QStringLiteral("CAJASINDICE"));
    } catch (const dao::Error &) {
    }
    return recorre(data::RsCAJASTABLA, "CAJASCODIGO", "CAJASDESCRIPCION");
}

QList<EntradaLista> CargarUsuariosTerminal()
{
    // The file is closed before it is looked for and opened, since the company folder in the
    // session may have changed since the last call.
    data::CierraBDRepresentantes();
    try {
        if (!ExisteFicheroEnCarpeta(sesion().CarpetaEmpresa, QStringLiteral("REPRESENTANTES DE EMPRESA.MDB")))
            data::CreaBDRepresentantes();
    } catch (const dao::Error &) {
    }
    try {
        data::AbreBDRepresentantes();
    } catch (const dao::Error &) {
    }
    QList<EntradaLista> usuarios;
    try {
        dao::RecordsetRef rs = data::BaseRepresentantes->OpenRecordset(
            QStringLiteral("SELECT REPCODIGO, REPDESCRI FROM REPTABLA WHERE REPTIPOREPRES = ?"),
            dao::RecordsetType::Snapshot, {QStringLiteral("2")});
        for (; !rs->eof(); rs->MoveNext())
            usuarios.push_back({rs->value(0).toString(), rs->value(1).toString()});
        rs->Close();
        if (!usuarios.isEmpty())
            return usuarios;
        dao::RecordsetRef codigos = data::BaseRepresentantes->OpenRecordset(
            QStringLiteral("SELECT REPCODIGO FROM REPTABLA ORDER BY REPCODIGO DESC"), dao::RecordsetType::Snapshot);
        // The highest code is the first row of the descending order. "0012" gives 12 and so the
        // new code "0013"; an empty table gives 0 and so "0001".
        const double ultimo = codigos->hasCurrent() ? codigos->value(0).toString().toDouble() : 0;
        codigos->Close();
        const QString codigo = QString::number(qint64(ultimo) + 1).rightJustified(4, QLatin1Char('0'));
        const QString clave = CifraClave(data::ClaveInicialAdministrador());
        if (clave.isEmpty())
            return usuarios; // never an administrator without a password
        const QString nombre = QStringLiteral("Administrador Terminal");
        data::GrabaFila(data::RsREPTABLA, [&] {
            data::RsREPTABLA->AddNew();
            data::RsREPTABLA->setValue("REPCODIGO", codigo);
            data::RsREPTABLA->setValue("REPDESCRI", nombre);
            data::RsREPTABLA->setValue("REPTIPOREPRES", QStringLiteral("2"));
            data::RsREPTABLA->setValue("REPPASSWORD", clave);
        });
        data::DaPermisosDePropietario(codigo);
        // Listed last, so a row that could not be stored, or permissions that could not be given,
        // leave the administrator out of the list.
        usuarios.push_back({codigo, nombre});
    } catch (const dao::Error &) {
    }
    return usuarios;
}

// Searches the representatives table that CargarUsuariosTerminal opens, and leaves it on the
// user's row. A data error is answered as an unknown user.
ResultadoClave ComprobarClaveTerminal(const QString &usuario, const QString &tecleada)
{
    try {
        if (!data::BuscaFila(data::RsREPTABLA, QStringLiteral("REPINDICE"), {usuario.trimmed()}))
            return ResultadoClave::UsuarioDesconocido;
        const QVariant guardada = data::RsREPTABLA->value("REPPASSWORD");
        // Refused before the conversion to text, where a null would become an empty password that
        // an empty entry could be compared with.
        if (guardada.isNull())
            return ResultadoClave::ClaveIncorrecta;
        const QString escrita = tecleada.trimmed().toUpper();
        QString valor = guardada.toString();
        // An enciphered value is compared exactly as stored, because trimming it or changing its
        // case would alter it. One stored plain gets the same treatment as the typed text.
        if (!EsClaveCifrada(valor))
            valor = valor.trimmed().toUpper();
        return ClaveCorrecta(escrita, valor) ? ResultadoClave::Correcta : ResultadoClave::ClaveIncorrecta;
    } catch (const dao::Error &) {
        return ResultadoClave::UsuarioDesconocido;
    }
}

void CrearClaveOpcionesTerminal()
{
    CreaClaveRegistro(ClaveOpcionesTerminal, Hive::CurrentUser);
}

QString LeeEleccionRecordada(const QString &valor)
{
    // RaizRegistro is global and may have been changed elsewhere, so the read and the write both
    // set it to the same value just before their call.
    RaizRegistro = 0;
    return LEEREGISTRO(ClaveOpcionesTerminal, valor);
}

void RecuerdaEleccion(const QString &valor, const QString &codigo)
{
    RaizRegistro = 0;
    ESCRIBEREGISTRO(ClaveOpcionesTerminal, valor, codigo, 1);
}

QString EmpresaPropuesta()
{
    // The optional is tested, not its text: a company given by the ticket wins even when it is
    // empty, and the registry is then not read.
    if (const auto deTorvex = ConsumeEmpresaDelBillete(QStringLiteral("QuintavoTerm")))
        return *deTorvex;
    return LeeEleccionRecordada(QStringLiteral("EmpresaSeleccionada"));
}

QString ProblemaClienteCaja(const QString &caja)
{
    // A till that does not exist gets the same message as one whose customer is blank.
    const auto fila = data::LeeCaja(caja);
    if (!fila || fila->value(QStringLiteral("CAJASCODIGOCLIENTE")).toString().trimmed().isEmpty())
        return QStringLiteral("La caja no tiene cliente predeterminado para realizar las ventas, esta tarea se "
                              "realiza desde el servidor");
    return {};
}

QString ProblemaGrupoDispositivos(const QString &caja)
{
    const auto fila = data::LeeCaja(caja);
    const QString grupo = fila ? fila->value(QStringLiteral("CAJASTIPOTERMINAL")).toString().trimmed() : QString();
    // Two separate cases: no group written in the till (or no such till), and below, a group code
    // that the groups table does not hold.
    if (grupo.isEmpty())
        return QStringLiteral("La caja no tiene grupo de dispositivos asignado, esta tarea se realiza desde el servidor");
    if (!data::BuscaFila(data::RsGruposTabla, QStringLiteral("DISPGRPINDICE"), {grupo}))
        return QStringLiteral("Falta asignar el grupo de dispositivos a la caja, esta tarea se realiza desde el servidor");
    return {};
}

void CierraTerminal()
{
    // Must run before CIERRABASES, while the recordsets it may need are still open.
    if (antesDeCerrar())
        antesDeCerrar()();
    data::CIERRABASES();
    if (finTerminal()) {
        finTerminal()();
        return;
    }
    // _Exit runs no destructors or exit handlers and need not flush the C streams, so they are
    // flushed here first.
    std::fflush(nullptr);
    std::_Exit(0);
}

// Replaces the earlier function; an empty one brings back the process exit.
void FijaFinTerminal(std::function<void()> fin)
{
    finTerminal() = std::move(fin);
}

void FijaAntesDeCerrar(std::function<void()> antes)
{
    antesDeCerrar() = std::move(antes);
}

} // namespace torvex::pos
