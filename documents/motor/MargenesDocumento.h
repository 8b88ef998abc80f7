#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace torvex::documents {

class Documento;

// The commercial margins of a document's lines: the cost of each article
// (its average purchase cost up to the document's date, from this year's
// purchase delivery notes, or its last purchase price, by the company's
// cost option), the line's sale and margin, and the document's totals.
struct Margenes {
    QString titulo;
    // One per line row that holds an article, with its grid row and the ten
    // cells of the margins grid: article, description, quantity, cost, cost
    // total, sale price, discount, subtotal, document discount, margin %.
    struct Fila {
        int fila = 0;
        std::array<QString, 10> celdas;
    };
    std::vector<Fila> filas;
    double costeTotal = 0;
    double beneficio = 0;
    double porcentaje = 0;
};

Margenes CalculaMargenes(const Documento &d, const QDate &fechaDocumento);

} // namespace torvex::documents
