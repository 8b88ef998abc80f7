#pragma once

// The company of the posting tests with its three purchase files open and
// the purchase loaders and writers installed: purchase documents typed into
// a document in memory, saved through the dispatcher and loaded back.

#include "documents/contabilizacion/Contabilizacion.h"
#include "documents/TiendaDePrueba.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "documents/carga/AperturaDocumento.h"
#include "documents/compras/InstalacionCompras.h"
#include "session/inicio/EstadoSesion.h"
#include "documents/ventana/ControlesPorNombre.h"

namespace torvex::test {

struct CompraDePrueba : Contabilizacion {
    CompraDePrueba()
    {
        data::CreaBDComprasPedidos();
        data::AbreBDComprasPedidos();
        documents::InstalaCompras();
        session::estado().ActualizaPreciosVenta.clear();
        fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000009"}, {"ProvNombre", "Tarifas del Sur"},
                                        {"ProvCuentaPGC", 4000000009.0}, {"ProvTarifasCompras", "1"}});
        Cuenta("4000000009", "Tarifas del Sur");
    }
    ~CompraDePrueba()
    {
        documents::FijaCargaCompras(nullptr);
        documents::FijaGrabacionCompras(nullptr);
    }

    // A purchase line: article, quantity, price, warehouse, and the VAT of 21 %.
    void Compra(int f, const char *articulo, const char *cantidad, const char *precio, const char *almacen = "0001")
    {
        Linea(f, articulo, cantidad, precio, "21", "1", "6000000001");
        FijaTextoCelda(d, f, C::Almacen, almacen);
    }
    // Saved; the number it was stored under, 0 when refused.
    double Guarda()
    {
        Calcula();
        if (!Graba())
            return 0;
        return documents::NumeroInicial(TextoCaja(d, "cText61"));
    }
    // The window cleared, then the stored document of that number loaded.
    void Carga(const char *tipo, double numero)
    {
        d.TipoDocumento = tipo;
        documents::LimpiaDocumento(d);
        documents::CargaDocumentoElegido(d, *documents::AperturaDe(tipo), QString::number(numero, 'f', 0));
    }
    static QVariant Campo(dao::DatabaseRef &base, const QString &sql, const QVariantList &p = {})
    {
        dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
        const QVariant v = rs->eof() ? QVariant() : rs->value(0);
        rs->Close();
        return v;
    }
    static QVariant Articulo(const char *codigo, const char *campo)
    {
        data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {codigo});
        return data::RsArticulosTabla->value(campo);
    }
    static void FijaArticulo(const char *codigo, const QVariantMap &valores)
    {
        data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {codigo});
        data::RsArticulosTabla->Edit();
        for (auto it = valores.begin(); it != valores.end(); ++it)
            data::RsArticulosTabla->setValue(it.key(), it.value());
        data::RsArticulosTabla->Update();
    }
};

} // namespace torvex::test
