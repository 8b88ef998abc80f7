// The company's upkeep as the office runs it: the compaction and repair of
// its files from TORVEX's menu, and the import of an earlier installation
// (made of the company as it stands) into this one; each whole and killed
// half way. Both rewrite every file they touch: each table must read after
// them as it read before, and nothing of their work may be left in the
// company's folder or the program's.

#include "secuencia/Operaciones.h"

#include "data/ModuloFichero.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "data/maestros/Articulos.h"
#include "exchange/fuentes/FuenteDatos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Update_Torvex_3/CatalogoCopias.h"
#include "programs/Update_Torvex_3/Update2000.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/OtroPuesto.h"
#include "support/Cortes.h"
#include "support/RestosOcultos.h"
#include "support/TestEnv.h"
#include "support/VentanasDePrueba.h"
#include "tools/reparacion/REPARABASE.h"

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <set>

namespace torvex::secuencia {

namespace {

// The files of a folder but the lock files, by name.
std::set<QString> ficherosDe(const QString &carpeta)
{
    const QDir dir(carpeta);
    std::set<QString> s;
    for (const QString &n : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!dao::DBEngine::isLockFile(dir.filePath(n)))
            s.insert(n);
    return s;
}

// What the check holds of the folders and books before the tool runs.
struct AntesDeCompactar {
    std::map<QString, QByteArray> filas;
    std::set<QString> empresa, programa;
    std::optional<QString> otro; // the other workstation's year, closed for the tool
};

AntesDeCompactar antesDeCompactar()
{
    AntesDeCompactar a;
    a.filas = Toma().filas;
    a.empresa = ficherosDe(sesion().CarpetaEmpresa);
    a.programa = ficherosDe(test::programDir());
    // The tool holds each file alone: no other workstation may have it open.
    a.otro = OtroPuesto::EjercicioEnMarcha();
    if (a.otro)
        OtroPuesto::Termina();
    return a;
}

// Every table as it read before, and no file in either folder that was not
// there but the copy the tool keeps of each database (its name before the
// first dot, ".COP"). `que` says what ran, for the report.
void comoAntes(Contexto &c, const AntesDeCompactar &a, const QString &regla, const QString &que)
{
    const auto falla = [&](const QString &t) { c.Falla(regla, t); };
    const std::map<QString, QByteArray> ahora = Toma().filas;
    QStringList distintas;
    for (const auto &[tabla, filas] : a.filas)
        if (const auto i = ahora.find(tabla); i == ahora.end() || i->second != filas)
            distintas << tabla;
    for (const auto &[tabla, filas] : ahora)
        if (!a.filas.count(tabla))
            distintas << tabla;
    if (!distintas.isEmpty())
        falla(QStringLiteral("Tras %1 no se leen como antes: %2").arg(que, distintas.join(QStringLiteral(", "))));
    const auto nuevos = [](const std::set<QString> &antes, const std::set<QString> &despues, bool copias) {
        QStringList l;
        for (const QString &n : despues)
            if (!antes.count(n) && !(copias && n.endsWith(QLatin1String(".COP")) && !n.startsWith(u'.')))
                l << n;
        return l;
    };
    if (const QStringList l = nuevos(a.empresa, ficherosDe(sesion().CarpetaEmpresa), true); !l.isEmpty())
        falla(QStringLiteral("Tras %1 quedan en la carpeta de la empresa %2").arg(que, l.join(QStringLiteral(", "))));
    if (const QStringList l = nuevos(a.programa, ficherosDe(test::programDir()), false); !l.isEmpty())
        falla(QStringLiteral("Tras %1 quedan en la carpeta del programa %2").arg(que, l.join(QStringLiteral(", "))));
}

// Utilidades → Reparación y compactación, its question answered yes, the
// company ticked in its list, Empezar; the tool closes every file and says
// TORVEX ends. What it said it could not compact, in `noCompactados`.
void compactaDesdeElMenu(Contexto &c, QStringList *noCompactados = nullptr)
{
    c.usuario.Responde(QStringLiteral("precisa cerrar todas las bases de datos"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("La reparación y compactación de las bases de datos ha terminado"), ui::vbOK);
    const QString codigo = EmpresaSecuencia::Codigo();
    bool marcada = false;
    test::CuandoAparezca<tools::REPARABASE>("REPARABASE", [&](tools::REPARABASE *v) {
        auto *reja = v->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
        for (int f = 1; reja && f < reja->Rows(); ++f)
            if (reja->TextMatrix(f, 0).trimmed() == codigo) {
                reja->setCellChecked(ui::CellRange(f, 2), ui::FlexGrid::Checked);
                marcada = true;
            }
        if (marcada)
            v->Comando(QStringLiteral("EMPEZAR"));
        v->Comando(QStringLiteral("SALIR"));
    });
    const qsizetype vistos = c.usuario.Vistos().size();
    c.escritorio.Menu("M9019");
    c.escritorio.Recoge();
    c.Cuenta(marcada ? QStringLiteral("compacta y repara la empresa %1").arg(codigo)
                     : QStringLiteral("la lista no ofrece la empresa %1").arg(codigo));
    for (qsizetype i = vistos; noCompactados && i < c.usuario.Vistos().size(); ++i)
        if (c.usuario.Vistos().at(i).contains(QStringLiteral("no se han podido compactar")))
            *noCompactados << c.usuario.Vistos().at(i).simplified();
}

// The whole tool: TORVEX, which it ends, opened again as the office opens
// it; every table reads as before and nothing of the tool's work is left.
Resultado compacta(Contexto &c)
{
    const AntesDeCompactar a = antesDeCompactar();
    c.DebeHacerse(QStringLiteral("la empresa no está abierta en ningún otro puesto"));
    QStringList noCompactados;
    compactaDesdeElMenu(c, &noCompactados);
    {
        // TORVEX started again on the compacted files.
        const OtroPrograma reabre;
    }
    c.Cuenta(QStringLiteral("abre TORVEX"));
    if (a.otro)
        OtroPuesto::Retoma(c.dia, *a.otro);
    for (const QString &t : noCompactados)
        c.Falla(QStringLiteral("compactacion"), QStringLiteral("La compactación deja ficheros sin compactar: %1").arg(t));
    comoAntes(c, a, QStringLiteral("compactacion"), QStringLiteral("compactar y reparar la empresa"));
    return Resultado::Hecho;
}

// Only in the other process of the cut compaction below.
Resultado compactaEnOtroProceso(Contexto &c)
{
    compactaDesdeElMenu(c);
    return Resultado::Hecho;
}

// The same tool run by TORVEX in a second process of the check, killed
// just before its `k`-th step on the compact forms' hidden temporaries (each
// file's is made beside it, its journal synced, then put in the file's
// place: a company's first year takes 276 such steps over its 46 files).
// TORVEX here then opens the company again, as after a power cut: the
// opening sweeps what the kill left; every table reads as before. A kill
// that never comes fails the step's own rule, and so does anything left.
Resultado compactacionCortada(Contexto &c)
{
    const int k = c.Entre(QStringLiteral("paso del corte"), 1, 270);
    const quint64 semilla = c.azar();
    const AntesDeCompactar a = antesDeCompactar();
    test::Cortes cortes;
    cortes.carpeta = sesion().CarpetaEmpresa;
    cortes.sobre = QStringLiteral(".tvxcompact-");
    cortes.muereEn = k;
    const QString corte = QStringLiteral("una compactación cortada en su paso %1 sobre sus temporales").arg(k);
    c.Cuenta(QStringLiteral("compacta la empresa en un TORVEX que muere en su paso %1 sobre sus temporales").arg(k));
    c.DebeHacerse(QStringLiteral("la empresa no está abierta en ningún otro puesto"));
    {
        const OtroPrograma fuera;
        OtroPuesto cortado(c.dia, sesion().EjercicioActivo.trimmed(), test::EntornoDeCortes(cortes));
        const HechoEnOtroPuesto h = cortado.Ejecuta(PasoFijo(QStringLiteral("compacta la empresa"), c.dia, {}), semilla);
        if (!cortado.Matado())
            c.Falla(QStringLiteral("compactacion-cortada"),
                    QStringLiteral("La compactación no llega a su paso %1 sobre sus temporales: %2")
                        .arg(k)
                        .arg(h.relato.join(QStringLiteral("; "))));
    }
    // TORVEX opened again (leaving the scope above), as the office does.
    c.Cuenta(QStringLiteral("abre TORVEX"));
    if (a.otro)
        OtroPuesto::Retoma(c.dia, *a.otro);
    NadaOcultoTrasElCorte(c, QStringLiteral("compactacion-cortada"), corte);
    comoAntes(c, a, QStringLiteral("compactacion-cortada"), corte);
    return Resultado::Hecho;
}

// What the import is held to: the program folder as it stood (put back
// after it) and the earlier installation made of it.
struct AntesDeImportar {
    AntesDeCompactar antes;
    QString guardada; // the program folder as it stood, and the earlier installation's
    QString origen;
};

// A table as read for the comparison: its fields, and its rows sorted.
struct Tabla {
    QStringList campos;
    QStringList filas;
};

// A value as the rows are compared: an empty number and nought alike (the
// importer leaves a free number field the earlier file held at 0 empty).
QString valor(const QVariant &v)
{
    const QString t = v.isNull() ? QString() : v.toString();
    return t == QLatin1String("0") ? QString() : t;
}

// A table's rows as "field=value" texts in any order (the importer writes
// them in the order of their keys), each of the fields given (all of them
// when none is); nothing when the file or the table cannot be read.
std::optional<Tabla> leeTabla(const QString &ruta, const QString &tabla, const QStringList &campos = {})
{
    const QString real = exchange::ResuelveSinMayusculas(ruta);
    if (!QFileInfo(real).isFile())
        return std::nullopt;
    Tabla t;
    try {
        // A workspace of its own: TORVEX's holds these files open.
        dao::DatabaseRef b = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(real, dao::OpenMode::ReadOnly);
        dao::RecordsetRef rs = b->OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(tabla), dao::RecordsetType::Snapshot);
        for (int i = 0; i < rs->fieldCount(); ++i)
            t.campos << rs->fieldName(i);
        for (; !rs->eof(); rs->MoveNext()) {
            QStringList f;
            for (const QString &campo : campos.isEmpty() ? t.campos : campos)
                f << campo + u'=' + (rs->hasField(campo) ? valor(rs->value(campo)) : QString());
            t.filas << f.join(u'|');
        }
        rs->Close();
        b->Close();
    } catch (const dao::Error &) {
        return std::nullopt;
    }
    t.filas.sort();
    return t;
}

// Every table the importer carries holds, in the fields of its rebuilt file,
// the rows the company had; a field the rebuilt file is made without held
// nothing there (empty, or nought). What does not hold, for the report.
QStringList noTraido(const QString &antes, const QString &ahora)
{
    QStringList mal;
    const auto mira = [&](const actualizacion::FicheroTraspaso &f, const QString &carpeta, const QString &nombre) {
        const QString eraEn = antes + carpeta + nombre, estaEn = ahora + carpeta + nombre;
        const auto filas = [](const QString &ruta, const QString &tabla, const QStringList &campos) {
            const std::optional<Tabla> t = leeTabla(ruta, tabla, campos);
            return t ? t->filas : QStringList{QStringLiteral("(no se lee)")};
        };
        for (const QString &tabla : f.tablas) {
            const std::optional<Tabla> eran = leeTabla(eraEn, tabla);
            if (!eran)
                continue;
            const std::optional<Tabla> son = leeTabla(estaEn, tabla);
            if (!son) {
                mal << QStringLiteral("%1/%2 falta").arg(nombre, tabla);
                continue;
            }
            QStringList comunes, fuera;
            for (const QString &c : eran->campos)
                (son->campos.contains(c, Qt::CaseInsensitive) ? comunes : fuera) << c;
            if (filas(eraEn, tabla, comunes) != filas(estaEn, tabla, comunes)) {
                // The fields whose values differ, for the report.
                QStringList campos;
                for (const QString &c : comunes) {
                    const QStringList era = filas(eraEn, tabla, {c}), es = filas(estaEn, tabla, {c});
                    if (era == es)
                        continue;
                    // Its first row that differs, as it was and as it is.
                    qsizetype k = 0;
                    while (k < era.size() && k < es.size() && era[k] == es[k])
                        ++k;
                    campos << QStringLiteral("%1: era «%2», es «%3»").arg(c, era.value(k), es.value(k));
                }
                mal << QStringLiteral("%1/%2 (%3)").arg(nombre, tabla, campos.join(QStringLiteral(", ")));
            }
            for (const QString &c : fuera) {
                const QStringList suyas = filas(eraEn, tabla, {c});
                if (std::any_of(suyas.begin(), suyas.end(), [](const QString &x) { return !x.section(u'=', 1).isEmpty(); }))
                    mal << QStringLiteral("%1/%2 pierde %3").arg(nombre, tabla, c);
            }
        }
    };
    const QString empresa = QStringLiteral("Empresa") + EmpresaSecuencia::Codigo() + u'/';
    for (const actualizacion::FicheroTraspaso &f : actualizacion::FicherosGenerales())
        mira(f, QString(), f.Nombre());
    for (const actualizacion::FicheroTraspaso &f : actualizacion::FicherosEmpresa())
        mira(f, empresa, f.Nombre());
    for (const QString &ano : Ejercicios())
        for (const actualizacion::FicheroTraspaso &f : actualizacion::FicherosEjercicio())
            mira(f, empresa, f.Nombre(ano, EmpresaSecuencia::Codigo()));
    return mal;
}

// Whether a purchase document's header of the earlier installation holds a
// free field (its notes, a free text or figure): fields only the opening
// adds to a new file, which the import must still bring.
bool conCamposLibresDeCompra(const QString &origen)
{
    const QDir empresa(origen + QStringLiteral("Empresa") + EmpresaSecuencia::Codigo());
    for (const QString &n : empresa.entryList({QStringLiteral("COMPRAS*.MDB")}, QDir::Files))
        for (const char *tabla : {"ComprasFacturaTabla", "ComprasPedidosTabla", "ComprasAlbaranesTabla"}) {
            const std::optional<Tabla> t = leeTabla(empresa.filePath(n), QString::fromLatin1(tabla));
            if (!t)
                continue;
            for (const QString &campo : t->campos) {
                if (!campo.contains(QLatin1String("CampoLibre"), Qt::CaseInsensitive))
                    continue;
                const std::optional<Tabla> x = leeTabla(empresa.filePath(n), QString::fromLatin1(tabla), {campo});
                for (const QString &fila : x ? x->filas : QStringList{}) {
                    const QString valor = fila.section(u'=', 1).trimmed();
                    if (!valor.isEmpty() && valor != QLatin1String("0"))
                        return true;
                }
            }
        }
    return false;
}

// The earlier installation the importer reads: the program folder as it
// stands between two steps, copied apart with the program file an
// installation holds beside its data, its journals as the earlier version
// kept them (the amount of each line on its side in the other currency, and
// the company's in Moneda: the importer changes them back).
AntesDeImportar antesDeImportar()
{
    AntesDeImportar a;
    a.antes = antesDeCompactar();
    a.guardada = test::freshDir(QStringLiteral("instalacion anterior"));
    EmpresaSecuencia::Guarda(a.guardada);
    a.origen = a.guardada + QStringLiteral("/anterior/");
    CopiaCarpeta(a.guardada + QStringLiteral("/program"), a.origen);
    QFile exe(a.origen + QStringLiteral("Torvex.exe"));
    if (exe.open(QIODevice::WriteOnly))
        exe.write("MZ");
    const QString empresa = a.origen + QStringLiteral("Empresa") + EmpresaSecuencia::Codigo();
    for (const QString &n : QDir(empresa).entryList({QStringLiteral("Apuntes del ejercicio*.mdb")}, QDir::Files)) {
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(empresa + u'/' + n);
        b->Execute(QStringLiteral("UPDATE LINEAAPUNTE SET DebeAsiento = Moneda, Moneda = DebeAsiento WHERE DebeAsiento <> 0"));
        b->Execute(QStringLiteral("UPDATE LINEAAPUNTE SET HaberAsiento = Moneda, Moneda = HaberAsiento "
                                  "WHERE DebeAsiento = 0 AND HaberAsiento <> 0"));
        b->Close();
    }
    return a;
}

// What came in is what the check's company held: every table the importer
// carries with the rows it had; no mark left, nothing of the run left in
// either folder. Then the program folder put back as it stood, TORVEX
// opened on it again: what the importer does not carry (a document's
// trace, which an earlier version had not) the books still read.
void comoLoSabe(Contexto &c, const AntesDeImportar &a, const QString &regla, const QString &que)
{
    const auto falla = [&](const QString &t) { c.Falla(regla, t); };
    if (data::MarcaImportacionEn(test::programDir()))
        falla(QStringLiteral("Tras %1 queda su marca %2").arg(que, data::NombreMarcaImportacion));
    if (const QStringList mal = noTraido(a.guardada + QStringLiteral("/program/"), test::programDir() + u'/'); !mal.isEmpty())
        falla(QStringLiteral("Tras %1 no tienen las filas de la instalación anterior: %2").arg(que, mal.join(QStringLiteral(", "))));
    AntesDeCompactar sinFilas = a.antes;
    sinFilas.filas = Toma().filas;
    comoAntes(c, sinFilas, regla, que);
    {
        const OtroPrograma vuelve;
        CopiaCarpeta(a.guardada + QStringLiteral("/program"), test::programDir());
    }
    QDir(a.guardada).removeRecursively();
    if (a.antes.otro)
        OtroPuesto::Retoma(c.dia, *a.antes.otro);
}

// Inicio → Importar Versión Anterior, as Update_Torvex_3 runs with TORVEX
// closed: the earlier installation's program and this one's companies file
// chosen with the magnifiers, every year it holds ticked, the summary
// accepted, Finalizar. What it said at the end.
QString importaDesde(Contexto &c, const QString &origen)
{
    QString final;
    actualizacion::Update2000 w;
    w.show();
    c.usuario.EligeFichero(origen + QStringLiteral("Torvex.exe"));
    // The program folder this process works in (another workstation's is the first one's).
    c.usuario.EligeFichero(
        exchange::ResuelveSinMayusculas(QDir(CarpetaPrograma()).filePath(QStringLiteral("EMPRESAS DE TORVEX.MDB"))));
    const auto pulsa = [&w](const char *nombre) {
        if (auto *b = w.findChild<QAbstractButton *>(QString::fromLatin1(nombre)))
            b->click();
    };
    pulsa("Picture9");
    pulsa("Picture4");
    pulsa("Command1");
    pulsa("Command1");
    pulsa("Command1");
    const qsizetype vistos = c.usuario.Vistos().size();
    pulsa("Command1");
    if (c.usuario.Vistos().size() > vistos)
        final = c.usuario.Vistos().constLast().simplified();
    w.close();
    return final;
}

// A file of the company's and its years' the import rebuilds (the shared
// ones first, whole), the `n`-th of those the earlier installation holds,
// counted round: its path in this installation, as the cut names it.
QString ficheroTrasRehacer(const QString &origen, int n)
{
    QStringList rutas;
    const QString empresa = QStringLiteral("Empresa") + EmpresaSecuencia::Codigo() + u'/';
    const auto pon = [&](const QString &nombre) {
        if (QFileInfo::exists(exchange::ResuelveSinMayusculas(origen + empresa + nombre)))
            rutas << QFileInfo(test::programDir()).canonicalFilePath() + u'/' + empresa + nombre;
    };
    for (const actualizacion::FicheroTraspaso &f : actualizacion::FicherosEmpresa())
        pon(f.Nombre());
    for (const QString &ano : actualizacion::EjerciciosEnOrigen(origen))
        for (const actualizacion::FicheroTraspaso &f : actualizacion::FicherosEjercicio())
            pon(f.Nombre(ano, EmpresaSecuencia::Codigo()));
    return rutas.isEmpty() ? QString() : rutas.at(n % rutas.size());
}

// The import whole: TORVEX closed while it runs, opened again after; it
// says it is done, and what came in is what the check's company held.
Resultado importa(Contexto &c)
{
    const AntesDeImportar a = antesDeImportar();
    if (conCamposLibresDeCompra(a.origen))
        c.Camino(QStringLiteral("importación de un documento de compra con texto libre"));
    c.DebeHacerse(QStringLiteral("la instalación anterior es una copia de esta y nadie tiene abierta la empresa"));
    QString final;
    {
        const OtroPrograma update;
        final = importaDesde(c, a.origen);
    }
    c.Cuenta(QStringLiteral("importa la instalación anterior y abre TORVEX"));
    if (!final.contains(QStringLiteral("«Proceso de Importación realizado con éxito")))
        c.Falla(QStringLiteral("importacion-anterior"),
                QStringLiteral("La importación de la instalación anterior termina diciendo %1").arg(final));
    comoLoSabe(c, a, QStringLiteral("importacion-anterior"), QStringLiteral("importar la instalación anterior"));
    return Resultado::Hecho;
}

// Only in the other process of the cut import below: the import from the
// installation the step names, TORVEX's files there let go first.
Resultado importaEnOtroProceso(Contexto &c)
{
    const std::optional<QString> origen = c.SoloFijada(QStringLiteral("instalación anterior"));
    if (!origen)
        return Resultado::Nada;
    const OtroPrograma update;
    importaDesde(c, *origen);
    return Resultado::Hecho;
}

// The importer run in a second process of the check, killed at its first
// step on a file of the company (the `n`-th it rebuilds, counted round: its
// earlier file not yet taken away, those before it rebuilt). Then TORVEX,
// started again, must open nothing of the company and say the import was
// left unfinished; a second import, whole, says it puts the cut one right,
// and what came in is what the check's company held.
Resultado importacionCortada(Contexto &c)
{
    const int n = c.Entre(QStringLiteral("ficheros rehechos"), 0, 40);
    const quint64 semilla = c.azar();
    const AntesDeImportar a = antesDeImportar();
    if (conCamposLibresDeCompra(a.origen))
        c.Camino(QStringLiteral("importación de un documento de compra con texto libre"));
    const QString fichero = ficheroTrasRehacer(a.origen, n);
    const auto falla = [&](const QString &t) { c.Falla(QStringLiteral("importacion-cortada"), t); };
    const QString tras = QStringLiteral("antes de %1").arg(QFileInfo(fichero).fileName());
    c.DebeHacerse(QStringLiteral("la instalación anterior es una copia de esta y nadie tiene abierta la empresa"));
    if (!fichero.isEmpty()) {
        test::Cortes cortes;
        cortes.carpeta = test::programDir();
        cortes.sobre = fichero;
        cortes.muereEn = 1;
        c.Cuenta(QStringLiteral("importa la instalación anterior en un Update_Torvex_3 que muere %1").arg(tras));
        const qsizetype vistos = c.usuario.Vistos().size();
        {
            const OtroPrograma fuera;
            OtroPuesto cortado(c.dia, sesion().EjercicioActivo.trimmed(), test::EntornoDeCortes(cortes));
            const HechoEnOtroPuesto h = cortado.Ejecuta(
                PasoFijo(QStringLiteral("importa en otro proceso"), c.dia, {{QStringLiteral("instalación anterior"), a.origen}}),
                semilla);
            if (!cortado.Matado())
                falla(QStringLiteral("La importación no llega a %1: %2")
                          .arg(QFileInfo(fichero).fileName(), (h.relato + h.vistos).join(QStringLiteral("; "))));
        }
        // TORVEX started again (leaving the scope above): the company's opening reads the mark.
        c.Cuenta(QStringLiteral("abre TORVEX"));
        bool dicho = false;
        for (qsizetype i = vistos; i < c.usuario.Vistos().size(); ++i)
            dicho = dicho || c.usuario.Vistos().at(i).contains(QStringLiteral("quedó sin terminar"));
        if (!dicho)
            falla(QStringLiteral("TORVEX abre tras una importación cortada %1 sin decir que quedó sin terminar")
                      .arg(tras));
        if (data::BaseArticulos.isSet() && data::BaseArticulos->isOpen())
            falla(QStringLiteral("TORVEX abre la empresa a medio importar, cortada %1").arg(tras));
    }
    QString final;
    {
        const OtroPrograma update;
        final = importaDesde(c, a.origen);
    }
    c.Cuenta(QStringLiteral("la importa otra vez, entera, y abre TORVEX"));
    if (!fichero.isEmpty() && !final.contains(QStringLiteral("había quedado sin terminar: esta la ha hecho entera")))
        falla(QStringLiteral("La importación tras una cortada termina diciendo %1").arg(final));
    if (!final.contains(QStringLiteral("«Proceso de Importación realizado con éxito")))
        falla(QStringLiteral("La importación de la instalación anterior termina diciendo %1").arg(final));
    comoLoSabe(c, a, QStringLiteral("importacion-cortada"), QStringLiteral("una importación cortada y hecha otra vez"));
    return Resultado::Hecho;
}

} // namespace

void AnadeMantenimiento(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("compacta y repara la empresa"), 1, compacta});
    // Drawn in the whole tool's place, half of the times.
    Operacion cortada{QStringLiteral("compactación cortada"), 1, compactacionCortada};
    cortada.enLugarDe = QStringLiteral("compacta y repara la empresa");
    ops.push_back(cortada);
    Operacion otra{QStringLiteral("compacta la empresa"), 0, compactaEnOtroProceso};
    otra.deOtroProceso = true;
    ops.push_back(otra);
    ops.push_back({QStringLiteral("importa la instalación anterior"), 1, importa});
    Operacion importaCortada{QStringLiteral("importación cortada"), 1, importacionCortada};
    importaCortada.enLugarDe = QStringLiteral("importa la instalación anterior");
    ops.push_back(importaCortada);
    Operacion importaOtro{QStringLiteral("importa en otro proceso"), 0, importaEnOtroProceso};
    importaOtro.deOtroProceso = true;
    ops.push_back(importaOtro);
}

} // namespace torvex::secuencia
