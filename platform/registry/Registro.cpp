#include "platform/registry/Registro.h"

#include "platform/core/Redondeo.h"

#include <cmath>
#include <limits>

namespace torvex {

qint16 RaizRegistro = 0;
QVariant ValorRegistro;

namespace {

// Blanks only, as the callers have always had it: tabs and line breaks stay.
QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

QStringList ClavesDelPrograma()
{
    return {
        QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Apariencia"),
        QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Usuario"),
        QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Registro"),
        QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Produccion"),
        QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Contactos"),
        QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Facturacion"),
        QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Cartera"),
        QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\SAT"),
        QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Impuestos"),
        QStringLiteral("Software\\Kestrelon\\Torvex\\Versión"),
        QStringLiteral("Software\\Kestrelon\\Torvex\\Enlaces\\Fenlora"),
        QStringLiteral("Software\\Kestrelon\\Torvex\\Enlaces\\Orbsel32"),
        QStringLiteral("Software\\Kestrelon\\Torvex\\Enlaces\\VelQuor32"),
        QStringLiteral("Software\\Kestrelon\\Torvex\\Enlaces\\Otros"),
        QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo"),
    };
}

void CREACLAVES()
{
    for (const QString &clave : ClavesDelPrograma())
        CreaClaveRegistro(clave, Hive::CurrentUser);
}

int CreaClaveRegistro(const QString &clave, Hive raiz)
{
    return RegistryStore().createKey(raiz, clave);
}

int ESCRIBEREGISTRO(const QString &clave, const QString &nombre, const QVariant &valor, int tipo)
{
    // A missing key is never created here: the handle stays empty.
    const RegistryKey key = RegistryKey::open(int(RaizRegistro), clave);
    return EscribeValorRegistro(key, nombre, tipo, valor);
}

QString LEEREGISTRO(const QString &clave, const QString &nombre)
{
    const RegistryKey key = RegistryKey::open(int(RaizRegistro), clave);
    QVariant valor;
    LeeValorRegistro(key, nombre, valor);
    const QString text = trimBlanks(valor.toString());
    ValorRegistro = text;
    return text;
}

int EscribeValorRegistro(const RegistryKey &clave, const QString &nombre, int tipo, const QVariant &valor)
{
    RegistryValue value;
    switch (tipo) {
    case RegSz:
        value = RegistryValue::fromText(valor.toString());
        break;
    case RegDword: {
        bool ok = false;
        const double number = std::round(NumeroDeValor(valor, &ok));
        if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
            return RegInvalidData;
        value = RegistryValue::fromNumber(qint32(number));
        break;
    }
    default:
        return RegOk;
    }
    return clave.setValue(nombre, value);
}

int LeeValorRegistro(const RegistryKey &clave, const QString &nombre, QVariant &valor)
{
    valor = QVariant();
    RegistryValue value;
    const int result = clave.queryValue(nombre, value);
    if (result != RegOk)
        return result;
    if (value.type == RegSz) {
        valor = value.text;
        return RegOk;
    }
    if (value.type == RegDword) {
        valor = value.number;
        return RegOk;
    }
    return RegUnsupportedType;
}

} // namespace torvex
