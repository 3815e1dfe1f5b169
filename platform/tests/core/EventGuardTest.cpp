/*
 * Tests the error guard. Guarded runs a callable, shows any thrown error through the box set by
 * SetErrorBox, and returns false. GuardedApplication catches errors escaping event handlers,
 * whether the events are sent directly or posted. The fixture routes the box into m_shown for each
 * test and clears it afterwards. ShowPlainBox is checked by answering its modal box from a timer.
 */
#include "core/Error.h"
#include "core/EventGuard.h"

#include <QEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class Thrower : public QObject {
public:
    std::function<void()> onEvent;
    // Runs onEvent only for QEvent::User; every event, thrown or not, is otherwise handled by
    // QObject.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            onEvent();
        return QObject::event(e);
    }
};

struct Shown {
    QString message, detail;
};

class EventGuardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char arg0[] = "guard_tests";
        static char *argv[] = {arg0, nullptr};
        // The guarded application is made only if no application object exists yet, once for the
        // whole suite.
        if (!QCoreApplication::instance())
            new kel::GuardedApplication(argc, argv);
    }
    void SetUp() override
    {
        kel::SetErrorBox([this](const QString &m, const QString &d) { m_shown.push_back({m, d}); });
    }
    void TearDown() override { kel::SetErrorBox(nullptr); }
    std::vector<Shown> m_shown;
};

} // namespace

TEST_F(EventGuardTest, GuardedShowsTheErrorWithItsFirstLine)
{
    EXPECT_TRUE(kel::Guarded("Error starting game: Vostic", [] {}));
    EXPECT_FALSE(kel::Guarded("Error starting game: Vostic", [] {
        throw kel::Error(429, "CreateObject", "Cannot create \"Vostic.GameArea\"");
    }));
    EXPECT_FALSE(kel::Guarded("Error loading game: ", [] { throw std::runtime_error("disk gone"); }));
    // A thrown value that is no exception class still fails the call and is shown as "Unknown
    // error".
    EXPECT_FALSE(kel::Guarded("x", [] { throw 42; }));
    ASSERT_EQ(m_shown.size(), 3u);
    EXPECT_EQ(m_shown[0].message, "Error starting game: Vostic");
    EXPECT_EQ(m_shown[0].detail, "Cannot create \"Vostic.GameArea\"");
    EXPECT_EQ(m_shown[1].detail, "disk gone");
    EXPECT_EQ(m_shown[2].detail, "Unknown error");
}

TEST_F(EventGuardTest, AnErrorEscapingAnEventHandlerIsShownAndTheProgramGoesOn)
{
    Thrower t;
    t.onEvent = [] { throw kel::Error(6, "Timer", "Overflow"); };
    QEvent e(QEvent::User);
    // sendEvent delivers at once; the posted event waits in the queue until processEvents, giving
    // the second entry.
    QCoreApplication::sendEvent(&t, &e);
    // a posted event, delivered by the event loop
    QCoreApplication::postEvent(&t, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    ASSERT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(m_shown[1].detail, "Overflow");
    // a box that itself fails is swallowed as well
    kel::SetErrorBox([](const QString &, const QString &) { throw std::runtime_error("no box"); });
    // The box throws; the test passes only if that exception does not escape sendEvent.
    QCoreApplication::sendEvent(&t, &e);
}

// With no test route, the plain box is the system's own: the text, the icon and OK alone.
TEST_F(EventGuardTest, PlainBoxIsTheSystemsOwnWithItsIconAndOk)
{
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    } seen;
    bool answered = false;
    QTimer answer;
    // ShowPlainBox blocks until answered, so the timer checks every 10 ms for the modal box,
    // records it and closes it with Ok.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        box->done(QMessageBox::Ok);
        answered = true;
    });
    answer.start(10);
    kel::ShowPlainBox("Kelvara", "Error loading data @1\nno such table: Player", QMessageBox::Warning);
    ASSERT_TRUE(answered);
    EXPECT_EQ(seen.title, "Kelvara");
    EXPECT_EQ(seen.text, "Error loading data @1\nno such table: Player");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
}
