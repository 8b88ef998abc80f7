/*
 * Matches Windows program names with their counterparts on this system and tells the user when a
 * program did not start. ProgramaAjenoDe is the single table behind it: LanzadorQt takes its
 * candidates, AvisaSiNoArranco its notice, and EsProgramaDelSistema works out from it which names
 * belong to the system. EjecutaOAvisa joins both halves, starting through the current launcher and
 * then reporting on the result.
 */
#include "platform/devices/ProgramasAjenos.h"

#include "platform/core/ProgramFolder.h"
#include "platform/ui/Dialogos.h"

#include <QDir>
#include <QFileInfo>

namespace torvex::devices {

namespace {

// The folder plays no part in the match: "C:\WINDOWS\Calc.exe" gives "calc.exe". Backslashes are
// replaced first because QFileInfo does not split at them on this platform.
QString nombreDeFichero(const QString &programa)
{
    QString p = programa.trimmed();
    p.replace(u'\\', u'/');
    return QFileInfo(p).fileName().toLower();
}

// The forms must be given in lower case, as the names compared with them have already been
// lowered.
bool es(const QString &nombre, std::initializer_list<const char *> formas)
{
    for (const char *f : formas)
        if (nombre == QLatin1String(f))
            return true;
    return false;
}

} // namespace

// The candidates stand in order of preference, since the launcher takes the first one installed.
// Nothing comes back for a name outside the table or for arguments that its entry does not cover,
// and the name is then used as given.
std::optional<ProgramaAjeno> ProgramaAjenoDe(const QString &programa, const QStringList &argumentos)
{
    const QString n = nombreDeFichero(programa);
    const bool sinArgumentos = argumentos.isEmpty();
    if (es(n, {"control.exe", "control"})) {
        if (argumentos.size() == 1 && argumentos.front().compare(QLatin1String("printers"), Qt::CaseInsensitive) == 0)
            return ProgramaAjeno{{QStringLiteral("system-config-printer")},
                                 QStringLiteral("La configuración de impresoras no está instalada en este equipo: "
                                                "instale el paquete system-config-printer.")};
        if (sinArgumentos)
            return ProgramaAjeno{{QStringLiteral("gnome-control-center"), QStringLiteral("systemsettings"),
                                  QStringLiteral("xfce4-settings-manager"), QStringLiteral("mate-control-center"),
                                  QStringLiteral("cinnamon-settings"), QStringLiteral("lxqt-config")},
                                 QStringLiteral("Este equipo no tiene la configuración de su escritorio instalada: "
                                                "instale la de su escritorio (gnome-control-center en GNOME, "
                                                "systemsettings en KDE, xfce4-settings en Xfce).")};
        // Other arguments have no entry: opening the general settings would silently drop what was
        // asked for.
        return std::nullopt;
    }
    // The entries below hold only without arguments, because the launcher clears them when it
    // swaps the program: "calc.exe" is replaced, "calc.exe" with an argument is not.
    if (!sinArgumentos)
        return std::nullopt;
    if (es(n, {"calc.exe", "calc"}))
        return ProgramaAjeno{{QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
                              QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")},
                             QStringLiteral("No hay ninguna calculadora instalada en este equipo: instale "
                                            "gnome-calculator, o use la de TorVex (Utilidades → Calculadora).")};
    if (es(n, {"visdata.exe", "visdata"}))
        return ProgramaAjeno{{QStringLiteral("sqlitebrowser")},
                             QStringLiteral("No hay ningún administrador de bases de datos instalado en este equipo: "
                                            "instale sqlitebrowser para abrir los ficheros de cada empresa, que "
                                            "están en su carpeta «Empresa…» de %1.")
                                 .arg(QDir::toNativeSeparators(CarpetaPrograma()))};
    // With no candidates there is nothing to swap in, so the entry serves only for its notice once
    // the start has failed.
    if (es(n, {"netwatch.exe", "netwatch"}))
        return ProgramaAjeno{{},
                             QStringLiteral("El monitor de red es un programa de Windows que este sistema no tiene, "
                                            "ni le hace falta a TorVex para trabajar en red: no hay nada que instalar.")};
    if (es(n, {"cdplayer.exe", "cdplayer"}))
        return ProgramaAjeno{{},
                             QStringLiteral("El lector de CD es un programa de Windows que este sistema no tiene: "
                                            "use el reproductor de música de su escritorio.")};
    if (es(n, {"wupdmgr.exe", "wupdmgr"}))
        return ProgramaAjeno{{},
                             QStringLiteral("Windows Update no existe en este sistema: el sistema se actualiza con su "
                                            "gestor de paquetes, y TorVex con Ayuda → TORVEX Live Update.")};
    return std::nullopt;
}

bool EsProgramaDelSistema(const QString &nombre)
{
    const QString n = nombre.trimmed().toLower();
    // A name with a folder is a path to one given file, so it does not count as a system name.
    if (n.isEmpty() || n.contains(u'/') || n.contains(u'\\'))
        return false;
    // Called by their own names and not in the table, so they are listed here.
    if (es(n, {"xdg-email", "xdg-open"}))
        return true;
    // Both argument lists are needed, since the table answers each differently:
    // system-config-printer appears only with "printers", gnome-control-center only without
    // arguments.
    for (const QStringList &argumentos : {QStringList(), QStringList{QStringLiteral("printers")}}) {
        if (ProgramaAjenoDe(n, argumentos))
            return true;
        // These are the entries that have candidates, so a counterpart counts as the system's too:
        // "kcalc" as much as "calc.exe". A new entry with candidates has to be added here, or
        // BuscaPrograma would look for them in the program folder first.
        for (const QString &ajeno : {QStringLiteral("control"), QStringLiteral("calc"), QStringLiteral("visdata")})
            if (const std::optional<ProgramaAjeno> a = ProgramaAjenoDe(ajeno, argumentos); a && a->candidatos.contains(n))
                return true;
    }
    return false;
}

// The result is returned even when its failure has already been shown, so the caller can act on it
// without a second message.
ResultadoLanzamiento EjecutaOAvisa(const QString &programa, const QStringList &argumentos, const QString &titulo,
                                   EstiloVentana estilo)
{
    const ResultadoLanzamiento r = lanzador().EjecutaPrograma(programa, argumentos, QString(), estilo);
    AvisaSiNoArranco(programa, argumentos, r, titulo);
    return r;
}

void AvisaSiNoArranco(const QString &programa, const QStringList &argumentos, const ResultadoLanzamiento &r,
                      const QString &titulo)
{
    // Success shows nothing, so a result can be passed on without testing it first.
    if (r)
        return;
    const std::optional<ProgramaAjeno> ajeno = ProgramaAjenoDe(programa, argumentos);
    QString texto;
    // The table's notice says that nothing suitable is installed, which is true only of
    // NoEncontrado. If a calculator was found but did not start, LanzadorQt answers Fallido and
    // the general text names its path.
    if (ajeno && r.estado == ResultadoLanzamiento::Estado::NoEncontrado)
        texto = ajeno->aviso;
    else
        texto = QStringLiteral("No se ha podido abrir «%1».").arg(QDir::toNativeSeparators(r.detalle));
    ui::dialogos().MsgBox(texto, ui::vbOKOnly | ui::vbInformation, titulo);
}

} // namespace torvex::devices
