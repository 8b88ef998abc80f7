#include "finance/retenciones/Declaracion115.h"

#include "data/Filas.h"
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

#include <cmath>

namespace torvex::finance {

const QString Declaracion115::Titulo = QStringLiteral("KESTRELON TORVEX 3.- Mod. 115");
const QString Declaracion115::FicheroHacienda = QStringLiteral("MOD115.AEA");

namespace {

const QString FormatoImporte = QStringLiteral("#,##0.00");

QString formatea(double v) { return ui::FormateaNumero(v, FormatoImporte); }
QString plano(double v) { return ui::FormateaNumero(v, QStringLiteral("General Number")); }

// A box in the amount format; a text that is no number keeps its text.
QString enFormato(const QString &t)
{
    if (const std::optional<double> v = ui::LeeNumero(t.trimmed()))
        return formatea(*v);
    return t;
}

// A box read as a number in the system's format; an empty box is 0.
std::optional<double> numero(const QString &t)
{
    if (t.trimmed().isEmpty())
        return 0.0;
    return ui::LeeNumero(t.trimmed());
}

struct CampoTexto {
    const char *campo;
    const char *caja;
    int ancho;
    const char *nombre; // as a message names it
};
// In the order the return is stored and read.
constexpr CampoTexto CamposTexto[] = {
    {"DEL115", "Text72", 20, "Delegación"},       {"ADM115", "Text71", 20, "Administración"},
    {"CAD115", "Text70", 5, "Código de administración"}, {"NIF115", "Text69", 9, "N.I.F."},
    {"RAZ115", "Text68", 35, "Apellidos o Razón Social"}, {"TVI115", "Text67", 2, "T. Vía"},
    {"VIA115", "Text66", 25, "Vía Pública"},      {"TEL115", "Text59", 9, "Teléfono"},
    {"MUN115", "Text61", 20, "Municipio"},        {"CPO115", "Text60", 20, "Provincia"},
    {"COD115", "Text62", 5, "Cód. Postal"},
};

QString ejercicio() { return sesion().EjercicioActivo.trimmed(); }

// Form 115 is quarterly: a month is no period of it.
std::optional<FechasPeriodo> trimestre(const QString &periodo, const QString &anyo)
{
    return periodo.trimmed().endsWith(u'T') ? FechasDePeriodo(periodo, anyo) : std::nullopt;
}

// Pads or cuts a printed text after dropping its leading blanks.
QString ajusta(const QString &t, int ancho)
{
    qsizetype i = 0;
    while (i < t.size() && t[i] == u' ')
        ++i;
    return t.mid(i).left(ancho).leftJustified(ancho, u' ');
}

} // namespace

SumasRetencion SumaRetenciones(dao::Database &apuntes, const QString &cuenta, const QDate &desde, const QDate &hasta)
{
    // "yyyymmdd" of each line's "dd/mm/yyyy" compares as the date does.
    static const QString fecha =
        QStringLiteral("(substr(FechaAsiento, 7, 4) || substr(FechaAsiento, 4, 2) || substr(FechaAsiento, 1, 2))");
    const QString filtro = QStringLiteral("substr(CuentaAsiento, 1, ?) = ? AND length(FechaAsiento) = 10 AND ")
                           + fecha + QStringLiteral(" BETWEEN ? AND ?");
    dao::Params p;
    p.positional << int(cuenta.size()) << cuenta << desde.toString(QStringLiteral("yyyyMMdd"))
                 << hasta.toString(QStringLiteral("yyyyMMdd"));
    SumasRetencion s;
    {
        dao::RecordsetRef rs = apuntes.OpenRecordset(
            QStringLiteral("SELECT TOTAL(DebeAsiento) - TOTAL(HaberAsiento) FROM lineaapunte WHERE ") + filtro,
            dao::RecordsetType::Snapshot, p);
        if (!rs->eof())
            s.saldo = rs->value(0).toDouble();
        rs->Close();
    }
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

const QStringList &Declaracion115::Cajas()
{
    static const QStringList c{"Text72", "Text71", "Text70", "Text69", "Text68", "Text10", "Text67", "Text66",
                               "Text65", "Text8",  "Text9",  "Text59", "Text62", "Text61", "Text60", "Text3",
                               "Text2",  "Text1",  "Text12", "Text7",  "Text11", "Text50", "Text6"};
    return c;
}

void Declaracion115::LeeTipoYCuenta()
{
    try {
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
            const QVariant v = data::Rscuentasp->value("CASILLAIRPF92");
            CuentaRetencion = v.isNull() || v.toDouble() == 0 ? QString() : QString::number(v.toDouble(), 'f', 0);
        }
    } catch (const dao::Error &) {
    }
}

void Declaracion115::LeeEmpresa()
{
    try {
        if (!data::BuscaFila(data::RsEMP, QStringLiteral("INDMENUM"), {sesion().EmpresaActiva.trimmed()}))
            return;
        for (auto [campo, caja] : {std::pair{"MENOMBRE", "Text68"}, std::pair{"MECIF", "Text69"},
                                   std::pair{"MESIGLAS", "Text67"}, std::pair{"MEDOMICILIO", "Text66"},
                                   std::pair{"MECP", "Text62"}, std::pair{"MELOCALIDAD", "Text61"},
                                   std::pair{"METELEFONO", "Text59"}, std::pair{"MEPROVINCIA", "Text60"},
                                   std::pair{"MECODADM", "Text70"}, std::pair{"MEDELEGACION", "Text72"},
                                   std::pair{"MEADMINISTRACION", "Text71"}})
            if (const std::optional<QString> v = data::TextoDeCampo(data::RsEMP, campo))
                cajas_[QString::fromLatin1(caja)] = *v;
    } catch (const dao::Error &) {
    }
}

bool Declaracion115::LeerApuntes(QString *error)
{
    cajas_[QStringLiteral("Text2")] = QStringLiteral("0");
    cajas_[QStringLiteral("Text1")] = QStringLiteral("0");
    cajas_[QStringLiteral("Text3")] = QStringLiteral("0");
    bool ok = true;
    const auto falla = [&](const QString &motivo) {
        if (error)
            *error = motivo;
        ok = false;
    };
    const auto bounds = trimestre(Periodo, ejercicio());
    if (CuentaRetencion.trimmed().isEmpty()) {
        // An empty account would take every line of the journal.
        falla(QStringLiteral("La empresa no tiene cuenta contable de retenciones por arrendamientos (modelo 115) en "
                             "sus cuentas de impuestos (Archivo → Empresas → Cuentas de Impuestos): no se han leído "
                             "los apuntes."));
    } else if (!bounds) {
        falla(QStringLiteral("El periodo %1 del ejercicio %2 no es válido.").arg(Periodo, ejercicio()));
    } else if (!data::BaseApuntes.isSet()) {
        falla(QStringLiteral("El diario del ejercicio %1 no está abierto.").arg(ejercicio()));
    } else {
        try {
            const SumasRetencion s = SumaRetenciones(*data::BaseApuntes, CuentaRetencion.trimmed(), bounds->desde,
                                                     bounds->hasta);
            const double retenido = std::fabs(s.saldo) / data::PesetasPorEuro;
            if (TipoRetencion != 0)
                cajas_[QStringLiteral("Text2")] = plano(retenido * 100 / TipoRetencion);
            cajas_[QStringLiteral("Text1")] = plano(retenido);
            cajas_[QStringLiteral("Text3")] = QString::number(s.arrendadores);
        } catch (const dao::Error &e) {
            falla(QStringLiteral("No se han podido leer los apuntes: ") + e.description());
        }
    }
    CalculaTotales();
    return ok;
}

void Declaracion115::CalculaTotales()
{
    QString &t12 = cajas_[QStringLiteral("Text12")], &t7 = cajas_[QStringLiteral("Text7")];
    if (t12.trimmed().isEmpty())
        t12 = QStringLiteral("0");
    if (t7.trimmed().isEmpty())
        t7 = QStringLiteral("0");
    const QString t2 = cajas_.value(QStringLiteral("Text2"));
    if (!t2.trimmed().isEmpty())
        if (const std::optional<double> renta = ui::LeeNumero(t2.trimmed()))
            cajas_[QStringLiteral("Text1")] = formatea(*renta * TipoRetencion / 100);
    t12 = enFormato(t12);
    TotalDesdeRetencion();
}

void Declaracion115::TotalDesdeRetencion()
{
    QString &t1 = cajas_[QStringLiteral("Text1")];
    t1 = enFormato(t1);
    const std::optional<double> retencion = numero(t1), deduccion = numero(cajas_.value(QStringLiteral("Text12")));
    if (!retencion || !deduccion)
        return;
    cajas_[QStringLiteral("Text7")] = formatea(*retencion - *deduccion);
    cajas_[QStringLiteral("Text50")] = cajas_[QStringLiteral("Text7")];
}

bool Declaracion115::Guardada() const
{
    try {
        return data::BuscaFila(data::RsMODEL115, QStringLiteral("MO115NUM"), {sesion().EmpresaActiva, Periodo.trimmed()});
    } catch (const dao::Error &) {
        return false;
    }
}

std::optional<QVariantList> Declaracion115::almacenada() const
{
    return data::ValoresDeFila(data::RsMODEL115, QStringLiteral("MO115NUM"), {sesion().EmpresaActiva, Periodo.trimmed()});
}

void Declaracion115::Observa()
{
    try {
        vista_ = Vista{Periodo.trimmed(), almacenada()};
    } catch (const dao::Error &) {
        vista_.reset();
    }
}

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
    for (const CampoTexto &c : CamposTexto)
        if (cajas_.value(QString::fromLatin1(c.caja)).size() > c.ancho)
            return falla(QStringLiteral("%1 no cabe en la declaración (%2 caracteres como máximo).")
                             .arg(QString::fromUtf8(c.nombre))
                             .arg(c.ancho));
    // The amount rule: an empty box is the zero, shown as such.
    double importes[3] = {};
    int k = 0;
    for (const char *caja : {"Text2", "Text1", "Text7"}) {
        QString &t = cajas_[QString::fromLatin1(caja)];
        if (t.trimmed().isEmpty())
            t = formatea(0);
        const std::optional<double> v = ui::LeeNumero(t.trimmed());
        if (!v)
            return falla(QStringLiteral("El importe «%1» no es un número.").arg(t));
        importes[k++] = RedondeaImporte(*v);
    }
    try {
        if (!data::EstaAbierto(data::RsMODEL115))
            throw dao::Error(dao::err::ObjectNotSet);
        if (vista_ && vista_->periodo == periodo && almacenada() != vista_->valores)
            return falla(QStringLiteral("Otro puesto ha grabado o borrado la declaración del periodo %1 mientras la "
                                        "tenía abierta: vuelva a leerla antes de grabar.")
                             .arg(periodo));
        data::EditaOAnadeFila(data::RsMODEL115, QStringLiteral("MO115NUM"), {sesion().EmpresaActiva, periodo}, [&] {
            dao::Recordset &rs = *data::RsMODEL115.get();
            rs.setValue("EMPRES115", sesion().EmpresaActiva);
            rs.setValue("PERIO115", periodo);
            for (const CampoTexto &c : CamposTexto)
                rs.setValue(c.campo, cajas_.value(QString::fromLatin1(c.caja)));
            rs.setValue("ARR115", RedondeaImporte(cajas_.value(QStringLiteral("Text3"))));
            rs.setValue("IAR115", importes[0]);
            rs.setValue("RET115", importes[1]);
            rs.setValue("ARE115", RedondeaImporte(cajas_.value(QStringLiteral("Text6"))));
            rs.setValue("TOT115", importes[2]);
        });
    } catch (const dao::Error &e) {
        return falla(QStringLiteral("No se ha podido grabar la declaración: ") + e.description() + u'.');
    }
    Observa();
    return true;
}

bool Declaracion115::LeeM115()
{
    try {
        if (!data::BuscaFila(data::RsMODEL115, QStringLiteral("MO115NUM"), {sesion().EmpresaActiva, Periodo.trimmed()}))
            return false;
        dao::Recordset &rs = *data::RsMODEL115.get();
        for (const CampoTexto &c : CamposTexto)
            if (const std::optional<QString> v = data::TextoDeCampo(data::RsMODEL115, c.campo))
                cajas_[QString::fromLatin1(c.caja)] = *v;
        const auto doble = [&rs](const char *campo) {
            const QVariant v = rs.value(campo);
            return v.isNull() ? 0.0 : v.toDouble();
        };
        cajas_[QStringLiteral("Text3")] = plano(doble("ARR115"));
        cajas_[QStringLiteral("Text2")] = formatea(doble("IAR115"));
        cajas_[QStringLiteral("Text1")] = formatea(doble("RET115"));
        cajas_[QStringLiteral("Text6")] = plano(doble("ARE115"));
        cajas_[QStringLiteral("Text7")] = formatea(doble("TOT115"));
        cajas_[QStringLiteral("Text50")] = formatea(doble("TOT115"));
        Observa();
        return true;
    } catch (const dao::Error &) {
        return false;
    }
}

void Declaracion115::LimpiaTodo()
{
    for (const char *c : {"Text72", "Text71", "Text70", "Text69", "Text68", "Text67", "Text66", "Text59", "Text61",
                          "Text60", "Text62", "Text3", "Text2", "Text1", "Text6", "Text7", "Text50", "Text12"})
        cajas_[QString::fromLatin1(c)].clear();
}

bool Declaracion115::Borra115(QString *error)
{
    try {
        if (!data::EstaAbierto(data::RsMODEL115))
            throw dao::Error(dao::err::ObjectNotSet);
        if (data::BuscaFila(data::RsMODEL115, QStringLiteral("MO115NUM"), {sesion().EmpresaActiva, Periodo.trimmed()}))
            data::RsMODEL115->Delete();
    } catch (const dao::Error &e) {
        if (error)
            *error = QStringLiteral("No se ha podido borrar la declaración: ") + e.description() + u'.';
        return false;
    }
    Observa();
    return true;
}

void Declaracion115::LeeBanco()
{
    banco = LeeCuentaEntidad(EntidadBancaria);
}

bool Declaracion115::TieneCuentaBancaria() const
{
    return banco.entidad.trimmed().size() >= 4 && banco.sucursal.trimmed().size() >= 3;
}

void Declaracion115::NormalizaImportes()
{
    for (const char *c : {"Text1", "Text2", "Text7", "Text12", "Text50"}) {
        QString &t = cajas_[QString::fromLatin1(c)];
        if (t.trimmed().isEmpty())
            t = QStringLiteral("0");
    }
    for (const char *c : {"Text1", "Text2", "Text7", "Text12", "Text50"})
        cajas_[QString::fromLatin1(c)] = enFormato(cajas_.value(QString::fromLatin1(c)));
}

std::optional<QString> Declaracion115::Linea115(const QString &anyoTexto, QString *error)
{
    NormalizaImportes();
    RegistroFijo r(error);
    const auto caja = [this](const char *c) { return cajas_.value(QString::fromLatin1(c)); };
    const auto importe = [&](const char *c, const QString &que, bool absoluto = false) {
        const std::optional<double> v = numero(caja(c));
        if (!v) {
            r.falla(QStringLiteral("%1 («%2») no es un importe.").arg(que, caja(c)));
            return;
        }
        r.importe(absoluto ? std::fabs(*v) : *v, 11, que);
    };
    r.texto(QStringLiteral("11501  "));
    r.entero(caja("Text70"), 5, QStringLiteral("El código de administración"));
    r.fijo(caja("Text69").toUpper(), 9);
    r.blancos(4);
    r.fijo(caja("Text68").toUpper(), 30, QStringLiteral("Apellidos o Razón Social"));
    r.fijo(caja("Text10").toUpper().trimmed(), 15, QStringLiteral("Nombre"));
    r.fijo(caja("Text67").toUpper(), 2);
    r.fijo(caja("Text66").toUpper(), 17, QStringLiteral("Vía Pública"));
    r.fijo(caja("Text65"), 4);
    r.fijo(caja("Text8"), 2);
    r.fijo(QStringLiteral("  "), 2);
    r.fijo(caja("Text9"), 2);
    r.fijo(caja("Text59").trimmed(), 9);
    r.fijo(caja("Text61").toUpper(), 20, QStringLiteral("Municipio"));
    r.fijo(caja("Text60").toUpper(), 15, QStringLiteral("Provincia"));
    r.fijo(caja("Text62"), 5);
    const QString anyo = anyoTexto.trimmed();
    bool anyoOk = false;
    const int a = anyo.toInt(&anyoOk);
    if (!anyoOk || anyo.size() != 4)
        r.falla(QStringLiteral("El ejercicio %1 no tiene cuatro cifras.").arg(anyo));
    r.texto(anyo.left(4).leftJustified(4, u' '));
    const QString periodo = Periodo.trimmed();
    r.fijo(periodo, 2);
    r.entero(caja("Text3"), 6, QStringLiteral("El número de arrendadores"));
    importe("Text2", QStringLiteral("el importe de los arrendamientos"));
    importe("Text1", QStringLiteral("el importe de las retenciones"));
    importe("Text12", QStringLiteral("el importe a deducir"));
    importe("Text7", QStringLiteral("el total a ingresar"));
    r.blancos(16);
    r.fijo(Complementaria ? caja("Text11") : QString(), 13);
    r.blancos(100);
    r.ceros(9);
    r.blancos(350);
    r.texto(Cuenta ? QStringLiteral(" X") : QStringLiteral("X "));
    importe("Text7", QStringLiteral("el importe del ingreso"), true);
    r.fijo(Cuenta ? banco.entidad : QString(), 4);
    r.fijo(Cuenta ? banco.sucursal : QString(), 4);
    r.fijo(Cuenta ? banco.digitos : QString(), 2);
    r.fijo(Cuenta ? banco.cuenta : QString(), 10);
    r.texto(QStringLiteral("20"));
    // The month after the period, and its year.
    static const char *const meses[] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                                        "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    int mes = 0;
    if (periodo.size() == 2 && periodo[1] == u'T' && periodo[0] >= u'1' && periodo[0] <= u'4')
        mes = (periodo[0].unicode() - u'0') * 3;
    else if (const int m = periodo.toInt(); m >= 1 && m <= 12 && periodo == QString::number(m))
        mes = m;
    if (mes > 0 && anyoOk) {
        r.fijo(QString::fromLatin1(meses[mes % 12]), 10);
        r.fijo(QString::number(a + (mes == 12 ? 1 : 0)), 4);
    } else {
        r.blancos(14);
    }
    if (!r.ok())
        return std::nullopt;
    if (r.linea().size() != 751) {
        r.falla(QStringLiteral("El registro del modelo no tiene la longitud que espera la Agencia Tributaria."));
        return std::nullopt;
    }
    return r.linea();
}

QString EnteroImpreso(double v)
{
    if (!std::isfinite(v))
        return QString();
    const double entero = std::trunc(v);
    return entero == 0 ? QString() : QString::number(entero, 'f', 0);
}

QByteArray LineasAlPuerto(const QStringList &lineas)
{
    QByteArray out;
    for (const QString &l : lineas)
        out += ACp850(l) + QByteArrayLiteral("\r\n");
    return out;
}

std::optional<QString> ImporteEnColumnas(double v, int anchura)
{
    const QString t = EnteroImpreso(v);
    if (t.size() > anchura)
        return std::nullopt;
    return t.rightJustified(anchura, u' ');
}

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
    dao::Recordset &rs = *data::RsMODEL115.get();
    const auto texto = [](const char *campo, int ancho) {
        return ajusta(data::TextoDeCampo(data::RsMODEL115, campo).value_or(QString()), ancho);
    };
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
    l.resize(72);
    l[3] = blancos(15) + texto("DEL115", 26);
    l[5] = blancos(15) + texto("ADM115", 19) + b + texto("CAD115", 5);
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
    const QString anyoFecha =
        periodo == QLatin1String("4T") ? QString::number(anyo.toInt() + 1) : anyo.left(4);
    l[51] = blancos(12) + QStringLiteral(" 20 de ") + meses.value(periodo) + anyoFecha;
    const QVariant total = rs.value("TOT115");
    const QString entero = EnteroImpreso(total.isNull() ? 0.0 : total.toDouble());
    l[57] = blancos(55) + (entero.startsWith(u'-') ? entero : b + (entero.isEmpty() ? QStringLiteral("0") : entero)) + b;
    if (!columnasMal.isEmpty())
        return falla(QStringLiteral("El importe de %1 no cabe en su casilla del impreso.").arg(columnasMal));
    return LineasAlPuerto(l);
}

} // namespace torvex::finance
