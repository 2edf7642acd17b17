// brickshot-icon SIZE FILE: writes the application icon as a PNG (run by the build).
#include <cstdio>
#include <optional>
#include <string>

#include "app/icon/app_icon.h"
#include "platform/core/number_parse.h"
#include "platform/render/png_writer.h"

int main(int argc, char** argv) {
  // argv[1] is parsed only when argc is 3, so a wrong argument count and a bad SIZE both end as
  // nullopt and share the usage message.
  const std::optional<long long> parsed = argc == 3 ? engine::ParseInteger(argv[1], 16, 1024) : std::nullopt;
  if (!parsed) {
    std::fprintf(stderr, "usage: brickshot-icon SIZE FILE  (SIZE 16..1024 pixels)\n");
    return 2;
  }
  const int size = static_cast<int>(*parsed);
  const auto rgba = app_icon::Paint(size);
  std::string error;
  // The stride is in bytes, four per pixel: a 256 pixel icon has rows of 1024.
  if (!engine::WritePng(argv[2], size, size, rgba.data(), static_cast<std::size_t>(size) * 4, &error, true)) {
    std::fprintf(stderr, "brickshot-icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
