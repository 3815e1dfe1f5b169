#pragma once
// The sudoku's one control: the board, the control panel under it, the words of the host
// and the start of each game. The rules live in the engine's Board; this draws it and
// turns presses, keys and host words into its calls. Its public members are reached by
// name (late-bound) as well as directly.
#include "Board.h"

#include <kelvara/GameInterface.h>

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <memory>

class QAction;
class QMenu;

namespace tavish {

class BoardSurface;
class ControlPanel;

class GameArea : public QWidget, public IGameArea {
    Q_OBJECT
    Q_INTERFACES(IGameArea)
    Q_PROPERTY(bool m_PuzzleOn READ PuzzleOn WRITE setPuzzleOn)
    Q_PROPERTY(bool m_SolveMode READ SolveModeOn WRITE SolveMode)
    Q_PROPERTY(float OptionsScore READ OptionsScore)
    // The givens and the solution, row by row (lists of lists), 0 for an empty cell.
    Q_PROPERTY(QVariant Puzzle READ Puzzle)
    Q_PROPERTY(QVariant Solution READ Solution)
    // The interface's members in order; the framework object is handed over through
    // IGameArea only, since it is no value a late-bound call can carry.
    Q_CLASSINFO("DispIds",
                "m_PuzzleOn=0x40030000;m_SolveMode=0x40030001;"
                "Message=0x60030001;OptionsScore=0x68030001;SolveLog=0x60030002;Difficulty=0x60030003;"
                "Puzzle=0x68030002;Solution=0x68030003;ShowSolutions=0x60030004;NewGame=0x60030005;"
                "Undo=0x60030006;Redo=0x60030007;ShowGuesses=0x60030008;"
                "ctlButtons1_DigitSelected=0x60030009;SolveMode=0x68030004;ClearGrid=0x6003000A;"
                "DrawGrid=0x6003000B;PaintPuzzle=0x6003000C;MouseWheel=0x6003000D;SaveCSV=0x6003000E;"
                "DigitText=0x68030005")

public:
    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    void setQuorraFrameWork(IQuorraFramework *framework) override;
    QVariant Message(const QString &command, QVariant &info1, QVariant &info2) override;
    // The same word by name, with the host's values copied.
    Q_INVOKABLE QVariant Message(const QString &Cmd, const QVariant &Info1, const QVariant &Info2);

    // ---- Public members ----
    bool PuzzleOn() const { return m_board->game.m_PuzzleOn; }
    void setPuzzleOn(bool on) { m_board->game.m_PuzzleOn = on; }
    bool SolveModeOn() const { return m_board->game.m_SolveMode; }
    // Written only, as the interface has it.
    Q_INVOKABLE void SolveMode(bool On) { m_board->SetSolveMode(On); }
    float OptionsScore() const { return m_board->solver.OptionsScore; }
    // The rating's step log, one text per search depth.
    Q_INVOKABLE QVariant SolveLog() const;
    // The rating 0 to 3 of the player's grid. While a puzzle is being made, Difficulty and
    // NewGame raise an error, and SaveCSV shows its error box and writes nothing.
    Q_INVOKABLE int Difficulty() { return m_board->Difficulty(); }
    QVariant Puzzle() const { return GridVariant(m_board->game.Puzzle); }
    QVariant Solution() const { return GridVariant(m_board->game.Solution); }
    Q_INVOKABLE void ShowSolutions(bool Confirm = true);
    Q_INVOKABLE void NewGame(int GameNum, int Symmetry = -1);
    Q_INVOKABLE void Undo();
    Q_INVOKABLE void Redo();
    Q_INVOKABLE void ShowGuesses();
    Q_INVOKABLE void ctlButtons1_DigitSelected(int Digit);
    Q_INVOKABLE QVariant ClearGrid();
    Q_INVOKABLE void DrawGrid();
    Q_INVOKABLE void PaintPuzzle();
    // The wheel steps the selected digit; the keys and the position are not used.
    Q_INVOKABLE void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    Q_INVOKABLE void SaveCSV(const QString &Filename);
    Q_INVOKABLE QString DigitText(int Digit) const;
    static QVariant GridVariant(const sudoku::Grid &grid);

    // ---- Routines of the control nothing in the host calls ----
    // "showsol", "restart", "solve" and "exit"; any other word does nothing.
    void DoCommand(const QString &command);
    // Ignored while a puzzle is made, as the player's other commands are.
    void RestartPuzzle()
    {
        if (!isGenerating())
            m_board->RestartPuzzle();
    }
    bool ConfirmHelp() { return m_board->ConfirmHelp(); }
    // Makes the catalogue's grid type with that display index current (after asking when
    // Confirm and a game runs); the keypad follows it.
    void ChangeGridType(int DisplayIndex, bool Confirm);
    void AcceptEnteredPuzzle()
    {
        if (!isGenerating())
            m_board->AcceptEnteredPuzzle();
    }
    void ClearAllPencilMarks() { m_board->ClearAllPencilMarks(); }
    void HideFollowMouse() { m_follow->hide(); }
    // A toolbar button's key goes to DoCommand.
    void Toolbar_ButtonClick(const QString &key) { DoCommand(key); }
    // The pop-up menu's items act on the cell of the last press on the board.
    QMenu *mnuPopup() const { return m_mnuPopup; }
    QAction *mnuRevealSquare() const { return m_mnuRevealSquare; }
    QAction *mnuPencilSquare() const { return m_mnuPencilSquare; }
    void mnuRevealSquare_Click() { m_board->RevealSquare(m_menuX, m_menuY); }
    void mnuPencilSquare_Click() { m_board->PencilSquare(m_menuX, m_menuY); }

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
    void BuildKeypad();
    void BoardMouseDown(int button, int shift, int x, int y);
    void FollowMouse(int x, int y);
    void Detach();
    void MsgBox(const QString &text, int style);

    std::shared_ptr<sudoku::Board> m_board;
    std::shared_ptr<Generation> m_generation;
    BoardSurface *m_display;
    ControlPanel *m_panel;
    QLabel *m_follow;
    QMenu *m_mnuPopup;
    QAction *m_mnuRevealSquare;
    QAction *m_mnuPencilSquare;
    int m_menuX = 0, m_menuY = 0; // the cell of the last board press
    QTimer m_tmrFollowMouse;
    QStringList m_arguments;
    std::unique_ptr<sudoku::PlayHost> m_host;
    std::unique_ptr<sudoku::TextSource> m_texts;
    std::unique_ptr<sudoku::MessageBoxes> m_boxes;
};

// The path of a saved game named on the command line, or empty: the arguments after the
// program's name that do not begin with "-", joined by spaces, without double quotes.
// A path that names no file ends the start.
QString SavedGameArgument(const QStringList &arguments);

} // namespace tavish
