#include "rules/new_game.h"

#include "content/catalogue.h"
#include "content/map_files.h"
#include "content/pictures.h"
#include "content/record_files.h"
#include "content/shared.h"
#include "rules/geometry.h"
#include "rules/markers.h"
#include "rules/turns.h"

namespace bv {

namespace {

constexpr const char* MapName = "49";
constexpr int RandomTries = 2 * MapWidth * MapHeight;
// The computer's preset team.
constexpr int ZombieCount = 3;

PosRec Corner(const Game& g) {
    for (int16_t x = 0; x < MapWidth; ++x)
        for (int16_t y = 0; y < MapHeight; ++y)
            if (CanStepTo(g, x, y)) return {x, y};
    return {-1, -1};
}

PosRec RandomCell(Game& g) {
    for (int i = 0; i < RandomTries; ++i) {
        int16_t x = RandomRange(g, MapWidth - 1, 0);
        int16_t y = RandomRange(g, MapHeight - 1, 0);
        if (CanStepTo(g, x, y)) return {x, y};
    }
    return {-1, -1};
}

// Each start point serves once.
PosRec StartPoint(Game& g) {
    int16_t& left = g.BlockLast[BlockStartPoints];
    if (left < 0) return RandomCell(g);
    int16_t k = RandomRange(g, left, 0);
    PosRec pos = g.StartPos[StartPointFirst + k];
    for (int i = StartPointFirst + k + 1; i <= StartPointFirst + left; ++i)
        g.StartPos[i - 1] = g.StartPos[i];
    left = static_cast<int16_t>(left - 1);
    return pos;
}

void Deploy(Game& g) {
    for (int16_t team = TeamPlayer; team <= TeamCivilians; ++team) {
        if (g.BlockLast[team] == -1) continue;
        g.CurTeam = team;
        const int first = FirstEntryOf(team);
        for (int u = first; u <= first + g.BlockLast[team]; ++u) {
            g.CurUnit = static_cast<int16_t>(u);
            g.view->AddToLog(g.unit().Name + " (#" + std::to_string(u) + ") from team #" +
                                 std::to_string(team) + ". Jump!",
                             LogLine::Finish);
            PlaceUnit(g, g.CurUnit);
        }
    }
}

// A battle needs the squad on the field: with no cell for any of its
// fighters it cannot start, and nothing of it is played or written.
void CheckSquadFielded(const Game& g) {
    for (int u = 0; u <= g.BlockLast[BlockPlayer]; ++u) {
        const UnitRec& f = g.Units[u];
        if (g.Cells(f.CellX, f.CellY).Occupant == u) return;
    }
    const std::string map = std::string("map/") + MapName;
    throw GameError("No fighter of the squad can be fielded: " + map + "1.map and " + map +
                    "2.map leave no free cell to stand on");
}

}  // namespace

void NewGame(Game& g) {
    BusyScope busy(g);
    g.view->AddToLog("New Game", LogLine::Finish);
    g.view->SettingUpBattle(true);
    for (int16_t& last : g.BlockLast) last = -1;
    // The ground holds only what the map lays on it: what fell in an
    // earlier battle on this window is gone with its markers.
    g.GroundItems = GroundGrid{};

    LoadGroundItems(g, MapName, [&g](int x, int y) {
        WeaponAdd(g, static_cast<int16_t>(x), static_cast<int16_t>(y));
    });
    LoadApc(g);
    // The end of the battle writes the stash: a stash it could not write
    // is refused now, before the battle is played.
    CheckStashWritable(g);
    LoadMap(g, MapName);
    LoadRoster(g);
    RosterToSquad(g);
    TeamZombies(g);

    Deploy(g);
    CheckSquadFielded(g);
    g.view->SettingUpBattle(false);
    g.CurTeam = -1;
    NewTurn(g);
}

void PlaceUnit(Game& g, int16_t u) {
    UnitRec& f = g.Units[u];
    const StartCellMode mode =
        f.Side == SidePlayer
            ? StartCellMode::Corner
            : (f.Side == SideComputer ? StartCellMode::StartPoint : StartCellMode::Random);
    const PosRec pos = FindStartCell(g, mode);
    if (pos.X == -1 || pos.Y == -1) return;
    f.CellX = static_cast<uint8_t>(pos.X);
    f.CellY = static_cast<uint8_t>(pos.Y);
    f.PixelX = static_cast<int16_t>(f.CellX * CellSize);
    f.PixelY = static_cast<int16_t>(f.CellY * CellSize);
    f.Status = StatusActive;
    f.Hand = WeaponLookup(g, "hand");
    g.Cells(f.CellX, f.CellY).Occupant = u;
    g.view->FighterChanged(u, FigureChange::Placed);
    if (f.Side == SidePlayer)
        f.EnemySide = TeamComputer;
    else if (f.Side == SideComputer)
        f.EnemySide = TeamPlayer;
    else if (f.Side == SideCivilians)
        f.EnemySide = TeamComputer;
}

PosRec FindStartCell(Game& g, StartCellMode mode) {
    switch (mode) {
    case StartCellMode::Corner: return Corner(g);
    case StartCellMode::Random: return RandomCell(g);
    case StartCellMode::StartPoint: return StartPoint(g);
    }
    return {-1, -1};
}

void TeamZombies(Game& g) {
    g.BlockLast[BlockComputer] = ZombieCount - 1;
    const SupplyRec& supply = g.Supplies[9];
    const int first = FirstEntryOf(TeamComputer);
    for (int u = first; u < first + ZombieCount; ++u) {
        UnitRec& z = g.Units[u];
        // A fresh fighter: no time, energy or rounds left over from an
        // earlier battle on this window.
        z = UnitRec{};
        z.Name = "zombie";
        z.Health = 41;
        z.Facing = 2;
        z.Stance = StanceWalk;
        z.Side = SideComputer;
        z.Vitality = z.Strength = z.Agility = z.Perception = 50;
        z.Intelligence = z.Mood = z.Marksmanship = z.Stealth = 50;
        ItemRec& gun = z.Inventory[SlotHand];
        gun.Code = "ak";
        gun.IsLong = 1;
        gun.Supply = supply.Code;
        gun.Capacity = static_cast<uint8_t>(supply.Sizes[0]);
        gun.Rounds = static_cast<uint8_t>(supply.Sizes[0] - 2);
    }
    g.Units[0].Health = g.Units[0].Vitality;
}

void AwardsPreset(Game& g) {
    CheckedArray<int16_t, 26>& first = g.Units[0].AwardCount;
    first[0] = 1;   // MOH
    first[5] = 1;   // LOM
    first[11] = 1;  // AAM
    first[16] = 2;  // GCM
    first[21] = 1;  // SOSR
    CheckedArray<int16_t, 26>& second = g.Units[1].AwardCount;
    second[0] = 1;  // MOH
    second[5] = 1;  // LOM
    second[8] = 2;  // PH
    // The info window shows the ribbons of what the squad now holds.
    CheckAwardPictures(g);
}

}  // namespace bv
