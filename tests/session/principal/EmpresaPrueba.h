#pragma once

#include "data/companias/Empresas.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace torvex::test {

// Adds a company record to the open companies table: code, name and any
// other fields given (a null QVariant leaves the field unset).
inline void AnadeEmpresa(const QString &codigo, const QString &nombre,
                         std::initializer_list<std::pair<const char *, QVariant>> campos = {})
{
    data::RsEMP->AddNew();
    data::RsEMP->setValue(QStringLiteral("MENUMEMPRESA"), codigo);
    data::RsEMP->setValue(QStringLiteral("MENOMBRE"), nombre);
    for (const auto &[campo, valor] : campos) {
        if (!valor.isNull())
            data::RsEMP->setValue(QString::fromLatin1(campo), valor);
    }
    data::RsEMP->Update();
}

} // namespace torvex::test
