// The generic board's setup, fill, input, swap, clearing, collapse and cascade.
#include "game/genericboard/Board.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/Randomer.h"
#include "game/genericboard/BoardDeadlock.h"
#include "game/genericboard/BoardShuffler.h"
#include "game/genericboard/Bomb.h"
#include "game/genericboard/Collectible.h"
#include "game/genericboard/GamePiece.h"
#include "game/genericboard/Tile.h"

namespace game {
namespace {

// Runs a match-three board on two grids, one of tiles and one of pieces, from setup to cascades. A
// drag between neighbouring tiles starts SwitchTilesRoutine, which swaps two pieces, looks for
// runs and either swaps back or hands them to ClearAndRefillBoardRoutine. That routine clears,
// collapses and refills until no run is left, and shuffles a board without moves. The piece grid
// tells where a piece belongs, which may be ahead of where it is seen while it falls.
// m_playerInputEnabled keeps a second swap or shuffle from starting while one is under way.
constexpr int kFillRetries = 100;
constexpr float kCollapseTimePerCell = 0.1f;
// A board that shuffling cannot bring to a move (too few cells, too many colours) gives up after this many.
constexpr int kMaxShufflesInARow = 10;
constexpr int kTileOrder = 0;
constexpr int kPieceOrder = 10;
constexpr int kNewBombOrder = 11;
constexpr float kPressedScale = 1.12f;

bool Contains(const PieceList& list, const GamePiece* p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

// Uniform in (0, 1]: a chance of 0 never comes up, a chance of 1 always does.
float RandomValue() {
    // A float holds the whole numbers up to 2^24 exactly, so the division gives evenly spaced
    // steps and reaches 1 only with the highest draw.
    constexpr int kSteps = 1 << 24;
    return static_cast<float>(Randomer::Instance().Next(kSteps) + 1) / static_cast<float>(kSteps);
}

bool IsColorBomb(const GamePiece* p) {
    auto* b = dynamic_cast<const Bomb*>(p);
    return b && b->bombType == BombType::Color;
}

// A colour bomb may take over only a real colour: None and Wild are refused, as is a null piece.
bool HasColor(const GamePiece* p) {
    return p && p->matchValue != MatchValue::None && p->matchValue != MatchValue::Wild;
}

}  // namespace

// Adds the pieces not yet in the list and keeps the order of arrival, so the first piece stays
// first; IsCornerMatch depends on that. Nulls are dropped, and a piece in both lists, such as the
// corner of an L, is counted once.
void UnionInto(PieceList& into, const PieceList& more) {
    for (GamePiece* p : more)
        if (p && !Contains(into, p)) into.push_back(p);
}

void Board::Awake() {
    m_boardDeadlock = Owner().GetComponent<BoardDeadlock>();
    m_boardShuffler = Owner().GetComponent<BoardShuffler>();
}

// ---------------------------------------------------------------------------------------------------- setup

void Board::SetupBoard() {
    // Looked up again in case the setup runs before Awake.
    if (!m_boardDeadlock) m_boardDeadlock = Owner().GetComponent<BoardDeadlock>();
    if (!m_boardShuffler) m_boardShuffler = Owner().GetComponent<BoardShuffler>();
    m_allTiles.Resize(width, height);
    m_allGamePieces.Resize(width, height);
    // The tiles come first because placing the pieces asks IsObstacle. The collectibles are
    // counted before the fill because FillBoard checks that count against the maximum and raises
    // it itself.
    SetupTiles();
    SetupGamePieces();
    collectibleCount = CountCollectibles();
    SetupCamera();
    FillBoard(fillYOffset, fillMoveTime);
}

void Board::SetupTiles() {
    for (const auto& s : startingTiles) {
        if (!s.objectTemplate || !IsWithinBounds(s.x, s.y)) {
            engine::Log::Warning("BOARD:  starting cell at (" + std::to_string(s.x) + "," + std::to_string(s.y) +
                                 ") has no template or lies off the board");
            continue;
        }
        // The first entry for a cell wins; a second tile would take over the grid entry and leave
        // the earlier object standing outside the grid.
        if (m_allTiles(s.x, s.y)) {
            engine::Log::Warning("BOARD:  a second starting cell at (" + std::to_string(s.x) + "," +
                                 std::to_string(s.y) + ") is left out");
            continue;
        }
        MakeTile(s.objectTemplate, s.x, s.y, s.z);
    }
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (!m_allTiles(x, y)) MakeTile(tileNormalTemplate, x, y);
}

// Builds the tile object, copies the template's values into it and enters it in m_allTiles.
// Without a template the cell still gets a tile, with no picture set and the default values of
// Tile. The collider is what Update hits to find the cell under the finger.
Tile* Board::MakeTile(const TileTemplateRef& tileTemplate, int x, int y, int z) {
    auto& o = Owner().AddChild("Tile (" + std::to_string(x) + "," + std::to_string(y) + ")");
    o.GetTransform().localPosition = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    auto& sr = o.AddComponent<engine::SpriteRenderer>();
    sr.size = {1, 1};
    sr.sortingOrder = kTileOrder;
    auto& collider = o.AddComponent<engine::Collider>();
    collider.size = {1, 1};
    auto& tile = o.AddComponent<Tile>();
    if (tileTemplate) {
        sr.SetSprite(tileTemplate->sprite);
        tile.tileType = tileTemplate->tileType;
        tile.breakableValue = tileTemplate->breakableValue;
        tile.breakableSprites = tileTemplate->breakableSprites;
        tile.normalColor = tileTemplate->normalColor;
        // A breakable cell starts with the picture of its hits.
        if (tile.tileType == TileType::Breakable && tile.breakableValue >= 0 &&
            static_cast<size_t>(tile.breakableValue) < tile.breakableSprites.size() &&
            tile.breakableSprites[tile.breakableValue].Valid())
            sr.SetSprite(tile.breakableSprites[tile.breakableValue]);
    }
    tile.m_spriteRenderer = &sr;
    tile.Init(x, y, this);
    m_allTiles(x, y) = &tile;
    return &tile;
}

// Places the prescribed pieces before the random fill. A null template passes the test below but
// yields no piece, so the cell stays empty and FillBoard fills it later.
void Board::SetupGamePieces() {
    for (const auto& s : startingGamePieces) {
        if (!IsWithinBounds(s.x, s.y) || IsObstacle(s.x, s.y) || m_allGamePieces(s.x, s.y)) {
            engine::Log::Warning("BOARD:  starting piece at (" + std::to_string(s.x) + "," + std::to_string(s.y) +
                                 ") lies off the board, on an obstacle or on another piece");
            continue;
        }
        GamePiece* piece =
            Instantiate(s.objectTemplate, {static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.z)});
        MakeGamePiece(piece, s.x, s.y, fillYOffset, fillMoveTime);
    }
}

void Board::SetupCamera() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Warning("BOARD:  no camera to aim at the board");
        return;
    }
    auto& tr = camera->Owner().GetTransform();
    // Cells are centred on whole coordinates, so the middle of 7 columns is 3 and that of 8 is
    // 3.5.
    tr.SetPosition({static_cast<float>(width - 1) / 2.0f, static_cast<float>(height - 1) / 2.0f, 0});
    tr.localPosition.z = -10.0f;  // SetPosition keeps depth as it was
    const float aspect = engine::Screen::Height() > 0 ? static_cast<float>(engine::Screen::Width()) /
                                                            static_cast<float>(engine::Screen::Height())
                                                      : 1.0f;
    const float vertical = static_cast<float>(height) / 2.0f + static_cast<float>(borderSize);
    // The orthographic size is half the visible height, so the half width has to be divided by the
    // aspect. For 7 by 9 cells, a border of 2 and a 1080 by 1920 screen this gives 6.5 vertically
    // and 5.5 / 0.5625 = 9.78 horizontally; the larger one shows the whole board.
    const float horizontal = (static_cast<float>(width) / 2.0f + static_cast<float>(borderSize)) / aspect;
    camera->orthographicSize = std::max(vertical, horizontal);
}

// Makes the object and the component that suits the template's kind, but does not enter the piece
// in the grid: MakeGamePiece does that, or ActivateBomb for a bomb earned by a run. A null
// template gives null, which the callers pass on.
GamePiece* Board::Instantiate(const PieceTemplateRef& t, engine::Vec3 position) {
    if (!t) return nullptr;
    auto& o = Owner().AddChild(t->name);
    o.GetTransform().localPosition = position;
    auto& sr = o.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(t->sprite);
    sr.size = t->size;
    sr.sortingOrder = kPieceOrder;
    GamePiece* piece = nullptr;
    switch (t->kind) {
        case PieceKind::Normal:
            piece = &o.AddComponent<GamePiece>();
            break;
        case PieceKind::Bomb: {
            auto& b = o.AddComponent<Bomb>();
            b.bombType = t->bombType;
            piece = &b;
            break;
        }
        case PieceKind::Collectible: {
            auto& c = o.AddComponent<Collectible>();
            c.clearedByBomb = t->clearedByBomb;
            c.clearedAtBottom = t->clearedAtBottom;
            piece = &c;
            break;
        }
    }
    // A collectible gets None whatever its template says: the run searches stop at None, so
    // collectibles do not form runs.
    piece->matchValue = t->kind == PieceKind::Collectible ? MatchValue::None : t->matchValue;
    piece->scoreValue = t->scoreValue;
    piece->interpolation = t->interpolation;
    return piece;
}

// Enters the piece in the grid at its final cell and, with an offset, only then lifts it and lets
// it fall. With y = 3 and an offset of 10 it starts at height 13 while the grid already has it at
// 3, so the next cells of a fill can be checked against it at once.
GamePiece* Board::MakeGamePiece(GamePiece* piece, int x, int y, int falseYOffset, float moveTime) {
    if (!piece || !IsWithinBounds(x, y)) {
        PlaceGamePiece(piece, x, y);
        return nullptr;
    }
    piece->Init(this);
    PlaceGamePiece(piece, x, y);
    if (falseYOffset != 0) {
        piece->GetTransform().localPosition = {static_cast<float>(x), static_cast<float>(y + falseYOffset), 0};
        piece->Move(x, y, moveTime);
    }
    return piece;
}

// Replaces whatever the cell holds. The cell is emptied before the old object is destroyed, so the
// grid keeps no pointer to it even when no new piece can be made.
GamePiece* Board::PlacePiece(const PieceTemplateRef& pieceTemplate, int x, int y) {
    if (!IsWithinBounds(x, y)) return nullptr;
    if (GamePiece* old = m_allGamePieces(x, y)) {
        m_allGamePieces(x, y) = nullptr;
        engine::GameObject::Destroy(&old->Owner());
    }
    return MakeGamePiece(Instantiate(pieceTemplate, {static_cast<float>(x), static_cast<float>(y), 0}), x, y);
}

// Sets a piece down at once, without animation: position, rotation, grid entry and the piece's own
// indices together. It overwrites the cell, so the caller has to deal with a previous piece first.
void Board::PlaceGamePiece(GamePiece* gamePiece, int x, int y) {
    if (!gamePiece) {
        engine::Log::Warning("BOARD:  Invalid GamePiece!");
        return;
    }
    auto& tr = gamePiece->GetTransform();
    tr.localPosition = {static_cast<float>(x), static_cast<float>(y), 0};
    tr.localRotation = 0;
    if (IsWithinBounds(x, y)) m_allGamePieces(x, y) = gamePiece;
    gamePiece->SetCoord(x, y);
}

// Draws an index from 0 to size - 1. An empty list and an empty slot both give null, and the slot
// is also logged.
PieceTemplateRef Board::GetRandomObject(const std::vector<PieceTemplateRef>& objects) const {
    if (objects.empty()) return nullptr;
    const int index = Randomer::Instance().Next(0, static_cast<int>(objects.size()));
    if (!objects[static_cast<size_t>(index)])
        engine::Log::Error("ERROR:  BOARD.GetRandomObject at index " + std::to_string(index));
    return objects[static_cast<size_t>(index)];
}

// Gives the first template of that colour, or null when the list has none; DropBomb then warns and
// makes no bomb.
PieceTemplateRef Board::TemplateOfColor(const std::vector<PieceTemplateRef>& templates, MatchValue value) {
    for (const auto& t : templates)
        if (t && t->matchValue == value) return t;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------- fill

bool Board::IsObstacle(int x, int y) const {
    const Tile* t = m_allTiles.At(x, y);
    return t && t->tileType == TileType::Obstacle;
}

bool Board::CanAddCollectible() const {
    // The draw stands first, so each call uses up one random number even when no collectible may
    // be added. Putting the cheaper tests in front would shift the numbers that later draws get.
    return RandomValue() <= chanceForCollectible && !collectibleTemplates.empty() && collectibleCount < maxCollectibles;
}

// Fills the empty cells column by column from the bottom up, so on a first fill what lies to the
// left and below is already there when WouldMatchOnFill looks. On a refill there may also be
// pieces to the right; runs formed with those are found by FindAllMatches afterwards. Collectibles
// are tried in the top row only.
void Board::FillBoard(int falseYOffset, float moveTime) {
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            if (m_allGamePieces(x, y) || IsObstacle(x, y)) continue;
            if (y == height - 1 && CanAddCollectible()) {
                // Counted only when a piece was really made; an empty template slot returns null.
                if (FillRandomCollectibleAt(x, y, falseYOffset, moveTime)) ++collectibleCount;
            } else {
                FillRandomGamePieceAt(x, y, falseYOffset, moveTime);
            }
        }
}

GamePiece* Board::FillRandomGamePieceAt(int x, int y, int falseYOffset, float moveTime) {
    // The draw is tested before a piece is made of it: a refused draw costs no object.
    PieceTemplateRef t = GetRandomObject(gamePieceTemplates);
    // After 100 redraws the piece at hand is taken unchecked, so a board with few colours cannot
    // hang here. A null draw ends the loop at once and leaves the cell empty.
    for (int retry = 0; retry < kFillRetries && t && WouldMatchOnFill(x, y, t->matchValue); ++retry)
        t = GetRandomObject(gamePieceTemplates);
    return MakeGamePiece(Instantiate(t, {static_cast<float>(x), static_cast<float>(y), 0}), x, y, falseYOffset,
                         moveTime);
}

GamePiece* Board::FillRandomCollectibleAt(int x, int y, int falseYOffset, float moveTime) {
    PieceTemplateRef t = GetRandomObject(collectibleTemplates);
    return MakeGamePiece(Instantiate(t, {static_cast<float>(x), static_cast<float>(y), 0}), x, y, falseYOffset,
                         moveTime);
}

// ---------------------------------------------------------------------------------------------------- runs

int Board::CountEqual(int x, int y, int dx, int dy, MatchValue value) const {
    // The count covers the cells beyond the start, so a run is one longer than the result. A piece
    // without a value has no equals; otherwise collectibles side by side would count as a run.
    if (value == MatchValue::None) return 0;
    const int limit = std::max(width, height) - 1;
    int n = 0;
    for (int i = 1; i < limit; ++i) {
        const GamePiece* p = m_allGamePieces.At(x + dx * i, y + dy * i);
        if (!p || p->matchValue == MatchValue::None || p->matchValue != value) break;
        ++n;
    }
    return n;
}

bool Board::WouldMatchOnFill(int x, int y, MatchValue value) const {
    // The piece does not exist yet, so 1 is added for it: two equal pieces at x - 1 and x - 2 make
    // 1 + 2 = 3 and the draw is refused. Each direction counts on its own, so one equal piece to
    // the left and one below are allowed.
    return 1 + CountEqual(x, y, -1, 0, value) >= 3 || 1 + CountEqual(x, y, 0, -1, value) >= 3;
}

// Asks the same question about a piece already in the grid, as the shuffle needs it: FindMatches
// starts from the cell's own piece and reads the value there.
bool Board::HasMatchOnFill(int x, int y, int minLength) const {
    return !FindMatches(x, y, {-1, 0}, minLength).empty() || !FindMatches(x, y, {0, -1}, minLength).empty();
}

// Walks one way from the start piece, which heads the list. An empty start cell or a run shorter
// than minLength gives an empty list.
PieceList Board::FindMatches(int startX, int startY, engine::Vec2 searchDirection, int minLength) const {
    PieceList matches;
    GamePiece* start = m_allGamePieces.At(startX, startY);
    if (!start) return matches;
    matches.push_back(start);
    // The direction is cut to -1, 0 or 1 on each axis; the cast drops fractions, so 0.5 becomes 0.
    const int dx = static_cast<int>(std::clamp(searchDirection.x, -1.0f, 1.0f));
    const int dy = static_cast<int>(std::clamp(searchDirection.y, -1.0f, 1.0f));
    const int limit = std::max(width, height) - 1;
    for (int i = 1; i < limit; ++i) {
        const int nx = startX + dx * i, ny = startY + dy * i;
        if (!IsWithinBounds(nx, ny)) break;
        GamePiece* next = m_allGamePieces(nx, ny);
        // The Contains test ends the walk for a zero direction, which would otherwise meet the
        // start piece at each step.
        if (!next || next->matchValue == MatchValue::None || next->matchValue != start->matchValue ||
            Contains(matches, next))
            break;
        matches.push_back(next);
    }
    if (static_cast<int>(matches.size()) < minLength) matches.clear();
    return matches;
}

// The two half-scans of FindMatches (each a run of at least 2 with the start) joined: the start, then the
// pieces towards (dx, dy), then those the other way. Counted first, so that a cell without a run costs no list.
PieceList Board::LineMatches(int x, int y, int dx, int dy, int minLength) const {
    PieceList matches;
    const GamePiece* start = m_allGamePieces.At(x, y);
    if (!start) return matches;
    // On a board 8 wide, a run at x = 2 to 5 asked from x = 3 gives forward 2 and back 1, so 4
    // pieces in the order 3, 4, 5, 2. A piece dropped into the middle of a run thus finds both of
    // its sides.
    const int forward = CountEqual(x, y, dx, dy, start->matchValue);
    const int back = CountEqual(x, y, -dx, -dy, start->matchValue);
    if (1 + forward + back < minLength) return matches;
    matches.reserve(static_cast<size_t>(1 + forward + back));
    matches.push_back(m_allGamePieces(x, y));
    for (int i = 1; i <= forward; ++i) matches.push_back(m_allGamePieces(x + dx * i, y + dy * i));
    for (int i = 1; i <= back; ++i) matches.push_back(m_allGamePieces(x - dx * i, y - dy * i));
    return matches;
}

PieceList Board::FindHorizontalMatches(int startX, int startY, int minLength) const {
    return LineMatches(startX, startY, 1, 0, minLength);
}

PieceList Board::FindVerticalMatches(int startX, int startY, int minLength) const {
    return LineMatches(startX, startY, 0, 1, minLength);
}

// Joins the horizontal and the vertical run through a cell; each must reach minLength by itself.
// Three across and three down sharing the cell give 5 pieces, as the shared one is added once, and
// it is the first in the list.
PieceList Board::FindMatchesAt(int x, int y, int minLength) const {
    PieceList matches = FindHorizontalMatches(x, y, minLength);
    UnionInto(matches, FindVerticalMatches(x, y, minLength));
    return matches;
}

// Looks each piece up by its own indices, so these must agree with the grid. Pieces already being
// destroyed are left out.
PieceList Board::FindMatchesAt(const PieceList& pieces, int minLength) const {
    PieceList matches;
    for (const GamePiece* p : pieces)
        if (p && !p->IsDestroying()) UnionInto(matches, FindMatchesAt(p->xIndex, p->yIndex, minLength));
    return matches;
}

// Searches from each cell, so the same run is met several times; UnionInto keeps each of its
// pieces single.
PieceList Board::FindAllMatches() const {
    PieceList matches;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) UnionInto(matches, FindMatchesAt(x, y, 3));
    return matches;
}

// Without the deadlock component the board counts as having moves, and the refill does not shuffle
// it.
bool Board::IsDeadlocked() const { return m_boardDeadlock && m_boardDeadlock->IsDeadlocked(m_allGamePieces, 3); }

// ---------------------------------------------------------------------------------------------------- input

bool Board::IsNeighbor(const Tile* a, const Tile* b) const {
    // The two distances must add up to 1: a step sideways or up gives 1, a diagonal 2 and the same
    // tile 0.
    return a && b && std::abs(a->xIndex - b->xIndex) + std::abs(a->yIndex - b->yIndex) == 1;
}

// Takes the first press and ignores others until ReleaseTile. The press is noted even while input
// is off; SwitchTilesRoutine turns the swap down if it is still off at the release.
void Board::ClickTile(Tile* tile) {
    if (m_clickedTile || !tile) return;
    m_clickedTile = tile;
    draggedOver_ = tile;
    // The pressed piece lifts a little while the finger is on it.
    if (GamePiece* p = m_allGamePieces.At(tile->xIndex, tile->yIndex); p && m_playerInputEnabled) {
        pressedPiece_ = &p->Owner();
        engine::tween::Scale(p->Owner(), {kPressedScale, kPressedScale, 1}, 0.08f);
    }
}

void Board::DragToTile(Tile* tile) {
    // Tiles further away are ignored and the last neighbour entered stays the target, so the
    // finger may run on past it.
    if (m_clickedTile && IsNeighbor(m_clickedTile, tile)) m_targetTile = tile;
}

// Ends the gesture: lowers the lifted piece, starts the swap if a target was found and forgets the
// tiles. The lifted object is asked for again because it may have been destroyed since the press.
void Board::ReleaseTile() {
    if (engine::GameObject* lifted = pressedPiece_.Get()) engine::tween::Scale(*lifted, {1, 1, 1}, 0.08f);
    pressedPiece_.Reset();
    if (m_clickedTile && m_targetTile) StartRoutine(SwitchTilesRoutine(m_clickedTile, m_targetTile));
    m_clickedTile = nullptr;
    m_targetTile = nullptr;
    draggedOver_ = nullptr;
}

void Board::Update() {
    // The pointer that pressed a cell is followed until it is lifted: entering a cell drags onto it. One input
    // path serves mouse and touch (the mouse is finger 0).
    if (!m_clickedTile) return;
    const auto& fingers = engine::Input::Instance().Fingers();
    if (fingers.empty()) {
        ReleaseTile();
        return;
    }
    engine::Collider* under = engine::Collider::HitTest(fingers.front().screen);
    Tile* tile = under ? under->Owner().GetComponent<Tile>() : nullptr;
    // The test against draggedOver_ reports a cell once on entering it, not in each frame; the one
    // against m_board ignores the tiles of another board.
    if (tile && tile != draggedOver_ && tile->m_board == this) {
        draggedOver_ = tile;
        DragToTile(tile);
    }
}

// ---------------------------------------------------------------------------------------------------- swap

engine::Routine Board::SwitchTilesRoutine(Tile* clickedTile, Tile* targetTile) {
    if (!m_playerInputEnabled || !clickedTile || !targetTile) co_return;
    GamePiece* clickedPiece = m_allGamePieces.At(clickedTile->xIndex, clickedTile->yIndex);
    GamePiece* targetPiece = m_allGamePieces.At(targetTile->xIndex, targetTile->yIndex);
    if (!clickedPiece || !targetPiece) co_return;
    // No second swap while this one is under way: two swaps through one cell would leave a piece off the grid.
    m_playerInputEnabled = false;
    // A piece still falling in from the last refill lands first (a moving piece does not take a new move, and
    // would put itself back on its old cell).
    while (clickedPiece->m_isMoving || targetPiece->m_isMoving) co_await engine::NextFrame();

    clickedPiece->Move(targetTile->xIndex, targetTile->yIndex, swapTime);
    targetPiece->Move(clickedTile->xIndex, clickedTile->yIndex, swapTime);
    co_await engine::Wait(swapTime);

    // Searched only after the moves have had their time: the search reads the grid, and this
    // routine writes neither piece into it itself.
    PieceList clickedPieceMatches = FindMatchesAt(clickedTile->xIndex, clickedTile->yIndex);
    PieceList targetPieceMatches = FindMatchesAt(targetTile->xIndex, targetTile->yIndex);
    PieceList colorMatches;
    const bool clickedIsColorBomb = IsColorBomb(clickedPiece), targetIsColorBomb = IsColorBomb(targetPiece);
    if (clickedIsColorBomb && targetIsColorBomb) {
        colorMatches = AllPieces();
    } else if (clickedIsColorBomb && HasColor(targetPiece)) {
        // The bomb takes the colour before the search, so it is found along with the pieces of
        // that colour and is cleared with them.
        clickedPiece->matchValue = targetPiece->matchValue;
        colorMatches = FindAllMatchValue(clickedPiece->matchValue);
    } else if (targetIsColorBomb && HasColor(clickedPiece)) {
        targetPiece->matchValue = clickedPiece->matchValue;
        colorMatches = FindAllMatchValue(targetPiece->matchValue);
    }

    // With no run and no colour bomb at work both pieces go back, and input returns only after the
    // way back has had its time.
    if (clickedPieceMatches.empty() && targetPieceMatches.empty() && colorMatches.empty()) {
        clickedPiece->Move(clickedTile->xIndex, clickedTile->yIndex, swapTime);
        targetPiece->Move(targetTile->xIndex, targetTile->yIndex, swapTime);
        co_await engine::Wait(swapTime);
        m_playerInputEnabled = true;
        co_return;
    }

    co_await engine::Wait(swapTime);
    // A swap from (2,3) to (3,3) gives (1,0), one to (2,4) gives (0,1); DropBomb reads from x
    // whether the swap was sideways.
    const engine::Vec2 swapDirection{static_cast<float>(targetTile->xIndex - clickedTile->xIndex),
                                     static_cast<float>(targetTile->yIndex - clickedTile->yIndex)};
    // After the swap the clicked cell holds targetPiece, and clickedPieceMatches belongs to that
    // cell, not to the piece that left it. The bombs are made while the runs still stand and wait
    // in the two members until ClearAndCollapseRoutine sets them down.
    m_clickedTileBomb = DropBomb(clickedTile->xIndex, clickedTile->yIndex, swapDirection, clickedPieceMatches);
    m_targetTileBomb = DropBomb(targetTile->xIndex, targetTile->yIndex, swapDirection, targetPieceMatches);
    // A bomb takes the colour of the piece that moved into its cell.
    if (m_clickedTileBomb && m_clickedTileBomb->bombType != BombType::Color)
        m_clickedTileBomb->ChangeColor(*targetPiece);
    if (m_targetTileBomb && m_targetTileBomb->bombType != BombType::Color) m_targetTileBomb->ChangeColor(*clickedPiece);

    PieceList all = std::move(clickedPieceMatches);
    UnionInto(all, targetPieceMatches);
    UnionInto(all, colorMatches);
    // Input is still off here; ClearAndRefillBoardRoutine gives it back at its end.
    co_await ClearAndRefillBoardRoutine(std::move(all));
}

// ---------------------------------------------------------------------------------------------------- bombs

bool Board::IsCornerMatch(const PieceList& matches) {
    // The first piece is taken as the corner, which holds for lists from FindMatchesAt, as they
    // begin with the cell searched from. Five in a row differ from it in one coordinate only,
    // while an L or a T has pieces along both.
    if (matches.empty()) return false;
    const GamePiece* first = matches.front();
    bool vertical = false, horizontal = false;
    for (const GamePiece* p : matches) {
        if (p->xIndex == first->xIndex && p->yIndex != first->yIndex) vertical = true;
        if (p->yIndex == first->yIndex && p->xIndex != first->xIndex) horizontal = true;
    }
    return vertical && horizontal;
}

// Chooses a bomb by the size of the run: 4 pieces give a row bomb after a sideways swap and a
// column bomb otherwise; 5 or more give an adjacent bomb for a corner and a colour bomb for a
// straight line; fewer give none. Three across and three down make 5 with the shared piece, hence
// an adjacent bomb.
Bomb* Board::DropBomb(int x, int y, engine::Vec2 swapDirection, const PieceList& matches) {
    if (matches.empty()) return nullptr;
    const MatchValue value = matches.front()->matchValue;
    if (value == MatchValue::None) return nullptr;
    PieceTemplateRef bombTemplate;
    if (matches.size() == 4) {
        bombTemplate = TemplateOfColor(swapDirection.x != 0 ? rowBombTemplates : columnBombTemplates, value);
    } else if (matches.size() >= 5) {
        bombTemplate = IsCornerMatch(matches) ? TemplateOfColor(adjacentBombTemplates, value) : colorBombTemplate;
    } else {
        return nullptr;
    }
    if (!bombTemplate) {
        engine::Log::Warning(std::string("BOARD:  no bomb template for a run of ") + std::to_string(matches.size()) +
                             " " + MatchValueName(value));
        return nullptr;
    }
    return MakeBomb(bombTemplate, x, y);
}

// The bomb gets its coordinates but no place in the grid, because the cell still holds a piece of
// the run. ClearPieces empties that cell first, then ActivateBomb enters the bomb. A piece that
// turns out not to be a bomb is destroyed and null is returned.
Bomb* Board::MakeBomb(const PieceTemplateRef& bombTemplate, int x, int y) {
    GamePiece* piece = Instantiate(bombTemplate, {static_cast<float>(x), static_cast<float>(y), 0});
    auto* bomb = dynamic_cast<Bomb*>(piece);
    if (!bomb) {
        if (piece) engine::GameObject::Destroy(&piece->Owner());
        return nullptr;
    }
    bomb->Init(this);
    bomb->SetCoord(x, y);
    // It grows out of the run while the run clears, drawn over it, and takes its cell afterwards.
    if (auto* sr = bomb->Owner().GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = kNewBombOrder;
    bomb->GetTransform().localScale = {0.3f, 0.3f, 1};
    engine::tween::Scale(bomb->Owner(), {1, 1, 1}, 0.2f).Ease(engine::Ease::OutBack);
    return bomb;
}

// Enters a waiting bomb in the grid at the coordinates MakeBomb gave it. It has to follow
// ClearPieces, or it would overwrite a piece that is still in the cell.
void Board::ActivateBomb(Bomb* bomb) {
    if (!bomb || bomb->IsDestroying()) return;
    PlaceGamePiece(bomb, bomb->xIndex, bomb->yIndex);
}

PieceList Board::GetRowPieces(int row) const {
    PieceList pieces;
    for (int x = 0; x < width; ++x)
        if (GamePiece* p = m_allGamePieces.At(x, row)) pieces.push_back(p);
    return pieces;
}

PieceList Board::GetColumnPieces(int column) const {
    PieceList pieces;
    for (int y = 0; y < height; ++y)
        if (GamePiece* p = m_allGamePieces.At(column, y)) pieces.push_back(p);
    return pieces;
}

// With an offset of 1 this takes the 3 by 3 block around the cell, the centre included; in a
// corner of the board 4 cells of it remain.
PieceList Board::GetAdjacentPieces(int x, int y, int offset) const {
    PieceList pieces;
    for (int i = x - offset; i <= x + offset; ++i)
        for (int j = y - offset; j <= y + offset; ++j)
            if (GamePiece* p = m_allGamePieces.At(i, j)) pieces.push_back(p);
    return pieces;
}

// Lists what the bombs among the given pieces strike. It does not follow up bombs that are struck
// in turn; the caller repeats the call for those, and each call carries the chain one bomb
// further. A colour bomb strikes nothing here, as its effect is worked out in the swap.
PieceList Board::GetBombedPieces(const PieceList& pieces) const {
    PieceList bombed;
    for (const GamePiece* p : pieces) {
        auto* bomb = dynamic_cast<const Bomb*>(p);
        if (!bomb) continue;
        PieceList hit;
        switch (bomb->bombType) {
            case BombType::Column:
                hit = GetColumnPieces(bomb->xIndex);
                break;
            case BombType::Row:
                hit = GetRowPieces(bomb->yIndex);
                break;
            case BombType::Adjacent:
                hit = GetAdjacentPieces(bomb->xIndex, bomb->yIndex, 1);
                break;
            case BombType::Color:
            case BombType::None:
                break;
        }
        // Collectibles that only leave at the bottom stand up to bombs.
        hit.erase(std::remove_if(hit.begin(), hit.end(),
                                 [](const GamePiece* h) {
                                     auto* c = dynamic_cast<const Collectible*>(h);
                                     return c && !c->clearedByBomb;
                                 }),
                  hit.end());
        UnionInto(bombed, hit);
    }
    return bombed;
}

PieceList Board::FindCollectiblesAt(int row, bool clearedAtBottomOnly) const {
    PieceList found;
    for (int x = 0; x < width; ++x) {
        auto* c = dynamic_cast<Collectible*>(m_allGamePieces.At(x, row));
        if (c && (!clearedAtBottomOnly || c->clearedAtBottom)) found.push_back(c);
    }
    return found;
}

PieceList Board::FindAllMatchValue(MatchValue value) const {
    PieceList found;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (GamePiece* p = m_allGamePieces(x, y); p && p->matchValue == value) found.push_back(p);
    return found;
}

PieceList Board::AllPieces() const {
    PieceList found;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (GamePiece* p = m_allGamePieces(x, y)) found.push_back(p);
    return found;
}

int Board::CountCollectibles() const {
    int n = 0;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (dynamic_cast<const Collectible*>(m_allGamePieces(x, y))) ++n;
    return n;
}

// ---------------------------------------------------------------------------------------------------- clearing

void Board::ClearPieceAt(int x, int y) {
    GamePiece* p = m_allGamePieces.At(x, y);
    if (!p) return;
    // The grid forgets the piece first: the object lives on until the end of the frame, and no
    // search may find it in the meantime.
    m_allGamePieces(x, y) = nullptr;
    engine::GameObject::Destroy(&p->Owner());
}

void Board::BreakTileAt(int x, int y) {
    if (Tile* t = m_allTiles.At(x, y); t && t->tileType == TileType::Breakable) t->BreakTile();
}

void Board::ClearPieces(const PieceList& pieces) {
    // Decided by the size of the whole list and handed over with each piece: clearing five passes
    // on 20 five times, clearing three passes on 0.
    const int bonus = pieces.size() >= 4 ? 20 : 0;
    for (GamePiece* p : pieces) {
        if (!p || p->IsDestroying()) continue;
        const int x = p->xIndex, y = p->yIndex;
        p->ScorePoints(m_scoreMultiplier, bonus);
        // When the cell holds another piece, only the object is destroyed; emptying the cell would
        // take that other piece off the grid.
        if (m_allGamePieces.At(x, y) == p) {
            ClearPieceAt(x, y);
        } else {
            engine::GameObject::Destroy(&p->Owner());
        }
        BreakTileAt(x, y);
    }
}

// Closes the gaps from the bottom up: an empty cell takes the nearest piece above it. With heights
// 0 and 1 empty and pieces at 2 and 3, the first goes to 0 and the second to 1, each with a move
// time of 0.2. Obstacle cells are not filled, but pieces fall past them. The result lists the
// pieces set in motion, from which the next matches are searched.
PieceList Board::CollapseColumns(const std::vector<int>& columns) {
    PieceList moving;
    for (int x : columns) {
        if (x < 0 || x >= width) continue;
        for (int y = 0; y < height - 1; ++y) {
            if (m_allGamePieces(x, y) || IsObstacle(x, y)) continue;
            for (int i = y + 1; i < height; ++i) {
                GamePiece* p = m_allGamePieces(x, i);
                if (!p) continue;
                p->Move(x, y, kCollapseTimePerCell * static_cast<float>(i - y));
                // The grid changes at once while the piece is still on its way, so the next empty
                // cell up already sees the piece gone from its old place.
                m_allGamePieces(x, y) = p;
                p->SetCoord(x, y);
                m_allGamePieces(x, i) = nullptr;
                if (!Contains(moving, p)) moving.push_back(p);
                break;
            }
        }
    }
    return moving;
}

// A piece counts as landed once it is no more than 0.001 above its cell: at height 2.4 with index
// 2 it is still falling. Pieces that are being destroyed or no longer move do not hold up the
// wait.
bool Board::IsCollapsed(const PieceList& pieces) const {
    for (const GamePiece* p : pieces) {
        if (!p || p->IsDestroying() || !p->m_isMoving) continue;
        const engine::Vec3 at = p->GetTransform().localPosition;
        if (at.y - static_cast<float>(p->yIndex) > 0.001f) return false;
        if (at.x - static_cast<float>(p->xIndex) > 0.001f) return false;
    }
    return true;
}

bool Board::AnyPieceMoving() const {
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (const GamePiece* p = m_allGamePieces(x, y); p && p->m_isMoving) return true;
    return false;
}

// Repeats clearing, collapse and refill until no run is left, then shuffles if there is no move
// either. It switches input off itself and on again at the end, so a caller need not restore it.
// The inner body runs at least once, so even an empty list lets collectibles leave at the bottom
// and gaps be filled.
engine::Routine Board::ClearAndRefillBoardRoutine(PieceList gamePieces) {
    m_playerInputEnabled = false;
    isRefilling = true;
    PieceList matches = std::move(gamePieces);
    for (int shuffles = 0;; ++shuffles) {
        // Raised to 1 before the first clear of a round and further with each cascade; starting
        // again at 0 keeps a shuffle from carrying the old multiplier on.
        m_scoreMultiplier = 0;
        do {
            ++m_scoreMultiplier;
            co_await ClearAndCollapseRoutine(std::move(matches));
            co_await engine::NextFrame();
            co_await RefillRoutine();
            co_await engine::Wait(0.2f);
            matches = FindAllMatches();
        } while (!matches.empty());
        if (!IsDeadlocked()) break;
        // The first pass counts as 0, so this is reached after exactly ten shuffles.
        if (shuffles == kMaxShufflesInARow) {
            engine::Log::Warning("BOARD:  no move after " + std::to_string(kMaxShufflesInARow) +
                                 " shuffles; the board is left as it is");
            break;
        }
        co_await engine::Wait(1.0f);
        co_await ShuffleBoardRoutine();
        co_await engine::Wait(1.0f);
        co_await RefillRoutine();
        // Runs that the shuffle brought about are cleared by the next pass, which then looks for a
        // move again.
        matches = FindAllMatches();
    }
    m_playerInputEnabled = true;
    isRefilling = false;
}

// Clears one list and then whatever the fall brings together, calling itself for each new set of
// runs. After such a call the loop makes another pass with an empty list; that pass still picks up
// collectibles at the bottom and ends the loop when nothing new has come together.
engine::Routine Board::ClearAndCollapseRoutine(PieceList gamePieces) {
    co_await engine::Wait(0.2f);
    for (bool finished = false; !finished;) {
        UnionInto(gamePieces, GetBombedPieces(gamePieces));
        // Twice, so that a bomb hit by a bomb goes off too.
        UnionInto(gamePieces, GetBombedPieces(gamePieces));
        UnionInto(gamePieces, FindCollectiblesAt(0, true));
        int collected = 0;
        for (const GamePiece* p : gamePieces)
            if (dynamic_cast<const Collectible*>(p)) ++collected;
        // Lowering the count makes room for new collectibles, since CanAddCollectible compares it
        // with the maximum at the next refill.
        collectibleCount = std::max(0, collectibleCount - collected);

        // The cleared pieces are gone at the end of this frame: remember their columns now.
        std::vector<int> columns;
        for (const GamePiece* p : gamePieces)
            if (p && std::find(columns.begin(), columns.end(), p->xIndex) == columns.end())
                columns.push_back(p->xIndex);
        ClearPieces(gamePieces);
        // The destroyed pieces are gone after this frame, so the pointers to them must not be kept
        // across the waits below.
        gamePieces.clear();
        // The bomb is set down after ClearPieces has emptied its cell and before the collapse, or
        // a piece from above would drop into that cell. Resetting the member keeps a nested call
        // or the next pass from setting the same bomb down again.
        if (m_clickedTileBomb) {
            ActivateBomb(m_clickedTileBomb);
            m_clickedTileBomb = nullptr;
        }
        if (m_targetTileBomb) {
            ActivateBomb(m_targetTileBomb);
            m_targetTileBomb = nullptr;
        }

        co_await engine::Wait(0.25f);
        // A piece still on its way cannot be sent on (Move waits for it to land), so let every piece land first.
        while (AnyPieceMoving()) co_await engine::NextFrame();
        PieceList movingPieces = CollapseColumns(columns);
        while (!IsCollapsed(movingPieces)) co_await engine::NextFrame();
        co_await engine::Wait(0.2f);

        // The next pass starts from what moved.
        PieceList matches = FindMatchesAt(movingPieces);
        UnionInto(matches, FindCollectiblesAt(0, true));
        if (matches.empty()) {
            finished = true;
        } else {
            // A cascade scores higher than the clear that led to it: 1 for the first clear, 2 for
            // this one, and so on through the refills of the same round.
            ++m_scoreMultiplier;
            co_await ClearAndCollapseRoutine(std::move(matches));
        }
    }
}

engine::Routine Board::RefillRoutine() {
    FillBoard(fillYOffset, fillMoveTime);
    co_await engine::NextFrame();
}

// ---------------------------------------------------------------------------------------------------- shuffle

void Board::ShuffleBoard() {
    // A request made during a swap, a cascade or another shuffle is dropped, not queued.
    if (!m_playerInputEnabled) return;
    StartRoutine(ShuffleAndClearRoutine());
}

// Switches input off before the first wait, so no swap can start while the pieces are off the
// grid. ClearAndRefillBoardRoutine switches it on again, also when the shuffle made no run.
engine::Routine Board::ShuffleAndClearRoutine() {
    m_playerInputEnabled = false;
    co_await ShuffleBoardRoutine();
    co_await ClearAndRefillBoardRoutine(FindAllMatches());
}

engine::Routine Board::ShuffleBoardRoutine() {
    while (AnyPieceMoving()) co_await engine::NextFrame();
    if (!m_boardShuffler) co_return;
    // The loop below deals into empty cells, so whatever is still in the grid after this call
    // keeps its place, and obstacles stay free.
    PieceList normalPieces = m_boardShuffler->RemoveNormalPieces(m_allGamePieces);
    m_boardShuffler->ShuffleList(normalPieces);
    size_t next = 0;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            if (m_allGamePieces(x, y) || IsObstacle(x, y) || next >= normalPieces.size()) continue;
            // A piece that would line up three with the cells to its left or below goes to the back of the queue.
            m_allGamePieces(x, y) = normalPieces[next];
            normalPieces[next]->SetCoord(x, y);
            // With the queue A B C and A refused, the queue becomes A B C A, B is tried next and A
            // waits at the end, so no piece is lost. The piece must be in the grid before the
            // test, as HasMatchOnFill reads it from there. The last one in the queue stays even if
            // it forms a run, and the retry limit ends the search when each piece would line up.
            for (int retry = 0; retry < kFillRetries && HasMatchOnFill(x, y) && next + 1 < normalPieces.size();
                 ++retry) {
                normalPieces.push_back(normalPieces[next]);
                ++next;
                m_allGamePieces(x, y) = normalPieces[next];
                normalPieces[next]->SetCoord(x, y);
            }
            ++next;
        }
    // Up to here only the grid and the indices have changed; now the pieces are sent to their new
    // cells together.
    m_boardShuffler->MovePieces(m_allGamePieces, swapTime);
}

}  // namespace game
