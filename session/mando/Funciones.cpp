/*
 * Reads document counters, walks customer or supplier names asking the user about each, and
 * positions the sales-cycle recordset. Apart from LeerContadorDocumentoMayor, which opens a
 * snapshot of its own, the calls change the index and current row of recordsets shared through the
 * data namespace. A search takes its text from mando() and leaves its answer there instead of
 * returning it. Exceptions raised while reading a recordset are caught here: a counter becomes 0
 * and a search ends as if the table had run out.
 */
#include "session/mando/Funciones.h"

#include "data/empresa/Contadores.h"
#include "data/maestros/Clientes.h"
#include "data/companias/Ciclos.h"
#include "data/companias/Proveedores.h"
#include "platform/ui/Dialogos.h"
#include "session/mando/ValoresMando.h"

#include <algorithm>
#include <cmath>

namespace torvex::session {

namespace {

// What tells one search from another: the recordset, its indexes and fields, and the wording of
// the question. It only points at the recordset, so busca moves the shared one.
struct Busqueda {
    dao::RecordsetRef *rs;
    const char *indiceNombre;
    const char *indiceCodigo;
    const char *campoCodigo;
    const char *campoNombre;
    const char *titulo;
    const char *fin;
};

// A null field comes back as empty text, so busca treats a null code like a blank one.
QString texto(const dao::RecordsetRef &rs, const char *campo)
{
    const QVariant v = rs->value(campo);
    return v.isNull() ? QString() : v.toString();
}

// Enters at the first name not below TextoBusqueda and steps forward on each No: with ALFA, BETA
// and GAMA, searching B asks about BETA, then GAMA. Yes leaves the code in CodigoEncontrado and
// Cancel leaves it empty, both keeping TextoBusqueda; running out clears the two.
void busca(const Busqueda &b)
{
    ValoresMando &v = mando();
    bool finFichero = false;
    try {
        dao::RecordsetRef &rs = *b.rs;
        rs->setIndex(QString::fromLatin1(b.indiceNombre));
        if (rs->recordCount() > 0)
            rs->MoveFirst();
        rs->Seek(QStringLiteral(">="), {v.TextoBusqueda});
        for (;;) {
            if (!rs->hasCurrent()) {
                // Reading the code with no row here is what tells the user.
                ui::dialogos().MsgBox(QStringLiteral("No existen registros derivados de esa selección."),
                                      ui::vbInformation);
                finFichero = true;
                break;
            }
            const QString codigo = texto(rs, b.campoCodigo);
            // A row with a blank code cannot be chosen, and it ends the walk just as the end of
            // the table does.
            if (codigo.trimmed().isEmpty()) {
                finFichero = true;
                break;
            }
            QString nombre = texto(rs, b.campoNombre);
            while (nombre.startsWith(QLatin1Char(' ')))
                nombre.remove(0, 1);
            const int r = ui::dialogos().MsgBox(QStringLiteral("¿Es ") + nombre + QString::fromUtf8(b.fin),
                                                ui::vbYesNoCancel | ui::vbQuestion, QString::fromUtf8(b.titulo));
            if (r == ui::vbCancel) {
                v.CodigoEncontrado.clear();
                break;
            }
            if (r == ui::vbYes) {
                v.CodigoEncontrado = codigo;
                break;
            }
            rs->MoveNext();
        }
    } catch (...) {
        finFichero = true; // an unreadable table ends the walk as its end would
    }
    if (finFichero) {
        ui::dialogos().MsgBox(QStringLiteral("Se ha llegado al final de fichero en la búsqueda."), ui::vbInformation,
                              QStringLiteral("FIN DE FICHERO"));
        v.TextoBusqueda.clear();
        v.CodigoEncontrado.clear();
    }
    // Runs however the walk ended, because the recordset is shared and was switched to name order
    // above.
    try {
        (*b.rs)->setIndex(QString::fromLatin1(b.indiceCodigo));
    } catch (...) {
    }
}

} // namespace

namespace {

// An unlisted kind gives an empty name, which both counter readers turn into 0. The name placed in
// the SQL text therefore comes from this list, not from the caller.
QString campoContador(const QString &tipoDocumento)
{
    static const QHash<QString, QString> campos = {
        {QStringLiteral("PRES"), QStringLiteral("EmpNumPresupuestoVentas")},
        {QStringLiteral("PEDI"), QStringLiteral("EmpNumPedidoVentas")},
        {QStringLiteral("ALBA"), QStringLiteral("EmpNumAlbaranVentas")},
        {QStringLiteral("FACT"), QStringLiteral("EmpNumFacturaVentas")},
        {QStringLiteral("CPED"), QStringLiteral("EmpNumPedidoCompras")},
        {QStringLiteral("CALB"), QStringLiteral("EmpNumAlbaranCompras")},
        {QStringLiteral("CFAC"), QStringLiteral("EmpNumFacturaCompras")},
    };
    return campos.value(tipoDocumento);
}

// Counters are wide: no 16-bit ceiling, only what a 64-bit whole holds.
qint64 cifraContador(const QVariant &v)
{
    bool ok = false;
    const double n = v.toDouble(&ok);
    // The bound stays below the 64-bit limit of about 9.22e18, so llround cannot overflow. Null,
    // text that is no number, and infinities count as 0; 12.5 becomes 13.
    if (v.isNull() || !ok || !std::isfinite(n) || std::fabs(n) >= 9.0e18)
        return 0;
    return qint64(std::llround(n));
}

} // namespace

qint64 Funciones::LeerContadorDocumento(const QString &tipoDocumento, const QString &serie)
{
    try {
        dao::RecordsetRef &rs = data::RsContadorTabla;
        rs->setIndex(QStringLiteral("IdContadorIndice"));
        rs->Seek(QStringLiteral("="), {serie});
        const QString campo = campoContador(tipoDocumento);
        if (rs->noMatch() || campo.isEmpty())
            return 0;
        return cifraContador(rs->value(campo));
    } catch (...) {
        return 0;
    }
}

qint64 Funciones::LeerContadorDocumentoMayor(const QString &tipoDocumento)
{
    const QString campo = campoContador(tipoDocumento);
    if (campo.isEmpty() || !data::BaseContadores || !data::BaseContadores->isOpen())
        return 0;
    try {
        dao::RecordsetRef rs = data::BaseContadores->OpenRecordset(
            QStringLiteral("SELECT %1 FROM ContadorTabla").arg(campo), dao::RecordsetType::Snapshot);
        // Starting from 0 means an empty table gives 0. Counters of 120, null and 340 give 340.
        qint64 mayor = 0;
        for (; !rs->eof(); rs->MoveNext())
            mayor = std::max(mayor, cifraContador(rs->value(0)));
        rs->Close();
        return mayor;
    } catch (...) {
        return 0;
    }
}

void Funciones::BuscaProveedorAlfabetico()
{
    busca({&data::RsProveedoresTabla, "ProvNombreIndice", "ProvCodigoIndice", "ProvCodigo", "ProvNombre",
           "BUSQUEDA ALFABETICA DE PROVEEDORES", " el proveedor buscado?"});
}

void Funciones::BuscaClienteAlfabetico()
{
    busca({&data::RsClientesTabla, "CliNombreIndice", "CliCodigoIndice", "CliCodigo", "CliNombre",
           "BUSQUEDA ALFABETICA DE CLIENTES", " el cliente buscado?"});
}

void Funciones::LeerCicloDocumentos()
{
    try {
        data::RsCICLOTAB->setIndex(QStringLiteral("CICLOSINDICE"));
        data::RsCICLOTAB->Seek(QStringLiteral("="), {QStringLiteral("I")});
    } catch (...) {
    }
}

} // namespace torvex::session
