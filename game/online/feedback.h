// Feedback: the on-screen feedback elements other subsystems drive: the speed-up indicator, the
// board-cleared indicator, and the cloud download warning and result panels.
#pragma once
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Text;
}

/// One side's progress as the cloud warning shows it.
struct SaveSummary {
  int level = 1;  ///< the best level
  int coins = 0;
  int chests = 0;
  bool operator==(const SaveSummary&) const = default;
};

/// What the cloud warning puts side by side: this device's progress and the cloud's, which is
/// absent when the cloud document cannot be read (the player can only keep this device's).
struct CloudWarning {
  SaveSummary thisDevice;
  std::optional<SaveSummary> cloud;
};

class Feedback : public engine::Component {
 public:
  /// The first instance made; a later one lives on unregistered.
  static Feedback* Instance;

  engine::Object* downloadConfig = nullptr;   ///< download result panel (animator: "Fail", "Success", "No" triggers)
  engine::Object* downloadWarning = nullptr;  ///< "cloud holds newer progress" panel (animator state "Progress Download In")
  engine::Object* feedBack2x = nullptr;       ///< speed-up indicator, shown while a long turn runs fast
  engine::Object* feedBackClear = nullptr;    ///< board-cleared indicator (animator state "Clear_Feedback")

  /// One column of the warning: its level, coins and chests lines.
  struct SaveColumn {
    engine::Text* level = nullptr;
    engine::Text* coins = nullptr;
    engine::Text* chests = nullptr;
  };
  SaveColumn thisDeviceColumn;          ///< the warning's column for this device's progress
  SaveColumn cloudColumn;               ///< the warning's column for the cloud's
  engine::Text* warningMessage = nullptr;   ///< the warning's line that says what was found
  engine::Object* takeCloudControl = nullptr;  ///< the answer that takes the cloud progress

  /// The last download result shown: "Success", "No" or "Fail"; empty before any.
  std::string lastResult;
  /// What the last warning showed.
  CloudWarning warning;

  /// Shows the warning with both saves; an unreadable cloud save offers only keeping this one.
  void ActiveDownloadWarning(const CloudWarning& saves);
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
