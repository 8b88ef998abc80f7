/*
 * Moves remittance files out of the company folder to where the user wants them.
 * EnviaFicherosRemesa takes the files one by one and hands each to aDiskette, which insists until
 * the copy is made or the user gives up, or to aRuta, which tries once. Both rely on
 * CopiaComprobada, and the original is deleted only after it succeeds. The sending folder is
 * remembered in the registry between runs.
 */
#include "finance/cartera/EnvioRemesas.h"

#include "data/Filas.h"
#include "data/companias/EntidadesBancarias.h"
#include "finance/cartera/FicheroRemesa.h"
#include "platform/archive/DestinoEscritura.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/PathParts.h"
#include "platform/dao/Error.h"
#include "platform/registry/Registro.h"
#include "platform/ui/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace torvex::finance {

namespace {

const QString ClaveCartera = QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Cartera");
const QString ValorDiskette = QStringLiteral("CarpetaDiskette");
const QString TituloCopia = QStringLiteral("Copia de Ficheros");
const QString TituloError = QStringLiteral("Error en la copia");

// The bank's code is taken from the file's name and looked up in RsENTIDAD, which this moves. A
// foreign name, an unknown bank or a database error gives an empty text, since a label is no
// reason to stop the copy.
QString nombreBanco(const QString &fichero)
{
    QString codigo;
    if (!EsFicheroRemesa(fichero, &codigo))
        return QString();
    try {
        if (data::BuscaFila(data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {codigo}))
            return data::RsENTIDAD->value("ENTDESCRI").toString().trimmed();
    } catch (const dao::Error &) {
        // the label text then ends with the colon
    }
    return QString();
}

// True when nothing would be overwritten or the user agrees; the default button is No.
bool sustituir(const QString &destino)
{
    if (!QFileInfo::exists(destino))
        return true;
    return ui::dialogos().MsgBox(QStringLiteral("El fichero %1 ya existe. ¿Desea sustituirlo?").arg(destino),
                                 ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, TituloCopia)
           == ui::vbYes;
}

enum class Envio { Hecho, Abandonado };

// Each turn of the loop asks for a folder if none is remembered, confirms it and tries the copy.
// It ends with the copy made or with a refusal at one of the dialogs, so a failure alone never
// leaves it.
Envio aDiskette(const QString &origen, const QString &nombre, QString *destinoHecho)
{
    for (;;) {
        QString carpeta = CarpetaDiskette();
        if (carpeta.isEmpty()) {
            const QString ruta = ui::dialogos().GuardaFichero(QStringLiteral("Remesas bancarias|R*.*"),
                                                              DestinoDiskette, QString(), nombre);
            if (ruta.isEmpty())
                return Envio::Abandonado;
            // Only the folder of the chosen path counts: a file name typed in the dialog is
            // dropped and the remittance keeps its own, from which the bank is recognised.
            carpeta = QFileInfo(ruta).absolutePath();
            FijaCarpetaDiskette(carpeta);
        }
        if (ui::dialogos().MsgBox(QStringLiteral("El fichero %1 se copiará en la carpeta de envío %2. Rotule el "
                                                 "soporte con los datos de su entidad: %3")
                                      .arg(nombre, QDir::toNativeSeparators(carpeta), nombreBanco(nombre)),
                                  ui::vbOKCancel, TituloCopia)
            == ui::vbCancel)
            return Envio::Abandonado;
        const QString destino = QDir(carpeta).filePath(nombre);
        if (!sustituir(destino))
            return Envio::Abandonado;
        if (CopiaComprobada(origen, destino)) {
            *destinoHecho = destino;
            return Envio::Hecho;
        }
        // A folder that is not there (the disk was taken out) is asked for afresh.
        if (!QFileInfo(carpeta).isDir())
            FijaCarpetaDiskette(QString());
        ui::dialogos().MsgBox(QStringLiteral("La carpeta de envío %1 no está lista: conecte su soporte o elija otra "
                                             "carpeta.")
                                  .arg(QDir::toNativeSeparators(carpeta)),
                              ui::vbOKOnly | ui::vbCritical, TituloError);
    }
}

Envio aRuta(const QString &origen, const QString &nombre, const QString &ruta, QString *destinoHecho)
{
    const QString r = ruta.trimmed();
    // DestinoOtraRuta is the list's own wording and not a path, so it means that the user has not
    // chosen one yet. A relative path is refused because it would depend on the program's current
    // folder.
    if (r.isEmpty() || r == DestinoOtraRuta || !QDir::isAbsolutePath(r)) {
        ui::dialogos().MsgBox(QStringLiteral("La ruta de copia del fichero %1 no es válida: elija otra.").arg(nombre),
                              ui::vbOKOnly | ui::vbExclamation, TituloCopia);
        return Envio::Abandonado;
    }
    // An existing folder receives the file under its own name: D:/envio becomes
    // D:/envio/R00120007.001. Any other path is taken as the complete name of the copy.
    const QString destino = QFileInfo(r).isDir() ? QDir(r).filePath(nombre) : r;
    if (!sustituir(destino))
        return Envio::Abandonado;
    QString motivo;
    if (CopiaComprobada(origen, destino, &motivo)) {
        *destinoHecho = destino;
        return Envio::Hecho;
    }
    ui::dialogos().MsgBox(
        QStringLiteral("No se ha podido copiar el fichero %1 en %2: %3").arg(nombre, destino, motivo),
        ui::vbOKOnly | ui::vbCritical, TituloError);
    return Envio::Abandonado;
}

} // namespace

QString CarpetaDiskette()
{
    // RaizRegistro is set outside the call and is not a parameter of it, so it is fixed before
    // each access in case other code left another value there.
    RaizRegistro = 0;
    return LEEREGISTRO(ClaveCartera, ValorDiskette);
}

void FijaCarpetaDiskette(const QString &carpeta)
{
    CreaClaveRegistro(ClaveCartera, Hive::CurrentUser);
    RaizRegistro = 0;
    ESCRIBEREGISTRO(ClaveCartera, ValorDiskette, carpeta, 1);
}

bool CopiaComprobada(const QString &origen, const QString &destino, QString *error)
{
    // Returns false so that each step can report its reason and leave in one statement; callers
    // that don't want the reason pass no pointer.
    const auto falla = [&](const QString &motivo) {
        if (error)
            *error = motivo;
        return false;
    };
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly))
        return falla(entrada.errorString());
    const QByteArray datos = entrada.readAll();
    entrada.close();
    // The result is the reason for the failure, and an empty one means that the file was written.
    if (const QString no = archive::EscribeEnDestino(destino, {CarpetaPrograma()}, datos); !no.isEmpty())
        return falla(no);
    QFile copia(destino);
    if (!copia.open(QIODevice::ReadOnly) || copia.readAll() != datos) {
        // Closed before it is deleted because Windows refuses to remove an open file. A copy that
        // can't be read back is treated like one that differs.
        copia.close();
        QFile::remove(destino);
        return falla(QStringLiteral("la copia no coincide con el original"));
    }
    return true;
}

QStringList EnviaFicherosRemesa(const std::vector<EnvioFichero> &envios, const QString &carpetaEmpresa)
{
    QStringList enviados;
    QStringList donde;
    for (const EnvioFichero &e : envios) {
        const QString nombre = e.nombre.trimmed();
        if (nombre.isEmpty())
            continue;
        const QString origen = QDir(carpetaEmpresa).filePath(nombre);
        // The name is checked before the path built from it is looked at, so only a file directly
        // inside the company folder can be sent, and later deleted.
        if (!EsParteDeRutaSegura(nombre) || !QFileInfo(origen).isFile()) {
            ui::dialogos().MsgBox(QStringLiteral("El fichero %1 ya no está en la carpeta de la empresa.").arg(nombre),
                                  ui::vbOKOnly | ui::vbExclamation, TituloCopia);
            continue;
        }
        QString destino;
        const Envio hecho = e.destino.trimmed() == DestinoDiskette ? aDiskette(origen, nombre, &destino)
                                                                   : aRuta(origen, nombre, e.destino, &destino);
        if (hecho != Envio::Hecho)
            continue;
        donde << QStringLiteral("%1 en %2").arg(nombre, QDir::toNativeSeparators(destino));
        // The copy has already been verified, so a failed deletion only gives a warning and the
        // file still counts as sent.
        if (!QFile::remove(origen))
            ui::dialogos().MsgBox(QStringLiteral("El fichero %1 se ha copiado, pero no se ha podido borrar de la "
                                                 "carpeta de la empresa.")
                                      .arg(nombre),
                                  ui::vbOKOnly | ui::vbExclamation, TituloCopia);
        enviados << nombre;
    }
    // One message at the end covers the whole batch; files that were skipped or given up do not
    // appear in it.
    if (!donde.isEmpty())
        ui::dialogos().MsgBox(QStringLiteral("Ficheros copiados: ") + donde.join(QStringLiteral("; ")) + u'.',
                              ui::vbOKOnly | ui::vbInformation, TituloCopia);
    return enviados;
}

} // namespace torvex::finance
