// Feeds arbitrary bytes to the sudoku's saved-game reader: no crash or hang, and a file the
// reader accepts can be taken over by a board.
#include "Board.h"
#include "SavedGame.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const sudoku::colGameType catalogue = sudoku::colGameType::Standard();
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    sudoku::SavedGame saved;
    const sudoku::SavedGameResult r = sudoku::ParseSavedGame(bytes, catalogue, catalogue.Item(1), saved);
    if (r.kind != sudoku::SavedGameResult::Ok)
        return 0;
    sudoku::Board board;
    board.ApplySavedGame(saved);
    return 0;
}
