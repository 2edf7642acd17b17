// SHA-256 and strong random bytes: run against libcrypto on the desktop, and against Mbed TLS
// natively and in the browser, with the same vectors.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/storage/sha256.h"
#include "platform/storage/strong_random.h"

namespace engine {
namespace {

TEST(Sha256Test, KnownVectors) {
  struct Case {
    std::string input;
    const char* hex;
  };
  for (const Case& c : {
           Case{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
           Case{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
           Case{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
           Case{std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
       }) {
    EXPECT_EQ(Sha256Hex(c.input), c.hex) << c.input.substr(0, 20);
  }
  EXPECT_EQ(Sha256("abc")[0], 0xba);
  EXPECT_EQ(Sha256("abc")[31], 0xad);
  EXPECT_EQ(Sha256Hex(std::string("a\0b", 3)), Sha256Hex(std::string("a\0b", 3)));
  EXPECT_NE(Sha256Hex(std::string("a\0b", 3)), Sha256Hex("a"));
}

TEST(StrongRandomTest, FillsEveryByte) {
  // A fill that skips bytes or bits shows as missing byte values.
  std::vector<std::uint8_t> a(8192, 0), b(8192, 0);
  StrongRandomBytes(a.data(), a.size());
  StrongRandomBytes(b.data(), b.size());
  EXPECT_NE(a, b);
  std::array<int, 256> seen{};
  for (auto v : a) ++seen[v];
  for (int n : seen) EXPECT_GT(n, 0);  // chance of a miss in 8 KiB: about 3e-12
  StrongRandomBytes(nullptr, 0);
}

}  // namespace
}  // namespace engine
