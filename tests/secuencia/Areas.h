#pragma once

// The areas a run can be drawn from alone: the operations of one part of
// the office and those that give it something to work on. A fault the full
// mix meets once in thousands of steps lies on a road an area's run takes
// every few dozen.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace torvex::secuencia {

struct Area {
    QString nombre;          // as TORVEX_SECUENCIA_AREA and scripts/secuencia name it
    QString que;             // what it holds, for a person
    QStringList operaciones; // by name; an operation may be in several
    // Those of them the area is about, drawn kPropias times as often as
    // their weight says; the rest give them something to work on.
    QStringList propias;
    // The runs' first day lies within `dias` days of `desde`: the year's
    // edges start in the autumn, so that every run meets New Year.
    QDate desde{2026, 1, 2};
    int dias = 360;
};

inline constexpr int kPropias = 4;

const std::vector<Area> &Areas();
// The area of that name; nullptr when there is none.
const Area *AreaDe(const QString &nombre);
// The names, for a message that lists them.
QStringList NombresDeAreas();

} // namespace torvex::secuencia
