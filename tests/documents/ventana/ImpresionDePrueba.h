#pragma once

// What printing a document from its window needs in a test: the shipped
// templates and the files the report dialog reads, and the dialog's choice
// of printer made as a user makes it.

#include "data/companias/Ciclos.h"
#include "data/companias/Imagenes.h"
#include "data/sesion/CodigosPostales.h"
#include "platform/core/Sesion.h"
#include "reports/dialogo/LISTA.h"
#include "resources/Recursos.h"

#include <QApplication>
#include <QTimer>

#include <initializer_list>
#include <utility>

namespace torvex::test {

inline void PreparaImpresion()
{
    recursos::InstalaRecursos();
    sesion().UsuarioActivo = "ANA";
    for (auto [crea, abre] : std::initializer_list<std::pair<void (*)(), void (*)()>>{
             {data::CreaBDImagenes, data::AbreBDImagenes},
             {data::CreaBDCiclos, data::AbreBDCiclos},
             {data::CreaBDCodigosPostales, data::AbreBDCodigosPostales}}) {
        crea();
        abre();
    }
}

// Once the report dialog shows: the printer, then print.
inline void ImprimeCuandoSalgaLaLista()
{
    QTimer::singleShot(0, [] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *lista = qobject_cast<reports::LISTA *>(v)) {
                lista->Comando("DOS");
                lista->Comando("CUATRO");
            }
    });
}

} // namespace torvex::test
