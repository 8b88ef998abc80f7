/*
 * Lays the names that steps give articles over the ones the company was made with, and answers
 * lookups from the two merged. Writers store into one shared map under the trimmed code, with an
 * empty optional for a deletion. Both readers rebuild the merged view at each call, so a change
 * shows in the very next lookup.
 */
#include "secuencia/NombresDeArticulos.h"

#include "secuencia/EmpresaSecuencia.h"

#include <algorithm>

namespace torvex::secuencia {

std::map<QString, std::optional<QString>> &NombresDeArticulos()
{
    static std::map<QString, std::optional<QString>> n;
    return n;
}

void NombraArticulo(const QString &codigo, const QString &nombre) { NombresDeArticulos()[codigo.trimmed()] = nombre.trimmed(); }

// The entry stays, as nullopt: were it erased from the record, porCodigo would go on giving the
// name the company was made with.
void QuitaArticulo(const QString &codigo) { NombresDeArticulos()[codigo.trimmed()] = std::nullopt; }

void NombraVariantes(const QString &modelo, int desde, int hasta, const QStringList &colores,
                     const std::vector<std::pair<QString, QString>> &listadas)
{
    QStringList compuestos;
    // Both ends count: 38 to 42 composes 38, 40 and 42, and a `desde` above `hasta` composes
    // nothing.
    for (int talla = desde; talla <= hasta; talla += 2)
        for (const QString &color : colores)
            compuestos << QStringLiteral("%1 %2 %3").arg(modelo.trimmed(), QString::number(talla), color);
    // The generator tells its variants apart by name whatever the case.
    for (const auto &[codigo, listada] : listadas)
        for (const QString &n : compuestos)
            if (n.compare(listada.trimmed(), Qt::CaseInsensitive) == 0)
                NombraArticulo(codigo, n);
}

namespace {

std::map<QString, QString> porCodigo()
{
    std::map<QString, QString> todos{{Maestros::Alquiler(), QStringLiteral("Alquiler del local")},
                                     {Maestros::Fabricado(), QStringLiteral("Caja de herramientas")},
                                     {Maestros::Kit(), QStringLiteral("Kit de bricolaje")}};
    for (const QString &a : Maestros::Articulos())
        todos[a] = Maestros::Venta(a).descripcion;
    // Goes last, so that a step's name replaces the company's, adds a code it lacked, or takes the
    // article out.
    for (const auto &[codigo, nombre] : NombresDeArticulos())
        if (nombre)
            todos[codigo] = *nombre;
        else
            todos.erase(codigo);
    return todos;
}

} // namespace

QString NombreDeArticulo(const QString &codigo)
{
    const auto todos = porCodigo();
    const auto a = todos.find(codigo.trimmed());
    return a == todos.end() ? QString() : a->second;
}

QStringList NombresDeLosArticulos()
{
    QStringList n;
    for (const auto &[codigo, nombre] : porCodigo())
        n << nombre;
    // UTF-16 order is the UTF-8 bytes' for every name the check gives.
    std::sort(n.begin(), n.end());
    return n;
}

} // namespace torvex::secuencia
