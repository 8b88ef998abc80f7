// A save is one unit of work across every file it writes: a refusal
// anywhere leaves nothing of the document, two workstations never share a
// number, and a workstation killed in the middle of a save leaves each
// document whole or absent.

#include "documents/grabacion/GrabacionDePrueba.h"
#include "documents/grabacion/VentaRepetida.h"
#include "documents/stock/HuellaDocumento.h"
#include "support/CarpetaEnMemoria.h"

#include "platform/dao/TableDef.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>
#include <map>
#include <set>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

QVariant uno(dao::DatabaseRef &base, const QString &sql, const dao::Params &valores = {})
{
    dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, valores);
    const QVariant v = rs->eof() ? QVariant() : rs->value(0);
    rs->Close();
    return v;
}

// Every row of a table, as text, in a stable order.
QStringList contenido(dao::DatabaseRef &base, const QString &tabla)
{
    dao::RecordsetRef rs = base->OpenRecordset("SELECT * FROM " + tabla, dao::RecordsetType::Snapshot);
    QStringList filas;
    for (; !rs->eof(); rs->MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs->fieldCount(); ++i)
            f << rs->value(i).toString();
        filas << f.join('|');
    }
    rs->Close();
    filas.sort();
    return filas;
}

// The company the repeated saves work in: its files, the payment method
// "0005" sending its receipts to the portfolio, the lines' VAT rates.
struct EmpresaVentas : CarpetaEnMemoria, EmpresaDocumentos {
    EmpresaVentas() : EmpresaDocumentos(ruta())
    {
        TiposIvaHabituales();
        data::CreaBDRecibosCartera();
        data::AbreBDRecibosCartera();
        data::RsFORMASPAGO->setIndex("FORMASPAGOINDICE");
        data::RsFORMASPAGO->Seek("=", {"0005"});
        data::RsFORMASPAGO->Edit();
        data::RsFORMASPAGO->setValue("FORMINCLREMESAS", "1");
        data::RsFORMASPAGO->Update();
    }
};

// The tables of a sales kind and how the test tells its documents apart.
struct TablasTipo {
    dao::DatabaseRef *base;
    const char *cabecera, *prefijo, *lineas, *prefijoLineas;
    const char *condicion; // SQL condition on the header for this kind
};

const std::map<QString, TablasTipo> &tablas()
{
    static const std::map<QString, TablasTipo> t = {
        {"FACT", {&data::BaseFacturas, "FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2",
                  "COALESCE(FACTURANumerosudocu, '') <> 'DEVO'"}},
        {"DEVO", {&data::BaseFacturas, "FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2",
                  "FACTURANumerosudocu = 'DEVO'"}},
        {"ALBA", {&data::BaseAlbaranes, "AlbaranesTabla", "ALBARAN", "ALBARANESLineas", "ALBARAN2", "1 = 1"}},
        {"PEDI", {&data::BasePedidos, "PedidosTabla", "PEDIDOS", "PEDIDOSLineas", "PEDIDOS2", "1 = 1"}},
        {"PRES", {&data::BasePresupuestos, "PresupuestoTabla", "PRECOM", "PresupuestoLineas", "PRECOM2", "1 = 1"}},
    };
    return t;
}

// Whatever was stored, every document is whole and what depends on the
// documents matches those present. Returns the number of documents.
qint64 compruebaCoherencia(const std::set<std::pair<QString, qint64>> &anunciados)
{
    qint64 total = 0;
    std::map<QString, double> stock;
    for (const auto &[tipo, t] : tablas()) {
        SCOPED_TRACE(tipo.toStdString());
        dao::DatabaseRef &b = *t.base;
        const QString cab = t.cabecera, p = t.prefijo, lin = t.lineas, pl = t.prefijoLineas;
        const qint64 n = uno(b, "SELECT COUNT(*) FROM " + cab + " WHERE " + t.condicion).toLongLong();
        total += n;
        // Each header with all its lines, and no line without its header.
        EXPECT_EQ(uno(b, "SELECT COUNT(*) FROM " + lin + " l WHERE NOT EXISTS (SELECT 1 FROM " + cab + " c WHERE c." + p +
                             "Numero = l." + pl + "Numero)")
                      .toLongLong(),
                  0);
        EXPECT_EQ(uno(b, "SELECT COUNT(*) FROM " + cab + " c WHERE " + t.condicion + " AND (SELECT COUNT(*) FROM " + lin +
                             " l WHERE l." + pl + "Numero = c." + p + "Numero) <> " + QString::number(kLineasRepetidas))
                      .toLongLong(),
                  0);
        // Commission rows for the two lines with a rate, of documents present.
        EXPECT_EQ(uno(data::BaseComisiones, "SELECT COUNT(*) FROM COMISIONESTAB WHERE COMISIONESDOCUMENTO = ?", {tipo})
                      .toLongLong(),
                  2 * n);
        const double signo = tipo == "DEVO" ? 1 : tipo == "FACT" || tipo == "ALBA" ? -1 : 0;
        for (int f = 1; f <= kLineasRepetidas && signo != 0; ++f)
            stock[ArticuloRepetido(f)] +=
                signo * uno(b, "SELECT COALESCE(SUM(l." + pl + "Cantidad), 0) FROM " + lin + " l JOIN " + cab + " c ON c." +
                                   p + "Numero = l." + pl + "Numero WHERE " + t.condicion + " AND l." + pl + "CodArticulo = ?",
                            {ArticuloRepetido(f)})
                               .toDouble();
        for (const auto &[tipoAnunciado, numero] : anunciados) {
            if (tipoAnunciado == tipo) {
                EXPECT_EQ(uno(b, "SELECT COUNT(*) FROM " + cab + " WHERE " + p + "Numero = ? AND " + t.condicion,
                              {double(numero)})
                              .toLongLong(),
                          1)
                    << "document " << numero << " was reported stored";
            }
        }
    }
    // Numbers: none lost to a document cut short, the counters with them.
    for (const auto &[tipo, campo] : {std::pair{"FACT", "EmpNumFacturaVentas"}, std::pair{"ALBA", "EmpNumAlbaranVentas"},
                                      std::pair{"PEDI", "EmpNumPedidoVentas"}, std::pair{"PRES", "EmpNumPresupuestoVentas"}}) {
        const TablasTipo &t = tablas().at(tipo);
        const QString numero = QString(t.prefijo) + "Numero";
        const qint64 n = uno(*t.base, "SELECT COUNT(*) FROM " + QString(t.cabecera)).toLongLong();
        EXPECT_EQ(uno(*t.base, "SELECT COALESCE(MAX(" + numero + "), 0) FROM " + t.cabecera).toLongLong(), n) << tipo;
        EXPECT_EQ(uno(data::BaseContadores, QString("SELECT ") + campo + " FROM ContadorTabla WHERE IdContador = '00'")
                      .toLongLong(),
                  n)
            << tipo;
    }
    // Extended data: the first line of each document, every line of an order.
    const qint64 pedidos = uno(data::BasePedidos, "SELECT COUNT(*) FROM PedidosTabla").toLongLong();
    EXPECT_EQ(uno(data::BaseCaducidades, "SELECT COUNT(*) FROM extendido").toLongLong(), total + 2 * pedidos);
    // Stock moved by the documents present only.
    for (const auto &[articulo, unidades] : stock)
        EXPECT_EQ(uno(data::BaseStocks, "SELECT COALESCE(SUM(CSTOCKSTOCK), 0) FROM CSTOCK WHERE CSTOCKARTICULO = ?",
                      {articulo})
                      .toDouble(),
                  unidades)
            << articulo.toStdString();
    // One receipt per invoice or return present, for its total.
    const qint64 facturas = uno(data::BaseFacturas, "SELECT COUNT(*) FROM FacturaTabla").toLongLong();
    EXPECT_EQ(uno(data::BaseRecibosCartera, "SELECT COUNT(*) FROM ACUCARTERATABLA").toLongLong(), facturas);
    for (dao::RecordsetRef r = data::BaseRecibosCartera->OpenRecordset(
             "SELECT ACUCARTERAFACTURA, ACUCARTERAIMPORTE FROM ACUCARTERATABLA", dao::RecordsetType::Snapshot);
         !r->eof(); r->MoveNext())
        EXPECT_NEAR(uno(data::BaseFacturas, "SELECT FACTURATotal FROM FacturaTabla WHERE FACTURANumero = ?", {r->value(0)})
                        .toDouble(),
                    r->value(1).toDouble(), 1e-9)
            << "receipt of " << r->value(0).toString().toStdString();
    // The customer's prices: those of the last invoice or return present.
    const QVariant ultima = uno(data::BaseFacturas, "SELECT MAX(FACTURANumero) FROM FacturaTabla");
    for (int f = 1; f <= kLineasRepetidas; ++f) {
        const QVariant precio = uno(data::BaseClientes,
                                    "SELECT TariTar2 FROM TarifasCliente WHERE TariCodCliente = '0000000042' AND "
                                    "TariCodArticul = ?",
                                    {ArticuloRepetido(f)});
        if (ultima.isNull()) {
            EXPECT_TRUE(precio.isNull());
        } else {
            EXPECT_EQ(precio.toDouble(), uno(data::BaseFacturas,
                                             "SELECT FACTURAS2Precio FROM FACTURASLineas WHERE FACTURAS2Numero = ? AND "
                                             "FACTURAS2CodArticulo = ?",
                                             {ultima, ArticuloRepetido(f)})
                                             .toDouble());
        }
    }
    return total;
}

// The (kind, number) pairs a saver printed; a number printed twice fails.
void leeAnunciados(const QByteArray &salida, std::set<std::pair<QString, qint64>> &anunciados)
{
    for (const QByteArray &linea : salida.split('\n')) {
        const QList<QByteArray> partes = linea.trimmed().split(' ');
        if (partes.size() != 2)
            continue;
        // Returns share the invoices' numbers.
        const QString familia = partes[0] == "DEVO" ? "FACT" : QString::fromLatin1(partes[0]);
        const qint64 numero = partes[1].toLongLong();
        EXPECT_TRUE(anunciados.insert({QString::fromLatin1(partes[0]), numero}).second);
        for (const auto &[tipo, n] : anunciados)
            if (n == numero && tipo != partes[0] && (tipo == "DEVO" ? QString("FACT") : tipo) == familia)
                ADD_FAILURE() << "number " << numero << " used by " << tipo.toStdString() << " and " << partes[0].data();
    }
}

// A field the writers never fill, required or not; the files are opened
// again so that every table takes it.
void exige(dao::DatabaseRef &base, const char *tabla, bool si)
{
    dao::TableDefPtr td = base->TableDefs()[tabla];
    if (si)
        td->Fields().Append(td->CreateField("RECHAZO", dao::FieldType::Text, 10));
    td->Fields()["RECHAZO"]->setRequired(si);
    data::CIERRABASES();
    AbreFicherosVenta();
}

} // namespace

TEST(UnidadGrabacion, UnCampoRechazadoNoDejaNadaDelDocumentoEnNingunFichero)
{
    struct Caso {
        const char *nombre;
        dao::DatabaseRef *base;
        const char *tabla;
    };
    const Caso casos[] = {
        {"la cabecera", &data::BaseFacturas, "FacturaTabla"},
        {"una linea", &data::BaseFacturas, "FACTURASLineas"},
        {"los datos extendidos", &data::BaseCaducidades, "extendido"},
        {"la tarifa propia del cliente", &data::BaseClientes, "TarifasCliente"},
        {"las comisiones", &data::BaseComisiones, "COMISIONESTAB"},
        {"el stock", &data::BaseStocks, "CSTOCK"},
        {"los recibos", &data::BaseRecibosCartera, "ACUCARTERATABLA"},
        {"el libro de IVA, tras todo lo demas", nullptr, nullptr},
    };
    const std::pair<dao::DatabaseRef *, const char *> ficheros[] = {
        {&data::BaseFacturas, "FacturaTabla"},    {&data::BaseFacturas, "FACTURASLineas"},
        {&data::BaseCaducidades, "extendido"},   {&data::BaseClientes, "TarifasCliente"},
        {&data::BaseComisiones, "COMISIONESTAB"}, {&data::BaseStocks, "CSTOCK"},
        {&data::BaseRecibosCartera, "ACUCARTERATABLA"}, {&data::BaseContadores, "ContadorTabla"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Grabacion t;
        data::CreaBDRecibosCartera();
        data::AbreBDRecibosCartera();
        carteraEnContado();
        PasosAlmacenCartera pasos;
        RellenaVenta(t.d, "FACT", 0);
        FijaCaja(t.d, "cText8", "0001");
        ASSERT_TRUE(GrabarDocumento(t.d));

        // The table now refuses any row it is asked to store.
        if (k.base)
            exige(*k.base, k.tabla, true);
        pasos.rechazaLibroIva = !k.base;
        std::vector<QStringList> antes;
        for (const auto &[base, tabla] : ficheros)
            antes.push_back(contenido(*base, tabla));

        t.guion.Limpia();
        RellenaVenta(t.d, "FACT", 1);
        FijaCaja(t.d, "cText8", "0001");
        FijaCaja(t.d, "cText61", "0000000009"); // a number the drawn one differs from
        EXPECT_FALSE(GrabarDocumento(t.d));
        ASSERT_EQ(t.guion.Mensajes().size(), 1) << "the refusal only, no numbering notice";
        EXPECT_TRUE(t.guion.Mensajes()[0].startsWith("No se ha podido grabar el documento. No se ha guardado ninguno de sus "
                                                     "datos."));
        for (size_t i = 0; i < std::size(ficheros); ++i)
            EXPECT_EQ(contenido(*ficheros[i].first, ficheros[i].second), antes[i]) << ficheros[i].second;
        EXPECT_EQ(TextoCaja(t.d, "cText61"), "0000000009");
        EXPECT_EQ(t.d.DocumentoCargado, 0);

        // Accepted again, the document takes the number given back.
        if (k.base)
            exige(*k.base, k.tabla, false);
        pasos.rechazaLibroIva = false;
        ASSERT_TRUE(GrabarDocumento(t.d));
        EXPECT_EQ(TextoCaja(t.d, "cText61"), "0000000002");
    }
}

TEST(UnidadGrabacion, DosPuestosGrabandoALaVezNoRepitenNumero)
{
    EmpresaVentas empresa;
    constexpr int porPuesto = 200;
    QProcess puestos[2];
    for (QProcess &p : puestos) {
        p.start(TORVEX_GRABADOR_VENTAS, {sesion().CarpetaEmpresa, QString::number(porPuesto), "FACT", "espera"});
        ASSERT_TRUE(p.waitForStarted());
    }
    // Both ready before either saves.
    for (QProcess &p : puestos) {
        while (!p.canReadLine() && p.state() == QProcess::Running)
            p.waitForReadyRead(600000);
        ASSERT_EQ(p.readLine(), "listo\n") << p.readAllStandardError().toStdString();
    }
    for (QProcess &p : puestos) {
        p.write("\n");
        p.waitForBytesWritten();
    }
    std::set<std::pair<QString, qint64>> anunciados;
    std::map<qint64, int> puestoDe;
    for (QProcess &p : puestos) {
        // Only a hung saver can run this long.
        ASSERT_TRUE(p.waitForFinished(600000));
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QByteArray salida = p.readAllStandardOutput();
        leeAnunciados(salida, anunciados);
        for (const QByteArray &linea : salida.split('\n'))
            if (linea.startsWith("FACT "))
                puestoDe[linea.mid(5).toLongLong()] = int(&p - puestos);
    }
    // How often the number went from one workstation to the other.
    int alternancias = 0;
    for (auto it = puestoDe.begin(); std::next(it) != puestoDe.end(); ++it)
        alternancias += it->second != std::next(it)->second;
    RecordProperty("alternancias", alternancias);
    ASSERT_EQ(anunciados.size(), size_t(2 * porPuesto));
    EXPECT_EQ(anunciados.begin()->second, 1);
    EXPECT_EQ(anunciados.rbegin()->second, 2 * porPuesto) << "400 numbers from 1 with no gap and none twice";
    EXPECT_EQ(compruebaCoherencia(anunciados), 2 * porPuesto);
}

// Two workstations on one stored document: whichever saves second, having
// loaded it before the other saved, is refused and told which document, and
// the first one's change stays.
TEST(UnidadGrabacion, DosPuestosSobreElMismoDocumentoNoSePisan)
{
    EmpresaVentas empresa;
    BarraPrincipalDePrueba barra;
    PasosAlmacenCartera pasos;
    documents::DocumentoEnMemoria m;
    documents::Documento d(m);
    RellenaVenta(d, "PRES", 0);
    ASSERT_TRUE(documents::GrabarDocumento(d)) << empresa.guion.Mensajes().join('|').toStdString();
    const double numero = documents::NumeroInicial(TextoCaja(d, "cText61"));
    const QString rechazo = QStringLiteral("Otro puesto ha modificado o eliminado el documento número %1 de la serie 00 "
                                           "desde que se abrió aquí.")
                                .arg(qint64(numero));
    const auto cantidadGuardada = [&] {
        dao::RecordsetRef rs = data::BasePresupuestos->OpenRecordset(
            "SELECT PRECOM2Cantidad FROM PresupuestoLineas WHERE PRECOM2Numero = ? AND PRECOM2Linea = 1",
            dao::RecordsetType::Snapshot, dao::Params{numero});
        const double c = rs->value(0).toDouble();
        rs->Close();
        return c;
    };
    const auto otroPuesto = [&](QProcess &p) {
        p.start(TORVEX_GRABADOR_VENTAS, {sesion().CarpetaEmpresa, "cambia", "PRES", QString::number(qint64(numero))});
        ASSERT_TRUE(p.waitForStarted());
        while (!p.canReadLine() && p.state() == QProcess::Running)
            p.waitForReadyRead(60000);
        ASSERT_EQ(p.readLine(), "listo\n") << p.readAllStandardError().toStdString();
    };
    const auto adelante = [](QProcess &p) {
        p.write("\n");
        p.waitForBytesWritten();
        EXPECT_TRUE(p.waitForFinished(60000));
    };
    using C = documents::ColumnasLinea;

    // The other workstation saves first: this one's save is refused.
    {
        QProcess b;
        ASSERT_NO_FATAL_FAILURE(otroPuesto(b));
        adelante(b);
        ASSERT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
        EXPECT_EQ(b.readAllStandardOutput(), QStringLiteral("PRES %1\n").arg(qint64(numero)).toUtf8());
    }
    EXPECT_EQ(cantidadGuardada(), 5);
    FijaTextoCelda(d, 1, C::Cantidad, "9");
    documents::CalculaTodas(d);
    empresa.guion.Responde(ui::vbOK);
    EXPECT_FALSE(documents::GrabarDocumento(d));
    EXPECT_TRUE(empresa.guion.Mensajes().join('|').contains(rechazo)) << empresa.guion.Mensajes().join('|').toStdString();
    EXPECT_EQ(cantidadGuardada(), 5) << "the other workstation's change stays";

    // Opened again, this one saves; the other, open since before, is refused.
    d.HuellaCargada = documents::HuellaGuardada("PRES", numero, "00");
    QProcess b;
    ASSERT_NO_FATAL_FAILURE(otroPuesto(b));
    EXPECT_TRUE(documents::GrabarDocumento(d)) << empresa.guion.Mensajes().join('|').toStdString();
    EXPECT_EQ(cantidadGuardada(), 9);
    adelante(b);
    EXPECT_EQ(b.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(b.readAllStandardError()).contains(rechazo));
    EXPECT_EQ(cantidadGuardada(), 9);
    // Its own save again, nobody else in between: no refusal.
    FijaTextoCelda(d, 1, C::Cantidad, "8");
    documents::CalculaTodas(d);
    EXPECT_TRUE(documents::GrabarDocumento(d)) << empresa.guion.Mensajes().join('|').toStdString();
    EXPECT_EQ(cantidadGuardada(), 8);
}

TEST(UnidadGrabacion, UnPuestoInterrumpidoDejaCadaDocumentoEnteroOAusente)
{
    EmpresaVentas empresa;
    const quint32 semilla = QRandomGenerator::global()->generate();
    SCOPED_TRACE("semilla " + std::to_string(semilla));
    QRandomGenerator azar(semilla);
    std::set<std::pair<QString, qint64>> anunciados;
    qint64 documentos = 0;
    int cortes = 0;
    for (; cortes < 200 && !HasFailure(); ++cortes) {
        QProcess puesto;
        puesto.start(TORVEX_GRABADOR_VENTAS, {sesion().CarpetaEmpresa, "0", "todos"});
        ASSERT_TRUE(puesto.waitForStarted());
        // The cut falls after a few saves landed, anywhere in a later one.
        const int antesDelCorte = 1 + int(azar.bounded(3));
        int vistos = 0;
        QByteArray salida;
        while (vistos < antesDelCorte && puesto.state() == QProcess::Running) {
            puesto.waitForReadyRead(600000);
            salida += puesto.readAllStandardOutput();
            vistos = int(salida.count('\n'));
        }
        QThread::usleep(azar.bounded(8000));
        ::kill(pid_t(puesto.processId()), SIGKILL);
        ASSERT_TRUE(puesto.waitForFinished(600000));
        ASSERT_EQ(puesto.exitStatus(), QProcess::CrashExit) << puesto.readAllStandardError().toStdString();
        leeAnunciados(salida + puesto.readAllStandardOutput(), anunciados);
        documentos = compruebaCoherencia(anunciados);
    }
    EXPECT_EQ(cortes, 200);
    EXPECT_GE(documentos, 200);
}
