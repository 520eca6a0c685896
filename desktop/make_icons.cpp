// Writes the program's icon at the sizes of the desktop's icon theme.
// Usage: make_icons <icon.png> <hicolor folder> <icon name> <size>...
// Each size goes to <hicolor folder>/<size>x<size>/apps/<icon name>.png.
#include <QDir>
#include <QImage>

#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::cerr << "usage: make_icons <icon.png> <hicolor folder> <icon name> <size>...\n";
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::cerr << "make_icons: cannot read " << argv[1] << '\n';
        return 1;
    }
    const QDir theme(QString::fromLocal8Bit(argv[2]));
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = theme.filePath(folder + u'/' + QString::fromLocal8Bit(argv[3]) + QStringLiteral(".png"));
        if (size <= 0 || !theme.mkpath(folder)
            || !icon.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(path)) {
            std::cerr << "make_icons: cannot write the " << argv[i] << " pixel icon\n";
            return 1;
        }
    }
    return 0;
}
