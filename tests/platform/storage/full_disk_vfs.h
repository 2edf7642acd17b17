// A disk that fills up: an SQLite VFS over the default one whose writes fail with SQLITE_FULL
// once a byte budget is spent, as a nearly full disk would. Installed as the default VFS, so the
// stores under test open through it unchanged.
//
//   engine::testing::FullDisk::Install();
//   engine::testing::FullDisk::Limit(4096);   // the next 4096 bytes land, then the disk is full
//   engine::testing::FullDisk::Unlimited();
#pragma once
#include <sqlite3.h>

#include <cstring>

namespace engine::testing {

class FullDisk {
 public:
  static void Install() {
    static bool done = false;
    if (done) return;
    done = true;
    Real() = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs vfs = *Real();
    vfs.zName = "full-disk";
    vfs.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
    vfs.xOpen = &Open;
    sqlite3_vfs_register(&vfs, 1);
  }
  /// Bytes that may still be written; negative: no limit.
  static void Limit(long long bytes) { Left() = bytes; }
  static void Unlimited() { Left() = -1; }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;  // the default VFS's file, in the same allocation right after this
  };

  static sqlite3_vfs*& Real() {
    static sqlite3_vfs* v = nullptr;
    return v;
  }
  static long long& Left() {
    static long long left = -1;
    return left;
  }
  static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (Left() >= 0) {
      if (Left() < amount) {
        Left() = 0;
        return SQLITE_FULL;
      }
      Left() -= amount;
    }
    return R(f)->pMethods->xWrite(R(f), data, amount, offset);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) { return R(f)->pMethods->xTruncate(R(f), size); }
  static int Close(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
  static int Read(sqlite3_file* f, void* d, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), d, n, o); }
  static int Sync(sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); }
  static int Size(sqlite3_file* f, sqlite3_int64* s) { return R(f)->pMethods->xFileSize(R(f), s); }
  static int Lock(sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); }
  static int Unlock(sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); }
  static int Check(sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); }
  static int Control(sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); }
  static int Sector(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
  static int Device(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
  static int ShmMap(sqlite3_file* f, int i, int sz, int ext, void volatile** p) {
    return R(f)->pMethods->xShmMap(R(f), i, sz, ext, p);
  }
  static int ShmLock(sqlite3_file* f, int o, int n, int fl) { return R(f)->pMethods->xShmLock(R(f), o, n, fl); }
  static void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
  static int ShmUnmap(sqlite3_file* f, int del) { return R(f)->pMethods->xShmUnmap(R(f), del); }
  static int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return R(f)->pMethods->xFetch(R(f), o, n, p); }
  static int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return R(f)->pMethods->xUnfetch(R(f), o, p); }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    static const sqlite3_io_methods methods = {3,        &Close,      &Read,     &Write,   &Truncate, &Sync,   &Size,
                                               &Lock,    &Unlock,     &Check,    &Control, &Sector,   &Device, &ShmMap,
                                               &ShmLock, &ShmBarrier, &ShmUnmap, &Fetch,   &Unfetch};
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    std::memset(file->real, 0, static_cast<std::size_t>(Real()->szOsFile));
    const int rc = Real()->xOpen(Real(), name, file->real, flags, outFlags);
    // SQLite calls xClose only when pMethods is set.
    file->base.pMethods = file->real->pMethods ? &methods : nullptr;
    return rc;
  }
};

}  // namespace engine::testing
