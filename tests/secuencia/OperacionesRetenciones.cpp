// The rents' withholding returns as the office files them: form 115 for a
// quarter and form 180 for the year, each opened from the menus, worked out,
// saved and printed on its pre-printed form through the printer's port.
// What each window shows, stores and prints is held to what the check's own
// purchase invoices of the landlords withhold.

#include "secuencia/Impuestos.h"
#include "secuencia/Operaciones.h"
#include "secuencia/Retenciones.h"

#include "data/companias/Modelo115.h"
#include "data/companias/Modelo180.h"
#include "data/companias/Proveedores.h"
#include "data/empresa/TiposIva.h"
#include "finance/retenciones/Declaracion115.h"
#include "finance/retenciones/M115.h"
#include "finance/retenciones/MOD180.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/devices/PuertoImpresora.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryValue.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Documentos.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/TestEnv.h"
#include "support/VentanasDePrueba.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <cmath>
#include <map>
#include <set>

namespace torvex::secuencia {

namespace {

struct Retenido {
    std::set<QString> quienes;
    qint64 retenido = 0;
};

// What the landlords' purchase invoices withhold, by quarter and by the
// landlord's tax number, and the rate the forms gross the rent up at (code
// 19, else 20). The landlords are the suppliers withheld at rows 19 or 20.
struct Alquileres {
    std::map<int, Retenido> trimestres;
    std::map<QString, Retenido> anuales;
    std::optional<double> tasa;

    Alquileres()
    {
        const Libro libro = LeeLibro();
        std::map<QString, QString> arrendadores = Arrendadores();
        for (const DocumentoGuardado &d : libro.documentos) {
            if (d.tipo != QLatin1String("CFAC") || !arrendadores.count(d.tercero))
                continue;
            const qint64 irpf = std::llabs(libro.CifrasDe(d).irpf);
            if (irpf == 0 || !d.fecha.isValid())
                continue;
            for (Retenido *x : {&trimestres[(d.fecha.month() - 1) / 3 + 1], &anuales[arrendadores[d.tercero]]}) {
                x->quienes.insert(d.tercero);
                x->retenido += irpf;
            }
        }
        Filas(data::BaseTiposIva,
              QStringLiteral("SELECT CodiIVA, TipoIVA FROM IVATAB WHERE CodiIVA IN ('19', '20') ORDER BY CodiIVA"),
              [&](dao::Recordset &r) {
                  if (!tasa)
                      tasa = Numero(r.value(1));
              });
    }
    // The forms take the withholding off the journal and gross it up.
    qint64 Declarado(qint64 retenido) const
    {
        return tasa && *tasa != 0 ? Centimos(double(retenido) * 100 / *tasa / 100) : qint64(0);
    }
};

// A whole number as the pre-printed forms print it: the cents dropped.
qint64 Entero(qint64 centimos) { return centimos / 100; }

// An amount in its box of form 180's paper: whole euros, and blanks when
// that leaves nothing (0,73 withheld prints no figure, as 0 does).
QString EnCasilla(qint64 centimos)
{
    return Entero(centimos) == 0 ? QString() : QString::number(Entero(centimos));
}

// The port the current printer prints through, behind a file of the step's
// own while it lives; the installation's settings as they were after.
class PuertoDePrueba
{
public:
    PuertoDePrueba()
        : carpeta_(test::freshDir(QStringLiteral("retenciones"))),
          impresoras_({QStringLiteral("Oficina")}, carpeta_)
    {
        ruta = QDir(carpeta_).filePath(QStringLiteral("modelo.prn"));
        impresora_ = report::ImpresoraActual();
        pon(devices::PuertoImpresora::ClaveImpresoras, impresora_, QStringLiteral("LPT3"));
        pon(devices::PuertoImpresora::ClavePuertos, QStringLiteral("LPT3"), ruta);
    }
    ~PuertoDePrueba()
    {
        for (auto it = antes_.rbegin(); it != antes_.rend(); ++it)
            RegistryKey::create(Hive::LocalMachine, it->clave).setValue(it->nombre, it->valor);
        QDir(carpeta_).removeRecursively();
    }
    PuertoDePrueba(const PuertoDePrueba &) = delete;
    PuertoDePrueba &operator=(const PuertoDePrueba &) = delete;

    // What was printed since the last call, its lines.
    QStringList Lineas()
    {
        QFile f(ruta);
        QStringList l;
        if (f.open(QIODevice::ReadOnly))
            l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        f.close();
        QFile::remove(ruta);
        return l;
    }
    QString ruta;

private:
    struct Antes {
        QString clave, nombre;
        RegistryValue valor;
    };
    void pon(const QString &clave, const QString &nombre, const QString &valor)
    {
        const RegistryKey k = RegistryKey::create(Hive::LocalMachine, clave);
        RegistryValue v = RegistryValue::fromText(QString());
        k.queryValue(nombre, v);
        antes_.push_back({clave, nombre, v});
        k.setValue(nombre, RegistryValue::fromText(valor));
    }
    QString carpeta_;
    report::ImpresorasPrueba impresoras_;
    QString impresora_;
    std::vector<Antes> antes_;
};

// The quarter's stored return: landlords, rent, withholding, total (cents).
std::optional<std::array<qint64, 4>> guardado115(const QString &periodo)
{
    std::optional<std::array<qint64, 4>> v;
    Filas(data::BaseModelo115,
          QStringLiteral("SELECT ARR115, IAR115, RET115, TOT115 FROM MODEL115 WHERE TRIM(EMPRES115) = ? AND "
                         "TRIM(PERIO115) = ?"),
          [&](dao::Recordset &r) {
              v = std::array<qint64, 4>{std::llround(Numero(r.value(0))), Centimos(Numero(r.value(1))),
                                        Centimos(Numero(r.value(2))), Centimos(Numero(r.value(3)))};
          },
          dao::Params{sesion().EmpresaActiva.trimmed(), periodo});
    return v;
}

// Impuestos → Modelo 115 for a quarter of the year up to today's: the
// quarter chosen in its list, Calcular, its boxes read; Grabar, the stored
// return read back; the quarter chosen again and "Imprimir en...", which
// stores it once more and prints it on the form, whose amounts are read off
// the paper (whole euros, as the form takes them).
Resultado modelo115(Contexto &c)
{
    c.escritorio.Recoge();
    const int t = c.Entre(QStringLiteral("trimestre"), 1, (c.dia.month() - 1) / 3 + 1);
    const QString periodo = QStringLiteral("%1T").arg(t);
    const Alquileres a;
    static const Retenido ninguno;
    const Retenido &r = a.trimestres.count(t) ? a.trimestres.at(t) : ninguno;
    const qint64 alquiler = a.Declarado(r.retenido);
    const qint64 cuantos = qint64(r.quienes.size());
    if (r.retenido != 0)
        c.Camino(QStringLiteral("modelo 115 de un trimestre con alquileres"));
    c.Cuenta(QStringLiteral("modelo 115 del %1: %2 arrendadores, alquileres %3, retenciones %4")
                 .arg(periodo, QString::number(cuantos), Euros(alquiler), Euros(r.retenido)));
    {
        // The window asks, for the quarter it opens on, whether to work out
        // again a return stored before: it is.
        finance::Declaracion115 d;
        d.Periodo = QStringLiteral("%1T").arg((torvex::Hoy().month() - 1) / 3 + 1);
        if (d.Guardada())
            c.usuario.Responde(QStringLiteral("previamente grabada"), ui::vbYes);
    }
    PuertoDePrueba puerto;
    QStringList vistas, impresas;
    std::optional<std::array<qint64, 4>> grabado, reimpreso;
    bool elegido = false;
    test::CuandoAparezca<finance::M115>("M115", [&](finance::M115 *w) {
        ui::CommandBarTool *periodos = w->Menu()->Tools(QStringLiteral("Combo1"));
        periodos->setListIndex(t - 1);
        if (w->Periodo() != periodo)
            w->EligePeriodo(periodos->Text());
        elegido = w->Periodo() == periodo;
        if (elegido) {
            w->Comando(QStringLiteral("Calcular"));
            for (const char *k : {"Text3", "Text2", "Text1", "Text12", "Text7"})
                vistas << w->Caja(QString::fromLatin1(k))->text().trimmed();
            w->Comando(QStringLiteral("Grabar"));
            grabado = guardado115(periodo);
            w->EligePeriodo(periodo);
            w->ClicImprimir(QStringLiteral("Imprimir"));
            reimpreso = guardado115(periodo);
            impresas = puerto.Lineas();
        }
        w->Comando(QStringLiteral("Salir"));
    });
    c.escritorio.Menu("M8011");
    c.escritorio.Recoge();
    if (!elegido)
        return Resultado::Rechazado;
    // Landlords, rent, withholding, to deduct, to pay.
    const qint64 esperado[] = {cuantos * 100, alquiler, r.retenido, 0, r.retenido};
    static const char *const nombres[] = {"arrendadores", "alquileres", "retenciones", "a deducir", "a ingresar"};
    QStringList mal;
    for (int i = 0; i < 5; ++i) {
        // A count reads as its hundredths: "2" is 2,00.
        const std::optional<qint64> v = CentimosDeCaja(vistas.value(i));
        if (!v || *v != esperado[i])
            mal << QStringLiteral("%1 «%2» (las facturas dan %3)")
                       .arg(QLatin1String(nombres[i]), vistas.value(i),
                            i == 0 ? QString::number(cuantos) : Euros(esperado[i]));
    }
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("modelo-115-ventana"),
                QStringLiteral("El modelo 115 del %1 muestra %2").arg(periodo, mal.join(QStringLiteral(", "))));
    const std::array<qint64, 4> debe{cuantos, alquiler, r.retenido, r.retenido};
    for (const auto &[como, g] : {std::pair{QStringLiteral("grabado"), grabado},
                                  std::pair{QStringLiteral("grabado al imprimir"), reimpreso}})
        if (g != debe)
            c.Falla(QStringLiteral("modelo-115-ventana"),
                    g ? QStringLiteral("El modelo 115 del %1 %2 guarda %3 arrendadores, alquileres %4, retenciones %5 y "
                                       "total %6; las facturas dan %7, %8, %9 y %9")
                            .arg(periodo, como, QString::number((*g)[0]), Euros((*g)[1]), Euros((*g)[2]),
                                 Euros((*g)[3]), QString::number(cuantos), Euros(alquiler))
                            .arg(Euros(r.retenido))
                      : QStringLiteral("El modelo 115 del %1 %2 no se ha guardado").arg(periodo, como));
    // The form's boxes on the paper: landlords, rent, withholding, total,
    // each on its line, blank for zero.
    const auto impreso = [&](int linea) {
        const QString x = impresas.value(linea).trimmed();
        return x.isEmpty() ? qint64(0) : x.toLongLong();
    };
    const int lineas[] = {28, 30, 32, 44};
    const qint64 enPapel[] = {cuantos, Entero(alquiler), Entero(r.retenido), Entero(r.retenido)};
    QStringList papel;
    for (int i = 0; i < 4; ++i)
        if (impresas.size() < 72 || impreso(lineas[i]) != enPapel[i])
            papel << QStringLiteral("línea %1 «%2» (las facturas dan %3)")
                         .arg(lineas[i] + 1)
                         .arg(impresas.value(lineas[i]).trimmed(), QString::number(enPapel[i]));
    if (!papel.isEmpty())
        c.Falla(QStringLiteral("modelo-115-ventana"),
                QStringLiteral("El modelo 115 del %1 impreso (%2 líneas): %3")
                    .arg(periodo, QString::number(impresas.size()), papel.join(QStringLiteral(", "))));
    return Resultado::Hecho;
}

// Impuestos → Modelo 180: "Apuntes" (the year's landlords off the journal),
// each landlord's line and the totals the window shows; "Grabar", the cover
// as stored read back; "Carátula" and "Interiores" printed on the forms, the
// landlords' lines and totals read off the paper.
Resultado modelo180(Contexto &c)
{
    c.escritorio.Recoge();
    const Alquileres a;
    qint64 alquiler = 0, retenido = 0, cuantos = 0;
    for (const auto &[nif, s] : a.anuales) {
        alquiler += a.Declarado(s.retenido);
        retenido += s.retenido;
        cuantos += s.retenido != 0;
    }
    if (cuantos > 0)
        c.Camino(QStringLiteral("modelo 180 del año con alquileres"));
    c.Cuenta(QStringLiteral("modelo 180 de %1: %2 arrendadores, alquileres %3, retenciones %4")
                 .arg(EjercicioAbierto(), QString::number(cuantos), Euros(alquiler), Euros(retenido)));
    PuertoDePrueba puerto;
    QStringList filas, totales, caratula, interiores;
    std::optional<std::array<qint64, 3>> cubierta;
    bool leido = false;
    test::CuandoAparezca<finance::MOD180>("MOD180", [&](finance::MOD180 *w) {
        w->Comando(QStringLiteral("Apuntes"));
        leido = true;
        for (int f = 1; f < w->Grid1()->Rows(); ++f)
            if (!w->Grid1()->TextMatrix(f, 0).trimmed().isEmpty())
                filas << QStringLiteral("%1|%2|%3").arg(w->Grid1()->TextMatrix(f, 1).trimmed(),
                                                        w->Grid1()->TextMatrix(f, 3).trimmed(),
                                                        w->Grid1()->TextMatrix(f, 4).trimmed());
        for (const char *k : {"Text3", "Text5", "Text6"})
            totales << w->Caja(QString::fromLatin1(k))->text().trimmed();
        w->Comando(QStringLiteral("Grabar"));
        Filas(data::BaseModelo180,
              QStringLiteral("SELECT CAB180TARR, CAB180REND, CAB180RETE FROM M180CAB WHERE TRIM(CAB180ACTIVA) = ?"),
              [&](dao::Recordset &r) {
                  cubierta = std::array<qint64, 3>{std::llround(Numero(r.value(0))), Centimos(Numero(r.value(1))),
                                                   Centimos(Numero(r.value(2)))};
              },
              dao::Params{sesion().EmpresaActiva.trimmed()});
        w->Comando(QStringLiteral("Caratula"));
        caratula = puerto.Lineas();
        if (cuantos > 0) {
            w->Comando(QStringLiteral("Interiores"));
            interiores = puerto.Lineas();
        }
        w->Comando(QStringLiteral("Salir"));
    });
    // An empty year's "Interiores" says there is nothing to print.
    c.escritorio.Menu("M8012");
    c.escritorio.Recoge();
    if (!leido)
        return Resultado::Rechazado;
    QStringList mal;
    std::set<QString> vistos;
    for (const QString &f : filas) {
        const QStringList x = f.split(u'|');
        vistos.insert(x[0]);
        const auto s = a.anuales.find(x[0]);
        const qint64 ret = s == a.anuales.end() ? 0 : s->second.retenido;
        if (CentimosDeCaja(x[1]) != a.Declarado(ret) || CentimosDeCaja(x[2]) != ret)
            mal << QStringLiteral("el arrendador %1 sale con alquileres %2 y retenciones %3 (sus facturas: %4 y %5)")
                       .arg(x[0], x[1], x[2], Euros(a.Declarado(ret)), Euros(ret));
    }
    for (const auto &[nif, s] : a.anuales)
        if (s.retenido != 0 && !vistos.count(nif))
            mal << QStringLiteral("el arrendador %1 no sale, y sus facturas retienen %2").arg(nif, Euros(s.retenido));
    if (CentimosDeCaja(totales.value(0)) != cuantos * 100 || CentimosDeCaja(totales.value(1)) != alquiler ||
        CentimosDeCaja(totales.value(2)) != retenido)
        mal << QStringLiteral("el resumen dice %1 arrendadores, alquileres %2 y retenciones %3 (las facturas: %4, %5 y %6)")
                   .arg(totales.value(0), totales.value(1), totales.value(2), QString::number(cuantos), Euros(alquiler),
                        Euros(retenido));
    if (cubierta != std::array<qint64, 3>{cuantos, alquiler, retenido})
        mal << (cubierta ? QStringLiteral("la carátula grabada guarda %1 arrendadores, %2 y %3")
                               .arg(QString::number((*cubierta)[0]), Euros((*cubierta)[1]), Euros((*cubierta)[2]))
                         : QStringLiteral("la carátula no se ha grabado"));
    // The cover's totals, each right-aligned in its box: landlords on line
    // 34, rent and withholding on 37 (columns 18-39 and 52-73, the line
    // ending there).
    const QString lineaTotales = caratula.value(36);
    const QStringList enCaratula{lineaTotales.mid(17, 22).trimmed(), lineaTotales.mid(51, 22).trimmed()};
    const qint64 cuantosImpresos = caratula.value(33).trimmed().toLongLong();
    const QString totalesDebidos = QString(17, u' ') + EnCasilla(alquiler).rightJustified(22, u' ') +
                                   QString(12, u' ') + EnCasilla(retenido).rightJustified(22, u' ');
    if (caratula.size() < 72 || cuantosImpresos != cuantos || lineaTotales != totalesDebidos)
        mal << QStringLiteral("la carátula impresa dice %1 arrendadores, alquileres «%2» y retenciones «%3», su línea "
                              "37 «%4» (las facturas: «%5» y «%6», hasta las columnas 39 y 73)")
                   .arg(caratula.value(33).trimmed(), enCaratula.value(0), enCaratula.value(1), lineaTotales,
                        EnCasilla(alquiler), EnCasilla(retenido));
    if (cuantos > 0) {
        // Each landlord's block is 7 lines from line 15 of its sheet; its
        // third holds the NIF (columns 6-19), the rent (29-42), the
        // withholding (44-57) and the year (from 58). The key's totals are
        // on the 64th line of its last sheet.
        struct Impreso {
            QString alquiler, retenido, ejercicio;
        };
        std::map<QString, Impreso> impresos;
        QString pie;
        for (qsizetype i = 0; i < interiores.size(); ++i) {
            const QString &l = interiores[i];
            const qsizetype r = i % 72;
            if (r >= 14 && r < 63 && (r - 14) % 7 == 2 && !l.trimmed().isEmpty())
                impresos[l.mid(5, 14).trimmed()] = {l.mid(28, 14).trimmed(), l.mid(43, 14).trimmed(),
                                                    l.mid(57).trimmed()};
            if (r == 63 && !l.trimmed().isEmpty())
                pie = l.simplified();
        }
        for (const auto &[nif, s] : a.anuales) {
            if (s.retenido == 0)
                continue;
            const auto p = impresos.find(nif);
            const QString debe[] = {EnCasilla(a.Declarado(s.retenido)), EnCasilla(s.retenido)};
            if (p == impresos.end() || p->second.alquiler != debe[0] || p->second.retenido != debe[1] ||
                p->second.ejercicio != EjercicioAbierto())
                mal << QStringLiteral("la hoja interior del arrendador %1 %2 (sus facturas: «%3» y «%4» de %5)")
                           .arg(nif,
                                p == impresos.end()
                                    ? QStringLiteral("no sale")
                                    : QStringLiteral("dice «%1» y «%2» de %3")
                                          .arg(p->second.alquiler, p->second.retenido, p->second.ejercicio),
                                debe[0], debe[1], EjercicioAbierto());
        }
        const QString totalesImpresos =
            QStringLiteral("%1 %2").arg(QString::number(Entero(alquiler)), QString::number(Entero(retenido)));
        if (pie != totalesImpresos)
            mal << QStringLiteral("las hojas interiores suman «%1» (las facturas: %2)").arg(pie, totalesImpresos);
    }
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("modelo-180"),
                QStringLiteral("El modelo 180 de %1 en su ventana: %2").arg(EjercicioAbierto(), mal.join(QStringLiteral("; "))));
    return Resultado::Hecho;
}

} // namespace

AlquileresDeclarados AlquileresDelTrimestre(int trimestre)
{
    const Alquileres a;
    const auto r = a.trimestres.find(trimestre);
    if (r == a.trimestres.end())
        return {};
    return {qint64(r->second.quienes.size()), a.Declarado(r->second.retenido), r->second.retenido};
}

std::optional<std::array<qint64, 4>> Guardado115(const QString &periodo) { return guardado115(periodo); }

QStringList LineasImpresas(const std::function<void()> &imprime)
{
    PuertoDePrueba puerto;
    imprime();
    return puerto.Lineas();
}

void AnadeRetenciones(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("modelo 115 de un trimestre"), 1, modelo115});
    ops.push_back({QStringLiteral("modelo 180 del año"), 1, modelo180});
}

} // namespace torvex::secuencia
