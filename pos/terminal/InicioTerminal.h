#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace torvex::pos {

// What the terminal's start window lists and checks, apart from the window.
struct EntradaLista {
    QString codigo;
    QString descripcion;
};

// Every company of the companies file, in the table's stored order.
QList<EntradaLista> ListaEmpresas();
// Every till, in code order.
QList<EntradaLista> ListaCajas();

// Opens the representatives file of the company folder in the session
// (creating it when missing) and lists its terminal users (kind "2"). A
// company with none gets a terminal administrator, with the next code and
// the installation's initial password in its one-way form.
QList<EntradaLista> CargarUsuariosTerminal();

enum class ResultadoClave { Correcta, UsuarioDesconocido, ClaveIncorrecta };

// The typed password against the user's stored one, by the suite's one
// password rule; letter case and blanks at either end do not count.
ResultadoClave ComprobarClaveTerminal(const QString &usuario, const QString &tecleada);

// The remembered choice, under Software\Kestrelon\Quintavo\Opciones of the
// current user.
inline const QString ClaveOpcionesTerminal = QStringLiteral("Software\\Kestrelon\\Quintavo\\Opciones");
void CrearClaveOpcionesTerminal();
QString LeeEleccionRecordada(const QString &valor);
void RecuerdaEleccion(const QString &valor, const QString &codigo);
// The company the start proposes: the one TORVEX has open when TORVEX
// started the terminal just now (its launch ticket says which), else the one
// remembered. Takes the ticket: a later start by hand proposes the remembered.
QString EmpresaPropuesta();

// The till's configuration problems the start window refuses, as their
// message texts (without the question that follows); empty when none.
QString ProblemaClienteCaja(const QString &caja);
QString ProblemaGrupoDispositivos(const QString &caja);

// The one way the terminal ends: the customer display cleared, every
// recordset and database closed, the program ended. Tests install their
// own end.
void CierraTerminal();
void FijaFinTerminal(std::function<void()> fin);
// Runs before the databases are closed (the sales screen clears its display).
void FijaAntesDeCerrar(std::function<void()> antes);

} // namespace torvex::pos
