// The fighter panel: four bars with three-digit figures and the weapon's
// durability column.
#pragma once

#include <string>

namespace bv {

class FieldWindow;

// Shows nr as three digits (leading zeros) in the digit images of bar
// line: 0 time, 1 energy, 2 health, 3 accuracy. Figures outside 0..999
// show as 000 or 999.
void BarDigits(FieldWindow& w, int line, int nr);

// The picture of the durability column for a current durability of cur:
// "0", "25", "50" or "75".
std::string DurabilityStep(int cur);

}  // namespace bv
