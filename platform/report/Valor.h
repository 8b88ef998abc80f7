#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace torvex::report {

// Types of the formula language. Dates travel as day numbers from 30/12/1899
// (the engine's own serial), with the time as the fraction of the day.
enum class TipoValor { Nulo, Numero, Texto, Logico, Fecha, FechaHora };

// A value of a formula: a number, a text, a yes/no, a date or a date and time,
// or nothing (a database Null that the formula could not give a default to).
struct Valor {
    TipoValor tipo = TipoValor::Nulo;
    double numero = 0; // numbers, yes/no (0/1) and date serials
    QString texto;

    static Valor Numero(double n) { return {TipoValor::Numero, n, {}}; }
    static Valor Texto(const QString &t) { return {TipoValor::Texto, 0, t}; }
    static Valor Logico(bool b) { return {TipoValor::Logico, b ? 1.0 : 0.0, {}}; }
    static Valor Fecha(double serial) { return {TipoValor::Fecha, serial, {}}; }
    static Valor FechaHora(double serial) { return {TipoValor::FechaHora, serial, {}}; }

    bool nulo() const { return tipo == TipoValor::Nulo; }
    bool verdadero() const { return tipo == TipoValor::Logico && numero != 0; }
};

// True for the two date types, which compare with each other.
inline bool EsFecha(TipoValor t) { return t == TipoValor::Fecha || t == TipoValor::FechaHora; }

// The type's name as the error messages give it.
QString NombreTipo(TipoValor t);

// Day serials and calendar dates.
double SerialDeFecha(const QDate &d);
double SerialDeFechaHora(const QDateTime &dt);
QDate FechaDeSerial(double serial);
QDateTime FechaHoraDeSerial(double serial);

// A value read from a database field, as the formulas see it: a Null text
// is "", a Null number 0 and a Null yes/no false (the engine's "database
// Nulls to default"); dates keep their Null. Binary data is no formula value.
Valor ValorDeCampo(const QVariant &v, TipoValor tipo);

// Order of two values of comparable types: numbers and dates by value, texts
// in the files' Spanish order without regard to case; Null before anything.
int ComparaValores(const Valor &a, const Valor &b);

// How a value prints when a template shows it without a format of its own:
// numbers with two decimals and the session's separators when they have
// decimals, dates "dd/mm/yyyy".
QString TextoDeValor(const Valor &v);

} // namespace torvex::report
