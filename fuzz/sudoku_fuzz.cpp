// Feeds arbitrary bytes to the sudoku's saved-game reader, step by step into a board as the
// game's start does: no crash or hang. A broken header or state line is the reader's own
// error; anything else the board takes over or answers with its (silent) load box.
#include "Board.h"
#include "GameType.h"
#include "SavedGame.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const sudoku::colGameType catalogue = sudoku::colGameType::Standard();
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    sudoku::Board board;
    board.SetGameType(catalogue.Item(1));
    try {
        board.LoadGame(bytes, catalogue);
    } catch (const sudoku::EngineError &) {
    }
    return 0;
}
