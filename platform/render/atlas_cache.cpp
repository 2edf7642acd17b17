/*
 * Keeps the painted picture rows in one file per key: the magic, the key's length, the key itself,
 * then the raw rows from row 0 down to kGlyphAreaTop. StoreAtlasPictures writes that layout, and
 * AtlasPictureFile::Open checks every part of it before ReadRows relies on the offset. No
 * rectangles are stored, so after a load the pictures must still be packed in the same order,
 * without painting, to find their places again.
 */
#include "platform/render/atlas_cache.h"

#include <fcntl.h>
#ifndef __EMSCRIPTEN__
#include <link.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/render/render_tuning.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'B', 'S', 'A', 'T', 'L', 'A', 'S', '1'};

#ifndef __EMSCRIPTEN__
// The build ID note of the program itself (the first object dl_iterate_phdr lists), as hex.
int FindBuildId(dl_phdr_info* info, std::size_t, void* data) {
  auto* out = static_cast<std::string*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
    const unsigned char* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      const auto* n = reinterpret_cast<const ElfW(Nhdr)*>(p);
      const unsigned char* name = p + sizeof(ElfW(Nhdr));
      // Name and descriptor are each padded to 4 bytes: a size of 5 takes 8, a size of 4 stays 4.
      // The step to the next note below rounds the same way.
      const unsigned char* desc = name + ((n->n_namesz + 3) & ~3u);
      if (desc + n->n_descsz > end) break;
      // The name size of 4 counts the terminating NUL of "GNU", which memcmp checks too.
      if (n->n_type == NT_GNU_BUILD_ID && n->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        static const char kHex[] = "0123456789abcdef";
        for (unsigned k = 0; k < n->n_descsz; ++k) {
          *out += kHex[desc[k] >> 4];
          *out += kHex[desc[k] & 15];
        }
        return 1;
      }
      p = desc + ((n->n_descsz + 3) & ~3u);
    }
  }
  return 1;  // only the program itself
}
#endif

std::uint64_t Fnv1a(const std::string& s) {
  std::uint64_t h = 1469598103934665603ull;
  // The product wraps modulo 2^64. The hash only picks a file name; if two keys share one, Open
  // still tells them apart by the stored key.
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::filesystem::path FileOf(const std::filesystem::path& dir, const std::string& key) {
  char name[40];
  std::snprintf(name, sizeof name, "atlas-%016llx.bin", static_cast<unsigned long long>(Fnv1a(key)));
  return dir / name;
}

std::size_t PictureBytes() {
  return static_cast<std::size_t>(render_tuning::kGlyphAreaTop) * static_cast<std::size_t>(render_tuning::kAtlasSize) * 4;
}

}  // namespace

std::optional<std::string> AtlasCacheKey(const PictureList& pictures) {
  std::string id;
#ifndef __EMSCRIPTEN__  // a page has no build ID, and its files do not outlast it: no cache there
  dl_iterate_phdr(FindBuildId, &id);
#endif
  if (id.empty()) return std::nullopt;
  // The key holds what decides the rows: the program, the atlas dimensions and the list in order.
  // A picture "gem" with levels 32 and 64 adds "|gem 32 64", and an alias "old" of it adds
  // "|old=gem".
  std::string key = id + " " + std::to_string(render_tuning::kAtlasSize) + " " + std::to_string(render_tuning::kGlyphAreaTop);
  for (const Picture& p : pictures.pictures) {
    key += "|" + p.name;
    for (int level : p.levels) key += " " + std::to_string(level);
  }
  for (const PictureAlias& a : pictures.aliases) key += "|" + a.alias + "=" + a.name;
  return key;
}

std::filesystem::path AtlasCacheDir() {
  // XDG asks for relative values to be ignored.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "brickshot";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache" / "brickshot";
  // An empty path turns the cache off: Open, LoadAtlasPictures and StoreAtlasPictures all give up
  // on it at once.
  return {};
}

std::unique_ptr<AtlasPictureFile> AtlasPictureFile::Open(const std::filesystem::path& dir, const std::string& key) {
  if (dir.empty()) return nullptr;
  const int fd = ::open(FileOf(dir, key).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // The object owns the descriptor from here, so each early return below closes it. The offset
  // stays 0 until the header has been checked.
  std::unique_ptr<AtlasPictureFile> file(new AtlasPictureFile(fd, 0));
  char magic[sizeof kMagic];
  std::uint64_t keyBytes = 0;
  auto readAt = [fd](void* out, std::size_t n, off_t at) { return ::pread(fd, out, n, at) == static_cast<ssize_t>(n); };
  if (!readAt(magic, sizeof magic, 0) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return nullptr;
  // The length is compared before the string is allocated, so its size comes from the caller's key
  // and not from a number in the file.
  if (!readAt(&keyBytes, sizeof keyBytes, sizeof magic) || keyBytes != key.size()) return nullptr;
  std::string stored(key.size(), '\0');
  const off_t keyAt = sizeof magic + sizeof keyBytes;
  if (!readAt(stored.data(), stored.size(), keyAt) || stored != key) return nullptr;
  // A 60-byte key puts the first row at 8 + 8 + 60 = 76.
  file->offset_ = keyAt + static_cast<off_t>(key.size());
  // Exactly one atlas's rows after the header: a file cut short, or longer than one of ours, is
  // not ours.
  struct stat st{};
  if (::fstat(fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) != static_cast<std::uint64_t>(file->offset_) + PictureBytes())
    return nullptr;
  return file;
}

AtlasPictureFile::~AtlasPictureFile() { ::close(fd_); }

bool AtlasPictureFile::ReadRows(int top, int count, std::uint8_t* out) const {
  if (top < 0 || count < 0 || top + count > render_tuning::kGlyphAreaTop) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(render_tuning::kAtlasSize) * 4;
  std::size_t want = rowBytes * static_cast<std::size_t>(count);
  off_t at = offset_ + static_cast<off_t>(rowBytes * static_cast<std::size_t>(top));
  // pread may return fewer bytes than asked, so the loop goes on from where it stopped. A return
  // of 0 means the file ended early and fails the call, with `out` perhaps partly filled. No
  // shared file position moves, so bands can be read in any order.
  while (want > 0) {
    const ssize_t n = ::pread(fd_, out, want, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    out += n;
    at += n;
    want -= static_cast<std::size_t>(n);
  }
  return true;
}

bool LoadAtlasPictures(const std::filesystem::path& dir, const std::string& key, Atlas& atlas) {
  if (dir.empty() || !atlas.hasPixels() || atlas.size() != render_tuning::kAtlasSize) return false;
  if (const auto file = AtlasPictureFile::Open(dir, key); file && file->ReadRows(0, render_tuning::kGlyphAreaTop, atlas.Row(0)))
    return true;
  // A read that failed midway may have left some rows behind; without this they would show through
  // in the padding between pictures.
  std::memset(atlas.Row(0), 0, PictureBytes());
  return false;
}

void StoreAtlasPictures(const std::filesystem::path& dir, const std::string& key, const Atlas& atlas) {
  if (dir.empty() || !atlas.hasPixels() || atlas.size() != render_tuning::kAtlasSize) return;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path file = FileOf(dir, key);
  // The process ID keeps two runs from writing the same temporary file, and staying in the same
  // directory keeps the rename within one file system.
  const std::filesystem::path tmp = file.string() + "." + std::to_string(getpid()) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    const std::uint64_t keyBytes = key.size();
    out.write(kMagic, sizeof kMagic);
    out.write(reinterpret_cast<const char*>(&keyBytes), sizeof keyBytes);
    out.write(key.data(), static_cast<std::streamsize>(key.size()));
    out.write(reinterpret_cast<const char*>(atlas.pixels()), static_cast<std::streamsize>(PictureBytes()));
    // Stream errors stick, so this one test also catches a failed open or any failed write above,
    // including a directory that could not be made.
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(tmp, ec);
      return;
    }
  }
  // The block above has closed the stream, so the file is complete before it takes its final name.
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return;
  }
  // Every build has a key of its own: the files of the builds before it would pile up.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    // Temporary files end in ".tmp" and are passed over, so another run's write in progress
    // survives. A reader that already has a removed file open can still read it through its
    // descriptor.
    if (e.path() != file && name.starts_with("atlas-") && name.ends_with(".bin")) std::filesystem::remove(e.path(), ec);
  }
}

}  // namespace engine
