/*
 * Toggles callgrind collection around the body and then dumps, so each call writes one profile
 * that counts only its body.
 */
#include "measured.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
// Without valgrind's header nothing is counted.
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS
#endif

namespace bv::bench {

bool Measured(const std::function<bool()>& body) {
    CALLGRIND_TOGGLE_COLLECT;
    const bool done = body();
    CALLGRIND_TOGGLE_COLLECT;
    // The dump comes after collection stops again, so it ends exactly at the body's end.
    CALLGRIND_DUMP_STATS;
    return done;
}

}  // namespace bv::bench
