#include "pos/terminal/ImpresionFactura.h"

#include "data/ventas/Facturas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "pos/formatos/CatalogoCampos.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "pos/terminal/ImpresionTicket.h"
#include "pos/terminal/ImportesTicket.h"

namespace torvex::pos {

namespace {

QString serieDe(const QString &serie)
{
    const QString s = serie.trimmed();
    return s.isEmpty() ? QStringLiteral("00") : s;
}

class OrigenFactura : public OrigenImpresion
{
public:
    OrigenFactura(double numero, const QString &serie) : numero_(numero), serie_(serieDe(serie)) {}
    ClaseFormato Clase() const override { return ClaseFormato::Factura; }
    QString Campo(const QString &campo, const QString &grupo) const override
    {
        return ImpresionFactura::LeeCampoFactura(numero_, serie_, campo, grupo);
    }
    void Lineas(const std::function<void(dao::Recordset &)> &linea) const override
    {
        dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
            QStringLiteral("SELECT * FROM FACTURASLineas WHERE FACTURAS2Numero = ? AND FACTURAS2Canal = ? ORDER BY "
                           "FACTURAS2Linea"),
            dao::RecordsetType::Snapshot, {numero_, serie_});
        for (; !rs->eof(); rs->MoveNext())
            linea(*rs);
        rs->Close();
    }
    // A line made from a ticket prints what its ticket charged: its price
    // and its amount with VAT (the layout says so), so that units × price
    // is the amount; the foot gives the bases and VAT of the invoice.
    QVariant ValorLinea(dao::Recordset &rs, const QString &campo) const override
    {
        const auto es = [&](const char *nombre) { return campo.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0; };
        // The VAT rate as a rate of its own: the surcharge of a customer in
        // its regime prints at the foot, class by class.
        if (es("FACTURAS2Iva") && rs.hasField(QStringLiteral("FACTURAS2PorcenRecar")) &&
            NumeroDeValor(rs.value("FACTURAS2PorcenRecar")) != 0)
            return NumeroDeValor(rs.value("FACTURAS2Iva")) - NumeroDeValor(rs.value("FACTURAS2PorcenRecar"));
        if ((es("FACTURAS2Importe") || es("FACTURAS2Precio")) && rs.hasField(QStringLiteral("FACTURAS2ImporteTpv")) &&
            rs.hasField(QStringLiteral("FACTURAS2PrecioTpv")) && !rs.value("FACTURAS2PrecioTpv").isNull())
            if (const auto bruto = BrutoDeLinea(rs.value("FACTURAS2ImporteTpv"), rs.value("FACTURAS2Importe")))
                return es("FACTURAS2Importe") ? QVariant(*bruto) : rs.value("FACTURAS2PrecioTpv");
        return OrigenImpresion::ValorLinea(rs, campo);
    }

private:
    double numero_;
    QString serie_;
};

// The header row of the invoice, read by one of the catalogue's keys.
QString campoCabecera(double numero, const QString &serie, const QString &campo)
{
    try {
        dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
            QStringLiteral("SELECT * FROM FacturaTabla WHERE FACTURANumero = ? AND FACTURACanal = ?"),
            dao::RecordsetType::Snapshot, {numero, serieDe(serie)});
        QString r;
        if (rs->hasCurrent() && rs->hasField(campo))
            r = ImpresionTicket::ValorCabecera(rs->value(campo),
                                               campo.compare(QLatin1String("FACTURANumero"), Qt::CaseInsensitive) == 0);
        rs->Close();
        return r;
    } catch (const dao::Error &) {
        return {};
    }
}

// A plain file name of the program folder: no folder, no way out of it.
bool nombreValido(const QString &nombre)
{
    return !nombre.trimmed().isEmpty() && !nombre.contains(u'/') && !nombre.contains(u'\\') &&
           !nombre.contains(QLatin1String("..")) && !nombre.contains(u':') &&
           std::none_of(nombre.begin(), nombre.end(), [](QChar c) { return c.unicode() < 0x20; });
}

} // namespace

QString ImpresionFactura::LeeCampoFactura(double numero, const QString &serie, const QString &campo,
                                          const QString &grupo)
{
    if (grupo == QLatin1String("A")) {
        if (!ImpresionTicket::EnCatalogo(ClaseFormato::Factura, campo, "A"))
            return {};
        // The customer's keys of the group are the invoice's own fields: an
        // invoice prints whom it was made out to.
        if (campo.startsWith(QLatin1String("FACTURA"), Qt::CaseInsensitive))
            return campoCabecera(numero, serie, campo);
        return ImpresionTicket::CampoEmpresa(ClaseFormato::Factura, campo);
    }
    if (grupo == QLatin1String("D") && ImpresionTicket::EnCatalogo(ClaseFormato::Factura, campo, "D"))
        return campoCabecera(numero, serie, campo);
    return {};
}

bool ImpresionFactura::ExisteFactura(double numero, const QString &serie)
{
    try {
        dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM FacturaTabla WHERE FACTURANumero = ? AND FACTURACanal = ?"),
            dao::RecordsetType::Snapshot, {numero, serieDe(serie)});
        const bool existe = rs->value(0).toLongLong() > 0;
        rs->Close();
        return existe;
    } catch (const dao::Error &) {
        return false;
    }
}

QByteArray ImpresionFactura::Copia(double numero, const QString &serie, const FormatoTicket &formato, int columnas,
                                   const QString &corte)
{
    return ImpresionTicket::Copia(OrigenFactura(numero, serie), formato, columnas, corte);
}

bool ImpresionFactura::ImprimeFacturaTicket(double numero, const QString &serie, const QString &formato, int copias)
{
    DispositivosTerminal &d = DispositivosTerminal::actual();
    if (copias < 1 || !d.HayImpresora() || !nombreValido(formato) || !ExisteFactura(numero, serie))
        return false;
    QString error;
    const auto f = ImpresionTicket::LeeFormato(formato, &error);
    if (!f) {
        ImpresionTicket::AvisaSinFormato(error);
        return false;
    }
    bool entero = true;
    for (int i = 0; i < copias; ++i)
        entero = d.EscribeImpresora(Copia(numero, serie, *f, d.ColumnasImpresora(), d.CortePapel())) && entero;
    return entero;
}

} // namespace torvex::pos
