// brickshot-icon SIZE FILE: writes the application icon as a PNG (run by the build).
#include <charconv>
#include <cstdio>
#include <string>

#include "app/icon/app_icon.h"
#include "platform/render/png_writer.h"

int main(int argc, char** argv) {
  int size = 0;
  const std::string arg = argc == 3 ? argv[1] : "";
  const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
  if (argc != 3 || ec != std::errc() || end != arg.data() + arg.size() || size < 16 || size > 1024) {
    std::fprintf(stderr, "usage: brickshot-icon SIZE FILE  (SIZE 16..1024 pixels)\n");
    return 2;
  }
  const auto rgba = app_icon::Paint(size);
  std::string error;
  if (!engine::WritePng(argv[2], size, size, rgba.data(), static_cast<std::size_t>(size) * 4, &error, true)) {
    std::fprintf(stderr, "brickshot-icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
