#include "programs/Zunt/Fprop.h"

#include "programs/Zunt/Eti.h"
#include "programs/Zunt/FImp.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace torvex::zunt {

namespace {
const QStringList Alineaciones = {QStringLiteral("0-Izquierda"), QStringLiteral("1-Derecha"), QStringLiteral("2-Centro")};
const QStringList Secciones = {QStringLiteral("Encabezado"), QStringLiteral("Detalle"), QStringLiteral("Pie")};
} // namespace

Fprop::Fprop(FImp &editor, QWidget *padre) : QDialog(padre ? padre : &editor), editor_(editor)
{
    setObjectName(QStringLiteral("Fprop"));
    setWindowTitle(QStringLiteral("Propiedades"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Prop = new QTableWidget(8, 2, this);
    Prop->setObjectName(QStringLiteral("Prop"));
    Prop->horizontalHeader()->hide();
    Prop->verticalHeader()->hide();
    Prop->horizontalHeader()->setStretchLastSection(true);
    const QStringList etiquetas = {QStringLiteral("Nombre"), QStringLiteral("Indice"), QStringLiteral("PosX"),
                                   QStringLiteral("PosY"),   QString::fromUtf8("Alineación"), QStringLiteral("Ancho"),
                                   QString::fromUtf8("Sección"), QStringLiteral("Texto")};
    for (int f = 0; f < 8; ++f) {
        auto *e = new QTableWidgetItem(etiquetas[f]);
        e->setFlags(Qt::ItemIsEnabled);
        Prop->setItem(f, 0, e);
        auto *v = new QTableWidgetItem;
        // Only the index and the alignment reach the object; the other
        // values are shown, not offered for an edit that would do nothing.
        v->setFlags(f == 1 ? Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable : Qt::ItemIsEnabled);
        Prop->setItem(f, 1, v);
    }
    auto *alineacion = new QComboBox(Prop);
    alineacion->setObjectName(QStringLiteral("ListaAlineacion"));
    alineacion->addItems(Alineaciones);
    alineacion->setCurrentIndex(-1);
    Prop->setCellWidget(4, 1, alineacion);
    connect(alineacion, &QComboBox::activated, this, [this, alineacion](int i) {
        if (!cargando_ && i >= 0)
            Edita(4, alineacion->itemText(i));
    });
    connect(Prop, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        if (!cargando_ && it->column() == 1 && it->row() == 1)
            Edita(1, it->text());
    });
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
    cargando_ = true;
    const auto pon = [this](int fila, const QString &t) { Prop->item(fila, 1)->setText(t); };
    pon(0, e->Nombre);
    pon(1, QString::number(indice));
    pon(2, QString::number(e->Left()));
    pon(3, QString::number(e->Top()));
    auto *alineacion = static_cast<QComboBox *>(Prop->cellWidget(4, 1));
    if (e->Alineacion() >= 0 && e->Alineacion() <= 2)
        alineacion->setCurrentIndex(e->Alineacion());
    pon(5, QString::number(e->Width()));
    if (e->Seccion >= 0 && e->Seccion <= 2)
        pon(6, Secciones[e->Seccion]);
    pon(7, e->Texto());
    cargando_ = false;
}

void Fprop::Edita(int fila, const QString &texto)
{
    if (Combo1->currentIndex() < 0)
        return; // no object on the sheet
    if (fila == 1) {
        const int viejo = Combo1->currentData().toInt();
        bool ok = false;
        const int nuevo = texto.trimmed().toInt(&ok);
        if (!ok || !editor_.CambiaIndice(nuevo, viejo)) {
            cargando_ = true;
            Prop->item(1, 1)->setText(QString::number(viejo));
            cargando_ = false;
            return;
        }
        Combo1->setItemData(Combo1->currentIndex(), nuevo);
        if (editor_.ObjetoActual == viejo)
            editor_.ObjetoActual = nuevo;
    } else if (fila == 4) {
        // The object chosen, by the index the list keeps for it.
        Eti *e = editor_.Label4(Combo1->currentData().toInt());
        if (e && !texto.isEmpty())
            e->setAlineacion(texto.left(1).toInt());
    }
}

} // namespace torvex::zunt
