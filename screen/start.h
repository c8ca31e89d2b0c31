// The program's start: builds the application, opens the battle window
// and turns any fault that ends the program into a message box, a line on
// standard error and a non-zero exit.
#pragma once

#include <functional>
#include <string>

namespace bv {

struct Game;
class FieldWindow;

// What a run that is not the player's (the whole-process benchmark)
// changes in the start: the game before the battle window loads (waits,
// folders), and a look at the loaded window before the event loop runs.
struct StartHooks {
    std::function<void(Game&)> beforeLoad;
    std::function<void(Game&, FieldWindow&)> afterLoad;
};

int runBrakvane(int argc, char** argv, const StartHooks& hooks = {});

// Tells the player why the program stops: on standard error, for a start
// from a terminal, and in a message box.
void ReportFatal(const std::string& text);

// Runs the start; a fault that escapes it is reported and gives status 1.
int RunGuarded(const std::function<int()>& start);

// Runs one event's handling; a fault that escapes it is reported and ends
// the program at once with status 1, writing nothing.
bool DispatchGuarded(const std::function<bool()>& dispatch);

}  // namespace bv
