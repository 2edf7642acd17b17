#include "platform/render/png_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// ---- bit output, least significant bit first as deflate wants ----
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void Bits(std::uint32_t value, int count) {
    acc_ |= static_cast<std::uint64_t>(value) << n_;
    n_ += count;
    while (n_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(acc_));
      acc_ >>= 8;
      n_ -= 8;
    }
  }
  /// A Huffman code, which deflate stores most significant bit first.
  void Code(std::uint32_t code, int length) {
    std::uint32_t rev = 0;
    for (int i = 0; i < length; ++i) rev |= ((code >> i) & 1u) << (length - 1 - i);
    Bits(rev, length);
  }
  void Flush() {
    if (n_ > 0) out_.push_back(static_cast<std::uint8_t>(acc_));
    acc_ = 0;
    n_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint64_t acc_ = 0;
  int n_ = 0;
};

void Literal(BitWriter& w, int sym) {
  if (sym < 144) w.Code(0x30 + static_cast<std::uint32_t>(sym), 8);
  else if (sym < 256) w.Code(0x190 + static_cast<std::uint32_t>(sym - 144), 9);
  else if (sym < 280) w.Code(static_cast<std::uint32_t>(sym - 256), 7);
  else w.Code(0xC0 + static_cast<std::uint32_t>(sym - 280), 8);
}

constexpr std::array<int, 29> kLenBase = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLenExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void Match(BitWriter& w, int length, int distance) {
  int li = 28;
  while (kLenBase[static_cast<std::size_t>(li)] > length) --li;
  Literal(w, 257 + li);
  w.Bits(static_cast<std::uint32_t>(length - kLenBase[static_cast<std::size_t>(li)]), kLenExtra[static_cast<std::size_t>(li)]);
  int di = 29;
  while (kDistBase[static_cast<std::size_t>(di)] > distance) --di;
  w.Code(static_cast<std::uint32_t>(di), 5);
  w.Bits(static_cast<std::uint32_t>(distance - kDistBase[static_cast<std::size_t>(di)]), kDistExtra[static_cast<std::size_t>(di)]);
}

// One fixed-Huffman block over the whole input with hash-chained LZ77 matches.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& in) {
  constexpr int kWindow = 32768, kMinMatch = 3, kMaxMatch = 258, kChain = 24;
  constexpr int kHashBits = 16;
  std::vector<int> head(1u << kHashBits, -1), prev(kWindow, -1);
  std::vector<std::uint8_t> out;
  out.reserve(in.size() / 4 + 64);
  BitWriter w(out);
  w.Bits(1, 1);  // last block
  w.Bits(1, 2);  // fixed codes
  const int n = static_cast<int>(in.size());
  auto hash = [&](int i) {
    const std::uint32_t v = in[static_cast<std::size_t>(i)] | (in[static_cast<std::size_t>(i) + 1] << 8) | (in[static_cast<std::size_t>(i) + 2] << 16);
    return (v * 2654435761u) >> (32 - kHashBits);
  };
  auto insert = [&](int i) {
    if (i + kMinMatch > n) return;
    const std::uint32_t h = hash(i);
    prev[static_cast<std::size_t>(i % kWindow)] = head[h];
    head[h] = i;
  };
  int i = 0;
  while (i < n) {
    int bestLen = 0, bestDist = 0;
    if (i + kMinMatch <= n) {
      int cand = head[hash(i)];
      for (int chain = 0; cand >= 0 && i - cand <= kWindow && chain < kChain; ++chain) {
        const int limit = std::min(kMaxMatch, n - i);
        int len = 0;
        while (len < limit && in[static_cast<std::size_t>(cand + len)] == in[static_cast<std::size_t>(i + len)]) ++len;
        if (len > bestLen) {
          bestLen = len;
          bestDist = i - cand;
          if (len == limit) break;
        }
        const int next = prev[static_cast<std::size_t>(cand % kWindow)];
        if (next >= cand) break;  // the slot was reused by a newer position
        cand = next;
      }
    }
    if (bestLen >= kMinMatch) {
      Match(w, bestLen, bestDist);
      for (int k = 0; k < bestLen; ++k) insert(i + k);
      i += bestLen;
    } else {
      Literal(w, in[static_cast<std::size_t>(i)]);
      insert(i);
      ++i;
    }
  }
  Literal(w, 256);
  w.Flush();
  return out;
}

void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<std::uint8_t>(x >> s));
}

void Chunk(std::vector<std::uint8_t>& png, const char type[5], const std::vector<std::uint8_t>& data) {
  Put32(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  Put32(png, Crc32(png.data() + start, png.size() - start));
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t Adler32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t a = 1, b = 0;
  for (std::size_t i = 0; i < size; ++i) {
    a = (a + data[i]) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

std::vector<std::uint8_t> EncodePng(int width, int height, const std::uint8_t* rgba, std::size_t stride, bool keepAlpha) {
  const int channels = keepAlpha ? 4 : 3;
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * channels + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x)
      raw.insert(raw.end(), row + static_cast<std::size_t>(x) * 4, row + static_cast<std::size_t>(x) * 4 + channels);
  }
  std::vector<std::uint8_t> z = {0x78, 0x01};
  const std::vector<std::uint8_t> body = Deflate(raw);
  z.insert(z.end(), body.begin(), body.end());
  Put32(z, Adler32(raw.data(), raw.size()));

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  Put32(ihdr, static_cast<std::uint32_t>(width));
  Put32(ihdr, static_cast<std::uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, static_cast<std::uint8_t>(keepAlpha ? 6 : 2), 0, 0, 0});
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  return png;
}

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, std::size_t stride,
              std::string* error, bool keepAlpha) {
  const std::vector<std::uint8_t> png = EncodePng(width, height, rgba, stride, keepAlpha);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    if (error) *error = std::string("cannot open ") + path + ": " + std::strerror(errno);
    return false;
  }
  const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
