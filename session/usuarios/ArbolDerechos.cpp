/*
 * Builds the tree of menu commands on which one user's rights are marked, and writes the marks
 * back. A reader function supplies the tools of a band by name, so the walk does not depend on the
 * bar itself. Nodes lie in one flat vector and refer to each other by index, with a parent placed
 * before its children.
 */
#include "session/usuarios/ArbolDerechos.h"

#include "data/empresa/BarraPrincipal.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "session/usuarios/TempPension.h"

#include <QPointer>

namespace torvex::session {

LectorBandas LectorDeBarra(const ui::CommandBar *barra)
{
    // The guarded pointer turns null when the bar is destroyed; the reader then returns an empty
    // list.
    QPointer<const ui::CommandBar> p(barra);
    return [p](const QString &banda) {
        QList<HerramientaMenu> lista;
        if (!p)
            return lista;
        const ui::CommandBarBand *b = p->Bands(banda);
        if (!b)
            return lista;
        for (const auto &t : b->ToolList()) {
            if (t)
                lista.append({t->Name(), t->Caption(), t->Visible(), t->SubBand()});
        }
        return lista;
    };
}

LectorBandas LectorBarraPrincipal()
{
    // The bar is asked for at each call, so this reader may be made before the bar exists.
    return [](const QString &banda) { return LectorDeBarra(data::BarraPrincipal())(banda); };
}

QString ArbolDerechos::SinAmpersand(const QString &caption)
{
    QString s = caption;
    s.remove(QLatin1Char('&'));
    return s;
}

int ArbolDerechos::Busca(const QString &clave) const
{
    for (size_t i = 0; i < nodos_.size(); ++i)
        if (nodos_[i].clave == clave)
            return int(i);
    return -1;
}

int ArbolDerechos::anade(const HerramientaMenu &h, int padre, int marca)
{
    // A key already in the tree keeps its first node.
    if (h.clave.isEmpty() || Busca(h.clave) >= 0)
        return -1;
    nodos_.push_back({h.clave, SinAmpersand(h.caption), padre, marca, {}});
    const int i = int(nodos_.size()) - 1;
    if (padre >= 0)
        nodos_[size_t(padre)].hijos.push_back(i);
    return i;
}

void ArbolDerechos::cargaRamaMenu(const LectorBandas &lector, const QString &banda, const QString &clavePadre,
                                  QStringList &enCurso)
{
    // A band that opens itself again would never end the walk.
    if (enCurso.contains(banda, Qt::CaseInsensitive))
        return;
    enCurso << banda;
    // The parent is found by key, so a submenu whose key was already in the tree adds its commands
    // under the first node.
    const int padre = Busca(clavePadre);
    for (const HerramientaMenu &h : lector(banda)) {
        // A submenu is followed even when hidden, while a command needs a caption and must be
        // visible.
        if (!h.subBanda.isEmpty()) {
            anade(h, padre, Permitido);
            cargaRamaMenu(lector, h.subBanda, h.clave, enCurso);
        } else if (!h.caption.isEmpty() && h.visible) {
            anade(h, padre, Permitido);
        }
    }
    // Only bands on the current path are barred, so two menus may open the same band.
    enCurso.removeLast();
}

void ArbolDerechos::Carga(const LectorBandas &lector, const QString &usuario)
{
    nodos_.clear();
    if (lector) {
        for (const HerramientaMenu &h : lector(QStringLiteral("MENU"))) {
            if (!h.visible)
                continue;
            anade(h, -1, Grupo);
            if (!h.subBanda.isEmpty()) {
                QStringList enCurso{QStringLiteral("MENU")};
                cargaRamaMenu(lector, h.subBanda, h.clave, enCurso);
            }
        }
    }
    const QString codigo = usuario.trimmed();
    for (Nodo &n : nodos_) {
        // Children decide the group mark, whatever was set while loading. For a leaf, "1" gives
        // Denegado and "2" gives Permitido; another value keeps the loading mark.
        if (!n.hijos.empty()) {
            n.marca = Grupo;
            continue;
        }
        if (codigo.isEmpty())
            continue;
        const QString d = DerechoDeUsuario(codigo, n.clave);
        if (d == QLatin1String("1"))
            n.marca = Denegado;
        else if (d == QLatin1String("2"))
            n.marca = Permitido;
    }
}

void ArbolDerechos::VistaAdministrador()
{
    nodos_.clear();
    nodos_.push_back({QStringLiteral("A"), QStringLiteral("Posee control total"), -1, Permitido, {}});
}

bool ArbolDerechos::Pulsa(int nodo)
{
    // A tree of one node is taken as the administrator view, so its click is refused.
    if (nodos_.size() <= 1 || nodo < 0 || nodo >= int(nodos_.size()))
        return false;
    Nodo &n = nodos_[size_t(nodo)];
    if (!n.hijos.empty())
        return false;
    n.marca = n.marca == Denegado ? Permitido : Denegado;
    return true;
}

void ArbolDerechos::Escribe(const QString &usuario) const
{
    for (const Nodo &n : nodos_) {
        // Groups get no row of their own.
        if (n.marca == Denegado || n.marca == Permitido)
            EscribeDerecho(usuario, n.clave, QString::number(n.marca));
    }
}

} // namespace torvex::session
