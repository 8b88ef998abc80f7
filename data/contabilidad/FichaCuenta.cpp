/*
 * Reads, stores and deletes accounts of the open chart, and walks them in title order. All of it
 * goes through the one shared recordset Rscta: busca seeks by number, and the read or delete that
 * follows acts on the row it left current. A lookup by number in the middle of a title walk
 * therefore moves the walk off its place. Reads turn an engine error into nothing, false or an
 * empty text; storing and deleting let it through to the caller.
 */
#include "data/contabilidad/FichaCuenta.h"

#include "data/Filas.h"
#include "data/companias/PlanContable.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"

namespace torvex::data {

namespace {

bool busca(const QString &numcuenta)
{
    return BuscaFila(Rscta, QStringLiteral("indcta"), {numcuenta});
}

// Reads whatever row is current, so a successful busca has to come first.
std::optional<QString> campo(const char *nombre)
{
    return TextoDeCampo(Rscta, nombre);
}

} // namespace

std::optional<FichaCuenta> LeeCuenta(const QString &numcuenta)
{
    try {
        if (!busca(numcuenta))
            return std::nullopt;
        FichaCuenta f;
        f.numcuenta = Rscta->value("numcuenta").toString();
        f.titulodelacuenta = campo("titulodelacuenta");
        f.domicilio = campo("domicilio");
        f.cp = campo("cp");
        f.localidad = campo("localidad");
        f.nif = campo("nif");
        f.telefono = campo("telefono");
        f.fax = campo("fax");
        f.tipodeimpuestohabitual = campo("tipodeimpuestohabitual");
        f.notas = campo("notas");
        return f;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

std::optional<QString> TituloCuenta(const QString &numcuenta)
{
    try {
        if (!busca(numcuenta))
            return std::nullopt;
        return Rscta->value("titulodelacuenta").toString();
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

// With the code "43000012" and digits {1, 3, 4, 8, 0, 0, 0, 0} the result is "4", "430", "4300"
// and five empty entries: 8 is not below the code's own length of 8.
std::array<QString, 8> NivelesDeCuenta(const QString &codigo, const std::array<int, 8> &digitos)
{
    std::array<QString, 8> niveles;
    const qsizetype largo = codigo.trimmed().size();
    for (std::size_t k = 0; k < 8; ++k) {
        // An account has no level account as long as itself or longer.
        if (digitos[k] > 0 && digitos[k] < largo)
            niveles[k] = codigo.left(digitos[k]);
    }
    return niveles;
}

void GuardaCuenta(const std::vector<NivelCuenta> &niveles, const FichaCuenta &f)
{
    // An exception skips the commit at the end, so level titles already written do not outlive a
    // refusal of the account itself.
    dao::UnitOfWork trabajo(BasePlanContable);
    for (const NivelCuenta &n : niveles) {
        // Unused levels come out of NivelesDeCuenta empty; they must not become accounts with a
        // blank number.
        if (n.numcuenta.trimmed().isEmpty())
            continue;
        EditaOAnadeFila(Rscta, QStringLiteral("indcta"), {n.numcuenta}, [&] {
            Rscta->setValue("numcuenta", n.numcuenta);
            Rscta->setValue("titulodelacuenta", n.titulo);
        });
    }
    EditaOAnadeFila(Rscta, QStringLiteral("indcta"), {f.numcuenta}, [&] {
        Rscta->setValue("numcuenta", f.numcuenta);
        const std::pair<const char *, const std::optional<QString> *> campos[] = {
            {"titulodelacuenta", &f.titulodelacuenta}, {"domicilio", &f.domicilio}, {"cp", &f.cp},
            {"localidad", &f.localidad}, {"nif", &f.nif}, {"telefono", &f.telefono}, {"fax", &f.fax},
            {"notas", &f.notas}, {"tipodeimpuestohabitual", &f.tipodeimpuestohabitual}};
        // A field that holds nothing is still written, as a null QString, so that emptying it also
        // reaches an account already stored.
        for (const auto &[nombre, valor] : campos)
            Rscta->setValue(nombre, valor->value_or(QString()));
    });
    trabajo.commit();
}

bool BorraCuenta(const QString &numcuenta)
{
    if (!busca(numcuenta))
        return false;
    Rscta->Delete();
    return true;
}

// The class has no fields: its position is Rscta's current row and its order the index set here.
// Siguiente, Titulo and Numero rely on both, so call them only after this has given true.
bool BusquedaPorTitulo::Desde(const QString &clave)
{
    try {
        if (!Rscta.isSet() || !Rscta->isOpen())
            return false;
        Rscta->setIndex(QStringLiteral("indnom"));
        Rscta->Seek(QStringLiteral(">="), {clave});
        return !Rscta->noMatch() && !Rscta->eof();
    } catch (const dao::Error &) {
        return false;
    }
}

bool BusquedaPorTitulo::Siguiente()
{
    try {
        Rscta->MoveNext();
        return !Rscta->eof();
    } catch (const dao::Error &) {
        return false;
    }
}

QString BusquedaPorTitulo::Titulo() const
{
    try {
        return Rscta->value("titulodelacuenta").toString();
    } catch (const dao::Error &) {
        return QString();
    }
}

QString BusquedaPorTitulo::Numero() const
{
    try {
        return Rscta->value("numcuenta").toString();
    } catch (const dao::Error &) {
        return QString();
    }
}

} // namespace torvex::data
