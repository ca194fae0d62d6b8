// The generic board's content file (assets/genericboard/board.json; format in docs/content.md): the board's
// size and timings, its cell and piece templates, the template arrays, and the starting layout.
// Anything missing, malformed or naming a missing picture or template is a ContentError naming the file and entry.
#pragma once

#include <string>

namespace game {

class Board;

// Fills in the board's authored fields from the file (a path relative to the asset folder, or absolute).
// Throws ContentError; the board is left untouched then.
void LoadBoardContent(const std::string& path, Board& board);

// The host scene's file.
inline constexpr const char* kBoardContentFile = "genericboard/board.json";

}  // namespace game
