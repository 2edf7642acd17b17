#include "game/flow/crash_test.h"

#include "game/flow/developer_tuning.h"
#include "platform/core/log.h"

void CrashTest::Start() { updatesBeforeException = 0; }

void CrashTest::Update() {
  if (updatesBeforeException <= 0) {
    updatesBeforeException = developer_tuning::kCrashTestFramesBetween;
    // Raised as a non-fatal error: the error log has it and error reporting sends it on.
    engine::Log::ErrorAs("test", developer_tuning::kCrashTestMessage);
    return;
  }
  updatesBeforeException -= 1;
}
