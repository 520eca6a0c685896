// Where the words of a PDF stand, as poppler's pdftotext -bbox reads them.
#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace qd::test {

struct PdfWord {
    int page = 0;  // 0-based
    QString text;
    QRectF box;    // points, from the page's top left
};

struct PdfLayout {
    QList<QSizeF> pages;  // points
    QList<PdfWord> words;  // in the order they were drawn
};

// Empty when pdftotext is missing or cannot read the file.
PdfLayout readPdfLayout(const QString& pdf);

}  // namespace qd::test
