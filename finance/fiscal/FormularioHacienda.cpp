#include "finance/fiscal/FormularioHacienda.h"

#include "data/AjustesInstalacion.h"
#include "platform/core/CodigoPagina.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/Dialogos.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace torvex::finance {

const QString FormularioHacienda::AjustePrograma = QStringLiteral("ProgramaFormulariosHacienda");

namespace {

// A file of the program folder whose name matches in any case of letters.
QString enCarpetaPrograma(const QString &nombre)
{
    const QDir carpeta(CarpetaPrograma());
    for (const QString &h : carpeta.entryList(QDir::Files | QDir::Hidden))
        if (h.compare(nombre, Qt::CaseInsensitive) == 0)
            return carpeta.filePath(h);
    return QString();
}

} // namespace

std::optional<QString> FormularioHacienda::NombrePorUsuario(const QString &nombre)
{
    const QString usuario = sesion().UsuarioActivo.trimmed();
    if (usuario.isEmpty())
        return nombre;
    // Also refused: what a shared Windows folder or the program's command
    // line would take apart.
    static const QString prohibidos = QStringLiteral("<>:\"|?* ");
    if (!EsParteDeRutaSegura(usuario))
        return std::nullopt;
    for (QChar c : usuario)
        if (prohibidos.contains(c))
            return std::nullopt;
    const QFileInfo fi(nombre);
    return fi.completeBaseName() + QLatin1Char('_') + usuario + QLatin1Char('.') + fi.suffix();
}

bool FormularioHacienda::EscribeFichero(const QString &nombre, const QByteArray &contenido, QString *error)
{
    QSaveFile f(RutaEnPrograma(nombre));
    if (!f.open(QIODevice::WriteOnly) || f.write(contenido) != contenido.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

QString FormularioHacienda::Programa()
{
    const QString ajuste = data::AjusteInstalacion(AjustePrograma, QString());
    if (!ajuste.isEmpty())
        return ajuste;
    return enCarpetaPrograma(QStringLiteral("MiPf32.exe"));
}

bool FormularioHacienda::Arranca(const QStringList &argumentos, const QString &titulo)
{
    const QString programa = Programa();
    if (programa.isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("El fichero para la Agencia Tributaria se ha grabado en %1, pero no hay "
                                             "ningún programa de impresión de modelos configurado (ajuste de "
                                             "instalación %2).")
                                  .arg(QDir::toNativeSeparators(CarpetaPrograma()), AjustePrograma),
                              ui::vbInformation, titulo);
        return false;
    }
    // An error file left by an earlier run, or by another workstation's,
    // is not this run's. What the file was before the run tells, not the
    // clock: a shared folder's times come from another machine's clock.
    const QFileInfo antes(enCarpetaPrograma(QStringLiteral("errores.txt")));
    const bool existia = antes.exists();
    const QDateTime modificado = existia ? antes.lastModified() : QDateTime();
    const qint64 tamano = existia ? antes.size() : -1;
    const devices::ResultadoLanzamiento r = devices::lanzador().EjecutaYAvisa(
        programa, argumentos, CarpetaPrograma(), [existia, modificado, tamano](int) {
            const QString errores = enCarpetaPrograma(QStringLiteral("errores.txt"));
            if (errores.isEmpty())
                return;
            const QFileInfo fi(errores);
            const bool deEstaEjecucion = !existia || fi.lastModified() != modificado || fi.size() != tamano;
            if (fi.size() > 2 && deEstaEjecucion)
                devices::lanzador().AbreDocumento(errores);
        });
    if (!r) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido iniciar el programa de impresión de modelos %1.")
                                  .arg(QDir::toNativeSeparators(r.detalle.isEmpty() ? programa : r.detalle)),
                              ui::vbExclamation, titulo);
        return false;
    }
    return true;
}

bool FormularioHacienda::Entrega(const QString &nombre, const QString &registro, bool copiaAdicional,
                                 const QString &titulo)
{
    const std::optional<QString> fichero = NombrePorUsuario(nombre);
    if (!fichero) {
        ui::dialogos().MsgBox(QStringLiteral("El código de usuario %1 no puede formar parte del nombre de un fichero: "
                                             "no se ha grabado el fichero para la Agencia Tributaria.")
                                  .arg(sesion().UsuarioActivo),
                              ui::vbExclamation, titulo);
        return false;
    }
    QString error;
    if (!EscribeFichero(*fichero, ACp1252(registro) + QByteArrayLiteral("\r\n"), &error)) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido grabar el fichero %1: %2").arg(*fichero, error),
                              ui::vbExclamation, titulo);
        return false;
    }
    QStringList argumentos{QStringLiteral("/E:") + *fichero,
                           QStringLiteral("/I:\"") + report::ImpresoraActual() + QLatin1Char('"')};
    if (copiaAdicional)
        argumentos << QStringLiteral("/C:S");
    Arranca(argumentos, titulo);
    return true;
}

} // namespace torvex::finance
