// The headless runs: the real game with no window and no sound device, a fixed frame step, a
// seeded generator and scripted input; tests, bots and bug reports use it.
//   brickshot --headless [--data-dir DIR] [--seed N] [--script FILE] [--dump-state FILE]
//                        [--dev-keys] [--demo]
// Without --data-dir the preferences live in memory and are gone at exit. Exit codes: 0 done,
// 1 bad arguments or a step that could not be carried out, 2 a malformed script line.
#pragma once

int RunHeadless(int argc, char** argv);
