#include "documents/motor/LecturaArticulo.h"
#include "platform/core/Paso.h"

#include "data/maestros/Articulos.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/DescuentosComisiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/motor/PrecioLinea.h"
#include "documents/motor/TiposImpuesto.h"
#include "platform/core/Reloj.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogos.h"

#include <QDate>

#include <functional>

namespace torvex::documents {

namespace {

const QString kTitulo = QStringLiteral("TorVex.- Gestión Comercial");
const QString kDosDecimales = QStringLiteral("#0.00");

dao::Recordset *buscaArticulo(const QString &codigo)
{
    dao::Recordset *t = Tabla(data::RsArticulosTabla);
    if (!t)
        return nullptr;
    try {
        t->setIndex(QStringLiteral("ARTCODIGOINDICE"));
        t->Seek(QStringLiteral("="), {codigo});
        return t->noMatch() ? nullptr : t;
    } catch (const std::exception &) {
        return nullptr;
    }
}

// Each step stands alone: one that fails leaves its cell as it was.
void llenaLinea(Documento &d, int fila, dao::Recordset &a)
{
    const auto texto = [&a](const char *campo) { return a.value(QLatin1String(campo)).toString(); };
    const QString codigo = texto("ArtCodigo");
    paso([&] { MuestraTexto(d, fila, &LineaRegistro::articulo, codigo); });
    paso([&] { MuestraStock(d, codigo); });
    paso([&] { MuestraTexto(d, fila, &LineaRegistro::descripcion, texto("Descripcion")); });
    paso([&] { d.FamiliaArticulo = texto("Familia").trimmed(); });
    paso([&] { MuestraTexto(d, fila, &LineaRegistro::detalle, texto("Detalles").trimmed()); });
    paso([&] { ResuelvePrecioLinea(d, fila, a, codigo.trimmed()); });
    paso([&] { LeerTiposDeCliente(d, fila); });
    const double tipoIva = NumeroDeCampo(a.value(QStringLiteral("TipoIVA")));
    paso([&] { EligeTiposLinea(d, tipoIva); });
    MuestraTexto(d, fila, &LineaRegistro::descuento2, TextoNumero(d.DtoComercial2));
    MuestraTexto(d, fila, &LineaRegistro::almacen, QStringLiteral("0001"));
    FijaTiposEnLinea(d, fila);
    MuestraTexto(d, fila, &LineaRegistro::irpf, ConMascara(d.PorcentajeIRPF, kDosDecimales));
    paso([&] {
        if (d.EsCompra())
            MuestraTexto(d, fila, &LineaRegistro::cuentaVentas, TextoGuardado(a.value(QStringLiteral("CuentaCompras"))));
        else if (!d.CuentaVentasCliente.trimmed().isEmpty())
            MuestraTexto(d, fila, &LineaRegistro::cuentaVentas, d.CuentaVentasCliente);
        else
            MuestraTexto(d, fila, &LineaRegistro::cuentaVentas, TextoGuardado(a.value(QStringLiteral("cuentaventas"))));
    });
    paso([&] {
        MuestraTexto(d, fila, &LineaRegistro::tasaPuntoVerde,
                     d.AplicarPuntoVerde == 1 ? TextoNumero(NumeroDeCampo(a.value(QStringLiteral("TasaPtoVerde"))))
                                              : QStringLiteral("0"));
    });
    MarcaLinea(d, fila, true);
    paso([&] { MuestraTexto(d, fila, &LineaRegistro::proveedor, texto("ProveedorCodigo")); });
    paso([&] {
        const double dias = NumeroDeCampo(a.value(QStringLiteral("FabricDiasGarantia")));
        if (dias != 0)
            MuestraTexto(d, fila, &LineaRegistro::garantia,
                         torvex::Hoy().addDays(qint64(dias)).toString(QStringLiteral("dd/MM/yyyy")));
    });
    d.ArticuloPorMedidas = 0;
    paso([&] { d.ArticuloPorMedidas = NumeroDeCampo(a.value(QStringLiteral("CampoTextoLibre2"))); });
    paso([&] { LeerComisionesRep(d, fila); });
}

} // namespace

void LimpiaLinea(Documento &d, int fila)
{
    VaciaCeldasArticulo(d, fila);
    MarcaLinea(d, fila, false);
}

bool ExisteArticulo(const QString &codigo)
{
    return buscaArticulo(codigo.trimmed()) != nullptr;
}

std::optional<QString> AltaDeArticulo(Documento &d, const QString &codigo)
{
    const int r = ui::dialogos().MsgBox(QStringLiteral("Este artículo no existe en la base de datos. ¿Dese crearlo ahora?"),
                                        ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, kTitulo);
    if (r != ui::vbYes || !d.ventanas.AltaArticulo)
        return std::nullopt;
    // Only an article the window saved counts.
    const QString guardado = d.ventanas.AltaArticulo(codigo.trimmed()).trimmed();
    if (guardado.isEmpty() || !buscaArticulo(guardado))
        return std::nullopt;
    return guardado;
}

void LeerArticulos(Documento &d, int fila, const QString &codigo)
{
    QString buscado = codigo;
    for (;;) {
        if (buscado.isEmpty())
            return;
        if (dao::Recordset *a = buscaArticulo(buscado.trimmed())) {
            llenaLinea(d, fila, *a);
            return;
        }
        // None created clears the line.
        const std::optional<QString> guardado = AltaDeArticulo(d, buscado);
        if (!guardado) {
            LimpiaLinea(d, fila);
            return;
        }
        buscado = *guardado;
    }
}

} // namespace torvex::documents
