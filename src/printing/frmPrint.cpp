/*
 * Shows a dialog of four buttons and returns which one was pressed. choose makes the window and
 * waits for it; a click goes to pick, which records the choice in the window and in vars(), then
 * closes. Closed any other way, the window leaves the starting values, Nothing and 0.
 */
#include "printing/frmPrint.h"

#include "platform/ModalResult.h"
#include "shared/CancelKey.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"

#include <QPushButton>

namespace qd::printing {
namespace {

// Range gives 0 just as Nothing does, so only the value returned by choose tells the two apart.
Byte printChoiceValue(DayPrintChoice choice)
{
    switch (choice) {
    case DayPrintChoice::Detail: return 1;
    case DayPrintChoice::Image: return 2;
    case DayPrintChoice::Nothing:
    case DayPrintChoice::Range: return 0;
    }
    return 0;
}

}  // namespace

frmPrint::frmPrint(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPrint"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Print"));
    setFixedSize(pxSize(Width, Height));
    // Closing by the title bar chooses nothing.
    vars().PrintChoice = 0;

    // Each row holds a reference to its member pointer, so the loop fills in the window's own
    // button fields.
    const struct {
        QPushButton*& button;
        const char* name;
        const char* caption;
        DayPrintChoice choice;
    } buttons[] = {
        {cmdDetailed, "cmdDetailed", "Print &Detail for this date", DayPrintChoice::Detail},
        {cmdQuickPrint, "cmdQuickPrint", "Print &Image of this page", DayPrintChoice::Image},
        {cmdDateRange, "cmdDateRange", "Print data for a &Range of dates", DayPrintChoice::Range},
        {cmdNeverMind, "cmdNeverMind", "&Cancel Print", DayPrintChoice::Nothing},
    };
    int top = 240;
    for (const auto& b : buttons) {
        b.button = dialogButton(this, QLatin1String(b.name), QLatin1String(b.caption));
        place(b.button, 240, top, 2055, 855);
        // The step is the button height of 855 plus a gap of 120: the tops are 240, 1215, 2190 and
        // 3165.
        top += 975;
        // Copied because the lambda outlives the local table.
        const DayPrintChoice choice = b.choice;
        connect(b.button, &QPushButton::clicked, this, [this, choice] { pick(choice); });
    }
    makeCancelButton(this, cmdNeverMind);
    qd::setTabOrder({cmdDetailed, cmdQuickPrint, cmdDateRange, cmdNeverMind});
    cmdDetailed->setFocus(Qt::OtherFocusReason);
    centreOnScreen(this);
}

DayPrintChoice frmPrint::choose(QWidget* owner)
{
    return platform::modalResult(
        new frmPrint(owner), [](frmPrint& window) { return window.choice_; }, DayPrintChoice::Nothing);
}

void frmPrint::pick(DayPrintChoice choice)
{
    // Both records are made before close(), since the window is deleted on closing.
    choice_ = choice;
    vars().PrintChoice = printChoiceValue(choice);
    close();
}

}  // namespace qd::printing
