// The records every part of the game shares: items, catalogue entries,
// fighters (which double as charge and ground-marker records), cells,
// supplies, awards, positions and the projectile.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "content/checked.h"

namespace bv {

// One item in an inventory, ground or stash slot. An empty Code is an
// empty slot. Supply2/Capacity2/Rounds2 is the secondary load of a
// launcher or a pump gun.
struct ItemRec {
    std::string Code;
    uint8_t IsLong = 0;
    int16_t Extra = 0;
    std::string Supply;
    uint8_t Capacity = 0;
    uint8_t Rounds = 0;
    std::string Supply2;
    uint8_t Capacity2 = 0;
    uint8_t Rounds2 = 0;

    bool operator==(const ItemRec&) const = default;
};

// Fire modes of a catalogue entry, in this order.
enum FireMode { ModeAimed = 0, ModeSnap, ModeBurst, ModeAuto, ModeSecondary, ModeHit, ModeThrow };

// What an entry of the fire-mode list does: the catalogue's modes, then
// those of the digging tools and the medical kit.
enum class ModeKind {
    Aimed,
    Snap,
    Burst,
    FullAuto,
    Secondary,
    Hit,
    Throw,
    Dig,
    Fill,
    Fold,
    Unfold,
    Cure
};

// One entry of the fire-mode list. A burst's entry carries the count its
// text shows.
struct ModeEntry {
    ModeKind Kind = ModeKind::Aimed;
    int16_t Count = 0;

    bool operator==(const ModeEntry&) const = default;
};

// The class of a catalogue entry, read once from its letter in
// dat/weapons.dat (exactly these lower-case letters): what a new item of it
// starts with, whether it is a weapon, and what loads into it.
enum class ItemClass {
    Other,         // any other letter ("s" among them): a thing that starts empty
    MagazineGun,   // "m": a gun fed by magazines
    RoundByRound,  // "w": a weapon loaded round by round
    Ammunition,    // "a": magazines and loose loads, which start full
    Equipment,     // "i": kits, helmets, vests and packs, which start full
};

// One catalogue entry of dat/weapons.dat. A fighter's Hand is a copy.
struct WeaponRec {
    std::string Code;
    int16_t Range = 0;
    std::string Sound;
    int16_t Power = 0;
    int16_t Accuracy = 0;
    int16_t TimeCost = 0;
    int16_t Durability = 0;
    ItemClass Class = ItemClass::Other;
    CheckedArray<int16_t, 7> Modes{};
    std::string Supply;
    std::string Supply2;
    int16_t IsLong = 0;
    std::string Model;
    std::string Title;
    std::string Country;

    bool operator==(const WeaponRec& o) const;
};

// Inventory slot numbers of a fighter.
enum InvSlot {
    SlotHand = 0,
    SlotHead = 4,
    SlotBody = 5,
    SlotBack = 6,
    SlotPackFirst = 10,
    SlotPackLast = 21,
    SlotSpareFirst = 22,
    SlotGroundFirst = 30,
    SlotGroundLast = 59,
    SlotScratch = 99,
    SlotDrag = 100,
    InventorySize = 101,
};

// A fighter's inventory, slot by slot (InvSlot), bounds-checked like every
// fixed array. Most records of the fighter table (charges, ground markers,
// the blocks no battle fills) never hold an item, so the slots are made the
// first time one is reached for writing; until then every slot reads as
// empty, and reading never makes them. Once made, a fighter's slots stay
// where they are for its life: a reference to one outlives any assignment.
class InventorySlots {
public:
    using Slots = std::array<ItemRec, InventorySize>;

    InventorySlots() = default;
    InventorySlots(const InventorySlots& other);
    InventorySlots& operator=(const InventorySlots& other);

    // A slot to write: the slots are made when there are none yet.
    ItemRec& operator[](long slot);
    // A slot to read: an empty item while the slots are not made.
    const ItemRec& operator[](long slot) const;
    static constexpr long size() { return InventorySize; }
    // Whether the slots are made.
    bool Held() const { return slots_ != nullptr; }
    // Slot by slot: slots never made are equal to slots all empty.
    bool operator==(const InventorySlots& other) const;

    Slots::iterator begin() { return Made().begin(); }
    Slots::iterator end() { return Made().end(); }
    Slots::const_iterator begin() const { return Read().begin(); }
    Slots::const_iterator end() const { return Read().end(); }

private:
    Slots& Made();
    const Slots& Read() const;

    std::unique_ptr<Slots> slots_;
};

// A fighter, a stored-squad fighter, an explosive charge ("charge") or a
// ground-weapon marker ("weapon").
struct UnitRec {
    uint8_t Rank = 0;
    std::string Name;
    FixedText<2> Country;
    FixedText<2> FacePrefix;
    FixedText<1> FaceLetter;
    uint8_t FaceNumber = 0;
    FixedText<1> FaceFormat;
    uint8_t Vitality = 0;
    uint8_t Strength = 0;
    uint8_t Agility = 0;
    uint8_t Perception = 0;
    uint8_t Intelligence = 0;
    uint8_t Mood = 0;
    uint8_t Marksmanship = 0;
    uint8_t Stealth = 0;
    uint8_t Melee = 0;
    uint8_t Sidearms = 0;
    uint8_t Smgs = 0;
    uint8_t Rifles = 0;
    uint8_t MachineGuns = 0;
    uint8_t Explosives = 0;
    uint8_t CellX = 0;
    uint8_t CellY = 0;
    int16_t Side = 0;       // FighterSide
    int16_t EnemySide = 0;  // the team (block of Units) whose members it looks for
    int16_t PixelX = 0;
    int16_t PixelY = 0;
    uint8_t Facing = 0;
    uint8_t Stance = 0;
    uint8_t ModeIndex = 0;
    int16_t Time = 0;
    int16_t Health = 0;
    int16_t Energy = 0;
    int16_t Accuracy = 0;
    int16_t Status = 0;
    bool EverWounded = false;  // health has fallen to 30 or less
    int16_t Load = 0;
    WeaponRec Hand;
    int16_t AmmoCapacity = 0;
    int16_t AmmoRounds = 0;
    InventorySlots Inventory;
    CheckedArray<int16_t, 26> AwardCount{};
    bool AiDoubleReserve = false;  // nothing sets it
    int16_t AiReserveTime = 0;
    CheckedArray<int16_t, 21> Sighted{};
    bool ApcAhead = false;  // faced the vehicle when its ground page was read

    bool operator==(const UnitRec&) const = default;
};

// Fighter status values.
enum Status { StatusNotLanded = 0, StatusActive, StatusWounded, StatusImmobile, StatusDead };

// The side a fighter fights on (UnitRec::Side); the stored squad keeps
// the player's.
enum FighterSide { SidePlayer = 0, SideComputer, SideCivilians };

// Stances.
enum Stance { StanceProne = 0, StanceCrouch, StanceWalk, StanceRun };

// The seven 16-bit layers of one battlefield cell.
struct CellRec {
    int16_t Occupant = 0;  // index in Units of the fighter on the cell, -1 none
    int16_t Tile = 0;      // column of the tile in the terrain sheet
    int16_t Kind = 0;      // terrain kind 0..12, the tile's row in the sheet
    int16_t Strength = 0;  // ground level (surface, trenches) or structure points
    int16_t Spare4 = 0;
    int16_t Spare5 = 0;
    int16_t PassCode = 0;  // 0 open, 1 blocks movement, 2 blocks sight, 3 both

    bool operator==(const CellRec&) const = default;
};

struct SupplyRec {
    std::string Code;
    std::string Title;
    CheckedArray<int16_t, 6> Sizes{};
};

struct RankRec {
    std::string Abbr;
    std::string Title;
};

struct AwardRec {
    std::string Abbr;
    std::string Title;
    bool Repeatable = false;  // may be given again
    // A fighter who holds it already, when it is not repeatable, gets the
    // next award instead.
    bool Cascade = false;
};

struct PosRec {
    int16_t X = 0;
    int16_t Y = 0;
    bool operator==(const PosRec&) const = default;
};

// The projectile of the current shot.
struct BulletRec {
    int16_t MuzzleX = 0;
    int16_t MuzzleY = 0;
    int16_t EndX = 0;
    int16_t EndY = 0;
    int16_t Power = 0;
    int16_t Accuracy = 0;
    int16_t Horizon = 0;
};

}  // namespace bv
