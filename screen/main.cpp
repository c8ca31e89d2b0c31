/*
 * Starts the program: runBrakvane takes the arguments and returns the exit code.
 */
#include "screen/start.h"

int main(int argc, char** argv) { return bv::runBrakvane(argc, argv); }
