// The preference tool for players' support and developers:
//   brickshot prefs list | get KEY | set KEY VALUE | delete KEY   [--data-dir DIR] (anywhere)
#pragma once

/// argv[0] is "prefs". Returns the process exit code: 0 done, 1 failed, 2 bad command line.
int RunPrefsTool(int argc, char** argv);
