/*
 * Turns the page's switches into an Args in one left-to-right pass, stopping at the first bad one;
 * fields set before that keep their values.
 */
#include "app/web/web_args.h"

#include <string_view>

#include "platform/core/number_parse.h"

namespace web {

bool ParseArgs(int argc, char** argv, Args* args, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // A switch that needs a value but comes last matches no branch and is reported as unknown.
    const bool hasValue = i + 1 < argc;
    if (a == "--seed" && hasValue) {
      // The increment consumes the value, so argv[i] in the message is the rejected text.
      args->seed = engine::ParseUnsigned(argv[++i]);
      if (!args->seed) {
        *error = std::string("--seed wants a whole number, not '") + argv[i] + "'";
        return false;
      }
    } else if (a == "--script" && hasValue) {
      args->script = argv[++i];
    } else if (a == "--saved-game" && hasValue) {
      args->savedGame = argv[++i];
    } else if (a == "--player-store") {
      args->playerStore = true;
    } else if (a == "--dump-state") {
      args->dumpState = true;
    } else if (a == "--dev-keys") {
      args->devKeys = true;
    } else {
      *error = "unknown switch " + std::string(a);
      return false;
    }
  }
  return true;
}

}  // namespace web
