// Prints documents with QPainter: on the system's default printer when there
// is one, otherwise into a PDF file in a "Quillday prints" folder whose place
// the owner decides (beside the open database), telling the user its path.
// A document that cannot be made is reported to the caller, never announced
// as saved.
#pragma once

#include "platform/Printer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>

#include <functional>
#include <map>
#include <memory>

class QPainter;
class QPrinter;

namespace qd::platform {

class Clock;
class Dialogs;

class QtPrinter final : public Printer {
public:
    // `printsFolder` names the folder for PDF files at the moment a document
    // starts; `pdfPageSize` is the paper a PDF stands in for.
    QtPrinter(Dialogs& dialogs, const Clock& clock, std::function<QString()> printsFolder,
              const QPageSize& pdfPageSize = QPageSize(QPageSize::A4));
    ~QtPrinter() override;

    void print(const PrintStatement& statement) override;
    bool fitsOnLine(const std::vector<PrintPart>& parts) override;
    void setFontSize(double points) override;
    double fontSize() const override { return font_.pointSizeF(); }
    void setFontStrikethru(bool on) override;
    bool fontStrikethru() const override { return font_.strikeOut(); }
    void newPage() override;
    bool endDoc() override;
    void abortDoc() override;
    bool printImage(const QImage& image) override;

    // True while no printer is installed: documents become PDF files.
    bool printsToPdf() const;

private:
    // What a long document measures again and again, kept per font size for
    // the current document (strike-through changes no measure).
    struct Measures {
        QFontMetricsF metrics;
        double zoneWidth;
    };

    void beginDocument();
    void finishDocument();
    const Measures& measures();
    // Where `part` leaves the print position `x`, in device units.
    static double positionAfter(double x, const PrintPart& part, const Measures& measured);
    void breakPageIfFull(double lineSpacing);

    Dialogs& dialogs_;
    const Clock& clock_;
    std::function<QString()> printsFolder_;
    QPageSize pdfPageSize_;
    QFont font_;
    bool painterFontStale_ = true;  // font_ changed since the painter last took it
    std::map<double, Measures> measures_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;  // set only while painting is active
    // The current document could not begin: its statements are dropped and
    // endDoc reports the failure.
    bool failed_ = false;
    QString pdfPath_;
    double x_ = 0;  // print position, device units from the left margin
    double y_ = 0;  // top of the current line
};

}  // namespace qd::platform
