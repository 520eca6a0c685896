// Prints documents with QPainter: on the system's default printer when there
// is one, otherwise into a PDF file in a "Quillday prints" folder whose place
// the owner decides (beside the open database), telling the user its path.
#pragma once

#include "platform/Printer.h"

#include <QFont>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace qd::platform {

class Clock;
class Dialogs;

class QtPrinter final : public Printer {
public:
    // `printsFolder` names the folder for PDF files at the moment a document starts.
    QtPrinter(Dialogs& dialogs, const Clock& clock, std::function<QString()> printsFolder);
    ~QtPrinter() override;

    void print(const PrintStatement& statement) override;
    void setFontSize(double points) override;
    double fontSize() const override { return font_.pointSizeF(); }
    void setFontStrikethru(bool on) override;
    bool fontStrikethru() const override { return font_.strikeOut(); }
    void newPage() override;
    void endDoc() override;
    void printImage(const QImage& image) override;

    // True while no printer is installed: documents become PDF files.
    bool printsToPdf() const;

private:
    void beginDocument();
    double zoneWidth() const;
    double lineSpacing() const;
    void breakPageIfFull();

    Dialogs& dialogs_;
    const Clock& clock_;
    std::function<QString()> printsFolder_;
    QFont font_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    QString pdfPath_;
    double x_ = 0;  // print position, device units from the left margin
    double y_ = 0;  // top of the current line
};

}  // namespace qd::platform
