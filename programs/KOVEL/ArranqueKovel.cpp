/*
 * Decides whether KOVEL may start and, if so, brings up its window. ArrancaKovel sets the order:
 * recovery of interrupted work, reading of the arguments, the checks of CompruebaArranque, and
 * only then resources, searches and the main window. A refusal travels as the text to show the
 * user, and an empty text means acceptance. The database checks share leeSoloLectura, which turns
 * a missing file or a database error into a failed check.
 */
#include "programs/KOVEL/ArranqueKovel.h"

#include "data/ModuloFichero.h"
#include "data/companias/Empresas.h"
#include "platform/ui/RecuperacionAlArrancar.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/Error.h"
#include "platform/registry/BilleteLanzamiento.h"
#include "platform/ui/BuclePrograma.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/PreparaPrograma.h"
#include "programs/KOVEL/STMAIN.h"
#include "reports/dialogo/LISTA.h"
#include "resources/Recursos.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/TiposBusqueda.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/usuarios/TempPension.h"

#include <QApplication>
#include <QFileInfo>

namespace torvex::kovel {

namespace {

const QString SinTorvex = QStringLiteral(
    "Error al acceder a la aplicación. Sólo se puede acceder a la aplicación a través de TorVex");
const QString ParametroIncorrecto = QStringLiteral("Parámetro incorrecto");
const QString UsuarioIncorrecto = QStringLiteral("El usuario no es correcto");

// Accepts only the digits 0 to 9, not those of other scripts, and refuses an empty text.
bool todoDigitos(const QString &t)
{
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return !t.isEmpty();
}

// Runs `lee` on the file opened read-only, so that checking a start never
// creates or changes anything; false when the file is missing or unreadable.
template <class F>
bool leeSoloLectura(const QString &ruta, F &&lee)
{
    if (!QFileInfo::exists(ruta))
        return false;
    try {
        dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
        bool ok = false;
        // The inner handler lets a failed query fall through to Close(); the outer one covers a
        // failure to open or to close.
        try {
            ok = lee(base);
        } catch (const dao::Error &) {
        }
        base->Close();
        return ok;
    } catch (const dao::Error &) {
        return false;
    }
}

bool usuarioExiste(const QString &usuario)
{
    return leeSoloLectura(session::RutaTempPension(), [&](const dao::DatabaseRef &base) {
        dao::RecordsetRef rs = base->OpenRecordset(QStringLiteral("SELECT USUCLA FROM USUA WHERE USUCLA = ?"),
                                                   dao::RecordsetType::Snapshot, {session::CodigoUsuario(usuario)});
        const bool hay = !rs->eof();
        rs->Close();
        return hay;
    });
}

// Codes are compared as numbers, so "00012" matches a stored "12". Stored codes with other
// characters are skipped first, since their conversion would yield 0.
bool empresaExiste(const QString &empresa)
{
    const qint64 numero = empresa.toLongLong();
    return leeSoloLectura(data::RutaBDEmpresas(), [&](const dao::DatabaseRef &base) {
        dao::RecordsetRef rs =
            base->OpenRecordset(QStringLiteral("SELECT MENUMEMPRESA FROM EMP"), dao::RecordsetType::Snapshot);
        bool hay = false;
        for (; !rs->eof() && !hay; rs->MoveNext()) {
            const QString codigo = rs->value(0).toString().trimmed();
            hay = todoDigitos(codigo) && codigo.toLongLong() == numero;
        }
        rs->Close();
        return hay;
    });
}

} // namespace

void ConectaBusquedas()
{
    session::LISEM::FijaSinOrden({20});
    // The search form and this function talk through the shared session::busqueda(). The type goes
    // in and both results are emptied before the form is shown, so closing it without a choice
    // returns an empty text and not the previous selection.
    reports::LISTA::FijaBusqueda([](int tipo) {
        session::ValoresBusqueda &b = session::busqueda();
        b.TipoBusqueda = tipo;
        b.CodigoSeleccionado.clear();
        b.ValorSeleccionado.clear();
        session::LISEM::Muestra(QApplication::activeModalWidget());
        // The definition of the search says which of the two fields receives the choice; a type
        // without a definition is read from CodigoSeleccionado.
        const session::TipoBusquedaDef *d = session::DefinicionBusqueda(tipo);
        const bool valor = d && d->destino == session::DestinoBusqueda::ValorSeleccionado;
        const QString codigo = (valor ? b.ValorSeleccionado : b.CodigoSeleccionado).trimmed();
        // Emptied again once the choice is copied, so that no later reader of the shared state
        // takes it for its own.
        b.TipoBusqueda = 0;
        b.CodigoSeleccionado.clear();
        b.ValorSeleccionado.clear();
        return codigo;
    });
}

ArgumentosKovel LeeArgumentos(const QString &texto)
{
    ArgumentosKovel a;
    // Trimmed before cutting by position, since a leading space would shift every field.
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        a.rechazo = SinTorvex;
        return a;
    }
    // "00012 USER1" gives company "00012" and user "USER1". "00012" alone passes the company test
    // and is refused for its empty user.
    a.empresa = t.left(5);
    a.usuario = t.mid(6).trimmed();
    if (a.empresa.size() != 5 || !todoDigitos(a.empresa))
        a.rechazo = ParametroIncorrecto;
    else if (a.usuario.isEmpty())
        a.rechazo = UsuarioIncorrecto;
    return a;
}

QString TextoArgumentos(const QStringList &argumentos) { return argumentos.join(u' '); }

// The checks run from cheapest to dearest, and the first that fails chooses the message: format of
// the arguments, ticket, user, company, and last the state of the company's folder.
QString CompruebaArranque(const ArgumentosKovel &a)
{
    // Taken first, so that no refused start leaves a ticket another could use.
    const EstadoBillete billete = ConsumeBillete(QStringLiteral("KOVEL"), a.usuario, a.empresa);
    if (!a.rechazo.isEmpty())
        return a.rechazo;
    switch (billete) {
    case EstadoBillete::Valido:
        break;
    case EstadoBillete::OtroUsuario:
        return UsuarioIncorrecto;
    case EstadoBillete::OtraEmpresa:
        return ParametroIncorrecto;
    // Any state not named above is refused as a start made outside the main program.
    default:
        return SinTorvex;
    }
    if (!usuarioExiste(a.usuario))
        return UsuarioIncorrecto;
    // Company 00000, or one the main program has not created, would only
    // leave an empty company folder behind.
    if (a.empresa.toLongLong() <= 0 || !empresaExiste(a.empresa))
        return ParametroIncorrecto;
    // Nothing of a company a tool left half done (a currency conversion) is opened.
    if (const std::optional<QString> carpeta = CarpetaDeEmpresa(a.empresa))
        if (const std::optional<data::HerramientaCortada> h = data::HerramientaCortadaEn(*carpeta))
            return data::RechazoPorHerramientaCortada(*h, a.empresa) + QStringLiteral(" No se ha abierto la empresa.");
    return QString();
}

int ArrancaKovel(const QStringList &argumentos)
{
    ui::PreparaPrograma();
    // An update or a restore cut short is finished or undone before this
    // program, or the data it reads, is used.
    if (!ui::RecuperaYAvisa(CarpetaPrograma()))
        return 1;
    const ArgumentosKovel a = LeeArgumentos(TextoArgumentos(argumentos));
    // Nothing of the company has been opened or created yet, so a refusal can simply end with exit
    // code 1.
    if (const QString rechazo = CompruebaArranque(a); !rechazo.isEmpty()) {
        ui::dialogos().MsgBox(rechazo, ui::vbOKOnly);
        return 1;
    }
    recursos::InstalaRecursos();
    ConectaBusquedas();
    // The window deletes itself when closed, so it must not be deleted here nor used once the loop
    // has returned.
    auto *ventana = new STMAIN(a.empresa, a.usuario);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    // Must come after the checks: this call creates and opens the company's databases.
    ventana->Carga();
    return ui::BuclePrograma();
}

} // namespace torvex::kovel
