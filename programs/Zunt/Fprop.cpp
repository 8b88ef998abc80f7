#include "programs/Zunt/Fprop.h"

#include "programs/Zunt/Eti.h"
#include "programs/Zunt/FImp.h"

#include "platform/ui/LecturaCifras.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace torvex::zunt {

namespace {
const QStringList Alineaciones = {QStringLiteral("0-Izquierda"), QStringLiteral("1-Derecha"), QStringLiteral("2-Centro")};
const QStringList Secciones = {QStringLiteral("Encabezado"), QStringLiteral("Detalle"), QStringLiteral("Pie")};
// The rows whose value reaches the object.
constexpr int FilaIndice = 1;
constexpr int FilaAlineacion = 4;

ui::TipoCifra TipoIndice() { return ui::Entero(1, pos::MaximoObjetos); }
} // namespace

Fprop::Fprop(FImp &editor, QWidget *padre) : QDialog(padre ? padre : &editor), editor_(editor)
{
    setObjectName(QStringLiteral("Fprop"));
    setWindowTitle(QStringLiteral("Propiedades"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Prop = new ui::FlexGrid(this);
    Prop->setObjectName(QStringLiteral("Prop"));
    Prop->setRows(8);
    Prop->setCols(2);
    Prop->setFixedRows(0);
    Prop->setFixedCols(0);
    Prop->setExtendLastCol(true);
    Prop->setEditable(true);
    // Enter applies the value and stays on it.
    Prop->setEnterAdvances(false);
    const QStringList etiquetas = {QStringLiteral("Nombre"), QStringLiteral("Indice"), QStringLiteral("PosX"),
                                   QStringLiteral("PosY"),   QString::fromUtf8("Alineación"), QStringLiteral("Ancho"),
                                   QString::fromUtf8("Sección"), QStringLiteral("Texto")};
    for (int f = 0; f < 8; ++f) {
        Prop->setTextMatrix(f, 0, etiquetas[f]);
        Prop->AnchoParaTexto(0, etiquetas[f]);
    }
    Prop->setColEditable(0, false);
    // Figures and names alike on the left, as the values have always shown.
    Prop->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    // Of the values only the index is typed; the alignment's row opens its
    // closed list instead, and the other values are shown, not offered for
    // an edit that would do nothing.
    Prop->setColCifra(1, TipoIndice());
    connect(Prop, &ui::FlexGrid::BeforeEdit, this, [this](int fila, int, bool &cancela) {
        cancela = Combo1->currentIndex() < 0 || (fila != FilaIndice && fila != FilaAlineacion);
        Prop->setComboList(fila == FilaAlineacion ? Alineaciones.join(u'|') : QString());
    }, Qt::DirectConnection);
    connect(Prop, &ui::FlexGrid::AfterEdit, this, [this](int fila, int) { Edita(fila); });
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Fprop::elige);
    auto *capas = new QVBoxLayout(this);
    capas->addWidget(Combo1);
    capas->addWidget(Prop);
    resize(360, 300);
    CargaObjetos();
}

void Fprop::CargaObjetos()
{
    cargando_ = true;
    Combo1->clear();
    int actual = -1;
    for (int i = 1; i <= pos::MaximoObjetos; ++i) {
        if (!editor_.Usado[i] || !editor_.Label4(i))
            continue;
        if (i == editor_.ObjetoActual)
            actual = Combo1->count();
        Combo1->addItem(editor_.Label4(i)->Nombre, i);
    }
    cargando_ = false;
    if (Combo1->count() > 0) {
        if (Combo1->currentIndex() == std::max(actual, 0))
            elige();
        else
            Combo1->setCurrentIndex(std::max(actual, 0));
    }
}

void Fprop::elige()
{
    if (cargando_ || Combo1->currentIndex() < 0)
        return;
    const int indice = Combo1->currentData().toInt();
    editor_.AnulaSeleccion();
    MuestraPropiedades(indice);
    editor_.Seleccion(indice);
}

void Fprop::MuestraPropiedades(int indice)
{
    const Eti *e = editor_.Label4(indice);
    if (!e)
        return;
    // What was being typed belongs to the object shown before.
    Prop->cancelEdit();
    const auto pon = [this](int fila, const QString &t) { Prop->setTextMatrix(fila, 1, t); };
    pon(0, e->Nombre);
    pon(FilaIndice, ui::TextoDeCifra(indice, TipoIndice()));
    pon(2, QString::number(e->Left()));
    pon(3, QString::number(e->Top()));
    pon(FilaAlineacion, e->Alineacion() >= 0 && e->Alineacion() <= 2 ? Alineaciones[e->Alineacion()] : QString());
    pon(5, QString::number(e->Width()));
    pon(6, e->Seccion >= 0 && e->Seccion <= 2 ? Secciones[e->Seccion] : QString());
    pon(7, e->Texto());
}

void Fprop::Edita(int fila)
{
    if (Combo1->currentIndex() < 0)
        return; // no object on the sheet
    const int viejo = Combo1->currentData().toInt();
    if (fila == FilaIndice) {
        // The grid has refused what is no index; an index another object
        // holds is put back here.
        const std::optional<double> nuevo = Prop->CifraCelda(FilaIndice, 1);
        if (!nuevo || !editor_.CambiaIndice(int(*nuevo), viejo)) {
            Prop->setTextMatrix(FilaIndice, 1, ui::TextoDeCifra(viejo, TipoIndice()));
            return;
        }
        Combo1->setItemData(Combo1->currentIndex(), int(*nuevo));
        if (editor_.ObjetoActual == viejo)
            editor_.ObjetoActual = int(*nuevo);
    } else if (fila == FilaAlineacion) {
        // The choice's place in the list is the alignment's number.
        Eti *e = editor_.Label4(viejo);
        if (const int elegida = Prop->ComboIndex(); e && elegida >= 0 && elegida < Alineaciones.size())
            e->setAlineacion(elegida);
    }
}

} // namespace torvex::zunt
