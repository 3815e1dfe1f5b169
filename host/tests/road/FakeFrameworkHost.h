/*
 * Fakes for the framework's host, used by the dialog and framework tests. FakeFrameworkHost
 * answers each host call with fixed values or from maps a test fills, and appends a line to calls
 * for each action, so tests compare call lists. BoxNotingHost keeps each message box's text and
 * answers 1 instead of showing it. FrameworkFixture builds a CQuorraFramework over a
 * FakeFrameworkHost and points gFramework at it for as long as it lives.
 */
#pragma once
// A framework host that records what the framework object asks of the host.
#include "core/Globals.h"
#include "core/QuorraFramework.h"
#include "pages/frmMsgBox.h"

#include <QMap>
#include <QStringList>
#include <QWidget>

struct FakeFrameworkHost : FrameworkHost {
    QStringList calls;
    QMap<QString, QString> settings; // "section/key" -> value
    // Read by Text; numbers not set here give "T<n>".
    QMap<int, QString> texts;
    bool skin = true;
    QString folder;

    void Progress(int percent) override { calls << QString("progress %1").arg(percent); }
    void GameOver() override { calls << "gameover"; }
    int TimeTaken() override { return 42; }
    void PauseTimer() override { calls << "pause"; }
    void ResumeTimer() override { calls << "resume"; }
    QString GamePath() override { return folder; }
    int PlayerKey() override { return 9; }
    QString GameSetting(const QString &section, const QString &name) override
    {
        // The key joins section and name with "/", matching the layout of settings; a missing key
        // gives an empty string.
        return settings.value(section + "/" + name);
    }
    void SaveGameSetting(const QString &section, const QString &name, const QString &value) override
    {
        settings[section + "/" + name] = value;
    }
    QString GameLangString(const QString &name) override { return "lang:" + name; }
    QString PlayerGameInfo(int level) override { return QString("info %1").arg(level); }
    void SetPlayerGameInfo(int, const QString &) override {}
    void PlayHostSound(const QString &name, bool loop) override
    {
        // Looping adds " looping", as in "host sound ding looping".
        calls << QString("host sound %1%2").arg(name, loop ? " looping" : "");
    }
    void PlayGameSound(const QString &name, bool loop) override
    {
        calls << QString("game sound %1%2").arg(name, loop ? " looping" : "");
    }
    bool HasSkin() override { return skin; }
    QStringList missing; // skin pictures that come back empty, as the skin's Pic gives them
    QImage SkinPicture(const QString &name) override
    {
        // The match ignores case, so "absent" finds "Absent".
        if (missing.contains(name, Qt::CaseInsensitive))
            return QImage();
        // Each picture is a 4x4 image tagged with the name it was asked for, which tests read back
        // to see which picture was applied.
        QImage image(4, 4, QImage::Format_RGB32);
        image.setText("name", name);
        return image;
    }
    QColor MenuLabelColour() override { return skin ? QColor(Qt::darkBlue) : QColor(); }
    QString Text(int number) override { return texts.value(number, QString("T%1").arg(number)); }
    QString Language() override { return "0"; }
    bool Online() override { return false; }
    void DrawBackground(KelvaraHdc) override {}
    QString ProgramFolder() override { return folder; }
    QWidget *MainWindow() override { return nullptr; }
    int AskMsgBox(const QString &message, int options, QWidget *parent, QString *answer, int fontSize) override
    {
        // The real box is run, so tests must answer it, for example from a timer.
        return RunMsgBox(message, options, parent, answer, fontSize);
    }

    // Both host and game sound lines pass the filter.
    QStringList Sounds() const { return calls.filter("sound"); }
};

// A host whose boxes are noted, not shown: the test sees what would have been said.
struct BoxNotingHost : FakeFrameworkHost {
    QStringList messages;
    int AskMsgBox(const QString &message, int, QWidget *, QString *, int) override
    {
        messages << message;
        return 1;
    }
};

// Installs a framework object over a fake host for the length of a test.
struct FrameworkFixture {
    FakeFrameworkHost host;
    // host is declared first, so it exists before the framework is built on it and outlives it.
    CQuorraFramework framework{&host};
    FrameworkFixture() { gFramework = &framework; }
    // gFramework is cleared so that nothing after the test still points at this fixture's
    // framework.
    ~FrameworkFixture() { gFramework = nullptr; }
};
