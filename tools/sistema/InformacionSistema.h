#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace torvex::tools {

// The workstation's memory, from the kernel's figures (/proc/meminfo, in
// bytes). What a figure cannot be read for stays unset.
struct MemoriaSistema {
    std::optional<qint64> total;          // physical memory
    std::optional<qint64> disponible;     // physical memory available
    std::optional<qint64> intercambio;    // swap space
    std::optional<qint64> intercambioLibre;
    std::optional<qint64> virtualTotal;   // what the kernel lets be committed
    std::optional<qint64> virtualComprometida;
};

// Reads a meminfo text ("MemTotal:  16318412 kB" lines).
MemoriaSistema LeeMemoria(const QString &meminfo);
MemoriaSistema MemoriaDelSistema();

// The seven memory lines of the about box: a label of 28 characters, a
// Tab, the figure ("#,##0" for bytes, a whole number for the percentage)
// and its unit. A figure that cannot be read is left empty.
QStringList LineasMemoria(const MemoriaSistema &m);

// The processor's name from a cpuinfo text ("model name : ..."); "" when
// none is given.
QString LeeProcesador(const QString &cpuinfo);

// The fourteen rows (label, value) of the system summary.
std::array<std::pair<QString, QString>, 14> ResumenSistema();

} // namespace torvex::tools
