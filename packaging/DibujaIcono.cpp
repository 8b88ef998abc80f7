// Draws the suite's icon from its SVG into the PNG sizes of the hicolor
// theme: DibujaIcono <svg> <folder> <size>...; writes
// <folder>/<size>x<size>/apps/<svg's name>.png.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    // Shapes only, drawn into an image: no window system is needed.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "uso: DibujaIcono <svg> <carpeta> <tamaño>...\n");
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "DibujaIcono: %s no es un SVG válido\n", qPrintable(args[1]));
        return 1;
    }
    const QString nombre = QFileInfo(args[1]).completeBaseName() + QStringLiteral(".png");
    for (qsizetype i = 3; i < args.size(); ++i) {
        const int lado = args[i].toInt();
        if (lado <= 0)
            return 2;
        QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
        imagen.fill(Qt::transparent);
        QPainter p(&imagen);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
        p.end();
        const QString carpeta = QStringLiteral("%1/%2x%2/apps").arg(args[2]).arg(lado);
        if (!QDir().mkpath(carpeta) || !imagen.save(carpeta + u'/' + nombre)) {
            std::fprintf(stderr, "DibujaIcono: no se puede escribir en %s\n", qPrintable(carpeta));
            return 1;
        }
    }
    return 0;
}
