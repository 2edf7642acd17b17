// Feedback: the on-screen feedback elements other subsystems drive: the speed-up indicator, the
// board-cleared indicator, and the cloud download warning and result panels.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

class Feedback : public engine::Component {
 public:
  /// The first instance made; a later one lives on unregistered.
  static Feedback* Instance;

  engine::Object* downloadConfig = nullptr;   ///< download result panel (animator: "Fail", "Success", "No" triggers)
  engine::Object* downloadWarning = nullptr;  ///< "cloud holds newer progress" panel (animator state "Progress Download In")
  engine::Object* feedBack2x = nullptr;       ///< speed-up indicator, shown while a long turn runs fast
  engine::Object* feedBackClear = nullptr;    ///< board-cleared indicator (animator state "Clear_Feedback")

  /// The last download result shown: "Success", "No" or "Fail"; empty before any.
  std::string lastResult;

  void ActiveDownloadWarning();
  /// The download warning is up (its panel plays "Progress Download In" or rests in it).
  bool DownloadWarningShown() const;
  /// Puts the warning away (after either answer).
  void HideDownloadWarning();
  /// 0 "Fail", 1 "Success", 2 "No"; other values do nothing.
  void ChangeDownloadConfigStats(int success);
  /// Hides the speed-up indicator.
  void ClearToStart();

  void Awake() override;
  void OnDestroy() override;
};
