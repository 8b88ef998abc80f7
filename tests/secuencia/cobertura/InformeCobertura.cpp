// Reads gcov's JSON (`gcov -t --json-format -b -m`, one document a line, on
// standard input) and writes the report of the branches of the money paths
// that done steps of the sequence check take: per file, taken of total, and
// every branch none takes, each with the entry of the list of what the check
// does not reach that names it. Fails (exit 1) for an unreached branch no
// entry names and for an entry that names none.
//
//   informe_cobertura --raiz DIR --rutas documents/,finance/,... --lista no-alcanzado.txt --informe cobertura.txt
//                     [--rehusados json]   (the same JSON of the counters of refused steps)

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

namespace {

struct Rama {
    QString fichero; // relative to the root
    int linea = 0;
    QString funcion; // demangled, without its parameters
    int indice = 0, ramas = 0;
    bool tomada = false;
    bool lineaEjecutada = false; // a branch left on a line that ran is one way of it not taken
    bool rehusada = false;       // taken by a step the engine refused
};

struct Entrada {
    int linea = 0; // in the list
    QString texto;
    QRegularExpression fichero, funcion, patron;
    QString razon;
    bool soloRehusadas = false; // the pattern `@rehusado`: what only refused steps take
    int nombra = 0;
};

// "*" any run of characters, slashes too; the rest as written.
QRegularExpression Comodin(const QString &glob)
{
    QStringList partes = glob.split(u'*');
    for (QString &p : partes)
        p = QRegularExpression::escape(p);
    return QRegularExpression(u'^' + partes.join(QStringLiteral(".*")) + u'$');
}

// "ns::Clase::Funcion(int) const" -> "ns::Clase::Funcion"; a lambda's or a
// local class's name stays its enclosing function's.
QString SinParametros(QString nombre)
{
    nombre.replace(QStringLiteral("(anonymous namespace)"), QStringLiteral("{anónimo}"));
    const qsizetype p = nombre.indexOf(u'(');
    return p < 0 ? nombre : nombre.left(p);
}

bool LeeLista(const QString &ruta, std::vector<Entrada> &entradas, QTextStream &err)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        err << "No se puede leer " << ruta << "\n";
        return false;
    }
    bool bien = true;
    int n = 0;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString linea = in.readLine();
        ++n;
        if (linea.trimmed().isEmpty() || linea.trimmed().startsWith(u'#'))
            continue;
        const QStringList campos = linea.split(QStringLiteral(" | "));
        if (campos.size() != 4 || campos[3].trimmed().isEmpty()) {
            err << ruta << ":" << n << ": se esperaba «fichero | función | patrón de la línea | razón»\n";
            bien = false;
            continue;
        }
        Entrada e;
        e.linea = n;
        e.texto = linea;
        e.fichero = Comodin(campos[0].trimmed());
        e.funcion = Comodin(campos[1].trimmed());
        const QString patron = campos[2].trimmed();
        e.soloRehusadas = patron == u"@rehusado";
        e.patron = QRegularExpression(patron == u"*" || e.soloRehusadas ? QString() : patron);
        e.razon = campos[3].trimmed();
        if (!e.patron.isValid()) {
            err << ruta << ":" << n << ": patrón no válido: " << e.patron.errorString() << "\n";
            bien = false;
            continue;
        }
        entradas.push_back(std::move(e));
    }
    return bien;
}

class Fuentes {
public:
    explicit Fuentes(QString raiz) : raiz_(std::move(raiz)) {}
    QString Linea(const QString &fichero, int n)
    {
        auto it = lineas_.find(fichero);
        if (it == lineas_.end()) {
            QStringList texto;
            QFile f(raiz_ + u'/' + fichero);
            if (f.open(QIODevice::ReadOnly | QIODevice::Text))
                texto = QString::fromUtf8(f.readAll()).split(u'\n');
            it = lineas_.insert(fichero, texto);
        }
        return n >= 1 && n <= it->size() ? it->at(n - 1).trimmed() : QString();
    }
    // What an entry's pattern reads: the line, after the line before it when
    // this one goes on with a condition that one left open (`a &&` over
    // `b;`, `c ? d` over `: e;`), whose branch this line holds.
    QString Condicion(const QString &fichero, int n)
    {
        const QString antes = Linea(fichero, n - 1), linea = Linea(fichero, n);
        const bool sigue = antes.endsWith(QLatin1String("&&")) || antes.endsWith(QLatin1String("||")) ||
                           antes.endsWith(u'?') ||
                           (linea.startsWith(u':') && !linea.startsWith(QLatin1String("::")) && antes.contains(u'?'));
        return sigue ? antes + u' ' + linea : linea;
    }

private:
    QString raiz_;
    QHash<QString, QStringList> lineas_;
};

// Adds one gcov JSON stream's branches to `ramas`: those of done steps, or
// (`deRehusados`) of refused ones.
bool LeeGcov(QFile &entrada, const QString &raiz, const QStringList &rutas, bool deRehusados,
             std::map<std::tuple<QString, int, QString, int>, Rama> &ramas, QTextStream &err)
{
    while (!entrada.atEnd()) {
        const QByteArray linea = entrada.readLine();
        if (linea.trimmed().isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(linea, &error);
        if (doc.isNull()) {
            err << "JSON de gcov no válido: " << error.errorString() << "\n";
            return false;
        }
        for (const QJsonValue &vf : doc.object().value(u"files").toArray()) {
            const QJsonObject f = vf.toObject();
            QString fichero = f.value(u"file").toString();
            if (fichero.startsWith(raiz))
                fichero = fichero.mid(raiz.size());
            if (!std::any_of(rutas.begin(), rutas.end(), [&](const QString &r) { return fichero.startsWith(r); }))
                continue;
            QHash<QString, QString> nombres;
            for (const QJsonValue &vfn : f.value(u"functions").toArray()) {
                const QJsonObject fn = vfn.toObject();
                nombres.insert(fn.value(u"name").toString(), SinParametros(fn.value(u"demangled_name").toString()));
            }
            for (const QJsonValue &vl : f.value(u"lines").toArray()) {
                const QJsonObject l = vl.toObject();
                const QJsonArray bs = l.value(u"branches").toArray();
                const int n = l.value(u"line_number").toInt();
                const QString mangled = l.value(u"function_name").toString();
                const QString funcion = nombres.value(mangled, mangled);
                // A throw's branch is the exception's way out, which no step is meant to take.
                int total = 0;
                for (const QJsonValue &vb : bs)
                    total += vb.toObject().value(u"throw").toBool() ? 0 : 1;
                int indice = 0;
                for (const QJsonValue &vb : bs) {
                    const QJsonObject b = vb.toObject();
                    if (b.value(u"throw").toBool())
                        continue;
                    Rama &r = ramas[{fichero, n, mangled, indice}];
                    r.fichero = fichero;
                    r.linea = n;
                    r.funcion = funcion;
                    r.indice = ++indice;
                    r.ramas = total;
                    const bool tomada = b.value(u"count").toDouble() > 0;
                    if (deRehusados) {
                        r.rehusada = r.rehusada || tomada;
                    } else {
                        r.tomada = r.tomada || tomada;
                        r.lineaEjecutada = r.lineaEjecutada || l.value(u"count").toDouble() > 0;
                    }
                }
            }
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr), out(stdout);
    QString raiz, lista, informe, rehusados;
    QStringList rutas;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--raiz")
            raiz = args[i + 1];
        else if (args[i] == u"--rutas")
            rutas = args[i + 1].split(u',', Qt::SkipEmptyParts);
        else if (args[i] == u"--lista")
            lista = args[i + 1];
        else if (args[i] == u"--informe")
            informe = args[i + 1];
        else if (args[i] == u"--rehusados")
            rehusados = args[i + 1];
    }
    if (raiz.isEmpty() || rutas.isEmpty() || lista.isEmpty() || informe.isEmpty()) {
        err << "Uso: informe_cobertura --raiz DIR --rutas a/,b/ --lista FICHERO --informe FICHERO [--rehusados JSON] < json de gcov\n";
        return 2;
    }
    if (!raiz.endsWith(u'/'))
        raiz += u'/';

    // One branch may come from several objects (an inline function of a
    // header, in each one that uses it): taken when any copy took it.
    std::map<std::tuple<QString, int, QString, int>, Rama> ramas;
    QFile entrada;
    entrada.open(stdin, QIODevice::ReadOnly);
    if (!LeeGcov(entrada, raiz, rutas, false, ramas, err))
        return 2;
    if (!rehusados.isEmpty()) {
        QFile f(rehusados);
        if (!f.open(QIODevice::ReadOnly) || !LeeGcov(f, raiz, rutas, true, ramas, err)) {
            err << "No se pueden leer los contadores de los pasos rehusados de " << rehusados << "\n";
            return 2;
        }
    }

    std::vector<Entrada> entradas;
    if (!LeeLista(lista, entradas, err))
        return 2;

    Fuentes fuentes(raiz);
    struct PorFichero {
        int tomadas = 0, total = 0;
    };
    QMap<QString, PorFichero> porFichero;
    QStringList noAlcanzadas, sinRazon;
    QMap<QString, int> sinRazonPorFuncion;
    int tomadas = 0, nombradas = 0, deRehusados = 0;
    for (const auto &[clave, r] : ramas) {
        PorFichero &pf = porFichero[r.fichero];
        ++pf.total;
        if (r.tomada) {
            ++pf.tomadas;
            ++tomadas;
            continue;
        }
        deRehusados += r.rehusada ? 1 : 0;
        const QString texto = fuentes.Linea(r.fichero, r.linea);
        const QString condicion = fuentes.Condicion(r.fichero, r.linea);
        Entrada *quien = nullptr;
        for (Entrada &e : entradas) {
            if ((!e.soloRehusadas || r.rehusada) && e.fichero.match(r.fichero).hasMatch() &&
                e.funcion.match(r.funcion).hasMatch() && e.patron.match(condicion).hasMatch()) {
                quien = &e;
                break;
            }
        }
        const QString dicha = QStringLiteral("%1:%2: %3: rama %4 de %5%6: %7")
                                  .arg(r.fichero)
                                  .arg(r.linea)
                                  .arg(r.funcion)
                                  .arg(r.indice)
                                  .arg(r.ramas)
                                  .arg((r.lineaEjecutada ? QString() : QStringLiteral(" (línea sin ejecutar)")) +
                                       (r.rehusada ? QStringLiteral(" (la toma un paso rehusado)") : QString()))
                                  .arg(texto);
        if (quien) {
            ++quien->nombra;
            ++nombradas;
            noAlcanzadas << dicha + QStringLiteral("   [lista:%1]").arg(quien->linea);
        } else {
            noAlcanzadas << dicha + QStringLiteral("   [SIN RAZÓN]");
            sinRazon << dicha;
            ++sinRazonPorFuncion[r.fichero + QStringLiteral(": ") + r.funcion];
        }
    }
    QStringList caducas;
    for (const Entrada &e : entradas)
        if (e.nombra == 0)
            caducas << QStringLiteral("%1:%2: %3").arg(lista).arg(e.linea).arg(e.texto);

    const int total = int(ramas.size());
    auto porCiento = [](int a, int b) { return b == 0 ? QStringLiteral("-") : QString::number(100.0 * a / b, 'f', 1); };
    const QString resumen =
        QStringLiteral("Ramas de las rutas del dinero que toma un paso hecho: %1 de %2 (%3 %); sin tomar %4 "
                       "(%8 de ellas solo en pasos rehusados), "
                       "%5 con su razón en la lista, %6 sin ella; entradas de la lista que ya no nombran nada: %7")
            .arg(tomadas)
            .arg(total)
            .arg(porCiento(tomadas, total))
            .arg(total - tomadas)
            .arg(nombradas)
            .arg(sinRazon.size())
            .arg(caducas.size())
            .arg(deRehusados);

    QFile fi(informe);
    if (!fi.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        err << "No se puede escribir " << informe << "\n";
        return 2;
    }
    QTextStream inf(&fi);
    inf << resumen << "\n\n== Por fichero: ramas tomadas / total ==\n";
    for (auto it = porFichero.cbegin(); it != porFichero.cend(); ++it)
        inf << it.key() << "  " << it->tomadas << "/" << it->total << "  " << porCiento(it->tomadas, it->total)
            << " %\n";
    inf << "\n== Sin razón en la lista, por función: ramas ==\n";
    for (auto it = sinRazonPorFuncion.cbegin(); it != sinRazonPorFuncion.cend(); ++it)
        inf << it.key() << "  " << it.value() << "\n";
    inf << "\n== Entradas de la lista que ya no nombran nada ==\n";
    for (const QString &c : caducas)
        inf << c << "\n";
    inf << "\n== Ramas que no toma ningún paso hecho ==\n";
    for (const QString &n : noAlcanzadas)
        inf << n << "\n";
    inf.flush();

    out << resumen << "\n";
    constexpr int muestra = 20;
    for (qsizetype i = 0; i < sinRazon.size() && i < muestra; ++i)
        out << "  sin razón: " << sinRazon[i] << "\n";
    if (sinRazon.size() > muestra)
        out << "  ... y " << sinRazon.size() - muestra << " más en " << informe << "\n";
    for (const QString &c : caducas)
        out << "  ya no nombra nada: " << c << "\n";
    return sinRazon.isEmpty() && caducas.isEmpty() ? 0 : 1;
}
