/*
 * Compresses RGBA rows into PNG bytes in memory, then optionally stores them in a file. WritePng
 * relies on EncodePng, which owns the libpng structs and the output vector, while Encode does the
 * calls that may jump out on an error. An empty vector stands for failure all the way up.
 */
#include "platform/render/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

void Append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

// libpng reports errors by longjmp, so nothing with a destructor may live in this frame between
// setjmp and the end of the write; `out` belongs to the caller.
bool Encode(png_structp png, png_infop info, int width, int height, const std::uint8_t* rgba, std::size_t stride, bool keepAlpha,
            std::vector<std::uint8_t>* out) {
  // The first pass gets zero and goes on; a libpng error lands here again with a nonzero value,
  // possibly after some bytes were already appended.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, Append, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               keepAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  if (!keepAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // on write: strips the fourth byte
  // With stride 48, row 2 of a 10-pixel-wide picture starts at byte 96, and the 8 bytes after its
  // 40 are skipped.
  for (int y = 0; y < height; ++y) png_write_row(png, rgba + static_cast<std::size_t>(y) * stride);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::uint8_t* rgba, std::size_t stride, bool keepAlpha) {
  std::vector<std::uint8_t> out;
  if (width <= 0 || height <= 0 || !rgba) return out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool ok = info && Encode(png, info, width, height, rgba, stride, keepAlpha, &out);
  // Reached on success and failure alike, because Encode turns the jump into a plain return.
  png_destroy_write_struct(&png, &info);
  // Drops the bytes of a half-written picture, so callers need only test for empty.
  if (!ok) out.clear();
  return out;
}

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, std::size_t stride, std::string* error,
              bool keepAlpha) {
  const std::vector<std::uint8_t> png = EncodePng(width, height, rgba, stride, keepAlpha);
  if (png.empty()) {
    if (error) *error = "cannot encode a " + std::to_string(width) + "x" + std::to_string(height) + " picture for " + path;
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    if (error) *error = std::string("cannot open ") + path + ": " + std::strerror(errno);
    return false;
  }
  const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // Closing flushes what stdio still buffers, so a full disk may show up only here; it runs even
  // after a short write.
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
