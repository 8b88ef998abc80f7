/*
 * Turns what the sequence checks read, from database fields and from text on windows, into values
 * that compare exactly: money as whole cents, dates, trimmed text. Money goes through one decimal
 * rounding, so amounts from different sources meet on the same cent. Rows are read through a
 * database already open or one opened read-only for the call. While a MismoMomento object lives,
 * readings can be kept under a key and shared; they are dropped with the last one.
 */
#include "secuencia/Lectura.h"

#include "data/ModuloFichero.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/RutaEjercicio.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Workspace.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace torvex::secuencia {

namespace {

// The decimal digits of |v| to 15 significant places and the power of ten
// of the first: 1.005 gives 100500000000000 and 0.
struct Digitos {
    qint64 cifras = 0;
    int exponente = 0;
};

// Printing to 15 significant digits absorbs binary error: 1.005 is stored slightly below that
// value, yet prints as 1.00500000000000e+00, so its half cent still rounds up.
Digitos digitos(double v)
{
    char texto[40];
    std::snprintf(texto, sizeof texto, "%.14e", std::abs(v));
    Digitos d;
    const char *e = std::strchr(texto, 'e');
    d.exponente = e ? std::atoi(e + 1) : 0;
    for (const char *c = texto; c != e && *c; ++c)
        if (*c >= '0' && *c <= '9')
            d.cifras = d.cifras * 10 + (*c - '0');
    return d;
}

// |v| × 10^decimales rounded half up on those digits.
qint64 escalado(double v, int decimales)
{
    if (!std::isfinite(v) || v == 0)
        return 0;
    const Digitos d = digitos(v);
    // cifras × 10^(exponente − 14 + decimales) is the scaled value.
    const int potencia = d.exponente - 14 + decimales;
    if (potencia >= 0) {
        qint64 r = d.cifras;
        for (int i = 0; i < potencia; ++i)
            r *= 10;
        return r;
    }
    // The digits stay below 10^15, so dividing by 10^16 or more leaves under 0.1, which rounds to
    // zero.
    if (-potencia > 15)
        return 0;
    qint64 divisor = 1;
    // Starts at 1 to stop one power short, keeping the first dropped digit. For 1.005 to 2
    // decimals potencia is -12, the divisor 10^11 and the quotient 1005: 100, plus one for the 5,
    // gives 101.
    for (int i = 1; i < -potencia; ++i)
        divisor *= 10;
    const qint64 hastaElPrimero = d.cifras / divisor; // the kept digits and the first dropped
    return hastaElPrimero / 10 + (hastaElPrimero % 10 >= 5 ? 1 : 0);
}

} // namespace

// The sign goes back on after rounding, so halves move away from zero: -1.005 gives -101.
qint64 Centimos(double euros)
{
    const qint64 c = escalado(euros, 2);
    return euros < 0 ? -c : c;
}

double Redondea(double v, int decimales)
{
    // One division, so that the figure is the double nearest its decimals.
    double potencia = 1;
    for (int i = 0; i < decimales; ++i)
        potencia *= 10;
    const double r = double(escalado(v, decimales)) / potencia;
    return v < 0 ? -r : r;
}

QString Euros(qint64 c)
{
    // The sign is written apart because -50 / 100 is 0 and would lose it; -50 gives "-0,50".
    return QStringLiteral("%1%2,%3")
        .arg(c < 0 ? QStringLiteral("-") : QString())
        .arg(std::llabs(c) / 100)
        .arg(std::llabs(c) % 100, 2, 10, QLatin1Char('0'));
}

// "1.234,56" gives 123456, but "1.234" has no comma, so its point is decimal and it gives 123.
// Unreadable text gives 0.
qint64 CentimosLeidos(const QString &texto)
{
    QString t = texto.trimmed();
    // With a decimal comma, a point only groups thousands.
    if (t.contains(u','))
        t.remove(u'.').replace(u',', u'.');
    return Centimos(t.toDouble());
}

// Here a point always groups thousands: "1.234" gives 123400. An empty box counts as zero, while
// unreadable text gives nullopt, so the caller can tell them apart.
std::optional<qint64> CentimosDeCaja(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    t.remove(u'.').replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<qint64>(Centimos(v)) : std::nullopt;
}

QString Mayuscula(const QString &texto)
{
    return texto.isEmpty() ? texto : texto.left(1).toUpper() + texto.mid(1);
}

QString Unidades(double u) { return QString::number(u, 'f', 3); }

bool Abierta(const dao::DatabaseRef &b) { return b.isSet() && b->isOpen(); }

// With the database unset or closed, cadaUna is never called. The loop does the moving, and the
// recordset is closed at the end, so cadaUna must copy out what it needs.
void Filas(const dao::DatabaseRef &base, const QString &sql, const std::function<void(dao::Recordset &)> &cadaUna,
           const dao::Params &p)
{
    if (!Abierta(base))
        return;
    dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
    for (; !rs->eof(); rs->MoveNext())
        cadaUna(*rs);
    rs->Close();
}

QString Texto(const QVariant &v) { return v.toString().trimmed(); }

// An account held as a double is written as a whole number, without decimals or exponent, so it
// matches the same account held as text.
QString Cuenta(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double)
        return QString::number(qint64(std::llround(v.toDouble())));
    return Texto(v);
}

double Numero(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed();
        // Text may carry a decimal comma or point but no thousands separators: "12,5" gives 12.5.
        t.replace(u',', u'.');
        return t.toDouble();
    }
    return v.toDouble();
}

QDate Fecha(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate();
    return QDate::fromString(Texto(v), QStringLiteral("dd/MM/yyyy"));
}

// If the file does not exist, lee is not called and the caller's results stay as they were. A
// database opened here is closed on return, so lee must not keep it for later.
void DeFichero(const dao::DatabaseRef &enUso, const QString &nombre,
               const std::function<void(const dao::DatabaseRef &)> &lee)
{
    if (Abierta(enUso)) {
        lee(enUso);
        return;
    }
    const QString ruta = dao::DBEngine::resolvePath(data::RutaEmpresa(nombre));
    if (!QFileInfo::exists(ruta))
        return;
    const dao::DatabaseRef propia = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
    lee(propia);
    propia->Close();
}

namespace {
struct Momento {
    int vivos = 0;
    std::map<QString, std::shared_ptr<void>> leidos;
};
Momento &momento()
{
    static Momento m;
    return m;
}
} // namespace

MismoMomento::MismoMomento() { ++momento().vivos; }

MismoMomento::~MismoMomento()
{
    // Objects may nest; only the end of the outermost clears the readings, so inner ones share
    // them.
    if (--momento().vivos == 0)
        momento().leidos.clear();
}

bool MismoMomento::EnMarcha() { return momento().vivos > 0; }

// A new key yields an empty pointer for the caller to fill. The type is erased, so each key must
// be read back as the type stored under it.
std::shared_ptr<void> &MismoMomento::Leido(const QString &clave) { return momento().leidos[clave]; }

QStringList Ejercicios()
{
    QStringList out;
    const QString raiz = QStringLiteral("apuntes del ejercicio");
    for (const QString &f : QDir(sesion().CarpetaEmpresa).entryList(QDir::Files, QDir::Name)) {
        const QString n = f.toLower();
        // The 8 extra characters are a four-character year and ".mdb", which rules out names with
        // anything more between them.
        if (n.startsWith(raiz) && n.endsWith(QLatin1String(".mdb")) && n.size() == raiz.size() + 8)
            out << n.mid(raiz.size(), 4);
    }
    out.sort();
    return out;
}

QString EjercicioAbierto() { return sesion().EjercicioActivo.trimmed(); }

QString FicheroDelAno(const QString &raiz, const QString &ejercicio)
{
    const std::optional<QString> ruta = data::RutaAnual(raiz, ejercicio, QStringLiteral(".MDB"));
    return ruta ? QFileInfo(dao::DBEngine::resolvePath(*ruta)).fileName() : QString();
}

} // namespace torvex::secuencia
