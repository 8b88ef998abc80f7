// Form 180 of a year with several landlords, as an office gets there: a new
// landlord made in Archivo → Proveedores (its name and tax number typed,
// subject to the rents' withholding), one or two months' rent billed by it,
// then Impuestos → Modelo 180, "Apuntes", and its inner sheets printed. The
// new landlord's line on the screen and on the paper is held to the rents the
// step typed; every landlord's line and the totals go to the summary's rule.
// And a payment method whose receipts go to a portfolio of the company's
// own: the portfolio made in its window, the method in its own, an invoice
// billed by it, its receipts held to the portfolio and terms typed.

#include "secuencia/Operaciones.h"

#include "data/companias/CarteraContabilidad.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Modelo180.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "finance/retenciones/MOD180.h"
#include "masters/carteras/TIPCARTERA.h"
#include "masters/formaspago/FPAGO.h"
#include "masters/proveedores/Proveedores.h"
#include "platform/core/Sesion.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Impuestos.h"
#include "secuencia/Lectura.h"
#include "secuencia/Retenciones.h"
#include "secuencia/RetencionesLeidas.h"
#include "support/VentanasDePrueba.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace torvex::secuencia {

namespace {

bool cifEnUso(const QString &cif)
{
    bool usado = false;
    Filas(data::BaseProveedores, QStringLiteral("SELECT ProvCif FROM ProveedoresTabla"),
          [&](dao::Recordset &r) { usado = usado || Texto(r.value(0)) == cif; });
    return usado;
}

// Archivo → Proveedores: "Nueva", the name and tax number typed, «Sujeto a
// IRPF» ticked at the rents' code, 19, in its list, Alt+G. The code the
// window gave it, empty when it was not stored.
QString arrendadorEnSuVentana(Contexto &c, const QString &nombre, const QString &cif)
{
    QString codigo;
    test::CuandoAparezca<masters::Proveedores>("Proveedores", [&](masters::Proveedores *w) {
        w->BarraLateral()->ClickItem(w->BarraLateral()->FindItem(QStringLiteral("NUEVA")));
        const QString dado = w->findChild<QLineEdit *>(QStringLiteral("Text49"))->text().trimmed();
        EscribeCaja(*w, "Text51", nombre);
        EscribeCaja(*w, "Text8", cif);
        auto *sujeto = w->findChild<QCheckBox *>(QStringLiteral("Check2"));
        if (!sujeto->isChecked())
            QTest::mouseClick(sujeto, Qt::LeftButton, {}, QPoint(4, sujeto->height() / 2));
        auto *tipo = w->findChild<QComboBox *>(QStringLiteral("Combo3"));
        tipo->setCurrentIndex(8); // the list starts at code 11
        QApplication::processEvents();
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        if (Arrendadores().count(dado))
            codigo = dado;
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M1017");
    c.escritorio.Recoge();
    return codigo;
}

Resultado variosArrendadores180(Contexto &c)
{
    c.escritorio.Recoge();
    if (c.dia.year() != EjercicioAbierto().toInt())
        return Resultado::Nada;
    const qint64 tasa = TasaDeAlquileres();
    if (tasa <= 0)
        return Resultado::Nada;
    const QString nombre = c.Uno(QStringLiteral("nombre del arrendador"),
                                 {QStringLiteral("Locales Turia"), QStringLiteral("Naves del Jucar"),
                                  QStringLiteral("Bajos Segura")});
    const QString cif = QStringLiteral("B%1").arg(c.Entre(QStringLiteral("su CIF"), 10000000, 99999999));
    if (cifEnUso(cif))
        return Resultado::Nada;
    const int meses = c.Entre(QStringLiteral("meses de alquiler"), 1, 2);
    std::vector<int> precios;
    for (int i = 1; i <= meses; ++i)
        precios.push_back(c.Entre(QStringLiteral("alquiler %1 en céntimos").arg(i), 30000, 120000));
    c.Cuenta(QStringLiteral("un arrendador nuevo, %1 (%2), con %3 alquileres").arg(nombre, cif, QString::number(meses)));
    c.DebeHacerse(QStringLiteral("un proveedor nuevo sujeto a la retención de los alquileres"));

    const QString codigo = arrendadorEnSuVentana(c, nombre, cif);
    if (codigo.isEmpty()) {
        c.Cuenta(QStringLiteral("la ficha no se graba"));
        return Resultado::Rechazado;
    }
    // Each rent withholds the rate of itself, to the cent, halves away from zero.
    qint64 retenido = 0;
    for (int precio : precios) {
        const Resultado r = Tambien(c, QStringLiteral("alquiler del local"),
                                    {{QStringLiteral("proveedor"), codigo},
                                     {QStringLiteral("líneas"), QStringLiteral("1")},
                                     {QStringLiteral("artículo"), Maestros::Alquiler()},
                                     {QStringLiteral("cantidad"), QStringLiteral("1")},
                                     {QStringLiteral("precio en céntimos"), QString::number(precio)},
                                     {QStringLiteral("con descuento"), QStringLiteral("no")}});
        if (r != Resultado::Hecho)
            return r;
        retenido += (precio * tasa + 5000) / 10000;
    }
    const qint64 alquiler = Centimos(double(retenido) * 100 / double(tasa));
    c.Camino(QStringLiteral("modelo 180 de varios arrendadores"));

    QStringList textos, mal;
    QStringList fila;
    QStringList interiores;
    bool leido = false;
    test::CuandoAparezca<finance::MOD180>("MOD180", [&](finance::MOD180 *w) {
        w->Comando(QStringLiteral("Apuntes"));
        leido = true;
        textos = ResumenDel180(w);
        ui::FlexGrid *g = w->Grid1();
        for (int f = 1; f < g->Rows(); ++f)
            if (g->TextMatrix(f, 1).trimmed() == cif)
                fila = {g->TextMatrix(f, 0).trimmed(), g->TextMatrix(f, 3).trimmed(), g->TextMatrix(f, 4).trimmed(),
                        g->TextMatrix(f, 5).trimmed()};
        interiores = LineasImpresas([&] { w->Comando(QStringLiteral("Interiores")); });
        w->Comando(QStringLiteral("Grabar"));
        w->Comando(QStringLiteral("Salir"));
    });
    c.escritorio.Menu("M8012");
    c.escritorio.Recoge();
    if (!leido)
        return Resultado::Rechazado;
    c.Lee(QStringLiteral("Modelo 180"), EjercicioAbierto(), textos);
    // The cover as stored, its totals in place of the window's, held to the
    // book by the same rule.
    QStringList guardados = textos.filter(QRegularExpression(QStringLiteral("^[^|]*\\|[^|]*\\|[^|]*$")));
    Filas(data::BaseModelo180,
          QStringLiteral("SELECT CAB180TARR, CAB180REND, CAB180RETE FROM M180CAB WHERE TRIM(CAB180ACTIVA) = ?"),
          [&](dao::Recordset &r) {
              guardados << QStringLiteral("resumen|%1|%2|%3")
                               .arg(QString::number(std::llround(Numero(r.value(0)))), Euros(Centimos(Numero(r.value(1)))),
                                    Euros(Centimos(Numero(r.value(2)))));
          },
          {sesion().EmpresaActiva.trimmed()});
    if (guardados.size() == textos.size())
        c.Lee(QStringLiteral("Modelo 180"), EjercicioAbierto(), guardados);
    else
        mal << QStringLiteral("la carátula no se ha grabado");

    const QString ejercicio = EjercicioAbierto();
    if (fila.isEmpty())
        mal << QStringLiteral("en la ventana no sale");
    else if (fila[0] != nombre || CentimosLeidos(fila[1]) != alquiler || CentimosLeidos(fila[2]) != retenido ||
             fila[3] != ejercicio)
        mal << QStringLiteral("en la ventana sale «%1» con alquileres %2 y retenciones %3 de %4")
                   .arg(fila[0], fila[1], fila[2], fila[3]);
    // A landlord's block is 7 lines from line 15 of its sheet; its third
    // holds the NIF (columns 6-19), the rent (29-42), the withholding
    // (44-57), whole euros, and the year (from 58).
    QStringList impreso;
    for (qsizetype i = 0; i < interiores.size(); ++i) {
        const QString &l = interiores[i];
        const qsizetype r = i % 72;
        if (r >= 14 && r < 63 && (r - 14) % 7 == 2 && l.mid(5, 14).trimmed() == cif)
            impreso = {l.mid(28, 14).trimmed(), l.mid(43, 14).trimmed(), l.mid(57).trimmed()};
    }
    const QStringList enPapel{QString::number(alquiler / 100), QString::number(retenido / 100), ejercicio};
    if (impreso != enPapel)
        mal << (impreso.isEmpty() ? QStringLiteral("en las hojas interiores no sale")
                                  : QStringLiteral("en las hojas interiores dice «%1»").arg(impreso.join(QStringLiteral("» «"))));
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("modelo-180-arrendadores"),
                QStringLiteral("El arrendador nuevo %1 (%2), con %3 de alquileres que retienen %4 (declaran %5 de "
                               "alquileres; en papel «%6»): %7")
                    .arg(nombre, cif, Euros(std::accumulate(precios.begin(), precios.end(), qint64(0))), Euros(retenido),
                         Euros(alquiler), enPapel.join(QStringLiteral("» «")), mal.join(QStringLiteral("; "))));
    return Resultado::Hecho;
}

// ---- A payment method with a portfolio of its own ---------------------------------------

const QString kCarteraPropia = QStringLiteral("Efectos de la casa");
const QString kFormaPropia = QStringLiteral("Giros a cartera propia");

// The code of what the step made, by the name it typed.
std::optional<QString> codigoPorNombre(const dao::DatabaseRef &base, const QString &sql, const QString &nombre)
{
    std::optional<QString> codigo;
    Filas(base, sql, [&](dao::Recordset &r) {
        if (!codigo)
            codigo = Texto(r.value(0));
    }, {nombre});
    return codigo;
}

std::optional<QString> carteraHecha()
{
    return codigoPorNombre(data::BaseCarteraContabilidad,
                           QStringLiteral("SELECT CarCodigo FROM CarteraTabla WHERE TRIM(CarDescripcion) = ? ORDER BY 1"),
                           kCarteraPropia);
}

std::optional<QString> formaHecha()
{
    return codigoPorNombre(data::BaseFormasPago,
                           QStringLiteral("SELECT FORMCODIGO FROM FORMASPAGO WHERE TRIM(FORMDESCRI) = ? ORDER BY 1"),
                           kFormaPropia);
}

void escribe(QLineEdit *e, const QString &texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Tab);
}

// Archivo → Tipos de cartera: Nueva, the code after the five every company
// has (the window proposes none), its name, "C" (collections) left as the
// list offers it, Grabar.
QString haceLaCartera(Contexto &c)
{
    const QString codigo = QStringLiteral("0006");
    test::CuandoAparezca<masters::TIPCARTERA>("TIPCARTERA", [&](masters::TIPCARTERA *v) {
        v->BarraLateral()->ClickItem(v->BarraLateral()->FindItem(QStringLiteral("NUEVA")));
        escribe(v->findChild<QLineEdit *>(QStringLiteral("ICARCODIGO")), codigo);
        escribe(v->findChild<QLineEdit *>(QStringLiteral("CARDESCRI")), kCarteraPropia);
        v->Ejecuta(ui::MarcoMantenimiento::Grabar);
        v->Ejecuta(ui::MarcoMantenimiento::Salir);
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M10223");
    c.escritorio.Recoge();
    c.Cuenta(QStringLiteral("cartera %1 «%2» hecha").arg(codigo, kCarteraPropia));
    return codigo;
}

// Archivo → Formas de pago: Nueva, its name, "Incluir en remesas" ticked,
// the instalments, the days between them and to the first, the sales'
// portfolio typed, Grabar.
QString haceLaForma(Contexto &c, const QString &cartera, int plazos, int entre, int primero)
{
    QString codigo;
    test::CuandoAparezca<masters::FPAGO>("FPAGO", [&](masters::FPAGO *v) {
        const auto caja = [v](const char *n) { return v->findChild<QLineEdit *>(QString::fromLatin1(n)); };
        v->BarraLateral()->ClickItem(v->BarraLateral()->FindItem(QStringLiteral("NUEVA")));
        codigo = caja("Text1")->text().trimmed();
        escribe(caja("Text2"), kFormaPropia);
        if (auto *m = v->findChild<QCheckBox *>(QStringLiteral("Check3")); m && !m->isChecked())
            QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(4, m->height() / 2));
        escribe(caja("Text14"), QString::number(plazos));
        escribe(caja("Text15"), QString::number(entre));
        escribe(caja("Text16"), QString::number(primero));
        escribe(caja("Text5"), cartera);
        v->Ejecuta(ui::MarcoMantenimiento::Grabar);
        v->Ejecuta(ui::MarcoMantenimiento::Salir);
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M10221");
    c.escritorio.Recoge();
    c.Cuenta(QStringLiteral("forma de pago %1 «%2» hecha: %3 plazos, %4 días entre ellos, el primero a %5, a la cartera %6")
                 .arg(codigo, kFormaPropia, QString::number(plazos), QString::number(entre), QString::number(primero),
                      cartera));
    return codigo;
}

// The method's terms as the step typed them, kept for the invoices after.
struct Terminos {
    int plazos = 0, entre = 0, primero = 0;
};
std::map<QString, Terminos> &terminosTecleados()
{
    static std::map<QString, Terminos> t;
    return t;
}

Resultado carteraPropia(Contexto &c)
{
    if (sesion().EjercicioActivo.trimmed().toInt() != c.dia.year())
        return Resultado::Nada;
    const QString cliente = c.Uno(QStringLiteral("cliente"), Maestros::Clientes());
    c.DebeHacerse(QStringLiteral("una factura de un cliente de la empresa, de su ejercicio"));
    std::optional<QString> cartera = carteraHecha();
    if (!cartera) {
        const QString hecha = haceLaCartera(c);
        cartera = carteraHecha();
        if (!cartera || *cartera != hecha) {
            c.Falla(QStringLiteral("cartera-propia"),
                    QStringLiteral("La cartera «%1» (%2) no se guarda").arg(kCarteraPropia, hecha));
            return Resultado::Hecho;
        }
    }
    std::optional<QString> forma = formaHecha();
    if (!forma || !terminosTecleados().count(*forma)) {
        if (forma)
            return Resultado::Nada; // made by a run this record no longer knows
        const Terminos t{c.Entre(QStringLiteral("plazos"), 1, 3), c.Uno(QStringLiteral("días entre plazos"), {QStringLiteral("30"), QStringLiteral("45")}).toInt(),
                         c.Uno(QStringLiteral("días al primero"), {QStringLiteral("15"), QStringLiteral("30")}).toInt()};
        const QString hecha = haceLaForma(c, *cartera, t.plazos, t.entre, t.primero);
        forma = formaHecha();
        if (!forma || *forma != hecha) {
            c.Falla(QStringLiteral("cartera-propia"),
                    QStringLiteral("La forma de pago «%1» (%2) no se guarda").arg(kFormaPropia, hecha));
            return Resultado::Hecho;
        }
        terminosTecleados()[*forma] = t;
    }
    const Terminos t = terminosTecleados().at(*forma);

    // Series 00 and the method; the rest of the invoice drawn, or as a
    // written step names it.
    Resultado r = Resultado::Nada;
    const std::optional<double> numero =
        NuevaFacturaCon(c,
                        {{QStringLiteral("cliente"), cliente},
                         {QStringLiteral("en la serie 01"), QStringLiteral("no")},
                         {QStringLiteral("con garantía, días antes"), QStringLiteral("no")},
                         {QStringLiteral("forma de pago propia"), QStringLiteral("sí")},
                         {QStringLiteral("forma de pago"), *forma},
                         {QStringLiteral("y sus ventas por artículos"), QStringLiteral("no")}},
                        {}, r);
    if (r != Resultado::Hecho)
        return r;
    const QString serie = SerieDe(QStringLiteral("FACT"));
    const Libro libro = LeeLibro();
    const DocumentoGuardado *nueva = numero ? libro.Busca(QStringLiteral("FACT"), serie, *numero) : nullptr;
    if (!nueva) {
        c.Falla(QStringLiteral("cartera-propia"), QStringLiteral("La factura nueva no está en la serie %1").arg(serie));
        return Resultado::Hecho;
    }
    c.Camino(QStringLiteral("factura con una forma de pago de cartera propia"));
    // The receipts the check expects: the total split evenly, the last
    // taking what rounding leaves; the first due its days after the
    // invoice, each next the days between later.
    const qint64 total = libro.CifrasDe(*nueva).total;
    QStringList debidos;
    const qint64 parte = std::llround(double(total) / t.plazos);
    // An invoice of nothing owes nothing: it issues no receipt.
    for (int i = 1; total != 0 && i <= t.plazos; ++i)
        debidos << QStringLiteral("%1 %2 %3")
                       .arg(*cartera, nueva->fecha.addDays(t.primero + qint64(i - 1) * t.entre).toString(QStringLiteral("dd/MM/yyyy")),
                            Euros(i < t.plazos ? parte : total - parte * (t.plazos - 1)));
    QStringList hay;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERACODIGO, ACUCARTERAVENCIMIENTO, ACUCARTERAIMPORTE FROM ACUCARTERATABLA WHERE "
                         "ACUCARTERAEJERCICIO = ? AND ACUCARTERALADO = ? AND UPPER(ACUCARTERACANAL) = ? AND "
                         "ACUCARTERAFACTURA = ? ORDER BY CAST(ACUCARTERANUMRECIBO AS REAL)"),
          [&](dao::Recordset &r) {
              hay << QStringLiteral("%1 %2 %3")
                         .arg(Texto(r.value(0)), Fecha(r.value(1)).toString(QStringLiteral("dd/MM/yyyy")),
                              Euros(Centimos(Numero(r.value(2)))));
          },
          {EjercicioAbierto(), data::LadoRecibos(false), serie.toUpper(), nueva->numero});
    c.Cuenta(QStringLiteral("sus recibos: %1").arg(hay.join(QStringLiteral(", "))));
    if (hay != debidos)
        c.Falla(QStringLiteral("cartera-propia"),
                QStringLiteral("La factura %1/%2 de %3 con la forma de pago %4 deja los recibos «%5»; la forma tecleada "
                               "da «%6» (cartera, vencimiento, importe)")
                    .arg(serie, QString::number(qint64(nueva->numero)), cliente, *forma,
                         hay.join(QStringLiteral("», «")), debidos.join(QStringLiteral("», «"))));
    return Resultado::Hecho;
}

} // namespace

void AnadeRetenciones4(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("modelo 180 de varios arrendadores"), 1, variosArrendadores180});
    ops.push_back({QStringLiteral("factura con una forma de pago de cartera propia"), 1, carteraPropia});
}

} // namespace torvex::secuencia
