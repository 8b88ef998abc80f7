#include "pos/terminal/DispositivosTerminal.h"

#include "data/Filas.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/Dispositivos.h"
#include "platform/core/CodigoPagina.h"
#include "platform/dao/Error.h"
#include "platform/devices/LineaSerie.h"
#include "platform/devices/PuertoImpresora.h"
#include "pos/dispositivos/AlmacenDispositivos.h"

#include <QSerialPort>

namespace torvex::pos {

namespace {

QString campo(const dao::RecordsetRef &rs, const char *nombre)
{
    try {
        return rs->value(QLatin1String(nombre)).toString();
    } catch (const dao::Error &) {
        return {};
    }
}

int entero(const QString &texto)
{
    bool ok = false;
    const double n = texto.trimmed().toDouble(&ok);
    return ok ? int(n) : -1;
}

} // namespace

DispositivosTerminal &DispositivosTerminal::actual()
{
    static DispositivosTerminal d;
    return d;
}

void DispositivosTerminal::Cierra()
{
    lector_.reset();
    visor_.reset();
    hayImpresora_ = false;
    puertoImpresora_.clear();
    problemas_.clear();
}

void DispositivosTerminal::Configura(const QString &caja)
{
    Cierra();
    const auto fila = data::LeeCaja(caja);
    const QString grupo = fila ? fila->value(QStringLiteral("CAJASTIPOTERMINAL")).toString().trimmed() : QString();
    if (!data::BuscaFila(data::RsGruposTabla, QStringLiteral("DispGrpIndice"), {grupo}))
        return;
    const QString lector = campo(data::RsGruposTabla, "DispGrpLector");
    const QString visor = campo(data::RsGruposTabla, "DispGrpVisor");
    const QString impresora = campo(data::RsGruposTabla, "DispGrpImpresora");

    if (data::BuscaFila(data::RsLectorTabla, QStringLiteral("DispLecIndice"), {lector}) &&
        campo(data::RsLectorTabla, "displecTipoConexion").trimmed() == QLatin1String("Serie"))
        if (const auto s = AlmacenDispositivos::Serie(TipoDispositivo::Lector, lector)) {
            QString error;
            lector_ = devices::PuertoSerie::Abre(s->puerto, s->linea, &error);
            if (lector_) {
                lector_->setRequestToSend(false);
                lector_->setDataTerminalReady(false);
            } else {
                problemas_ += error + QLatin1Char('\n');
            }
        }
    if (data::BuscaFila(data::RsVisorTabla, QStringLiteral("DispVisIndice"), {visor}))
        if (const auto s = AlmacenDispositivos::Serie(TipoDispositivo::Visor, visor)) {
            modelo_ = entero(campo(data::RsVisorTabla, "DispVisModelo"));
            lineas_ = entero(campo(data::RsVisorTabla, "DispVisNumLineas"));
            caracteres_ = std::max(0, entero(campo(data::RsVisorTabla, "DispVisCaracLinea")));
            QString error;
            visor_ = devices::PuertoSerie::Abre(s->puerto, s->linea, &error);
            if (!visor_)
                problemas_ += error + QLatin1Char('\n');
        }
    if (data::BuscaFila(data::RsImpresorasTabla, QStringLiteral("DispImpIndice"), {impresora}) &&
        campo(data::RsImpresorasTabla, "dispimpTipoPuerto").trimmed() == QLatin1String("Paralelo")) {
        const QString puerto = campo(data::RsImpresorasTabla, "DispImpPuerto").trimmed();
        const QString ruta = puerto.isEmpty() ? QString() : devices::PuertoImpresora::Ruta(puerto);
        if (!ruta.isEmpty()) {
            hayImpresora_ = true;
            puertoImpresora_ = puerto;
            abreCajon_ = campo(data::RsImpresorasTabla, "DispImpAbreCajon");
            columnas_ = std::max(0, entero(campo(data::RsImpresorasTabla, "DispImpNumeroColumnas")));
            corte_ = campo(data::RsImpresorasTabla, "DispImpCortePapel");
        }
    }
}

void DispositivosTerminal::LimpiarVisor()
{
    if (!visor_)
        return;
    visor_->write(QByteArray(1, '\x0c'));
    visor_->waitForBytesWritten(1000);
}

QByteArray DispositivosTerminal::BytesVisor(int modelo, int lineas, const QByteArray &uno, const QByteArray &dos)
{
    const auto b = [](std::initializer_list<int> v) {
        QByteArray r;
        for (int x : v)
            r.append(char(x));
        return r;
    };
    QByteArray r;
    if (modelo == 2)
        r += b({27, 100});
    if (lineas != 1 && lineas != 2)
        return r;
    const bool dosLineas = lineas == 2;
    switch (modelo) {
    case 0:
    case 7:
        return dosLineas ? b({4, 1, 80, 49, 23}) + uno + b({4, 1, 80, 69, 23}) + dos : b({4, 1, 80, 49, 23}) + dos;
    case 1:
        return dosLineas ? b({31, 36, 1, 1}) + uno + b({31, 36, 1, 2}) + dos : b({31, 36, 1, 1}) + dos;
    case 2:
    case 3:
        return r + (dosLineas ? b({27, 117, 65}) + uno + b({13, 27, 117, 66}) + dos + b({13})
                              : b({27, 117, 65}) + dos + b({13}));
    case 4:
        return dosLineas ? b({33, 35, 49}) + uno + b({13, 33, 35, 50}) + dos + b({13}) : b({33, 35, 49}) + dos + b({13});
    case 5:
        return dosLineas ? b({27, 85}) + uno + b({27, 68}) + dos : b({27, 85}) + dos;
    case 6:
        return dosLineas ? b({27, 108, 1, 1}) + uno + b({27, 108, 1, 2}) + dos : b({27, 108, 1, 1}) + dos;
    case 8:
        return dosLineas ? b({14}) + uno + b({15}) + dos : b({14}) + dos;
    default:
        return r;
    }
}

void DispositivosTerminal::MuestraEnVisor(const QString &linea1, const QString &linea2)
{
    if (!visor_)
        return;
    LimpiarVisor();
    const QByteArray bytes =
        BytesVisor(modelo_, lineas_, ACp1252(linea1.left(caracteres_)), ACp1252(linea2.left(caracteres_)));
    visor_->write(bytes);
    visor_->waitForBytesWritten(1000);
}

bool DispositivosTerminal::AbreCajonImpresora()
{
    if (!hayImpresora_)
        return false;
    return EscribeImpresora(QByteArray(1, '\x1b') + ACp850(abreCajon_) + QByteArray("\r\n"));
}

bool DispositivosTerminal::EscribeImpresora(const QByteArray &bytes)
{
    if (!hayImpresora_)
        return false;
    QString error;
    return devices::PuertoImpresora::Escribe(puertoImpresora_, bytes, &error);
}

} // namespace torvex::pos
