#include "programs/Produccion/ArranqueProduccion.h"

#include "data/ModuloFichero.h"
#include "data/companias/EjerciciosEmpresa.h"
#include "data/maestros/Ejercicio.h"
#include "platform/ui/RecuperacionAlArrancar.h"
#include "platform/core/CopiaUnica.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/registry/BilleteLanzamiento.h"
#include "platform/ui/BuclePrograma.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/PreparaPrograma.h"
#include "masters/marco/PiezasMaestro.h"
#include "programs/Produccion/PerfilImpresion.h"
#include "programs/Produccion/ProdMain.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/empresa/Busquedas.h"
#include "resources/Recursos.h"
#include "session/usuarios/TempPension.h"

#include <QFileInfo>

namespace torvex::programa {

namespace {

const QString kPrograma = QStringLiteral("Produccion");
const QString kAcceso =
    QStringLiteral("Error al acceder a la aplicación. Sólo se puede acceder a la aplicación a través de TorVex");

// Whether the users file names this user, read without writing anything:
// a refused start leaves no file behind.
bool usuarioConocido(const QString &usuario)
{
    const QString ruta = session::RutaTempPension();
    if (usuario.trimmed().isEmpty() || !QFileInfo::exists(dao::DBEngine::resolvePath(ruta)))
        return false;
    try {
        auto base = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
        auto rs = base->OpenRecordset(QStringLiteral("SELECT USUCLA FROM USUA WHERE USUCLA = ?"),
                                      dao::RecordsetType::Snapshot, {session::CodigoUsuario(usuario)});
        const bool hay = !rs->eof();
        rs->Close();
        base->Close();
        return hay;
    } catch (const dao::Error &) {
        return false;
    }
}

int rehusa(const QString &texto, int flags = ui::vbOKOnly, const QString &titulo = kPrograma)
{
    ui::dialogos().MsgBox(texto, flags, titulo);
    return 1;
}

} // namespace

QStringList PartirLineaDeComandos(const QString &linea)
{
    QStringList palabras;
    bool abierta = false;
    for (QChar c : linea) {
        if (c == u' ' || c == u'\t') {
            abierta = false;
            continue;
        }
        if (!abierta) {
            if (palabras.size() == 3)
                break;
            palabras << QString();
            abierta = true;
        }
        palabras.last() += c;
    }
    return palabras;
}

int ArrancaProduccion(const QStringList &argumentos)
{
    ui::PreparaPrograma();
    // An update or a restore cut short is finished or undone before this
    // program, or the data it reads, is used.
    if (!ui::RecuperaYAvisa(CarpetaPrograma()))
        return 1;
    const QString linea = argumentos.join(QLatin1Char(' '));
    if (linea.isEmpty())
        return rehusa(kAcceso);
    const QStringList palabras = PartirLineaDeComandos(linea);
    const QString empresa = palabras.value(0), ejercicio = palabras.value(1), usuario = palabras.value(2);
    // Digits only: "-0001" and "1e+03" read as numbers too, but name no
    // company folder or year file the main program made.
    if (!EsCodigoEmpresaValido(empresa) || !data::EsEjercicioValido(ejercicio))
        return rehusa(QStringLiteral("Parámetro incorrecto"));
    // The command line is not a login: the main program left a ticket for
    // this user and company, and the user must exist.
    if (ConsumeBillete(kPrograma, usuario, empresa) != EstadoBillete::Valido)
        return rehusa(kAcceso);
    CopiaUnica copia(kPrograma);
    if (!copia.Adquiere())
        return rehusa(AvisoOtraCopia(QStringLiteral("Producción")), ui::vbInformation,
                      QStringLiteral("PRODUCCIÓN YA ESTA EJECUTANDOSE"));
    if (!usuarioConocido(usuario))
        return rehusa(kAcceso);
    // Only what the main program can pass: one of its companies, in a year
    // it has opened that company for.
    if (!data::EmpresaExiste(empresa) || !data::EjercicioDeEmpresa(empresa, ejercicio))
        return rehusa(QStringLiteral("Parámetro incorrecto"));

    Sesion &s = sesion();
    s.EmpresaActiva = empresa;
    s.EjercicioActivo = ejercicio;
    s.UsuarioActivo = usuario;
    recursos::InstalaRecursos();
    // The shared windows' lookups go through the lookup list.
    session::FijaBuscador([](int tipo, QWidget *padre) {
        session::busqueda().CodigoSeleccionado.clear();
        session::busqueda().ValorSeleccionado.clear();
        return masters::EligeEnBusqueda(tipo, padre);
    });
    produccion::RegistraDialogoProduccion();
    auto *principal = new produccion::ProdMain;
    principal->setAttribute(Qt::WA_DeleteOnClose);
    principal->Carga();
    return ui::BuclePrograma();
}

} // namespace torvex::programa
