// The last error reports of a data folder, for players' support and developers:
//   brickshot errors [--data-dir DIR] [--last N] [--json]
#pragma once

/// argv[0] is "errors". Returns the process exit code: 0 done, 1 the file could not be read,
/// 2 a wrong command line.
int RunErrorsTool(int argc, char** argv);
