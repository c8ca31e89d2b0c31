// The pictures the content names: the file-name rules of the portraits,
// the flags and the item pictures, which the windows load, and the checks
// the start makes that pic/ holds each picture the content can come to
// show.
#pragma once

#include <string>

#include "content/game.h"

namespace bv {

// pic/faces/ and the fighter's prefix, letter, number (at least two
// digits) and the extension of its format ("b", "j", "g"); empty for a
// format that names no picture.
std::string FacePicture(const UnitRec& u);
// pic/flags/ and the country's code.
std::string FlagPicture(const std::string& country);
// An item's picture: its code, then the magazine's capacity for
// ammunition and magazine guns; the launcher grenade has one picture.
std::string InvPicture(const ItemRec& item, const WeaponRec& entry);
// A picture of pic/inv/ by its name, as the mouse carries one.
std::string InvPictureNamed(const std::string& name);
// The grid of a pack worn on the back, named by the pack's code without
// its first letter and its capacity; empty below a capacity of 3.
std::string PackPicture(const ItemRec& pack);

// The checks do nothing unless g.checkPictures is set. Each throws a
// GameError: `what`, the picture and why it cannot be read.
void CheckPicture(const Game& g, const std::string& relative, const std::string& what);
// Every picture an item can show in play: its own, the grid when it is a
// pack, and the magazine taken out of a magazine gun. `where` names the
// item's place in its file.
void CheckItemPictures(const Game& g, const ItemRec& item, const std::string& where);
// The flag of every catalogue entry's maker, and the pictures of every
// item the hand item chooser can put in the hand, at every quantity.
void CheckCataloguePictures(const Game& g);

}  // namespace bv
