// A library loaded by name the first time the game needs it, instead of by the dynamic linker
// at every start: the sound's (SDL_mixer, FluidSynth) and the CouchDB cloud's (libcurl) bring
// dozens of libraries of their own that the first frame never uses. Never closed: what was made
// with it lives until the program ends.
#pragma once
#include <dlfcn.h>

#include <string>

namespace engine {

class SharedLibrary {
 public:
  explicit SharedLibrary(const char* soname) : name_(soname), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_) return;
    const char* why = dlerror();
    error_ = "cannot load " + name_ + " (" + (why ? why : "?") + ")";
  }
  /// The function `symbol` into `out`; null, and the first such failure kept, when it has none.
  template <typename F>
  void Find(const char* symbol, F* out) {
    *out = handle_ ? reinterpret_cast<F>(dlsym(handle_, symbol)) : nullptr;
    if (!*out && error_.empty()) error_ = name_ + " has no " + symbol;
  }
  /// Loaded, and every Find so far found its function.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::string name_;
  void* handle_;
  std::string error_;
};

}  // namespace engine
