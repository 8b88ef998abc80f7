#pragma once

#include "platform/report/DocumentoInforme.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace torvex::report {

class HojaVistaPrevia;

// The preview window of a report: one page at a time, with page navigation,
// zoom, printing on a chosen printer and export to PDF. It draws the very
// pages that the printer and the PDF get.
class VistaPrevia : public QWidget
{
    Q_OBJECT
public:
    explicit VistaPrevia(DocumentoInforme documento, QWidget *padre = nullptr);
    ~VistaPrevia() override;

    const DocumentoInforme &Documento() const { return doc_; }
    int Pagina() const { return pagina_; } // 0 first
    void IrAPagina(int pagina);
    // Percent of the page's real size; Ancho and Completa fit the window.
    enum class Ajuste { Porcentaje, Ancho, Completa };
    void FijaZoom(Ajuste ajuste, int porcentaje = 100);
    double Escala() const; // screen pixels per millimetre

    // The window's commands, as its buttons run them.
    void Imprime();
    void ExportaPdf();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void actualiza();

    DocumentoInforme doc_;
    int pagina_ = 0;
    Ajuste ajuste_ = Ajuste::Ancho;
    int porcentaje_ = 100;
    QToolButton *primera_, *anterior_, *siguiente_, *ultima_;
    QLabel *etiqueta_;
    QComboBox *zoom_;
    QScrollArea *desplaza_;
    HojaVistaPrevia *hoja_;
};

} // namespace torvex::report
