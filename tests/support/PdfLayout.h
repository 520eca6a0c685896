// What a PDF shows, as poppler's pdftotext reads it: where its words stand,
// and its lines page by page.
#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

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

// Each page's lines as pdftotext -layout lays them out, trimmed, blank
// lines dropped. Empty when pdftotext is missing or cannot read the file.
QList<QStringList> readPdfPageLines(const QString& pdf);

}  // namespace qd::test
