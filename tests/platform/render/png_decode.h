// PNG files read back with libpng, so our writer is judged by the reader everyone else uses.
#pragma once
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing_png {

struct Decoded {
  bool ok = false;
  std::string error;
  int width = 0, height = 0;
  bool hasAlpha = false;           ///< the file's own format carries alpha
  std::vector<std::uint8_t> rgba;  ///< width x height RGBA8, rows packed
};

inline Decoded Decode(const std::vector<std::uint8_t>& bytes) {
  Decoded d;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    d.error = image.message;
    return d;
  }
  d.width = static_cast<int>(image.width);
  d.height = static_cast<int>(image.height);
  d.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  d.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr)) {
    d.error = image.message;
    png_image_free(&image);
    return d;
  }
  d.ok = true;
  return d;
}

}  // namespace engine::testing_png
