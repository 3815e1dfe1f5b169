#pragma once
// The memory grid game: a grid of different shapes is shown for a few seconds with the
// host's clock stopped, the shapes then move into the tray, and the player drags each one
// back onto the cell where it was shown.
#include "MemoryGrid.h"
#include "TileBoardArea.h"

#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace zindel {

// Holds the host's game clock stopped; lets it run again exactly once, when released or
// destroyed, however the holder is left.
class ClockPause {
public:
    ClockPause() = default;
    explicit ClockPause(std::function<void()> resume) : m_resume(std::move(resume)) {}
    ClockPause(ClockPause &&other) noexcept : m_resume(std::exchange(other.m_resume, nullptr)) {}
    ClockPause &operator=(ClockPause &&other) noexcept
    {
        if (this != &other) {
            Release();
            m_resume = std::exchange(other.m_resume, nullptr);
        }
        return *this;
    }
    ~ClockPause() { Release(); }
    bool Active() const { return bool(m_resume); }
    void Release() noexcept
    {
        if (auto resume = std::exchange(m_resume, nullptr)) {
            try {
                resume();
            } catch (...) {
            }
        }
    }

private:
    std::function<void()> m_resume;
};

class GameArea : public kgame::TileBoardArea {
    Q_OBJECT

public:
    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    QVariant Message(const QString &command, QVariant &info1, QVariant &info2) override;

    const Settings &CurrentSettings() const { return m_settings; }
    QTimer *ShowAnswerTimer() const { return tmrShowAnswer; }
    bool ClockPaused() const { return m_pause.Active(); }

protected:
    void StartGame(int level) override;
    QVariant Score() override;
    void DrawTile(int piece, gdi::Hdc dest) override;
    bool DropReport(QString &sound) override;

private:
    ClockPause PauseClock();
    QString LoadShapes();
    void ShowAnswerEnded();

    std::vector<std::unique_ptr<kgame::PictureDc>> picShape;
    QTimer *tmrShowAnswer;
    Settings m_settings;
    ClockPause m_pause; // held from the start until the answer display ends
};

} // namespace zindel
