#pragma once
// The plug-in skeleton every small game library shares: the public face of GameArea, the
// words it answers, the framework reference and the calls every game makes through it.
//
// A game derives its GameArea from GameAreaBase and fills in StartGame, Score and, where it
// has one, ApplySkin and TimeUp. "start" runs ApplySkin, seeds the random source and then
// StartGame, in that order and once each, so no game can forget a step or take them out of
// order. The control draws on a persistent picture (its device context, hDC), which the
// host's DrawBackground paints into.
#include "ClockPause.h"
#include "Random.h"

#include <gdi/PictureSurface.h>
#include <kelvara/GameInterface.h>

#include <QString>
#include <QVariant>
#include <memory>

namespace kgame {

class GameAreaBase : public gdi::PictureSurface, public IGameArea {
    Q_OBJECT
    Q_INTERFACES(IGameArea)

public:
    // What setting the framework does: keep it, or keep it and skin the control at once.
    enum class OnFrameworkSet { Store, StoreThenApplySkin };
    // Whether "start" seeds the random source from the time of day (two games leave it be).
    enum class Seeding { AtStart, Never };

    explicit GameAreaBase(QWidget *parent = nullptr, OnFrameworkSet form = OnFrameworkSet::Store,
                          Seeding seeding = Seeding::AtStart);
    ~GameAreaBase() override;

    void setQuorraFrameWork(IQuorraFramework *framework) override;
    // "start", "timeup", "score" and "changeskin", compared exactly; every other word
    // replies Empty. Errors are not caught here: they go back to the host's call.
    QVariant Message(const QString &command, QVariant &info1, QVariant &info2) override;

    // True when the path names a file (not a folder); never throws.
    static bool FileExists(const QString &fileName);
    // The control's own device context, the one DrawBackground paints into.
    KelvaraHdc hDC() { return hdc(); }

    // The level a "start" word carries: its leading number, rounded halves to even.
    static int LevelOf(const QVariant &info);
    // The key of a per-level setting: at level 2, "MinMult" becomes "MinMult2".
    static QString LevelKey(const QString &key, int level);

    // Tests replace the random source to script the draws.
    void SetRandomSource(std::unique_ptr<RandomSource> random);
    RandomSource &Random() { return *m_random; }

protected:
    // The game's own start, run after the skin and the seeding: clamp the level, read the
    // settings, reset the counters, build the first round.
    virtual void StartGame(int level) = 0;
    virtual QVariant Score() = 0;
    virtual void TimeUp() {}
    virtual void ApplySkin() {}
    // What "changeskin" does; a game that repaints only at its start overrides it.
    virtual void ChangeSkin() { ApplySkin(); }

    // The framework object; a call before the host set it is an error to the caller.
    IQuorraFramework &Framework() const;

    // A whole-number setting of section "config": the leading number of its text, halves
    // to even; a missing key or a text without a number reads 0.
    // Throws kel::Error naming the key and its value when the number does not fit 32 bits.
    int ReadGameSetting(const QString &key);
    // A setting's text as a box quotes it: in quotes, at most 40 characters, printable.
    static QString SettingExcerpt(const QString &text);
    int ReadGameSetting(const QString &key, int level) { return ReadGameSetting(LevelKey(key, level)); }
    // The text of a setting of section "config" as it stands; empty when missing.
    QString ReadGameText(const QString &key);
    QString ReadGameText(const QString &key, int level) { return ReadGameText(LevelKey(key, level)); }
    // The game's text in the current language.
    QString LangText(const QString &key);

    // The game's own folder as the host names it (ending in a separator).
    QString GamePath();
    // The file of that name inside the game folder, matched without regard to case in each
    // part of the name ("/" or "\" between parts); empty when nothing matches or the name
    // is absolute or leads out of the folder.
    QString FindGameFile(const QString &relativeName);
    // The same for a folder inside the game folder.
    QString FindGameFolder(const QString &relativeName);

    // Stops the host's game clock until the returned pause (and every other one taken) is
    // released or destroyed.
    [[nodiscard]] ClockPause PauseClock();

    // Plays one of the host's sounds ("*ding") or the game's own, once.
    void PlaySound(const QString &name);
    // The share of the game done, in percent.
    void ReportProgress(double percent);
    // The same as a whole number, for the games whose progress is one.
    void ReportWholeProgress(int percent);
    // Ends the game. The host asks for the score, unloads and may destroy this control
    // inside the call, so it must be the last thing a handler does.
    void GameOver();
    // Paints the host's game background into the control's picture.
    void DrawBackground();

    // Shows the picture as the surface does, one rectangle of the paint's region at a time.
    void paintEvent(QPaintEvent *event) override;

private:
    IQuorraFramework *m_framework = nullptr;
    std::shared_ptr<GameClock> m_clock;
    OnFrameworkSet m_form;
    Seeding m_seeding;
    std::unique_ptr<RandomSource> m_random;
};

} // namespace kgame
