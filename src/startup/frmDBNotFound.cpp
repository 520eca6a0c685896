/*
 * Shows three choice buttons in a modal window and passes the answer back through a shared
 * variable. A click stores the button's number in vars().DbNotFoundChoice and closes the window,
 * which lets ask() return to a caller that then reads the variable.
 */
#include "startup/frmDBNotFound.h"

#include "platform/Services.h"
#include "shared/CancelKey.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"
#include "shared/WrappingButton.h"

#include <QLabel>
#include <QPushButton>

namespace qd::startup {
namespace {

QPushButton* choiceButton(QWidget* parent, const char* name, const QString& caption, Byte choice)
{
    auto* button = new WrappingButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // The number is stored before close(), because closing is what ends the modal wait in ask().
    // With parent as context, the connection ends with the window.
    QObject::connect(button, &QPushButton::clicked, parent, [parent, choice] {
        vars().DbNotFoundChoice = choice;
        parent->close();
    });
    return button;
}

}  // namespace

frmDBNotFound::frmDBNotFound(QWidget* owner, bool fileRefused)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDBNotFound"));
    // The window deletes itself after closing, so ask() neither deletes it nor may touch it once
    // the modal call is back.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Database not found"));
    setFixedSize(pxSize(4680, 3855));

    // The flag changes this wording alone; the three choices stay the same.
    Label1 = new QLabel(fileRefused
                            ? QStringLiteral("The database file \"Quillday.mdb\" could not be used.  ")
                            : QStringLiteral("The database file \"Quillday.mdb\" was not found where expected.  "),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    place(Label1, 240, 180, 4200, 495);

    Label2 = new QLabel(QStringLiteral("Please select from the following choices:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    place(Label2, 240, 795, 4200, 255);

    // The last argument must stay equal to Locate in LocateDatabase.cpp, as the 1 below must to
    // Restore.
    cmdLocate = choiceButton(this, "cmdLocate",
                             QStringLiteral("&Locate a Quillday datatbase file but leave it where it is."), 2);
    // The buttons are stacked 120 apart: 1170 + 615 + 120 = 1905 for the second, 1905 + 855 + 120
    // = 2880 for the third. A taller caption means moving those below it.
    place(cmdLocate, 240, 1170, 4200, 615);
    cmdRestore = choiceButton(this, "cmdRestore",
                              QStringLiteral("&Restore a Back Up copy of a Quillday database file from a back-up "
                                             "location to a permanent location."),
                              1);
    place(cmdRestore, 240, 1905, 4200, 855);
    cmdQuit = choiceButton(this, "cmdQuit", QStringLiteral("&Quit Program"), 3);
    place(cmdQuit, 240, 2880, 4200, 495);

    // Quit serves as the cancel button because its click stores 3, whereas the close box stores
    // nothing.
    makeCancelButton(this, cmdQuit);
    centreOnScreen(this);
}

void frmDBNotFound::ask(QWidget* owner, bool fileRefused)
{
    auto* window = new frmDBNotFound(owner, fileRefused);
    platform::showModal(*window);
}

}  // namespace qd::startup
