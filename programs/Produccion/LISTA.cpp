#include "programs/Produccion/LISTA.h"

#include "platform/report/ParametrosInforme.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/Dialogos.h"
#include "programs/Produccion/FIpEscan.h"
#include "programs/Produccion/FIpProd.h"
#include "session/busqueda/ValoresBusqueda.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvex::produccion {

namespace {

// The selection of a report kind, from the window that asked for it.
QString seleccion()
{
    const auto &p = report::parametrosInforme();
    if (p.InformeTipo == 3001)
        if (FIpEscan *f = FIpEscan::Abierto())
            return f->Seleccion();
    if (p.InformeTipo == 3000)
        if (FIpProd *f = FIpProd::Abierto())
            return f->Seleccion();
    return {};
}

} // namespace

LISTA::LISTA(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("LISTA"));
    setWindowTitle(QStringLiteral("Produccion"));
    auto *l = new QVBoxLayout(this);
    auto *texto = new QLabel(QStringLiteral("Torvex está preparado para la impresión del informe: ")
                             + report::parametrosInforme().InformeTitulo.trimmed()
                             + QStringLiteral(". Por favor, seleccione los parámetros que considere oportunos:"));
    texto->setWordWrap(true);
    l->addWidget(texto);
    for (auto [nombre, caption] : {std::pair{"Visualizar", "&Visualizar"}, {"Imprimir", "&Imprimir"}, {"Salir", "&Salir"}}) {
        auto *b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(QString::fromLatin1(nombre));
        l->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, n = QString::fromLatin1(nombre)] {
            if (n == QLatin1String("Visualizar"))
                Visualizar();
            else if (n == QLatin1String("Imprimir"))
                Imprimir();
            else
                close();
        });
    }
}

LISTA::~LISTA()
{
    auto &p = report::parametrosInforme();
    p.InformeTitulo.clear();
    p.InformePlantilla.clear();
    for (int i = 1; i <= 4; ++i)
        p.InformeBases[size_t(i)].clear();
    p.InformeTipo = 0;
    session::busqueda().CodigoSeleccionado.clear();
}

std::optional<report::DocumentoInforme> LISTA::Compone(QString *error)
{
    const auto &p = report::parametrosInforme();
    auto trabajo = report::TrabajoInforme::Abre(p.InformePlantilla, error);
    if (!trabajo)
        return std::nullopt;
    // The first table from the first file, each further table from the next file given.
    int tabla = 0;
    for (size_t i = 1; i < p.InformeBases.size() && tabla < trabajo->NumeroTablas(); ++i) {
        if (i > 1 && p.InformeBases[i].isEmpty())
            continue;
        trabajo->FijaUbicacionTabla(tabla++, p.InformeBases[i]);
    }
    const QString formula = seleccion();
    trabajo->FijaSeleccion(formula);
    trabajo->FijaSeleccionGrupos(formula);
    trabajo->FijaTitulo(p.InformeTitulo);
    return trabajo->Compone(error);
}

namespace {
// The report, or the reason it cannot be made told to the user.
std::optional<report::DocumentoInforme> componeOAvisa()
{
    QString error;
    auto d = LISTA::Compone(&error);
    if (!d)
        ui::dialogos().MsgBox(error, ui::vbExclamation, QStringLiteral("Produccion"));
    return d;
}
} // namespace

void LISTA::Visualizar()
{
    auto d = componeOAvisa();
    if (!d)
        return;
    auto *vista = new report::VistaPrevia(*d, this);
    vista->setAttribute(Qt::WA_DeleteOnClose);
    vista->setWindowTitle(report::parametrosInforme().InformeTitulo);
    vista->show();
}

void LISTA::Imprimir()
{
    auto d = componeOAvisa();
    if (!d)
        return;
    QPrinter impresora;
    const QString nombre = ui::dialogos().EligeImpresora(impresora.printerName());
    if (nombre.isEmpty())
        return;
    impresora.setPrinterName(nombre);
    if (!report::PintaEnDispositivo(*d, impresora))
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido imprimir el informe en %1.").arg(nombre), ui::vbExclamation,
                              QStringLiteral("Produccion"));
}

} // namespace torvex::produccion
