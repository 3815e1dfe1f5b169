#pragma once
// The sudoku's one control: the board, the control panel under it, the words of the host
// and the start of each game. The rules live in the engine's Board; this draws it and
// turns presses, keys and host words into its calls.
#include "Board.h"

#include <kelvara/GameInterface.h>

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace tavish {

class BoardSurface;
class ControlPanel;

class GameArea : public QWidget, public IGameArea {
    Q_OBJECT
    Q_INTERFACES(IGameArea)
    // The givens and the solution, row by row (lists of lists), 0 for an empty cell.
    Q_PROPERTY(QVariant Puzzle READ Puzzle)
    Q_PROPERTY(QVariant Solution READ Solution)

public:
    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    void setQuorraFrameWork(IQuorraFramework *framework) override;
    QVariant Message(const QString &command, QVariant &info1, QVariant &info2) override;

    // Public members the control panel and tests reach.
    void ctlButtons1_DigitSelected(int digit);
    void Undo();
    void Redo();
    void NewGame(std::int32_t gameNum, int symmetry = -1);
    void SaveCSV(const QString &fileName);
    void MouseWheel(int rotation) { m_board->MouseWheel(rotation); }
    QVariant Puzzle() const { return GridVariant(m_board->game.Puzzle); }
    QVariant Solution() const { return GridVariant(m_board->game.Solution); }
    static QVariant GridVariant(const sudoku::Grid &grid);

    sudoku::Board &board() { return *m_board; }
    BoardSurface *picDisplay() const { return m_display; }
    ControlPanel *ControlPanel1() const { return m_panel; }
    QLabel *lblFollowMouse() const { return m_follow; }
    bool isGenerating() const { return m_board->isGenerating(); }
    // The process's command line as the board reads it at each start (tests replace it).
    void SetArguments(const QStringList &arguments) { m_arguments = arguments; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Generation;

    void StartSudoku(int key);
    void InitGameArea();
    void UnloadSudoku();
    void LoadGame(const QString &fileName);
    void ResizeBoard();
    void BoardMouseDown(int button, int shift, int x, int y);
    void FollowMouse(int x, int y);
    void Detach();
    void MsgBox(const QString &text, int style);

    std::shared_ptr<sudoku::Board> m_board;
    std::shared_ptr<Generation> m_generation;
    BoardSurface *m_display;
    ControlPanel *m_panel;
    QLabel *m_follow;
    QTimer m_tmrFollowMouse;
    QStringList m_arguments;
    std::unique_ptr<sudoku::PlayHost> m_host;
    std::unique_ptr<sudoku::TextSource> m_texts;
    std::unique_ptr<sudoku::MessageBoxes> m_boxes;
};

// The path of a saved game named on the command line, or empty: only an argument that
// names an existing file counts.
QString SavedGameArgument(const QStringList &arguments);

} // namespace tavish
