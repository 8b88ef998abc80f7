#pragma once

#include "data/companias/FicherosDeHerramientas.h"
#include "platform/dao/Database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace torvex::dao {
class Recordset;
}

namespace torvex::tools {

// An amount converted between pesetas and euros at 166,386: into euros
// rounded to cents (halves away from zero); into pesetas rounded to cents,
// then to a whole peseta with halves to even. Doubles throughout, so large
// peseta amounts are not cut at 32 bits (documents::ConvierteMoneda).
double ConvierteImporte(double valor, bool aEuros);

// One table of the conversion and the caption shown while it converts.
// Its columns are those its layout declares as amounts and prices of the
// company's currency (data::ClaseCifra), each converted as its kind and in
// the rows its declaration names. A table of documents or of what hangs on
// them is the engine's: those of its file convert together
// (documents::ConvierteAnexos), each document's parts adding up to its
// converted total.
struct TablaConversion {
    QString tabla;
    QString caption;
    bool documentos = false;
};

// One kind of company file of the conversion: its name in the company folder
// (for a file kept per fiscal year, the name before the year: "Facturas"
// for "Facturas2025.MDB"), its table module's handle, its tables in the
// order of conversion (any other table whose layout declares money
// follows them) and, for a yearly file whose name goes on after the
// year, the pattern of the rest (the company code of "18202600001.MDB").
struct FicheroConversion {
    QString nombre;
    bool anual = false;
    const dao::DatabaseRef *base;
    std::vector<TablaConversion> tablas;
    QString trasEjercicio = {};
};

// The files and tables converted, in order: masters with every tariff, the
// documents (the till's prices and amounts in their lines), their
// commissions and the settlements that paid them, receipts, their
// collections and the remittances that hold them (whose totals are their
// receipts' as converted), sales targets, the till's sessions, cash
// counts and cash movements, production orders (of both production files)
// and bills of materials, the banks' risks and charges, the till's offers
// that are amounts, and the stored VAT returns (form 300).
// Not among them: the journal, which keeps every line in pesetas and in
// euros whatever the company's currency, and the accumulations carried over
// beside it; the forms 115 and 180, filled from the journal's euros and kept
// in euros whatever the currency (documents::FicheroEnEuros); and the text
// laid out for the accounting export and for the till's count printout,
// which is a peer's or a printout's layout: the export's lines have to have
// left before a run (LineasPorExportar).
const std::vector<FicheroConversion> &FicherosConversion();

// The company's files a conversion takes, in the order of the list above
// (a file kept per year, year by year): whether this program has them open
// or not, and every fiscal year's.
QStringList FicherosAConvertir();

// Where the conversion records which files it has converted and that it
// ran: "CONVERSION MONEDAS.MDB" of the company folder.
using data::RutaMarcasConversion;

// The currency the open company's record says it keeps its amounts in:
// "Pesetas", "Euros", or the code it stores for another; empty when the
// record cannot be read.
QString MonedaDeLaEmpresa();

enum class EstadoConversion {
    Hecha,
    SinEmpresa,   // none of the company's files is open: nothing done
    EnEsaMoneda,  // the company is not in the currency converted from: nothing done
    PorExportar,  // lines wait for the accounting export: nothing done
    SinMoneda,    // the company's record cannot be read nor written: nothing done
    YaConvertida, // a finished run in that direction: nothing done
    Pendiente,    // an unfinished run in the other direction: nothing done
    EnUso,        // another workstation has the company open: nothing done
    CopiaFallida, // the backup failed: nothing converted
    Fallida,      // a file failed: it and those after it keep their amounts
};

struct ResultadoConversion {
    EstadoConversion estado = EstadoConversion::Fallida;
    // The file and the engine's reason; the company's currency; the export's
    // tabs with the lines that wait in each ("Diario 4, Iva 1").
    QString detalle;
    qint64 porExportar = 0;    // the lines that wait for the accounting export
    QStringList convertidos;   // files converted by this run
    bool reanudada = false;    // an interrupted run in that direction was completed
};

// The lines waiting for the accounting export of the open company (its
// EXPORTTXT.MDB): laid out for the outside books in the currency they were
// posted in, which their layout does not name, they leave in it before a
// conversion, so that the outside books never take a converted line for one
// of the old currency, nor a line of the old currency for a converted one
// (documents::PorSalirAntesDeConvertir). PorExportar with their count and
// the tabs they wait in; Hecha when none waits. Fails with the engine's
// error.
ResultadoConversion LineasPorExportar();

struct AvisosConversion {
    std::function<void(const QString &caption)> tabla;
    std::function<void(int porcentaje)> progreso;
    // Opens the company's files again afterwards (the session's own opening).
    std::function<void()> reabre;
};

// Converts the company's amounts in every file it has (FicherosAConvertir),
// opening those closed: the company this program has open, or one whose
// opening a run cut short kept closed. A company whose record says it is not in the
// currency converted from is refused, naming its currency (a run cut short
// is completed); so is one whose lines wait for the accounting export,
// naming how many and where (LineasPorExportar), the export's file held to
// the end of the run. This program lets go of the company's files and holds
// each exclusively, so no other workstation works on them meanwhile; the
// backup (when asked) copies each closed file with the database layer's
// compaction into "COPIA SEGURIDAD". Each file converts in its own unit of
// work together with its mark, so a run cut short resumes where it stopped
// instead of converting a file twice; the run is recorded finished, and the
// company's record and this session given the new currency, in one unit
// once every file is converted; a finished run refuses a second one in the
// same direction. The files are opened again through `reabre` in every
// case.
ResultadoConversion ConvierteEmpresa(bool aEuros, bool copia, const AvisosConversion &avisos = {});

// The text a result is told to the user with: what went wrong, or that
// the amounts are now in the new currency.
QString MensajeConversion(const ResultadoConversion &r, bool aEuros);

// Makes the program's opening of a company finish a run cut short there
// before anything else is opened (data::CompruebaHerramientasCortadas): no
// backup, the user told how it ended; while it cannot be finished the
// company is not opened. TORVEX's start installs it.
void InstalaTerminacionConversion();

} // namespace torvex::tools
