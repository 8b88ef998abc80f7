#include "programs/Update_Torvex_3/TraspasoVersionAnterior.h"

#include "programs/Update_Torvex_3/CatalogoCopias.h"

#include "data/ModuloFichero.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "session/inicio/CatalogoFicheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace torvex::actualizacion {

namespace {

QString conSeparador(QString carpeta)
{
    if (!carpeta.isEmpty() && !carpeta.endsWith(u'/'))
        carpeta += u'/';
    return carpeta;
}

// An ordinary file: a folder, a hidden file or nothing at all is not one.
std::optional<QString> ficheroNormal(const QString &ruta)
{
    const QString real = exchange::ResuelveSinMayusculas(ruta);
    const QFileInfo fi(real);
    if (!fi.isFile() || fi.isHidden())
        return std::nullopt;
    return real;
}

// Where a file of the earlier installation goes: under the name the suite
// gives it (the earlier one wrote them in capitals), so that the suite's
// own backups and lookups by name find it as a file of theirs.
QString nombreEnDestino(const QString &nombre, bool deEmpresa, const QString &codigo = {})
{
    const QString suyo = session::CatalogoFicheros::NombreDeLaSuite(nombre, deEmpresa, codigo);
    return suyo.isEmpty() ? nombre : suyo;
}

// The session's company folder points at the company being filled while a
// module's own open adds its missing rows there.
class CarpetaEmpresaDe {
public:
    explicit CarpetaEmpresaDe(const QString &carpeta) : anterior_(sesion().CarpetaEmpresa)
    {
        sesion().CarpetaEmpresa = carpeta;
    }
    ~CarpetaEmpresaDe() { sesion().CarpetaEmpresa = anterior_; }
    CarpetaEmpresaDe(const CarpetaEmpresaDe &) = delete;
    CarpetaEmpresaDe &operator=(const CarpetaEmpresaDe &) = delete;

private:
    QString anterior_;
};

// The earlier file through our own layer too, read only, when it is one of ours.
dao::DatabaseRef abrePropia(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly) || !f.read(16).startsWith("SQLite format 3"))
        return {};
    try {
        return data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
    } catch (const dao::Error &) {
        return {};
    }
}

// The layout the new file is made with: its module's, plus those fields
// the suite's opening adds to such a file (its upgrade's layout has them,
// the create leaves them out: the free fields of the purchase documents,
// the article's picture) that the earlier table holds. Made now they take
// what it held, where the copy would drop them and the opening add them
// empty. Those it lacks stay the opening's, which fills some from elsewhere.
data::EsquemaFichero esquemaEnDestino(const FicheroTraspaso &f, const QString &nombreDestino, bool deEmpresa,
                                      const QString &codigo, exchange::BaseOrigen &origen, const QString &rutaOrigen)
{
    data::EsquemaFichero esquema = f.esquema();
    const session::FicheroConocido *suyo = session::CatalogoFicheros::Busca(nombreDestino, deEmpresa, codigo);
    if (!suyo)
        suyo = session::CatalogoFicheros::Parecido(nombreDestino, deEmpresa, codigo);
    if (!suyo)
        return esquema;
    const auto tiene = [](const data::TablaEsquema &t, const QString &campo) {
        return std::any_of(t.campos.begin(), t.campos.end(), [&](const data::CampoEsquema &c) {
            return c.nombre.compare(campo, Qt::CaseInsensitive) == 0;
        });
    };
    for (data::TablaEsquema &t : esquema) {
        const auto abierto = std::find_if(suyo->esquema.begin(), suyo->esquema.end(), [&](const data::TablaEsquema &u) {
            return u.nombre.compare(t.nombre, Qt::CaseInsensitive) == 0;
        });
        if (abierto == suyo->esquema.end())
            continue;
        std::vector<data::CampoEsquema> faltan;
        for (const data::CampoEsquema &c : abierto->campos)
            if (!tiene(t, c.nombre))
                faltan.push_back(c);
        if (faltan.empty())
            continue;
        // The earlier table's fields: from our own layer when it is ours,
        // else from the reader (which reads the table for it).
        QStringList traidos;
        if (dao::DatabaseRef propia = abrePropia(rutaOrigen)) {
            try {
                if (propia->TableDefs().contains(t.nombre))
                    for (const auto &campo : propia->TableDefs()[t.nombre]->Fields())
                        traidos << campo->name();
            } catch (const dao::Error &) {
            }
            try {
                propia->Close();
            } catch (const dao::Error &) {
            }
        } else if (const std::unique_ptr<exchange::TablaOrigen> o = origen.Tabla(t.nombre)) {
            traidos = o->Campos();
        }
        for (const data::CampoEsquema &c : faltan)
            if (traidos.contains(c.nombre, Qt::CaseInsensitive))
                t.campos.push_back(c);
    }
    return esquema;
}

class Traspaso {
public:
    Traspaso(AvisoTraspaso &aviso, InformeTraspaso &informe) : aviso_(aviso), informe_(informe) {}

    // One file: rebuilt afresh in the destination and filled from the
    // earlier one. Nothing is touched when the earlier file is not there.
    void Fichero(const QString &texto, const FicheroTraspaso &f, const QString &origen, const QString &destino,
                 const QString &nombre, const QString &nombreDestino, bool conMoneda, bool deEmpresa = false,
                 const QString &codigo = {})
    {
        if (aviso_.Detenido())
            return;
        aviso_.Paso(texto);
        const auto rutaOrigen = ficheroNormal(origen + nombre);
        if (!rutaOrigen)
            return;
        std::unique_ptr<exchange::BaseOrigen> base = exchange::AbreBaseOrigen(*rutaOrigen);
        if (!base) {
            informe_.fallos.append({texto, aviso_.Detenido()
                                               ? QStringLiteral("detenido mientras se leía %1: no se ha tocado").arg(*rutaOrigen)
                                               : QStringLiteral("no se puede leer %1").arg(*rutaOrigen)});
            return;
        }
        // A file of that name holding none of its tables is no earlier copy
        // of it: the installation's own file is not replaced by an empty one.
        const QStringList tablasOrigen = base->Tablas();
        const bool alguna = std::any_of(f.tablas.begin(), f.tablas.end(), [&](const QString &t) {
            return tablasOrigen.contains(t, Qt::CaseInsensitive);
        });
        if (!alguna) {
            informe_.fallos.append({texto, QStringLiteral("%1 no tiene ninguna tabla de Torvex (%2): no se ha tocado")
                                               .arg(*rutaOrigen, f.tablas.join(QStringLiteral(", ")))});
            return;
        }
        const QString existente = exchange::ResuelveSinMayusculas(destino + nombre);
        tocado_ = true;
        if (QFileInfo::exists(existente)) {
            try {
                dao::DBEngine::DeleteDatabaseFile(existente);
            } catch (const dao::Error &e) {
                // Filling a file someone holds would mix old rows with new ones.
                informe_.fallos.append({texto, QStringLiteral("no se puede sustituir %1 (%2)").arg(existente, e.description())});
                return;
            }
        }
        const QString rutaDestino = destino + nombreDestino;
        try {
            data::CreaFicheroOError(
                rutaDestino, esquemaEnDestino(f, nombreDestino, deEmpresa, codigo, *base, *rutaOrigen), f.idioma);
        } catch (const dao::Error &e) {
            informe_.fallos.append({texto, QStringLiteral("no se puede crear %1 (%2)").arg(rutaDestino, e.description())});
            return;
        }
        dao::DatabaseRef nueva;
        try {
            nueva = data::EspacioTrabajo().OpenDatabase(rutaDestino);
        } catch (const dao::Error &e) {
            informe_.fallos.append({texto, QStringLiteral("no se puede abrir %1 (%2)").arg(rutaDestino, e.description())});
            return;
        }
        dao::DatabaseRef propia = abrePropia(*rutaOrigen);
        aviso_.Barra(0);
        aviso_.MuestraBarra(true);
        for (const QString &tabla : f.tablas)
            if (!aviso_.Detenido())
                CopiaTabla(*base, propia.isSet() ? propia.get() : nullptr, nueva, tabla, conMoneda, texto,
                           [this](int v) { aviso_.Barra(v); }, informe_);
        aviso_.MuestraBarra(false);
        if (aviso_.Detenido())
            informe_.fallos.append({texto, QStringLiteral("detenido mientras se copiaba: %1 puede haber quedado a medias")
                                               .arg(rutaDestino)});
        for (dao::DatabaseRef *b : {&nueva, &propia}) {
            try {
                if (b->isSet())
                    (*b)->Close();
            } catch (const dao::Error &) {
            }
        }
        base.reset();
        if (f.porDefecto) {
            CarpetaEmpresaDe carpeta(destino);
            f.porDefecto();
        }
    }

    // Whether a file of the destination has been taken away or made.
    bool Tocado() const { return tocado_; }

private:
    AvisoTraspaso &aviso_;
    InformeTraspaso &informe_;
    bool tocado_ = false;
};

QString canonica(const QString &carpeta)
{
    const QFileInfo fi(carpeta);
    const QString c = fi.canonicalFilePath();
    return conSeparador(c.isEmpty() ? fi.absoluteFilePath() : c);
}

} // namespace

QString CarpetaDePrograma(const QString &ficheroPrograma)
{
    const QString f = ficheroPrograma.trimmed();
    if (f.isEmpty())
        return QString();
    return conSeparador(QFileInfo(f).absolutePath());
}

std::optional<QString> CarpetasSolapadas(const QString &origen, const QString &destino)
{
    const QString o = canonica(origen), d = canonica(destino);
    if (o == d)
        return QStringLiteral("El origen y el destino de datos son la misma carpeta: el destino de Torvex 3 debe ser "
                              "otra instalación. Seleccione un destino distinto");
    if (d.startsWith(o) || o.startsWith(d))
        return QStringLiteral("El destino de datos de Torvex 3 no puede estar dentro del origen ni el origen dentro "
                              "del destino. Seleccione un destino distinto");
    return std::nullopt;
}

std::optional<QString> CodigoEmpresa(const QString &guardado)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,5}$"));
    const QString c = guardado.trimmed();
    if (!digitos.match(c).hasMatch())
        return std::nullopt;
    return c.rightJustified(5, u'0');
}

QStringList EjerciciosEnOrigen(const QString &carpetaOrigen)
{
    QList<QRegularExpression> patrones;
    for (const FicheroTraspaso &f : FicherosEjercicio()) {
        QString p = QRegularExpression::escape(f.Nombre(QStringLiteral("ANO"), QStringLiteral("EMPRESA")));
        p.replace(QLatin1String("ANO"), QLatin1String("([0-9]{4})"));
        p.replace(QLatin1String("EMPRESA"), QLatin1String(".*"));
        patrones << QRegularExpression(u'^' + p + u'$', QRegularExpression::CaseInsensitiveOption);
    }
    std::set<QString, std::greater<>> anos;
    const QDir raiz(carpetaOrigen);
    for (const QString &empresa : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!empresa.startsWith(QLatin1String("Empresa"), Qt::CaseInsensitive))
            continue;
        for (const QString &nombre : QDir(raiz.filePath(empresa)).entryList(QDir::Files))
            for (const QRegularExpression &p : patrones)
                if (const auto m = p.match(nombre); m.hasMatch())
                    anos.insert(m.captured(1));
    }
    return QStringList(anos.begin(), anos.end());
}

QString VersionDeBase(const QString &ruta)
{
    QFile f(exchange::ResuelveSinMayusculas(ruta));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray cabecera = f.read(0x15);
    if (cabecera.mid(4, 15) == QByteArrayLiteral("Standard Jet DB") && cabecera.size() > 0x14)
        return cabecera.at(0x14) == 0 ? QStringLiteral("3.0") : QStringLiteral("4.0");
    return QStringLiteral("4.0");
}

namespace {

void TraspasaTodo(Traspaso &traspaso, const QString &origen, const QString &destino, const QStringList &ejercicios,
                  AvisoTraspaso &aviso, InformeTraspaso &informe)
{
    for (const FicheroTraspaso &f : FicherosGenerales())
        traspaso.Fichero(f.texto, f, origen, destino, f.fichero, nombreEnDestino(f.fichero, false), false);

    const QString rutaEmpresas = origen + QStringLiteral("EMPRESAS DE TORVEX.MDB");
    std::unique_ptr<exchange::BaseOrigen> empresas = exchange::AbreBaseOrigen(exchange::ResuelveSinMayusculas(rutaEmpresas));
    std::unique_ptr<exchange::TablaOrigen> emp = empresas ? empresas->Tabla(QStringLiteral("EMP")) : nullptr;
    if (!emp)
        return;
    const bool conMoneda = ApuntesConMoneda(VersionDeBase(rutaEmpresas));

    for (emp->Primero(); !emp->Fin() && !aviso.Detenido(); emp->Siguiente()) {
        const QString guardado = emp->Texto(QStringLiteral("MENUMEMPRESA"));
        const auto codigo = CodigoEmpresa(guardado);
        if (!codigo) {
            informe.fallos.append({QStringLiteral("Empresa ") + guardado,
                                   QStringLiteral("el código de empresa no es de cinco cifras: no se traspasa")});
            continue;
        }
        const QString carpetaOrigen =
            conSeparador(exchange::ResuelveSinMayusculas(origen + QStringLiteral("Empresa") + *codigo));
        const QString carpetaDestino = destino + QStringLiteral("Empresa") + *codigo + u'/';
        if (!QDir().mkpath(carpetaDestino)) {
            informe.fallos.append({QStringLiteral("Empresa ") + guardado,
                                   QStringLiteral("no se puede crear la carpeta %1").arg(carpetaDestino)});
            continue;
        }
        for (const FicheroTraspaso &f : FicherosEmpresa())
            traspaso.Fichero(QStringLiteral("Empresa ") + guardado + f.texto, f, carpetaOrigen, carpetaDestino,
                             f.fichero, nombreEnDestino(f.fichero, true, *codigo), false, true, *codigo);
        for (const QString &ejercicio : std::as_const(ejercicios)) {
            const QString ano = QString::number(ejercicio.trimmed().toDouble(), 'g', 15);
            for (const FicheroTraspaso &f : FicherosEjercicio()) {
                const QString nombre = f.Nombre(ejercicio, guardado);
                traspaso.Fichero(QStringLiteral("Empresa %1 (Ejercicio %2").arg(guardado, ano) + f.texto, f,
                                 carpetaOrigen, carpetaDestino, nombre, nombreEnDestino(nombre, true, *codigo),
                                 f.apuntes && conMoneda, true, *codigo);
            }
        }
    }
}

} // namespace

InformeTraspaso TraspasaDatosVersionAnterior(const OpcionesTraspaso &opciones, AvisoTraspaso &aviso)
{
    InformeTraspaso informe;
    const QString origen = conSeparador(opciones.carpetaOrigen);
    const QString destino = conSeparador(opciones.carpetaDestino);
    if (const auto solape = CarpetasSolapadas(origen, destino)) {
        informe.fallos.append({QStringLiteral("Rutas"), *solape});
        return informe;
    }
    // Held for the whole run, so that a second importer does not fill the
    // same installation at once.
    QLockFile cerrojo(destino + QStringLiteral("Update_Torvex_3.lck"));
    cerrojo.setStaleLockTime(0);
    if (!cerrojo.tryLock()) {
        informe.fallos.append({QStringLiteral("Rutas"),
                               QStringLiteral("Otra importación está llenando %1 en este momento").arg(destino)});
        return informe;
    }

    // A run cut before is done again whole, its years with the ones chosen
    // now; the mark says the installation is being rebuilt until the end.
    QStringList ejercicios = opciones.ejercicios;
    const std::optional<data::MarcaImportacion> cortada = data::MarcaImportacionEn(destino);
    informe.repetida = cortada.has_value();
    if (cortada)
        for (const QString &e : cortada->ejercicios)
            if (!std::any_of(ejercicios.begin(), ejercicios.end(), [&](const QString &y) { return y.trimmed() == e.trimmed(); }))
                ejercicios << e;
    dao::DatabaseRef marca;
    try {
        marca = data::PonMarcaImportacion(destino, {origen, ejercicios});
    } catch (const dao::Error &e) {
        informe.fallos.append({QStringLiteral("Rutas"), QStringLiteral("no se puede marcar %1 como en importación (%2): no "
                                                                       "se ha tocado nada")
                                                            .arg(destino + data::NombreMarcaImportacion, e.description())});
        return informe;
    }
    Traspaso traspaso(aviso, informe);
    TraspasaTodo(traspaso, origen, destino, ejercicios, aviso, informe);
    // Gone once every file is done; a run stopped after it touched one keeps it.
    if (aviso.Detenido() && traspaso.Tocado()) {
        informe.sinTerminar = true;
        marca->Close();
        return informe;
    }
    try {
        data::QuitaMarcaImportacion(destino, marca);
    } catch (const dao::Error &e) {
        informe.sinTerminar = true;
        informe.fallos.append({QStringLiteral("Final"), QStringLiteral("no se puede quitar la marca %1 (%2)")
                                                             .arg(destino + data::NombreMarcaImportacion, e.description())});
    }
    return informe;
}

} // namespace torvex::actualizacion
