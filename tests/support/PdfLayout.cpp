/*
 * Runs pdftotext on a PDF and parses its standard output: -bbox gives page sizes and word boxes,
 * -layout gives plain lines. Both readers go through one helper that turns a failed run into empty
 * text, and empty text gives them an empty result.
 */
#include "support/PdfLayout.h"

#include <QProcess>
#include <QRegularExpression>

namespace qd::test {
namespace {

// pdftotext writes the words as XHTML text.
QString unescaped(QString text)
{
    // &amp; comes last: "&amp;lt;" must end as the text "&lt;", and replacing it first would turn
    // it into "<".
    return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The standard output of pdftotext with `options` on `pdf`; empty when it failed.
QString pdfToText(const QStringList& options, const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), options + QStringList{pdf, QStringLiteral("-")});
    // waitForFinished is also false when the program could not be started, so a missing pdftotext
    // ends here too.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

PdfLayout readPdfLayout(const QString& pdf)
{
    const QString html = pdfToText({QStringLiteral("-bbox")}, pdf);
    // Groups 1 and 2 belong to a page tag, 3 to 7 to a word; group 1 tells the two apart.
    static const QRegularExpression pattern(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    PdfLayout result;
    for (const QRegularExpressionMatch& m : pattern.globalMatch(html)) {
        if (m.hasCaptured(1)) {
            result.pages << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        // A word follows the tag of its page, so after the second page tag the index is 2 - 1 = 1.
        result.words << PdfWord{int(result.pages.size()) - 1, unescaped(m.captured(7)),
                                QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                       QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()))};
    }
    return result;
}

QList<QStringList> readPdfPageLines(const QString& pdf)
{
    QStringList pages = pdfToText({QStringLiteral("-layout")}, pdf).split(u'\f');
    // Empty output splits into one empty string, so there is still an entry to remove and no page
    // remains.
    pages.removeLast();  // every page ends with a form feed
    QList<QStringList> result;
    for (const QString& page : pages) {
        QStringList lines;
        for (const QString& line : page.split(u'\n'))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        result << lines;
    }
    return result;
}

}  // namespace qd::test
