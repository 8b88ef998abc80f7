// A customer of a type with discounts: Archivo → Tipos de Cliente, a new
// type (the side bar proposes its code) with one article's discounts for
// tariffs A and B typed in its grid; the customer's card given that type;
// an invoice of that customer typed with no discount, the type's article
// and now and then another; the card given back its empty type after. The
// line of the type's article takes the discount of the customer's tariff
// letter, every other line none, and the invoice adds up to those lines.
// And an invoice whose header names its carrier, a supplier ticked so in
// its card: the name shown and stored is the supplier's. And an invoice
// sent to one of its customer's shipping addresses, chosen in the header.

#include "secuencia/Operaciones.h"

#include "data/maestros/Clientes.h"
#include "data/maestros/TiposCliente.h"
#include "data/companias/Proveedores.h"
#include "documents/stock/TablasDocumento.h"
#include "documents/VentanaDePrueba.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/ventana/IMFAC.h"
#include "documents/ventana/ImpresionDePrueba.h"
#include "masters/clientes/Clientes.h"
#include "masters/proveedores/Proveedores.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/Impresoras.h"
#include "reports/dialogo/LISTA.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/FichaYFactura.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"
#include "support/VentanasDePrueba.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <array>
#include <cmath>
#include <functional>
#include <map>

namespace torvex::secuencia {

namespace {

using C = documents::ColumnasLinea;

// The tariff letter each customer buys at, as the company was set up.
QString letraDe(const QString &cliente)
{
    return cliente == QLatin1String("0000000047") ? QStringLiteral("B") : QStringLiteral("A");
}

// The type's row of the article as stored: its six discounts; nothing
// when the type holds no row of it, and the number of rows it holds.
std::pair<std::optional<std::array<double, 6>>, int> filaDelTipo(const QString &tipo, const QString &articulo)
{
    std::pair<std::optional<std::array<double, 6>>, int> out{std::nullopt, 0};
    dao::RecordsetRef rs = data::BaseTiposCliente->OpenRecordset(
        QStringLiteral("SELECT TIPOARTIARTI, TIPOARTIDESCUEN1, TIPOARTIDESCUEN2, TIPOARTIDESCUEN3, TIPOARTIDESCUEN4, "
                       "TIPOARTIDESCUEN5, TIPOARTIDESCUEN6 FROM TIPOARTICLI WHERE TIPOARTICODIGO = ?"),
        dao::RecordsetType::Snapshot, {tipo});
    for (; !rs->eof(); rs->MoveNext()) {
        ++out.second;
        if (rs->value(0).toString().trimmed() != articulo)
            continue;
        std::array<double, 6> d{};
        for (int i = 0; i < 6; ++i)
            d[size_t(i)] = rs->value(i + 1).toDouble();
        out.first = d;
    }
    rs->Close();
    return out;
}

QString tipoDeFicha(const QString &cliente)
{
    return data::BaseClientes
        ->Lookup(QStringLiteral("SELECT TipoClienteCodigo FROM ClientesTabla WHERE CliCodigo = ?"), {cliente})
        .toString()
        .trimmed();
}

// The customer's type typed in its card (or emptied with Supr). Whether the
// card holds that type now.
bool tipoEnLaFicha(Contexto &c, const QString &cliente, const QString &tipo)
{
    GrabaFichaDelCliente(c, cliente, [&](masters::Clientes *w) {
        TecleaOVacia(w->Caja(QStringLiteral("Text27")), tipo);
        QApplication::processEvents();
    });
    return tipoDeFicha(cliente) == tipo;
}

Resultado facturaConTipo(Contexto &c)
{
    if (c.dia.year() != sesion().EjercicioActivo.trimmed().toInt())
        return Resultado::Nada;
    const QString cliente = c.Uno(QStringLiteral("cliente"), Maestros::Clientes());
    const QString articulo = c.Uno(QStringLiteral("artículo del tipo"), Maestros::Articulos());
    static const QStringList descuentos{QStringLiteral("5"), QStringLiteral("7,5"), QStringLiteral("10"),
                                        QStringLiteral("12,25"), QStringLiteral("20")};
    const QString dtoA = c.Uno(QStringLiteral("descuento A"), descuentos);
    const QString dtoB = c.Uno(QStringLiteral("descuento B"), descuentos);
    std::vector<LineaTecleada> lineas{{articulo, c.Entre(QStringLiteral("cantidad"), 1, 9),
                                       CifraEscrita(letraDe(cliente) == QLatin1String("B") ? dtoB : dtoA), 0}};
    if (c.Moneda(QStringLiteral("con otra línea"), 50)) {
        QStringList otros = Maestros::Articulos();
        otros.removeAll(articulo);
        lineas.push_back({c.Uno(QStringLiteral("otro artículo"), otros), c.Entre(QStringLiteral("cantidad"), 1, 9), 0, 0});
    }
    QStringList dichas;
    for (const LineaTecleada &l : lineas)
        dichas << QStringLiteral("%1 × %2").arg(QString::number(l.cantidad), l.articulo);
    c.Cuenta(QStringLiteral("tipo nuevo con %1 al %2 % (A) y al %3 % (B); factura de %4 (tarifa %5): %6")
                 .arg(articulo, dtoA, dtoB, cliente, letraDe(cliente), dichas.join(QStringLiteral(", "))));
    c.DebeHacerse(QStringLiteral("un tipo de cliente nuevo, en la ficha de %1, y su factura").arg(cliente));

    const QString tipo = TipoDeClienteNuevo(c, QStringLiteral("Mayoristas"), articulo, dtoA, dtoB);
    if (tipo.isEmpty()) {
        c.Cuenta(QStringLiteral("la ventana no propone código"));
        return Resultado::Rechazado;
    }
    c.Cuenta(QStringLiteral("tipo %1").arg(tipo));
    const auto [fila, filas] = filaDelTipo(tipo, articulo);
    const std::array<double, 6> quiere{CifraEscrita(dtoA), CifraEscrita(dtoB), 0, 0, 0, 0};
    if (!fila || filas != 1 || *fila != quiere) {
        QStringList v;
        if (fila)
            for (double d : *fila)
                v << ConComa(d);
        c.Falla(QStringLiteral("tipo-de-cliente-descuentos"),
                QStringLiteral("El tipo %1 guarda %2 filas de artículos; la de %3 %4, y se tecleó %5 % (A) y %6 % (B)")
                    .arg(tipo, QString::number(filas), articulo,
                         fila ? QStringLiteral("con %1").arg(v.join(QStringLiteral(" / "))) : QStringLiteral("no está"),
                         dtoA, dtoB));
        return Resultado::Rechazado;
    }
    if (!tipoEnLaFicha(c, cliente, tipo)) {
        c.Falla(QStringLiteral("tipo-de-cliente-ficha"),
                QStringLiteral("La ficha de %1 guarda el tipo «%2», y se tecleó %3").arg(cliente, tipoDeFicha(cliente), tipo));
        return Resultado::Rechazado;
    }
    c.Camino(QStringLiteral("factura de un cliente con descuento por tipo"));

    documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("FACT"));
    std::optional<double> numero;
    if (w) {
        if (const QStringList mostrados = TecleaLasLineas(c, w, cliente, lineas); !mostrados.isEmpty())
            c.Falla(QStringLiteral("descuento-por-tipo"),
                    QStringLiteral("En la factura de %1, del tipo %2: %3").arg(cliente, tipo, mostrados.join(QStringLiteral("; "))));
        numero = GrabaLaFactura(c, w);
    }
    if (numero) {
        const Libro libro = LeeLibro();
        if (const DocumentoGuardado *d = libro.Busca(QStringLiteral("FACT"), SerieDe(QStringLiteral("FACT")), *numero)) {
            QStringList mal;
            ComoSeTecleo(c, *d, lineas, mal);
            if (!mal.isEmpty())
                c.Falla(QStringLiteral("descuento-por-tipo"),
                        QStringLiteral("La factura %1 de %2, del tipo %3 (tarifa %4): %5")
                            .arg(QString::number(qint64(*numero)), cliente, tipo, letraDe(cliente), mal.join(QStringLiteral("; "))));
        } else {
            c.Falla(QStringLiteral("descuento-por-tipo"),
                    QStringLiteral("La factura %1 de %2 no está guardada").arg(QString::number(qint64(*numero)), cliente));
        }
    }
    // The card as it was, for the other steps' invoices of the customer.
    if (!tipoEnLaFicha(c, cliente, QString()))
        c.Falla(QStringLiteral("tipo-de-cliente-ficha"),
                QStringLiteral("La ficha de %1 guarda el tipo «%2», y se vació").arg(cliente, tipoDeFicha(cliente)));
    return numero ? Resultado::Hecho : Resultado::Rechazado;
}

// ---- A carrier in an invoice's header ----------------------------------------------------

// The company's suppliers by name, as it was set up; 71 is ticked a carrier
// by the step, 70 never is.
const QString kTransportista = QStringLiteral("0000000071");
const QString kNoTransportista = QStringLiteral("0000000070");
// The customer typed in the header and one line of the article's units,
// its price read as offered.
void tecleaUnaLinea(Contexto &c, documents::IMFAC *w, const QString &cliente, const QString &articulo, int cantidad)
{
    TecleaElCliente(w, cliente);
    test::escribeCelda(*w, 1, C::Articulo, articulo);
    test::escribeCelda(*w, 1, C::Cantidad, QString::number(cantidad));
    c.Lee(QStringLiteral("Precio de línea"), cliente + u'|' + articulo, {w->CUERPOFA->TextMatrix(1, C::Precio)});
}

QString nombreDeProveedor(const QString &codigo)
{
    return codigo == kTransportista ? QStringLiteral("Maderas Sur") : QStringLiteral("Tornillería Norte");
}

bool esTransportista(const QString &proveedor)
{
    return data::BaseProveedores
               ->Lookup(QStringLiteral("SELECT ProvTransportista FROM ProveedoresTabla WHERE ProvCodigo = ?"), {proveedor})
               .toString()
               .trimmed() == QLatin1String("1");
}

// Archivo → Proveedores: the supplier's code, «Transportista» ticked, Alt+G.
bool marcaTransportista(Contexto &c, const QString &proveedor)
{
    test::CuandoAparezca<masters::Proveedores>("Proveedores", [&](masters::Proveedores *w) {
        EscribeCaja(*w, "Text49", proveedor);
        if (auto *casilla = w->findChild<QCheckBox *>(QStringLiteral("Check1")); casilla && !casilla->isChecked())
            casilla->click();
        QApplication::processEvents();
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M1017");
    c.escritorio.Recoge();
    return esTransportista(proveedor);
}

// The carrier's code and name an invoice's header holds.
std::pair<QString, QString> transportistaGuardado(double numero)
{
    const documents::TablasDocumento *t = documents::TablasDe(QStringLiteral("FACT"));
    std::pair<QString, QString> out;
    dao::RecordsetRef rs = t->Base().OpenRecordset(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ?")
            .arg(t->C("CodigoTransportista"), t->C("DescriTransportista"), t->Cabecera(), t->C("Numero"), t->C("Canal")),
        dao::RecordsetType::Snapshot, {numero, SerieDe(QStringLiteral("FACT"))});
    if (!rs->eof())
        out = {rs->value(0).toString().trimmed(), rs->value(1).toString().trimmed()};
    rs->Close();
    return out;
}

// An invoice of a customer, one line, its carrier typed in the header short
// or whole and left with Tab: the carrier's name shows beside it, and the
// invoice stores both. Now and then a supplier who is no carrier is typed
// first: the window says it does not exist, and the right one is typed over.
Resultado facturaConTransportista(Contexto &c)
{
    if (c.dia.year() != sesion().EjercicioActivo.trimmed().toInt())
        return Resultado::Nada;
    const QString cliente = c.Uno(QStringLiteral("cliente"), Maestros::Clientes());
    const QString articulo = c.Uno(QStringLiteral("artículo"), Maestros::Articulos());
    const int cantidad = c.Entre(QStringLiteral("cantidad"), 1, 9);
    const bool corto = c.Moneda(QStringLiteral("transportista corto"), 50);
    const bool antesOtro = c.Moneda(QStringLiteral("antes uno que no lo es"), 30);
    c.Cuenta(QStringLiteral("factura de %1: %2 × %3; transportista «%4»%5")
                 .arg(cliente, QString::number(cantidad), articulo, corto ? Corto(kTransportista) : kTransportista,
                      antesOtro ? QStringLiteral(", antes «%1»").arg(Corto(kNoTransportista)) : QString()));
    if (esTransportista(kNoTransportista))
        return Resultado::Nada;
    c.DebeHacerse(QStringLiteral("una factura de %1 con su transportista").arg(cliente));
    if (!esTransportista(kTransportista) && !marcaTransportista(c, kTransportista)) {
        c.Falla(QStringLiteral("transportista"),
                QStringLiteral("La ficha del proveedor %1 no guarda la marca de transportista tecleada").arg(kTransportista));
        return Resultado::Rechazado;
    }
    c.Camino(QStringLiteral("factura con transportista"));

    documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("FACT"));
    if (!w)
        return Resultado::Nada;
    tecleaUnaLinea(c, w, cliente, articulo, cantidad);
    QStringList mal;
    if (antesOtro) {
        const qsizetype vistos = c.usuario.Vistos().size();
        EscribeCaja(w->CText126, Corto(kNoTransportista));
        const QString debido = QStringLiteral("El transportista «%1» no existe.").arg(kNoTransportista);
        const QStringList dichos = c.usuario.Vistos().mid(vistos);
        if (dichos.size() != 1 || !dichos.first().contains(debido) || !w->CText125->text().trimmed().isEmpty())
            mal << QStringLiteral("el proveedor %1, que no es transportista, dice %2 y muestra el nombre «%3»; debe decir «%4» "
                                  "y no mostrar nombre")
                       .arg(kNoTransportista, dichos.isEmpty() ? QStringLiteral("nada") : dichos.join(QStringLiteral(" / ")),
                            w->CText125->text().trimmed(), debido);
    }
    EscribeCaja(w->CText126, corto ? Corto(kTransportista) : kTransportista);
    if (w->CText126->text().trimmed() != kTransportista || w->CText125->text().trimmed() != nombreDeProveedor(kTransportista))
        mal << QStringLiteral("la cabecera muestra el transportista «%1» «%2»")
                   .arg(w->CText126->text().trimmed(), w->CText125->text().trimmed());
    const std::optional<double> numero = GrabaLaFactura(c, w);
    if (numero) {
        const auto [codigo, nombre] = transportistaGuardado(*numero);
        if (codigo != kTransportista || nombre != nombreDeProveedor(kTransportista))
            mal << QStringLiteral("guarda el transportista «%1» «%2»").arg(codigo, nombre);
    }
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("transportista"),
                QStringLiteral("La factura de %1 con el transportista %2 (%3): %4")
                    .arg(cliente, kTransportista, nombreDeProveedor(kTransportista), mal.join(QStringLiteral("; "))));
    return numero ? Resultado::Hecho : Resultado::Rechazado;
}

// ---- A shipping address chosen in an invoice's header -------------------------------------

// The addresses the step gives a customer's card: street, postcode, town,
// carriage, carrier. The port's goes by carrier 71.
struct Direccion {
    const char *direccion, *postal, *localidad, *portes, *transportista;
};
const Direccion kDirecciones[] = {
    {"Calle Mayor 12", "46001", "Valencia", "Pagados", ""},
    {"Avenida del Puerto 7", "46024", "Valencia", "Debidos", "0000000071"},
};

QString texto(const Direccion &d)
{
    return QStringLiteral("%1, %2 %3, portes %4%5")
        .arg(QString::fromUtf8(d.direccion), QString::fromLatin1(d.postal), QString::fromUtf8(d.localidad),
             QString::fromLatin1(d.portes),
             *d.transportista ? QStringLiteral(", transportista %1").arg(QString::fromLatin1(d.transportista)) : QString());
}

// The customer's addresses as its card stores them, by street.
std::map<QString, QStringList> direccionesDeFicha(const QString &cliente)
{
    std::map<QString, QStringList> out;
    dao::RecordsetRef rs = data::BaseClientes->OpenRecordset(
        QStringLiteral("SELECT CLIENVIDIRECCION, CLIENVICPOSTAL, CLIENVILOCALIDAD, CLIENVIPORTES, CLIENVITRANSPORTISTA "
                       "FROM CLIDIRENVIOS WHERE CLIENVICODIGO = ?"),
        dao::RecordsetType::Snapshot, {cliente});
    for (; !rs->eof(); rs->MoveNext()) {
        QStringList v;
        for (int i = 0; i < 5; ++i)
            v << rs->value(i).toString().trimmed();
        out[v.first()] = v;
    }
    rs->Close();
    return out;
}

QStringList campos(const Direccion &d)
{
    return {QString::fromUtf8(d.direccion), QString::fromLatin1(d.postal), QString::fromUtf8(d.localidad),
            QString::fromLatin1(d.portes), QString::fromLatin1(d.transportista)};
}

// The card's «Direcciones» tab: each address it lacks typed in the first
// free rows, cell by cell, then saved.
void tecleaDirecciones(Contexto &c, const QString &cliente, const std::vector<const Direccion *> &faltan)
{
    GrabaFichaDelCliente(c, cliente, [&](masters::Clientes *w) {
        w->SSTab1()->setCurrentIndex(1);
        ui::FlexGrid &g = *w->vsFlexGrid(1);
        int fila = 1;
        for (const Direccion *d : faltan) {
            while (fila < g.Rows() && !g.TextMatrix(fila, 0).trimmed().isEmpty())
                ++fila;
            if (fila >= g.Rows())
                break;
            const QStringList v = campos(*d);
            for (int col = 0; col < 5; ++col)
                if (!v[col].isEmpty())
                    TecleaCelda(g, fila, col, v[col]);
            ++fila;
        }
    });
}

// The shipping fields an invoice's header holds: street, postcode, town,
// carriage; and its carrier's code and name.
QStringList envioGuardado(const QString &tipo, double numero)
{
    const documents::TablasDocumento *t = documents::TablasDe(tipo);
    QStringList out;
    dao::RecordsetRef rs = t->Base().OpenRecordset(
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE %8 = ? AND %9 = ?")
            .arg(t->C("DireccionEnvio"), t->C("CodigoPosEnvio"), t->C("LocalidadEnvio"), t->C("TipPortesEnvio"),
                 t->C("CodigoTransportista"), t->C("DescriTransportista"), t->Cabecera(), t->C("Numero"), t->C("Canal")),
        dao::RecordsetType::Snapshot, {numero, SerieDe(tipo)});
    if (!rs->eof())
        for (int i = 0; i < 6; ++i)
            out << rs->value(i).toString().trimmed();
    rs->Close();
    return out;
}

// The invoice of that number loaded in its window, Listado and Imprimir on
// the office's printer: the paper's text, empty when nothing is printed.
QString facturaImpresa(Contexto &c, double numero)
{
    documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("FACT"));
    if (!w)
        return {};
    if (!Escritorio::Carga(w, numero)) {
        Escritorio::Cierra(w);
        return {};
    }
    const QString texto = Escritorio::Imprime(w);
    Escritorio::Cierra(w);
    return texto;
}

// What the paper must say of the address: its heading, then street,
// postcode and town on one line.
QString envioImpreso(const Direccion &d)
{
    return QStringLiteral("%1, %2 %3").arg(QString::fromUtf8(d.direccion), QString::fromLatin1(d.postal),
                                          QString::fromUtf8(d.localidad));
}

void impresaConSuDireccion(Contexto &c, double numero, const Direccion &d, QStringList &mal)
{
    const QString texto = facturaImpresa(c, numero).simplified();
    const qsizetype rotulo = texto.indexOf(QStringLiteral("Dirección de envío"));
    if (texto.isEmpty())
        mal << QStringLiteral("la factura nº %1 no se imprime").arg(QString::number(qint64(numero)));
    else if (rotulo < 0 || texto.indexOf(envioImpreso(d), rotulo) < 0)
        mal << QStringLiteral("la factura nº %1 impresa no dice «Dirección de envío» y «%2»")
                   .arg(QString::number(qint64(numero)), envioImpreso(d));
    else
        c.Cuenta(QStringLiteral("impresa con «%1»").arg(envioImpreso(d)));
}

// The highest number of a kind stored in its series; 0 for none.
double ultimoGuardado(const QString &tipo)
{
    const documents::TablasDocumento *t = documents::TablasDe(tipo);
    return t->Base()
        .Lookup(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = ?").arg(t->C("Numero"), t->Cabecera(), t->C("Canal")),
                {SerieDe(tipo)})
        .toDouble();
}

// A customer given two shipping addresses in its card (the one by the port
// names carrier 71); an invoice of it, or a delivery note then processed
// into one, whose address is chosen among them in the header's list of
// addresses («Direcciones de envío»): the header shows and stores the
// address's postcode, town and carriage, and its carrier with the carrier's
// name; the invoice made of the note holds them too. The invoice printed
// says where it goes: street, postcode and town.
Resultado facturaConDireccion(Contexto &c)
{
    if (c.dia.year() != sesion().EjercicioActivo.trimmed().toInt())
        return Resultado::Nada;
    const QString cliente = c.Uno(QStringLiteral("cliente"), Maestros::Clientes());
    const int cual = c.Entre(QStringLiteral("dirección"), 0, 1);
    const Direccion &elegida = kDirecciones[cual];
    const QString articulo = c.Uno(QStringLiteral("artículo"), Maestros::Articulos());
    const int cantidad = c.Entre(QStringLiteral("cantidad"), 1, 9);
    const bool albaran = c.Moneda(QStringLiteral("en un albarán que se factura"), 40);
    const QString tipo = albaran ? QStringLiteral("ALBA") : QStringLiteral("FACT");
    const QString nombre = albaran ? QStringLiteral("albarán") : QStringLiteral("factura");
    c.Cuenta(QStringLiteral("%1 de %2: %3 × %4, %5 a %6")
                 .arg(nombre, cliente, QString::number(cantidad), articulo,
                      albaran ? QStringLiteral("enviado") : QStringLiteral("enviada"), texto(elegida)));
    if (esTransportista(kNoTransportista))
        return Resultado::Nada;
    c.DebeHacerse(QStringLiteral("un documento de %1 a una de sus direcciones de envío").arg(cliente));
    if (!esTransportista(kTransportista) && !marcaTransportista(c, kTransportista)) {
        c.Falla(QStringLiteral("transportista"),
                QStringLiteral("La ficha del proveedor %1 no guarda la marca de transportista tecleada").arg(kTransportista));
        return Resultado::Rechazado;
    }
    std::vector<const Direccion *> faltan;
    for (const Direccion &d : kDirecciones)
        if (!direccionesDeFicha(cliente).count(QString::fromUtf8(d.direccion)))
            faltan.push_back(&d);
    if (!faltan.empty()) {
        c.Cuenta(QStringLiteral("la ficha recibe %1 direcciones").arg(QString::number(faltan.size())));
        tecleaDirecciones(c, cliente, faltan);
    }
    // Only the step gives a card addresses: its card holds these two alone.
    const std::map<QString, QStringList> ficha = direccionesDeFicha(cliente);
    QStringList malFicha;
    for (const Direccion &d : kDirecciones) {
        const auto i = ficha.find(QString::fromUtf8(d.direccion));
        if (i == ficha.end() || i->second != campos(d))
            malFicha << QStringLiteral("«%1» %2").arg(texto(d), i == ficha.end() ? QStringLiteral("no está")
                                                                                : QStringLiteral("guarda ") + i->second.join(QStringLiteral(" / ")));
    }
    if (ficha.size() != std::size(kDirecciones))
        malFicha << QStringLiteral("guarda %1 direcciones").arg(QString::number(ficha.size()));
    if (!malFicha.isEmpty()) {
        c.Falla(QStringLiteral("direccion-de-envio"),
                QStringLiteral("La ficha de %1: %2").arg(cliente, malFicha.join(QStringLiteral("; "))));
        return Resultado::Rechazado;
    }
    c.Camino(QStringLiteral("factura a una dirección de envío elegida en la cabecera"));

    documents::IMFAC *w = c.escritorio.Documento(tipo);
    if (!w)
        return Resultado::Nada;
    tecleaUnaLinea(c, w, cliente, articulo, cantidad);
    // «Direcciones de envío» opens the list over the carrier's strip.
    ui::FlexGrid *envio = w->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid3"));
    if (auto *boton = w->findChild<QToolButton *>(QStringLiteral("Picture20")))
        boton->click();
    TecleaCelda(*envio, 0, 0, QString::fromUtf8(elegida.direccion));
    const QString transportista = QString::fromLatin1(elegida.transportista);
    const QStringList quiere = QStringList{QString::fromUtf8(elegida.direccion), QString::fromLatin1(elegida.postal),
                                           QString::fromUtf8(elegida.localidad), QString::fromLatin1(elegida.portes)}
                               << transportista << (transportista.isEmpty() ? QString() : nombreDeProveedor(transportista));
    QStringList mostrado;
    for (int col = 0; col < 4; ++col)
        mostrado << envio->TextMatrix(0, col).trimmed();
    mostrado << w->CText126->text().trimmed() << w->CText125->text().trimmed();
    QStringList mal;
    if (mostrado != quiere)
        mal << QStringLiteral("la cabecera muestra %1").arg(mostrado.join(QStringLiteral(" / ")));
    const std::optional<double> grabado = GrabaElDocumento(c, w);
    const bool hecho = grabado.has_value();
    const double numero = grabado.value_or(0);
    if (hecho) {
        const QString serie = SerieDe(tipo);
        DocumentoGrabado(c, tipo, serie, numero);
        if (!albaran)
            FormasTecleadas().erase(ClaveDeRegistro{EjercicioAbierto(), tipo, serie, numero});
        c.Cuenta(QStringLiteral("grabado con el nº %1").arg(QString::number(qint64(numero))));
        if (const QStringList guardado = envioGuardado(tipo, numero); guardado != quiere)
            mal << QStringLiteral("guarda %1").arg(guardado.join(QStringLiteral(" / ")));
        if (!albaran)
            impresaConSuDireccion(c, numero, elegida, mal);
    }
    if (hecho && albaran) {
        // «Procesar» into an invoice, from the note's window.
        const double antes = ultimoGuardado(QStringLiteral("FACT"));
        const Resultado r = Tambien(c, QStringLiteral("procesa albarán a factura"),
                                    {{QStringLiteral("número"), QString::number(qint64(numero))}});
        const double factura = ultimoGuardado(QStringLiteral("FACT"));
        if (r != Resultado::Hecho || factura <= antes) {
            mal << QStringLiteral("no se procesa a factura");
        } else {
            c.Camino(QStringLiteral("dirección de envío llevada del albarán a su factura"));
            FormasTecleadas().erase(ClaveDeRegistro{EjercicioAbierto(), QStringLiteral("FACT"), SerieDe(QStringLiteral("FACT")), factura});
            if (const QStringList guardado = envioGuardado(QStringLiteral("FACT"), factura); guardado != quiere)
                mal << QStringLiteral("su factura nº %1 guarda %2")
                           .arg(QString::number(qint64(factura)), guardado.join(QStringLiteral(" / ")));
            impresaConSuDireccion(c, factura, elegida, mal);
        }
    }
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("direccion-de-envio"),
                QStringLiteral("%1 de %2 a %3 (debe %4): %5")
                    .arg(albaran ? QStringLiteral("El albarán") : QStringLiteral("La factura"), cliente, texto(elegida),
                         quiere.join(QStringLiteral(" / ")), mal.join(QStringLiteral("; "))));
    return hecho ? Resultado::Hecho : Resultado::Rechazado;
}

} // namespace

void AnadeVentana4(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("factura de un cliente con descuento por tipo"), 1, facturaConTipo});
    ops.push_back({QStringLiteral("factura con transportista"), 1, facturaConTransportista});
    ops.push_back({QStringLiteral("factura con dirección de envío"), 1, facturaConDireccion});
}

} // namespace torvex::secuencia
