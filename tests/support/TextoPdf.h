#pragma once

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace torvex::test {

// The text of a PDF file as pdftotext lays it out (columns kept), so that a
// test reads printed pages as a person would.
inline QString textoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString() << ": "
                      << p.readAllStandardError().toStdString() << p.errorString().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace torvex::test
