// OffCloud: the cloud turned off (setting cloud=off): every request fails on the next frame.
#pragma once
#include "platform/services/cloud/cloud_backend.h"

namespace engine {

// Adds no state of its own, and its posted callbacks capture nothing of the object, so they may
// run after it is destroyed. OpenCloud also returns it for an unknown cloud setting or an
// unreadable password file, which spares callers a null check.
class OffCloud final : public CloudBackend {
 public:
  const char* Kind() const override { return "off"; }
  void SignInWithGameServicesCode(const std::string& serverAuthCode, SignInDone done) override;
  void SignInWithApple(const AppleCloudCredential& credential, SignInDone done) override;
  void ReadDocument(const std::string& collection, const std::string& id, ReadDone done) override;
  void WriteDocument(const std::string& collection, const std::string& id, const Json& document, WriteDone done) override;
  void PostScore(const std::string& board, const std::string& name, std::int64_t score, WriteDone done) override;
  void TopScores(const std::string& board, int count, LeaderboardDone done) override;
};

}  // namespace engine
