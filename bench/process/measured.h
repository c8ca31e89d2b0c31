// The part of a run whose instructions the instruction count takes
// (bench_instructions): under callgrind, started with collection off, each
// call of Measured collects its body's instructions and writes them out
// as a profile of its own. Run natively it only runs the body.
#pragma once

#include <functional>

namespace bv::bench {

// Runs body, counted, and gives back what it gave.
bool Measured(const std::function<bool()>& body);

}  // namespace bv::bench
