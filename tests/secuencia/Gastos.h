#pragma once

// The expenses as the check typed them in their window, at either
// workstation, kept through a run (a company opened starts it empty), and
// what each must then hold: its invoice, its VAT class and its journal
// entry worked out from the typed base, the typed codes and the check's own
// rates and templates, never from a figure the engine wrote.

#include "finance/expenses/OperacionesGasto.h"
#include "secuencia/Documentos.h"
#include "secuencia/Secuencia.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace torvex::secuencia {

struct GastoTecleado {
    QString tipo, proveedor;
    qint64 base = 0;    // in cents
    QString iva;        // the VAT code as typed ("02")
    QString retencion;  // the withholding code, "" for none
    QString documento;  // the supplier's invoice as typed ("F-120"), which its entry names
    // The template its type had when it was last saved: its entry was posted by it.
    std::optional<std::vector<finance::LineaPlantilla>> plantilla;
};
// The operation types the check typed in their window over those the
// company was made with (Maestros::OperacionesDeGasto), by code: a type
// made or changed as it now is; nothing, a type deleted.
using OperacionesTecleadas = std::map<QString, std::optional<finance::OperacionGasto>>;
// The expenses by year and invoice number, and the types they are typed
// with: one record, cleared and kept as one.
struct GastosTecleados : std::map<std::pair<QString, double>, GastoTecleado> {
    OperacionesTecleadas operaciones;
    void clear()
    {
        std::map<std::pair<QString, double>, GastoTecleado>::clear();
        operaciones.clear();
    }
};
GastosTecleados &Tecleados();

// Every type the company has as the check typed them, by code.
std::map<QString, finance::OperacionGasto> OperacionesDeLaEmpresa();
// What a step typed of an operation type, as it tells the record: "Operación
// tecleada" with its code and "descripción=..." and one "línea=n|tipo|cuenta|
// concepto|D/H" per template line; "Operación borrada" with its code.
QStringList TextosDeOperacion(const finance::OperacionGasto &o);

// What a step typed of an expense, as it tells the books' rules
// ("Gasto tecleado": its number and "campo=valor" texts, "ejercicio=" the
// year it was typed in, a correction only what it changed; "Gasto
// borrado"), and of an operation type (TextosDeOperacion), put in the
// record in the order read; every other reading is left alone.
void AnotaGastos(const std::vector<Lectura> &lecturas);

// The VAT codes a user may choose in the expense grid's column, as the
// window lists them: 1 to 10 of the company's rates up to the first it
// lacks ("01", "02"); the withholding codes likewise from 11, and none.
QStringList CodigosDeIva();
QStringList CodigosDeRetencion();

// What an expense typed so must hold, in cents, the rates per cent.
struct CifrasDeGasto {
    double clave = 0, porIva = 0, porRecargo = 0, porIrpf = 0;
    qint64 base = 0, cuota = 0, recargo = 0, irpf = 0, total = 0;
};
CifrasDeGasto Debidas(const GastoTecleado &g);
// The typed expense a stored invoice of series GS of that year is; nothing
// when no step typed it.
const GastoTecleado *TecleadoDe(const QString &ejercicio, double numero);

// The types stored are those the check's record has, each with its
// description and exactly its template lines ("gasto-operacion").
void OperacionesComoSeTeclearon(std::vector<Fallo> &f);

// Each expense invoice of the open year is one the check typed, and holds
// what was typed: its supplier and type, one line on the expense article,
// one VAT class of the typed code's rate with base × rate (the others
// empty), its withholding and total ("gasto-factura"); each typed one is
// stored. Its journal entry posts those figures as its type's template
// says ("gasto-asiento").
void GastosComoSeTeclearon(const Libro &l, std::vector<Fallo> &f);

} // namespace torvex::secuencia
