// The company backed up with the suite's backup program once it has a
// second year, and that backup restored some steps later. The check keeps
// its own model of the books as it held them at the backup; the restore
// puts that model back, and the books, both years' files, must be what it
// says: nothing of the steps in between may stay.

#include "secuencia/Operaciones.h"

#include "programs/SULVANE/Respaldo.h"
#include "programs/SULVANE/Restauracion.h"
#include "platform/archive/Archivo.h"
#include "platform/core/Sesion.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/OtroPuesto.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

namespace torvex::secuencia {

namespace {

// What the check keeps of the backup it made: the archive, the year open
// and the second workstation's, its model of the books then (of every year
// the company had) and its own records.
struct CopiaGuardada {
    QString archivo;
    QString ejercicio;
    std::optional<QString> otroPuesto;
    Estado modelo;
    std::map<QString, std::map<QString, QByteArray>> otrosAnos; // year -> its rows, as the model held them
    std::function<void()> registros;
};

std::optional<CopiaGuardada> &copia()
{
    static std::optional<CopiaGuardada> c;
    return c;
}

// The rows of each year's files but the open one, each year opened as the
// till opens another year's.
std::map<QString, std::map<QString, QByteArray>> filasDeLosOtrosAnos()
{
    std::map<QString, std::map<QString, QByteArray>> out;
    const QString abierto = EjercicioAbierto();
    for (const QString &ano : Ejercicios()) {
        if (ano == abierto)
            continue;
        const EnOtroEjercicio en(ano);
        out[ano] = Toma().filas;
    }
    return out;
}

QString datos() { return test::programDir() + u'/'; }

// Utilidades de copia: every file of the company and the shared ones, into
// the program folder's archive of the day.
Resultado haceCopia(Contexto &c)
{
    const Estado *modelo = ModeloDeAntes();
    if (!modelo || Ejercicios().size() < 2)
        return Resultado::Nada;
    std::vector<sulvane::ArchivoCopia> lista = sulvane::ListaCopia(datos(), true);
    for (size_t n = 1; n < lista.size(); ++n)
        lista[n].Marca = 1;
    sulvane::PeticionCopia p;
    QDir().mkpath(datos() + QStringLiteral("Copias"));
    p.archivo = datos() + QStringLiteral("Copias/") + QFileInfo(sulvane::NombrePorDefecto(QStringLiteral("QK"), c.dia)).fileName();
    p.notas = QStringLiteral("Fecha de la Copia: %1").arg(c.dia.toString(QStringLiteral("dd/MM/yyyy")));
    // A backup of another day leaves no entry of its own behind.
    QFile::remove(p.archivo);
    c.DebeHacerse(QStringLiteral("la empresa no está abierta en ningún otro sitio que la escriba"));
    const sulvane::ResultadoCopia r = sulvane::EjecutaCopia(lista, p);
    c.Cuenta(QStringLiteral("copia de seguridad de %1 ficheros en el ejercicio %2")
                 .arg(lista.size() - 1)
                 .arg(EjercicioAbierto()));
    if (r.desenlace != sulvane::Desenlace::Hecho) {
        c.Cuenta(QStringLiteral("no la hace: %1").arg(r.detalle));
        return Resultado::Rechazado;
    }
    CopiaGuardada g{p.archivo, EjercicioAbierto(), OtroPuesto::EjercicioEnMarcha(), *modelo, filasDeLosOtrosAnos(),
                    EmpresaSecuencia::Registros()};
    copia() = std::move(g);
    return Resultado::Hecho;
}

// The files where `modelo` differs from `ahora`, for the rule's report.
QStringList distintas(const std::map<QString, QByteArray> &modelo, const std::map<QString, QByteArray> &ahora)
{
    QStringList out;
    for (const auto &[t, filas] : ahora)
        if (const auto i = modelo.find(t); i == modelo.end() || i->second != filas)
            out << t;
    for (const auto &[t, filas] : modelo)
        if (!ahora.count(t))
            out << t;
    return out;
}

// TORVEX and the second workstation closed, the backup restored whole
// (the user says yes to losing what came after it), TORVEX opened again in
// the year of the backup.
Resultado restauraCopia(Contexto &c)
{
    if (!copia() || !ModeloDeAntes() || !QFile::exists(copia()->archivo))
        return Resultado::Nada;
    const CopiaGuardada g = *copia();
    const std::optional<QString> otro = OtroPuesto::EjercicioEnMarcha();
    if (otro)
        OtroPuesto::Termina();
    sulvane::ResultadoRestauracion r;
    QStringList preguntas;
    {
        const OtroPrograma sulvane;
        std::vector<sulvane::ArchivoCopia> lista(1);
        QList<archive::EntradaZip> entradas;
        archive::Lista(g.archivo, &entradas);
        for (const archive::EntradaZip &e : entradas) {
            lista.push_back(sulvane::ClasificaEntrada(e.nombre));
            lista.back().Marca = 1;
        }
        sulvane::PeticionRestauracion p;
        p.archivo = g.archivo;
        p.carpetaDatos = datos();
        p.siExiste = [](const QString &) { return archive::SiExiste::Reemplaza; };
        p.confirmaPerdidas = [&](const QString &q) {
            preguntas << q.simplified();
            return true;
        };
        c.DebeHacerse(QStringLiteral("la copia es de esta empresa y nadie la tiene abierta"));
        r = sulvane::EjecutaRestauracion(lista, p);
    }
    c.Cuenta(QStringLiteral("restaura la copia del ejercicio %1%2")
                 .arg(g.ejercicio, preguntas.isEmpty() ? QString() : QStringLiteral(" («%1» → Sí)").arg(preguntas.join(u' '))));
    if (r.desenlace != sulvane::Desenlace::Hecho) {
        c.Cuenta(QStringLiteral("no la restaura: %1").arg(r.detalle));
        if (otro)
            OtroPuesto::Retoma(c.dia, *otro);
        return Resultado::Rechazado;
    }
    if (EjercicioAbierto() != g.ejercicio) {
        c.usuario.SiempreResponde(QStringLiteral("Confirma que desea cambiar de ejercicio"), ui::vbYes);
        c.escritorio.Ejercicio(g.ejercicio);
    }
    if (g.otroPuesto)
        OtroPuesto::Retoma(c.dia, *g.otroPuesto);
    // The check's own records as they were then, this backup still kept.
    g.registros();
    copia() = g;
    ReponeModelo(g.modelo);
    const auto falla = [&](const QString &t) { c.Falla(QStringLiteral("copia-restaurada"), t); };
    if (EjercicioAbierto() != g.ejercicio)
        falla(QStringLiteral("TORVEX no vuelve al ejercicio %1 de la copia: queda en %2").arg(g.ejercicio, EjercicioAbierto()));
    const Estado ahora = Toma(&g.modelo);
    if (const QStringList d = distintas(g.modelo.filas, ahora.filas); !d.isEmpty())
        falla(QStringLiteral("Tras restaurar la copia del ejercicio %1 no son como eran: %2")
                  .arg(g.ejercicio, d.join(QStringLiteral(", "))));
    if (ahora.asientos != g.modelo.asientos)
        falla(QStringLiteral("Tras restaurar la copia los diarios no tienen los asientos que tenían"));
    for (const auto &[ano, filas] : filasDeLosOtrosAnos()) {
        const auto i = g.otrosAnos.find(ano);
        const QStringList d = distintas(i == g.otrosAnos.end() ? std::map<QString, QByteArray>{} : i->second, filas);
        if (!d.isEmpty())
            falla(QStringLiteral("Tras restaurar la copia, del ejercicio %1 no son como eran: %2").arg(ano, d.join(QStringLiteral(", "))));
    }
    return Resultado::Hecho;
}

} // namespace

void OlvidaLaCopia() { copia().reset(); }

std::function<void()> RecuerdaLaCopia()
{
    return [g = copia()] { copia() = g; };
}

void AnadeCopias(std::vector<Operacion> &ops)
{
    // Never drawn: every run that meets New Year takes both (see Genera),
    // and the other runs draw as they did.
    ops.push_back({QStringLiteral("copia de seguridad"), 0, haceCopia, false, true});
    ops.push_back({QStringLiteral("restaura la copia de seguridad"), 0, restauraCopia});
}

} // namespace torvex::secuencia
