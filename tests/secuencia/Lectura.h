#pragma once

// How the book-keeper reads what is stored and rounds what it works out:
// plain queries over the company's files (the open ones, else read from
// disk), and the one rounding rule of its own.

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QDate>
#include <QString>

#include <optional>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace torvex::secuencia {

// An amount to the cent, half away from zero on its decimal form of 15
// significant digits (1.005 is 1.01): the company's rounding, worked out
// here on the digits rather than taken from the engine.
qint64 Centimos(double euros);
// The same rule to any count of decimals, as a number.
double Redondea(double v, int decimales);
QString Euros(qint64 centimos);
// An amount as a window or a listing shows it ("1.234,50", "29,15"; a blank
// is nothing), in cents.
qint64 CentimosLeidos(const QString &texto);
// A figure as a box shows it: "1.234,5" or "791,842105263158"; a blank is 0,
// what is no figure nothing.
std::optional<qint64> CentimosDeCaja(const QString &texto);
// A text that opens a sentence: its first letter in capitals.
QString Mayuscula(const QString &texto);
QString Unidades(double u);

bool Abierta(const dao::DatabaseRef &b);

// Each row of a query, as the engine gives it; nothing from a file not open.
void Filas(const dao::DatabaseRef &base, const QString &sql, const std::function<void(dao::Recordset &)> &cadaUna,
           const dao::Params &p = {});

QString Texto(const QVariant &v);
// An account or a code stored as a number or as text.
QString Cuenta(const QVariant &v);
double Numero(const QVariant &v);
// A date stored as "dd/mm/yyyy" text or as a date.
QDate Fecha(const QVariant &v);

// A file of the company: the one open in this process, else the file on
// disk read apart (another year's, or one another program keeps). Nothing
// when it does not exist.
void DeFichero(const dao::DatabaseRef &enUso, const QString &nombre,
               const std::function<void(const dao::DatabaseRef &)> &lee);

// While one lives nothing is written (the books are checked and taken
// after a step, before the next): what is read of the files under one key
// is read once, and every reading of it gets that.
class MismoMomento
{
public:
    MismoMomento();
    ~MismoMomento();
    MismoMomento(const MismoMomento &) = delete;
    MismoMomento &operator=(const MismoMomento &) = delete;

    static bool EnMarcha();
    // What was read under the key while it stands; empty when nothing was.
    static std::shared_ptr<void> &Leido(const QString &clave);
};

// What `lee` gives, read once under `clave` while a MismoMomento lives.
template <typename T>
T DelMomento(const QString &clave, const std::function<T()> &lee)
{
    if (!MismoMomento::EnMarcha())
        return lee();
    std::shared_ptr<void> &p = MismoMomento::Leido(clave);
    if (!p)
        p = std::make_shared<T>(lee());
    return *static_cast<const T *>(p.get());
}

// The years the company has files of, from its journals' names, in order.
QStringList Ejercicios();
QString EjercicioAbierto();

// The file of a kind for a year: "Facturas" and "2026" give "Facturas2026.MDB"
// as the company names it.
QString FicheroDelAno(const QString &raiz, const QString &ejercicio);

} // namespace torvex::secuencia
