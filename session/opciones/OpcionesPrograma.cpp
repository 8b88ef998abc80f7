/*
 * Keeps the program options in the registry and answers questions about them. Reads, writes and
 * lock tests first look the option up by value name in one constant table, so an unknown name
 * reads as empty, stores nothing and locks nothing. The hive is chosen through the shared
 * RaizRegistro, which is set to 0 before each access because other code may have left another root
 * there. The wallpaper helpers convert between the .fdo files, the list items and the stored text.
 */
#include "session/opciones/OpcionesPrograma.h"

#include "platform/core/ProgramFolder.h"
#include "platform/registry/Registro.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QFileInfo>

namespace torvex::opciones {

namespace {

// Whether the options' store of a hive is there but cannot be read whole:
// locks that cannot be read take their commands away.
bool almacenIlegible(int raiz)
{
    // A root that maps to no hive counts as unreadable, so the locks deny rather than allow.
    const std::optional<Hive> hive = hiveFromRoot(raiz);
    if (!hive)
        return true;
    QFile f(RegistryStore().fileOf(*hive));
    // No file yet means that no lock was ever stored, which is not damage.
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadOnly))
        return true;
    // Only the parse result matters here and the document is thrown away. A file of zero bytes is
    // no JSON either, so it counts as unreadable.
    QJsonParseError error;
    QJsonDocument::fromJson(f.readAll(), &error);
    return error.error != QJsonParseError::NoError;
}

} // namespace

const std::vector<OpcionPrograma> &OpcionesPrograma()
{
    static const QString si = QStringLiteral("Si");
    // Built once, on the first call, and never changed, so the pointers BuscaOpcion hands out stay
    // valid while the program runs.
    static const std::vector<OpcionPrograma> tabla{
        {1, QStringLiteral("Consejos"), ClaveApariencia, QStringLiteral("Check7"), si},
        {2, QStringLiteral("Acceso"), ClaveApariencia, QStringLiteral("Check6"), si},
        {3, QStringLiteral("Seguridad"), ClaveApariencia, QStringLiteral("Check9"), si},
        {4, QStringLiteral("Nemu"), ClaveApariencia, QStringLiteral("Check2"), si},
        {5, QStringLiteral("Avisar"), ClaveApariencia, QStringLiteral("Check3"), si},
        {6, QStringLiteral("Sudocumento"), ClaveApariencia, QStringLiteral("Check11"), si},
        {7, QStringLiteral("remoto"), ClaveDialogo, QStringLiteral("Check8"), QStringLiteral("1")},
        {8, QStringLiteral("Oirsonido"), ClaveSonido, QStringLiteral("Check4"), si},
        {9, QStringLiteral("Reconocer"), ClaveSonido, QStringLiteral("Check5"), si},
        {10, QStringLiteral("Tapiz"), ClaveApariencia, QStringLiteral("List1"), QString()},
        {11, QStringLiteral("ModiCliente"), ClaveApariencia, QStringLiteral("Check12"), si},
        {12, QStringLiteral("ModiProveed"), ClaveApariencia, QStringLiteral("Check13"), si},
        {13, QStringLiteral("ModiArticul"), ClaveApariencia, QStringLiteral("Check14"), si},
        {14, QStringLiteral("BorraCliente"), ClaveApariencia, QStringLiteral("Check15"), si},
        {15, QStringLiteral("BorraProveed"), ClaveApariencia, QStringLiteral("Check16"), si},
        {16, QStringLiteral("BorraArticul"), ClaveApariencia, QStringLiteral("Check17"), si},
        {17, QStringLiteral("ActuAutomatica"), ClaveApariencia, QStringLiteral("Check18"), si},
        // Shown ticked when "No"; nothing stores it.
        {18, QStringLiteral("Salida"), ClaveVentana, QStringLiteral("Check1"), QStringLiteral("No")},
    };
    return tabla;
}

// Case is ignored in the search, but callers go on with o->valor, so "tapiz" still reaches the
// store as "Tapiz".
const OpcionPrograma *BuscaOpcion(const QString &valor)
{
    for (const OpcionPrograma &o : OpcionesPrograma())
        if (o.valor.compare(valor, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

QString LeeOpcion(const QString &valor)
{
    const OpcionPrograma *o = BuscaOpcion(valor);
    if (!o)
        return QString();
    RaizRegistro = 0;
    ValorRegistro = QString();
    return LEEREGISTRO(o->clave, o->valor);
}

bool OpcionActiva(const QString &valor)
{
    const OpcionPrograma *o = BuscaOpcion(valor);
    // The wallpaper has no "on" text. Without the isEmpty test a missing "Tapiz" would read as "",
    // equal its empty activo and count as on.
    return o && !o->activo.isEmpty() && LeeOpcion(valor) == o->activo;
}

bool BloqueoPermite(const QString &valor)
{
    const OpcionPrograma *o = BuscaOpcion(valor);
    if (!o)
        return true;
    RaizRegistro = 0;
    // Has to come before the value is read: a value that is not found allows the command, and a
    // damaged store must not pass for that case.
    if (almacenIlegible(RaizRegistro))
        return false;
    const RegistryKey k = RegistryKey::open(int(RaizRegistro), o->clave);
    QVariant texto;
    // A key that does not open is treated like a missing value.
    const int r = k.isOpen() ? LeeValorRegistro(k, o->valor, texto) : int(RegNotFound);
    if (r == RegNotFound)
        return true; // never stored by the options window: the command stays
    if (r != RegOk)
        return false;
    // The prefix test respects case: "No" and " No " deny, while "NO" and "no" allow.
    return !texto.toString().trimmed().startsWith(QLatin1String("No"));
}

void EscribeOpcion(const QString &valor, const QString &texto)
{
    const OpcionPrograma *o = BuscaOpcion(valor);
    if (!o)
        return;
    RaizRegistro = 0;
    ESCRIBEREGISTRO(o->clave, o->valor, texto, 1);
}

QStringList ListaFondos()
{
    QStringList lista{QStringLiteral("(Ninguno)")};
    const QDir carpeta(CarpetaPrograma());
    const QStringList ficheros =
        carpeta.entryList({QStringLiteral("*.fdo")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Drops the four characters of ".fdo".
    for (const QString &f : ficheros)
        lista << f.left(f.size() - 4);
    return lista;
}

int FondoGuardado(const QStringList &lista, const QString &tapiz)
{
    // "(Ninguno).fdo", which TextoTapiz makes from the first item, is cut to "(Ning" and so finds
    // "(Ninguno)" at 0. An empty list gives -1.
    const QString buscado = tapiz.trimmed().left(5);
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].trimmed().left(5) == buscado)
            return i;
    return int(lista.size()) - 1;
}

QString TextoTapiz(const QString &elegido)
{
    const QString t = elegido.trimmed();
    return t.isEmpty() ? QStringLiteral("(Ninguno)") : t + QStringLiteral(".fdo");
}

QString FicheroFondo(const QString &elegido)
{
    const QString ruta = QDir(CarpetaPrograma()).filePath(elegido + QStringLiteral(".fdo"));
    return QFileInfo(ruta).isFile() ? ruta : QString();
}

} // namespace torvex::opciones
