// Our PNG files decoded by libpng's reader: pixels, alpha kept or dropped, strides, size.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include <unistd.h>

#include "platform/render/png_writer.h"
#include "tests/platform/render/png_decode.h"

namespace engine {
namespace {

using testing_png::Decode;

// Encodes a synthetic picture with and without alpha, decodes it through libpng and compares every
// channel, so a fault in row stepping, channel order or alpha handling shows up as a pixel
// mismatch.
TEST(PngWriter, RoundTripOfFlatAndBusyPictures) {
  // Flat areas, noise and a stride wider than the row.
  const int w = 123, h = 77;
  // 123 x 4 + 12 = 504 bytes a row. The 12 spare bytes keep the 0xEE fill, so an encoder that
  // assumed packed rows would start row 1 three pixels early, in the padding.
  const std::size_t stride = w * 4 + 12;
  std::vector<std::uint8_t> rgba(stride * h, 0xEE);
  std::uint32_t seed = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &rgba[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4];
      if (x < 60) {
        p[0] = 20;
        p[1] = 22;
        p[2] = static_cast<std::uint8_t>(y);
        p[3] = 255;
      } else {
        for (int c = 0; c < 4; ++c) {
          // Unsigned arithmetic wraps, and the fixed seed gives the same noise on every run. Bits
          // 16 to 23 are taken because the low bits of such a generator repeat quickly.
          seed = seed * 1103515245u + 12345u;
          p[c] = static_cast<std::uint8_t>(seed >> 16);
        }
      }
    }
  for (bool alpha : {false, true}) {
    const auto d = Decode(EncodePng(w, h, rgba.data(), stride, alpha));
    ASSERT_TRUE(d.ok) << d.error;
    ASSERT_EQ(d.width, w);
    ASSERT_EQ(d.height, h);
    EXPECT_EQ(d.hasAlpha, alpha);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 4; ++c) {
          // Without alpha the decoder fills in 255, while the noise's colours must survive
          // unchanged whatever their alpha was. The decoded rows are packed at 492 bytes, hence
          // the two different index formulas.
          const std::uint8_t want =
              (c == 3 && !alpha) ? 255 : rgba[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4 + c];
          ASSERT_EQ(d.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + c], want) << x << "," << y << " channel " << c;
        }
  }
}

TEST(PngWriter, FlatScreensCompressWell) {
  const int w = 540, h = 960;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 40);
  const std::vector<std::uint8_t> png = EncodePng(w, h, rgba.data(), static_cast<std::size_t>(w) * 4);
  // 540 x 960 x 4 is 2,073,600 bytes, so the limit is about 4 KB.
  EXPECT_LT(png.size(), rgba.size() / 500);
  EXPECT_TRUE(Decode(png).ok);
}

TEST(PngWriter, BadInputIsAnErrorNotACrash) {
  std::vector<std::uint8_t> rgba(4 * 4 * 4, 0);
  std::string error;
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 4, 4, rgba.data(), 16, &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
  EXPECT_TRUE(EncodePng(0, 4, rgba.data(), 16).empty());
  EXPECT_TRUE(EncodePng(1 << 30, 1 << 30, rgba.data(), 16).empty());  // libpng's size limit, before any row is read
}

TEST(PngWriter, WrittenFileIsTheEncodedBytes) {
  std::vector<std::uint8_t> rgba(8 * 8 * 4, 200);
  // The process id keeps test runs going on at the same time from sharing a file.
  const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-png_writer_test.png";
  std::string error;
  ASSERT_TRUE(WritePng(path, 8, 8, rgba.data(), 32, &error, true)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Comparing bytes relies on the encoder giving identical output for identical input.
  EXPECT_EQ(bytes, EncodePng(8, 8, rgba.data(), 32, true));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace engine
