#pragma once
// A program folder with a small catalogue (three categories of games and one game without a
// category), a fresh database, a framework object over a recording host and a fixed clock.
#include "../db/DbFixture.h"
#include "../road/FakeFrameworkHost.h"
#include "pages/frmMsgBox.h"

#include "TransLabel.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <functional>

class PagesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gFramework = &m_framework;
        m_host.folder = Folder();
    }
    void TearDown() override
    {
        gWorkout.reset();
        gPlayerGame.reset();
        gGame.reset();
        gFramework = nullptr;
        DbTest::TearDown();
    }

    void WriteGame(const QString &entry, const QString &lines)
    {
        QDir(Folder()).mkpath(entry);
        QFile f(Folder() + QLatin1Char('/') + entry + QStringLiteral("/GameSettings.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.toUtf8());
    }
    // Numbers: Arithmetic, Sequences; Words: Anagrams, Spelling, Word Search; Memory: Pairs;
    // and Odd One, which names no category.
    void SampleCatalogue()
    {
        WriteGame("Arith", "[config]\nname=Arithmetic\ncomponent=Lurren\ntimelimit=120\ncategory=Numbers\nlevels=5\n");
        WriteGame("Seq", "[config]\nname=Sequences\ncomponent=Vostic\ntimelimit=120\ncategory=Numbers\nlevels=3\n");
        WriteGame("Anag", "[config]\nname=Anagrams\ncomponent=Mirrox\ntimelimit=150\ncategory=Words\n");
        WriteGame("Spell", "[config]\nname=Spelling\ncomponent=Caddon\ntimelimit=150\ncategory=Words\nlevels=4abc\n");
        WriteGame("Search", "[config]\nname=Word Search\ncomponent=Feltrip\ntimelimit=180\ncategory=Words\n");
        WriteGame("Pairs", "[config]\nname=Pairs\ncomponent=Dabrix\ntimelimit=90\ncategory=Memory\nlevels=3.5\n");
        WriteGame("Odd", "[config]\nname=Odd One\ncomponent=Yarrik\ntimelimit=60\n");
        LoadData();
        ASSERT_TRUE(m_errors.isEmpty()) << m_details.join('\n').toStdString();
    }
    std::shared_ptr<CGame> GameNamed(const QString &name) { return gGames->GameByName(name); }
    std::shared_ptr<CCategory> CategoryNamed(const QString &name) { return gCategories->CategoryByName(name); }
    std::shared_ptr<CPlayer> NewPlayer(const QString &name)
    {
        auto p = gPlayers->Add();
        p->SetName(name);
        p->Save();
        return p;
    }

    // Answers the next message box that opens: Yes (left) or No (right), or closes it
    // without a button.
    enum class Answer { Left, Right, Close };
    void AnswerNextBox(Answer how, QString *seen = nullptr)
    {
        std::function<void()> answer = [this, how, seen, answer_ref = &m_answer] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<frmMsgBox *>(w);
                if (box && box->isVisible()) {
                    if (seen)
                        *seen = box->MessageLabel()->Caption();
                    if (how == Answer::Left)
                        box->PressLeft();
                    else if (how == Answer::Right)
                        box->PressRight();
                    else
                        box->close();
                    return;
                }
            }
            QTimer::singleShot(10, *answer_ref);
        };
        m_answer = answer;
        QTimer::singleShot(0, m_answer);
    }

    FakeFrameworkHost m_host;
    CQuorraFramework m_framework{&m_host};

private:
    std::function<void()> m_answer;
};
