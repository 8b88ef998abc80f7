#pragma once

#include "exchange/fuentes/FuenteDatos.h"

#include <QHash>

#include <vector>

namespace torvex::exchange {

// A source table read whole into memory, for formats that are read row by
// row (Access through mdbtools, dBASE): import tables are small, and an
// index's order is then a sort.
class TablaEnMemoria : public TablaOrigen {
public:
    using Fila = std::vector<QVariant>;

    TablaEnMemoria(QStringList campos, std::vector<Fila> filas, QHash<QString, QList<int>> indices = {});

    QStringList Campos() const override { return campos_; }
    qint64 Filas() override { return qint64(filas_.size()); }
    bool Orden(const QString &indice) override;
    void Primero() override { actual_ = 0; }
    void Siguiente() override
    {
        if (actual_ < orden_.size())
            ++actual_;
    }
    bool Fin() const override { return actual_ >= orden_.size(); }
    QVariant Valor(const QString &campo) const override;
    bool Busca(const QVariantList &clave) override;

private:
    int compara(const Fila &f, const QVariantList &clave) const;

    QStringList campos_;
    std::vector<Fila> filas_;
    QHash<QString, QList<int>> indices_; // upper-cased name: key columns
    QList<int> clave_;                   // the current order's key columns
    std::vector<size_t> orden_;
    size_t actual_ = 0;
};

// Compares two source values as the other program's indexes do: numbers as
// numbers, texts without regard to case; Null first.
int ComparaValores(const QVariant &a, const QVariant &b);

std::unique_ptr<BaseOrigen> AbreAccess(const QString &ruta);

} // namespace torvex::exchange
