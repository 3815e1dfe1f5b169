// The upload dialog against a real HTTP server on the loopback address.
#include "PagesFixture.h"

#include "pages/PageLinks.h"
#include "pages/frmUpload.h"
#include "presentation/Presentation.h"

#include "LoopbackServer.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <deque>

namespace {

// The score service the settings name.
struct Service : LoopbackServer {
    QString Address() const { return Url(QStringLiteral("/kelvara")); }
};

class UploadTest : public PagesTest {
protected:
    Service m_service;
    QStringList m_messages;
    QStringList m_progress;
    QStringList m_logged;

    void SetUp() override
    {
        PagesTest::SetUp();
        WriteIni("Settings", "ScoreService", gSettingsFile, m_service.Address());
        auto numbers = Category("numbers", "Numbers");
        Game(1, "Number Run", numbers->Key());
    }
    std::unique_ptr<frmUpload> Dialog(const QString &email)
    {
        auto dialog = std::make_unique<frmUpload>();
        dialog->SetMessageSink([this](const QString &text, int) { m_messages << text; });
        // Long enough that a loaded machine never times out an answer the service gives;
        // the cases of a service that never answers shorten it.
        dialog->SetTimeout(5000);
        dialog->EmailBox()->setText(email);
        return dialog;
    }
    // Presses Upload and waits, bounded, for the run's end, noting each progress text.
    void Run(frmUpload &dialog)
    {
        QSignalSpy ended(&dialog, &frmUpload::RunEnded);
        QObject::connect(&dialog, &frmUpload::ProgressShown, [&] {
            if (dialog.Uploading())
                m_progress << dialog.ProgressLabel()->text();
        });
        dialog.PressUpload();
        if (!m_messages.isEmpty() && ended.isEmpty() && !dialog.Uploading())
            return;   // stopped before sending
        ASSERT_TRUE(ended.count() > 0 || ended.wait(10000));
    }
    std::vector<bool> Uploaded()
    {
        std::vector<bool> flags;
        auto rs = OpenRecordset("select GamePlayedUploaded as u from GamePlayed order by GamePlayedKey");
        for (; !rs->AtEnd(); rs->MoveNext())
            flags.push_back(rs->Value("u").toInt() != 0);
        return flags;
    }
};

} // namespace

TEST_F(UploadTest, EveryPendingPlayOfEveryPlayerIsSentAndMarked)
{
    auto ann = Player("Ann & Bo=1");
    auto cy = Player("Cy");
    Workout(*ann, QDate(2026, 3, 4), {{1, 612}});
    m_now = QDateTime(QDate(2026, 3, 5), QTime(9, 30));
    colGamePlayed practice;
    practice.Add(cy->Key(), 1, 70, 95, 0, ModePractice, 2, 1);

    auto dialog = Dialog("jo+mail@example.org");
    Run(*dialog);
    EXPECT_EQ(m_messages, QStringList{"All games uploaded."});
    EXPECT_EQ(m_progress, (QStringList{"Uploading game 1 of 2", "Uploading game 2 of 2"}));
    EXPECT_EQ(Uploaded(), (std::vector<bool>{true, true}));
    ASSERT_EQ(m_service.requests.size(), 2);
    EXPECT_EQ(m_service.requests[0],
              QString("/kelvara/submit.asp?E=jo%2Bmail%40example.org&PK=%1&PN=Ann%20%26%20Bo%3D1&GN=Number%20Run"
                      "&SC=80&PT=612&TS=04-03-2026&TM=30&AW=0&LV=1&MO=1&WO=1&WT=04%2F03%2F2026")
                  .arg(ann->Key()));
    EXPECT_TRUE(m_service.requests[1].endsWith("&TS=05-03-2026&TM=95&AW=1&LV=2&MO=3&WO=0&WT="));
    EXPECT_EQ(Setting("Email").toString(), "jo+mail@example.org");
    EXPECT_FALSE(dialog->Uploading());

    // Everything sent: nothing more to do, and the address is still saved.
    m_messages.clear();
    dialog->EmailBox()->setText("new@example.org");
    dialog->PressUpload();
    EXPECT_EQ(m_messages, QStringList{"No games to upload."});
    EXPECT_EQ(Setting("Email").toString(), "new@example.org");
}

TEST_F(UploadTest, FailuresStopTheRunAndLeaveLaterPlaysPending)
{
    struct Case {
        std::deque<int> script;
        QString error;
        std::vector<bool> uploaded;
    };
    const Case cases[] = {
        {{500, 500}, "HTTP/1.1 500 Internal Server Error", {false, false}},
        {{500, 200, 500, 500}, "HTTP/1.1 500 Internal Server Error", {true, false}},
        // the service never answers
        {{LoopbackServer::Hang, LoopbackServer::Hang}, "Error: 4", {false, false}},
    };
    auto ann = Player("Ann");
    Workout(*ann, QDate(2026, 3, 4), {{1, 100}});
    Workout(*ann, QDate(2026, 3, 5), {{1, 110}});
    for (const Case &c : cases) {
        Sql("update GamePlayed set GamePlayedUploaded = 0");
        m_service.script = c.script;
        m_messages.clear();
        auto dialog = Dialog("a@example.org");
        if (c.script.front() == LoopbackServer::Hang)
            dialog->SetTimeout(300);
        Run(*dialog);
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_EQ(m_messages[0], "Error uploading:\n" + c.error +
                                   "\nFor help on this error visit " + PageLinks::SupportAddress());
        // The help is the vendor's, not on the service that could not be reached.
        EXPECT_FALSE(m_messages[0].contains(m_service.Url("/")));
        EXPECT_EQ(Uploaded(), c.uploaded);
        EXPECT_FALSE(dialog->Uploading());
    }
}

TEST_F(UploadTest, WhatStopsARunBeforeItStarts)
{
    auto ann = Player("Ann");
    Workout(*ann, QDate(2026, 3, 4), {{1, 100}});
    auto dialog = Dialog("");
    dialog->PressUpload();
    EXPECT_EQ(m_messages, QStringList{"Please enter your email address"});
    EXPECT_FALSE(Setting("Email").isValid());

    EXPECT_TRUE(m_service.requests.isEmpty());
    EXPECT_EQ(Uploaded(), std::vector<bool>{false});
}

// An address the settings file could not take is an option lost at the end of the run; the
// one it already holds is not.
TEST_F(UploadTest, AnAddressTheSettingsCouldNotTakeIsLostAtExit)
{
    WriteIni("Settings", "Email", gSettingsFile, "a@example.org");
    QFile::setPermissions(gSettingsFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    gSoundOn = true;
    gWhiteBackground = false;
    for (const auto &[email, kept] : {std::pair{"a@example.org", true}, {"new@example.org", false}}) {
        Run(*Dialog(email));
        EXPECT_EQ(m_messages.value(0), "No games to upload.");
        EXPECT_EQ(SaveOptions(), kept) << email;
    }
    QFile::setPermissions(gSettingsFile, QFile::ReadOwner | QFile::WriteOwner);
    gEmail.reset();
}

// An address is saved as typed, but the file gives it back by its own rules: without one pair
// of quotes round it, and cut to 999 characters. Written whole, it is not lost at exit; on a
// file that refuses the write it is. An address holding a NUL is never written (it would hide
// the lines after it), so it is lost.
TEST_F(UploadTest, AnAddressIsLostAtExitOnlyWhenItsWriteDidNotTake)
{
    const QString nul = QString("nul") + QChar(u'\0') + QString("inside@y.z");
    const struct {
        const char *name;
        QString typed;
        bool written;
    } cases[] = {
        {"in quotes", "\"jo@y.z\"", true},
        {"past the reading buffer", QString(1200, 'j') + "@y.z", true},
        {"holding a NUL", nul, false},
    };
    gSoundOn = true;
    gWhiteBackground = false;
    for (const auto &c : cases) {
        for (const bool readOnly : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (readOnly ? ", read-only" : ""));
            QFile::setPermissions(gSettingsFile, QFile::ReadOwner | QFile::WriteOwner);
            {
                QFile file(gSettingsFile);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write("[Settings]\r\nEmail=a@example.org\r\nScoreService=" + m_service.Address().toUtf8() + "\r\n");
            }
            if (readOnly)
                QFile::setPermissions(gSettingsFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            m_messages.clear();
            Run(*Dialog(c.typed));
            EXPECT_EQ(m_messages.value(0), "No games to upload.");
            QFile settings(gSettingsFile);
            ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(settings.readAll());
            EXPECT_EQ(text.contains("Email=" + c.typed), c.written && !readOnly);
            // What stands after the address is still read.
            EXPECT_EQ(ReadIni("Settings", "ScoreService", QString(), gSettingsFile), m_service.Address());
            EXPECT_EQ(SaveOptions(), c.written && !readOnly);
        }
    }
    QFile::setPermissions(gSettingsFile, QFile::ReadOwner | QFile::WriteOwner);
    gEmail.reset();
}

// The address goes as it was typed, blanks and all: the service gets it and the settings file
// keeps it as the box holds it; only an empty box stops the run.
TEST_F(UploadTest, TheAddressIsSentAndSavedAsTyped)
{
    auto ann = Player("Ann");
    Workout(*ann, QDate(2026, 3, 4), {{1, 100}});
    const struct {
        const char *typed, *sent;
    } cases[] = {
        {" jo@example.org ", "%20jo%40example.org%20"}, // pasted with the blanks round it
        {"   ", "%20%20%20"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Sql("update GamePlayed set GamePlayedUploaded = 0");
        m_service.requests.clear();
        m_messages.clear();
        auto dialog = Dialog(c.typed);
        Run(*dialog);
        EXPECT_EQ(m_messages, QStringList{"All games uploaded."});
        ASSERT_EQ(m_service.requests.size(), 1);
        EXPECT_TRUE(m_service.requests[0].startsWith(QString("/kelvara/submit.asp?E=%1&PK=").arg(c.sent)))
            << m_service.requests[0].toStdString();
        QFile settings(gSettingsFile);
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(settings.readAll()).split('\n');
        for (QString &line : lines)
            line.remove('\r');
        EXPECT_TRUE(lines.contains(QString("Email=") + c.typed)) << lines.join('|').toStdString();
        // The file reads the address back without its blanks: nothing is lost at exit.
        EXPECT_TRUE(SaveOptions());
    }
    gEmail.reset();
}

// With no score service set the dialog says what it always says, and Upload fails as a bad
// address does: the error box with the transfer's error, the plays left to send.
TEST_F(UploadTest, WithoutAServiceUploadFailsAsABadAddressDoes)
{
    auto ann = Player("Ann");
    Workout(*ann, QDate(2026, 3, 4), {{1, 100}});
    WriteIni("Settings", "ScoreService", gSettingsFile, "");
    auto dialog = Dialog("a@example.org");
    const QLabel *paragraph = nullptr;
    for (const QLabel *l : dialog->findChildren<QLabel *>())
        if (l->text().startsWith("Upload all of your game results to the "))
            paragraph = l;
    ASSERT_TRUE(paragraph);
    EXPECT_EQ(paragraph->text(), "Upload all of your game results to the Kelvara website, where you can compare "
                                 "your results against other players'.");
    Run(*dialog);
    EXPECT_EQ(m_messages, QStringList{"Error uploading:\nError: 301\nFor help on this error visit " +
                                      PageLinks::SupportAddress()});
    EXPECT_EQ(m_progress, QStringList{"Uploading game 1 of 1"});
    EXPECT_TRUE(m_service.requests.isEmpty());
    EXPECT_EQ(Uploaded(), std::vector<bool>{false});
    EXPECT_FALSE(dialog->Uploading());
}

// The e-mail parts where the dialog's design puts them.
TEST_F(UploadTest, PartsStandWhereTheDesignPutsThem)
{
    auto dialog = Dialog("");
    const auto label = [&](const QString &text) -> QWidget * {
        for (QLabel *l : dialog->findChildren<QLabel *>())
            if (l->text() == text)
                return l;
        return nullptr;
    };
    const std::pair<QWidget *, QRect> parts[] = {
        {label("Upload Game Scores"), {50, 4, 278, 34}},
        {label("Please provide your email address:"), {9, 103, 374, 22}},
        {dialog->EmailBox(), {54, 122, 274, 19}},
        {label("We will not make this public or pass it to 3rd parties."), {8, 142, 374, 22}},
        {dialog->ProgressLabel(), {6, 121, 374, 22}},
    };
    for (const auto &[part, where] : parts) {
        ASSERT_TRUE(part);
        EXPECT_EQ(part->geometry(), where) << where.x() << "," << where.y();
    }
}

TEST_F(UploadTest, PlaysOfThisRunCountAndTheAddressStaysOutOfTheLog)
{
    static QStringList *log = nullptr;
    QStringList lines;
    log = &lines;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        if (log)
            *log << m;
    });
    auto ann = Player("Ann");
    ann->GamesPlayed();   // the player's plays as they were before the next one
    Workout(*ann, QDate(2026, 3, 4), {{1, 100}});
    m_service.script = {500, 500};
    auto dialog = Dialog("secret@example.org");
    Run(*dialog);
    qInstallMessageHandler(previous);
    log = nullptr;
    EXPECT_EQ(m_service.requests.size(), 2);
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains("secret")) << line.toStdString();
}

TEST_F(UploadTest, ClosingDuringARunStopsItSilently)
{
    auto ann = Player("Ann");
    Workout(*ann, QDate(2026, 3, 4), {{1, 100}});
    Workout(*ann, QDate(2026, 3, 5), {{1, 110}});
    m_service.script = {LoopbackServer::Hang};
    auto dialog = Dialog("a@example.org");
    dialog->PressUpload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_service.requests.size() == 1; }, 5000));
    EXPECT_TRUE(dialog->Uploading());
    dialog->PressClose();
    dialog.reset();
    QTest::qWait(50);
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(m_service.requests.size(), 1);
    EXPECT_EQ(Uploaded(), (std::vector<bool>{false, false}));
}
