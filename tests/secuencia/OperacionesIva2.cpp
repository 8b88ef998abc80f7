// The quarter's VAT return as the office files it: worked out in its window,
// the taxpayer boxes typed as the agency wants them, then "Imprimir" in the
// continuous format, which writes the agency's record and stores the return
// (a later quarter compensates from it), in the PDF format, which stores it
// and prints it, or only "Grabar". A quarter stored before is worked out
// again or read back as stored. The record is handed to the books' rules as
// the file holds it, with what the step typed.

#include "secuencia/Operaciones.h"

#include "finance/fiscal/FormularioHacienda.h"
#include "finance/vat300/DeclaracionIva.h"
#include "finance/vat300/FicheroModelo300.h"
#include "finance/vat300/M300.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Impuestos.h"
#include "secuencia/Lectura.h"
#include "support/TextoPdf.h"
#include "support/VentanasDePrueba.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace torvex::secuencia {

namespace {

// Over what the box shows, as a user retypes it.
void teclea(QLineEdit *caja, const QString &texto) {
  caja->setFocus(Qt::TabFocusReason);
  caja->selectAll();
  QTest::keyClick(caja, Qt::Key_Delete);
  QTest::keyClicks(caja, texto);
}

Resultado modelo300Grabado(Contexto &c) {
  c.escritorio.Recoge();
  const int t =
      c.Entre(QStringLiteral("trimestre"), 1, (c.dia.month() - 1) / 3 + 1);
  const QString periodo = QStringLiteral("%1T").arg(t);
  const bool efectivo = c.Moneda(QStringLiteral("en efectivo"));
  const QString codigo =
      QString::number(c.Entre(QStringLiteral("administración"), 1, 99999));
  const QString nif =
      c.Uno(QStringLiteral("nif"),
            {QStringLiteral("B12345674"), QStringLiteral("12345678Z")});
  // A person's name goes to the record as surnames and name apart.
  const QString nombre = c.Uno(QStringLiteral("nombre"),
                               {QStringLiteral("Ferreteria del Puerto SL"),
                                QStringLiteral("Garcia Lopez, Ana")});
  // The agency's record, or the return on paper as a PDF: either stores
  // it; or only "Grabar", which stores it and clears the window.
  const QString formato =
      c.Uno(QStringLiteral("formato"),
            {QStringLiteral("Continuo"), QStringLiteral("PDF"),
             QStringLiteral("Grabar")});
  const bool continuo = formato == QLatin1String("Continuo");
  // A quarter a step stored is worked out again from its invoices, or read
  // back as it was stored.
  const Estado *antes = ModeloDeAntes();
  const QString clave = EjercicioAbierto() + u'|' + periodo;
  const bool releida = continuo && antes && antes->ivaGuardado.count(clave) &&
                       c.Moneda(QStringLiteral("relee el grabado"), 60);
  // Read back, the quarter is held by its written case: CI's runs of a
  // few months seldom store a quarter and file it again.
  qint64 resultado = 0;
  if (antes) {
    resultado = releida
                    ? antes->ivaGuardado.at(clave)
                    : ResultadoDelTrimestre(LeeLibro(), t, antes->ivaGuardado);
    c.Camino(resultado < 0 ? QStringLiteral("modelo 300 grabado a compensar")
                           : QStringLiteral("modelo 300 grabado a ingresar"));
  }
  // The last quarter may ask for the refund of what it leaves over.
  const bool devolver = t == 4 && resultado < 0 &&
                        c.Moneda(QStringLiteral("devolver por transferencia"));
  c.Cuenta(QStringLiteral("modelo 300 del %1%2, %3, %4%5")
               .arg(periodo, releida ? QStringLiteral(" releído") : QString(),
                    continuo
                        ? QStringLiteral("al fichero de la Agencia Tributaria")
                    : formato == QLatin1String("PDF")
                        ? QStringLiteral("impreso en PDF")
                        : QStringLiteral("grabado"),
                    efectivo ? QStringLiteral("en efectivo")
                             : QStringLiteral("adeudo en cuenta"),
                    devolver ? QStringLiteral(", a devolver") : QString()));
  c.usuario.Responde(QStringLiteral("ya está calculado"),
                     releida ? ui::vbNo : ui::vbYes);
  const std::optional<QString> nombreFichero =
      finance::FormularioHacienda::NombrePorUsuario(finance::FicheroModelo300);
  if (!nombreFichero)
    return Resultado::Nada;
  const QString ruta = RutaEnPrograma(*nombreFichero);
  QFile::remove(ruta);
  devices::LanzadorGrabador lanzador;
  bool impreso = false;
  QStringList cajas;
  const QString pdf =
      QDir(sesion().CarpetaEmpresa)
          .filePath(QStringLiteral("Modelo 300 %1 %2.pdf")
                        .arg(sesion().EjercicioActivo, periodo));
  QFile::remove(pdf);
  test::CuandoAparezca<finance::M300>("M300", [&](finance::M300 *w) {
    ui::CommandBarTool *periodos =
        w->Barra()->Tools(QStringLiteral("BTRIMESTRE"));
    periodos->setListIndex(int(finance::PeriodosIva().indexOf(periodo)));
    if (w->Periodo() != periodo)
      w->EligePeriodo(periodos->Text());
    if (w->Periodo() == periodo) {
      w->Comando(QStringLiteral("BMODELO"));
      teclea(w->CajaContribuyente(QStringLiteral("Codigo")), codigo);
      teclea(w->CajaContribuyente(QStringLiteral("NIF")), nif);
      teclea(w->CajaContribuyente(QStringLiteral("Nombre")), nombre);
      if (w->chkEfectivo()->isChecked() != efectivo)
        w->chkEfectivo()->click();
      if (w->chkAdeudo()->isChecked() == efectivo)
        w->chkAdeudo()->click();
      if (w->chkDevolver()->isChecked() != devolver)
        w->chkDevolver()->click();
      ui::CommandBarTool *formatos =
          w->Barra()->Tools(QStringLiteral("BFORMATO"));
      formatos->setListIndex(continuo ? 1 : 0);
      if (formato == QLatin1String("Grabar")) {
        w->Comando(QStringLiteral("BGRABAR"));
        impreso = true;
      } else if (formatos->Text() == formato) {
        w->Comando(QStringLiteral("BIMPRIMIR"));
        impreso = true;
        cajas << CasillasMostradas(w);
      }
    }
    w->Comando(QStringLiteral("BSALIR"));
  });
  c.escritorio.Menu("M8021");
  c.escritorio.Recoge();
  if (!impreso)
    return Resultado::Rechazado;
  if (formato == QLatin1String("PDF")) {
    // The paper's boxes as the reading of the window's form reads them.
    static const QRegularExpression fila(
        QStringLiteral("^(\\d\\d|I|D) .*?(?: (-?[\\d.]+,\\d\\d))?$"));
    if (QFile::exists(pdf)) {
      for (const QString &l : test::textoPdf(pdf).split(u'\n')) {
        const QString x = l.simplified();
        if (x.startsWith(QStringLiteral("Todas las series")))
          cajas << QStringLiteral("pdf:series|") + x;
        else if (const QRegularExpressionMatch m = fila.match(x); m.hasMatch())
          cajas << QStringLiteral("pdf:") + m.captured(1) + u'|' +
                       m.captured(2);
      }
      QFile::remove(pdf);
    }
  }
  QString linea;
  if (QFile fichero(ruta); continuo && fichero.open(QIODevice::ReadOnly)) {
    const QByteArray todo = fichero.readAll();
    if (!todo.endsWith("\r\n"))
      c.Falla(QStringLiteral("modelo-300-fichero"),
              QStringLiteral("El fichero %1 no acaba en CR LF").arg(ruta));
    linea = QString::fromLatin1(todo.endsWith("\r\n") ? todo.chopped(2) : todo);
    fichero.close();
    QFile::remove(ruta);
  }
  finance::DeclaracionIva guardada;
  guardada.Periodo = periodo;
  if (!guardada.Guardada()) {
    // Nothing stored: a file written all the same tells the agency what the
    // books do not keep.
    if (!linea.isEmpty())
      c.Falla(QStringLiteral("modelo-300-fichero"),
              QStringLiteral(
                  "El modelo 300 del %1 no se ha grabado, y su fichero sí")
                  .arg(periodo));
    return Resultado::Rechazado;
  }
  if (!continuo) {
    // The window's boxes after printing and the PDF's, as a quarter's form is
    // read.
    if (formato == QLatin1String("PDF"))
      c.Lee(QStringLiteral("Modelo 300"), periodo, cajas);
    c.Lee(QStringLiteral("Modelo 300 grabado"), periodo,
          {QStringLiteral("formato|") + formato});
    return Resultado::Hecho;
  }
  if (linea.isEmpty()) {
    c.Falla(
        QStringLiteral("modelo-300-fichero"),
        QStringLiteral(
            "El modelo 300 del %1 se ha grabado y no ha dejado fichero en %2")
            .arg(periodo, ruta));
    return Resultado::Hecho;
  }
  c.Lee(QStringLiteral("Modelo 300 grabado"), periodo,
        {QStringLiteral("formato|Continuo"), QStringLiteral("linea|") + linea,
         QStringLiteral("codigo|") + codigo, QStringLiteral("nif|") + nif,
         QStringLiteral("nombre|") + nombre,
         QStringLiteral("efectivo|") + (efectivo ? u'1' : u'0'),
         QStringLiteral("devolver|") + (devolver ? u'1' : u'0'),
         QStringLiteral("releida|") + (releida ? u'1' : u'0')});
  c.Cuenta(QStringLiteral("resultado «%1»")
               .arg(linea.mid(531, 13) + u' ' + linea.mid(579, 13)));
  return Resultado::Hecho;
}

} // namespace

void AnadeIva2(std::vector<Operacion> &ops) {
  ops.push_back(
      {QStringLiteral("modelo 300 grabado y su fichero"), 1, modelo300Grabado});
}

} // namespace torvex::secuencia
