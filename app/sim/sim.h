// brickshot-sim: a bot plays whole games headless on the real scene and prints one JSON line per
// game and a summary line.
//   brickshot-sim --games N --seed S [--max-turns T] [--policy random|aim-low] [--revive]
#pragma once

int RunSimulator(int argc, char** argv);
