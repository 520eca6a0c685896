// The Qt message box, input box and file dialogs as a person meets them:
// the real modal dialogs are shown, read and answered through their buttons
// as soon as they are on screen.
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtFileDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <bit>
#include <functional>
#include <optional>

using namespace qd::platform;

namespace qd::platform {

// Readable names in failure messages.
char* toString(Answer answer)
{
    // QtTest finds this overload by argument-dependent lookup, which is why it sits in the
    // namespace of Answer. It frees the returned text with delete[], so each case hands out a
    // fresh qstrdup copy and not a literal.
    switch (answer) {
    case Answer::OK: return qstrdup("OK");
    case Answer::Cancel: return qstrdup("Cancel");
    case Answer::Yes: return qstrdup("Yes");
    case Answer::No: return qstrdup("No");
    }
    // Reached only by a value outside the four enumerators. The switch has no default, so a
    // compiler can still warn when a new enumerator is not handled.
    return qstrdup("?");
}

}  // namespace qd::platform

namespace {

// The ways to leave a message box without pressing one of its buttons.
enum class Close { Escape, CloseBox };
// Chooses the call that run makes, and with it the accept mode and the accept button the tests
// expect.
enum class FileDialogKind { Open, Save };

// Acts on the modal dialog of type D that the code under test shows next,
// from inside its event loop. The action only reads and presses; the test
// compares afterwards, so a failed check cannot leave the dialog open. When
// some other window is modal instead it is closed, and `seen` stays false.
template <class D>
class OnNextDialog {
public:
    // Create this before the call that shows the dialog. That call blocks in its own event loop,
    // and the zero timer set here fires inside that loop. It fires once, so each object handles
    // one dialog. The action usually captures the test's locals by reference, so they must be
    // declared before this object and outlive the call.
    explicit OnNextDialog(std::function<void(D&)> act)
    {
        // With context_ as the receiver, Qt cancels the timer when this object is destroyed, so
        // the captured this cannot dangle. The action is captured by value because the
        // constructor's parameter is gone by the time the timer fires.
        QTimer::singleShot(0, &context_, [this, act] {
            // Null when no modal window is up. Then neither branch runs and seen stays false.
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<D*>(modal)) {
                // Set before the action runs, so an action that returns early still counts as
                // having met its dialog.
                seen = true;
                act(*dialog);
            } else if (modal) {
                // Closing the unexpected window ends its event loop, so the test goes on to fail
                // on seen and does not hang.
                modal->close();
            }
        });
    }
    bool seen = false;

private:
    QObject context_;  // drops the action if nothing was shown
};

// Blocks until the dialog is closed, so an OnNextDialog must already be waiting. Each call uses a
// new QtFileDialogs, so no state in that object carries over from one row to the next.
QString run(FileDialogKind kind, const FileDialogRequest& request)
{
    QtFileDialogs dialogs;
    return kind == FileDialogKind::Open ? dialogs.open(request) : dialogs.save(request);
}

// Looks up the name field by the object name that Qt's own file dialog gives it. The result is
// null when the dialog has no such child, so callers check it before use.
QLineEdit* fileNameEdit(QFileDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

}  // namespace

// Each test arms an OnNextDialog, makes the blocking call, and compares what the action recorded
// once the call has returned. QtTest runs initTestCase first, then the tests in the order declared
// here, each once per row of the slot with the same name plus _data.
class QtDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void messageShowsItsButtonsAndAnswersThePressedOne_data();
    void messageShowsItsButtonsAndAnswersThePressedOne();
    void messageClosedWithoutAButton_data();
    void messageClosedWithoutAButton();
    void messageShowsTitleIconAndPlainText_data();
    void messageShowsTitleIconAndPlainText();

    void inputReturnsTheTypedTextOrNothing_data();
    void inputReturnsTheTypedTextOrNothing();

    void fileDialogIsSetUpFromTheRequest_data();
    void fileDialogIsSetUpFromTheRequest();
    void fileDialogCancelReturnsThePresetUnchanged_data();
    void fileDialogCancelReturnsThePresetUnchanged();
    void fileDialogReturnsTheChosenFullPath_data();
    void fileDialogReturnsTheChosenFullPath();

private:
    QTemporaryDir folder_;
    QString folderPath_;  // canonical, as the file dialog reports folders
};

void QtDialogsTest::initTestCase()
{
    // The Qt file dialog keeps its last folder in the user's settings.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(folder_.isValid());
    // The canonical path resolves symbolic links. Without it a temporary folder reached through a
    // link would differ from the path the dialog reports, and the folder comparisons would fail.
    // The result is empty for a path that does not exist, so the folder is checked first.
    folderPath_ = QFileInfo(folder_.path()).canonicalFilePath();
    // An empty file is enough, since the dialogs only look at names. Opening it for writing
    // creates it, and the QFile destructor closes it. The row that opens an existing file depends
    // on it.
    QFile existing(QDir(folderPath_).filePath(QStringLiteral("Existing.mdb")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
}

// Each button of each of the four sets is pressed once, which makes eight rows.
void QtDialogsTest::messageShowsItsButtonsAndAnswersThePressedOne_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<QMessageBox::StandardButtons>("shown");
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<Answer>("answer");

    const QMessageBox::StandardButtons okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
    const QMessageBox::StandardButtons yesNoCancel = yesNo | QMessageBox::Cancel;
    // QtTest requires the streamed type to match the column exactly. A lone QMessageBox::Ok is a
    // StandardButton, so it is converted to the flags type here. The combined sets above already
    // have that type.
    QTest::newRow("OK: OK") << Buttons::OK << QMessageBox::StandardButtons(QMessageBox::Ok) << QMessageBox::Ok
                            << Answer::OK;
    QTest::newRow("OKCancel: OK") << Buttons::OKCancel << okCancel << QMessageBox::Ok << Answer::OK;
    QTest::newRow("OKCancel: Cancel") << Buttons::OKCancel << okCancel << QMessageBox::Cancel << Answer::Cancel;
    QTest::newRow("YesNo: Yes") << Buttons::YesNo << yesNo << QMessageBox::Yes << Answer::Yes;
    QTest::newRow("YesNo: No") << Buttons::YesNo << yesNo << QMessageBox::No << Answer::No;
    QTest::newRow("YesNoCancel: Yes") << Buttons::YesNoCancel << yesNoCancel << QMessageBox::Yes << Answer::Yes;
    QTest::newRow("YesNoCancel: No") << Buttons::YesNoCancel << yesNoCancel << QMessageBox::No << Answer::No;
    QTest::newRow("YesNoCancel: Cancel") << Buttons::YesNoCancel << yesNoCancel << QMessageBox::Cancel
                                         << Answer::Cancel;
}

void QtDialogsTest::messageShowsItsButtonsAndAnswersThePressedOne()
{
    QFETCH(Buttons, buttons);
    QFETCH(QMessageBox::StandardButtons, shown);
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(Answer, answer);

    QMessageBox::StandardButtons seenButtons;
    qsizetype buttonCount = 0;
    bool pressed = false;
    // Reads the whole set of buttons before pressing one, since the click ends the box. If the
    // wanted button is missing, the box is closed instead, so the call returns and pressed stays
    // false.
    OnNextDialog<QMessageBox> person([&](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons())
            seenButtons |= box.standardButton(button);
        buttonCount = box.buttons().size();
        if (QAbstractButton* button = box.button(press)) {
            pressed = true;
            button->click();
        } else {
            box.close();
        }
    });
    const Answer given = QtDialogs().message(QStringLiteral("Save the changes?"), QStringLiteral("Quillday"), buttons,
                                             Icon::None);
    QVERIFY(person.seen);
    QCOMPARE(seenButtons, shown);
    // The flags alone would miss an extra button: standardButton gives NoButton, which is zero,
    // for a custom one and adds no bit. Each standard button is one bit, so Yes, No and Cancel
    // give a popcount of 3, while a box with a fourth, custom button would count 4.
    QCOMPARE(buttonCount, qsizetype(std::popcount(uint(shown.toInt()))));
    QVERIFY(pressed);
    QCOMPARE(given, answer);
}

// Leaving the box counts as Cancel where there is a Cancel button and as No in a Yes/No box. A box
// with only OK has no other answer to give.
void QtDialogsTest::messageClosedWithoutAButton_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<Close>("close");
    QTest::addColumn<Answer>("answer");

    for (const auto& [how, name] : {std::pair{Close::Escape, "Esc"}, std::pair{Close::CloseBox, "close box"}}) {
        QTest::addRow("OK, %s", name) << Buttons::OK << how << Answer::OK;
        QTest::addRow("OKCancel, %s", name) << Buttons::OKCancel << how << Answer::Cancel;
        QTest::addRow("YesNo, %s", name) << Buttons::YesNo << how << Answer::No;
        QTest::addRow("YesNoCancel, %s", name) << Buttons::YesNoCancel << how << Answer::Cancel;
    }
}

void QtDialogsTest::messageClosedWithoutAButton()
{
    QFETCH(Buttons, buttons);
    QFETCH(Close, close);
    QFETCH(Answer, answer);

    bool stillOpen = false;
    // Both ways go through the window and not through a button, so the answer depends on what the
    // box does when it is dismissed.
    OnNextDialog<QMessageBox> person([&](QMessageBox& box) {
        if (close == Close::Escape)
            QTest::keyClick(&box, Qt::Key_Escape);
        else
            box.close();
        // A box that refuses to close would otherwise wait for ever.
        stillOpen = box.isVisible();
        // Clicking any button ends the call. The answer it produces means nothing, which is why
        // stillOpen is checked before the answer is compared.
        if (stillOpen)
            box.buttons().constFirst()->click();
    });
    const Answer given = QtDialogs().message(QStringLiteral("Delete this entry?"), QStringLiteral("Quillday"),
                                             buttons, Icon::None);
    QVERIFY(person.seen);
    QVERIFY(!stillOpen);
    QCOMPARE(given, answer);
}

void QtDialogsTest::messageShowsTitleIconAndPlainText_data()
{
    QTest::addColumn<Icon>("icon");
    QTest::addColumn<QMessageBox::Icon>("shownIcon");

    QTest::newRow("no icon") << Icon::None << QMessageBox::NoIcon;
    QTest::newRow("exclamation") << Icon::Exclamation << QMessageBox::Warning;
}

void QtDialogsTest::messageShowsTitleIconAndPlainText()
{
    QFETCH(Icon, icon);
    QFETCH(QMessageBox::Icon, shownIcon);

    // Entry titles and file names reach the box as they were typed.
    const QString text = QStringLiteral("<b>Dentist</b> & <i>x</i> < 5");
    QString title;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    bool iconPicture = false;
    QString labelText;
    // Starts at a value other than the expected one, so a text label that is not found fails the
    // test. The empty labelText does the same.
    Qt::TextFormat labelFormat = Qt::AutoText;
    OnNextDialog<QMessageBox> person([&](QMessageBox& box) {
        title = box.windowTitle();
        seenIcon = box.icon();
        // Both labels are found by the object names Qt gives them inside QMessageBox. A missing
        // icon label and an empty pixmap both count as no picture.
        const auto* iconLabel = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        iconPicture = iconLabel && !iconLabel->pixmap().isNull();
        if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            labelText = label->text();
            labelFormat = label->textFormat();
        }
        box.button(QMessageBox::Ok)->click();
    });
    QtDialogs().message(text, QStringLiteral("Quillday Reminder"), Buttons::OK, icon);
    QVERIFY(person.seen);
    QCOMPARE(title, QStringLiteral("Quillday Reminder"));
    QCOMPARE(seenIcon, shownIcon);
    // The icon property and the picture on screen are checked separately: the exclamation row
    // needs a real pixmap, the other row none.
    QCOMPARE(iconPicture, icon == Icon::Exclamation);
    QCOMPARE(labelText, text);
    // The text comparison is not enough by itself, because QLabel::text returns the string as it
    // was set, whatever the format. Under AutoText the same string would be taken for rich text
    // and the tags would vanish on screen.
    QCOMPARE(labelFormat, Qt::PlainText);
}

// Two optionals with different meanings. In typed, nothing means the field is not touched; in
// result, nothing means the dialog was cancelled. An empty string in either is a real value: the
// field was cleared, or OK was pressed on an empty field.
void QtDialogsTest::inputReturnsTheTypedTextOrNothing_data()
{
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<std::optional<QString>>("typed");  // nothing: the default is left as it is
    QTest::addColumn<QDialogButtonBox::StandardButton>("press");  // NoButton: Esc
    QTest::addColumn<std::optional<QString>>("result");

    const std::optional<QString> untouched;
    QTest::newRow("OK, typed") << QStringLiteral("Quillday") << std::optional<QString>(QStringLiteral("My Name"))
                               << QDialogButtonBox::Ok << std::optional<QString>(QStringLiteral("My Name"));
    QTest::newRow("OK, default kept") << QStringLiteral("Quillday") << untouched << QDialogButtonBox::Ok
                                      << std::optional<QString>(QStringLiteral("Quillday"));
    // An optional holding an empty string, unlike untouched: the action clears the default and
    // types nothing, and OK must then return an empty text, not the default and not nothing.
    QTest::newRow("OK, emptied") << QStringLiteral("Quillday") << std::optional<QString>(QString())
                                 << QDialogButtonBox::Ok << std::optional<QString>(QString());
    QTest::newRow("OK, no default") << QString() << untouched << QDialogButtonBox::Ok
                                    << std::optional<QString>(QString());
    QTest::newRow("Cancel, typed") << QStringLiteral("Quillday") << std::optional<QString>(QStringLiteral("My Name"))
                                   << QDialogButtonBox::Cancel << std::optional<QString>();
    QTest::newRow("Esc") << QStringLiteral("Quillday") << untouched << QDialogButtonBox::NoButton
                         << std::optional<QString>();
}

void QtDialogsTest::inputReturnsTheTypedTextOrNothing()
{
    QFETCH(QString, defaultText);
    QFETCH(std::optional<QString>, typed);
    QFETCH(QDialogButtonBox::StandardButton, press);
    QFETCH(std::optional<QString>, result);

    QString title;
    QString prompt;
    QString preset;
    bool pressed = false;
    OnNextDialog<QInputDialog> person([&](QInputDialog& dialog) {
        title = dialog.windowTitle();
        prompt = dialog.labelText();
        auto* edit = dialog.findChild<QLineEdit*>();
        // Rejecting lets the call return. The row with no default would still match the empty
        // preset, so it is pressed, left false, that makes the test fail.
        if (!edit) {
            dialog.reject();
            return;
        }
        // Must be read before any typing replaces it.
        preset = edit->text();
        // Tests whether typed holds a value, not whether the text is empty. The Backspace removes
        // the selected default. Without it the emptied row would keep "Quillday", since keyClicks
        // sends nothing for an empty string.
        if (typed) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, *typed);
        }
        if (press == QDialogButtonBox::NoButton) {
            QTest::keyClick(edit, Qt::Key_Escape);
            pressed = true;
        } else if (auto* box = dialog.findChild<QDialogButtonBox*>(); box && box->button(press)) {
            box->button(press)->click();
            pressed = true;
        }
        // Guards against a dialog that is still open after the answer, for instance when the
        // wanted button was not found, so the blocking call always gets to return.
        if (dialog.isVisible())
            dialog.reject();
    });
    const std::optional<QString> given =
        QtDialogs().input(QStringLiteral("Please enter your name:"), QStringLiteral("Quillday"), defaultText);
    QVERIFY(person.seen);
    QCOMPARE(title, QStringLiteral("Quillday"));
    QCOMPARE(prompt, QStringLiteral("Please enter your name:"));
    QCOMPARE(preset, defaultText);
    QVERIFY(pressed);
    // Comparing optionals keeps cancelled apart from empty: nothing never equals an optional
    // holding an empty string. A null and an empty QString do compare equal, so the two need not
    // be told apart here.
    QCOMPARE(given, result);
}

// FileMustExist turns an open dialog's mode from AnyFile into ExistingFile. OverwritePrompt
// decides whether a save dialog asks first.
void QtDialogsTest::fileDialogIsSetUpFromTheRequest_data()
{
    QTest::addColumn<FileDialogKind>("kind");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("nameFilters");
    QTest::addColumn<QFileDialog::FileMode>("fileMode");
    QTest::addColumn<bool>("confirmOverwrite");  // only a save asks before replacing a file

    // The request's filter alternates description and pattern, separated by bars. Only the
    // descriptions become name filters, as they already carry the pattern in brackets. The
    // two-filter row splits into four parts and so yields two filters.
    const QString mdb = QStringLiteral("Database files (*.mdb)|*.mdb");
    const QStringList mdbOnly{QStringLiteral("Database files (*.mdb)")};
    using namespace fileflags;
    QTest::newRow("open, must exist") << FileDialogKind::Open << (FileMustExist | HideReadOnly) << mdb << mdbOnly
                                      << QFileDialog::ExistingFile << false;
    QTest::newRow("open, any name") << FileDialogKind::Open << HideReadOnly << mdb << mdbOnly << QFileDialog::AnyFile
                                    << false;
    QTest::newRow("save, ask before replacing") << FileDialogKind::Save << (OverwritePrompt | HideReadOnly) << mdb
                                                << mdbOnly << QFileDialog::AnyFile << true;
    QTest::newRow("save, replace silently") << FileDialogKind::Save << HideReadOnly << mdb << mdbOnly
                                            << QFileDialog::AnyFile << false;
    QTest::newRow("two filters") << FileDialogKind::Open << FileMustExist
                                 << QStringLiteral("Database files (*.mdb)|*.mdb|All files (*.*)|*.*")
                                 << QStringList{QStringLiteral("Database files (*.mdb)"),
                                                QStringLiteral("All files (*.*)")}
                                 << QFileDialog::ExistingFile << false;
}

void QtDialogsTest::fileDialogIsSetUpFromTheRequest()
{
    QFETCH(FileDialogKind, kind);
    QFETCH(int, flags);
    QFETCH(QString, filter);
    QFETCH(QStringList, nameFilters);
    QFETCH(QFileDialog::FileMode, fileMode);
    QFETCH(bool, confirmOverwrite);

    const FileDialogRequest request{QStringLiteral("Locate Quillday Database"), flags, folderPath_,
                                    QStringLiteral(".mdb"), QStringLiteral("Quillday.mdb"), filter};
    QString title;
    QStringList seenFilters;
    QString folder;
    QString shownName;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode seenFileMode = QFileDialog::AnyFile;
    bool seenConfirmOverwrite = false;
    QString suffix;
    // Records the settings and then rejects, so no file is chosen. The value that run returns is
    // ignored here.
    OnNextDialog<QFileDialog> person([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        seenFilters = dialog.nameFilters();
        folder = dialog.directory().path();
        if (QLineEdit* edit = fileNameEdit(dialog))
            shownName = edit->text();
        acceptMode = dialog.acceptMode();
        seenFileMode = dialog.fileMode();
        // Qt's option is the negative one, so it is turned round: the option being unset means the
        // dialog asks.
        seenConfirmOverwrite = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
        suffix = dialog.defaultSuffix();
        dialog.reject();
    });
    run(kind, request);
    QVERIFY(person.seen);
    QCOMPARE(title, request.title);
    QCOMPARE(seenFilters, nameFilters);
    QCOMPARE(folder, folderPath_);
    QCOMPARE(shownName, request.fileName);
    QCOMPARE(acceptMode, kind == FileDialogKind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    QCOMPARE(seenFileMode, fileMode);
    // The open rows carry false in this column only to fill it, and the value is not compared for
    // them.
    if (kind == FileDialogKind::Save)
        QCOMPARE(seenConfirmOverwrite, confirmOverwrite);
    // The request gives ".mdb" with its dot, while QFileDialog keeps the default suffix without
    // one.
    QCOMPARE(suffix, QStringLiteral("mdb"));
}

// The presets would show any tidying up. Cleaning "sub/../Odd Name.MDB" would give "Odd Name.MDB",
// and making "Quillday.mdb" absolute would put the folder in front. The absolute path names a
// folder that is not there. Five presets with Cancel and one with Esc, for both kinds, make twelve
// rows.
void QtDialogsTest::fileDialogCancelReturnsThePresetUnchanged_data()
{
    QTest::addColumn<FileDialogKind>("kind");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("escape");  // else the Cancel button

    for (const auto& [kind, name] : {std::pair{FileDialogKind::Open, "open"}, std::pair{FileDialogKind::Save, "save"}}) {
        QTest::addRow("%s, name", name) << kind << QStringLiteral("Quillday.mdb") << false;
        QTest::addRow("%s, empty", name) << kind << QString() << false;
        QTest::addRow("%s, an existing file", name) << kind << QStringLiteral("Existing.mdb") << false;
        QTest::addRow("%s, relative path", name) << kind << QStringLiteral("sub/../Odd Name.MDB") << false;
        QTest::addRow("%s, absolute path", name) << kind << QStringLiteral("/no/such/folder/Quillday.mdb") << false;
        QTest::addRow("%s, Esc", name) << kind << QStringLiteral("Quillday.mdb") << true;
    }
}

void QtDialogsTest::fileDialogCancelReturnsThePresetUnchanged()
{
    QFETCH(FileDialogKind, kind);
    QFETCH(QString, preset);
    QFETCH(bool, escape);

    // Both kinds get both flags, so cancelling must work the same whichever of them applies to the
    // dialog.
    const FileDialogRequest request{QStringLiteral("Open"), fileflags::FileMustExist | fileflags::OverwritePrompt,
                                    folderPath_, QStringLiteral(".mdb"), preset,
                                    QStringLiteral("Database files (*.mdb)|*.mdb")};
    bool pressed = false;
    OnNextDialog<QFileDialog> person([&](QFileDialog& dialog) {
        if (escape) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            pressed = true;
        } else if (auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                   box && box->button(QDialogButtonBox::Cancel)) {
            box->button(QDialogButtonBox::Cancel)->click();
            pressed = true;
        }
        if (dialog.isVisible())
            dialog.reject();
    });
    const QString given = run(kind, request);
    QVERIFY(person.seen);
    QVERIFY(pressed);
    // A cancelled dialog gives back the preset string itself, which is empty only when the preset
    // was.
    QCOMPARE(given, preset);
}

// The last row types "Backup" and expects "Backup.mdb", so the request's extension has to be added
// to a name without one. The test creates no Backup.mdb, so the overwrite question has nothing to
// ask about in the save rows.
void QtDialogsTest::fileDialogReturnsTheChosenFullPath_data()
{
    QTest::addColumn<FileDialogKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");  // in the folder

    QTest::newRow("open an existing file") << FileDialogKind::Open << QStringLiteral("Existing.mdb")
                                           << QStringLiteral("Existing.mdb");
    QTest::newRow("save as a new name") << FileDialogKind::Save << QStringLiteral("Backup.mdb")
                                        << QStringLiteral("Backup.mdb");
    QTest::newRow("save, the extension added") << FileDialogKind::Save << QStringLiteral("Backup")
                                               << QStringLiteral("Backup.mdb");
}

void QtDialogsTest::fileDialogReturnsTheChosenFullPath()
{
    QFETCH(FileDialogKind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);

    const FileDialogRequest request{QStringLiteral("Choose"), fileflags::FileMustExist | fileflags::OverwritePrompt,
                                    folderPath_, QStringLiteral(".mdb"), QStringLiteral("Quillday.mdb"),
                                    QStringLiteral("Database files (*.mdb)|*.mdb")};
    bool pressed = false;
    OnNextDialog<QFileDialog> person([&](QFileDialog& dialog) {
        QLineEdit* edit = fileNameEdit(dialog);
        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        // The accept button is a different standard button in each kind of dialog, and the lookup
        // gives null if the box does not have it.
        QPushButton* accept =
            box ? box->button(kind == FileDialogKind::Open ? QDialogButtonBox::Open : QDialogButtonBox::Save) : nullptr;
        if (edit && accept) {
            // Replaces the preset "Quillday.mdb" in one step, so nothing of it is left in front of
            // the typed name.
            edit->setText(typed);
            // Read before the click, because clicking a disabled button does nothing. A name the
            // dialog does not accept then shows up as pressed being false.
            pressed = accept->isEnabled();
            accept->click();
        }
        if (dialog.isVisible())
            dialog.reject();
    });
    const QString given = run(kind, request);
    QVERIFY(person.seen);
    QVERIFY(pressed);
    // The result is the full path, not the name as typed: typing "Backup" must give folderPath_, a
    // slash and "Backup.mdb".
    QCOMPARE(given, QDir(folderPath_).filePath(chosen));
}

// With Qt Widgets in the build this creates a QApplication, which the dialogs need, before it runs
// the test slots.
QTEST_MAIN(QtDialogsTest)
#include "tst_qtdialogs.moc"
