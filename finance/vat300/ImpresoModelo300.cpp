/*
 * Lays the return out as a one-page draft in PDF. A fixed table pairs each box with its caption,
 * and the painting routine walks that table in order, asking the declaration for each box's text.
 * Positions are in millimetres, converted to device units in one place, and a running height moves
 * down the page as blocks are drawn. The declaration is only read, so boxes that are empty stay
 * empty on paper.
 */
#include "finance/vat300/ImpresoModelo300.h"

#include "finance/vat300/DeclaracionIva.h"
#include "platform/report/DocumentoInforme.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace torvex::finance {

const QList<CasillaImpresa> &CasillasImpresas()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The order of the entries is the order of the printed rows.
    static const QList<CasillaImpresa> c = [] {
        QList<CasillaImpresa> l;
        const QString columnas[] = {QStringLiteral("Base imponible"), QStringLiteral("Tipo %"), QStringLiteral("Cuota")};
        // Six rows of three columns give boxes 01 to 18: f = 4 and k = 1 make 4 × 3 + 1 + 1 = 14,
        // captioned as the surcharge rate. The two-digit padding matters because the text is also
        // the key used to look up the figure.
        for (int f = 0; f < 6; ++f)
            for (int k = 0; k < 3; ++k)
                l.append({QStringLiteral("%1").arg(f * 3 + k + 1, 2, 10, QLatin1Char('0')),
                          (f < 3 ? QStringLiteral("Régimen General") : QStringLiteral("Recargo equivalencia")) +
                              QStringLiteral(" — ") + columnas[k]});
        l.append({QStringLiteral("19"), QStringLiteral("Adquis. Intracomunitarias — Base imponible")});
        l.append({QStringLiteral("20"), QStringLiteral("Adquis. Intracomunitarias — Cuota")});
        l.append({QStringLiteral("21"), QStringLiteral("Total Cuota Devengada (03 + 06 + 09 + 12 + 15 + 18 + 20)")});
        l.append({QStringLiteral("22"), QStringLiteral("I.V.A. deducible por cuotas soportadas en operaciones interiores")});
        l.append({QStringLiteral("23"), QStringLiteral("I.V.A. deducible por cuotas satisfechas en las importaciones")});
        l.append({QStringLiteral("24"), QStringLiteral("I.V.A. deducible en adquisicones intracomunitarias")});
        l.append({QStringLiteral("25"), QStringLiteral("Compensaciones Régimen Especial A.G. y P.")});
        l.append({QStringLiteral("26"), QStringLiteral("Regularización inversiones")});
        l.append({QStringLiteral("27"), QStringLiteral("Total a deducir (22 + 23 + 24 + 25 + 26)")});
        l.append({QStringLiteral("28"), QStringLiteral("Diferencia (21 - 27)")});
        l.append({QStringLiteral("29"), QStringLiteral("Atribuible a la Administración del Estado %")});
        l.append({QStringLiteral("30"), QStringLiteral("Atribuible a la Administración del Estado")});
        l.append({QStringLiteral("31"), QStringLiteral("Cuotas a compensar de periodos anteriores")});
        l.append({QStringLiteral("32"), QStringLiteral("Entregas Intracomunitarias")});
        l.append({QStringLiteral("33"),
                  QStringLiteral("Exclusivamente para sujetos pasviso que tributan conjuntamente a la Administración del "
                                 "Estado y a las Diputaciones Forales. Resultado de la regularización anual.")});
        l.append({QStringLiteral("34"), QStringLiteral("Resultado (30 - 31 +/- 33)")});
        l.append({QStringLiteral("I"), QStringLiteral("A ingresar")});
        l.append({QStringLiteral("D"), QStringLiteral("A compensar o a devolver")});
        return l;
    }();
    return c;
}

namespace {

// Millimetres on an A4 page at the writer's resolution.
struct Pagina {
    // Held by reference, so a Pagina must not outlive the painter it draws with.
    QPainter &p;
    double porMm;
    QRectF rect(double x, double y, double ancho, double alto) const
    {
        return QRectF(x * porMm, y * porMm, ancho * porMm, alto * porMm);
    }
    void texto(double x, double y, double ancho, double alto, const QString &t, int alineacion = Qt::AlignLeft) const
    {
        p.drawText(rect(x, y, ancho, alto), alineacion | Qt::AlignVCenter | Qt::TextWordWrap, t);
    }
    void linea(double y) const { p.drawLine(QPointF(15 * porMm, y * porMm), QPointF(195 * porMm, y * porMm)); }
};

// Draws everything on the page the painter opens with; no new page is ever started. The 36 rows
// take at least 36 × 4,6 = 165,6 mm and begin at 55,5 mm, or 60,5 mm with the series line, so
// added rows or longer captions use up the space left at the foot.
bool pinta(QPagedPaintDevice &w, const DeclaracionIva &d, const QString &ejercicio)
{
    QPainter p;
    if (!p.begin(&w))
        return false;
    // At 300 dots per inch this is about 11,8 units per millimetre, making the 180 mm text width
    // some 2126 units. The horizontal figure serves both axes.
    const Pagina g{p, w.logicalDpiX() / 25.4};
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(9);
    QFont titulo = base;
    titulo.setPointSizeF(14);
    titulo.setBold(true);
    QFont negrita = base;
    negrita.setBold(true);

    double y = 15;
    p.setFont(titulo);
    g.texto(15, y, 180, 8, QStringLiteral("Modelo 300 — Declaración-liquidación del I.V.A."));
    y += 10;
    p.setFont(base);
    const Contribuyente &c = d.contribuyente;
    g.texto(15, y, 180, 5, QStringLiteral("Ejercicio %1    Período %2").arg(ejercicio, d.Periodo));
    y += 6;
    g.texto(15, y, 180, 5, QStringLiteral("N.I.F. %1    %2").arg(c.NIF.trimmed(), c.Nombre.trimmed()));
    y += 5;
    QStringList domicilio;
    // Blank parts are dropped before joining, so an address without stair or floor shows no double
    // spaces. The dot between street and town appears only when there is a town part.
    for (const QString &parte : {c.Siglas, c.Via, c.Numero, c.Escalera, c.Piso, c.Puerta})
        if (!parte.trimmed().isEmpty())
            domicilio << parte.trimmed();
    QStringList lugar;
    for (const QString &parte : {c.CP, c.Municipio, c.Provincia})
        if (!parte.trimmed().isEmpty())
            lugar << parte.trimmed();
    g.texto(15, y, 180, 5, domicilio.join(u' ') + (lugar.isEmpty() ? QString() : QStringLiteral(" · ") + lugar.join(u' ')));
    y += 5;
    if (!c.Delegacion.trimmed().isEmpty() || !c.Administracion.trimmed().isEmpty())
        g.texto(15, y, 180, 5,
                QStringLiteral("Delegación %1    Administración %2").arg(c.Delegacion.trimmed(), c.Administracion.trimmed()));
    // The extra 5 mm is taken only when there is a series text; otherwise the table starts higher
    // up.
    if (const QString series = d.TextoSeries(); !series.isEmpty()) {
        y += 5;
        g.texto(15, y, 180, 5, series);
    }
    y += 8;

    p.setFont(negrita);
    g.texto(15, y, 14, 5, QStringLiteral("Casilla"));
    g.texto(30, y, 125, 5, QStringLiteral("Concepto"));
    g.texto(155, y, 40, 5, QStringLiteral("Importe"), Qt::AlignRight);
    y += 5.5;
    g.linea(y);
    y += 1;
    p.setFont(base);
    // Each caption is measured at the same 122 mm width it is drawn with; if the two differed, the
    // row height would no longer match the wrapping. The 100 mm height is just room to measure in.
    for (const CasillaImpresa &k : CasillasImpresas()) {
        // A long caption wraps: its row grows to hold it.
        const QRectF necesita = p.boundingRect(g.rect(30, y, 122, 100), Qt::AlignLeft | Qt::TextWordWrap, k.rotulo);
        // Converts the measured height back to millimetres and adds 0,6 of air: a caption 8 mm
        // high gets a row of 8,6, while one of 3,6 gets the minimum of 4,6.
        const double alto = std::max(4.6, necesita.height() / g.porMm + 0.6);
        if (k.casilla == QLatin1String("I"))
            p.setFont(negrita);
        g.texto(15, y, 14, alto, k.casilla);
        g.texto(30, y, 122, alto, k.rotulo);
        g.texto(155, y, 40, alto, d.Casilla(k.casilla), Qt::AlignRight);
        y += alto;
    }
    p.setFont(base);
    y += 2;
    g.linea(y);
    y += 2;
    QStringList marcas;
    const std::pair<bool, const char *> casillas[] = {{d.SinActividad, "Sin actividad"},
                                                      {d.CopiaAdicional, "Copia adicional"},
                                                      {d.DevolverPorTransferencia, "Devolver por Transferencia"},
                                                      {d.EnEfectivo, "En efectivo"},
                                                      {d.AdeudoEnCuenta, "Adeudo en cuenta"}};
    for (const auto &[marcada, texto] : casillas)
        if (marcada)
            marcas << QString::fromUtf8(texto);
    // With nothing ticked the line is left out, but its 8 mm are still skipped, so the closing
    // note keeps its distance from the rule.
    if (!marcas.isEmpty())
        g.texto(15, y, 180, 5, QStringLiteral("Forma de pago: ") + marcas.join(QStringLiteral(", ")));
    y += 8;
    g.texto(15, y, 180, 10,
            QStringLiteral("Borrador para consulta. La declaración se presenta con el programa de la Agencia Tributaria "
                           "(formato Continuo)."));
    // Ending explicitly, rather than leaving it to the destructor, lets a failure to finish the
    // drawing reach the caller as false.
    return p.end();
}

} // namespace

// The drawing callback captures the arguments by reference, so it must run before this call
// returns.
bool EscribePdfModelo300(const DeclaracionIva &d, const QString &ejercicio, const QString &ruta, QString *error)
{
    // The company's own copy, in its folder: only the rules on what the name holds.
    return report::EscribePdf(ruta, {}, QSizeF(210, 297), 300, QStringLiteral("Modelo 300 %1 %2").arg(ejercicio, d.Periodo),
                              [&](QPagedPaintDevice &w) { return pinta(w, d, ejercicio); }, error);
}

} // namespace torvex::finance
