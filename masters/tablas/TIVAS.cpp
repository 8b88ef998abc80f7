/*
 * Shows the ten tax rates of one mode in a grid and writes all ten back when the window is left.
 * The constructor fixes the mode, builds the rows of boxes and calls Lee, which fills each row by
 * seeking its code in the shared recordset RsIVATAB. Orden turns the leave command into a call to
 * Escribe, which checks every rate before it touches the table and then stores the rows in one
 * unit of work. Reading and writing both get a row's key from codigo, so modo_ must keep its value
 * once the rows are loaded.
 */
#include "masters/tablas/TIVAS.h"
#include "platform/ui/VigiaCifras.h"

#include "data/empresa/TiposIva.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/Toma.h"
#include "session/mando/ValoresMando.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace torvex::masters {

namespace {

const QString TituloAvisos = QStringLiteral("TorVex.- Tipos de Impuestos");

// Takes the mode as a parameter because its result goes to the base class constructor, before
// modo_ has a value. A mode other than 1 or 2 gets no title, group or help page here.
DatosMaestro datos(int modo)
{
    DatosMaestro d;
    d.formulario = QStringLiteral("TIVAS");
    d.tituloMensajes = TituloAvisos;
    if (modo == 1) {
        d.titulo = QStringLiteral("   Tipos de IVA/IGIC Vigentes");
        d.grupo = QStringLiteral("IVA/IGIC");
        d.paginaAyuda = QStringLiteral("html\\torv8azn.htm");
    } else if (modo == 2) {
        d.titulo = QStringLiteral("   Tipos de Irpf Vigentes");
        d.grupo = QStringLiteral("I.R.P.F.");
        d.paginaAyuda = QStringLiteral("html\\torv11ly.htm");
    }
    return d;
}

// The row's code in the mode: "1" to "10", or "11" to "20".
QString codigo(int modo, int fila) { return QString::number(modo == 2 ? fila + 11 : fila + 1); }

// The lines are appended to the layout that PanelTitulado gave the frame, so that function must
// return a frame with a layout already set.
QFrame *leyenda(const char *nombre, const QStringList &lineas, QWidget *padre)
{
    QFrame *p = PanelTitulado(QString::fromLatin1(nombre), QStringLiteral(" Codificación casilla \"A\""), padre);
    for (const QString &l : lineas)
        p->layout()->addWidget(new QLabel(l, p));
    return p;
}

// What the surcharge box of a VAT row is for.
QString tipAvisoRecargo(int fila)
{
    // Rows count from 1 here. Rows 1 to 3 point three rows down, so row 2 names row 5; rows 4 to 6
    // point back, so row 5 names type 2; rows 7 to 10 take the last text.
    if (fila <= 3)
        return QStringLiteral("El recargo del tipo %1 se escribe en la fila %2: aquí no se cobra.").arg(fila).arg(fila + 3);
    if (fila <= 6)
        return QStringLiteral("Recargo de equivalencia del tipo %1, para clientes y proveedores en régimen de recargo.")
            .arg(fila - 3);
    return QStringLiteral("Solo lo pagan los proveedores que tienen este tipo como suyo.");
}

// Null, 0 and text that is no number all end as an empty box. Escribe does the reverse and stores
// an empty box as 0, so a null rate becomes 0 after a save.
void muestraTasa(QLineEdit *caja, const QVariant &v)
{
    // A rate of 0 shows as an empty box.
    const double n = v.toDouble();
    if (v.isNull() || n == 0)
        caja->clear();
    else
        ui::MuestraCifra(caja, n);
}

} // namespace

TIVAS::TIVAS(QWidget *padre) : VentanaMaestro(datos(session::mando().ModoTiposImpuesto), padre)
{
    // The session is asked a second time because the base class is built before the members, so
    // modo_ could not be used in the initializer above.
    modo_ = session::mando().ModoTiposImpuesto;
    // Only help and leaving: the rows are all on screen and leaving writes them.
    for (Comando c : {Comando::Nuevo, Grabar, Borrar, Comando::Listado})
        HabilitaComando(c, false);
    for (const QString &clave : {QStringLiteral("NUEVO"), QStringLiteral("GRABAR"), QStringLiteral("BORRAR"),
                                 QStringLiteral("LISTADO")})
        BarraLateral()->Groups(1)->Remove(clave);
    setMascaraNumeros(QStringLiteral("#,##0.00"));

    auto *g = new QGridLayout;
    const char *cabeceras[] = {"Tipo", "Descripción", "% IVA", "% RE", "A"};
    // The 5 is the number of headings. The columns must match those given to the row boxes below:
    // 0 number, 1 description, 2 rate, 3 surcharge, 4 key.
    for (int c = 0; c < 5; ++c)
        g->addWidget(new QLabel(QString::fromUtf8(cabeceras[c]), AreaCampos()), 0, c);
    const auto caja = [this](int numero) {
        auto *e = new QLineEdit(AreaCampos());
        e->setObjectName(QStringLiteral("Text%1").arg(numero));
        QPalette p = e->palette();
        p.setColor(QPalette::Base, QColor(224, 224, 224));
        e->setPalette(p);
        return e;
    };
    QWidget *anterior = nullptr;
    for (int r = 0; r < 10; ++r) {
        const int n = r + 1;
        auto *etiqueta = new QLabel(QString::number(n), AreaCampos());
        etiqueta->setObjectName(QStringLiteral("Label3_%1").arg(r));
        etiqueta->setAlignment(Qt::AlignCenter);
        etiqueta->setStyleSheet(QStringLiteral("background: rgb(128,0,0); color: white;"));
        // The values follow the member order of Fila: description, rate, surcharge, key. The
        // formulas give the names Text1 to Text40 without a repeat: row 1 gets Text2, Text1,
        // Text12 and Text31, row 2 gets Text3, Text13, Text14 and Text32. The rate of row 1 is the
        // exception, since 2 * n + 9 would give 11, already the description of row 10.
        Fila f{caja(n + 1), caja(n == 1 ? 1 : 2 * n + 9), caja(2 * n + 10), caja(n + 30)};
        LimitaEntrada(f.descripcion, 30, QStringLiteral("Descripción"), TituloAvisos);
        ui::LeeTexto(f.descripcion);
        // Both boxes get the same percentage reading; Escribe later takes their numbers back
        // through ui::CifraDe.
        for (QLineEdit *numero : {f.tipo, f.recargo}) {
            numero->setAlignment(Qt::AlignRight);
            numero->setFixedWidth(ui::TwipsAPixeles(900));
            ui::LeeComo(numero, ui::Porcentaje(2));
        }
        if (modo_ == 1)
            f.recargo->setToolTip(tipAvisoRecargo(n));
        // A withholding has no surcharge, and nothing typed here would be kept.
        f.recargo->setEnabled(modo_ == 1);
        // The key of the legend below: 1 to 4.
        f.clave->setMaxLength(1);
        ui::LeeComo(f.clave, ui::Entero(1, 4));
        f.clave->setFixedWidth(ui::TwipsAPixeles(330));
        f.clave->setStyleSheet(QStringLiteral("background: rgb(0,0,128); color: white;"));
        g->addWidget(etiqueta, n, 0);
        g->addWidget(f.descripcion, n, 1);
        g->addWidget(f.tipo, n, 2);
        g->addWidget(f.recargo, n, 3);
        g->addWidget(f.clave, n, 4);
        // The tab order runs along a row and then on to the next one, because anterior is declared
        // outside the row loop: the key of row 1 leads to the description of row 2. Only the very
        // first box has no predecessor.
        for (QWidget *w : {static_cast<QWidget *>(f.descripcion), static_cast<QWidget *>(f.tipo),
                           static_cast<QWidget *>(f.recargo), static_cast<QWidget *>(f.clave)}) {
            if (anterior)
                setTabOrder(anterior, w);
            anterior = w;
        }
        // Only the pointers are kept; the boxes belong to AreaCampos(), their parent.
        filas_[size_t(r)] = f;
    }
    g->setColumnStretch(1, 1);

    Panel3D11_ = leyenda("Panel3D11",
                         {"1.- I.V.A. General", "2.- I.V.A. Reducido", "3.- I.V.A. Super-reducido", "4.- Otros."},
                         AreaCampos());
    SSPanel1_ = leyenda("SSPanel1",
                        {"1.- Rendimientos trabajo.", "2.- Profesionales.", "3.- Agrícolas ganaderas.", "4.- Otros."},
                        AreaCampos());
    // The window has a surcharge box on every row; this says which ones are charged.
    lblRecargo_ = new QLabel(
        QStringLiteral("Recargo de equivalencia: el de los tipos 1, 2 y 3 va en las filas 4, 5 y 6, con el mismo "
                       "% IVA. Solo lo pagan los clientes en régimen «4 - Recargo» y los proveedores con el tipo 4, "
                       "5 o 6."),
        AreaCampos());
    lblRecargo_->setObjectName(QStringLiteral("lblRecargo"));
    lblRecargo_->setWordWrap(true);
    lblRecargo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The note stands beside the key legend, so that the rows and legends
    // still fit the window's given size.
    auto *pie = new QHBoxLayout;
    pie->addWidget(Panel3D11_);
    pie->addWidget(SSPanel1_);
    pie->addWidget(lblRecargo_, 1);
    auto *l = new QVBoxLayout(AreaCampos());
    l->addLayout(g);
    l->addLayout(pie);
    l->addStretch(1);
    // The note and both legends exist in every mode, and only their visibility differs. In a mode
    // that is neither 1 nor 2 all three stay hidden.
    lblRecargo_->setVisible(modo_ == 1);
    Panel3D11_->setVisible(modo_ == 1);
    SSPanel1_->setVisible(modo_ == 2);

    // The sums come to 7635 twips wide and 5775 high, each converted for its own direction.
    resize(ui::TwipsAPixeles(6990 + 1950 - 1305), ui::TwipsAPixeles(4275 + 1500, Qt::Vertical));
    // codigo treats every mode but 2 as VAT, so without this test an unknown mode would load rows
    // "1" to "10". Escribe has the same guard for storing.
    if (modo_ == 1 || modo_ == 2) {
        PunteroOcupado ocupado;
        Lee();
    }
    Carga();
    filas_[0].descripcion->setFocus();
}

// Returns true when at least one of the ten rows exists. A row that is not found leaves its boxes
// as they were, which is empty when the constructor calls this.
bool TIVAS::Lee()
{
    bool alguna = false;
    for (int r = 0; r < 10; ++r) {
        const Fila &f = filas_[size_t(r)];
        // The try stands inside the loop so that one unreadable row does not stop the others from
        // loading. The index is set for each seek, as the recordset is shared with other code.
        try {
            data::RsIVATAB->setIndex(QStringLiteral("INDIVA"));
            data::RsIVATAB->Seek(QStringLiteral("="), {codigo(modo_, r)});
            if (data::RsIVATAB->noMatch())
                continue;
            alguna = true;
            f.descripcion->setText(data::RsIVATAB->value(QStringLiteral("DescIVA")).toString());
            muestraTasa(f.tipo, data::RsIVATAB->value(QStringLiteral("TipoIVA")));
            if (modo_ == 1)
                muestraTasa(f.recargo, data::RsIVATAB->value(QStringLiteral("RecaIVA")));
            f.clave->setText(data::RsIVATAB->value(QStringLiteral("AdonIVA")).toString());
        } catch (const dao::Error &) {
            // A row that cannot be read shows empty; leaving writes it.
        }
    }
    return alguna;
}

// Gives NadaQueGrabar for a mode without rows, Rechazado when a rate or the storing fails, and
// Grabado once all ten rows are committed. Orden asks the user only on Rechazado.
VentanaMaestro::Grabacion TIVAS::Escribe()
{
    if (modo_ != 1 && modo_ != 2)
        return Grabacion::NadaQueGrabar;
    // A rate typed and not left yet is judged as leaving its box judges it.
    if (!ui::CajasAdmitidas(this))
        return Grabacion::Rechazado;
    // Every rate first, so that a row that is none stores nothing.
    std::array<std::pair<double, double>, 10> tasas{};
    for (int r = 0; r < 10; ++r) {
        const Fila &f = filas_[size_t(r)];
        // destino points into tasas, so the same checks fill either the rate or the surcharge of
        // the row.
        for (auto [caja, destino] : {std::pair{f.tipo, &tasas[size_t(r)].first}, std::pair{f.recargo, &tasas[size_t(r)].second}}) {
            if (caja == f.recargo && modo_ != 1)
                continue;
            // tasas starts at zero, so a skipped empty box is stored as a rate of 0.
            if (caja->text().trimmed().isEmpty())
                continue;
            // What was typed has been judged; a stored rate past 0 to 100 %
            // is no rate either (1000 % would bill ten times the goods).
            const std::optional<double> n = ui::CifraDe(caja);
            if (!n) {
                ui::dialogos().MsgBox(QStringLiteral("El %1 de la fila %2, %3, no está entre 0 y 100 %: corríjalo antes "
                                                     "de salir.")
                                          .arg(caja == f.recargo ? QStringLiteral("recargo") : QStringLiteral("tipo"))
                                          .arg(r + 1)
                                          .arg(caja->text().trimmed()),
                                      ui::vbExclamation, TituloAvisos);
                // The window stays open on the first box that fails, with its text selected for
                // retyping. The message counts rows from 1, so r = 3 is announced as row 4.
                caja->setFocus();
                caja->selectAll();
                return Grabacion::Rechazado;
            }
            *destino = RedondeaImporte(*n);
        }
    }
    try {
        dao::UnitOfWork trabajo(data::BaseTiposIva);
        for (int r = 0; r < 10; ++r) {
            const Fila &f = filas_[size_t(r)];
            dao::RecordsetRef &rs = data::RsIVATAB;
            rs->setIndex(QStringLiteral("INDIVA"));
            rs->Seek(QStringLiteral("="), {codigo(modo_, r)});
            // A row that has never been stored is added and an existing one edited, so the table
            // need not hold the ten rows beforehand.
            if (rs->noMatch())
                rs->AddNew();
            else
                rs->Edit();
            try {
                rs->setValue(QStringLiteral("DescIVA"), f.descripcion->text());
                rs->setValue(QStringLiteral("TipoIVA"), tasas[size_t(r)].first);
                // In mode 2 the field is left alone: an edited withholding row keeps whatever
                // surcharge value it had.
                if (modo_ == 1)
                    rs->setValue(QStringLiteral("RecaIVA"), tasas[size_t(r)].second);
                rs->setValue(QStringLiteral("AdonIVA"), f.clave->text());
                rs->setValue(QStringLiteral("CodiIVA"), codigo(modo_, r));
                rs->Update();
            } catch (...) {
                // The recordset outlives this call, so the pending AddNew or Edit must be dropped
                // before the exception goes on. Rethrown as it was, a dao::Error reaches the
                // handler below; another type leaves Escribe.
                rs->CancelUpdate();
                throw;
            }
        }
        // Reached only after the tenth Update; a failure in any row leaves the block before it.
        trabajo.commit();
    } catch (const dao::Error &e) {
        AvisaError(e);
        return Grabacion::Rechazado;
    }
    return Grabacion::Grabado;
}

void TIVAS::Orden(Comando c, Origen o)
{
    if (c != Salir) {
        VentanaMaestro::Orden(c, o);
        return;
    }
    // Declared outside the block so that the busy pointer ends with Escribe and is gone when the
    // question below appears.
    Grabacion g;
    {
        PunteroOcupado ocupado;
        g = Escribe();
    }
    // Rates that could not be stored are not left behind without a word.
    if (g == Grabacion::Rechazado &&
        ui::dialogos().MsgBox(QStringLiteral("Los tipos no se han grabado. ¿Desea realmente salir sin grabarlos?"),
                              ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, TituloAvisos) != ui::vbYes)
        return;
    // Reached when the rows were stored, when the mode had none to store, or when the user agreed
    // to lose the changes. The answer No returns earlier and keeps the window with its text.
    close();
}

// Activation goes past VentanaMaestro straight to MarcoMantenimiento, so what VentanaMaestro would
// do on it is skipped. Other events take the usual route.
bool TIVAS::event(QEvent *evento)
{
    // Unlike the other windows, this one leaves the main status bar alone.
    if (evento->type() == QEvent::WindowActivate)
        return ui::MarcoMantenimiento::event(evento);
    return VentanaMaestro::event(evento);
}

} // namespace torvex::masters
