#include "startup/frmSplash.h"

#include "dayview/DayViewWarmUp.h"
#include "shared/Pictures.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"
#include "startup/StartupSequence.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QTimer>

namespace qd::startup {
namespace {

const QColor SplashBack{192, 192, 255};

QLabel* label(QWidget* parent, const char* name, const QString& text, const QFont& font)
{
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(QLatin1String(name));
    widget->setFont(font);
    widget->setAlignment(Qt::AlignCenter);
    return widget;
}

QLabel* picture(QWidget* parent, const QString& name, const char* resource)
{
    auto* widget = new QLabel(parent);
    widget->setObjectName(name);
    widget->setPixmap(QPixmap(QLatin1String(resource)));
    widget->setAlignment(Qt::AlignCenter);
    return widget;
}

}  // namespace

frmSplash::frmSplash(const QString& databaseLocation, bool locationRefused)
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint), locationRefused_(locationRefused)
{
    // The 1.5 s run from the splash's first moment: building and showing it
    // take their time within them, not before them.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1500);
    Timer1->setSingleShot(true);
    // Exactly 1.5 s: a coarse timer may fire up to 75 ms early or late.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        runStartupSequence(*this);
    });
    Timer1->start();

    // State of one run of the program on one calendar: set afresh whenever
    // the splash comes up, also when the user switches to another file.
    vars().WeekShowsAppointments = true;
    vars().WeekGoToPending = false;
    vars().LastRemindedSlot = -1;

    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(pictures::computerIcon());
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setBackColour(this, SplashBack);
    setFixedSize(pxSize(5505, 2685));

    imgLogo[0] = picture(this, QStringLiteral("imgLogo_0"), ":/pictures/splash-logo.png");
    place(imgLogo[0], 180, 960, 960, 960);
    Image1 = picture(this, QStringLiteral("Image1"), ":/pictures/splash-clock.png");
    place(Image1, 4365, 960, 960, 960);

    lblCompanyProduct = label(this, "lblCompanyProduct", QStringLiteral("Harlowen"), designFont(QStringLiteral("Arial"), 18, true));
    place(lblCompanyProduct, 1200, 360, 3105, 480);
    lblProductName = label(this, "lblProductName", QStringLiteral("Quillday"), designFont(QStringLiteral("Verdana"), 26.25, true));
    place(lblProductName, 1200, 900, 3105, 735);
    lblVersion = label(this, "lblVersion", versionText(), designFont(QStringLiteral("Arial"), 12, true));
    place(lblVersion, 1200, 1800, 3105, 375);

    lblstrDBLocation = named<QLabel>(this, QStringLiteral("lblstrDBLocation"));
    lblstrDBLocation->setText(databaseLocation);
    place(lblstrDBLocation, 180, 2280, 5145, 285);
    lblstrDBLocation->hide();

    centreOnScreen(this);
}

frmSplash* frmSplash::open(const QString& databaseLocation, bool locationRefused)
{
    auto* splash = new frmSplash(databaseLocation, locationRefused);
    splash->show();
    return splash;
}

// Once the splash is on screen, its wait fetches what the day view will
// need, so the main window comes up without that pause.
void frmSplash::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (painted_)
        return;
    painted_ = true;
    QTimer::singleShot(0, this, [] { dayview::prepareDayViewLook(); });
}

QString frmSplash::versionText()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(QUILLDAY_VERSION_MAJOR)
        .arg(QUILLDAY_VERSION_MINOR)
        .arg(QUILLDAY_VERSION_REVISION);
}

void frmSplash::endProgram()
{
    if (isVisible())
        close();
    emit programEnded();
    QCoreApplication::quit();
}

}  // namespace qd::startup
