#include "platform/qt/QtPrinter.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "shared/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <utility>

namespace qd::platform {
namespace {

// Qt's PDF pages keep only 10 points clear; a PDF stands in for paper and is
// likely printed later, so it keeps clear of what a printer cannot reach.
constexpr double PdfMarginPoints = 36;

// Positions are sums of measures: they are compared with a little room for
// rounding, relative to the width they are compared with.
constexpr double RoundingRoom = 1e-9;

double nextZoneStart(double x, double zoneWidth)
{
    return (std::floor(x / zoneWidth + RoundingRoom) + 1) * zoneWidth;
}

}  // namespace

QtPrinter::QtPrinter(Dialogs& dialogs, const Clock& clock, std::function<QString()> printsFolder,
                     const QPageSize& pdfPageSize)
    : dialogs_(dialogs),
      clock_(clock),
      printsFolder_(std::move(printsFolder)),
      pdfPageSize_(pdfPageSize),
      font_(QStringLiteral("Arial"))
{
    font_.setPointSizeF(10);
}

QtPrinter::~QtPrinter()
{
    if (painter_)
        painter_->end();
}

bool QtPrinter::printsToPdf() const
{
    return QPrinterInfo::defaultPrinter().isNull();
}

void QtPrinter::beginDocument()
{
    if (painter_ || failed_)
        return;
    if (printsToPdf()) {
        const QDir folder(printsFolder_());
        folder.mkpath(QStringLiteral("."));
        const QString stem = QStringLiteral("Quillday ") + Format(clock_.now(), u"yyyy-mm-dd hh.nn.ss");
        pdfPath_ = folder.filePath(stem + QStringLiteral(".pdf"));
        for (int n = 2; QFileInfo::exists(pdfPath_); ++n)
            pdfPath_ = folder.filePath(stem + QStringLiteral(" (%1).pdf").arg(n));
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(pdfPath_);
        printer_->setPageSize(pdfPageSize_);
        printer_->setPageMargins(QMarginsF(PdfMarginPoints, PdfMarginPoints, PdfMarginPoints, PdfMarginPoints),
                                 QPageLayout::Point);
    } else {
        printer_ = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        pdfPath_.clear();
    }
    printer_->setDocName(QStringLiteral("Quillday"));
    // A PDF folder that cannot be made or written, or a printer that went
    // away, shows here: the painter does not become active.
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer_.get())) {
        printer_.reset();
        failed_ = true;
        return;
    }
    painter_ = std::move(painter);
    painterFontStale_ = true;
    x_ = 0;
    y_ = 0;
}

// Measures depend on the device's resolution, so they last one document.
void QtPrinter::finishDocument()
{
    painter_.reset();
    printer_.reset();
    measures_.clear();
}

const QtPrinter::Measures& QtPrinter::measures()
{
    const double size = font_.pointSizeF();
    auto found = measures_.find(size);
    if (found == measures_.end()) {
        QFontMetricsF metrics(font_, printer_.get());
        const double zoneWidth = ZoneColumns * metrics.averageCharWidth();
        found = measures_.emplace(size, Measures{std::move(metrics), zoneWidth}).first;
    }
    return found->second;
}

double QtPrinter::positionAfter(double x, const PrintPart& part, const Measures& measured)
{
    const double zoneWidth = measured.zoneWidth;
    if (std::holds_alternative<ZoneStep>(part))
        return nextZoneStart(x, zoneWidth);
    if (const auto* to = std::get_if<ToZone>(&part)) {
        const double start = (to->zone - 1) * zoneWidth;
        return x <= start + RoundingRoom * zoneWidth ? start : nextZoneStart(x, zoneWidth);
    }
    return x + measured.metrics.horizontalAdvance(std::get<QString>(part));
}

bool QtPrinter::fitsOnLine(const std::vector<PrintPart>& parts)
{
    // The page's width is known once the document has its printer.
    beginDocument();
    // A document that could not begin prints nothing: any line will do.
    if (!painter_)
        return true;
    const Measures& measured = measures();
    double x = x_;
    for (const PrintPart& part : parts)
        x = positionAfter(x, part, measured);
    return x <= painter_->viewport().width() * (1 + RoundingRoom);
}

void QtPrinter::breakPageIfFull(double lineSpacing)
{
    if (x_ == 0 && y_ > 0 && y_ + lineSpacing > painter_->viewport().height())
        newPage();
}

void QtPrinter::print(const PrintStatement& statement)
{
    beginDocument();
    if (!painter_)
        return;
    const Measures& measured = measures();
    const QFontMetricsF& metrics = measured.metrics;
    breakPageIfFull(metrics.lineSpacing());
    if (std::exchange(painterFontStale_, false))
        painter_->setFont(font_);
    for (const PrintPart& part : statement.parts) {
        if (const auto* text = std::get_if<QString>(&part))
            painter_->drawText(QPointF(x_, y_ + metrics.ascent()), *text);
        x_ = positionAfter(x_, part, measured);
    }
    if (statement.endsLine) {
        y_ += metrics.lineSpacing();
        x_ = 0;
    }
}

void QtPrinter::setFontSize(double points)
{
    if (points == font_.pointSizeF())
        return;
    font_.setPointSizeF(points);
    painterFontStale_ = true;
}

void QtPrinter::setFontStrikethru(bool on)
{
    if (on == font_.strikeOut())
        return;
    font_.setStrikeOut(on);
    painterFontStale_ = true;
}

void QtPrinter::newPage()
{
    if (!painter_)
        return;
    printer_->newPage();
    x_ = 0;
    y_ = 0;
}

bool QtPrinter::endDoc()
{
    if (!painter_)
        return !std::exchange(failed_, false);
    // Ending is when the PDF is finished or the job handed to the printer.
    const bool made = painter_->end();
    finishDocument();
    if (made && !pdfPath_.isEmpty())
        dialogs_.message(QStringLiteral("No printer is installed. The printout was saved as \"%1\".")
                             .arg(QDir::toNativeSeparators(pdfPath_)),
                         QStringLiteral("Quillday prints"));
    return made;
}

void QtPrinter::abortDoc()
{
    failed_ = false;
    if (!painter_)
        return;
    // A print job is withdrawn as far as the printing system allows; a
    // PDF that was begun is removed.
    printer_->abort();
    painter_->end();
    finishDocument();
    if (!pdfPath_.isEmpty())
        QFile::remove(pdfPath_);
}

bool QtPrinter::printImage(const QImage& image)
{
    beginDocument();
    if (painter_) {
        // The window's picture fills the page width (or height), keeping its shape.
        const QSizeF size = QSizeF(image.size()).scaled(QSizeF(painter_->viewport().size()), Qt::KeepAspectRatio);
        painter_->drawImage(QRectF(QPointF(0, 0), size), image);
    }
    return endDoc();
}

}  // namespace qd::platform
