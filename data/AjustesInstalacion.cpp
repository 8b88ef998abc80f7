/*
 * Reads installation settings from the machine's registry, each with a built-in fallback, and
 * builds the update addresses from one of them.
 */
#include "data/AjustesInstalacion.h"

#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryValue.h"

namespace torvex::data {

QString AjusteInstalacion(const QString &nombre, const QString &porDefecto)
{
    const RegistryKey key = RegistryKey::open(Hive::LocalMachine, ClaveAjustesInstalacion);
    RegistryValue value;
    // A key that is missing, a value that is not text and one of nothing but blanks all give the
    // default, so a setting cannot be emptied through the registry.
    if (key.isOpen() && key.queryValue(nombre, value) == RegOk && value.holdsText() && !value.text.trimmed().isEmpty())
        return value.text.trimmed();
    return porDefecto;
}

QString ClaveInicialAdministrador()
{
    return AjusteInstalacion(QStringLiteral("ClaveInicialAdministrador"), QStringLiteral("PLIXOR"));
}

QString InterruptorRezize()
{
    static const QString porDefecto = QStringLiteral("/RZ7K4Q");
    const QString v = AjusteInstalacion(QStringLiteral("InterruptorRezize"), porDefecto);
    // The size counts the slash: one and six make 7. A value of another shape gives the shipped
    // switch whole, never a repaired one.
    if (v.size() != 7 || !v.startsWith(u'/'))
        return porDefecto;
    for (QChar c : v)
        if (c == u':' || c.isSpace() || c.category() == QChar::Other_Control)
            return porDefecto;
    return v;
}

QString ServidorActualizaciones()
{
    QString s = AjusteInstalacion(QStringLiteral("ServidorActualizaciones"),
                                  QStringLiteral("https://actualizaciones.kestrelon.es"));
    // DireccionActualizacion puts its own slash after the base, so a base set with one or several
    // at its end would double them.
    while (s.endsWith(u'/'))
        s.chop(1);
    return s;
}

QString DireccionActualizacion(const QString &fichero)
{
    return ServidorActualizaciones() + QStringLiteral("/updates/") + fichero;
}

QString NombreManifiestoBuild(const QString &producto) { return QStringLiteral("app-") + producto + QStringLiteral(".txt"); }

} // namespace torvex::data
