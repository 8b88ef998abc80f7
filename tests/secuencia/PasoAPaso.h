#pragma once
// A written case's fixture that runs the check's steps one by one, as a run
// runs them, on the company the check makes, opened on a given day.

#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Gastos.h"
#include "secuencia/Libros.h"
#include "secuencia/Operaciones.h"
#include "secuencia/Secuencia.h"

#include "platform/core/Reloj.h"
#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>

namespace torvex::secuencia {

// What a rule said, one line each.
inline QString ListaDeFallos(const std::vector<Fallo> &f)
{
    QStringList r;
    for (const Fallo &x : f)
        r << QStringLiteral("[%1] %2").arg(x.comprobacion, x.detalle);
    return r.join(u'\n');
}

class PasoAPaso : public ::testing::Test
{
protected:
    explicit PasoAPaso(const QDate &abre) : abre_(abre) {}

    void SetUp() override
    {
        test::alTerminar([antes = session::estado()] { session::estado() = antes; });
        empresa_.Abre(abre_);
        escritorio_ = std::make_unique<Escritorio>();
    }
    void TearDown() override
    {
        escritorio_.reset();
        empresa_.Cierra();
    }

    // The step done, or the case fails.
    void haz(const char *operacion, const QDate &dia, const Elecciones &fijas)
    {
        FijaAhora(QDateTime(dia, QTime(10, 0)));
        Azar azar(0);
        usuario_.Olvida();
        Contexto c(azar, usuario_, *escritorio_, dia, fijas);
        const Resultado r = Operaciones()[size_t(Posicion(QString::fromUtf8(operacion)))].ejecuta(c);
        escritorio_->Recoge();
        AnotaGastos(c.lecturas);
        leido_ = c.lecturas;
        ASSERT_EQ(r, Resultado::Hecho) << operacion << ": " << c.relato.join(u'\n').toStdString() << '\n'
                                       << usuario_.Vistos().join(u'\n').toStdString();
    }

    // A step run as a run runs it: the books checked against the state
    // before it, with what it told them, then the state after it taken
    // from that one (`estado_`).
    void paso(const char *operacion, const QDate &dia, const Elecciones &fijas)
    {
        haz(operacion, dia, fijas);
        if (HasFatalFailure())
            return;
        const PasoDado dado({leido_, {}});
        const std::vector<Fallo> f =
            Comprueba(estado_, Operaciones()[size_t(Posicion(QString::fromUtf8(operacion)))].borra);
        EXPECT_TRUE(f.empty()) << operacion << '\n' << ListaDeFallos(f).toStdString();
        estado_ = Toma(&estado_);
    }

    const QDate abre_;
    EmpresaSecuencia empresa_;
    Estado estado_;
    Usuario usuario_;
    std::vector<Lectura> leido_; // what the last step read off its windows
    std::unique_ptr<Escritorio> escritorio_;
};

} // namespace torvex::secuencia
