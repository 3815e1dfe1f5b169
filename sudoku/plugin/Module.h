#pragma once
// The library-wide values of the sudoku: built once per process when the first board
// gets the framework object, released at "unload".
#include "Board.h"
#include "GameType.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class CResource;
class IQuorraFramework;

namespace tavish {

class GameArea;

struct SudokuSettings {
    int Difficulty = 0;
    QString Language;
    bool SoundOn = false;
    bool ClickPencilledNumbers = false;
    bool HighlightSelectedNumber = false;
    bool NumberFollowsMouse = false;
    bool NextNumber = false;
    bool ShowAtStartup = false;
};

struct Module {
    IQuorraFramework *FrameworkRef = nullptr;
    QPointer<GameArea> SelfRef; // the board created last; the control panel calls it
    bool Started = false;
    std::unique_ptr<CResource> Resources;
    std::optional<sudoku::colGameType> Catalogue;
    sudoku::GameTypePtr CurGameType;
    SudokuSettings Settings;
    static constexpr int CellMargin = 30; // twips

    // Builds the values once; nothing without a framework or when already started.
    void InitModule();
    void ReadSudokuSettings();
    // Releases what InitModule built.
    void Release();
    // A numbered text of the language library; empty without one.
    QString Text(int id) const;
};

Module &module();

// The folder this library was loaded from.
QString LibraryFolder();
// The language setting as a file name in this folder, or empty when it could lead out.
QString LanguageFileName(const QString &language);

} // namespace tavish
