#pragma once

#include "exchange/tienda/ArticuloTienda.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

namespace torvex::exchange {

// What became of one item sent to the shop.
struct EnvioTienda {
    enum class Estado { Enviado, SinConexion, ErrorRemoto };
    Estado estado = Estado::Enviado;
    QString causa; // the server's words, when it failed
    bool enviado() const { return estado == Estado::Enviado; }
};

// A zone as the zones page sends it.
struct ZonaTienda {
    QString codigo; // already cut to the shop's width
    double precioEnvio = 0;
    double minimo = 0;
    bool minimoActivo = false;
    bool publicable = false;
    QString descripcion;
};

// The last `ancho` characters of a trimmed code: the widths of the shop's
// codes (5 for zones, families and makers, 10 for articles).
QString CodigoTienda(const QString &codigo, int ancho);

// Writes the catalogue into the shop's database, one item at a time. Each
// item's statements run in one transaction of the shop: it lands whole or
// not at all, and a failure comes back to the caller instead of leaving a
// row without its language rows. Values always go as bound parameters.
class PublicacionTienda
{
public:
    explicit PublicacionTienda(QSqlDatabase base);
    ~PublicacionTienda();
    PublicacionTienda(const PublicacionTienda &) = delete;
    PublicacionTienda &operator=(const PublicacionTienda &) = delete;

    bool Abierta() const;

    // Cuts the article code to the shop's ten characters and stamps the
    // record with the workstation's time; an article the shop has keeps
    // its family, sub-family and makers.
    EnvioTienda PublicaArticulo(ArticuloTienda &articulo);
    EnvioTienda PublicaZona(const ZonaTienda &zona);
    EnvioTienda PublicaFamilia(const QString &codigo, const QString &descripcion);
    EnvioTienda PublicaSubfamilia(const QString &familia, const QString &subfamilia, const QString &descripcion);
    EnvioTienda FABRICANTES(const QString &codigo, const QString &nombre1, const QString &nombre2,
                            const QString &nombre3, bool publicado);
    EnvioTienda PublicaSubfabricante(const QString &fabricante, const QString &subfabricante, const QString &des1,
                                     const QString &des2, const QString &des3, bool publicado);

    // The shop server's clock; invalid when it cannot be read.
    QDateTime HoraServidor();
    // The same as text ("dd/mm/yyyy HH:MM:SS"), empty when it cannot be read.
    QString LeerHoraServidor();

private:
    // Runs the steps in one transaction; the first failing statement rolls
    // it back.
    EnvioTienda enTransaccion(const std::function<bool()> &pasos);
    bool ejecuta(const QString &sql, const QVariantList &valores);
    // Whether a row matches; nothing when the query failed.
    std::optional<bool> existe(const QString &sql, const QVariantList &valores);
    // Prepared once per sending: a thousand articles are one statement each.
    QSqlQuery *sentencia(const QString &sql);

    QSqlDatabase base_;
    QHash<QString, QSqlQuery> preparadas_;
    QString ultimoError_;
};

} // namespace torvex::exchange
