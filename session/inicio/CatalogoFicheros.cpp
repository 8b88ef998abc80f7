/*
 * Works out which files the suite makes by running its own create functions under a
 * data::CensoDeFicheros, with marker values as the session's company, year and user. The recorded
 * file names become templates in which those markers stand for the variable parts. Lookups split a
 * template into pieces and turn it into a regular expression for a given company code. The census
 * swaps the global session while it runs and puts it back afterwards; its result is kept after the
 * first use.
 */
#include "session/inicio/CatalogoFicheros.h"

#include "data/ModuloFichero.h"
#include "data/companias/ActualizacionEmpresa.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "data/companias/MaestroCuentas.h"
#include "data/companias/VariacionDocumentos.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/maestros/PresupuestosTemporal.h"
#include "data/maestros/Rezize.h"
#include "data/produccion/MProduccion.h"
#include "data/servicio/Asistencias.h"
#include "data/sesion/Consejos.h"
#include "data/ventas/AlbaranesTemporal.h"
#include "data/ventas/EtiquetasEnvio.h"
#include "data/ventas/FacturasTemporal.h"
#include "data/ventas/ListadoClientes.h"
#include "data/ventas/PedidosTemporal.h"
#include "data/ventas/VariacionStock.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "session/inicio/BasesComunes.h"
#include "session/usuarios/TempPension.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>
#include <set>

namespace torvex::session {

namespace {

// What the census gives a company, a year and a user: values no real one
// has, found again in the names the modules make of them.
const QString marcaEmpresa = QStringLiteral("98765");
// No mark may occur inside another, or piezas would split a name wrongly: 98765 and 1234 share no
// digit, and the user's mark is all letters.
const QString marcaEjercicio = QStringLiteral("1234");
const QString marcaUsuario = QStringLiteral("USUARIOCENSO");

// The modules that neither the new company's creation nor the start's
// shared files run: the per-user copies the report dialog and the
// listings make, the files of the other programs and of the tools (the
// imports, the currency conversion).
void creaLosDemas()
{
    const std::function<void()> creas[] = {
        data::CreaBDMaestroCuentas, data::CreaBDFacturasTemporal, data::CreaBDAlbaranesTemporal,
        data::CreaBDPedidosTemporal, data::CreaBDPresupuestosTemporal, data::CreaBDListadoClientes,
        data::CreaBDFacturaTemp, data::CreaBDEtiquetasEnvio, data::CreaBDVariacionDocumentos,
        data::CreaBDAsistencias, data::CreaBDProd, data::CreaBDConsejos, CreaBDTempPension,
        data::ActualizacionEmpresa::CreaMarcador, data::CreaBDTempListado, [] { data::CreaBDTraspasos(); },
        [] { data::CreaBDMarcasConversion(); },
        [] {
            // The path is a global, so the value found here is set again after the call.
            const QString antes = data::RutaRezize;
            data::RutaRezize = data::RutaEmpresa(data::NombreRezize);
            data::CreaBDRezize();
            data::RutaRezize = antes;
        },
    };
    // Each function is tried by itself, so one that throws does not keep the rest out of the
    // census.
    for (const auto &crea : creas) {
        try {
            crea();
        } catch (...) {
        }
    }
}

// Builds the catalogue in three stages: run the create functions with the marks in the session,
// put the session back, then sort the recorded paths into company and program files. While it
// runs, sesion() holds the marks and not the real company.
std::vector<FicheroConocido> haceCenso()
{
    // A full copy, so that the whole session can be put back, including fields a create function
    // changes on the way.
    const Sesion antes = sesion();
    // The closing slash belongs to the folder's value; the comparison with each file's folder
    // further down adds the same slash.
    const QString empresa =
        QDir::cleanPath(QDir::tempPath() + QStringLiteral("/.censo-de-ficheros/Empresa") + marcaEmpresa) + u'/';
    sesion().EmpresaActiva = marcaEmpresa;
    sesion().CarpetaEmpresa = empresa;
    sesion().EjercicioActivo = marcaEjercicio;
    sesion().UsuarioActivo = marcaUsuario;
    // A main bar's year would name the yearly files in place of the mark.
    ui::CommandBar *const barra = data::BarraPrincipal();
    data::FijaBarraPrincipal(nullptr);
    std::map<QString, data::EsquemaFichero> ficheros;
    std::map<QString, QStringList> rehechos;
    std::set<QString> deLaCreacion;
    {
        data::CensoDeFicheros censo;
        for (const OperacionComun &op : OperacionesComunes()) {
            // Operations that open a database are passed over, as only the creating ones are
            // wanted here.
            if (!op.nombre.startsWith(QLatin1String("CreaBD")))
                continue;
            try {
                op.ejecuta();
            } catch (...) {
            }
        }
        for (const data::PasoCreacion &p : data::CreacionEmpresa::Pasos())
            for (const QString &op : p.operaciones)
                if (const auto *f = op.startsWith(QLatin1String("CreaBD")) ? data::CreacionEmpresa::Operacion(op) : nullptr)
                    try {
                        (*f)();
                    } catch (...) {
                    }
        // Taken before creaLosDemas runs, so this set tells the files of a new company's creation
        // from those the other modules add. Shared files are in it too, but the mark is only
        // copied to company files.
        for (const auto &[ruta, esquema] : censo.Ficheros())
            deLaCreacion.insert(ruta);
        creaLosDemas();
        // Both results are copied out, because the census object ends with this block.
        ficheros = censo.Ficheros();
        rehechos = censo.Rehechos();
    }
    // Put back before CarpetaPrograma is asked and before the paths are sorted.
    sesion() = antes;
    data::FijaBarraPrincipal(barra);
    const QString programa = QDir::cleanPath(CarpetaPrograma());
    std::vector<FicheroConocido> l;
    for (const auto &[ruta, esquema] : ficheros) {
        const QFileInfo f(QDir::cleanPath(ruta));
        FicheroConocido c{f.fileName(), false, esquema};
        if (const auto r = rehechos.find(ruta); r != rehechos.end()) {
            c.rehace = true;
            c.retirados = r->second;
        }
        // Only files directly in the census's company folder or in the program folder are kept; a
        // path anywhere else is dropped.
        if (QDir::cleanPath(f.absolutePath()) + u'/' == empresa) {
            c.deEmpresa = true;
            c.deLaCreacion = deLaCreacion.count(ruta) > 0;
        }
        else if (QDir::cleanPath(f.absolutePath()) != programa)
            continue;
        // Paths that differ only in letter case are separate keys in the map but one file to the
        // catalogue. The entry met first keeps its spelling as the template, and later ones are
        // merged into it.
        bool esta = false;
        for (FicheroConocido &o : l)
            if (o.deEmpresa == c.deEmpresa && o.plantilla.compare(c.plantilla, Qt::CaseInsensitive) == 0) {
                o.esquema = c.esquema; // the module named last: its upgrade's layout
                o.rehace = o.rehace || c.rehace;
                o.deLaCreacion = o.deLaCreacion || c.deLaCreacion;
                o.retirados << c.retirados;
                esta = true;
            }
        if (!esta)
            l.push_back(std::move(c));
    }
    return l;
}

// How a name is held to a file's: exactly, in any letter case, or with
// letter case and spaces set aside.
enum class Comparacion { Exacta, SinMayusculas, Suelta };

// A piece of a file's name: its own text, or one of the census's marks.
struct Pieza {
    QString texto;
    // Points to one of the three marks, or is null for plain text. Callers compare the address and
    // not the text.
    const QString *marca = nullptr;
};

// Cuts a template at its marks, taking the leftmost one each time. "F98765_1234.x" gives "F", the
// company, "_", the year and ".x": the first mark is found at 1, the search goes on from 6, the
// next is found at 7 and the tail starts at 11. Text pieces may be empty, and the last piece is
// always text.
QList<Pieza> piezas(const QString &plantilla)
{
    const QString *const marcas[] = {&marcaUsuario, &marcaEmpresa, &marcaEjercicio};
    QList<Pieza> l;
    qsizetype desde = 0;
    for (;;) {
        qsizetype en = -1;
        const QString *cual = nullptr;
        for (const QString *m : marcas)
            if (const qsizetype i = plantilla.indexOf(*m, desde); i >= 0 && (en < 0 || i < en)) {
                en = i;
                cual = m;
            }
        if (!cual) {
            l << Pieza{plantilla.mid(desde)};
            return l;
        }
        l << Pieza{plantilla.mid(desde, en - desde)} << Pieza{{}, cual};
        desde = en + cual->size();
    }
}

// Works on a copy, so the caller's name keeps its spaces.
QString sinBlancos(const QString &s)
{
    return QString(s).remove(QRegularExpression(QStringLiteral("\\s")));
}

// The name as a pattern, each mark a group: a year is any four digits, a
// user any code a file name may hold, the company the one given.
QRegularExpression patron(const QString &plantilla, const QString &codigo, Comparacion como)
{
    // Each mark must add exactly one group, in template order, because NombreDeLaSuite reads the
    // groups by position. With the code "7", "F98765_1234" becomes F(7)_(\d{4}), which takes
    // "F7_2031" but not "F8_2031". Fixed text and code are escaped, so a dot in a name matches
    // only a dot.
    QString p;
    for (const Pieza &pieza : piezas(plantilla)) {
        if (!pieza.marca)
            p += QRegularExpression::escape(como == Comparacion::Suelta ? sinBlancos(pieza.texto) : pieza.texto);
        else if (pieza.marca == &marcaUsuario)
            p += QStringLiteral("([^\\s/\\\\<>:\"|?*]*)");
        else if (pieza.marca == &marcaEmpresa)
            p += u'(' + QRegularExpression::escape(codigo) + u')';
        else
            p += QStringLiteral("(\\d{4})");
    }
    // The pattern is anchored, so the whole name must match and not just a part of it.
    return QRegularExpression(QRegularExpression::anchoredPattern(p), como == Comparacion::Exacta
                                                                          ? QRegularExpression::NoPatternOption
                                                                          : QRegularExpression::CaseInsensitiveOption);
}

// Returns the first entry that matches, in catalogue order, or null. The pointer leads into the
// list kept by Ficheros, so it stays valid and must not be deleted. The match is handed over only
// when there is one.
const FicheroConocido *busca(const QString &nombre, bool deEmpresa, const QString &codigo, Comparacion como,
                             QRegularExpressionMatch *encaje = nullptr)
{
    // The loose comparison strips spaces on both sides: here from the name, and in patron from the
    // template's text.
    const QString n = como == Comparacion::Suelta ? sinBlancos(nombre) : nombre;
    for (const FicheroConocido &f : CatalogoFicheros::Ficheros()) {
        if (f.deEmpresa != deEmpresa)
            continue;
        const QRegularExpressionMatch m = patron(f.plantilla, codigo, como).match(n);
        if (!m.hasMatch())
            continue;
        if (encaje)
            *encaje = m;
        return &f;
    }
    return nullptr;
}

} // namespace

const std::vector<FicheroConocido> &CatalogoFicheros::Ficheros()
{
    // The census runs on the first call only; later calls get the same list, whatever company is
    // open by then.
    static const std::vector<FicheroConocido> l = haceCenso();
    return l;
}

std::vector<FicheroConocido> CatalogoFicheros::Censo()
{
    // Takes a new census at every call and returns a list of its own, leaving the kept one
    // untouched.
    return haceCenso();
}

const FicheroConocido *CatalogoFicheros::Busca(const QString &nombre, bool deEmpresa, const QString &codigo)
{
    return busca(nombre, deEmpresa, codigo, Comparacion::Exacta);
}

const FicheroConocido *CatalogoFicheros::Parecido(const QString &nombre, bool deEmpresa, const QString &codigo)
{
    return busca(nombre, deEmpresa, codigo, Comparacion::Suelta);
}

// Lists the names a company with this code gets from its creation. With the code "7", the template
// "F98765" gives "F7"; one that holds a year or user mark is left out, since its name cannot be
// told from the code alone.
QStringList CatalogoFicheros::DeCadaEmpresa(const QString &codigo)
{
    QStringList l;
    for (const FicheroConocido &f : Ficheros()) {
        if (!f.deEmpresa || !f.deLaCreacion)
            continue;
        QString n;
        bool fijo = true;
        for (const Pieza &pieza : piezas(f.plantilla)) {
            fijo = fijo && (!pieza.marca || pieza.marca == &marcaEmpresa);
            // The code stands in for any mark here, which does no harm because a name with another
            // mark is not added.
            n += pieza.marca ? codigo : pieza.texto;
        }
        if (fijo)
            l << n;
    }
    return l;
}

// Gives a name back in the suite's own spelling, or an empty string when no template matches.
// Fixed text comes from the template and variable parts from the name: "f7_2031" against
// "F98765_1234" with the code "7" gives "F7_2031". A user code therefore keeps the letter case it
// had in the name.
QString CatalogoFicheros::NombreDeLaSuite(const QString &nombre, bool deEmpresa, const QString &codigo)
{
    QRegularExpressionMatch m;
    const FicheroConocido *f = busca(nombre, deEmpresa, codigo, Comparacion::SinMayusculas, &m);
    if (!f)
        return {};
    QString n;
    // Raised before each use, because group 0 is the whole match and the marks' groups start at 1.
    int grupo = 0;
    for (const Pieza &pieza : piezas(f->plantilla))
        n += pieza.marca ? m.captured(++grupo) : pieza.texto;
    return n;
}

} // namespace torvex::session
