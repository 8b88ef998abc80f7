/*
 * Flips the switches of the properties menu and writes each new state to the registry. One table
 * ties a tool key to its registry key, value name and pair of stored texts, so a further switch of
 * the same kind needs a row here and a tool in "PropTor".
 */
#include "session/mando/PropiedadesMenu.h"

#include "platform/registry/Registro.h"
#include "platform/ui/CommandBar.h"
#include "session/inicio/EstadoSesion.h"

#include <QList>

namespace torvex::session {

namespace {

const QString apariencia = QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Apariencia");
const QString sonido = QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Sonido");
const QString dialogo = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");

} // namespace

// The list is static, so the pointers BuscaOpcion hands out stay valid between calls. SesiRemot
// differs from the rest: it stores "1" or "0" where they store "Si" or "No".
const QList<PropiedadesMenu::Opcion> &PropiedadesMenu::Opciones()
{
    static const QList<Opcion> opciones = {
        {QStringLiteral("AccDirec"), apariencia, QStringLiteral("Acceso"), QStringLiteral("Si"), QStringLiteral("No")},
        {QStringLiteral("IniComercio"), apariencia, QStringLiteral("Nemu"), QStringLiteral("Si"), QStringLiteral("No")},
        {QStringLiteral("MostConsej"), apariencia, QStringLiteral("Consejos"), QStringLiteral("Si"), QStringLiteral("No")},
        {QStringLiteral("SesiRemot"), dialogo, QStringLiteral("remoto"), QStringLiteral("1"), QStringLiteral("0")},
        {QStringLiteral("ReproSoni"), sonido, QStringLiteral("Oirsonido"), QStringLiteral("Si"), QStringLiteral("No")},
        {QStringLiteral("AvisDatNo"), apariencia, QStringLiteral("Avisar"), QStringLiteral("Si"), QStringLiteral("No")},
        {QStringLiteral("DocuListas"), apariencia, QStringLiteral("Sudocumento"), QStringLiteral("Si"), QStringLiteral("No")},
    };
    return opciones;
}

// Null for entries of the same menu that are not switches, such as EliTapiz.
const PropiedadesMenu::Opcion *PropiedadesMenu::BuscaOpcion(const QString &clave)
{
    for (const Opcion &o : Opciones())
        if (o.clave == clave)
            return &o;
    return nullptr;
}

PropiedadesMenu::PropiedadesMenu(ui::CommandBar *barra, std::function<void()> quitaTapiz)
    : barra_(barra), quitaTapiz_(std::move(quitaTapiz))
{
}

bool PropiedadesMenu::Alterna(const QString &clave, bool marcaYaInvertida)
{
    const Opcion *o = BuscaOpcion(clave);
    if (!o)
        return false;
    // The new state follows the mark shown, not the stored value.
    bool marcado = false;
    // Stays false when the bar, band or tool is missing, so the cleared text is what gets stored.
    if (barra_) {
        if (ui::CommandBarBand *b = barra_->Bands(QStringLiteral("PropTor"))) {
            if (ui::CommandBarTool *t = b->Tool(clave)) {
                // With a mark now showing as set, a click that already flipped it keeps it set and
                // stores "Si"; a call that has not flipped it clears it and stores "No".
                marcado = marcaYaInvertida ? t->Checked() : !t->Checked();
                t->setChecked(marcado);
            }
        }
    }
    const QString valor = marcado ? o->marcado : o->desmarcado;
    // The running session keeps its own copy of this switch, updated along with the registry.
    if (clave == QStringLiteral("SesiRemot"))
        estado().SesionRemota = valor;
    // A shared setting outside this class, set anew before each write so that a root left by other
    // code is not used.
    RaizRegistro = 0;
    // A missing key stores nothing; the mark has flipped all the same.
    ESCRIBEREGISTRO(o->claveRegistro, o->valor, valor, 1);
    return true;
}

// The registry is updated even when no callback was given to clear the picture on screen.
void PropiedadesMenu::EliminaTapiz()
{
    if (quitaTapiz_)
        quitaTapiz_();
    RaizRegistro = 0;
    ESCRIBEREGISTRO(apariencia, QStringLiteral("Tapiz"), QStringLiteral("(Ninguno)"), 1);
}

} // namespace torvex::session
