// PNG files of what the window shows (screenshots) and of generated art (the icon), on libpng.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// PNG bytes of a width x height picture given as RGBA8 rows `stride` bytes apart, at zlib's
/// best compression. Without `keepAlpha` the file is RGB (alpha dropped). Empty when libpng
/// refuses the picture (a zero or huge size).
std::vector<std::uint8_t> EncodePng(int width, int height, const std::uint8_t* rgba, std::size_t stride, bool keepAlpha = false);
/// Writes EncodePng's bytes to `path`; false (with the reason in `error`) when it cannot.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, std::size_t stride,
              std::string* error = nullptr, bool keepAlpha = false);

}  // namespace engine
