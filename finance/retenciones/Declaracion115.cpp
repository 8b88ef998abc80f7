/*
 * Prepares the quarterly return of rent withholdings: it takes the figures from the journal,
 * stores the return, and writes it as a fixed-width record and as a printed sheet. LeeTipoYCuenta
 * must run before LeerApuntes, which needs both the rate and the account it finds. The figures
 * then live in `registro` as text with a parsed value beside it, and CalculaTotales keeps them
 * consistent. Linea115 writes the record from `registro`, while Hoja115 prints the stored row, so
 * changes reach the sheet only after Guarda115. `vista_` remembers the stored row as last seen, to
 * notice another workstation's changes.
 */
#include "finance/retenciones/Declaracion115.h"

#include "data/Filas.h"
#include "data/companias/CuentasImpuestos.h"
#include "data/companias/Empresas.h"
#include "data/companias/Modelo115.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/TiposIva.h"
#include "finance/fiscal/PeriodosFiscales.h"
#include "finance/fiscal/RegistroFijo.h"
#include "platform/core/CodigoPagina.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Formats.h"

#include <QMap>

#include <cmath>

namespace torvex::finance {

const QString Declaracion115::Titulo = QStringLiteral("KESTRELON TORVEX 3.- Mod. 115");
const QString Declaracion115::FicheroHacienda = QStringLiteral("MOD115.AEA");
// Builds the message LeerApuntes gives when there is no withholding account. It moves RsIVATAB
// while it looks for a rentals' rate stored under another code.
QString TextoSinCuentaRetencion()
{
    QString texto = QStringLiteral(
        "La empresa no tiene cuenta contable de retenciones por arrendamientos (modelo 115) en sus cuentas de "
        "impuestos. Los modelos 115 y 180 leen la retención de código 19, el tipo 9 de Archivo → Datos Tributación → "
        "Tipos IRPF, y su cuenta de «Cantidades retenidas» en la fila 9 de Archivo → Empresas → Cuentas de "
        "Impuestos.");
    // A rentals' rate typed in another row gets its account there, where
    // the forms never look.
    try {
        for (int codigo = 11; codigo <= 20; ++codigo) {
            // Code 19 is the one the message asks for, so finding the rate there would be no
            // misplacement.
            if (codigo == 19 || !data::BuscaFila(data::RsIVATAB, QStringLiteral("INDIVA"), {QString::number(codigo)}))
                continue;
            const QString descripcion = data::RsIVATAB->value("DescIVA").toString().trimmed();
            if (!descripcion.contains(QStringLiteral("arrend"), Qt::CaseInsensitive))
                continue;
            // The row a user sees is the code less 10: code 12 is shown as type 2. Only the first
            // match is named.
            texto += QStringLiteral(" «%1» está en el tipo %2 (código %3): póngalo en el tipo 9.")
                         .arg(descripcion)
                         .arg(codigo - 10)
                         .arg(codigo);
            break;
        }
    } catch (const dao::Error &) {
        // without the rates the message says where they go
    }
    return texto + QStringLiteral(" No se han leído los apuntes.");
}

namespace {

// EnImporte reads its value back from text in this format, so the format also decides how many
// decimals a figure keeps.
const QString FormatoImporte = QStringLiteral("#,##0.00");

QString formatea(double v) { return ui::FormateaNumero(v, FormatoImporte); }
QString plano(double v) { return ui::FormateaNumero(v, QStringLiteral("General Number")); }

using R = Registro115;

// Ties a stored field to its member of Registro115 and to its greatest length. Guarda115 checks
// and writes through this table and LeeM115 reads through it, so a text field added here is
// covered by both, but LimpiaTodo has its own list.
struct CampoTexto {
    const char *campo;
    QString R::*miembro;
    int ancho;
    const char *nombre; // as a message names it
};
// In the order the return is stored and read.
constexpr CampoTexto CamposTexto[] = {
    {"DEL115", &R::delegacion, 20, "Delegación"},
    {"ADM115", &R::administracion, 20, "Administración"},
    {"CAD115", &R::codigoAdministracion, 5, "Código de administración"},
    {"NIF115", &R::nif, 9, "N.I.F."},
    {"RAZ115", &R::razonSocial, 35, "Apellidos o Razón Social"},
    {"TVI115", &R::tipoVia, 2, "T. Vía"},
    {"VIA115", &R::viaPublica, 25, "Vía Pública"},
    {"TEL115", &R::telefono, 9, "Teléfono"},
    {"MUN115", &R::municipio, 20, "Municipio"},
    {"CPO115", &R::provincia, 20, "Provincia"},
    {"COD115", &R::codigoPostal, 5, "Cód. Postal"},
};

QString ejercicio() { return sesion().EjercicioActivo.trimmed(); }

// Form 115 is quarterly: a month is no period of it.
std::optional<FechasPeriodo> trimestre(const QString &periodo, const QString &anyo)
{
    // A period that does not end in T gives nothing, which LeerApuntes and Guarda115 report as an
    // invalid period.
    return periodo.trimmed().endsWith(u'T') ? FechasDePeriodo(periodo, anyo) : std::nullopt;
}

// Pads or cuts a printed text after dropping its leading blanks.
QString ajusta(const QString &t, int ancho)
{
    // Only leading spaces are dropped, and before the cut, so they don't use up the width: two
    // blanks and "Ana" in a width of 5 give "Ana" and two blanks.
    qsizetype i = 0;
    while (i < t.size() && t[i] == u' ')
        ++i;
    return t.mid(i).left(ancho).leftJustified(ancho, u' ');
}

} // namespace

// A blank text is worth 0, while a text that is no number has no value at all. Callers depend on
// that difference: blank passes as zero, but an unreadable figure is refused when saving or
// writing the record. The text is kept exactly as given, so a message can quote it.
Cifra::Cifra(const QString &texto) : texto_(texto)
{
    const QString t = texto.trimmed();
    valor_ = t.isEmpty() ? std::optional<double>(0.0) : ui::LeeNumero(t);
}

// For a caller that already knows the value. A blank text still wins over it and is worth 0.
Cifra::Cifra(const QString &texto, std::optional<double> valor)
    : texto_(texto), valor_(texto.trimmed().isEmpty() ? std::optional<double>(0.0) : valor)
{
}

// Written without thousands separators or a fixed number of decimals, for counts and for figures
// that are not yet to be rounded.
Cifra Cifra::Plana(double v) { return Cifra(plano(v)); }

Cifra Cifra::EnImporte(double v) { return Cifra(formatea(v)); }

// Blank and unreadable figures come back unchanged, so what the user typed is neither replaced by
// 0 nor lost.
Cifra Cifra::EnFormato() const
{
    return !EnBlanco() && valor_ ? EnImporte(*valor_) : *this;
}

namespace {

// The journal lines of the withholding account in the period, as a filter
// and its parameters.
std::pair<QString, dao::Params> lineasDeRetencion(const QString &cuenta, const QDate &desde, const QDate &hasta)
{
    // "yyyymmdd" of each line's "dd/mm/yyyy" compares as the date does.
    static const QString fecha =
        QStringLiteral("(substr(FechaAsiento, 7, 4) || substr(FechaAsiento, 4, 2) || substr(FechaAsiento, 1, 2))");
    dao::Params p;
    // In the order of the question marks: prefix length, prefix, first day, last day. The filter
    // must therefore appear just once in a statement, with no other placeholder beside it. The
    // account is compared as a prefix, so 4751 also takes 475100019.
    p.positional << int(cuenta.size()) << cuenta << desde.toString(QStringLiteral("yyyyMMdd"))
                 << hasta.toString(QStringLiteral("yyyyMMdd"));
    // Only ten-character dates can be rearranged: 05/03/2024 becomes 20240305. Lines of another
    // length are left out of the sums.
    return {QStringLiteral("substr(CuentaAsiento, 1, ?) = ? AND length(FechaAsiento) = 10 AND ") + fecha +
                QStringLiteral(" BETWEEN ? AND ?"),
            p};
}

} // namespace

// The withholding of each landlord: the accounts beginning with 40 or 41 that share a journal
// entry with a line of the withholding account. The amounts are debit less credit, so a
// withholding posted to the credit side comes out negative. Database errors go up to the caller.
std::vector<RetencionArrendador> RetencionesPorArrendador(dao::Database &apuntes, const QString &cuenta,
                                                          const QDate &desde, const QDate &hasta)
{
    const auto [filtro, p] = lineasDeRetencion(cuenta, desde, hasta);
    std::vector<RetencionArrendador> v;
    // DISTINCT keeps an entry with two lines on the same landlord account from counting its
    // withholding twice. TOTAL gives 0 where SUM would give null.
    dao::RecordsetRef rs = apuntes.OpenRecordset(
        QStringLiteral("SELECT a.CuentaAsiento, TOTAL(r.DebeAsiento) - TOTAL(r.HaberAsiento) FROM (SELECT DISTINCT "
                       "NumeroAsiento, CuentaAsiento FROM lineaapunte WHERE substr(CuentaAsiento, 1, 2) IN ('40', "
                       "'41')) a INNER JOIN (SELECT NumeroAsiento, DebeAsiento, HaberAsiento FROM lineaapunte WHERE ") +
            filtro + QStringLiteral(") r ON r.NumeroAsiento = a.NumeroAsiento GROUP BY a.CuentaAsiento ORDER BY "
                                    "a.CuentaAsiento"),
        dao::RecordsetType::Snapshot, p);
    for (; !rs->eof(); rs->MoveNext())
        v.push_back({rs->value(0).toString().trimmed(), rs->value(1).toDouble()});
    rs->Close();
    return v;
}

// Gives the signed balance and the number of landlords for the same lines that
// RetencionesPorArrendador splits by account. It catches nothing; LeerApuntes turns an error into
// a message.
SumasRetencion SumaRetenciones(dao::Database &apuntes, const QString &cuenta, const QDate &desde, const QDate &hasta)
{
    const auto [filtro, p] = lineasDeRetencion(cuenta, desde, hasta);
    SumasRetencion s;
    {
        dao::RecordsetRef rs = apuntes.OpenRecordset(
            QStringLiteral("SELECT TOTAL(DebeAsiento) - TOTAL(HaberAsiento) FROM lineaapunte WHERE ") + filtro,
            dao::RecordsetType::Snapshot, p);
        if (!rs->eof())
            s.saldo = rs->value(0).toDouble();
        rs->Close();
    }
    // The period filter applies to the withholding lines, and the landlord accounts follow through
    // the entry number. An account met in several entries counts once.
    dao::RecordsetRef rs = apuntes.OpenRecordset(
        QStringLiteral("SELECT COUNT(DISTINCT CuentaAsiento) FROM lineaapunte WHERE substr(CuentaAsiento, 1, 2) IN "
                       "('40', '41') AND NumeroAsiento IN (SELECT NumeroAsiento FROM lineaapunte WHERE ")
            + filtro + u')',
        dao::RecordsetType::Snapshot, p);
    if (!rs->eof())
        s.arrendadores = rs->value(0).toInt();
    rs->Close();
    return s;
}

// The rate and the account are read in separate blocks, so a failure in one does not stop the
// other. What cannot be read keeps the value it had.
void Declaracion115::LeeTipoYCuenta()
{
    try {
        // Code 20 is consulted only when 19 has no row. A row with a null rate still ends the
        // search, with a rate of 0.
        for (const char *codigo : {"19", "20"}) {
            if (data::BuscaFila(data::RsIVATAB, QStringLiteral("INDIVA"), {QString::fromLatin1(codigo)})) {
                const QVariant v = data::RsIVATAB->value("TipoIVA");
                TipoRetencion = v.isNull() ? 0.0 : v.toDouble();
                break;
            }
        }
    } catch (const dao::Error &) {
    }
    try {
        if (data::BuscaFila(data::Rscuentasp, QStringLiteral("CTANUMP"), {sesion().EmpresaActiva})) {
            // Row 9, the rentals' rate, in the column a purchase posts its withholding to.
            const QVariant v =
                data::Rscuentasp->value(QStringLiteral("CASILLAIRPF9%1").arg(data::ColumnaRetencion(true)));
            // Written in full digits because the default conversion would turn 475100019 into
            // 4.751e+08, which matches no account. Null or 0 means no account, and LeerApuntes
            // then refuses to read.
            CuentaRetencion = v.isNull() || v.toDouble() == 0 ? QString() : QString::number(v.toDouble(), 'f', 0);
        }
    } catch (const dao::Error &) {
    }
}

// Fills the declarant's details from the active company's row. A member whose field gives no text
// keeps what it had, and the figures are not touched.
void Declaracion115::LeeEmpresa()
{
    try {
        if (!data::BuscaFila(data::RsEMP, QStringLiteral("INDMENUM"), {sesion().EmpresaActiva.trimmed()}))
            return;
        for (auto [campo, miembro] :
             {std::pair{"MENOMBRE", &R::razonSocial}, std::pair{"MECIF", &R::nif}, std::pair{"MESIGLAS", &R::tipoVia},
              std::pair{"MEDOMICILIO", &R::viaPublica}, std::pair{"MECP", &R::codigoPostal},
              std::pair{"MELOCALIDAD", &R::municipio}, std::pair{"METELEFONO", &R::telefono},
              std::pair{"MEPROVINCIA", &R::provincia}, std::pair{"MECODADM", &R::codigoAdministracion},
              std::pair{"MEDELEGACION", &R::delegacion}, std::pair{"MEADMINISTRACION", &R::administracion}})
            if (const std::optional<QString> v = data::TextoDeCampo(data::RsEMP, campo))
                registro.*miembro = *v;
    } catch (const dao::Error &) {
    }
}

// Replaces the rent, the withholding and the number of landlords by what the journal holds for the
// quarter. The three are set to 0 first, so a failure leaves zeros and not the figures of another
// period.
bool Declaracion115::LeerApuntes(QString *error)
{
    const Cifra cero(QStringLiteral("0"));
    registro.arrendamientos = registro.retenciones = registro.arrendadores = cero;
    bool ok = true;
    const auto falla = [&](const QString &motivo) {
        if (error)
            *error = motivo;
        ok = false;
    };
    const auto bounds = trimestre(Periodo, ejercicio());
    if (CuentaRetencion.trimmed().isEmpty()) {
        // An empty account would take every line of the journal.
        falla(TextoSinCuentaRetencion());
    } else if (!bounds) {
        falla(QStringLiteral("El periodo %1 del ejercicio %2 no es válido.").arg(Periodo, ejercicio()));
    } else if (!data::BaseApuntes.isSet()) {
        falla(QStringLiteral("El diario del ejercicio %1 no está abierto.").arg(ejercicio()));
    } else {
        try {
            const SumasRetencion s = SumaRetenciones(*data::BaseApuntes, CuentaRetencion.trimmed(), bounds->desde,
                                                     bounds->hasta);
            // The balance is debit less credit, so withholdings on the credit side give a negative
            // one: credits of 190 and no debits are -190, and the form wants 190. The division by
            // PesetasPorEuro comes before the rent is derived, so both figures are in the same
            // currency.
            const double retenido = std::fabs(s.saldo) / data::PesetasPorEuro;
            // The rent grossed up from what was withheld, to its cents: its
            // box takes no more, and Grabar must read back what it shows.
            if (TipoRetencion != 0)
                registro.arrendamientos = Cifra::Plana(RedondeaDecimal(retenido * 100 / TipoRetencion, 2));
            registro.retenciones = Cifra::Plana(retenido);
            registro.arrendadores = Cifra(QString::number(s.arrendadores));
        } catch (const dao::Error &e) {
            falla(QStringLiteral("No se han podido leer los apuntes: ") + e.description());
        }
    }
    // Run after a failure too, so the totals match the zeros. On success it works the withholding
    // out again from the rounded rent: 33.33 withheld at 19 gives a rent of 175.42, and 19% of
    // that is 33.33 again.
    CalculaTotales();
    return ok;
}

// Recalculates from the rent down: a rent of 1000 at 19% withholds 190, and a deduction of 40
// leaves a total of 150. Call it when the rent or the rate changes.
void Declaracion115::CalculaTotales()
{
    Registro115 &r = registro;
    for (Cifra *c : {&r.aDeducir, &r.total})
        if (c->EnBlanco())
            *c = Cifra(QStringLiteral("0"));
    // A blank or unreadable rent leaves the withholding as typed, instead of overwriting it with
    // 0.
    if (!r.arrendamientos.EnBlanco() && r.arrendamientos.Valor())
        r.retenciones = Cifra::EnImporte(*r.arrendamientos.Valor() * TipoRetencion / 100);
    r.aDeducir = r.aDeducir.EnFormato();
    TotalDesdeRetencion();
}

// The second half of the calculation, callable alone for a withholding typed by hand, which
// CalculaTotales would replace with the one derived from the rent.
void Declaracion115::TotalDesdeRetencion()
{
    Registro115 &r = registro;
    r.retenciones = r.retenciones.EnFormato();
    const std::optional<double> &retencion = r.retenciones.Valor(), &deduccion = r.aDeducir.Valor();
    // With an unreadable figure the total and the payment stay as they were; the text is left for
    // Guarda115 or Linea115 to report.
    if (!retencion || !deduccion)
        return;
    r.total = Cifra::EnImporte(*retencion - *deduccion);
    r.ingreso = r.total;
}

// A failed read answers the same as a return that does not exist.
bool Declaracion115::Guardada() const
{
    try {
        return data::BuscaFila(data::RsMODEL115, QStringLiteral("MO115NUM"), {sesion().EmpresaActiva, Periodo.trimmed()});
    } catch (const dao::Error &) {
        return false;
    }
}

// The stored row for the company and period as a list of values, to be compared whole. It lets
// errors through: Observa and Guarda115 each handle them in their own way.
std::optional<QVariantList> Declaracion115::almacenada() const
{
    return data::ValoresDeFila(data::RsMODEL115, QStringLiteral("MO115NUM"), {sesion().EmpresaActiva, Periodo.trimmed()});
}

// Notes the stored row as this workstation now knows it. The period is kept with it, because the
// user may change Periodo afterwards and the values would then belong to another row.
void Declaracion115::Observa()
{
    try {
        vista_ = Vista{Periodo.trimmed(), almacenada()};
    } catch (const dao::Error &) {
        // With no view, the next Guarda115 has nothing to compare and saves without that check.
        vista_.reset();
    }
}

// Everything is checked before the table is touched, so a refused return changes no stored data.
// Blank amounts may already have been turned into zeros in `registro` by then.
bool Declaracion115::Guarda115(QString *error)
{
    const auto falla = [error](const QString &motivo) {
        if (error)
            *error = motivo + QStringLiteral(" La declaración no se ha grabado.");
        return false;
    };
    const QString periodo = Periodo.trimmed();
    if (!trimestre(periodo, ejercicio()))
        return falla(QStringLiteral("El periodo %1 no es válido.").arg(periodo));
    // A text that is too long is refused, not cut, and the message names the field by the label in
    // the table.
    for (const CampoTexto &c : CamposTexto)
        if ((registro.*c.miembro).size() > c.ancho)
            return falla(QStringLiteral("%1 no cabe en la declaración (%2 caracteres como máximo).")
                             .arg(QString::fromUtf8(c.nombre))
                             .arg(c.ancho));
    // The amount rule: a blank figure is the zero, shown as such.
    double importes[3] = {};
    // The position follows the loop: 0 is the rent, 1 the withholding, 2 the total. The setValue
    // calls for IAR115, RET115 and TOT115 count on that order.
    int k = 0;
    for (Cifra *c : {&registro.arrendamientos, &registro.retenciones, &registro.total}) {
        if (c->EnBlanco())
            *c = Cifra::EnImporte(0);
        if (!c->Valor())
            return falla(QStringLiteral("El importe «%1» no es un número.").arg(c->Texto()));
        importes[k++] = RedondeaImporte(*c->Valor());
    }
    try {
        if (!data::EstaAbierto(data::RsMODEL115))
            throw dao::Error(dao::err::ObjectNotSet);
        // Compares the row as it is now with the one last seen, and only when that view is of this
        // same period. Another user's save or deletion makes them differ, and saving would
        // silently overwrite that work.
        if (vista_ && vista_->periodo == periodo && almacenada() != vista_->valores)
            return falla(QStringLiteral("Otro puesto ha grabado o borrado la declaración del periodo %1 mientras la "
                                        "tenía abierta: vuelva a leerla antes de grabar.")
                             .arg(periodo));
        // The same callback serves a new row and an existing one, so it writes the key fields too.
        data::EditaOAnadeFila(data::RsMODEL115, QStringLiteral("MO115NUM"), {sesion().EmpresaActiva, periodo}, [&] {
            dao::Recordset &rs = *data::RsMODEL115.get();
            rs.setValue("EMPRES115", sesion().EmpresaActiva);
            rs.setValue("PERIO115", periodo);
            for (const CampoTexto &c : CamposTexto)
                rs.setValue(c.campo, registro.*c.miembro);
            rs.setValue("ARR115", RedondeaImporte(registro.arrendadores.Texto()));
            rs.setValue("IAR115", importes[0]);
            rs.setValue("RET115", importes[1]);
            rs.setValue("ARE115", RedondeaImporte(registro.especie.Texto()));
            rs.setValue("TOT115", importes[2]);
        });
    } catch (const dao::Error &e) {
        return falla(QStringLiteral("No se ha podido grabar la declaración: ") + e.description() + u'.');
    }
    // Takes the row just written as the new view; otherwise the next save would mistake this one
    // for another workstation's.
    Observa();
    return true;
}

// Brings the stored return into `registro`. False covers both no return for the period and a
// failed read.
bool Declaracion115::LeeM115()
{
    try {
        if (!data::BuscaFila(data::RsMODEL115, QStringLiteral("MO115NUM"), {sesion().EmpresaActiva, Periodo.trimmed()}))
            return false;
        dao::Recordset &rs = *data::RsMODEL115.get();
        for (const CampoTexto &c : CamposTexto)
            if (const std::optional<QString> v = data::TextoDeCampo(data::RsMODEL115, c.campo))
                registro.*c.miembro = *v;
        const auto doble = [&rs](const char *campo) {
            const QVariant v = rs.value(campo);
            return v.isNull() ? 0.0 : v.toDouble();
        };
        // The number of landlords is a count, so it is shown plain and not with two decimals like
        // the amounts.
        registro.arrendadores = Cifra::Plana(doble("ARR115"));
        registro.arrendamientos = Cifra::EnImporte(doble("IAR115"));
        registro.retenciones = Cifra::EnImporte(doble("RET115"));
        registro.especie = Cifra::Plana(doble("ARE115"));
        // The amount to pay has no field of its own in this read: it takes the stored total.
        registro.total = registro.ingreso = Cifra::EnImporte(doble("TOT115"));
        // From here on Guarda115 can tell whether someone else changes the return while it is
        // being edited.
        Observa();
        return true;
    } catch (const dao::Error &) {
        return false;
    }
}

void Declaracion115::LimpiaTodo()
{
    // The first name, the number, staircase and door and the complementary
    // number stay for the next return.
    Registro115 &r = registro;
    for (QString *t : {&r.delegacion, &r.administracion, &r.codigoAdministracion, &r.nif, &r.razonSocial, &r.tipoVia,
                       &r.viaPublica, &r.telefono, &r.municipio, &r.provincia, &r.codigoPostal})
        t->clear();
    // Cleared figures are blank, not "0". They still count as 0 in the calculations, and Guarda115
    // and Linea115 write them as zero.
    for (Cifra *c : {&r.arrendadores, &r.arrendamientos, &r.retenciones, &r.especie, &r.total, &r.ingreso, &r.aDeducir})
        *c = Cifra();
}

// Deleting a return that was never stored succeeds as well; only a closed table or a database
// error gives false.
bool Declaracion115::Borra115(QString *error)
{
    try {
        if (!data::EstaAbierto(data::RsMODEL115))
            throw dao::Error(dao::err::ObjectNotSet);
        // BuscaFila leaves the recordset on the row it finds, and Delete acts on that current row,
        // so nothing may move it in between.
        if (data::BuscaFila(data::RsMODEL115, QStringLiteral("MO115NUM"), {sesion().EmpresaActiva, Periodo.trimmed()}))
            data::RsMODEL115->Delete();
    } catch (const dao::Error &e) {
        if (error)
            *error = QStringLiteral("No se ha podido borrar la declaración: ") + e.description() + u'.';
        return false;
    }
    // The view now records the state after the deletion, so saving the same period again is not
    // taken for a conflict.
    Observa();
    return true;
}

// Call it again whenever EntidadBancaria changes: TieneCuentaBancaria and Linea115 read `banco`,
// not the code.
void Declaracion115::LeeBanco()
{
    banco = LeeCuentaEntidad(EntidadBancaria);
}

// Looks only at the lengths of the bank and branch codes, at least 4 and 3 characters; check
// digits and account number are not examined.
bool Declaracion115::TieneCuentaBancaria() const
{
    return banco.entidad.trimmed().size() >= 4 && banco.sucursal.trimmed().size() >= 3;
}

// Blank amounts become 0 and readable ones get two decimals. An unreadable one stays as typed, for
// Linea115 to quote in its error.
void Declaracion115::NormalizaImportes()
{
    Registro115 &r = registro;
    for (Cifra *c : {&r.retenciones, &r.arrendamientos, &r.total, &r.aDeducir, &r.ingreso})
        *c = (c->EnBlanco() ? Cifra(QStringLiteral("0")) : *c).EnFormato();
}

// Builds the return's record piece by piece, in an order and with widths that fix the position of
// each field: inserting or resizing one moves all that follow. Errors are collected in the
// RegistroFijo and looked at near the end. It works on `registro` as it stands in memory and
// reformats its amounts on the way, so it needs no stored return.
std::optional<QString> Declaracion115::Linea115(const QString &anyoTexto, QString *error)
{
    NormalizaImportes();
    RegistroFijo r(error);
    const Registro115 &d = registro;
    // Stops before writing when the figure has no value; the record is then short, but the failure
    // noted in `r` keeps it from being returned.
    const auto importe = [&r](const Cifra &cifra, const QString &que, bool absoluto = false) {
        const std::optional<double> &v = cifra.Valor();
        if (!v) {
            r.falla(QStringLiteral("%1 («%2») no es un importe.").arg(que, cifra.Texto()));
            return;
        }
        r.importe(absoluto ? std::fabs(*v) : *v, 11, que);
    };
    r.texto(QStringLiteral("11501  "));
    r.entero(d.codigoAdministracion, 5, QStringLiteral("El código de administración"));
    r.fijo(d.nif.toUpper(), 9);
    r.blancos(4);
    r.fijo(d.razonSocial.toUpper(), 30, QStringLiteral("Apellidos o Razón Social"));
    r.fijo(d.nombre.toUpper().trimmed(), 15, QStringLiteral("Nombre"));
    r.fijo(d.tipoVia.toUpper(), 2);
    r.fijo(d.viaPublica.toUpper(), 17, QStringLiteral("Vía Pública"));
    r.fijo(d.numero, 4);
    r.fijo(d.escalera, 2);
    r.fijo(QStringLiteral("  "), 2); // the floor: the window has no box for it
    r.fijo(d.puerta, 2);
    r.fijo(d.telefono.trimmed(), 9);
    r.fijo(d.municipio.toUpper(), 20, QStringLiteral("Municipio"));
    r.fijo(d.provincia.toUpper(), 15, QStringLiteral("Provincia"));
    r.fijo(d.codigoPostal, 5);
    const QString anyo = anyoTexto.trimmed();
    bool anyoOk = false;
    const int a = anyo.toInt(&anyoOk);
    if (!anyoOk || anyo.size() != 4)
        r.falla(QStringLiteral("El ejercicio %1 no tiene cuatro cifras.").arg(anyo));
    // Four characters are written even for a wrong year, so the fields behind it keep their place.
    r.texto(anyo.left(4).leftJustified(4, u' '));
    const QString periodo = Periodo.trimmed();
    r.fijo(periodo, 2);
    r.entero(d.arrendadores.Valor().value_or(0), 6, QStringLiteral("El número de arrendadores"));
    importe(d.arrendamientos, QStringLiteral("el importe de los arrendamientos"));
    importe(d.retenciones, QStringLiteral("el importe de las retenciones"));
    importe(d.aDeducir, QStringLiteral("el importe a deducir"));
    importe(d.total, QStringLiteral("el total a ingresar"));
    r.blancos(16);
    // A complementary number left in the record from earlier is written only when the return is
    // marked as complementary; otherwise the 13 positions are blank.
    r.fijo(Complementaria ? d.numeroComplementaria : QString(), 13);
    r.blancos(100);
    r.ceros(9);
    r.blancos(350);
    // Two adjoining boxes of which exactly one is marked: the second for payment through the
    // account, the first otherwise. The bank fields further on are filled only in the second case.
    r.texto(Cuenta ? QStringLiteral(" X") : QStringLiteral("X "));
    // The total again, this time without its sign: a total of -20 was written as negative above
    // and goes here as 20.
    importe(d.total, QStringLiteral("el importe del ingreso"), true);
    r.fijo(Cuenta ? banco.entidad : QString(), 4);
    r.fijo(Cuenta ? banco.sucursal : QString(), 4);
    r.fijo(Cuenta ? banco.digitos : QString(), 2);
    r.fijo(Cuenta ? banco.cuenta : QString(), 10);
    r.texto(QStringLiteral("20"));
    // The month after the period, and its year.
    static const char *const meses[] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                                        "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    // The last month of the period: "2T" gives 2 * 3 = 6. A plain month number is taken too, but
    // only without a leading zero, so "5" counts and "05" does not.
    int mes = 0;
    if (periodo.size() == 2 && periodo[1] == u'T' && periodo[0] >= u'1' && periodo[0] <= u'4')
        mes = (periodo[0].unicode() - u'0') * 3;
    else if (const int m = periodo.toInt(); m >= 1 && m <= 12 && periodo == QString::number(m))
        mes = m;
    if (mes > 0 && anyoOk) {
        // The array starts at 0, so the last month's number is already the index of the month
        // after it: 3 gives ABRIL. For 12 the remainder is 0, ENERO, and the year goes up by one,
        // so "4T" of 2024 gives ENERO 2025.
        r.fijo(QString::fromLatin1(meses[mes % 12]), 10);
        r.fijo(QString::number(a + (mes == 12 ? 1 : 0)), 4);
    } else {
        // As wide as the month and year together, 10 + 4, to keep the length.
        r.blancos(14);
    }
    if (!r.ok())
        return std::nullopt;
    // A last check on the layout. The fields other than amounts add up to 686 characters, which
    // leaves 65, or 13 for each of the five amounts. Changing a width above without its
    // counterpart ends here.
    if (r.linea().size() != 751) {
        r.falla(QStringLiteral("El registro del modelo no tiene la longitud que espera la Agencia Tributaria."));
        return std::nullopt;
    }
    return r.linea();
}

// Cents are cut, not rounded: 1234.56 gives "1234" and -0.99 gives nothing. Zero is an empty text,
// so its box stays blank on the sheet, and the fixed notation keeps large amounts free of
// exponents.
QString EnteroImpreso(double v)
{
    if (!std::isfinite(v))
        return QString();
    const double entero = std::trunc(v);
    return entero == 0 ? QString() : QString::number(entero, 'f', 0);
}

// Turns each line into code page 850 bytes and ends it with a carriage return and line feed, the
// last one included. Empty strings become blank rows, which Hoja115 uses to move down the form.
QByteArray LineasAlPuerto(const QStringList &lineas)
{
    QByteArray out;
    for (const QString &l : lineas)
        out += ACp850(l) + QByteArrayLiteral("\r\n");
    return out;
}

// Right-aligned whole units: 1234.56 in 16 columns is twelve blanks and "1234". The minus sign
// takes a column as well. A number that is too wide gives nothing instead of being cut, since a
// cut amount would read as another one.
std::optional<QString> ImporteEnColumnas(double v, int anchura)
{
    const QString t = EnteroImpreso(v);
    if (t.size() > anchura)
        return std::nullopt;
    return t.rightJustified(anchura, u' ');
}

// Composes the printed sheet from the stored return of the period, not from `registro`, so the
// return has to be saved first. It changes no member, but it does move the shared RsMODEL115.
std::optional<QByteArray> Declaracion115::Hoja115(const QString &anyoTexto, QString *error) const
{
    const auto falla = [error](const QString &motivo) -> std::optional<QByteArray> {
        if (error)
            *error = motivo;
        return std::nullopt;
    };
    const QString periodo = Periodo.trimmed();
    try {
        if (!data::BuscaFila(data::RsMODEL115, QStringLiteral("MO115NUM"), {sesion().EmpresaActiva, periodo}))
            return falla(QStringLiteral("No hay declaración grabada del periodo %1.").arg(periodo));
    } catch (const dao::Error &e) {
        return falla(QStringLiteral("No se puede leer la declaración: ") + e.description());
    }
    // Valid only after the search above: this and both helpers read the row BuscaFila stopped on.
    dao::Recordset &rs = *data::RsMODEL115.get();
    const auto texto = [](const char *campo, int ancho) {
        return ajusta(data::TextoDeCampo(data::RsMODEL115, campo).value_or(QString()), ancho);
    };
    // Remembers a field whose amount does not fit. The helper puts blanks in its place and the
    // sheet is still composed to the end; the check before the return then discards it.
    QString columnasMal;
    const auto importe = [&](const char *campo) {
        const QVariant v = rs.value(campo);
        const std::optional<QString> t = ImporteEnColumnas(v.isNull() ? 0.0 : v.toDouble(), 16);
        if (!t)
            columnasMal = QString::fromLatin1(campo);
        return t.value_or(QString(16, u' '));
    };
    const QString anyo = anyoTexto.trimmed();
    const QString b = QStringLiteral(" ");
    const auto blancos = [](int n) { return QString(n, u' '); };
    QStringList l;
    // One string for each row of the page, so l[3] prints on the fourth row. Rows not assigned
    // below come out blank and hold the others in place.
    l.resize(72);
    l[3] = blancos(15) + texto("DEL115", 26);
    l[5] = blancos(15) + texto("ADM115", 19) + b + texto("CAD115", 5);
    // The form has a box for each of the last two digits of the year: 2024 prints "2 4". The T is
    // set apart, so only the quarter's digit comes from the period.
    l[10] = blancos(59) + anyo.mid(2, 1) + b + anyo.mid(3, 1) + blancos(9) + periodo.left(1) + QStringLiteral(" T");
    l[19] = blancos(8) + texto("NIF115", 9) + blancos(12) + texto("RAZ115", 35);
    l[21] = blancos(8) + texto("TVI115", 2) + blancos(6) + texto("VIA115", 32) + blancos(18) + texto("TEL115", 10);
    l[23] = blancos(8) + texto("CPO115", 20) + blancos(13) + texto("MUN115", 20) + blancos(9) + texto("COD115", 5);
    l[28] = blancos(37) + importe("ARR115");
    l[30] = blancos(37) + importe("IAR115");
    l[32] = blancos(57) + importe("RET115");
    l[36] = blancos(37) + importe("ARE115");
    l[38] = blancos(37) + importe("VRE115");
    l[40] = blancos(57) + importe("IRE115");
    l[44] = blancos(57) + importe("TOT115");
    static const QMap<QString, QString> meses{{"1T", " Abril de "},
                                              {"2T", " Julio de "},
                                              {"3T", " Octubre de "},
                                              {"4T", " Enero de "}};
    // The fourth quarter is dated in January of the following year, so "4T" of 2024 prints 2025;
    // the other quarters keep the year given.
    const QString anyoFecha =
        periodo == QLatin1String("4T") ? QString::number(anyo.toInt() + 1) : anyo.left(4);
    l[51] = blancos(12) + QStringLiteral(" 20 de ") + meses.value(periodo) + anyoFecha;
    const QVariant total = rs.value("TOT115");
    const QString entero = EnteroImpreso(total.isNull() ? 0.0 : total.toDouble());
    // A positive total gets a blank where the minus sign would stand, and here zero is printed as
    // 0 instead of being left blank: 150.75 gives " 150 " and -20 gives "-20 ".
    l[57] = blancos(55) + (entero.startsWith(u'-') ? entero : b + (entero.isEmpty() ? QStringLiteral("0") : entero)) + b;
    if (!columnasMal.isEmpty())
        return falla(QStringLiteral("El importe de %1 no cabe en su casilla del impreso.").arg(columnasMal));
    return LineasAlPuerto(l);
}

} // namespace torvex::finance
