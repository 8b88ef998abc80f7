#pragma once

// What the benchmarks of invoices on a company TORVEX made share: the
// company as a user sets it up before the first invoice, the day of the
// run, and the copy of its files a floor starts from.
#include "SueloSqlite.h"

#include "data/Filas.h"
#include "data/companias/CuentasImpuestos.h"
#include "data/companias/FormasPago.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/ControlesPorNombre.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

#include <sqlite3.h>

namespace torvex::bench {

inline QString articulo(int f)
{
    return QStringLiteral("ART%1").arg(f, 3, 10, QLatin1Char('0'));
}

inline void fila(const dao::RecordsetRef &rs, std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    rs->AddNew();
    for (const auto &[campo, valor] : valores)
        rs->setValue(QLatin1String(campo), valor);
    rs->Update();
}

// What a user sets up before the first invoice: VAT at 21 % and 10 % with
// the accounts the company window proposes, the sales account, a payment
// method whose receipts go to the portfolio, a customer with its ledger
// account, a representative and `articulos` articles. The counters are
// those of a company in use, each at its own height, so that every number
// a floor writes is told apart from the others.
inline void preparaEmpresa(const QString &empresa, int articulos)
{
    for (const auto &[codigo, descripcion, tipo] :
         {std::tuple{"1", "General", 21.0}, std::tuple{"2", "Reducido", 10.0}})
        data::EditaOAnadeFila(data::RsIVATAB, QStringLiteral("INDIVA"), {QString::fromLatin1(codigo)}, [&] {
            data::RsIVATAB->setValue("CodiIVA", QString::fromLatin1(codigo));
            data::RsIVATAB->setValue("DescIVA", QString::fromLatin1(descripcion));
            data::RsIVATAB->setValue("TipoIVA", tipo);
        });
    data::CuentasImpuestos cuentas;
    cuentas.tipoIva[0] = QStringLiteral("21,00");
    cuentas.tipoIva[1] = QStringLiteral("10,00");
    if (!data::RellenaCuentas(cuentas, sesion().DigitosCuenta)) {
        std::fprintf(stderr, "no tax accounts were proposed\n");
        std::abort();
    }
    data::EscribeCasillas(empresa, cuentas);
    data::GuardaCuentas(cuentas, {}, {});
    for (const auto &[numero, titulo] :
         {std::pair{"7000000001", "Ventas de mercaderías"}, std::pair{"4300000042", "Ferretería Sol"}}) {
        data::CuentaEnCurso c;
        c.NumCuenta = QString::fromLatin1(numero);
        c.Titulo = QString::fromUtf8(titulo);
        data::EscribeCuentaPlan(c);
    }
    data::BaseFormasPago->Execute(QStringLiteral("UPDATE FORMASPAGO SET FORMINCLREMESAS = ? WHERE FORMCODIGO = ?"),
                                  {QStringLiteral("1"), QStringLiteral("0002")});
    fila(data::RsClientesTabla, {{"CliCodigo", "0000000042"},
                                 {"CliNombre", "Ferretería Sol"},
                                 {"CliCif", "B12345678"},
                                 {"CliPGC", 4300000042.0},
                                 {"CliFormaPagoCodigo", "0002"},
                                 {"CliFormaPagoDesc", "Giro"}});
    fila(data::RsREPTABLA, {{"REPCODIGO", "0101"}, {"REPDESCRI", "Ana Ruiz"}});
    for (int f = 1; f <= articulos; ++f)
        fila(data::RsArticulosTabla, {{"ArtCodigo", articulo(f)},
                                      {"Descripcion", QStringLiteral("Artículo número %1").arg(f)},
                                      {"TipoIVA", f % 3 ? "1" : "2"},
                                      {"CuentaVentas", 7000000001.0}});
    data::BaseContadores->Execute(QStringLiteral("UPDATE ContadorTabla SET EmpNumFacturaVentas = 1000, "
                                                 "proximoapunte = 5000, EmpNumRecibosVentas = 3000, "
                                                 "EmpNumAlbaranVentas = 20000"));
}

// The company's files as they are now, for a floor to start from.
inline void copiaFicheros(const QString &desde, const QString &hasta)
{
    for (const QString &f : QDir(desde).entryList(QDir::Files))
        if (!QFile::copy(desde + u'/' + f, hasta + u'/' + f)) {
            std::fprintf(stderr, "could not copy %s\n", qPrintable(f));
            std::abort();
        }
}

// A sales document as typed, before its totals are worked out: the customer
// paying in two instalments, a representative on commission, `lineas` lines
// at two VAT rates, of the articles preparaEmpresa made.
inline void rellenaVenta(documents::Documento &d, const QString &tipo, int lineas)
{
    using C = documents::ColumnasLinea;
    d.TipoDocumento = tipo;
    const std::pair<const char *, const char *> cajas[] = {
        {"cMaskedEdit1", "15/06/2026"}, {"cText72", "0000000042"}, {"cText73", "Ferretería Sol"},
        {"CText122", "B12345678"},      {"cText71", "Mayor 1"},   {"cText2", "46001"},
        {"cText70", "Valencia"},        {"cText7", "0101"},       {"cText6", "Ana Ruiz"},
        {"cText8", "0002"},             {"cText5", "Giro"},       {"Text14", "2"},
        {"Text15", "30"},               {"cText74", "00"},
    };
    for (const auto &[caja, valor] : cajas)
        documents::FijaCaja(d, QLatin1String(caja), QString::fromUtf8(valor));
    for (int f = 1; f <= lineas; ++f) {
        documents::FijaTextoCelda(d, f, C::Articulo, articulo(f));
        documents::FijaTextoCelda(d, f, C::Descripcion, QStringLiteral("Artículo número %1").arg(f));
        documents::FijaTextoCelda(d, f, C::Cantidad, QString::number(f));
        documents::FijaTextoCelda(d, f, C::Precio, documents::TextoNumero(1.25 * f));
        documents::FijaTextoCelda(d, f, C::Descuento, QStringLiteral("5"));
        documents::FijaTextoCelda(d, f, C::Iva, f % 3 ? QStringLiteral("21") : QStringLiteral("10"));
        documents::FijaTextoCelda(d, f, C::RegIva, f % 3 ? QStringLiteral("1") : QStringLiteral("2"));
        documents::FijaTextoCelda(d, f, C::Almacen, QStringLiteral("0001"));
        documents::FijaTextoCelda(d, f, C::CuentaVentas, QStringLiteral("7000000001"));
        documents::FijaTextoCelda(d, f, C::Comision, QStringLiteral("5"));
    }
}

// ---------------------------------------------------------------- raw floor

inline QByteArray textoDe(sqlite3_value *v) { return reinterpret_cast<const char *>(sqlite3_value_text(v)); }

[[noreturn]] inline void noGuardo(const char *que)
{
    std::fprintf(stderr, "the engine did not store %s as expected\n", que);
    std::abort();
}

// The rows every posted sales invoice `numero` has (as the engine wrote
// them), to be written again for each new invoice: header, lines, its
// commission rows, its `plazos` receipts, the journal entry and its records
// for the accounting export. Its numbers, in the order a floor draws them:
// the invoice, the entry, each receipt, then the `otros` given.
struct FacturaEscrita {
    std::vector<double> numeros;
    Plantilla cabecera;
    std::vector<Plantilla> lineas, comisiones, recibos, apuntes, diario, iva, plan, rastro;

    FacturaEscrita(const QString &carpeta, double numero, int plazos, int nlineas, const std::vector<double> &otros)
    {
        const QByteArray n = QByteArray::number(qint64(numero));
        const std::vector<Fila> cab = filasDe(fichero(carpeta, "Facturas"), "FacturaTabla", nullptr,
                                              "FACTURANumero = " + n);
        const std::vector<Fila> rec =
            filasDe(fichero(carpeta, "RECIBOSCARTERA"), "ACUCARTERATABLA", nullptr,
                    "ACUCARTERAFACTURA = " + n + " ORDER BY CAST(ACUCARTERANUMRECIBO AS REAL)");
        if (cab.size() != 1 || rec.size() != size_t(plazos))
            noGuardo("the invoice's header or receipts");
        const QByteArray asiento = textoDe(Plantilla(cab[0], {}).valor("FACTURANumeroAsiento"));
        numeros = {numero, asiento.toDouble()};
        for (const Fila &r : rec)
            numeros.push_back(textoDe(Plantilla(r, {}).valor("ACUCARTERANUMRECIBO")).toDouble());
        numeros.insert(numeros.end(), otros.begin(), otros.end());

        cabecera = Plantilla(cab[0], numeros);
        recibos = plantillas(rec);
        lineas = plantillas(filasDe(fichero(carpeta, "Facturas"), "FACTURASLineas", nullptr,
                                    "FACTURAS2Numero = " + n + " ORDER BY FACTURAS2Linea"));
        comisiones = plantillas(filasDe(fichero(carpeta, "Comisiones"), "COMISIONESTAB", nullptr,
                                        "COMIDOCUMENTO = " + n + " AND COMISIONESDOCUMENTO = 'FACT' ORDER BY COMILINEA"));
        apuntes = plantillas(filasDe(fichero(carpeta, "Apuntes"), "lineaapunte", nullptr,
                                     "NumeroAsiento = '" + asiento + "' ORDER BY NumeroLinea"));
        diario = plantillas(filasDe(fichero(carpeta, "EXPORTTXT"), "EXPORTXTTABLADIARIO", nullptr,
                                    "EXPDIARIOCODIGO = " + n + " ORDER BY EXPDIARIOLINEA"));
        iva = plantillas(filasDe(fichero(carpeta, "EXPORTTXT"), "EXPORTXTTABLAIVA", nullptr, "EXPIVACODIGO = " + n));
        // The customer's account as exported, once per save: the newest row.
        plan = plantillas(filasDe(fichero(carpeta, "EXPORTTXT"), "EXPORTXTTABLAPLAN", nullptr,
                                  "rowid = (SELECT MAX(rowid) FROM EXPORTXTTABLAPLAN)"));
        // What its lines moved and where they came from.
        rastro = plantillas(filasDe(fichero(carpeta, "Facturas"), "RastroDocumento", nullptr, "RastroNumero = " + n));
        if (lineas.size() != size_t(nlineas) || comisiones.size() != size_t(nlineas) || apuntes.size() < 3 ||
            diario.size() != apuntes.size() || iva.size() != 1 || plan.size() != 1 || rastro.size() != 1)
            noGuardo("the invoice's rows");
    }

    std::vector<Plantilla> plantillas(const std::vector<Fila> &filas) const
    {
        std::vector<Plantilla> v;
        for (const Fila &f : filas)
            v.emplace_back(f, numeros);
        return v;
    }
};

// A floor's connection over the company's files (with `otros` attached as
// well) and its statements for the rows of FacturaEscrita: `empieza` opens
// the transaction and draws the invoice's numbers, `escribe` writes those
// rows, `termina` commits.
struct SueloFactura {
    sqlite3 *db = nullptr;
    FacturaEscrita e;
    std::vector<double> numeros;
    sqlite3_stmt *contadorFacturas, *contadorAsientos, *contadorRecibos, *insCabecera, *insLinea, *insComision,
        *insRecibo, *insApunte, *insDiario, *insIva, *insPlan, *insRastro, *abre, *cierra;

    SueloFactura(FacturaEscrita escrita, const QString &destino, std::initializer_list<Adjunto> otros)
        : e(std::move(escrita)), numeros(e.numeros)
    {
        std::vector<Adjunto> adjuntos{{"Contadortmp", "c"}, {"Comisiones", "m"}, {"Apuntes", "j"},
                                      {"EXPORTTXT", "t"},   {"RECIBOSCARTERA", "r"}};
        adjuntos.insert(adjuntos.end(), otros.begin(), otros.end());
        db = abreSuelo(destino, "Facturas", adjuntos);
        const auto contador = [&](const char *campo) {
            return prepara(db, QByteArray("UPDATE c.ContadorTabla SET ") + campo + " = " + campo +
                                   " + 1 WHERE IdContador = '00' RETURNING " + campo);
        };
        contadorFacturas = contador("EmpNumFacturaVentas");
        contadorAsientos = contador("proximoapunte");
        contadorRecibos = contador("EmpNumRecibosVentas");
        insCabecera = prepara(db, e.cabecera.insercion("main", "FacturaTabla"));
        insLinea = prepara(db, e.lineas[0].insercion("main", "FACTURASLineas"));
        insComision = prepara(db, e.comisiones[0].insercion("m", "COMISIONESTAB"));
        insRecibo = prepara(db, e.recibos[0].insercion("r", "ACUCARTERATABLA"));
        insApunte = prepara(db, e.apuntes[0].insercion("j", "lineaapunte"));
        insDiario = prepara(db, e.diario[0].insercion("t", "EXPORTXTTABLADIARIO"));
        insIva = prepara(db, e.iva[0].insercion("t", "EXPORTXTTABLAIVA"));
        insPlan = prepara(db, e.plan[0].insercion("t", "EXPORTXTTABLAPLAN"));
        insRastro = prepara(db, e.rastro[0].insercion("main", "RastroDocumento"));
        abre = prepara(db, "BEGIN IMMEDIATE");
        cierra = prepara(db, "COMMIT");
    }
    ~SueloFactura()
    {
        while (sqlite3_stmt *st = sqlite3_next_stmt(db, nullptr))
            sqlite3_finalize(st);
        sqlite3_close(db);
    }
    SueloFactura(const SueloFactura &) = delete;
    SueloFactura &operator=(const SueloFactura &) = delete;

    double sube(sqlite3_stmt *contador)
    {
        if (sqlite3_step(contador) != SQLITE_ROW)
            falla(db, "counter");
        const double n = sqlite3_column_double(contador, 0);
        ejecuta(db, contador);
        return n;
    }

    void inserta(sqlite3_stmt *st, const std::vector<Plantilla> &filas)
    {
        for (const Plantilla &p : filas) {
            p.liga(st, numeros);
            ejecuta(db, st);
        }
    }

    // A row that is there already, changed.
    void cambiaUna(sqlite3_stmt *st, const char *que)
    {
        ejecuta(db, st);
        if (sqlite3_changes(db) != 1)
            falla(db, que);
    }

    void empieza()
    {
        ejecuta(db, abre);
        numeros[0] = sube(contadorFacturas);
        numeros[1] = sube(contadorAsientos);
        for (size_t k = 0; k < e.recibos.size(); ++k)
            numeros[2 + k] = sube(contadorRecibos);
    }

    void escribe()
    {
        e.cabecera.liga(insCabecera, numeros);
        ejecuta(db, insCabecera);
        inserta(insLinea, e.lineas);
        inserta(insComision, e.comisiones);
        inserta(insRecibo, e.recibos);
        inserta(insApunte, e.apuntes);
        inserta(insDiario, e.diario);
        inserta(insIva, e.iva);
        inserta(insPlan, e.plan);
        inserta(insRastro, e.rastro);
    }

    void termina() { ejecuta(db, cierra); }
};

} // namespace torvex::bench
