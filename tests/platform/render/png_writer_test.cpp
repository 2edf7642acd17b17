// PNG files read back with a small inflater of our own: the signature, every chunk's CRC, the
// zlib checksum and the pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/png_writer.h"

namespace engine {
namespace {

std::uint32_t Be32(const std::uint8_t* p) { return (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// Inflates stored and fixed-Huffman blocks (what our writer makes), enough to check it.
class Inflater {
 public:
  Inflater(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
  bool Run(std::vector<std::uint8_t>* out) {
    bool last = false;
    while (!last) {
      last = Bits(1);
      const int type = static_cast<int>(Bits(2));
      if (type == 0) {
        bit_ = (bit_ + 7) & ~7u;
        const std::size_t len = Byte() | (Byte() << 8);
        Byte();
        Byte();
        for (std::size_t i = 0; i < len; ++i) out->push_back(static_cast<std::uint8_t>(Byte()));
      } else if (type == 1) {
        if (!Fixed(out)) return false;
      } else {
        return false;
      }
      if (bad_) return false;
    }
    return true;
  }

 private:
  std::uint32_t Bits(int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i, ++bit_) {
      if (bit_ / 8 >= n_) {
        bad_ = true;
        return 0;
      }
      v |= ((d_[bit_ / 8] >> (bit_ % 8)) & 1u) << i;
    }
    return v;
  }
  std::uint32_t Byte() { return Bits(8); }
  int Code(int len) {  // most significant bit first
    int c = 0;
    for (int i = 0; i < len; ++i) c = (c << 1) | static_cast<int>(Bits(1));
    return c;
  }
  int LitLen() {
    int c = Code(7);
    if (c <= 0x17) return 256 + c;
    c = (c << 1) | static_cast<int>(Bits(1));
    if (c >= 0x30 && c <= 0xBF) return c - 0x30;
    if (c >= 0xC0 && c <= 0xC7) return 280 + (c - 0xC0);
    c = (c << 1) | static_cast<int>(Bits(1));
    return 144 + (c - 0x190);
  }
  bool Fixed(std::vector<std::uint8_t>* out) {
    static const int lb[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int le[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int db[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const int de[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    for (;;) {
      const int sym = LitLen();
      if (bad_) return false;
      if (sym < 256) {
        out->push_back(static_cast<std::uint8_t>(sym));
        continue;
      }
      if (sym == 256) return true;
      const int li = sym - 257;
      if (li > 28) return false;
      const int len = lb[li] + static_cast<int>(Bits(le[li]));
      const int di = Code(5);
      if (di > 29) return false;
      const int dist = db[di] + static_cast<int>(Bits(de[di]));
      if (dist > static_cast<int>(out->size())) return false;
      for (int i = 0; i < len; ++i) out->push_back((*out)[out->size() - static_cast<std::size_t>(dist)]);
    }
  }
  const std::uint8_t* d_;
  std::size_t n_;
  std::size_t bit_ = 0;
  bool bad_ = false;
};

struct Decoded {
  int w = 0, h = 0, channels = 0;
  std::vector<std::uint8_t> pixels;  // rows without filter bytes
};

// Checks the structure on the way: signature, CRCs, zlib header and Adler-32.
Decoded Decode(const std::vector<std::uint8_t>& png) {
  Decoded d;
  static const std::uint8_t sig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(sig, sig + 8, png.begin()));
  std::vector<std::uint8_t> z;
  std::size_t at = 8;
  bool ended = false;
  while (at + 12 <= png.size()) {
    const std::uint32_t len = Be32(&png[at]);
    const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
    const std::uint8_t* data = &png[at + 8];
    EXPECT_EQ(Crc32(&png[at + 4], len + 4), Be32(data + len)) << type;
    if (type == "IHDR") {
      d.w = static_cast<int>(Be32(data));
      d.h = static_cast<int>(Be32(data + 4));
      EXPECT_EQ(data[8], 8);
      d.channels = data[9] == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      z.insert(z.end(), data, data + len);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + len;
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(at, png.size());
  EXPECT_GE(z.size(), 6u);
  EXPECT_EQ(((z[0] << 8) | z[1]) % 31, 0);
  std::vector<std::uint8_t> raw;
  EXPECT_TRUE(Inflater(z.data() + 2, z.size() - 6).Run(&raw));
  EXPECT_EQ(Adler32(raw.data(), raw.size()), Be32(&z[z.size() - 4]));
  const std::size_t row = static_cast<std::size_t>(d.w) * d.channels;
  EXPECT_EQ(raw.size(), static_cast<std::size_t>(d.h) * (row + 1));
  for (int y = 0; y < d.h && (static_cast<std::size_t>(y) + 1) * (row + 1) <= raw.size(); ++y) {
    EXPECT_EQ(raw[static_cast<std::size_t>(y) * (row + 1)], 0);  // filter byte
    const auto begin = raw.begin() + static_cast<long>(static_cast<std::size_t>(y) * (row + 1) + 1);
    d.pixels.insert(d.pixels.end(), begin, begin + static_cast<long>(row));
  }
  return d;
}

TEST(PngWriter, KnownChecksums) {
  const std::uint8_t text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(Crc32(text, 9), 0xCBF43926u);
  const std::uint8_t wiki[] = {'W', 'i', 'k', 'i', 'p', 'e', 'd', 'i', 'a'};
  EXPECT_EQ(Adler32(wiki, 9), 0x11E60398u);
}

TEST(PngWriter, RoundTripOfFlatAndBusyPictures) {
  // Flat areas (long matches), noise (literals) and a stride wider than the row.
  const int w = 123, h = 77;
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
          seed = seed * 1103515245u + 12345u;
          p[c] = static_cast<std::uint8_t>(seed >> 16);
        }
      }
    }
  for (bool alpha : {false, true}) {
    const Decoded d = Decode(EncodePng(w, h, rgba.data(), stride, alpha));
    ASSERT_EQ(d.w, w);
    ASSERT_EQ(d.h, h);
    ASSERT_EQ(d.channels, alpha ? 4 : 3);
    ASSERT_EQ(d.pixels.size(), static_cast<std::size_t>(w) * h * d.channels);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < d.channels; ++c)
          ASSERT_EQ(d.pixels[(static_cast<std::size_t>(y) * w + x) * d.channels + c],
                    rgba[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4 + c])
              << x << "," << y;
  }
}

TEST(PngWriter, FlatScreensCompressWell) {
  const int w = 540, h = 960;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 40);
  const std::vector<std::uint8_t> png = EncodePng(w, h, rgba.data(), static_cast<std::size_t>(w) * 4);
  EXPECT_LT(png.size(), rgba.size() / 50);
  EXPECT_EQ(Decode(png).pixels.size(), static_cast<std::size_t>(w) * h * 3);
}

TEST(PngWriter, UnwritablePathIsAnErrorNotACrash) {
  std::vector<std::uint8_t> rgba(4 * 4 * 4, 0);
  std::string error;
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 4, 4, rgba.data(), 16, &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
}  // namespace engine
