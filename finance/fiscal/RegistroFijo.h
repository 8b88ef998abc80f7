#pragma once

#include <QString>

#include <optional>

namespace torvex::finance {

// A record for the tax agency's form program, built field after field with
// the fixed-width formatters. The first field that cannot be formatted is
// kept as the reason, naming it, and the record is refused whole: a short
// record would move every field after it.
class RegistroFijo
{
public:
    explicit RegistroFijo(QString *error) : error_(error) {}

    void texto(const QString &t) { linea_ += t; }
    void blancos(int n) { linea_ += QString(n, u' '); }
    void ceros(int n) { linea_ += QString(n, u'0'); }
    void fijo(const QString &t, int anchura);
    // A text the user typed: one longer than its field is refused, naming it,
    // never cut without a word.
    void fijo(const QString &t, int anchura, const QString &que);
    // An amount of the given integer digits and 2 decimals.
    void importe(double v, int enteros, const QString &que);
    // A whole number; a text one is a code of digits as typed.
    void entero(double v, int anchura, const QString &que);
    void entero(const QString &t, int anchura, const QString &que);
    void falla(const QString &motivo);

    bool ok() const { return ok_; }
    const QString &linea() const { return linea_; }

private:
    void enteroFijo(const std::optional<QString> &f, int anchura, const QString &que);

    QString linea_;
    QString *error_;
    bool ok_ = true;
};

} // namespace torvex::finance
