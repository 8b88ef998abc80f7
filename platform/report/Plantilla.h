#pragma once

#include "platform/report/Valor.h"

#include <QByteArray>
#include <QColor>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace torvex::report {

// A report template as our templates write it: an XML file that keeps the
// system's template name ("Factura.rpt"). Measures are millimetres, font
// sizes points. Every value an element prints is a formula of the report
// language, so a template can show a field, a formula field or an
// expression alike.

enum class Alineacion { Izquierda, Centro, Derecha };

struct EstiloTexto {
    QString familia = QStringLiteral("DejaVu Sans");
    double tamano = 9;
    bool negrita = false;
    bool cursiva = false;
    QColor color = Qt::black;
    Alineacion alineacion = Alineacion::Izquierda;
};

// Where a table's rows come from: a database file and a table in it. The
// file is a full path or a name in the company folder (or, when the template
// says carpeta="programa", in the program folder).
struct TablaPlantilla {
    QString alias;   // the name formulas use: {alias.campo}
    QString nombre;  // the table in the file
    QString fichero;
    bool enPrograma = false;
};

// Rows of `a` belong to a row of `de` when the paired fields are equal.
struct EnlacePlantilla {
    QString de;
    QString a;
    QStringList camposDe;
    QStringList camposA;
};

struct ElementoPlantilla {
    enum class Clase { Texto, Campo, Especial, Linea, Caja, Imagen, Total, Subinforme };
    Clase clase = Clase::Texto;
    double x = 0, y = 0, ancho = 0, alto = 0;
    double x2 = 0, y2 = 0; // end of a line
    QString texto;         // literal text
    QString origen;        // formula of a field or total; {tabla.campo} of an image
    QString formato;       // number or date mask
    QString oculto;        // formula: the element is left out when it is true
    QString especial;      // numeroPagina, totalPaginas, paginaDeTotal, fechaImpresion, numeroRegistro
    QString funcion;       // suma, cuenta, minimo, maximo, media
    QString fichero;       // picture file beside the template
    int subinforme = -1;   // into Plantilla::subinformes
    double grosor = 0.2;
    QColor relleno;        // invalid: no fill
    bool borde = true;
    bool ajusta = false;   // wraps onto more lines inside its height
    EstiloTexto estilo;
    int linea = 0;         // line of the template file, for messages
};

struct SeccionPlantilla {
    bool existe = false;
    double alto = 0;
    bool alPie = false;          // printed at the foot of the page body
    bool paginaNueva = false;    // starts on a new page
    QString oculto;              // formula: the section is left out when true
    int columnas = 1;            // detail across label sheets
    double anchoColumna = 0;
    std::vector<ElementoPlantilla> elementos;
    int linea = 0;
};

struct GrupoPlantilla {
    QString campo;                 // formula whose value makes the group
    bool reiniciaPaginas = false;  // page numbers count again from each group
    SeccionPlantilla encabezado;
    SeccionPlantilla pie;
    int linea = 0;
};

struct OrdenPlantilla {
    QString campo; // formula
    bool descendente = false;
};

struct FormulaPlantilla {
    QString nombre;
    QString texto;
    int linea = 0;
    // Set by the caller of a job (TrabajoInforme::FijaFormulaCalculada): the
    // field's value is this function's of what the text gives, a figure the
    // report's own tables do not hold.
    std::function<Valor(const Valor &)> calculo;
    TipoValor tipoCalculo = TipoValor::Nulo;
};

struct Plantilla;

// A report inside a section of another: its own tables, links, selection,
// sort and sections. Its rows flow below the section that holds it, and
// when it is linked only the rows whose fields equal the outer record's
// print.
struct SubinformePlantilla {
    QString nombre;
    std::shared_ptr<Plantilla> plantilla;
    QStringList camposSub;   // formulas on the subreport's rows
    QStringList camposPadre; // formulas on the outer record
};

struct Plantilla {
    QString nombre;
    QSizeF papel{210, 297};
    double margenArriba = 10, margenDerecho = 10, margenAbajo = 10, margenIzquierdo = 10;
    EstiloTexto estilo;
    QString principal; // table whose rows drive the report; the first linked one by default
    std::vector<TablaPlantilla> tablas;
    std::vector<EnlacePlantilla> enlaces;
    std::vector<FormulaPlantilla> formulas;
    QString seleccion;
    QString seleccionGrupos;
    std::vector<OrdenPlantilla> orden;
    std::vector<GrupoPlantilla> grupos;
    SeccionPlantilla encabezadoInforme;
    SeccionPlantilla encabezadoPagina;
    SeccionPlantilla detalle;
    SeccionPlantilla pieInforme;
    SeccionPlantilla piePagina;
    QString carpeta; // folder of the template file, for its pictures
    std::vector<SubinformePlantilla> subinformes;

    // Reads a template; nothing, with the line and the fault in error, when
    // the text is not a template.
    static std::optional<Plantilla> Lee(const QString &ruta, QString *error);
    static std::optional<Plantilla> DeTexto(const QByteArray &xml, QString *error);
};

} // namespace torvex::report
