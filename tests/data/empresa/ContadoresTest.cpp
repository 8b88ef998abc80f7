/*
 * Checks the counters file that hands out document numbers: its default rows, what a reopening
 * keeps, which counter a document type draws from, and what a failed draw leaves behind. The
 * helpers reach the rows through the shared RsContadorTabla, so they need the file open and they
 * move its current record. The last test runs several processes against the same file and gathers
 * the numbers through pipes to prove that none repeats.
 */
#include "Fixture.h"

#include "data/ModuloFichero.h"
#include "data/empresa/Contadores.h"

#include <sys/wait.h>
#include <unistd.h>

#include <set>

using namespace torvex;
using namespace torvex::data;

namespace {

class Contadores : public fixture::EmpresaTest {
protected:
    void abre()
    {
        // Creating leaves an existing file as it is, and opening adds the default series that are
        // missing, so a test may call this again to reopen its own data.
        CierraBDContadores();
        CreaBDContadores();
        AbreBDContadores();
    }
    struct Fila {
        QString serie, nombre;
        double factura;
        bool operator==(const Fila &) const = default;
    };
    static std::vector<Fila> filas()
    {
        std::vector<Fila> out;
        RsContadorTabla->setIndex("IdContadorIndice");
        for (RsContadorTabla->MoveFirst(); !RsContadorTabla->eof(); RsContadorTabla->MoveNext())
            out.push_back({RsContadorTabla->value("IdContador").toString(),
                           RsContadorTabla->value("Noserie").toString(),
                           RsContadorTabla->value("EmpNumFacturaVentas").toDouble()});
        return out;
    }
    // Gives -1 for a series without a row, a value that no check here expects.
    static double contador(const QString &serie, const QString &campo)
    {
        // The index is named in lower case here and in mixed case elsewhere; both must reach the
        // same index.
        RsContadorTabla->setIndex("idcontadorindice");
        RsContadorTabla->Seek("=", {serie});
        return RsContadorTabla->noMatch() ? -1 : RsContadorTabla->value(campo).toDouble();
    }
    // The series must exist, since the edit applies to the record the search has found.
    static void fija(const QString &serie, const QString &campo, const QVariant &v)
    {
        RsContadorTabla->setIndex("IdContadorIndice");
        RsContadorTabla->Seek("=", {serie});
        RsContadorTabla->Edit();
        RsContadorTabla->setValue(campo, v);
        RsContadorTabla->Update();
    }
};

const std::vector<std::tuple<QString, QString, double>> porDefecto = {
    {"00", "No utiliza series", 0}, {"AB", "Abonos", 0}, {"GS", "Gastos", 0}, {"PR", "Proformas", 0}};

} // namespace

TEST_F(Contadores, LaPrimeraAperturaSiembraLasCuatroSeriesAcero)
{
    abre();
    ASSERT_EQ(RsContadorTabla->recordCount(), 4);
    RsContadorTabla->setIndex("IdContadorIndice");
    RsContadorTabla->MoveFirst();
    for (const auto &[serie, nombre, cero] : porDefecto) {
        EXPECT_EQ(RsContadorTabla->value("IdContador").toString(), serie);
        EXPECT_EQ(RsContadorTabla->value("Noserie").toString(), nombre);
        // Field 0 is the series and 12 its name; the eleven between are the counters.
        for (int i = 1; i <= 11; ++i)
            EXPECT_EQ(RsContadorTabla->value(i), QVariant(cero)) << serie.toStdString() << " campo " << i;
        RsContadorTabla->MoveNext();
    }
    EXPECT_EQ(RsContadorTabla->index(), "IdContadorIndice");
    EXPECT_EQ(ficherosEmpresa(), QStringList({"Contadortmp2026.mdb"}));
}

TEST_F(Contadores, LaSiembraSoloAnadeLoQueFalta)
{
    abre();
    fija("AB", "Noserie", "Rectificativas");
    fija("AB", "EmpNumFacturaVentas", 17.0);
    RsContadorTabla->Seek("=", {"GS"});
    RsContadorTabla->Delete();
    RsContadorTabla->AddNew();
    RsContadorTabla->setValue("IdContador", "01");
    RsContadorTabla->setValue("Noserie", "Tienda");
    RsContadorTabla->Update();

    // Two reopenings, so that a second seeding would show up as a repeated or overwritten row: AB
    // keeps its name and 17, 01 stays, and GS returns at zero.
    abre();
    abre();
    const std::vector<Fila> esperado = {
        {"00", "No utiliza series", 0}, {"01", "Tienda", 0}, {"AB", "Rectificativas", 17},
        {"GS", "Gastos", 0},            {"PR", "Proformas", 0}};
    EXPECT_EQ(filas(), esperado);
}

TEST_F(Contadores, ElEjercicioConBlancosNombraElFicheroSinEllos)
{
    sesion().EjercicioActivo = " 2024 ";
    abre();
    EXPECT_EQ(ficherosEmpresa(), QStringList({"Contadortmp2024.mdb"}));
    EXPECT_EQ(contador("00", "EmpNumFacturaVentas"), 0);
}

TEST_F(Contadores, SinCarpetaDeEmpresaNoHayFicheroNiExcepcion)
{
    sesion().CarpetaEmpresa = torvex::test::workDir() + "/no-existe/";
    EXPECT_NO_THROW(CreaBDContadores());
    EXPECT_NO_THROW(AbreBDContadores());
    EXPECT_FALSE(QFileInfo::exists(sesion().CarpetaEmpresa));
    EXPECT_THROW(RsContadorTabla->MoveFirst(), dao::Error);
}

TEST_F(Contadores, CadaClaseDeDocumentoSacaDeSuContador)
{
    abre();
    // The cases run in order on one file and build on each other: FACT draws 1 and 2 from series
    // 00, and DEVO then gets 3 because it shares that counter; CDEV follows CFAC the same way. The
    // last case shows that type and series are taken without regard to case, as ab draws from row
    // AB.
    struct Caso {
        const char *tipo;
        const char *serie;
        double esperado;
        const char *campo;
    } casos[] = {
        {"FACT", "00", 1, "EmpNumFacturaVentas"}, {"FACT", "00", 2, "EmpNumFacturaVentas"},
        {"DEVO", "00", 3, "EmpNumFacturaVentas"}, {"PROF", "PR", 1, "EmpNumFacturaVentas"},
        {"PRES", "00", 1, "EmpNumPresupuestoVentas"}, {"PEDI", "00", 1, "EmpNumPedidoVentas"},
        {"ALBA", "AB", 1, "EmpNumAlbaranVentas"}, {"CPED", "00", 1, "EmpNumPedidoCompras"},
        {"CALB", "00", 1, "EmpNumAlbaranCompras"}, {"CFAC", "GS", 1, "EmpNumFacturaCompras"},
        {"CDEV", "GS", 2, "EmpNumFacturaCompras"}, {"fact", "ab", 1, "EmpNumFacturaVentas"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(SiguienteNumeroDocumento(c.tipo, c.serie), c.esperado) << c.tipo << " " << c.serie;
        EXPECT_EQ(contador(QString(c.serie).toUpper(), c.campo), c.esperado) << c.tipo;
    }
    EXPECT_EQ(SiguienteAsiento(), 1);
    EXPECT_EQ(SiguienteAsiento(), 2);
    EXPECT_EQ(SiguienteNumeroContador("EmpNumRecibosVentas", "00"), 1);
    EXPECT_EQ(contador("00", "proximoapunte"), 2);
}

TEST_F(Contadores, LosNumerosNoSeQuedanEnDieciseisBits)
{
    abre();
    // 32767 is the largest signed 16-bit value, and the 4294967296 used below is one past the
    // largest unsigned 32-bit value.
    fija("00", "EmpNumFacturaVentas", 32767.0);
    EXPECT_EQ(SiguienteNumeroDocumento("FACT", "00"), 32768);
    fija("00", "EmpNumFacturaVentas", 4294967296.0);
    EXPECT_EQ(SiguienteNumeroDocumento("FACT", "00"), 4294967297.0);
}

TEST_F(Contadores, UnaExtraccionFallidaNoEntregaNada)
{
    struct Caso {
        std::function<double()> extrae;
        int error;
    } casos[] = {
        {[] { return SiguienteNumeroDocumento("FACT", "ZZ"); }, dao::err::NoCurrentRecord},
        {[] { return SiguienteNumeroDocumento("XXXX", "00"); }, dao::err::ItemNotFound},
        {[] { return SiguienteNumeroContador("NoExiste", "00"); }, dao::err::ItemNotFound},
    };
    abre();
    for (const Caso &c : casos) {
        try {
            c.extrae();
            ADD_FAILURE() << "sin error " << c.error;
        } catch (const dao::Error &e) {
            EXPECT_EQ(e.number(), c.error);
        }
    }
    // The failed draws have used up no number.
    EXPECT_EQ(SiguienteNumeroDocumento("FACT", "00"), 1);

    CierraBDContadores();
    EXPECT_THROW(SiguienteNumeroDocumento("FACT", "00"), dao::Error);
    abre();
    EXPECT_EQ(contador("00", "EmpNumFacturaVentas"), 1);
}

// Two workstations drawing from the same file at once never share a number.
TEST_F(Contadores, DosPuestosNuncaRecibenElMismoNumero)
{
    abre();
    // The file must exist before the children open it, and it is closed so that this connection is
    // not carried across the fork.
    CierraBDContadores();
    constexpr int Puestos = 3, PorPuesto = 40;
    std::vector<pid_t> hijos;
    std::vector<int> lecturas;
    for (int p = 0; p < Puestos; ++p) {
        int tubo[2];
        ASSERT_EQ(::pipe(tubo), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child opens its own connection and leaves through _exit, so it does not go on into
        // the parent's part of the test. Its status is 1 after an exception and 2 after an
        // incomplete write.
        if (pid == 0) {
            ::close(tubo[0]);
            int estado = 0;
            try {
                dao::DatabaseRef db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(
                    enEmpresa("Contadortmp2026.mdb"));
                for (int i = 0; i < PorPuesto; ++i) {
                    const double n = db->DrawNumber("ContadorTabla", {"IdContador"}, {"00"}, "EmpNumFacturaVentas");
                    if (::write(tubo[1], &n, sizeof n) != sizeof n)
                        estado = 2;
                }
            } catch (...) {
                estado = 1;
            }
            ::_exit(estado);
        }
        ::close(tubo[1]);
        hijos.push_back(pid);
        lecturas.push_back(tubo[0]);
    }
    // Meanwhile this workstation draws through the module.
    abre();
    // A multiset keeps repeated numbers, which the comparison with a set below then reveals.
    std::multiset<double> numeros;
    for (int i = 0; i < PorPuesto; ++i)
        numeros.insert(SiguienteNumeroDocumento("FACT", "00"));
    for (size_t p = 0; p < hijos.size(); ++p) {
        double n;
        // The loop ends at end of file, which comes only when no process holds the write end; that
        // is why the parent closed its copy after the fork. The 40 doubles of a child, 320 bytes,
        // fit in the pipe, so it can finish before anyone reads.
        while (::read(lecturas[p], &n, sizeof n) == sizeof n)
            numeros.insert(n);
        ::close(lecturas[p]);
        int estado = -1;
        ::waitpid(hijos[p], &estado, 0);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "puesto " << p;
    }
    const int total = (Puestos + 1) * PorPuesto;
    ASSERT_EQ(int(numeros.size()), total);
    // (3 + 1) * 40 = 160 draws must give 160 different values. With 1 as the lowest and 160 as the
    // highest there is no gap either.
    EXPECT_EQ(std::set<double>(numeros.begin(), numeros.end()).size(), size_t(total));
    EXPECT_EQ(*numeros.begin(), 1);
    EXPECT_EQ(*numeros.rbegin(), total);
    EXPECT_EQ(contador("00", "EmpNumFacturaVentas"), total);
}
