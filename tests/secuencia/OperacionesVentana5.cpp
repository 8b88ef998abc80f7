// A customer with a trade discount of its own and a type that discounts an
// article: Archivo → Tipos de Cliente, a new type with the article's
// discounts for tariffs A and B; the customer's card given that type and
// «% Descuento Comercial 1» (or 0); an invoice of the type's
// article and now and then another. A trade discount other than 0 is every
// line's, the type not looked at; with none the type's article takes its
// letter's discount and the rest none. The card is given back its empty
// type and no trade discount after. Now and then the type gives a family a
// discount too, and one article is put in that family in its card (taken
// out after): with no trade discount that article's line takes the
// family's discount, unless the type has a row of the article itself.

#include "secuencia/Operaciones.h"

#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/TiposCliente.h"
#include "documents/ventana/IMFAC.h"
#include "masters/articulos/MANTART.h"
#include "masters/clientes/Clientes.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/FichaYFactura.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/VentanasDePrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <map>

namespace torvex::secuencia {

namespace {

// The tariff letter each customer buys at, as the company was set up.
bool compraEnB(const QString &cliente) { return cliente == QLatin1String("0000000047"); }

// The card's type and first trade discount as stored.
std::pair<QString, double> fichaGuardada(const QString &cliente)
{
    std::pair<QString, double> out;
    dao::RecordsetRef rs = data::BaseClientes->OpenRecordset(
        QStringLiteral("SELECT TipoClienteCodigo, DescuentoComercial1 FROM ClientesTabla WHERE CliCodigo = ?"),
        dao::RecordsetType::Snapshot, {cliente});
    if (!rs->eof())
        out = {rs->value(0).toString().trimmed(), rs->value(1).toDouble()};
    rs->Close();
    return out;
}

// The family every article of the company may be put in.
const QString kFamilia = QStringLiteral("0001");

// The article's row as stored, field by field.
std::map<QString, QVariant> filaDelArticulo(const QString &articulo)
{
    std::map<QString, QVariant> out;
    dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(QStringLiteral("SELECT * FROM ArticulosTabla WHERE ArtCodigo = ?"),
                                                              dao::RecordsetType::Snapshot, {articulo});
    if (!rs->eof())
        for (int i = 0; i < rs->fieldCount(); ++i)
            out[rs->fieldName(i)] = rs->value(i);
    rs->Close();
    return out;
}

// What the window writes for a field the company left without a value: an
// empty text, a nought, a date box's empty mask.
bool comoVacio(const QVariant &v)
{
    const QString t = v.toString();
    return v.isNull() || t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("__/__/____");
}

// Archivo → Artículos: the article's code, its family typed (emptied with
// Supr when none); a barcode the company stored with no symbology is given
// EAN 13 on «Características», or the save would store none. Alt+G. Its row
// must then hold that family, the barcode and every other field as before
// («articulo-familia»).
bool familiaEnLaFicha(Contexto &c, const QString &articulo, const QString &familia)
{
    const std::map<QString, QVariant> antes = filaDelArticulo(articulo);
    const QString barras = Maestros::CodigoDeBarras(articulo);
    test::CuandoAparezca<masters::MANTART>("MANTART", [&](masters::MANTART *w) {
        EscribeCaja(w->findChild<QLineEdit *>(QStringLiteral("ICCODIGO")), articulo);
        QTabBar *pestanas = w->SSTab1()->tabBar();
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(0).center());
        TecleaOVacia(w->findChild<QLineEdit *>(QStringLiteral("CCODFAMILIA")), familia);
        auto *simbologia = w->findChild<QComboBox *>(QStringLiteral("cmbSimbologias"));
        if (!barras.isEmpty() && !simbologia->currentText().startsWith(QLatin1String("10 "))) {
            QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(1).center());
            simbologia->setFocus();
            if (simbologia->currentIndex() < 0)
                QTest::keyClick(simbologia, Qt::Key_Home);
            for (int i = 0; i < simbologia->count() && !simbologia->currentText().startsWith(QLatin1String("10 ")); ++i)
                QTest::keyClick(simbologia, Qt::Key_Down);
        }
        QApplication::processEvents();
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M1013");
    c.escritorio.Recoge();
    const std::map<QString, QVariant> despues = filaDelArticulo(articulo);
    QStringList mal;
    const QString guardada = despues.count(QStringLiteral("Familia")) ? despues.at(QStringLiteral("Familia")).toString().trimmed()
                                                                      : QString();
    if (guardada != familia)
        mal << QStringLiteral("guarda la familia «%1»").arg(guardada);
    const auto guarda = [&](const char *campo) {
        const auto it = despues.find(QLatin1String(campo));
        return it == despues.end() ? QString() : it->second.toString().trimmed();
    };
    if (guarda("ARTIMENSAJECODIGOBARRAS") != barras ||
        guarda("ARTISIMBOLOGIACODIGOBARRAS") != (barras.isEmpty() ? QString() : QStringLiteral("10")))
        mal << QStringLiteral("guarda el código de barras «%1» de simbología «%2», debe «%3»%4")
                   .arg(guarda("ARTIMENSAJECODIGOBARRAS"), guarda("ARTISIMBOLOGIACODIGOBARRAS"), barras,
                        barras.isEmpty() ? QString() : QStringLiteral(" en EAN 13"));
    static const QStringList aparte{QStringLiteral("Familia"), QStringLiteral("DescripcionFamilia"),
                                    QStringLiteral("ARTIMENSAJECODIGOBARRAS"), QStringLiteral("ARTISIMBOLOGIACODIGOBARRAS")};
    for (const auto &[campo, valor] : antes) {
        if (aparte.contains(campo))
            continue;
        const auto it = despues.find(campo);
        if (it == despues.end() || (it->second != valor && !(comoVacio(valor) && comoVacio(it->second))))
            mal << QStringLiteral("%1 pasa de «%2» a «%3»")
                       .arg(campo, valor.toString(), it == despues.end() ? QString() : it->second.toString());
    }
    if (mal.isEmpty())
        return true;
    c.Falla(QStringLiteral("articulo-familia"), QStringLiteral("El artículo %1, tecleada la familia «%2»: %3")
                                                   .arg(articulo, familia, mal.join(QStringLiteral("; "))));
    return false;
}

// Archivo → Clientes: the card's type (emptied with Supr when none) and its
// first trade discount typed, and read back: whether it holds them.
bool fichaTecleada(Contexto &c, const QString &cliente, const QString &tipo, const QString &descuento)
{
    GrabaFichaDelCliente(c, cliente, [&](masters::Clientes *w) {
        TecleaOVacia(w->Caja(QStringLiteral("Text27")), tipo);
        EscribeCaja(w->Caja(QStringLiteral("Text24")), descuento);
        QApplication::processEvents();
    });
    const auto [guardado, dto] = fichaGuardada(cliente);
    if (guardado == tipo && std::abs(dto - CifraEscrita(descuento)) < 1e-9)
        return true;
    c.Falla(QStringLiteral("descuento-comercial-ficha"),
            QStringLiteral("La ficha de %1 guarda el tipo «%2» y un descuento comercial de %3 %; se tecleó «%4» y %5 %")
                .arg(cliente, guardado, ConComa(dto), tipo, descuento));
    return false;
}

Resultado facturaConDescuentoComercial(Contexto &c)
{
    if (c.dia.year() != sesion().EjercicioActivo.trimmed().toInt())
        return Resultado::Nada;
    const QString cliente = c.Uno(QStringLiteral("cliente"), Maestros::Clientes());
    const QString articulo = c.Uno(QStringLiteral("artículo del tipo"), Maestros::Articulos());
    static const QStringList deTipo{QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("12,25")};
    const QString dtoA = c.Uno(QStringLiteral("descuento A"), deTipo);
    const QString dtoB = c.Uno(QStringLiteral("descuento B"), deTipo);
    const QString comercial =
        c.Moneda(QStringLiteral("con descuento comercial"), 50)
            ? c.Uno(QStringLiteral("descuento comercial"), {QStringLiteral("3"), QStringLiteral("8,5"), QStringLiteral("15")})
            : QStringLiteral("0");
    const double propio = CifraEscrita(comercial);
    const double delTipo = CifraEscrita(compraEnB(cliente) ? dtoB : dtoA);
    std::vector<LineaTecleada> lineas{{articulo, c.Entre(QStringLiteral("cantidad"), 1, 9), propio != 0 ? propio : delTipo, 0}};
    if (c.Moneda(QStringLiteral("con otra línea"), 60)) {
        QStringList otros = Maestros::Articulos();
        otros.removeAll(articulo);
        lineas.push_back({c.Uno(QStringLiteral("otro artículo"), otros), c.Entre(QStringLiteral("cantidad"), 1, 9), propio, 0});
    }
    // The family's discount, and the article put in it: the other line's,
    // or now and then the type's own article (whose row then comes first).
    QString dtoFamilia, deFamilia;
    if (c.Moneda(QStringLiteral("con una familia"), 60)) {
        dtoFamilia = c.Uno(QStringLiteral("descuento de la familia"),
                           {QStringLiteral("4"), QStringLiteral("6,5"), QStringLiteral("9")});
        deFamilia = lineas.size() > 1 && !c.Moneda(QStringLiteral("la familia en el artículo del tipo"), 25)
                        ? lineas[1].articulo
                        : articulo;
        for (LineaTecleada &l : lineas)
            if (propio == 0 && l.articulo == deFamilia && l.articulo != articulo)
                l.descuento = CifraEscrita(dtoFamilia);
    }
    QStringList dichas;
    for (const LineaTecleada &l : lineas)
        dichas << QStringLiteral("%1 × %2").arg(QString::number(l.cantidad), l.articulo);
    c.Cuenta(QStringLiteral("tipo nuevo con %1 al %2 % (A) y al %3 % (B); %4 con un descuento comercial de %5 %: %6")
                 .arg(articulo, dtoA, dtoB, cliente, comercial, dichas.join(QStringLiteral(", "))));
    if (!deFamilia.isEmpty())
        c.Cuenta(QStringLiteral("la familia %1 al %2 %, con %3").arg(kFamilia, dtoFamilia, deFamilia));
    c.DebeHacerse(QStringLiteral("un tipo nuevo y un descuento comercial en la ficha de %1, y su factura").arg(cliente));

    const QString tipo = TipoDeClienteNuevo(c, QStringLiteral("Distribuidores"), articulo, dtoA, dtoB, kFamilia, dtoFamilia);
    if (tipo.isEmpty()) {
        c.Cuenta(QStringLiteral("la ventana no propone código"));
        return Resultado::Rechazado;
    }
    c.Cuenta(QStringLiteral("tipo %1").arg(tipo));
    const auto deshaz = [&] {
        // The cards as the company made them, for the other steps.
        fichaTecleada(c, cliente, QString(), QStringLiteral("0"));
        if (!deFamilia.isEmpty())
            familiaEnLaFicha(c, deFamilia, QString());
    };
    if (!fichaTecleada(c, cliente, tipo, comercial) || (!deFamilia.isEmpty() && !familiaEnLaFicha(c, deFamilia, kFamilia))) {
        deshaz();
        return Resultado::Rechazado;
    }
    if (propio != 0)
        c.Camino(QStringLiteral("descuento comercial del cliente sobre el de su tipo"));
    else if (!deFamilia.isEmpty() && deFamilia != articulo)
        c.Camino(QStringLiteral("descuento de la familia por el tipo del cliente"));

    documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("FACT"));
    QStringList mal;
    std::optional<double> numero;
    if (w) {
        mal = TecleaLasLineas(c, w, cliente, lineas);
        numero = GrabaLaFactura(c, w);
    }
    if (numero) {
        const Libro libro = LeeLibro();
        if (const DocumentoGuardado *d = libro.Busca(QStringLiteral("FACT"), SerieDe(QStringLiteral("FACT")), *numero))
            ComoSeTecleo(c, *d, lineas, mal);
        else
            mal << QStringLiteral("la factura %1 no está guardada").arg(QString::number(qint64(*numero)));
    }
    // The rule of the discount the lines were to take.
    const QString regla = propio != 0                                     ? QStringLiteral("descuento-comercial-sobre-tipo")
                          : !deFamilia.isEmpty() && deFamilia != articulo ? QStringLiteral("descuento-por-familia")
                                                                          : QStringLiteral("descuento-por-tipo");
    if (!mal.isEmpty())
        c.Falla(regla,
                QStringLiteral("La factura de %1 (tipo %2 al %3 %%4, descuento comercial %5 %): %6")
                    .arg(cliente, tipo, ConComa(delTipo),
                         deFamilia.isEmpty() ? QString()
                                             : QStringLiteral(", la familia %1 al %2 % con %3").arg(kFamilia, dtoFamilia, deFamilia),
                         comercial, mal.join(QStringLiteral("; "))));
    deshaz();
    return numero ? Resultado::Hecho : Resultado::Rechazado;
}

} // namespace

void AnadeVentana5(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("factura de un cliente con descuento comercial y tipo"), 1, facturaConDescuentoComercial});
}

} // namespace torvex::secuencia
