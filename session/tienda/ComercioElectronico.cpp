/*
 * Connects the program to the active company's online shop and reports the outcome through a
 * callback that the caller may leave empty. Opening runs in a fixed order: the current connection
 * is dropped, the company's settings row is read, and the settings go to the single ConexionTienda
 * object. Because the drop comes first, a company without settings ends up disconnected instead of
 * still attached to the previous shop.
 */
#include "session/tienda/ComercioElectronico.h"

#include "data/companias/Ecommerce.h"
#include "data/sesion/ClaveTienda.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QCursor>

#include <exception>

namespace torvex::session {

namespace {
// Ties the busy cursor to a scope, so that every way out of the function, early return included,
// restores it.
class Espera
{
public:
    // The cast fails under a plain QCoreApplication, which has no cursor to change.
    Espera() : activo_(qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (activo_)
            QApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    }
    ~Espera()
    {
        if (activo_)
            QApplication::restoreOverrideCursor();
    }

private:
    bool activo_;
};
} // namespace

std::optional<ConexionTienda::Datos> AjustesTiendaEmpresa()
{
    try {
        data::RsECOMERCETABLA->setIndex(QStringLiteral("ECOMERCEINDICE"));
        data::RsECOMERCETABLA->Seek(QStringLiteral("="), {sesion().EmpresaActiva.trimmed()});
        if (data::RsECOMERCETABLA->noMatch())
            return std::nullopt;
        // A field that cannot be read counts as empty, so one bad column does not discard the
        // whole row.
        const auto texto = [](const char *campo) {
            try {
                return data::RsECOMERCETABLA->value(QString::fromLatin1(campo)).toString();
            } catch (const std::exception &) {
                return QString();
            }
        };
        ConexionTienda::Datos d;
        d.servidor = texto("ECOMERCESERVDATOS").trimmed();
        // Text that is not a number gives 0, which leaves the driver's default port.
        d.puerto = texto("ECOMERCEPUERTO").trimmed().toInt();
        d.baseDatos = texto("ECOMERCEBASEDATOS").trimmed();
        d.usuario = texto("ECOMERCELOGIN").trimmed();
        d.clave = data::DesprotegeClaveTienda(texto("ECOMERCEPASSWORD"));
        d.empresa = sesion().EmpresaActiva.trimmed();
        return d;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void DesconectaTienda(const IndicadorTienda &indicador)
{
    ConexionTienda &c = ConexionTienda::instancia();
    if (!c.Abierta())
        return;
    if (indicador)
        indicador(false);
    c.Cierra();
}

void COMERCIOELECTRONICO(const IndicadorTienda &indicador)
{
    Espera espera;
    DesconectaTienda(indicador);
    const auto datos = AjustesTiendaEmpresa();
    if (!datos) {
        ui::dialogos().MsgBox(
            QStringLiteral("Imposible conectar. Deberá de configurar su servidor en las propiedades de empresa."),
            ui::vbOKOnly | ui::vbInformation, QStringLiteral("TorVex 2000.- e-Commerce"));
        return;
    }
    const bool online = ConexionTienda::instancia().Abre(*datos);
    if (indicador)
        indicador(online);
}

} // namespace torvex::session
