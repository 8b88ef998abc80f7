/*
 * Takes a snapshot of the stored books and lists the rules they break. Toma builds the snapshot
 * from raw rows, journals and documents, and carries over from the state before it what the files
 * alone do not tell, such as costs and receipts touched. Comprueba needs the state taken before
 * the step, reads the books again and has each check append its faults to one vector. Iguales and
 * Diferencias look at the raw rows alone. While a MismoMomento lives the rows are read once, so it
 * must not span a write.
 */
#include "secuencia/Anexos.h"
#include "secuencia/Libros.h"

#include "data/companias/RecibosCartera.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "secuencia/Cartera.h"
#include "secuencia/Comisiones.h"
#include "secuencia/Documentos.h"
#include "secuencia/Existencias.h"
#include "secuencia/FichasTecleadas.h"
#include "secuencia/Gastos.h"
#include "secuencia/Impuestos.h"
#include "secuencia/Lectura.h"
#include "secuencia/Liquidaciones.h"
#include "secuencia/Salidas.h"
#include "secuencia/LibrosMas.h"
#include "secuencia/LibrosVentas.h"
#include "platform/core/Reloj.h"
#include "secuencia/Secuencia.h"
#include "secuencia/Tarifas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cmath>

namespace torvex::secuencia {

namespace {

// Each year's journal, the open one or the file on disk.
void diarios(const std::function<void(const QString &, const dao::DatabaseRef &)> &lee)
{
    // With no journal open this is empty and matches no file name below, so each year is read from
    // its file.
    const QString abierto = Abierta(data::BaseApuntes) ? QFileInfo(data::BaseApuntes->name()).fileName() : QString();
    for (const QString &ano : Ejercicios()) {
        const QString fichero = QStringLiteral("Apuntes del ejercicio%1.mdb").arg(ano);
        // The open journal is handed over only for its own year; an empty reference makes
        // DeFichero read the other years apart. File names are compared without regard to case.
        DeFichero(fichero.compare(abierto, Qt::CaseInsensitive) == 0 ? data::BaseApuntes : dao::DatabaseRef{}, fichero,
                  [&](const dao::DatabaseRef &b) { lee(ano, b); });
    }
}

// Both sets hold numbers as text. The gaps are written with seven digits, and numerosDeAsiento
// looks them up as they stand among the entries, so the two forms have to agree.
struct Diario {
    std::set<QString> asientos, huecos;
};

// Each entry balances; each year's numbers, and those they skip.
std::map<QString, Diario> leeDiarios(std::vector<Fallo> *f)
{
    // With a null `f` only the numbers are gathered, as Toma needs them; Comprueba passes its
    // vector and gets the unbalanced entries as well.
    std::map<QString, Diario> out;
    diarios([&](const QString &ano, const dao::DatabaseRef &b) {
        Diario &d = out[ano];
        // The highest number known for the year, first from the entries and then from the counter;
        // the search for gaps ends there.
        qint64 mayor = 0;
        std::set<qint64> numeros;
        Filas(b,
              QStringLiteral("SELECT NumeroAsiento, TOTAL(DebeAsiento), TOTAL(HaberAsiento) FROM lineaapunte GROUP BY "
                             "NumeroAsiento"),
              [&](dao::Recordset &r) {
                  const QString n = Texto(r.value(0));
                  d.asientos.insert(n);
                  bool ok = false;
                  const qint64 v = n.toLongLong(&ok);
                  // A number that does not read as an integer stays among the entries but takes no
                  // part in the search for gaps.
                  if (ok) {
                      numeros.insert(v);
                      mayor = std::max(mayor, v);
                  }
                  // The totals are compared in the unit the journal stores and become euros only
                  // in the message. The margin of 0.01 takes up what adding many floating-point
                  // amounts leaves over.
                  const double debe = Numero(r.value(1)), haber = Numero(r.value(2));
                  if (f && std::abs(debe - haber) > 0.01)
                      f->push_back({QStringLiteral("asiento-descuadrado"),
                                    QStringLiteral("El asiento %1 de %2 no cuadra: debe %3, haber %4")
                                        .arg(n, ano, Euros(Centimos(debe / data::PesetasPorEuro)),
                                             Euros(Centimos(haber / data::PesetasPorEuro)))});
              });
        // Up to the last number drawn: a deletion of the last entries leaves
        // those numbers skipped too.
        const QString contadores = QStringLiteral("Contadortmp%1.mdb").arg(ano);
        // The open counters serve only if they are this year's; otherwise the gaps of one year
        // would be measured with the counter of another.
        const bool abierto = Abierta(data::BaseContadores) &&
                             QFileInfo(data::BaseContadores->name()).fileName().compare(contadores, Qt::CaseInsensitive) == 0;
        DeFichero(abierto ? data::BaseContadores : dao::DatabaseRef{}, contadores, [&](const dao::DatabaseRef &c) {
            // The counter can raise the limit but not lower it, so one that stands behind the
            // journal hides no gap.
            Filas(c, QStringLiteral("SELECT proximoapunte FROM ContadorTabla WHERE IdContador = '00'"),
                  [&](dao::Recordset &r) { mayor = std::max(mayor, qint64(Numero(r.value(0)))); });
        });
        // Entries 1, 2 and 4 with the counter at 5 give the gaps 0000003 and 0000005.
        for (qint64 v = 1; v <= mayor; ++v)
            if (!numeros.count(v))
                d.huecos.insert(QStringLiteral("%1").arg(v, 7, 10, QLatin1Char('0')));
    });
    return out;
}

// No entry goes without a deletion, and a journal skips no number but
// those a deletion left.
void numerosDeAsiento(const Estado &antes, bool borrado, const std::set<QString> &hechosYBorrados,
                      const std::map<QString, Diario> &ahora, const Libro &libro, std::vector<Fallo> &f)
{
    // The entries of the year open whose invoice now has nothing to post:
    // saved so, it left its number.
    std::set<ClaveDocumento> enCero;
    // An invoice is excused only if it has no entry now and also nothing to post; one that lost
    // its entry while it still has amounts is not in this set.
    for (const DocumentoGuardado &d : libro.documentos)
        if (d.asiento.trimmed().isEmpty() && SinNadaQuePostear(d))
            enCero.insert({d.tipo, d.serie, d.numero});
    std::set<QString> sinFactura;
    // The link from entry to invoice comes from the state before the step, since the invoice no
    // longer names the entry it left.
    for (const auto &[n, k] : antes.posteaFactura)
        if (enCero.count(k))
            sinFactura.insert(n);
    static const std::set<QString> ninguno;
    for (const auto &[ano, d] : ahora) {
        // The excused numbers belong to the year open before the step. If another year is open
        // now, or this is another year's journal, the same number would mean a different entry.
        const std::set<QString> &dejados = ano == antes.ejercicio && ano == EjercicioAbierto() ? sinFactura : ninguno;
        const auto a = antes.asientos.find(ano);
        const auto h = antes.huecos.find(ano);
        const std::set<QString> vacio;
        // A year the state before did not hold counts as having had no entries and no gaps:
        // nothing can be missing from it, but each gap it shows now is new.
        const std::set<QString> &eran = a == antes.asientos.end() ? vacio : a->second;
        const std::set<QString> &saltados = h == antes.huecos.end() ? vacio : h->second;
        QStringList idos, nuevos;
        // One step flagged as a deletion lifts this rule for all years, because any entry may then
        // have gone rightly.
        for (const QString &n : eran)
            if (!d.asientos.count(n) && !borrado && !dejados.count(n))
                idos << n;
        // A gap passes if it was there before, if a deletion took an entry that existed, if it is
        // already reported as missing, if its invoice fell to zero, or if the step made and
        // deleted that entry itself. So with 0000007 stored before a deletion its gap is accepted,
        // while an unused 0000009 is reported unless `hechosYBorrados` names it.
        for (const QString &n : d.huecos)
            if (!saltados.count(n) && !(borrado && eran.count(n)) && !idos.contains(n) && !dejados.count(n) &&
                !(ano == EjercicioAbierto() && hechosYBorrados.count(n)))
                nuevos << n;
        if (!idos.isEmpty())
            f.push_back({QStringLiteral("asiento-desaparecido"),
                         QStringLiteral("Sin borrar nada, han desaparecido del diario de %1 los asientos %2")
                             .arg(ano, idos.join(QStringLiteral(", ")))});
        if (!nuevos.isEmpty())
            f.push_back({QStringLiteral("asiento-hueco"),
                         QStringLiteral("El diario de %1 salta los asientos %2, que ningún borrado dejó")
                             .arg(ano, nuevos.join(QStringLiteral(", ")))});
    }
}

// A number names one document of its kind and series in the year, and one
// receipt of its invoice, whichever portfolio it is in.
void numerosUnicos(std::vector<Fallo> &f)
{
    // A kind whose tables are unknown or whose file is not open is passed over, so this rule
    // covers only the year the open files belong to.
    for (const char *tipo : {"PRES", "PEDI", "ALBA", "FACT", "CPED", "CALB", "CFAC"}) {
        const documents::TablasDocumento *t = documents::TablasDe(QString::fromLatin1(tipo));
        if (!t || !Abierta(*t->base))
            continue;
        Filas(*t->base,
              QStringLiteral("SELECT %1, %2, COUNT(*) FROM %3 GROUP BY 1, 2 HAVING COUNT(*) > 1")
                  .arg(t->C("Canal"), t->C("Numero"), t->Cabecera()),
              [&](dao::Recordset &r) {
                  f.push_back({QStringLiteral("numero-repetido"),
                               QStringLiteral("El número %1 de la serie %2 lo tienen %3 documentos %4")
                                   .arg(QString::number(qint64(Numero(r.value(1)))), Texto(r.value(0)),
                                        r.value(2).toString(), QString::fromLatin1(tipo))});
              });
    }
    // The key leaves out the portfolio, so the same receipt lying in two of them counts as two
    // rows and is found.
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERAEJERCICIO, ACUCARTERALADO, ACUCARTERACANAL, ACUCARTERAFACTURA, "
                         "ACUCARTERANUMRECIBO, COUNT(*) FROM ACUCARTERATABLA GROUP BY 1, 2, 3, 4, 5 HAVING COUNT(*) > 1"),
          [&](dao::Recordset &r) {
              f.push_back({QStringLiteral("numero-repetido"),
                           QStringLiteral("El recibo %1 de la factura %2/%3 (%4, %5) está %6 veces")
                               .arg(Texto(r.value(4)), Texto(r.value(2)), QString::number(qint64(Numero(r.value(3)))),
                                    Texto(r.value(0)), Texto(r.value(1)), r.value(5).toString())});
          });
}

// A step that changed nothing but the stock is a regularisation: the rows
// it wrote are what the documents give, or the fault is its own.
bool soloCambioElStock(const Estado &antes)
{
    // Called without a state before, Toma gives the rows as they stand. The names compared are
    // "file/table", so the prefix picks the stock files and the suffix the articles table of
    // whichever file holds it. With no change at all the answer is no, since all_of over an empty
    // list would say yes.
    const QStringList cambios = Diferencias(antes, Toma());
    return !cambios.isEmpty() && std::all_of(cambios.begin(), cambios.end(), [](const QString &c) {
        return c.startsWith(QLatin1String("STOCKS"), Qt::CaseInsensitive) ||
               c.endsWith(QLatin1String("/ArticulosTabla"), Qt::CaseInsensitive);
    });
}

// Every row of each table of a file, by table, so that a change names
// where it lies.
void tablasDe(const dao::DatabaseRef &base, const QString &fichero, std::map<QString, QByteArray> &filas)
{
    // The names are gathered before the tables are read, so the query over sqlite_master is
    // finished by then.
    QStringList tablas;
    Filas(base, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
          [&](dao::Recordset &r) { tablas << r.value(0).toString(); });
    // Indexing the map makes the key even for a table without rows, so a table that appears or
    // vanishes still shows in Diferencias. The order by rowid keeps the image the same while the
    // rows are the same.
    for (const QString &t : tablas)
        base->AppendRows(filas[fichero + QLatin1Char('/') + t], QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
}

// What tells a file's stored rows apart from what they were: the file
// itself, its size and when it was last written, and its header, whose
// change counter every write of the engine moves.
QByteArray identidad(const QString &ruta)
{
    // An empty result means the file could not be looked at; todasLasFilas then reads the tables
    // instead of reusing earlier rows.
    struct stat st {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0)
        return {};
    QByteArray id = QByteArray::number(qulonglong(st.st_ino)) + '|' + QByteArray::number(qlonglong(st.st_size)) + '|' +
                    QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' + QByteArray::number(qlonglong(st.st_mtim.tv_nsec)) +
                    '|';
    QFile f(ruta);
    // The first 100 bytes are the header of an SQLite database. They catch a write that leaves the
    // size as it was and falls within the resolution of the file's clock.
    if (f.open(QIODevice::ReadOnly))
        id += f.read(100);
    return id;
}

// Rows and marks travel together because they are kept under one key in DelMomento; marks from
// another moment would not vouch for these rows.
struct FilasTomadas {
    std::map<QString, QByteArray> filas;
    std::map<QString, QByteArray> identidades;
};

// Every row of every table of the files open, and of the stock files on
// disk; a file no one wrote since the state before gives the rows it gave
// then.
FilasTomadas todasLasFilas(const Estado *antes)
{
    FilasTomadas out;
    // The mark is taken before the rows. If a write came between the two, the mark would be the
    // older one and the next snapshot would read the file again.
    const auto lee = [&](const QString &fichero, const QString &ruta, const std::function<void()> &leeTablas) {
        const QByteArray id = identidad(ruta);
        out.identidades[fichero] = id;
        if (antes && !id.isEmpty()) {
            const auto a = antes->identidades.find(fichero);
            if (a != antes->identidades.end() && a->second == id) {
                const QString prefijo = fichero + QLatin1Char('/');
                // The map is ordered, so the tables of a file lie together from "file/" on. The
                // slash keeps out a file whose name merely begins with this one's.
                for (auto i = antes->filas.lower_bound(prefijo); i != antes->filas.end() && i->first.startsWith(prefijo); ++i)
                    out.filas.insert(*i);
                return;
            }
        }
        leeTablas();
    };
    std::set<QString> abiertos; // the files read open, by name in upper case
    auto &motor = dao::DBEngine::instance();
    for (int w = 0; w < motor.workspaceCount(); ++w)
        for (const dao::DatabaseRef &base : motor.workspace(w).databases()) {
            // A user's own scratch files (the windows' temporary documents) are not the books.
            const QString fichero = QFileInfo(base->name()).fileName();
            if (!Abierta(base) || fichero.contains(sesion().UsuarioActivo, Qt::CaseInsensitive))
                continue;
            // The key is the bare file name, the same form the loop over the folder uses, so a
            // stock file has the same keys whether it is read open or from disk.
            lee(fichero, base->name(), [&] { tablasDe(base, fichero, out.filas); });
            abiertos.insert(fichero.toUpper());
        }
    // The later years' stock files are opened as a unit of work needs them,
    // and stay so: one not open now is read from the disk, so that a step
    // that only opened it has changed nothing.
    const QDir carpeta(sesion().CarpetaEmpresa);
    for (const QString &f : carpeta.entryList(QDir::Files, QDir::Name)) {
        const QString n = f.toUpper();
        // Stock files already read through an open database are left out here, or their tables
        // would be read twice under the same names.
        if (!n.startsWith(QLatin1String("STOCKS")) || !n.endsWith(QLatin1String(".MDB")) || abiertos.count(n))
            continue;
        lee(f, carpeta.filePath(f),
            [&] { DeFichero({}, f, [&](const dao::DatabaseRef &base) { tablasDe(base, f, out.filas); }); });
    }
    return out;
}

} // namespace

// The order matters further down: each record built on the state before takes what the earlier
// lines have already worked out. Without `antes` those records start from nothing.
Estado Toma(const Estado *antes)
{
    Estado e;
    // The key names the year and not `antes`, so the first caller in a moment decides how the rows
    // are read. DelMomento hands out a copy, so the moves below do not empty what it keeps.
    FilasTomadas filas = DelMomento<FilasTomadas>(QStringLiteral("filas|") + EjercicioAbierto(), [antes] { return todasLasFilas(antes); });
    e.filas = std::move(filas.filas);
    e.identidades = std::move(filas.identidades);
    e.ejercicio = EjercicioAbierto();
    for (const auto &[ano, d] : leeDiarios(nullptr)) {
        e.asientos[ano] = d.asientos;
        e.huecos[ano] = d.huecos;
    }
    e.stock = StockVivo();
    const Libro libro = LeeLibro();
    for (const DocumentoGuardado &d : libro.documentos) {
        AnotaNumeroUsado(d.tipo, d.serie, d.numero, libro.ejercicio);
        e.huellas[{d.tipo, d.serie, d.numero}] = Huella(d);
        if (d.tipo == QLatin1String("FACT")) {
            e.facturas[{d.tipo, d.serie, d.numero}] = HuellaEscrita(d);
            // Only sales invoices that name an entry are linked; numerosDeAsiento uses this link
            // after the next step to tell which number an emptied invoice left.
            if (!d.asiento.trimmed().isEmpty())
                e.posteaFactura[d.asiento.trimmed()] = {d.tipo, d.serie, d.numero};
        }
    }
    e.conComision = LineasConComision();
    e.propias = LeePropias();
    {
        const Modelo modelo(libro);
        const Costes costes(modelo, antes ? &antes->fichas : nullptr);
        e.fichas = costes.LasFichas();
        // The years no step worked in keep the rows worked out before.
        if (antes)
            e.comisiones = antes->comisiones;
        // The years copied above are overwritten one by one, so a year missing from this result
        // keeps its earlier rows.
        for (auto &[ano, debidas] : ComisionesDebidas(modelo, costes, antes))
            e.comisiones[ano] = std::move(debidas);
        e.exportados = ExportadosTras(modelo, antes ? &antes->exportados : nullptr);
    }
    e.liquidaciones = LiquidacionesTras(antes ? &antes->liquidaciones : nullptr);
    e.recibosTocados = RecibosTocadosTras(antes ? &antes->recibosTocados : nullptr);
    // This needs the touched receipts of the line before, both as they are now and as they were,
    // and ConservadosTras in turn needs this result. The three calls cannot change places.
    e.regrabadas = RegrabadasTras(e.recibosTocados, antes ? &antes->recibosTocados : nullptr,
                                  antes ? &antes->regrabadas : nullptr);
    e.ivaGuardado = IvaGuardadoTras(libro, antes ? &antes->ivaGuardado : nullptr);
    e.tocadosAhora = RecibosTocadosAhora();
    e.conservados = ConservadosTras(e.regrabadas, antes);
    return e;
}

// `idos` reaches numerosDeAsiento as the entries made and deleted within the step. All checks
// share one reading of the documents, so none may write to the books.
std::vector<Fallo> Comprueba(const Estado &antes, bool borrado, const std::set<QString> &idos)
{
    std::vector<Fallo> f;
    const Libro libro = LeeLibro();
    numerosDeAsiento(antes, borrado, idos, leeDiarios(&f), libro, f);
    CarteraCuadra(Saldos(), f);
    DocumentosCuadran(libro, f);
    TiposDeLineas(libro, f);
    RecibosDeFacturas(libro, antes, f);
    AsientosDeFacturas(libro, f);
    GastosComoSeTeclearon(libro, f);
    LineasLlevadas(libro, f);
    LineasDeOrigen(libro, f);
    LineasDeCuotas(libro, f);
    NumerosDeSerie(libro, f);
    GarantiasDesdeLaFecha(libro, f);
    ArticulosComoSeTeclearon(f);
    CuentasComoSeTeclearon(f);
    numerosUnicos(f);
    const Modelo modelo(libro);
    AlbaranesDeOrdenes(modelo, f);
    // Costs start from the cards of the state before the step, the same base Toma uses for the
    // state after it.
    const Costes costes(modelo, &antes.fichas);
    ComisionesCuadran(modelo, costes, antes, f);
    LiquidacionesCuadran(antes, f);
    TarifasPropias(libro, antes, f);
    {
        // Stock faults are kept apart first because their rule name depends on what else the step
        // changed. That question takes a whole snapshot, so it is asked only when a fault against
        // the documents exists.
        std::vector<Fallo> stock;
        StockCuadra(modelo, stock);
        const bool contraDocumentos = std::any_of(stock.begin(), stock.end(), [](const Fallo &x) {
            return x.comprobacion == QLatin1String("stock-documentos");
        });
        if (contraDocumentos && soloCambioElStock(antes))
            for (Fallo &x : stock)
                if (x.comprobacion == QLatin1String("stock-documentos"))
                    x.comprobacion = QStringLiteral("stock-regularizacion");
        f.insert(f.end(), stock.begin(), stock.end());
    }
    PendientesCuadran(modelo, f);
    CajaCuadra(f);
    ContadoresCuadran(modelo, f);
    FacturasDeLaCaja(libro, f);
    CobrosDeLaForma(libro, f);
    IvaDeclarado(libro, f);
    RetencionesDeclaradas(libro, f);
    // What the step read off its windows, against the same books.
    for (const Lectura &l : LoDelPaso().lecturas) {
        std::vector<Fallo> x;
        if (l.ventana == QLatin1String("Estado de Cuentas"))
            x = ComparaExtracto(libro, l.clave, ExtractoLeido(l.textos));
        else if (l.ventana == QLatin1String("Comisiones/Representantes"))
            x = ComparaComisiones(libro, l.clave, l.textos);
        else if (l.ventana == QStringLiteral("Recálculo de comisiones"))
            x = ComparaRecalculo(libro, costes, antes, l.clave, l.textos);
        else if (l.ventana == QStringLiteral("Precio de línea"))
            x = ComparaPrecioOfrecido(antes, l);
        else if (l.ventana == QLatin1String("Factura impresa"))
            x = ComparaVencimientos(libro, l.clave, l.textos);
        else if (l.ventana == QStringLiteral("Vtas. por Artículos"))
            x = ComparaVentasPorArticulos(modelo, l.clave, l.textos);
        else if (l.ventana == QLatin1String("Inventario Simple"))
            x = ComparaInventarioListado(modelo, costes, Ahora().date(), l.textos);
        else if (l.ventana == QStringLiteral("Márgenes"))
            x = ComparaMargenes(libro, costes, l.clave, l.textos);
        else if (l.ventana == QLatin1String("Monitor de ventas"))
            x = ComparaMonitor(modelo, QDate::fromString(l.clave, QStringLiteral("dd/MM/yyyy")), l.textos);
        else if (l.ventana == QLatin1String("Modelo 300"))
            x = ComparaModelo300(libro, l.clave, l.textos, antes.ivaGuardado);
        else if (l.ventana == QLatin1String("Modelo 300 grabado"))
            x = ComparaFichero300(libro, l.clave, l.textos, antes.ivaGuardado);
        else if (l.ventana == QLatin1String("Modelo 180"))
            x = ComparaResumen180(libro, l.textos);
        else if (l.ventana == QLatin1String("Diario de Ventas")) {
            x = ComparaDiarioDeVentas(modelo, l.clave, l.textos);
            // Its invoice numbers as proposed: "days|series|from|to".
            if (const QStringList k = l.clave.split(u'|'); k.size() == 5) {
                // The series is the third of the five parts and the range the last two. A key with
                // another number of parts skips this comparison only, not the one above.
                const std::vector<Fallo> p = ComparaFacturasPropuestas(libro, k[2], {k[3], k[4]});
                x.insert(x.end(), p.begin(), p.end());
            }
        }
        else if (l.ventana == QLatin1String("Fichero de remesa"))
            x = ComparaFicheroRemesa(l.clave, l.textos);
        else if (l.ventana == QLatin1String("Fichero contable externo"))
            x = ComparaExportacion(modelo, antes.exportados, l.textos);
        f.insert(f.end(), x.begin(), x.end());
    }
    // The rules still run; their faults are dropped here by exact name, without trimming spaces.
    // Stock faults renamed above answer to "stock-regularizacion", so leaving out
    // "stock-documentos" does not silence them.
    const QStringList omite = qEnvironmentVariable("TORVEX_SECUENCIA_OMITE").split(u',', Qt::SkipEmptyParts);
    std::erase_if(f, [&](const Fallo &x) { return omite.contains(x.comprobacion); });
    return f;
}

// The check's own records, such as costs and commissions, are not compared: only what the files
// hold says whether a step changed something.
bool Iguales(const Estado &a, const Estado &b) { return a.filas == b.filas; }

// The names are "file/table". Tables new or changed in `b` come first, then those only `a` had, so
// each name appears once.
QStringList Diferencias(const Estado &a, const Estado &b)
{
    QStringList out;
    for (const auto &[fichero, imagen] : b.filas) {
        const auto i = a.filas.find(fichero);
        if (i == a.filas.end() || i->second != imagen)
            out << fichero;
    }
    for (const auto &[fichero, imagen] : a.filas)
        if (!b.filas.count(fichero))
            out << fichero;
    return out;
}

// An invoice with nothing to post: its figures are all 0, and no line
// charges anything. Each amount of 0 gives no line of the entry, so it has
// none; a return posts its lines even at 0.
bool SinNadaQuePostear(const DocumentoGuardado &d)
{
    // A return is expected to have its entry whatever its amounts, so it does not excuse a missing
    // one.
    if (d.Devolucion())
        return false;
    // Figures are judged in cents, so a remainder of 0.004 counts as 0.
    for (const double cifra : {d.total, d.descuentos, d.irpf, d.gastos})
        if (Centimos(cifra) != 0)
            return false;
    // Lines of 5,00 and -5,00 add up to 0 but each charges something, so that invoice does have an
    // entry to post. An invoice with no lines passes this test.
    return std::all_of(d.lineas.begin(), d.lineas.end(), [](const LineaGuardada &l) { return Centimos(l.importe) == 0; });
}

} // namespace torvex::secuencia
