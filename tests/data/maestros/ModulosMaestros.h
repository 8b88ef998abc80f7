#pragma once

#include "support/ExpectDaoError.h"

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(", ").toStdString() << ']'; }

namespace torvex::data::test {

struct HandleDeTabla {
    QString tabla;
    dao::RecordsetRef *rs;
};

// One table module as the tests drive it.
struct Modulo {
    QString nombre;
    std::function<QString()> ruta; // the file as its create names it
    const EsquemaFichero &(*esquema)();
    std::function<void()> crea;
    std::function<void()> abre;
    std::function<void()> cierra;
    dao::DatabaseRef *base;
    std::vector<HandleDeTabla> recordsets; // in opening order
    bool enEmpresa = true;                 // false: the program folder
};

// Every module of the master files, the phones file and the two quotations files.
const std::vector<Modulo> &Modulos();
const Modulo &ModuloLlamado(const QString &nombre);

// Close, create and open every module, as a company opening does.
void AbreTodo();
// Every handle back to empty.
void OlvidaHandles();

// Every row of every table of a file, in key order, as text.
QStringList Volcado(const QString &ruta);
QByteArray Bytes(const QString &ruta);
// Files (not folders) below a folder, relative, sorted; the engine's lock
// files of databases that are there are left out.
QStringList FicherosBajo(const QString &carpeta);

// A fresh company folder, year 2026, user ADMIN, ten-digit accounts, no
// phones file and nothing open.
class EmpresaNueva : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString carpeta_;
};

} // namespace torvex::data::test
