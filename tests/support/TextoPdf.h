#pragma once

#include "support/ProgramaExterno.h"

#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>

namespace torvex::test {

// The text of a PDF file as pdftotext lays it out (columns kept), so that a
// test reads printed pages as a person would.
inline QString textoPdf(const QString &pdf)
{
    const SalidaExterna s =
        EjecutaExterno(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")},
                       QFileInfo(pdf).absolutePath());
    if (!s.ok()) {
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString() << ": " << s.informe();
        return QString();
    }
    return QString::fromUtf8(s.salida);
}

// The amount printed after a caption that stands apart on its line, in
// cents; -1 when there is none.
inline long ImporteTrasRotulo(const QString &texto, const QString &rotulo)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("(?:^|\\s\\s)%1\\s+(-?[\\d.]+,\\d\\d)").arg(rotulo),
                           QRegularExpression::MultilineOption)
            .match(texto);
    return m.hasMatch() ? std::lround(m.captured(1).remove(u'.').replace(u',', u'.').toDouble() * 100) : -1;
}

// One word of a printed PDF: its page (from 1) and its top left corner in
// millimetres from the paper's corner.
struct PalabraPdf {
    int pagina;
    double x, y;
};

// Every place of that word in a PDF, as pdftotext -bbox gives them.
inline QList<PalabraPdf> PalabrasPdf(const QString &pdf, const QString &palabra)
{
    const SalidaExterna s = EjecutaExterno(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")},
                                           QFileInfo(pdf).absolutePath());
    EXPECT_TRUE(s.ok()) << s.informe();
    const QString html = QString::fromUtf8(s.salida);
    QList<PalabraPdf> hay;
    int pagina = 0;
    static const QRegularExpression re(
        QStringLiteral(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page")))
            ++pagina;
        else if (m.captured(3) == palabra)
            hay.append({pagina, m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72});
    }
    return hay;
}

} // namespace torvex::test
