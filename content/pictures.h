// The pictures of pic/: the file-name rules of every picture a window
// loads (those the content names: portraits, flags, item pictures, rank
// chevrons, award ribbons; and those of the windows' own controls and
// animations), and the checks the start makes that pic/ holds each picture
// the battle can come to show, whole.
#pragma once

#include <string>
#include <vector>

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
// What the mouse keeps when the item it carries loads another and some of
// it is left, named as InvPictureNamed takes a name: by the carried item's
// supply; in a weapon's second load the launcher grenade's with "he"; in a
// round-by-round weapon ammunition's with its capacity.
std::string SecondLoadLeftName(const std::string& supply);
std::string RoundsLeftName(const std::string& supply, bool ammunition, int capacity);
// The grid of a pack worn on the back, named by the pack's code without
// its first letter and its capacity; empty below a capacity of 3.
std::string PackPicture(const ItemRec& pack);
// The chevron of a rank, by its abbreviation in lower case.
std::string ChevronPicture(const RankRec& rank);
// The ribbon of award `award` (0..24) held `count` times.
std::string AwardPicture(int award, int count);

// The pictures of the windows' own controls and animations.
constexpr int StanceButtons = 5;  // the four stances, then stop-for-fire
constexpr int StopForFireButton = 4;
constexpr int DurabilityStepSize = 25;
constexpr int LastDurabilityStep = 75;
constexpr int MostEnemiesCounted = 20;  // the enemy's block of fighters
constexpr int AnimationFrames = 5;      // of a blast and of a target hit

// The background of the battle window's weapon bar.
std::string WeaponBarPicture();
// Stance button 0..3, or the stop-for-fire button (4), lit or not.
std::string StancePicture(int button, bool lit);
// The colour of the durability column at a step of DurabilityStepSize.
std::string DurabilityPicture(int step);
// The enemy counter showing count (1..MostEnemiesCounted).
std::string CounterPicture(int count);
// Frame 1..AnimationFrames of a blast, and of a target hit.
std::string BlowupPicture(int frame);
std::string TargetPicture(int frame);
// The canopy over a trees cell of tile `tile`.
std::string CanopyPicture(int tile);

// A picture a window can show whatever the content, and what it is.
struct WindowPicture {
    std::string file;
    std::string what;
};
// Every one of them: the controls' and animations' pictures over their
// whole ranges, and the chevron of every rank.
std::vector<WindowPicture> WindowPictures(const Game& g);

// The checks do nothing unless g.checkPictures is set. Each reads the
// picture by its structure and headers (content/picture_files.h), once a
// run (g.picturesFound), and throws a GameError: `what`, the picture and
// why it cannot be shown.
void CheckPicture(Game& g, const std::string& relative, const std::string& what);
// Every picture an item can show in play: its own, the grid when it is a
// pack, and the magazine taken out of a magazine gun. `entry` is the
// item's catalogue entry; `where` names the item's place in its file.
void CheckItemPictures(Game& g, const ItemRec& item, const WeaponRec& entry,
                       const std::string& where);
// The flag of every catalogue entry's maker, and the pictures of every
// item the hand item chooser can put in the hand, at every quantity.
void CheckCataloguePictures(Game& g);
// Every picture of WindowPictures.
void CheckWindowPictures(Game& g);
// The ribbons of the awards the player's fighters hold.
void CheckAwardPictures(Game& g);

}  // namespace bv
