// Builds QuilldayBlank.mdb from the schema and the help pages in data/.
// Usage: make_blank_template <schema.sql> <help folder> <output file>
// Each help page is one text file; the files are taken in name order, the
// first line is the page title and the rest its body.
#include "store/BlankDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <iostream>

namespace {

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

std::vector<qd::store::HelpPage> readHelpPages(const QString& folder)
{
    std::vector<qd::store::HelpPage> pages;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        const QString text = readText(dir.filePath(name));
        const qsizetype firstBreak = text.indexOf(u'\n');
        qd::store::HelpPage page;
        page.Title = text.left(firstBreak).trimmed();
        // Page bodies keep the stored line ends of the help window: CR LF.
        page.Text = text.mid(firstBreak + 1).trimmed().replace(u'\n', QStringLiteral("\r\n"));
        pages.push_back(page);
    }
    if (pages.empty())
        throw std::runtime_error("no help pages in " + folder.toStdString());
    return pages;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::cerr << "usage: make_blank_template <schema.sql> <help folder> <output file>\n";
        return 2;
    }
    try {
        qd::store::createBlankDatabase(QString::fromLocal8Bit(argv[3]), readText(QString::fromLocal8Bit(argv[1])),
                                       readHelpPages(QString::fromLocal8Bit(argv[2])));
    } catch (const std::exception& e) {
        std::cerr << "make_blank_template: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
