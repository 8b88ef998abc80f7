#pragma once

// A company as TORVEX makes it, for the benchmarks of a user's work on one: a
// program folder and a registry of its own (in memory when there is such a
// folder), TORVEX's login (its users, the shared databases), the creation
// path (every file of the company, the chart from the master chart) and the
// company record as the company window stores a new one, every option at its
// default; then the company opened as TORVEX opens it, with the postings
// TORVEX installs at start-up.
#include "SueloSqlite.h"

#include "data/CierraBases.h"
#include "data/companias/AjustesEmpresa.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/companias/FichaEmpresa.h"
#include "data/companias/SesionEmpresa.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "platform/core/Sesion.h"
#include "platform/registry/Registro.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/ControlAcceso.h"
#include "session/principal/AperturaEmpresa.h"
#include "session/principal/OpcionesEmpresa.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace torvex::bench {

class EmpresaCreada
{
public:
    explicit EmpresaCreada(const QString &codigo = QStringLiteral("00001"))
        : dirAntes_(qgetenv("TORVEX_DIR")), registroAntes_(qgetenv("TORVEX_REGISTRY_DIR"))
    {
        qputenv("TORVEX_DIR", QFile::encodeName(programa_.path()));
        qputenv("TORVEX_REGISTRY_DIR", QFile::encodeName(registro_.path()));
        CREACLAVES();
        sesion().UsuarioActivo = QStringLiteral("ADMINISTRADOR");
        sesion().EjercicioActivo = EjercicioDelBanco();
        session::ControlAcceso::CargaUsuarios();
        session::AbreBasesComunes();
        if (!data::CreacionEmpresa::PreparaCarpeta(codigo))
            falla("the company's folder could not be made");
        data::sesionEmpresa().CodigoElegido = codigo;
        if (const QStringList fallos = data::CreacionEmpresa::Creador(); !fallos.isEmpty())
            falla(qPrintable(fallos.join(u'\n')));
        if (!FijaEmpresaActiva(codigo))
            falla("the new company is not there");
        data::DatosEmpresa d;
        d.cajas.insert(QStringLiteral("Text14"), codigo);
        d.cajas.insert(QStringLiteral("Text2"), QStringLiteral("Comercial Peña, S.L."));
        for (int fila = 0; fila < data::ajustes::FilasFa; ++fila)
            if (const auto v = data::ajustes::Defecto(fila, sesion().DigitosCuenta))
                d.fa[fila] = *v;
        data::FichaEmpresa::Escribe(d);
        data::CIERRABASES();

        // The login and the company's opening, as TORVEX starts.
        session::ControlAcceso::CargaUsuarios();
        session::AbreBasesComunes();
        session::leelongi();
        session::AperturaEmpresa::DeUnaEmpresa(codigo);
        if (sesion().CarpetaEmpresa.isEmpty())
            falla("the company did not open");
        documents::InstalaContabilizacion();
    }
    ~EmpresaCreada()
    {
        data::CIERRABASES();
        documents::FijaPasosContables(nullptr);
        ponOQuita("TORVEX_DIR", dirAntes_);
        ponOQuita("TORVEX_REGISTRY_DIR", registroAntes_);
    }
    EmpresaCreada(const EmpresaCreada &) = delete;
    EmpresaCreada &operator=(const EmpresaCreada &) = delete;

    QString Programa() const { return programa_.path(); }
    QString Carpeta() const { return QDir::cleanPath(sesion().CarpetaEmpresa); }

private:
    static void ponOQuita(const char *variable, const QByteArray &valor)
    {
        if (valor.isEmpty())
            qunsetenv(variable);
        else
            qputenv(variable, valor);
    }
    [[noreturn]] static void falla(const char *por)
    {
        std::fprintf(stderr, "company creation: %s\n", por);
        std::abort();
    }

    QByteArray dirAntes_, registroAntes_;
    QTemporaryDir programa_{carpetaTemporal()}, registro_{carpetaTemporal()};
};

} // namespace torvex::bench
