// PouchServer: the CouchDB-compatible pouchdb-server from the tests' npm packages, started once
// per test process in memory on 127.0.0.1 on a free port, set up by the same code as
// `brickshot cloud setup` (which makes its first admin) and given two players by the same code as
// `brickshot cloud add-player`. It is killed when the
// process ends, however it ends (the child dies with its parent).
#pragma once
#include <string>
#include <vector>

namespace cloud_test {

struct PouchServer {
  std::string url;
  std::string error;                         ///< why it could not be started or set up; empty when it runs
  std::vector<std::string> firstSetupSteps;  ///< what the set-up of the fresh server reported
  static constexpr const char* kAdmin = "admin";
  static constexpr const char* kAdminPassword = "admin-test-pw";
  /// Two players: (name, password).
  static constexpr const char* kAlice = "alice";
  static constexpr const char* kAlicePassword = "alice-test-pw";
  static constexpr const char* kBob = "bob";
  static constexpr const char* kBobPassword = "bob-test-pw";

  /// The process's server, started on first use.
  static PouchServer& Get();
};

}  // namespace cloud_test
