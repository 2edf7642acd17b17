// The atlas's picture cache on a real folder: what one run stores the next reads back byte for
// byte, and a file that is not whole, or another program's, is no hit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/atlas_build.h"
#include "platform/render/atlas_cache.h"
#include "platform/render/render_tuning.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Checks the picture cache by building a small atlas from one painted picture, storing its pixels
// under a key derived from the picture list, and loading them into fresh atlases. One test follows
// that round trip and what a change of key does; the other damages the stored file and expects
// each load to be refused. The tests share a folder on disk that holds one cache file at a time.
PictureList Pictures() {
  PictureList list;
  list.pictures.push_back({"dot", {16, 32}, [](art::ArtCanvas& c) { c.ClearTo({1, 0.5f, 0.25f, 1}); }});
  return list;
}

// The process ID in the folder name keeps test processes running at the same time apart. SetUp
// only removes the folder, so the first store starts without one.
class AtlasCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brickshot-atlas-cache-" + std::to_string(getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Takes the first directory entry, so call it only after a store: an empty folder has no entry
  // to dereference.
  fs::path File() const { return fs::directory_iterator(dir_)->path(); }
  fs::path dir_;
};

}  // namespace

TEST_F(AtlasCacheTest, APaintedAtlasComesBackWholeUnderItsKeyOnly) {
  const auto key = AtlasCacheKey(Pictures());
  ASSERT_TRUE(key) << "the tests are built with a build ID";
  EXPECT_EQ(AtlasCacheKey(Pictures()), key);
  PictureList other = Pictures();
  other.pictures[0].levels = {16, 64};
  EXPECT_NE(AtlasCacheKey(other), key) << "another size is another key";

  Atlas painted;
  ASSERT_TRUE(BuildAtlas(painted, Pictures()));
  Atlas fresh;
  EXPECT_FALSE(LoadAtlasPictures(dir_, *key, fresh)) << "nothing stored yet";
  StoreAtlasPictures(dir_, *key, painted);
  Atlas loaded;
  ASSERT_TRUE(LoadAtlasPictures(dir_, *key, loaded));
  // With painting off, matching pixels must have come from the load.
  ASSERT_TRUE(BuildAtlas(loaded, Pictures(), /*paint=*/false));
  const std::size_t all = static_cast<std::size_t>(painted.size()) * painted.size() * 4;
  EXPECT_EQ(std::memcmp(loaded.pixels(), painted.pixels(), all), 0) << "the same atlas as painting it";
  Atlas foreign;
  EXPECT_FALSE(LoadAtlasPictures(dir_, *key + "x", foreign)) << "another program's key";
  StoreAtlasPictures(dir_, *key + "x", painted);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "an earlier build's file goes";
  Atlas again;
  EXPECT_FALSE(LoadAtlasPictures(dir_, *key, again));
  EXPECT_TRUE(LoadAtlasPictures(dir_, *key + "x", again));
}

TEST_F(AtlasCacheTest, AFileThatIsNotWholeIsNoHit) {
  const auto key = AtlasCacheKey(Pictures());
  ASSERT_TRUE(key);
  Atlas painted;
  ASSERT_TRUE(BuildAtlas(painted, Pictures()));
  struct Damage {
    const char* what;
    std::uintmax_t size;  // the file cut to this many bytes, or 0 for one byte more
  };
  StoreAtlasPictures(dir_, *key, painted);
  const std::uintmax_t whole = fs::file_size(File());
  for (const Damage& d :
       {Damage{"cut short", whole - 1}, Damage{"only the header", 16}, Damage{"empty", 1}, Damage{"a byte too many", 0}}) {
    // Stores again because the previous case left the file damaged.
    StoreAtlasPictures(dir_, *key, painted);
    // Size 0 selects the append branch, so the smallest cut leaves 1 byte.
    if (d.size) fs::resize_file(File(), d.size);
    else std::ofstream(File(), std::ios::binary | std::ios::app) << 'x';
    Atlas atlas;
    EXPECT_FALSE(LoadAtlasPictures(dir_, *key, atlas)) << d.what;
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(render_tuning::kGlyphAreaTop) * atlas.size() * 4, 0);
    EXPECT_EQ(std::memcmp(atlas.pixels(), clear.data(), clear.size()), 0) << d.what << ": the rows are clear again";
  }
  StoreAtlasPictures(dir_, *key, painted);
  // Opening for both in and out keeps the contents, so only the first byte changes and the length
  // stays right. The temporary stream closes at the end of the statement, before the load.
  std::fstream(File(), std::ios::binary | std::ios::in | std::ios::out).put('X');  // the magic
  Atlas atlas;
  EXPECT_FALSE(LoadAtlasPictures(dir_, *key, atlas)) << "another format";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "no temporary file left";
}
