#pragma once

#include "platform/report/DocumentoInforme.h"
#include "platform/report/Plantilla.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace torvex::report {

// One print job on a template: its tables pointed at database files, its
// formula fields, record and group selection and sort set by the caller, and
// then its pages composed for the preview, the printer or PDF.
class TrabajoInforme
{
public:
    // Opens a template file. When the file lies in the program folder's
    // "Informes", a template of the same name in "Informes/Propios" (the
    // installation's own) is taken instead. Nothing, with the reason, when
    // neither can be read.
    static std::unique_ptr<TrabajoInforme> Abre(const QString &ruta, QString *error);

    const QString &Ruta() const { return ruta_; } // the file opened
    const Plantilla &Definicion() const { return p_; }

    int NumeroTablas() const { return int(p_.tablas.size()); }
    // The database file of a table (0 first): the one given to it, or the
    // file the template names moved into the active company's folder (the
    // program folder for carpeta="programa") with its year made the active
    // one. Subreports' tables, below.
    QString UbicacionTabla(int n) const;
    // An empty location is kept as given: the table then cannot be read.
    void FijaUbicacionTabla(int n, const QString &fichero);

    // The same for table n of subreport s (0 first, in the template's order):
    // without a file of its own it reads the active company's, as above.
    QString UbicacionTablaSubinforme(int s, int n) const;
    void FijaUbicacionTablaSubinforme(int s, int n, const QString &fichero);

    // The paper the pages are laid out on, in millimetres.
    void FijaPapel(const QSizeF &papel) { p_.papel = papel; }

    // Replaces the text of a formula field; false when the template has no
    // formula field of that name (the text is not kept).
    bool FijaFormula(const QString &nombre, const QString &texto);
    // The same for a figure the tables do not hold: the field's value is
    // `calculo` of what `texto` gives in each record, of type `tipo`.
    bool FijaFormulaCalculada(const QString &nombre, const QString &texto, TipoValor tipo,
                              std::function<Valor(const Valor &)> calculo);
    // The same for a formula field of subreport s (0 first).
    bool FijaFormulaSubinforme(int s, const QString &nombre, const QString &texto);
    bool FijaFormulaCalculadaSubinforme(int s, const QString &nombre, const QString &texto, TipoValor tipo,
                                        std::function<Valor(const Valor &)> calculo);
    void FijaSeleccion(const QString &formula) { seleccion_ = formula; }
    void FijaSeleccionGrupos(const QString &formula) { seleccionGrupos_ = formula; }
    const QString &Seleccion() const { return seleccion_; }
    // Sort fields (formulas) that take the place of the template's own.
    void FijaOrden(const std::vector<OrdenPlantilla> &orden) { p_.orden = orden; }
    void FijaTitulo(const QString &titulo) { titulo_ = titulo; }
    // The fiscal years whose files of the company folder the job reads (the
    // active year's alone when none is given): each year's rows are joined
    // among themselves, and the records of all of them are selected, sorted
    // and laid out together. A year the company has no files of is passed
    // over. Subreports read the active year.
    void FijaEjercicios(const QStringList &ejercicios) { ejercicios_ = ejercicios; }
    // The file sets Compone reads, one a year, each with a file per table.
    std::vector<std::vector<QString>> FicherosPorEjercicio() const;

    // Reads the tables, selects and sorts the records and lays them out.
    // Nothing, with a message for the user, when a table cannot be read or a
    // formula is wrong: a selection that does not parse is never taken as
    // "everything".
    std::optional<DocumentoInforme> Compone(QString *error) const;

private:
    TrabajoInforme() = default;

    QString ruta_;
    Plantilla p_;
    std::vector<QString> ubicaciones_; // per table; empty: the template's own
    std::vector<bool> fijadas_;
    std::map<std::pair<int, int>, QString> ubicacionesSub_;
    QString seleccion_;
    QString seleccionGrupos_;
    QString titulo_;
    QStringList ejercicios_;
};

// A per-year file name made the given year's: the last "20nn" (else
// "199n") replaced; a name without a year stays as it is.
QString NombreEnEjercicio(const QString &nombre, const QString &ejercicio);
// Where a template's table is read from when no file is given for it.
QString UbicacionPorNombre(const TablaPlantilla &t);

// The path of a shipped template by its name: the program folder's
// "Informes" followed by the name. Nothing when the name could leave that
// folder (separators, "..", control characters). Every caller that turns a
// stored or given template name into a file goes through it.
std::optional<QString> RutaPlantilla(const QString &nombre);

} // namespace torvex::report
