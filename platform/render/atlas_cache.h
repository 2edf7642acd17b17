// The painted pictures of the atlas kept on disk between runs. Painting them is most of the work
// of a start (tens of milliseconds on every core) and they are a function of the program alone:
// the cache is keyed by the running program's build ID and the list's names and sizes, and a
// program without a build ID paints every time.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/atlas.h"
#include "platform/render/picture.h"

namespace engine {

/// The key of `pictures` in this program; none when the program has no build ID.
std::optional<std::string> AtlasCacheKey(const PictureList& pictures);

/// $XDG_CACHE_HOME/brickshot, else ~/.cache/brickshot; empty when neither can be made out.
std::filesystem::path AtlasCacheDir();

/// The cached picture rows of one key, open to be read a band at a time: the texture takes them
/// straight from the file, so that they are never all in memory beside it.
class AtlasPictureFile {
 public:
  /// The file of `key` in `dir` when there is one, whole and of this format; null otherwise.
  static std::unique_ptr<AtlasPictureFile> Open(const std::filesystem::path& dir, const std::string& key);
  ~AtlasPictureFile();
  AtlasPictureFile(const AtlasPictureFile&) = delete;
  AtlasPictureFile& operator=(const AtlasPictureFile&) = delete;
  /// Picture rows [top, top + count) (kAtlasSize * 4 bytes each) into `out`; false when the file
  /// no longer reads (changed under us).
  bool ReadRows(int top, int count, std::uint8_t* out) const;

 private:
  AtlasPictureFile(int fd, std::int64_t offset) : fd_(fd), offset_(offset) {}
  int fd_;
  std::int64_t offset_;  // of the first row
};

/// Reads the cached picture rows of `key` (the rows above the glyph area) into a fresh `atlas`,
/// before anything is packed into it; false when the cache has none, or a file that is not
/// whole, which leaves those rows clear again.
bool LoadAtlasPictures(const std::filesystem::path& dir, const std::string& key, Atlas& atlas);

/// Writes the picture rows of a painted `atlas` under `key`, whole or not at all (a file of its
/// own renamed into place, so runs at the same time never see half of one), and removes the files
/// of other keys (earlier builds). Failures only mean the next start paints again.
void StoreAtlasPictures(const std::filesystem::path& dir, const std::string& key, const Atlas& atlas);

}  // namespace engine
