// Draws the program's icon at the pixel sizes of the desktop's icon theme,
// each from the scalable drawing, so every size is sharp.
// Usage: make_icons <icon.svg> <hicolor folder> <icon name> <size>...
// Each size goes to <hicolor folder>/<size>x<size>/apps/<icon name>.png.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::cerr << "usage: make_icons <icon.svg> <hicolor folder> <icon name> <size>...\n";
        return 2;
    }
    QSvgRenderer drawing(QString::fromLocal8Bit(argv[1]));
    if (!drawing.isValid()) {
        std::cerr << "make_icons: cannot read " << argv[1] << '\n';
        return 1;
    }
    const QDir theme(QString::fromLocal8Bit(argv[2]));
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = theme.filePath(folder + u'/' + QString::fromLocal8Bit(argv[3]) + QStringLiteral(".png"));
        if (size <= 0 || !theme.mkpath(folder)) {
            std::cerr << "make_icons: cannot make the folder of the " << argv[i] << " pixel icon\n";
            return 1;
        }
        QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        drawing.render(&painter);
        painter.end();
        if (!icon.save(path)) {
            std::cerr << "make_icons: cannot write the " << argv[i] << " pixel icon\n";
            return 1;
        }
    }
    return 0;
}
