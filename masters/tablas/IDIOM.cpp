/*
 * Sets up the language window from three pieces, the window texts, the table and the field names,
 * and leaves the reading, saving, deleting and clearing to VentanaConNotas.
 */
#include "masters/tablas/IDIOM.h"

#include "data/maestros/Clientes.h"
#include "data/sesion/Idiomas.h"
#include "masters/marco/TablaMaestra.h"

namespace torvex::masters {

namespace {

DatosMaestro datos()
{
    DatosMaestro d;
    d.formulario = QStringLiteral("IDIOM");
    d.titulo = QStringLiteral("  Mantenimiento de Idiomas");
    d.grupo = QStringLiteral("Idiomas");
    d.tipoBusqueda = 18;
    d.plantilla = QStringLiteral("indice de idiomas.rpt");
    d.tituloListado = QStringLiteral("Indice de Idiomas");
    d.bases = {QStringLiteral("idiomas.mdb")};
    d.basesEnPrograma = true;
    d.paginaAyuda = QStringLiteral("html\\torv531v.htm");
    d.tituloMensajes = QStringLiteral("TorVex.- Mantenimiento de Idiomas");
    d.claseCodigo = QStringLiteral("idioma");
    d.avisoSinCodigo = QStringLiteral("Escriba el código del idioma antes de grabar.");
    d.preguntaBorrado = QStringLiteral("Está a punto de eliminar el idioma seleccionado. ¿Desea continuar?");
    d.avisoEnUso = QStringLiteral("Hay clientes de la empresa con este idioma: no se puede eliminar mientras los tenga.");
    return d;
}

} // namespace

const TablaMaestra &IDIOM::Tabla()
{
    // A single static table serves every window. The last list points at the customer field that
    // holds a language code, the use that avisoEnUso refers to.
    static const TablaMaestra t(&data::RsIdiomasTabla, QStringLiteral("IdiCodigoIndice"), QStringLiteral("IdiCodigo"),
                                {QStringLiteral("IdiDescrip"), QStringLiteral("IdiNotas")},
                                {{&data::BaseClientes, QStringLiteral("ClientesTabla"), QStringLiteral("CLICODIdioma")}});
    return t;
}

// The field names given here must match those in Tabla, since both describe the same record.
IDIOM::IDIOM(QWidget *padre)
    : VentanaConNotas(datos(), {"IdiCodigo", "IdiDescrip", "IdiNotas", 4, QStringLiteral("Descripción")}, Tabla(), padre)
{
    // Called here and not in the base, so that the object is already an IDIOM when it runs.
    Carga();
}

} // namespace torvex::masters
