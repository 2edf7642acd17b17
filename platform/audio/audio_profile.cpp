/*
 * Adds up the time spent in timing scopes: a depth counter lets just the outermost scope read the
 * clock, so SetClip and the Stop it calls are not counted twice.
 */
#include "platform/audio/audio_profile.h"

#include <chrono>

namespace engine::audio_profile {
namespace {
int g_depth = 0;
long long g_totalNs = 0;

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Scope::Scope() {
  if (g_depth++ == 0) startNs_ = NowNs();
}

Scope::~Scope() {
  if (--g_depth == 0) g_totalNs += NowNs() - startNs_;
}

double TakeSeconds() {
  const double s = static_cast<double>(g_totalNs) / 1e9;
  g_totalNs = 0;
  return s;
}

}  // namespace engine::audio_profile
