// The item catalogue (dat/weapons.dat) and the fixed tables: supplies,
// ranks and awards, with the lookups by code.
#pragma once

#include <set>
#include <string>

#include "content/game.h"

namespace bv {

// Supplies, the catalogue, ranks and awards, in that order.
void InitTables(Game& g);
// Reads dat/weapons.dat into g.Weapons. Throws GameError on a bad file.
void LoadWeapons(Game& g);

// Every entry's maker is "void" or a country of dat/countries.dat, whose
// flag the weapon bar shows. Throws GameError naming the entry otherwise.
// Runs once the countries are read.
void CheckCatalogueCountries(const Game& g);
// The capacities an item of catalogue entry `index` can come to hold in
// play: none, any size of any supply (the hand-item chooser sets one
// whatever item is in the hand) or the load a new item of it starts with.
std::set<int> CapacitiesInPlay(const Game& g, int16_t index);
bool CapacityInPlay(const Game& g, int16_t index, int capacity);

// First catalogue entry with this code, or the empty entry.
WeaponRec WeaponLookup(const Game& g, const std::string& code);
// Index of the first entry with this code, or 0.
int16_t WeaponIndex(const Game& g, const std::string& code);
// First supply with this code, or an empty record.
SupplyRec SupplyLookup(const Game& g, const std::string& code);
// What ItemCategory tells of a code: a weapon (a gun fed by magazines or
// one loaded round by round), any other thing of the catalogue, or a code
// the catalogue does not list.
enum class Category { Unlisted, Weapon, Thing };
// The category of the first catalogue entry with this code.
Category ItemCategory(const Game& g, const std::string& code);
// The category of an entry of class c: magazine guns and weapons loaded
// round by round are weapons, every other class a thing.
Category CategoryOf(ItemClass c);
// Whether items of class c come in the sizes of their supply (magazine
// guns and ammunition): their capacity names their picture, and the hand
// item chooser offers their quantities.
bool ComesInSizes(ItemClass c);
// Fills item as a new, full-size item of catalogue entry index.
void ItemFromWeapon(const Game& g, ItemRec& item, int16_t index);

}  // namespace bv
