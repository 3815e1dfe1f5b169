#pragma once
// The plug-in skeleton every small game library shares: the public face of GameArea, the
// words it answers, the framework reference and the calls every game makes through it.
//
// A game derives its GameArea from GameAreaBase and fills in StartGame, Score and, where it
// has one, ApplySkin and TimeUp. The control draws on a persistent picture (its device
// context, hDC), which the host's DrawBackground paints into.
#include "Random.h"

#include <gdi/PictureSurface.h>
#include <kelvara/GameArea.h>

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

    explicit GameAreaBase(QWidget *parent = nullptr, OnFrameworkSet form = OnFrameworkSet::Store);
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
    virtual void StartGame(int level) = 0;
    virtual QVariant Score() = 0;
    virtual void TimeUp() {}
    virtual void ApplySkin() {}

    // The framework object; a call before the host set it is an error to the caller.
    IQuorraFramework &Framework() const;

    // A whole-number setting of section "config": the leading number of its text, halves
    // to even; a missing key or a text without a number reads 0.
    int ReadGameSetting(const QString &key);
    int ReadGameSetting(const QString &key, int level) { return ReadGameSetting(LevelKey(key, level)); }
    // Plays one of the host's sounds ("*ding") or the game's own, once.
    void PlaySound(const QString &name);
    // The share of the game done, in percent.
    void ReportProgress(double percent);
    // Ends the game. The host asks for the score, unloads and may destroy this control
    // inside the call, so it must be the last thing a handler does.
    void GameOver();
    // Paints the host's game background into the control's picture.
    void DrawBackground();
    // Seeds the random source from the time of day, as each game does at its start.
    void SeedRandom();

private:
    IQuorraFramework *m_framework = nullptr;
    OnFrameworkSet m_form;
    std::unique_ptr<RandomSource> m_random;
};

} // namespace kgame
