/*
 * Connects the starter game's rules to a widget. The constructor builds a title and two hidden
 * number buttons, and each button's click reaches Pick with its own index. StartGame reads the
 * round count and the level's MaxValue and starts the model. Pick turns each answer into a sound,
 * a progress report and then either the next round or the game over. ShowRound keeps the buttons'
 * captions and visibility in step with the model, and Layout recentres everything after every
 * resize.
 */
#include "GameArea.h"

#include "DisplayText.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <core/Error.h>

#include <QFont>
#include <algorithm>

namespace starter {

namespace {

constexpr int DesignWidth = 505;
constexpr int DesignHeight = 400;
constexpr gdi::ColorRef TextColour = kgame::DisplayTextColour;

using kgame::DisplayFont;

} // namespace

GameArea::GameArea(QWidget *parent) : kgame::GameAreaBase(parent), lblTitle(new cTransPictureBox(this))
{
    lblTitle->setBorderStyle(0);
    lblTitle->setAlign(1);
    lblTitle->setFont(DisplayFont(15.75));
    lblTitle->setForeColor(TextColour);
    lblTitle->setGeometry(0, 14, 497, 29);
    for (int i = 0; i < 2; ++i) {
        auto *button = new VarnelButton(this);
        button->setFont(DisplayFont(14));
        button->setGeometry(0, 170, 50, 50);
        button->hide();
        // The lambda captures the button's index, so button 0 answers with Values()[0] and button
        // 1 with Values()[1].
        connect(button, &VarnelButton::Click, this, [this, i] { Pick(i); });
        m_numberButtons.push_back(button);
    }
    resize(DesignWidth, DesignHeight);
    // Layout indexes both buttons, so it can only run after the loop has made them.
    Layout();
}

GameArea::~GameArea() = default;

void GameArea::StartGame(int level)
{
    // Levels below 1 play level 1, so the setting read is never MaxValue0; the tests send 0 and
    // read back Level() 1.
    m_level = std::max(level, 1);
    Settings settings;
    settings.numRounds = ReadGameSetting(QStringLiteral("NumRounds"));
    settings.maxValue = ReadGameSetting(QStringLiteral("MaxValue"), m_level);
    try {
        m_game.Start(settings, Random());
    } catch (const SettingsError &error) {
        // No game can be made: the start fails, so the host says why and closes the game
        // rather than leaving an empty area with the clock running.
        ShowRound(false);
        // The message names the level's setting: a failed start at level 2 asks to check
        // MaxValue2.
        throw kel::Error(QString::fromStdString(error.what()) +
                         QStringLiteral(" Check MaxValue%1 in GameSettings.ini.").arg(m_level));
    }
    ShowRound(true);
}

void GameArea::Pick(int i)
{
    const Outcome outcome = m_game.Pick(i, Random());
    // A pick out of range, or after the last round, gives no sound and no progress report.
    if (outcome == Outcome::Ignored)
        return;
    PlaySound(outcome == Outcome::Right ? QStringLiteral("*ding") : QStringLiteral("*buzz"));
    ReportProgress(m_game.Progress());
    if (m_game.Over()) {
        ShowRound(false);
        GameOver(); // the host may destroy this control inside the call: nothing follows
        return;
    }
    ShowRound(true);
}

QVariant GameArea::Score()
{
    return m_game.Score();
}

void GameArea::ApplySkin()
{
    DrawBackground();
    lblTitle->setCaption(LangText(QStringLiteral("title")));
    for (VarnelButton *button : m_numberButtons)
        Framework().SkinButton(button, QStringLiteral("button50"));
}

void GameArea::ShowRound(bool playable)
{
    for (int i = 0; i < 2; ++i) {
        if (playable)
            m_numberButtons[i]->setCaption(QString::number(m_game.Values()[i]));
        m_numberButtons[i]->setVisible(playable);
    }
}

void GameArea::resizeEvent(QResizeEvent *event)
{
    kgame::GameAreaBase::resizeEvent(event);
    Layout();
}

void GameArea::Layout()
{
    const int w = width();
    lblTitle->move((w - lblTitle->width()) / 2, lblTitle->y());
    // Two buttons either side of the middle, 20 pixels apart.
    m_numberButtons[0]->move(w / 2 - 10 - m_numberButtons[0]->width(), m_numberButtons[0]->y());
    // At the design width of 505, w / 2 is 252, so a 50-wide button 0 sits at x 192 and button 1
    // at x 262.
    m_numberButtons[1]->move(w / 2 + 10, m_numberButtons[1]->y());
}

} // namespace starter
