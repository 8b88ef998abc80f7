#include "platform/devices/LanzadorGrabador.h"
#include "platform/ui/DialogosGuion.h"
#include "reports/dialogo/EnvioCorreo.h"
#include "support/ProgramaExterno.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::reports;

namespace {

// A mail program's reading of a message file (Python's mail parser): each
// address as name and mailbox, the subject, the attachments' names, and
// what it found wrong in the message, as JSON.
const char *const lector = R"(
import email, email.policy, json, sys
m = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=email.policy.default)
def texto(s):
    return s.encode('utf-8', 'surrogateescape').decode('utf-8')
def lista(h):
    v = m[h]
    return [[a.display_name, texto(a.addr_spec)] for a in v.addresses] if v is not None else []
defectos = [type(d).__name__ for d in m.defects]
for h in ('To', 'Cc', 'Subject'):
    if m[h] is not None:
        defectos += [type(d).__name__ for d in m[h].defects]
adjuntos = []
for p in m.iter_attachments():
    adjuntos.append(p.get_filename())
    defectos += [type(d).__name__ for d in p.defects]
print(json.dumps({'to': lista('To'), 'cc': lista('Cc'), 'subject': str(m['Subject']), 'adjuntos': adjuntos,
                  'defectos': sorted(set(defectos))}))
)";

QJsonObject leidoPorUnProgramaDeCorreo(const QString &eml)
{
    const test::SalidaExterna s =
        test::EjecutaExterno(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(lector), eml},
                             QFileInfo(eml).path());
    EXPECT_TRUE(s.ok()) << s.informe();
    return QJsonDocument::fromJson(s.salida).object();
}

QString direcciones(const QJsonArray &a)
{
    QStringList l;
    for (const QJsonValue &d : a)
        l << d.toArray()[0].toString() + " <" + d.toArray()[1].toString() + ">";
    return l.join(" | ");
}

// Crafted names, addresses and subjects: a mail program reads back each
// one as it was written, with nothing it finds wrong, and an attachment's
// name as a file name only.
TEST(CorreoSaliente, NombresYAsuntosRarosDanUnMensajeBienFormado)
{
    if (test::ProgramaExterno(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const QString dir = test::freshDir("correo");
    const QString pdf = dir + "/doc.pdf";
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 prueba");
    }
    // A subject of 1,500 plain characters: in words, and as one word.
    QByteArray largo;
    for (int i = 0; largo.size() < 1500; ++i)
        largo += QByteArray(i ? " " : "") + "Pedido" + QByteArray::number(i);
    largo.truncate(1500);
    const QByteArray palabra(1500, 'x');
    const struct {
        const char *caso;
        const char *para, *copia, *asunto, *adjunto;
        const char *leidoPara, *leidoCopia, *leidoAsunto, *leidoAdjunto;
        const char *defectos; // "" none
    } casos[] = {
        {"un asunto largo de letras sencillas", "ana@ejemplo.es", "", largo.constData(), "a.pdf", " <ana@ejemplo.es>", "",
         largo.constData(), "a.pdf", ""},
        {"un asunto de una sola palabra larga", "ana@ejemplo.es", "", palabra.constData(), "a.pdf", " <ana@ejemplo.es>",
         "", palabra.constData(), "a.pdf", ""},
        {"nombres y dominios de otras letras", "José Pérez <jose@españa.es>; \"Gil, Ana\" <ana@ejemplo.es>",
         "Ñoño Núñez <nono@ejemplo.es>", "Factura nº 12 «pagada» — año 2026, con un asunto largo que no cabe en una palabra",
         "Factura nº 12 — «Peña».pdf", "José Pérez <jose@xn--espaa-rta.es> | Gil, Ana <ana@ejemplo.es>",
         "Ñoño Núñez <nono@ejemplo.es>", "Factura nº 12 «pagada» — año 2026, con un asunto largo que no cabe en una palabra",
         "Factura nº 12 — «Peña».pdf", ""},
        {"comillas y barras", "\"Ana \\\"la jefa\\\"\" <ana@ejemplo.es>", "", "Precios \"nuevos\" \\ 2026",
         "Tarifa \"A\" 2026.pdf", "Ana \"la jefa\" <ana@ejemplo.es>", "", "Precios \"nuevos\" \\ 2026",
         "Tarifa \"A\" 2026.pdf", ""},
        {"un asunto que parece codificado", "ana@ejemplo.es", "", "=?UTF-8?B?SGFja2Vv?=", "a.pdf", " <ana@ejemplo.es>",
         "", "=?UTF-8?B?SGFja2Vv?=", "a.pdf", ""},
        {"un adjunto que sale de su carpeta", "ana@ejemplo.es", "", "x", "../../fuera/..\\otro\\.oculto.pdf",
         " <ana@ejemplo.es>", "", "x", "oculto.pdf", ""},
        // Mail that carries such a mailbox goes in UTF-8 (RFC 6532): a reader
        // of older mail says so, and still reads it whole.
        {"un buzón de otras letras", "Iñaki <iñaki@ejemplo.es>", "", "x", "a.pdf", "Iñaki <iñaki@ejemplo.es>", "", "x",
         "a.pdf", "NonASCIILocalPartDefect UndecodableBytesDefect"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const Correo correo{QString::fromUtf8(c.para), QString::fromUtf8(c.copia), QString::fromUtf8(c.asunto),
                            QStringLiteral("Cuerpo"), pdf, QString::fromUtf8(c.adjunto)};
        const QString eml = dir + "/mensaje.eml";
        QString error;
        ASSERT_TRUE(EscribeCorreoEn(correo, eml, &error)) << error.toStdString();
        const QJsonObject m = leidoPorUnProgramaDeCorreo(eml);
        EXPECT_EQ(direcciones(m["to"].toArray()).toStdString(), c.leidoPara);
        EXPECT_EQ(direcciones(m["cc"].toArray()).toStdString(), c.leidoCopia);
        EXPECT_EQ(m["subject"].toString().toStdString(), c.leidoAsunto);
        EXPECT_EQ(m["adjuntos"].toArray(), QJsonArray{QString::fromUtf8(c.leidoAdjunto)});
        QStringList defectos;
        for (const QJsonValue &d : m["defectos"].toArray())
            defectos << d.toString();
        EXPECT_EQ(defectos.join(u' ').toStdString(), c.defectos);
        // Every line within what mail allows; the message's headers folded
        // to the 78 characters mail wants.
        QFile f(eml);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray todo = f.readAll();
        for (const QByteArray &linea : todo.split('\n'))
            EXPECT_LE(linea.size(), 998);
        for (const QByteArray &linea : todo.left(todo.indexOf("\r\n\r\n")).split('\n'))
            EXPECT_LE(linea.trimmed().size(), 78) << linea.toStdString();
    }
}

// Handed to the mail program, an attachment named to climb out of the
// outbox stays in it, under its file name only.
TEST(CorreoSaliente, ElAdjuntoNoSaleDeLaCarpetaDeCorreoSaliente)
{
    const QString dir = test::freshDir("adjunto");
    const QString pdf = dir + "/doc.pdf";
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 prueba");
    }
    devices::LanzadorGrabador lanzador;
    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK);
    const ResultadoEnvio r =
        EnviaCorreo({QStringLiteral("ana@ejemplo.es"), {}, QStringLiteral("x"), {}, pdf, QStringLiteral("../../../fuera.pdf")},
                    QStringLiteral("Prueba"));
    ASSERT_EQ(r.via, ResultadoEnvio::Via::ProgramaCorreo);
    const QString salida = QFileInfo(CarpetaCorreoSaliente()).canonicalFilePath();
    EXPECT_EQ(QFileInfo(r.ruta).fileName(), QStringLiteral("fuera.pdf"));
    EXPECT_EQ(QFileInfo(QFileInfo(r.ruta).canonicalPath()).path(), salida) << r.ruta.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(CarpetaCorreoSaliente()).path() + "/../fuera.pdf"));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(CarpetaCorreoSaliente()).path() + "/../../fuera.pdf"));
}

} // namespace
