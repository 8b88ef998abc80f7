#pragma once

#include <QString>

#include <array>
#include <cstddef>

namespace torvex::documents {

// A few answers kept by the text they were asked with. The same texts
// (literals, names made once) are asked for again and again: the answer
// last given for a text's address is tried first, and taken only for that
// very text, so a slot another text took costs one comparison and never a
// wrong answer.
template <typename V, std::size_t N = 64>
class RecientesPorTexto {
public:
    template <typename F>
    const V &Busca(const QString &texto, F &&calcula)
    {
        Entrada &e = entradas_[std::size_t(quintptr(texto.constData()) >> 4) % N];
        if (!e.lleno || e.texto != texto) {
            e.valor = calcula(texto);
            // A copy of its own: a text over a caller's buffer would change
            // with it.
            e.texto = QString(texto.constData(), texto.size());
            e.lleno = true;
        }
        return e.valor;
    }

private:
    struct Entrada {
        QString texto;
        V valor{};
        bool lleno = false;
    };
    std::array<Entrada, N> entradas_;
};

} // namespace torvex::documents
