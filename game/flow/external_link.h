// ExternalLink: opens an authored web link with the system, bound to interface controls.
#pragma once
#include <string>

#include "platform/core/component.h"

class ExternalLink : public engine::Component {
 public:
  /// Only an http or https link with a host reaches the system's opener; anything else is
  /// refused with a log line (a file: or custom link could start a program).
  void OnExternalLink(const std::string& url);
};
