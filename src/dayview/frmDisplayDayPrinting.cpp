// The day view's two prints: the detailed listing of the shown date and the
// picture of the view.
#include "dayview/frmDisplayDay.h"

#include "calendar/StoreRefusal.h"
#include "platform/Services.h"
#include "printing/DayListing.h"
#include "printing/PrintFailure.h"
#include "shared/ClickableLabel.h"
#include "shared/Colours.h"
#include "shared/ProgramVariables.h"
#include "shared/WidgetLook.h"
#include "store/Queries.h"
#include "store/RowAccess.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <vector>

namespace qd::dayview {
namespace {

const QColor PrintedShapeFill{192, 192, 255};
constexpr double PrintedSmallFontSize = 7;

// The view made printer-friendly for as long as this lives. Every control
// it touches gets back its own palette, font and visibility, and the clock
// runs again if it ran, however the printing went.
class PrintFriendlyLook {
public:
    // The clock's state and the title text are read in the initialiser list, before the body stops
    // the one and replaces the other. Read any later, they would hold the print's values and the
    // destructor would restore those.
    PrintFriendlyLook(frmDisplayDay& view, const QString& userName)
        : view_(view), clockRan_(view.Timer1->isActive()), titleText_(view.lblQuilldayLabel->text())
    {
        view.Timer1->stop();
        for (int i = 0; i < store::AppointmentSlots; ++i) {
            whiten(view.lblAppt[i]);
            whiten(view.lblApptTime[i]);
            shrink(view.lblApptTime[i]);
        }
        for (int r = 0; r < store::ToDoRows; ++r) {
            whiten(view.lblToDoText[r]);
            shrink(view.lblProjectNumber[r]);
        }
        // The headers also turn black. Because whiten has already kept the palette, the old text
        // colour comes back together with the old background.
        for (QLabel* header : {view.lblAppointmentsFor, view.lblToDoListFor}) {
            whiten(header);
            setTextColour(header, colours::vbBlack);
        }
        // Each button is kept before it is hidden, since its visibility is part of the record. In
        // the other order the destructor would find it recorded as hidden and leave it so.
        for (QWidget* button : buttons()) {
            keep(button);
            button->hide();
        }
        // A kept record holds no text, so this label's wording travels separately in titleText_,
        // while its visibility is restored from the record like any other.
        keep(view.lblQuilldayLabel);
        view.lblQuilldayLabel->setText(QStringLiteral("Quillday\n") + userName);
        view.lblQuilldayLabel->show();
        keep(view.Shape2);
        setBackColour(view.Shape2, PrintedShapeFill);
    }

    // Palette and font are set again only where they differ, so a control that was merely hidden
    // is not given a palette or font of its own. The clock starts last, once the controls look as
    // before.
    ~PrintFriendlyLook()
    {
        for (const Kept& kept : kept_) {
            if (kept.widget->palette() != kept.palette)
                kept.widget->setPalette(kept.palette);
            kept.widget->setAutoFillBackground(kept.autoFill);
            if (kept.widget->font() != kept.font)
                kept.widget->setFont(kept.font);
            kept.widget->setVisible(kept.visible);
        }
        view_.lblQuilldayLabel->setText(titleText_);
        if (clockRan_)
            view_.Timer1->start();
    }

    // A copy would carry the same records and restore the view a second time at its own end, so
    // copying is ruled out.
    PrintFriendlyLook(const PrintFriendlyLook&) = delete;
    PrintFriendlyLook& operator=(const PrintFriendlyLook&) = delete;

private:
    struct Kept {
        QWidget* widget;
        QPalette palette;
        // Whether a widget fills its background is a widget attribute outside the palette, so it
        // needs its own field.
        bool autoFill;
        QFont font;
        bool visible;
    };

    std::vector<QWidget*> buttons() const
    {
        return {view_.cmdPrevious, view_.cmdMonth, view_.cmdNext, view_.cmdPrint,
                view_.cmdFile,     view_.Command1, view_.cmdHelp, view_.cmdWeekAtaGlance};
    }

    // Remembered once, before the first change.
    void keep(QWidget* widget)
    {
        // The first record must win. A time label passes through whiten and then shrink; a second
        // record would already hold the white palette and, restored after the first, would leave
        // the label white.
        for (const Kept& kept : kept_)
            if (kept.widget == widget)
                return;
        // isVisibleTo asks whether the control would show if the view did. Plain isVisible is
        // false for every control while the view itself is hidden, and the destructor would then
        // hide them all for good.
        kept_.push_back({widget, widget->palette(), widget->autoFillBackground(), widget->font(),
                         widget->isVisibleTo(&view_)});
    }

    void whiten(QWidget* widget)
    {
        keep(widget);
        setBackColour(widget, colours::vbWhite);
    }

    void shrink(QWidget* widget)
    {
        keep(widget);
        QFont font = widget->font();
        font.setPointSizeF(PrintedSmallFontSize);
        widget->setFont(font);
    }

    frmDisplayDay& view_;
    bool clockRan_;
    QString titleText_;
    std::vector<Kept> kept_;
};

// Lines the to-do list will take, as the rows show it: three for an item
// with details, one for any other.
int toDoLinesEstimate(const store::ToDoRowList& rows)
{
    // Two items with details and one without give 3 + 3 + 1 = 7 lines; free rows add nothing.
    int lines = 0;
    for (const store::ToDoRow& row : rows)
        if (!row.isFree())
            lines += row.details ? 3 : 1;
    return lines;
}

}  // namespace

void frmDisplayDay::PrintDayDetail()
{
    // Read afresh into rows of its own: the view's recordsets and rows stay as they are.
    std::vector<store::Appointment> appointments;
    std::vector<store::ToDoItem> toDos;
    const auto read = [&] {
        // Both reads share one lambda, so a failure in either ends the print with a single message
        // and no half-filled listing is printed.
        appointments = store::selectRows(calendar_.file(), store::queries::appointmentsOnDay(vars().DisplayDate));
        toDos = store::selectRows(calendar_.file(), store::queries::toDosOnDay(vars().DisplayDate));
    };
    if (!calendar::tryOrTell(read,
                             QStringLiteral("The entries of this date could not be read from the calendar file:\n"),
                             QStringLiteral("Unable")))
        return;
    if (appointments.empty() && toDos.empty()) {
        platform::dialogs().message(QStringLiteral("Nothing to Print!"), QStringLiteral("Unable"));
        return;
    }
    // The entries come fresh from the file, but the line estimate comes from the rows the view
    // holds, so the two can differ if the file changed since the day was shown.
    printing::tellIfNotPrinted(printing::PrintDayListing(platform::printer(), userName(), appointments, toDos,
                                                         toDoLinesEstimate(model_.rows().toDoRows)),
                               QStringLiteral("listing of this date"));
}

void frmDisplayDay::PrintDayImage()
{
    bool printed = false;
    {
        // The inner block sets how long the printed look lasts: the picture is grabbed while it
        // holds, and the view is itself again before a failure message appears.
        const PrintFriendlyLook look(*this, userName());
        printed = platform::printer().printImage(grab().toImage());
    }
    if (!printed)
        platform::dialogs().message(QStringLiteral("The form can't be printed"), QStringLiteral("Unable"));
}

}  // namespace qd::dayview
