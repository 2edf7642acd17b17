// PNG files of what the window shows (screenshots), written without an image library: deflate
// with fixed Huffman codes and a small LZ77 matcher, which packs flat game art well.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// PNG bytes of a width x height picture given as RGBA8 rows `stride` bytes apart. Without
/// `keepAlpha` the file is RGB (alpha dropped).
std::vector<std::uint8_t> EncodePng(int width, int height, const std::uint8_t* rgba, std::size_t stride,
                                    bool keepAlpha = false);
/// Writes EncodePng's bytes to `path`; false (with the reason in `error`) when it cannot.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, std::size_t stride,
              std::string* error = nullptr, bool keepAlpha = false);

/// The checksums PNG and zlib use, exposed for tests.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);

}  // namespace engine
