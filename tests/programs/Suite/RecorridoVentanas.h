#pragma once

// The walks over the windows of the suite (RecorridoVentanas.cpp,
// TerminalEnPantallaTest.cpp's till): each checks every window it comes to
// with Anota, and fails the test with what it found.
namespace torvex::test {

void RecorreTorvexYCadaVentanaDeSuCatalogo();
void RecorreProduccionYCadaVentana();
void RecorreKovelYSuDialogoDeInformes();
void RecorreLasVentanasPrincipalesDeLosDemasProgramas();
void RecorreSulvaneCopiaRestauracionYSusDialogos();
void RecorreRezizeElGeneradorPasoAPasoYCadaVentana();
void RecorreZuntSusDialogos();
void RecorreElImportadorPaginaAPagina();
void RecorreProduccionElAlbaranDeUnaOrden();
void RecorreDrummetrixElAvisoDeUnaLlamada();
void RecorreQuintavoTermCadaVentanaSobreLaPantallaDeVenta();

} // namespace torvex::test
