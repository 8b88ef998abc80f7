// The shrink on lists whose failure is known beforehand: which elements a
// failure needs, where it fails, what did nothing, how long it may take.

#include "secuencia/Encogimiento.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <numeric>
#include <set>

using namespace torvex::secuencia;

namespace {

std::vector<int> hasta(int n)
{
    std::vector<int> v(size_t(n), 0);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

bool tiene(const std::vector<int> &v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

QString clave(const std::vector<int> &v)
{
    QStringList l;
    for (const int x : v)
        l << QString::number(x);
    return l.join(u',');
}

struct Caso {
    const char *nombre;
    int largo;                        // the list is 0, 1, ... largo - 1
    std::vector<int> necesarios;      // what the failure of its last element needs
    std::vector<int> fallaAntes;      // these together fail at the last of them already
    std::vector<int> nada;            // elements that did nothing
    int pruebasComoMucho;
    std::vector<int> queda;           // what the shrink must end with
};

} // namespace

TEST(Encogimiento, LlegaALoQueElFalloNecesitaYNingunaPruebaSeRepite)
{
    const Caso casos[] = {
        {"un fallo del último paso solo", 150, {}, {}, {}, 10, {149}},
        {"tres pasos lejanos y el último", 150, {7, 40, 81}, {}, {}, 120, {7, 40, 81, 149}},
        {"dos pasos seguidos y el último", 120, {63, 64}, {}, {}, 40, {63, 64, 119}},
        {"un fallo que llega antes con menos pasos", 100, {5, 50}, {30, 60}, {}, 40, {30, 60}},
        {"los pasos que no hicieron nada, de una vez", 100, {98}, {}, {1, 3, 5, 7, 9, 11}, 12, {98, 99}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const int ultimo = c.largo - 1;
        std::set<QString> vistas;
        int repetidas = 0;
        Reductor<int> r;
        r.clave = clave;
        r.falla = [&](const std::vector<int> &v) -> std::optional<std::vector<int>> {
            repetidas += !vistas.insert(clave(v)).second;
            // It fails where all of fallaAntes are in, at the last of them.
            if (!c.fallaAntes.empty() &&
                std::all_of(c.fallaAntes.begin(), c.fallaAntes.end(), [&](int x) { return tiene(v, x); }))
                return std::vector<int>(v.begin(), std::find(v.begin(), v.end(), c.fallaAntes.back()) + 1);
            if (tiene(v, ultimo) &&
                std::all_of(c.necesarios.begin(), c.necesarios.end(), [&](int x) { return tiene(v, x); }))
                return v;
            return std::nullopt;
        };
        r.prescindibles = [&](const std::vector<int> &v) {
            std::vector<bool> fuera;
            for (const int x : v)
                fuera.push_back(tiene(c.nada, x));
            return fuera;
        };
        r.queda = [] { return true; };
        Encogimiento e;
        const std::vector<int> quedan = Reduce(hasta(c.largo), r, &e);
        EXPECT_EQ(quedan, c.queda);
        EXPECT_TRUE(e.minima);
        EXPECT_EQ(e.despues, c.queda.size());
        EXPECT_EQ(repetidas, 0);
        EXPECT_LE(e.pruebas, c.pruebasComoMucho);
    }
}

// Out of time, it stops where it got to: a list that still fails, and the
// chunks it was about to leave out.
TEST(Encogimiento, SinTiempoSeQuedaConLaUltimaQueFallo)
{
    int corridas = 0;
    Reductor<int> r;
    r.clave = clave;
    r.falla = [&](const std::vector<int> &v) -> std::optional<std::vector<int>> {
        ++corridas;
        if (tiene(v, 99) && tiene(v, 3))
            return v;
        return std::nullopt;
    };
    r.queda = [&] { return corridas < 2; };
    Encogimiento e;
    const std::vector<int> v = Reduce(hasta(100), r, &e);
    // Without the first half 3 is gone; without the second it still fails.
    ASSERT_EQ(v.size(), 51u);
    EXPECT_EQ(v[3], 3);
    EXPECT_EQ(v[49], 49);
    EXPECT_EQ(v.back(), 99);
    EXPECT_FALSE(e.minima);
    EXPECT_EQ(e.pruebas, 2);
    // 50 of the 51 halved next: chunks of 25.
    EXPECT_EQ(e.trozo, 25u);
}

// From the end, halving the start of the list: each needed element costs
// a few tries of the start and the elements found.
TEST(Encogimiento, LosNecesariosDesdeElFinal)
{
    struct Necesita {
        const char *nombre;
        std::vector<int> necesarios;
        int pruebasComoMucho;
        std::optional<std::vector<int>> encontrados;
    };
    const Necesita casos[] = {
        {"el último solo", {}, 1, std::vector<int>{149}},
        {"tres lejanos", {7, 40, 81}, 32, std::vector<int>{7, 40, 81, 149}},
        {"el primero y el de al lado del último", {0, 148}, 18, std::vector<int>{0, 148, 149}},
    };
    for (const Necesita &c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::vector<int> lista = hasta(150);
        const std::function<bool(size_t, const std::vector<int> &)> fallaCon = [&](size_t p,
                                                                                   const std::vector<int> &siguen) {
            std::vector<int> v(lista.begin(), lista.begin() + long(p));
            v.insert(v.end(), siguen.begin(), siguen.end());
            return tiene(v, 149) &&
                   std::all_of(c.necesarios.begin(), c.necesarios.end(), [&](int x) { return tiene(v, x); });
        };
        int pruebas = 0;
        EXPECT_EQ(Necesarios<int>(lista, fallaCon, [] { return true; }, &pruebas), c.encontrados);
        EXPECT_LE(pruebas, c.pruebasComoMucho);
    }
    // Out of time: what was shown to fail, the start not yet searched and
    // the elements found after it. Here 7, 40 and 81 are needed, and time
    // runs out once 81 is found (one try to see the start is needed, seven
    // halvings of 149).
    const std::function<bool(size_t, const std::vector<int> &)> lejanos = [](size_t p, const std::vector<int> &siguen) {
        std::vector<int> v = hasta(int(p));
        v.insert(v.end(), siguen.begin(), siguen.end());
        return tiene(v, 7) && tiene(v, 40) && tiene(v, 81);
    };
    int quedan = 9;
    bool acabado = true;
    std::vector<int> esperada = hasta(81);
    esperada.insert(esperada.end(), {81, 149});
    size_t sinMirar = 0;
    EXPECT_EQ(Necesarios<int>(hasta(150), lejanos, [&] { return quedan-- > 0; }, nullptr, &acabado, &sinMirar), esperada);
    EXPECT_FALSE(acabado);
    EXPECT_EQ(sinMirar, 81u);
    quedan = 1 << 20;
    EXPECT_EQ(Necesarios<int>(hasta(150), lejanos, [&] { return quedan-- > 0; }, nullptr, &acabado, &sinMirar),
              (std::vector<int>{7, 40, 81, 149}));
    EXPECT_EQ(sinMirar, 0u);
    EXPECT_TRUE(acabado);
}
