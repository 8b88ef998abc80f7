#pragma once

// Shrinking a failing list of steps to a short one that still fails: by
// chunks, big ones first, then one by one, each candidate tried once.

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace torvex::secuencia {

// What a shrink did.
struct Encogimiento {
    size_t antes = 0, despues = 0; // steps
    int pruebas = 0;               // candidates run
    int repetidas = 0;             // candidates met again, not run
    bool minima = false;           // no single step could go (else the time ran out)
    size_t trozo = 0;              // out of time: the length of the chunks it was leaving out
};

// What shrinking asks of the run.
template <typename T>
struct Reductor {
    // Runs a candidate: when it fails the same way, the list up to its
    // failure (it may fail earlier, on a step of its own), else nothing.
    std::function<std::optional<std::vector<T>>(const std::vector<T> &)> falla;
    // A candidate's identity, so that none is run twice.
    std::function<QString(const std::vector<T> &)> clave;
    // Elements of the list worth leaving out all at once (steps that did
    // nothing), tried first and after each reduction; may be empty.
    std::function<std::vector<bool>(const std::vector<T> &)> prescindibles;
    // Whether there is still time to try another candidate.
    std::function<bool()> queda;
};

// The shortest list found, leaving elements out, that still fails; its
// last element, the one that fails, always stays. The elements before it
// are cut into halves, then quarters and so on: each chunk is tried alone
// with the last one, then the list without it; whatever fails becomes the
// list, and the cutting starts again from halves of it. It ends when every
// element left, tried without, no longer fails, or when time runs out.
template <typename T>
std::vector<T> Reduce(std::vector<T> actual, const Reductor<T> &r, Encogimiento *cifras = nullptr)
{
    Encogimiento e;
    e.antes = actual.size();
    std::map<QString, std::optional<std::vector<T>>> probadas;
    // The candidate's run, once: when it fails, it is the list from then on.
    const auto prueba = [&](const std::vector<T> &candidata) {
        if (candidata.empty() || candidata.size() >= actual.size())
            return false;
        const QString k = r.clave(candidata);
        auto it = probadas.find(k);
        if (it != probadas.end()) {
            ++e.repetidas;
            return false; // it stood as the list once, and was shrunk from
        }
        ++e.pruebas;
        std::optional<std::vector<T>> f = r.falla(candidata);
        probadas.emplace(k, f);
        if (!f || f->empty())
            return false;
        actual = std::move(*f);
        return true;
    };
    const auto sin = [&](const std::vector<bool> &fuera) {
        std::vector<T> v;
        for (size_t i = 0; i < actual.size(); ++i)
            if (!fuera[i] || i + 1 == actual.size())
                v.push_back(actual[i]);
        return v;
    };
    const auto sinPrescindibles = [&] {
        if (!r.prescindibles || !r.queda())
            return;
        std::vector<bool> fuera = r.prescindibles(actual);
        fuera.resize(actual.size(), false);
        if (std::find(fuera.begin(), fuera.end(), true) != fuera.end())
            prueba(sin(fuera));
    };
    sinPrescindibles();
    size_t trozos = 2;
    while (actual.size() > 1) {
        const size_t antes = actual.size() - 1; // the last one stays
        trozos = std::min(trozos, antes);
        const size_t largo = (antes + trozos - 1) / trozos;
        if (!r.queda()) {
            e.trozo = largo;
            break;
        }
        std::vector<std::pair<size_t, size_t>> partes;
        for (size_t desde = 0; desde < antes; desde += largo)
            partes.emplace_back(desde, std::min(antes, desde + largo));
        // Each chunk kept alone (`solo`) or left out, until one still fails.
        const auto cadaTrozo = [&](bool solo) {
            for (const auto &[desde, hasta] : partes) {
                if (!r.queda())
                    return false;
                std::vector<bool> fuera(actual.size(), solo);
                std::fill(fuera.begin() + long(desde), fuera.begin() + long(hasta), !solo);
                if (prueba(sin(fuera)))
                    return true;
            }
            return false;
        };
        // Alone first: a fault of a few steps close together is found at
        // once, and such a short run is cheap. With two chunks that is the
        // same as leaving the other out.
        bool menor = false;
        if (partes.size() > 2 && (menor = cadaTrozo(true)))
            trozos = 2;
        else if ((menor = cadaTrozo(false)))
            trozos = std::max<size_t>(trozos - 1, 2);
        if (menor) {
            sinPrescindibles();
            continue;
        }
        if (!r.queda()) {
            e.trozo = largo;
            break;
        }
        if (largo == 1) {
            // Not one of them can go.
            e.minima = true;
            break;
        }
        trozos = std::min(antes, trozos * 2);
    }
    e.minima = e.minima || actual.size() == 1;
    if (e.minima)
        e.trozo = 0;
    e.despues = actual.size();
    if (cifras)
        *cifras = e;
    return actual;
}

// The elements the failure of the list's last one needs, found from the
// end: with the elements after some point already known to be needed, the
// shortest start of the list that still fails followed by them ends with
// the next one needed, found by halving. `fallaCon(p, siguen)` runs the
// list's first p elements, then `siguen`, and says whether that fails the
// same way: the start of the list is the same each time, so the run may go
// on from where the list's own run stood after p elements. When time runs
// out first, what was shown to fail: the start not yet searched, then the
// elements found (`acabado` says which; `sinMirar`, how many elements of
// the start it had not searched yet). `pruebas` counts the runs. A
// failure that needs more of the start than its last needed element gives
// a list that fails but may not be the shortest: the shrink goes on from it.
template <typename T>
std::optional<std::vector<T>> Necesarios(const std::vector<T> &lista,
                                         const std::function<bool(size_t, const std::vector<T> &)> &fallaCon,
                                         const std::function<bool()> &queda, int *pruebas = nullptr,
                                         bool *acabado = nullptr, size_t *sinMirar = nullptr)
{
    if (acabado)
        *acabado = false;
    if (sinMirar)
        *sinMirar = 0;
    if (lista.empty())
        return std::nullopt;
    std::vector<T> siguen{lista.back()};
    // The first `hasta` elements followed by `siguen` fail.
    size_t hasta = lista.size() - 1;
    const auto falla = [&](size_t p) {
        if (pruebas)
            ++*pruebas;
        return fallaCon(p, siguen);
    };
    const auto sinTiempo = [&] {
        if (sinMirar)
            *sinMirar = hasta;
        std::vector<T> v(lista.begin(), lista.begin() + long(hasta));
        v.insert(v.end(), siguen.begin(), siguen.end());
        return v;
    };
    while (hasta > 0) {
        if (!queda())
            return sinTiempo();
        if (falla(0))
            break;
        // Without any of the start it does not fail, with `hasta` of it it does.
        size_t no = 0, si = hasta;
        while (si - no > 1) {
            if (!queda())
                return sinTiempo();
            const size_t medio = no + (si - no) / 2;
            (falla(medio) ? si : no) = medio;
        }
        siguen.insert(siguen.begin(), lista[no]);
        hasta = no;
    }
    if (acabado)
        *acabado = true;
    return siguen;
}

} // namespace torvex::secuencia
