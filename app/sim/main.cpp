// brickshot-sim: the bot simulator's own executable.
#include "app/sim/sim.h"

int main(int argc, char** argv) { return RunSimulator(argc, argv); }
