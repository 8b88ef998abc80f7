/*
 * Opens a report template, lets the caller change its data files and formulas, and composes the
 * document. Abre comes first, then the setters, then Compone, which works with what is set at that
 * moment. A table's file is the one the caller fixed, or else the template's file name looked up
 * in the company or program folder. Compone has preparaDatos load, join, filter and sort the
 * records of the report and of each subreport, then hands everything to Maqueta. Faults come back
 * as text for the user through the error pointer.
 */
#include "platform/report/TrabajoInforme.h"

#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/report/DatosInforme.h"
#include "platform/report/Maquetador.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace torvex::report {

namespace {

// Template and caller paths may be written with backslashes, which QFileInfo does not take as
// separators on every platform; the file name could then not be cut out.
QString sinBarras(QString ruta)
{
    return ruta.replace(u'\\', u'/');
}

// Canonical paths see through links and "..", so two spellings of one folder match. They are empty
// for a folder that does not exist, and the test for that keeps two missing folders from counting
// as the same.
bool mismaCarpeta(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

// The place of a fault in a formula, for the user: the text around it with
// an arrow where it was found.
QString senala(const QString &formula, int posicion)
{
    // The text is cut at the first null character and put on one line. posicion counts from 1 and
    // is clamped to the text, so a fault at the end still gets its arrow. With 200 characters and
    // posicion 101, i is 100 and characters 40 to 159 are shown, with an ellipsis on both sides.
    QString f = formula;
    const int cero = f.indexOf(QChar(0));
    if (cero >= 0)
        f.truncate(cero);
    f.replace(u'\n', u' ');
    const int i = std::clamp(posicion - 1, 0, int(f.size()));
    const int desde = std::max(0, i - 60);
    const int hasta = std::min(int(f.size()), i + 60);
    return (desde > 0 ? QStringLiteral("…") : QString()) + f.mid(desde, i - desde) + QStringLiteral(" ▶ ")
           + f.mid(i, hasta - i) + (hasta < f.size() ? QStringLiteral("…") : QString());
}

QString mensajeFormula(const QString &que, const QString &formula, const ErrorFormula &e)
{
    return QStringLiteral("%1 no es válida.\n\n%2\n\n%3").arg(que, e.Descripcion(), senala(formula, e.posicion));
}

// Reads a template's tables, joins them and keeps the records the selections
// admit, in the template's order: each set of files (a year's) read and
// joined on its own, their records then taken together.
bool preparaDatos(const Plantilla &p_, const std::vector<std::vector<QString>> &juegos, const QString &seleccion,
                  QString seleccionGrupos, DatosInforme &d, QString *error)
{
    QString motivo;
    auto falla = [&](const QString &m) {
        if (error)
            *error = m;
        return false;
    };
    for (size_t j = 0; j < juegos.size(); ++j) {
        DatosInforme otro;
        // The first set goes straight into the caller's object, and later ones into a temporary
        // that is joined by itself before being added. Rows of one year are thus not linked to
        // those of another.
        DatosInforme &parte = j == 0 ? d : otro;
        if (!parte.Carga(p_, juegos[j], &motivo))
            return falla(motivo);
        parte.Une(p_);
        if (j == 0)
            continue;
        // One flag per table, true when this set reads the same file as the first. Sets {F2023,
        // Clientes} and {F2024, Clientes} give {false, true}. The sets must list the tables in the
        // same order, as FicherosPorEjercicio does.
        std::vector<bool> mismas;
        for (size_t t = 0; t < juegos[j].size(); ++t)
            mismas.push_back(juegos[j][t] == juegos[0][t]);
        d.Anade(otro, mismas);
    }
    // The named formulas go into the data before any text is compiled against it.
    d.FijaFormulas(p_.formulas);

    // Record selection; the group selection runs on each group's first
    // record once the records are in order.
    if (seleccionGrupos == seleccion)
        seleccionGrupos.clear(); // the same test twice selects nothing more
    std::shared_ptr<const Formula> filtro, filtroGrupos, campoGrupo;
    std::vector<std::pair<std::shared_ptr<const Formula>, bool>> claves; // groups first, then the sort fields
    {
        ErrorFormula e;
        auto compila = [&](const QString &texto, const QString &que) -> std::shared_ptr<const Formula> {
            auto f = Formula::Compila(texto, d, &e);
            if (!f) {
                motivo = mensajeFormula(que, texto, e);
                return nullptr;
            }
            return f;
        };
        // Compiles a selection and checks that it gives a truth value. An empty formula is no
        // fault: the pointer is reset, and a null filter later means that every record passes. The
        // type fault has no place of its own in the text, so it is marked at position 1.
        auto logica = [&](std::shared_ptr<const Formula> &f, const QString &texto, const QString &que) {
            f = compila(texto, que);
            if (!f)
                return false;
            if (f->Vacia()) {
                f.reset();
                return true;
            }
            if (f->Tipo() != TipoValor::Logico && f->Tipo() != TipoValor::Nulo) {
                motivo = mensajeFormula(que, texto,
                                        {1, QStringLiteral("Debe dar verdadero o falso, y da un valor de tipo %1.")
                                                .arg(NombreTipo(f->Tipo()))});
                return false;
            }
            return true;
        };
        if (!logica(filtro, seleccion, QStringLiteral("La fórmula de selección"))
            || !logica(filtroGrupos, seleccionGrupos, QStringLiteral("La fórmula de selección de grupos")))
            return falla(motivo);
        // Group fields come before the sort fields and ascending, so the records of a group end up
        // next to each other and the template's order applies inside the groups.
        for (const GrupoPlantilla &g : p_.grupos) {
            auto f = compila(g.campo, QStringLiteral("El campo del grupo"));
            if (!f)
                return falla(motivo);
            claves.emplace_back(f, false);
        }
        for (const OrdenPlantilla &o : p_.orden) {
            auto f = compila(o.campo, QStringLiteral("El campo de ordenación"));
            if (!f)
                return falla(motivo);
            claves.emplace_back(f, o.descendente);
        }
        // Just the outermost group counts for the group selection.
        if (!p_.grupos.empty())
            campoGrupo = claves.front().first;
    }

    // Compiling faults were dealt with above, with the text marked; what can still be thrown here
    // depends on the values in the records.
    try {
        if (filtro) {
            std::vector<int> quedan;
            for (int r = 0; r < d.NumeroRegistros(); ++r)
                if (filtro->Evalua(DatosInforme::Registro(d, r)).verdadero())
                    quedan.push_back(r);
            // Keeps the listed records and renumbers them, so the steps below ask for the number
            // of records again.
            d.Reordena(quedan);
        }
        if (!claves.empty()) {
            const int n = d.NumeroRegistros();
            // Keys are worked out once per record, not in each comparison, and after the filter,
            // so dropped records cost nothing. A formula that fails does so here, before the sort
            // starts.
            std::vector<std::vector<Valor>> valores(static_cast<size_t>(n));
            for (int r = 0; r < n; ++r)
                for (const auto &c : claves)
                    valores[size_t(r)].push_back(c.first->Evalua(DatosInforme::Registro(d, r)));
            std::vector<int> orden(static_cast<size_t>(n));
            for (int r = 0; r < n; ++r)
                orden[size_t(r)] = r;
            // The first key that differs decides, its sign turned round for a descending one. With
            // cliente ascending and fecha descending, a client's latest record comes first.
            // Records equal in all keys keep the order they were read in.
            std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
                for (size_t k = 0; k < claves.size(); ++k) {
                    const int c = ComparaValores(valores[size_t(a)][k], valores[size_t(b)][k]);
                    if (c != 0)
                        return claves[k].second ? c > 0 : c < 0;
                }
                return false;
            });
            d.Reordena(orden);
        }
        // Runs after the sort because it takes a change of key as the start of a group. The test
        // is made on that first record and its answer holds for the rest: with keys A, A, B, true
        // on the first A and false on B, both A records stay. Without groups the record number is
        // the key, so each record is tested by itself.
        if (filtroGrupos) {
            std::vector<int> quedan;
            bool quedaGrupo = false;
            Valor anterior;
            for (int r = 0; r < d.NumeroRegistros(); ++r) {
                const DatosInforme::Registro reg(d, r);
                const Valor clave = campoGrupo ? campoGrupo->Evalua(reg) : Valor::Numero(r);
                if (r == 0 || ComparaValores(clave, anterior) != 0)
                    quedaGrupo = filtroGrupos->Evalua(reg).verdadero();
                anterior = clave;
                if (quedaGrupo)
                    quedan.push_back(r);
            }
            d.Reordena(quedan);
        }
    } catch (const ErrorFormula &e) {
        return falla(QStringLiteral("Una fórmula del informe no se puede calcular con estos datos.\n\n%1")
                         .arg(e.Descripcion()));
    }

    return true;
}

} // namespace

std::optional<QString> RutaPlantilla(const QString &nombre)
{
    // Stored names come padded from fixed-width settings.
    const QString limpio = nombre.trimmed();
    // A name that EsParteDeRutaSegura turns down gives nothing. Whether the file exists is not
    // looked at here; Abre does that.
    if (!EsParteDeRutaSegura(limpio))
        return std::nullopt;
    return CarpetaPrograma() + QStringLiteral("/Informes/") + limpio;
}

std::unique_ptr<TrabajoInforme> TrabajoInforme::Abre(const QString &ruta, QString *error)
{
    QString resuelta = dao::DBEngine::resolvePath(sinBarras(ruta.trimmed()));
    const QFileInfo info(resuelta);
    const QString informes = dao::DBEngine::resolvePath(CarpetaPrograma() + QStringLiteral("/Informes"));
    // A file of the same name in Propios takes the place of a template that lies directly in
    // Informes: Informes/Factura.rpt gives way to Informes/Propios/Factura.rpt. Templates from
    // other folders are read as given.
    if (!info.fileName().isEmpty() && mismaCarpeta(info.absolutePath(), informes)) {
        const QString propia = dao::DBEngine::resolvePath(informes + QStringLiteral("/Propios/") + info.fileName());
        if (QFileInfo(propia).isFile())
            resuelta = propia;
    }
    QString motivo;
    if (!QFileInfo(resuelta).isFile()) {
        if (error)
            *error = QStringLiteral("No se encuentra la plantilla del informe:\n%1").arg(ruta.trimmed());
        return nullptr;
    }
    auto p = Plantilla::Lee(resuelta, &motivo);
    if (!p) {
        if (error)
            *error = QStringLiteral("La plantilla %1 no es válida: %2").arg(QFileInfo(resuelta).fileName(), motivo);
        return nullptr;
    }
    if (p->nombre.isEmpty())
        p->nombre = QFileInfo(resuelta).fileName();
    std::unique_ptr<TrabajoInforme> t(new TrabajoInforme);
    t->ruta_ = resuelta;
    t->p_ = std::move(*p);
    // Both lists run parallel to the tables, and the methods below index them by table number.
    // Until a place is fixed its flag is false and the path is worked out on request.
    t->ubicaciones_.resize(t->p_.tablas.size());
    t->fijadas_.resize(t->p_.tablas.size(), false);
    return t;
}

// Puts ejercicio in place of the last year found in the name. For "Ventas2020.mdb" and 2021, the
// last "20" is followed by ".m" and is passed over; the one before it starts 2020, which gives
// "Ventas2021.mdb". An ejercicio that is not four characters long changes nothing.
QString NombreEnEjercicio(const QString &nombre, const QString &ejercicio)
{
    const QString anio = ejercicio.trimmed();
    if (anio.size() != 4)
        return nombre;
    // The last year of this century or the last; a name without one keeps its name.
    int p = nombre.lastIndexOf(QLatin1String("20"));
    // The search stops at position 0, because lastIndexOf() takes -1 as the last character and
    // would begin again from the end.
    while (p >= 0 && !(p + 4 <= nombre.size() && nombre[p + 2].isDigit() && nombre[p + 3].isDigit()))
        p = p > 0 ? nombre.lastIndexOf(QLatin1String("20"), p - 1) : -1;
    if (p < 0) {
        // Tried when no 20xx was found, and covers 1990 to 1999: "Datos1999.mdb" for 2024 becomes
        // "Datos2024.mdb".
        p = nombre.lastIndexOf(QLatin1String("199"));
        if (p >= 0 && !(p + 4 <= nombre.size() && nombre[p + 3].isDigit()))
            p = -1;
    }
    if (p < 0)
        return nombre;
    return nombre.left(p) + anio + nombre.mid(p + 4);
}

QString UbicacionPorNombre(const TablaPlantilla &t)
{
    // Only the file name counts: a template never reads the folder it was
    // made on.
    const QString nombre = QFileInfo(sinBarras(t.fichero.trimmed())).fileName();
    const QString base = t.enPrograma ? CarpetaPrograma() : sesion().CarpetaEmpresa;
    // An empty result means that no place is known: no company folder is set, the template names
    // no file or the name is turned down.
    if (base.isEmpty() || nombre.isEmpty() || !EsParteDeRutaSegura(nombre))
        return QString();
    // Files in the program folder belong to no year and keep their name. A company file named
    // "C:\Datos\Gestion2022.mdb" in the template becomes Gestion2024.mdb in the company folder
    // when 2024 is active.
    return QDir(base).filePath(t.enPrograma ? nombre : NombreEnEjercicio(nombre, sesion().EjercicioActivo));
}

QString TrabajoInforme::UbicacionTabla(int n) const
{
    if (n < 0 || n >= NumeroTablas())
        return QString();
    // The flag decides, not the path, so a place fixed as empty stays empty instead of falling
    // back to the template's.
    if (fijadas_[size_t(n)])
        return ubicaciones_[size_t(n)];
    return UbicacionPorNombre(p_.tablas[size_t(n)]);
}

// An unknown table number is ignored without notice. The path is kept without changing its year,
// though FicherosPorEjercicio may still derive other years from it when it lies in the company
// folder.
void TrabajoInforme::FijaUbicacionTabla(int n, const QString &fichero)
{
    if (n < 0 || n >= NumeroTablas())
        return;
    ubicaciones_[size_t(n)] = sinBarras(fichero.trimmed());
    fijadas_[size_t(n)] = true;
}

QString TrabajoInforme::UbicacionTablaSubinforme(int s, int n) const
{
    if (s < 0 || s >= int(p_.subinformes.size()) || n < 0 || n >= int(p_.subinformes[size_t(s)].plantilla->tablas.size()))
        return QString();
    // A map keyed by subreport and table holds just the places that were fixed; being in it does
    // the work of the flag in UbicacionTabla.
    const auto fijada = ubicacionesSub_.find({s, n});
    if (fijada != ubicacionesSub_.end())
        return fijada->second;
    return UbicacionPorNombre(p_.subinformes[size_t(s)].plantilla->tablas[size_t(n)]);
}

void TrabajoInforme::FijaUbicacionTablaSubinforme(int s, int n, const QString &fichero)
{
    if (s < 0 || s >= int(p_.subinformes.size()) || n < 0 || n >= int(p_.subinformes[size_t(s)].plantilla->tablas.size()))
        return;
    ubicacionesSub_[{s, n}] = sinBarras(fichero.trimmed());
}

namespace {

// Changes the first formula with this name, ignoring case, and adds none: false tells the caller
// that the template lacks it. The defaults matter, as setting a plain text clears a calculation
// set earlier on the same formula.
bool fijaEn(std::vector<FormulaPlantilla> &formulas, const QString &nombre, const QString &texto,
            TipoValor tipo = TipoValor::Nulo, std::function<Valor(const Valor &)> calculo = nullptr)
{
    for (FormulaPlantilla &f : formulas) {
        if (f.nombre.compare(nombre, Qt::CaseInsensitive) == 0) {
            f.texto = texto;
            f.calculo = std::move(calculo);
            f.tipoCalculo = tipo;
            return true;
        }
    }
    return false;
}

} // namespace

bool TrabajoInforme::FijaFormula(const QString &nombre, const QString &texto)
{
    return fijaEn(p_.formulas, nombre, texto);
}

bool TrabajoInforme::FijaFormulaCalculada(const QString &nombre, const QString &texto, TipoValor tipo,
                                          std::function<Valor(const Valor &)> calculo)
{
    return fijaEn(p_.formulas, nombre, texto, tipo, std::move(calculo));
}

bool TrabajoInforme::FijaFormulaSubinforme(int s, const QString &nombre, const QString &texto)
{
    if (s < 0 || s >= int(p_.subinformes.size()))
        return false;
    return fijaEn(p_.subinformes[size_t(s)].plantilla->formulas, nombre, texto);
}

bool TrabajoInforme::FijaFormulaCalculadaSubinforme(int s, const QString &nombre, const QString &texto, TipoValor tipo,
                                                    std::function<Valor(const Valor &)> calculo)
{
    if (s < 0 || s >= int(p_.subinformes.size()))
        return false;
    return fijaEn(p_.subinformes[size_t(s)].plantilla->formulas, nombre, texto, tipo, std::move(calculo));
}

// Gives one list of files per year asked for, each in table order, and at least one list in all.
// With Facturas2024.mdb in the company folder, Paises.mdb in the program folder and years 2023 and
// 2024, the lists are Facturas2023 with Paises and Facturas2024 with Paises.
std::vector<std::vector<QString>> TrabajoInforme::FicherosPorEjercicio() const
{
    std::vector<QString> activos;
    for (int i = 0; i < NumeroTablas(); ++i)
        activos.push_back(UbicacionTabla(i));
    if (ejercicios_.isEmpty())
        return {activos};
    // Only the company folder's files are a year's; another year's is that
    // file with the year in its name made the other one.
    const QString empresa = QDir::cleanPath(QFileInfo(sesion().CarpetaEmpresa).absoluteFilePath());
    std::vector<std::vector<QString>> juegos;
    QStringList anos = ejercicios_;
    // Sorted so that the earliest year is loaded first, whatever order the caller gave.
    anos.sort();
    for (const QString &ano : anos) {
        std::vector<QString> juego;
        bool estan = true;
        for (const QString &f : activos) {
            const QFileInfo info(f);
            QString suyo = f;
            if (!f.isEmpty() && !sesion().CarpetaEmpresa.isEmpty()
                && QDir::cleanPath(info.absolutePath()) == empresa)
                suyo = QDir(info.absolutePath()).filePath(NombreEnEjercicio(info.fileName(), ano));
            // One missing file drops the whole year, since its tables could not be joined. A file
            // whose path did not change is not looked for here.
            estan = estan && (suyo == f || QFileInfo::exists(dao::DBEngine::resolvePath(suyo)));
            juego.push_back(suyo);
        }
        // Years can give the same list, for instance when no file name holds a year; loading it
        // twice would print its records twice.
        if (estan && std::find(juegos.begin(), juegos.end(), juego) == juegos.end())
            juegos.push_back(std::move(juego));
    }
    // None of the years has files: the active year's, whose dates it lacks.
    if (juegos.empty())
        juegos.push_back(activos);
    return juegos;
}

std::optional<DocumentoInforme> TrabajoInforme::Compone(QString *error) const
{
    auto falla = [&](const QString &m) -> std::optional<DocumentoInforme> {
        if (error)
            *error = m;
        return std::nullopt;
    };
    QString motivo;
    DatosInforme d;
    // A blank selection counts as not set, so the caller can replace the template's but cannot
    // remove it with an empty text.
    const QString seleccion = seleccion_.trimmed().isEmpty() ? p_.seleccion : seleccion_;
    const QString seleccionGrupos = seleccionGrupos_.trimmed().isEmpty() ? p_.seleccionGrupos : seleccionGrupos_;
    if (!preparaDatos(p_, FicherosPorEjercicio(), seleccion, seleccionGrupos, d, &motivo))
        return falla(motivo);
    // Each subreport reads its own tables: the files given to them, else
    // the active company's and year's.
    std::vector<std::unique_ptr<DatosInforme>> subdatos;
    for (const SubinformePlantilla &s : p_.subinformes) {
        std::vector<QString> suyos;
        // Taken before the push below, so it is the index of this subreport, the one its fixed
        // places are stored under.
        const int i = int(subdatos.size());
        for (int n = 0; n < int(s.plantilla->tablas.size()); ++n)
            suyos.push_back(UbicacionTablaSubinforme(i, n));
        subdatos.push_back(std::make_unique<DatosInforme>());
        // A single set of files: the list of years applies to the main report alone. The records
        // are not narrowed by the link to the outer record here, and Maqueta gets them all.
        if (!preparaDatos(*s.plantilla, {suyos}, s.plantilla->seleccion, s.plantilla->seleccionGrupos, *subdatos.back(),
                          &motivo))
            return falla(QStringLiteral("Subinforme %1: %2").arg(s.nombre, motivo));
    }
    // Borrowed pointers in the order of the template's subreports, which is what the index in an
    // element refers to. subdatos owns the data and must outlive the call to Maqueta.
    std::vector<const DatosInforme *> punteros;
    for (const auto &sd : subdatos)
        punteros.push_back(sd.get());
    auto doc = Maqueta(p_, d, punteros, titulo_, &motivo);
    if (!doc)
        return falla(motivo);
    return doc;
}

} // namespace torvex::report
