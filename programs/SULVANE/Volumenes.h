#pragma once

#include <QString>

#include <functional>

namespace torvex::sulvane {

// Drive A: is the removable-media folder of the settings; an archive named
// on it is spanned: volume n is the folder "Disco<n>" there, each holding a
// piece of the same name. Joined in order the pieces are one ordinary zip
// archive.
bool EsDisquete(const QString &nombre); // begins with "A:\" (or "A:/"), any case
// The piece of volume n; "" when the media folder is not set or the name
// would leave it.
QString RutaEnVolumen(const QString &nombre, int volumen);
// Whether the media folder is there to write on.
bool UnidadLista();
// Whether a set of that name has a first volume.
bool ExisteConjunto(const QString &nombre);

// Joins the set's volumes into `destino`; false when there is no first
// volume or the joined bytes are not a whole archive (a volume missing).
bool UneVolumenes(const QString &nombre, const QString &destino);

// Cuts the archive `fuente` into volumes of the set `nombre`. Before each
// volume after the first `pideDisco(n)` is asked; false stops: nothing of
// the old set is then changed. Pieces are written under temporary names and
// renamed once every one is written; volumes of an older, longer set go.
enum class Reparto { Hecho, Cancelado, Fallo };
Reparto EscribeVolumenes(const QString &fuente, const QString &nombre, qint64 capacidad,
                         const std::function<bool(int disco)> &pideDisco, int *volumenes = nullptr);

} // namespace torvex::sulvane
