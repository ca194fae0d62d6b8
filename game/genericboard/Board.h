// The generic match-3 board: cells with kinds, pieces made from templates and destroyed when cleared, bombs
// made by runs of four and five, collectibles that drop in at the top and leave at the bottom, a dead board
// shuffled rather than dealt again. One unit per cell: x is the column from the left, y the row from the
// bottom, and pieces fall towards y = 0. It does nothing until a host fills in its fields and calls SetupBoard().
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "game/genericboard/BoardTypes.h"

namespace game {

class Bomb;
class BoardDeadlock;
class BoardShuffler;
class GamePiece;
class Tile;

// A width × height array addressed [x, y].
template <class T>
class BoardGrid {
public:
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
        cells_.assign(static_cast<size_t>(width > 0 && height > 0 ? width * height : 0), T{});
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    T& operator()(int x, int y) { return cells_[static_cast<size_t>(x * height_ + y)]; }
    const T& operator()(int x, int y) const { return cells_[static_cast<size_t>(x * height_ + y)]; }
    // Out of the board reads as none.
    T At(int x, int y) const { return Contains(x, y) ? (*this)(x, y) : T{}; }

private:
    int width_ = 0, height_ = 0;
    std::vector<T> cells_;
};

using PieceGrid = BoardGrid<GamePiece*>;
using PieceList = std::vector<GamePiece*>;

class Board : public engine::Component {
public:
    // Authored fields.
    int width = 8;
    int height = 9;
    int borderSize = 1;
    TileTemplateRef tileNormalTemplate;
    TileTemplateRef tileObstacleTemplate;
    std::vector<PieceTemplateRef> gamePieceTemplates;
    std::vector<PieceTemplateRef> adjacentBombTemplates;
    std::vector<PieceTemplateRef> columnBombTemplates;
    std::vector<PieceTemplateRef> rowBombTemplates;
    PieceTemplateRef colorBombTemplate;
    int maxCollectibles = 3;
    int collectibleCount = 0;
    float chanceForCollectible = 0.1f;
    std::vector<PieceTemplateRef> collectibleTemplates;
    float swapTime = 0.5f;
    std::vector<StartingObject<TileTemplate>> startingTiles;
    std::vector<StartingObject<GamePieceTemplate>> startingGamePieces;
    int fillYOffset = 10;
    float fillMoveTime = 0.5f;

    // Live state.
    BoardGrid<Tile*> m_allTiles;
    PieceGrid m_allGamePieces;
    Tile* m_clickedTile = nullptr;
    Tile* m_targetTile = nullptr;
    Bomb* m_clickedTileBomb = nullptr;
    Bomb* m_targetTileBomb = nullptr;
    bool m_playerInputEnabled = true;
    bool isRefilling = false;
    int m_scoreMultiplier = 0;
    BoardDeadlock* m_boardDeadlock = nullptr;
    BoardShuffler* m_boardShuffler = nullptr;

    // The scoring hook: points of one cleared piece (its score value × the cascade depth, plus a bonus of 20 for
    // a group of four or more). Nothing listens unless a host sets it.
    std::function<void(const GamePiece&, int points)> onScorePoints;

    // Cells, starting pieces, the camera, then a fill from fillYOffset above the board.
    void SetupBoard();

    // The press, drag and release of a cell (the cell's collider presses; the board follows the pointer).
    void ClickTile(Tile* tile);
    void DragToTile(Tile* tile);
    void ReleaseTile();

    // Starts a shuffle and the clearing of what it lines up; ignored while input is off.
    void ShuffleBoard();

    // Runs (an empty list is none).
    PieceList FindMatches(int startX, int startY, engine::Vec2 searchDirection, int minLength = 3) const;
    PieceList FindHorizontalMatches(int startX, int startY, int minLength = 3) const;
    PieceList FindVerticalMatches(int startX, int startY, int minLength = 3) const;
    PieceList FindMatchesAt(int x, int y, int minLength = 3) const;
    PieceList FindMatchesAt(const PieceList& pieces, int minLength = 3) const;
    PieceList FindAllMatches() const;
    bool HasMatchOnFill(int x, int y, int minLength = 3) const;

    void FillBoard(int falseYOffset = 0, float moveTime = 0.1f);
    void PlaceGamePiece(GamePiece* gamePiece, int x, int y);
    bool IsWithinBounds(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    bool IsDeadlocked() const;

    GamePiece* PieceAt(int x, int y) const { return m_allGamePieces.At(x, y); }
    Tile* TileAt(int x, int y) const { return m_allTiles.At(x, y); }
    // A piece of a template placed on the grid at once (tests and tools lay out positions with it).
    GamePiece* PlacePiece(const PieceTemplateRef& pieceTemplate, int x, int y);
    // The template of a colour from one of the arrays (bombs of that colour, say); null when there is none.
    static PieceTemplateRef TemplateOfColor(const std::vector<PieceTemplateRef>& templates, MatchValue value);

    void Awake() override;
    void Update() override;

private:
    void SetupTiles();
    void SetupGamePieces();
    void SetupCamera();
    Tile* MakeTile(const TileTemplateRef& tileTemplate, int x, int y, int z = 0);
    GamePiece* Instantiate(const PieceTemplateRef& pieceTemplate, engine::Vec3 position);
    GamePiece* MakeGamePiece(GamePiece* piece, int x, int y, int falseYOffset = 0, float moveTime = 0.1f);
    PieceTemplateRef GetRandomObject(const std::vector<PieceTemplateRef>& objects) const;
    GamePiece* FillRandomGamePieceAt(int x, int y, int falseYOffset, float moveTime);
    GamePiece* FillRandomCollectibleAt(int x, int y, int falseYOffset, float moveTime);
    bool CanAddCollectible() const;
    bool WouldMatchOnFill(int x, int y, MatchValue value) const;
    int CountEqual(int x, int y, int dx, int dy, MatchValue value) const;
    PieceList LineMatches(int x, int y, int dx, int dy, int minLength) const;
    bool IsObstacle(int x, int y) const;
    bool IsNeighbor(const Tile* a, const Tile* b) const;

    engine::Routine SwitchTilesRoutine(Tile* clickedTile, Tile* targetTile);
    engine::Routine ClearAndRefillBoardRoutine(PieceList gamePieces);
    engine::Routine ClearAndCollapseRoutine(PieceList gamePieces);
    engine::Routine RefillRoutine();
    engine::Routine ShuffleBoardRoutine();
    engine::Routine ShuffleAndClearRoutine();

    void ClearPieceAt(int x, int y);
    void ClearPieces(const PieceList& pieces);
    void BreakTileAt(int x, int y);
    PieceList CollapseColumns(const std::vector<int>& columns);
    bool IsCollapsed(const PieceList& pieces) const;
    bool AnyPieceMoving() const;
    PieceList GetRowPieces(int row) const;
    PieceList GetColumnPieces(int column) const;
    PieceList GetAdjacentPieces(int x, int y, int offset = 1) const;
    PieceList GetBombedPieces(const PieceList& pieces) const;
    PieceList FindCollectiblesAt(int row, bool clearedAtBottomOnly) const;
    PieceList FindAllMatchValue(MatchValue value) const;
    PieceList AllPieces() const;
    int CountCollectibles() const;
    Bomb* DropBomb(int x, int y, engine::Vec2 swapDirection, const PieceList& matches);
    Bomb* MakeBomb(const PieceTemplateRef& bombTemplate, int x, int y);
    void ActivateBomb(Bomb* bomb);
    static bool IsCornerMatch(const PieceList& matches);

    Tile* draggedOver_ = nullptr;                    // the cell under the pointer since the press
    engine::Weak<engine::GameObject> pressedPiece_;  // lifted while pressed
};

// Appends the pieces of `more` that `into` does not hold yet.
void UnionInto(PieceList& into, const PieceList& more);

}  // namespace game
