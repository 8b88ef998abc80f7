#pragma once

#include <QString>
#include <QStringList>

namespace torvex::data {

// The barcode symbologies an article can carry, as the article window lists
// them: "(Ninguna)" first, then "0 - Code 11" to "21 - SCC14(using
// Interleaved 2 of 5)". The number before " - " is what the article keeps.
const QStringList &EntradasSimbologias();

// The number of an entry: its text up to two characters before its first
// "-" ("10 - EAN 13" gives "10"); empty for an entry without a dash or whose
// dash is its first or second character.
QString CodigoSimbologia(const QString &entrada);

// The position of the first entry whose number equals the code (exact text),
// -1 when none; the empty code finds "(Ninguna)".
int IndiceSimbologia(const QString &codigo);

enum Simbologia {
    Code11 = 0,
    CodaBar = 1,
    Msi = 2,
    Code39 = 3,
    Code39Extendido = 4,
    Code93 = 5,
    Code128 = 6,
    Ean128 = 7,
    UpcA = 8,
    UpcE = 9,
    Ean13 = 10,
    Ean8 = 11,
    Jan13 = 12,
    Jan8 = 13,
    HibcCode39 = 14,
    HibcCode128 = 15,
    HibcEan128 = 16,
    HibcItf = 17,
    Itf = 18,
    PostNet = 19,
    Scc14Ean128 = 20,
    Scc14Itf = 21,
};

// Whether a reference can be printed in a symbology, and its check digit
// where the symbology has one that the reference may leave out (EAN, JAN,
// UPC, SCC-14, PostNet). A reference that already carries its check digit
// is valid only when that digit is right. The reference is taken as typed:
// blanks are characters like any other.
struct ValidacionBarras {
    bool valido = false;
    QString digitoControl; // empty when the symbology has none or the reference is not valid
};
ValidacionBarras ValidaCodigoBarras(int simbologia, const QString &referencia);

// The modulo-10 check digit of GS1 codes (EAN, UPC, SCC-14): digits weighted
// 3 and 1 from the right. Empty when the text is not all digits.
QString DigitoControlGs1(const QString &digitos);

// The code a reference stands for, so that two spellings of one code compare
// equal: EAN, JAN, UPC-A and SCC-14 references with their check digit; any
// other reference as it is, trimmed.
QString CodigoBarrasCompleto(int simbologia, const QString &referencia);

} // namespace torvex::data
