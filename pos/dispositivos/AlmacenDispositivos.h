#pragma once

#include "platform/devices/LineaSerie.h"
#include "pos/dispositivos/TablaDispositivo.h"

#include <QString>

#include <functional>
#include <optional>

namespace torvex::pos {

// Devices between their tab and the device tables, on the recordsets and the
// database the program opened at its start. No widget: the window and any
// hidden caller run the same steps.
class AlmacenDispositivos
{
public:
    using Guardia = std::function<bool()>;

    // Fills the tab from the stored device; false, the tab untouched, when
    // there is none. A stored value the tab cannot show leaves its cell as it was.
    static bool Lee(TipoDispositivo tipo, const QString &codigo, PestanaDispositivo &pestana);

    enum class Resultado { Grabado, SinCodigo, Rechazado, Fallido };
    struct Grabacion {
        Resultado resultado;
        QString motivo; // what the user is told; empty when the guard has told it
    };
    // Adds the device, or changes the stored one once the guard agrees. A tab
    // begun for a new device (`comoNuevo`) never changes one stored meanwhile
    // under its code. Every value is checked before anything is written: a
    // number cell that is not a number, or a text too long for its field,
    // refuses the whole save.
    static Grabacion Graba(TipoDispositivo tipo, const PestanaDispositivo &pestana, bool comoNuevo,
                           const Guardia &guardia);

    // Deletes the device of the code as typed (no zeros added); a device
    // that a group names stays, said before the guard is asked.
    static Grabacion Borra(TipoDispositivo tipo, const QString &codigo, const Guardia &guardia);

    // The greatest code made only of digits, by value, plus one, zero-filled
    // to four; "" when that needs five digits.
    static QString ProponeCodigo(const QString &tabla, const QString &campoCodigo);

    // The first setting the device of the tab cannot work without, named
    // by its caption ("Paridad"); empty when it has them all. A serial
    // display, reader or printer needs its port and the whole line setting;
    // a display its lines and characters, a printer its columns.
    static QString AjusteQueFalta(TipoDispositivo tipo, const PestanaDispositivo &pestana);

    // What the terminal needs to open a serial device: its port name and line
    // setting. Nothing for a code not stored, a reader on the keyboard, a
    // printer on a parallel port, or a setting that is not whole; `porque`
    // then names the setting, as the tab captions it.
    struct DispositivoSerie {
        QString puerto; // "COM3"
        devices::LineaSerie linea;
    };
    static std::optional<DispositivoSerie> Serie(TipoDispositivo tipo, const QString &codigo,
                                                 QString *porque = nullptr);
};

} // namespace torvex::pos
