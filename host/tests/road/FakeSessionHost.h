/*
 * A scripted SessionHost for session tests. Every window request the session makes is appended as
 * text to events, and each word sent to the plug-in is recorded and may run a function set in
 * onWord. Fields set before a run choose the replies (failCreate, scoreReply, abandonAnswer,
 * storePlays), while sheets, practiceResults, errors and timeLeft collect what was shown. session
 * must be set before ShowWorkoutPane is reached, because that method calls SetState on it.
 */
#pragma once
// A session host that records what the session asks of the window, with a plug-in whose
// replies a test scripts.
#include "core/GameSession.h"
#include "core/Error.h"

#include <QStringList>
#include <functional>
#include <map>

struct FakeSessionHost : session::SessionHost {
    bool loaded = false;
    bool failCreate = false;
    QStringList words;  // words the plug-in received
    QStringList events; // what the window was asked to do
    QVariant scoreReply = 0;
    std::map<QString, std::function<void()>> onWord; // plug-in behaviour per word
    // AskAbandon gives this value after running onAsk.
    int abandonAnswer = 6;
    bool storePlays = true;   // what RecordWorkoutPlay answers
    bool clockOn = false;
    int timeLeft = 0;
    QList<session::WorkoutScore> sheets;
    QList<std::pair<int, int>> practiceResults;
    QStringList errors;
    std::function<void()> onScoreSheet;

    void CreateGameControl(const QString &progId) override
    {
        events << "create " + progId;
        // The attempt is logged before the throw, and loaded stays false when creation fails.
        if (failCreate)
            throw kel::Error(QStringLiteral("No class registered as ") + progId);
        loaded = true;
    }
    bool HasGameControl() const override { return loaded; }
    QVariant CallGame(const QString &word, QVariant &, QVariant &) override
    {
        words << word;
        if (auto it = onWord.find(word); it != onWord.end())
            it->second();
        // Only "score" gets a reply; every other word gives an invalid QVariant.
        return word == "score" ? scoreReply : QVariant();
    }
    void RemoveGameControl() override
    {
        // Removal is logged only while loaded, so removing twice adds one "remove".
        if (loaded)
            events << "remove";
        loaded = false;
    }
    void HideInstructions() override {}
    void ShowPane(int pane) override { events << QString("pane %1").arg(pane); }
    void MakePanel() override {}
    void Relayout() override {}
    void ShowWorkoutPane(bool fanfare) override
    {
        // The flag prints as 1 or 0, as in "workout page 1".
        events << QString("workout page %1").arg(fanfare);
        session->SetState(session::WorkoutPage);
    }
    void ShowBestTimes() override { events << "best times"; }
    void StripStart(const QString &, int limit) override { events << QString("strip %1").arg(limit); }
    void StripTimeLeft(int seconds) override { timeLeft = seconds; }
    void StripComplete(int) override {}
    void StripHide() override {}
    void SetClockRunning(bool on) override { clockOn = on; }
    void StartLoopSounds() override {}
    void HaltLoopSounds() override {}
    int AskAbandon() override
    {
        if (onAsk)
            onAsk();
        return abandonAnswer;
    }
    void ShowScoreSheet(const session::WorkoutScore &r) override
    {
        sheets << r;
        events << QString("score sheet %1").arg(r.total);
        // The hook runs after the sheet is recorded, so it can see the sheet in sheets.
        if (onScoreSheet)
            onScoreSheet();
    }
    void ShowPracticeResult(int score, int seconds) override
    {
        practiceResults << std::pair(score, seconds);
        events << QString("result box %1 %2").arg(score).arg(seconds);
    }
    bool RecordWorkoutPlay(const session::GameRef &, const session::WorkoutScore &r) override
    {
        events << QString("record workout %1").arg(r.total);
        return storePlays;
    }
    void RecordPracticePlay(const session::GameRef &, int score, int seconds, int) override
    {
        events << QString("record practice %1 %2").arg(score).arg(seconds);
    }
    void ShowError(const QString &message, const QString &detail) override
    {
        // Message and detail are kept as one "message|detail" string.
        errors << message + "|" + detail;
    }

    session::GameSession *session = nullptr;
    std::function<void()> onAsk;
};
