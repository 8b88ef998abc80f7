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

namespace {

QByteArray bytes(std::initializer_list<int> v)
{
    QByteArray r;
    for (int x : v)
        r.append(char(x));
    return r;
}

QByteArray blancos(int n)
{
    return QByteArray(std::max(0, n), ' ');
}

} // namespace

QByteArray DispositivosTerminal::BorradoVisor(int modelo, int lineas, int caracteres)
{
    const bool una = lineas == 1;
    const bool dos = lineas == 2;
    const QByteArray linea1 = blancos(caracteres) + '\r';
    switch (modelo) {
    case 0:
    case 7:
        // Absolute positions: 1 to N for one line, 1 to 40 for two.
        if (una)
            return bytes({4, 1, 0x43, 0x31, 0x30 + caracteres, 0x17});
        return dos ? bytes({4, 1, 0x43, 0x31, 0x58, 0x17}) : bytes({4, 1, 0x43, 0, 0, 0x17});
    case 1:
    case 6:
    case 8:
        return bytes({0x0c});
    case 2:
    case 3: {
        QByteArray r = modelo == 2 ? bytes({0x1b, 0x64}) : QByteArray();
        if (una || dos)
            r += bytes({0x1b, 0x75, 0x41}) + linea1;
        if (dos)
            r += bytes({0x1b, 0x75, 0x42}) + linea1;
        return r;
    }
    case 4: {
        QByteArray r;
        if (una || dos)
            r += bytes({0x21, 0x23, 0x31}) + linea1;
        if (dos)
            r += bytes({0x21, 0x23, 0x32}) + linea1;
        return r;
    }
    case 5: {
        QByteArray r;
        if (una || dos)
            r += bytes({0x1b, 0x55}) + blancos(caracteres);
        if (dos)
            r += bytes({0x1b, 0x44}) + blancos(caracteres);
        return r;
    }
    default:
        return {};
    }
}

QByteArray DispositivosTerminal::LineasVisor(int modelo, int lineas, const QByteArray &uno, const QByteArray &dos)
{
    QByteArray antes1, antes2, despues;
    switch (modelo) {
    case 0:
    case 7:
        antes1 = bytes({4, 1, 0x50, 0x31, 0x17});
        antes2 = bytes({4, 1, 0x50, 0x45, 0x17});
        break;
    case 1:
        antes1 = bytes({0x1f, 0x24, 1, 1});
        antes2 = bytes({0x1f, 0x24, 1, 2});
        break;
    case 2:
    case 3:
        antes1 = bytes({0x1b, 0x75, 0x41});
        antes2 = bytes({0x1b, 0x75, 0x42});
        despues = bytes({0x0d});
        break;
    case 4:
        antes1 = bytes({0x21, 0x23, 0x31});
        antes2 = bytes({0x21, 0x23, 0x32});
        despues = bytes({0x0d});
        break;
    case 5:
        antes1 = bytes({0x1b, 0x55});
        antes2 = bytes({0x1b, 0x44});
        break;
    case 6:
        antes1 = bytes({0x1b, 0x6c, 1, 1});
        antes2 = bytes({0x1b, 0x6c, 1, 2});
        break;
    case 8:
        antes1 = bytes({0x0e});
        antes2 = bytes({0x0f});
        break;
    default:
        return {};
    }
    // A model 2 display opens every write, whatever its number of lines.
    QByteArray r = modelo == 2 ? bytes({0x1b, 0x64}) : QByteArray();
    if (lineas == 1 || lineas == 2)
        r += antes1 + uno + despues;
    if (lineas == 2)
        r += antes2 + dos + despues;
    return r;
}

void DispositivosTerminal::escribeVisor(const QByteArray &datos)
{
    if (!visor_ || datos.isEmpty())
        return;
    visor_->write(datos);
    visor_->waitForBytesWritten(1000);
}

void DispositivosTerminal::LimpiarVisor()
{
    escribeVisor(BorradoVisor(modelo_, lineas_, caracteres_));
}

void DispositivosTerminal::MuestraEnVisor(const QString &linea1, const QString &linea2)
{
    if (!visor_)
        return;
    LimpiarVisor();
    escribeVisor(LineasVisor(modelo_, lineas_, ACp1252(linea1.left(caracteres_)), ACp1252(linea2.left(caracteres_))));
}

void DispositivosTerminal::MuestraImporteEnVisor(const QString &rotulo, const QString &importe)
{
    // A one-line display has room only for the amount.
    MuestraEnVisor(lineas_ == 1 ? importe : rotulo, importe);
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
