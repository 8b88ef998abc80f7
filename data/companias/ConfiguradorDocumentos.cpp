/*
 * Stores a number for each document group and column, and gives groups that have no rows a default
 * set. Opening the file also runs that filling, which works on both shared globals: the database
 * to see whether a group is empty, the recordset to add its rows.
 */
#include "data/companias/ConfiguradorDocumentos.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseConfiguradorDocumentos;
dao::RecordsetRef RsCONFIGURADOC;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("CONFIGURADORDEDOCUMENTOS.MDB")); }
} // namespace

const EsquemaFichero &EsquemaConfiguradorDocumentos()
{
    static const EsquemaFichero e{
        {"CONFIGURADOC",
         {Texto("CONFDOCUMENTO", 15), Numero("CONFCOLUMNA"), Numero("CONFVALOR")},
         {Primario("CONFIGURADOCINDICE", {"CONFDOCUMENTO", "CONFCOLUMNA"})}},
    };
    return e;
}

void CreaBDConfiguradorDocumentos()
{
    CreaFichero(ruta(), EsquemaConfiguradorDocumentos());
}

void AbreBDConfiguradorDocumentos()
{
    AbreFichero(ruta(), BaseConfiguradorDocumentos, {{"CONFIGURADOC", &RsCONFIGURADOC}});
    // Has to follow the open, since it uses the database and the recordset set there.
    InsertaConfiguracionPorDefecto();
}

void CierraBDConfiguradorDocumentos()
{
    CierraFichero(BaseConfiguradorDocumentos, {&RsCONFIGURADOC});
}

void InsertaConfiguracionPorDefecto()
{
    // Column number and the value stored for it: {8, 0} writes CONFVALOR 0 for column 8. A column
    // not listed, such as 11, gets no row.
    static const std::pair<int, int> columnas[] = {
        {0, 1},  {1, 1},  {2, 1},  {3, 1},  {4, 1},  {5, 1},  {6, 1},  {7, 1},  {8, 0},  {9, 1},  {10, 0}, {19, 0},
        {23, 0}, {24, 0}, {25, 0}, {27, 0}, {28, 0}, {30, 0}, {31, 0}, {32, 0}, {34, 0}, {36, 0}, {37, 0},
    };
    // Each group has its own try, so an error while checking one still lets the next be filled.
    for (const char *grupo : {"Albaranes", "Facturas", "Pedidos", "Presupuestos"}) {
        try {
            // A group with any row of its own is left as the user has it.
            auto rs = BaseConfiguradorDocumentos->OpenRecordset(
                QStringLiteral("SELECT * FROM CONFIGURADOC WHERE CONFDOCUMENTO = ?"), dao::RecordsetType::Dynaset,
                {QString::fromLatin1(grupo)});
            // Both ends hold at once only in a recordset without rows.
            const bool vacio = rs->eof() && rs->bof();
            rs->Close();
            if (!vacio)
                continue;
            for (const auto &[columna, valor] : columnas) {
                // Caught row by row: a key already taken skips that column and the rest are still
                // added.
                try {
                    RsCONFIGURADOC->AddNew();
                    RsCONFIGURADOC->setValue("CONFDOCUMENTO", QString::fromLatin1(grupo));
                    RsCONFIGURADOC->setValue("CONFCOLUMNA", columna);
                    RsCONFIGURADOC->setValue("CONFVALOR", valor);
                    RsCONFIGURADOC->Update();
                } catch (const dao::Error &) {
                    // Another workstation wrote the same row meanwhile.
                    if (RsCONFIGURADOC.isSet() && RsCONFIGURADOC->editMode() != dao::EditMode::None)
                        RsCONFIGURADOC->CancelUpdate();
                }
            }
        } catch (const dao::Error &) {
        }
    }
}

} // namespace torvex::data
