// Apple sign-in: inert on this desktop, the flows through the scripted manager, and the nonce.
#include <set>

#include "game/online/apple_initializer.h"
#include "game/online/leaderboard_screen.h"
#include "game/online/random_string_generator.h"
#include "online_fixture.h"
#include "platform/services/apple/fake_apple_auth.h"
#include "platform/storage/sha256.h"

namespace online_test {
namespace {

// Plays Apple sign-in from the component down to the stored user id and the cloud credential. On
// the plain fixture there is no Apple manager and the calls must leave no trace. AppleTest puts a
// fake manager in place whose script supplies the outcomes and records the requests; a test queues
// outcomes, starts logins and runs frames to have the answers delivered. The Nonce tests need no
// game. Apple() finds the component through the running GameServices, so Launch has to come first.
AppleInitializer& Apple() { return *GameServices::Instance->gameObject().GetComponent<AppleInitializer>(); }

// Token and code are derived from the user, so a test can tell whose credential arrived:
// "apple-002" gives "id-token-apple-002" and "auth-code-apple-002". Both are stored as raw bytes,
// as the credential's fields hold them.
engine::AppleCredential AppleId(const std::string& user) {
  engine::AppleIdCredential c;
  c.userId = user;
  const std::string token = "id-token-" + user, code = "auth-code-" + user;
  c.identityToken.assign(token.begin(), token.end());
  c.authorizationCode.assign(code.begin(), code.end());
  return engine::AppleCredential{c};
}

TEST_F(OnlineTest, OnThisDesktopThereIsNoAppleControlAndTheSignInChangesNothing) {
  Launch();
  EXPECT_EQ(Apple()._appleAuthManager, nullptr);
  ASSERT_TRUE(game->Click("BtnLeaderboard"));  // the control would sit on the leaderboard screen
  game->Frames(2);
  // Taken after the leaderboard has opened, so whatever that stored is not blamed on the Apple
  // calls.
  const auto before = prefs.List();
  EXPECT_FALSE(game->Click("BtnAppleSignIn")) << "an Apple control where Apple sign-in cannot exist";
  Apple().LoginWithApple();
  Apple().QuickLoginWithApple();
  bool called = false;
  // With no manager the callback is not run at all, not even with null.
  Apple().LoginWithAppleAndCloud([&](const engine::CloudUser*) { called = true; });
  game->Frames(3);
  EXPECT_EQ(prefs.List().size(), before.size());
  EXPECT_FALSE(prefs.HasKey(AppleInitializer::kAppleUserIdKey));
  EXPECT_FALSE(called);
  EXPECT_TRUE(cloud->appleSignIns.empty());
}

class AppleTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    app::ServicesSetup s;
    auto fake = std::make_unique<engine::FakeAppleAuth>();
    // The script is shared with the fake and must be fetched before the fake is moved away;
    // through it the test still reaches the fake inside the services.
    script = fake->script;
    s.appleAuth = std::move(fake);
    appleScope_ = std::make_unique<app::ServicesScope>(std::move(s));
  }
  void TearDown() override {
    // The reverse of the set-up: the game goes while the fake service is still installed, then the
    // scope, then the base fixture.
    game.reset();
    appleScope_.reset();
    OnlineTest::TearDown();
  }
  std::shared_ptr<engine::FakeAppleScript> script;

 private:
  std::unique_ptr<app::ServicesScope> appleScope_;
};

TEST_F(AppleTest, AFullLoginKeepsTheAppleUserIdAndTwoLoginsLeaveOneValue) {
  Launch();
  ASSERT_NE(Apple()._appleAuthManager, nullptr);
  for (int i = 0; i < 2; ++i) {
    // One outcome is queued for each login, and the frame after the call lets the answer arrive.
    script->outcomes.push_back(AppleId("apple-001"));
    Apple().LoginWithApple();
    game->Frames(1);
  }
  EXPECT_EQ(prefs.GetString(AppleInitializer::kAppleUserIdKey, ""), "apple-001");
  EXPECT_FALSE(prefs.HasKey(std::string("Hash") + AppleInitializer::kAppleUserIdKey)) << "written without a tag";
  ASSERT_EQ(script->requests.size(), 2u);
  EXPECT_EQ(script->requests[0].options, engine::kAppleLoginFullName | engine::kAppleLoginEmail);
  // The plain login involves no cloud, so it sends no nonce.
  EXPECT_EQ(script->requests[0].nonce, "");

  script->outcomes.push_back(engine::AppleError{1001, "cancelled"});
  script->outcomes.push_back(engine::AppleCredential{});  // not an Apple ID credential
  Apple().LoginWithApple();
  Apple().LoginWithApple();
  game->Frames(1);
  // Neither the error nor the credential without an Apple ID may erase or replace the id kept
  // earlier.
  EXPECT_EQ(prefs.GetString(AppleInitializer::kAppleUserIdKey, ""), "apple-001");
}

TEST_F(AppleTest, TheCloudVariantSendsTheHashToAppleAndTheRawNonceToTheCloud) {
  Launch();
  const engine::CloudUser* got = nullptr;
  int calls = 0;
  script->outcomes.push_back(AppleId("apple-002"));
  Apple().QuickLoginWithAppleAndCloud([&](const engine::CloudUser* u) {
    ++calls;
    got = u;
  });
  // The answer passes through two services, first Apple and then the cloud, before the callback
  // runs.
  game->Frames(2);
  ASSERT_EQ(script->requests.size(), 1u);
  EXPECT_TRUE(script->requests[0].quick);
  ASSERT_EQ(cloud->appleSignIns.size(), 1u);
  const engine::AppleCloudCredential& c = cloud->appleSignIns[0];
  EXPECT_EQ(c.rawNonce.size(), 32u);
  // Apple is given only the SHA-256 of the nonce, while the cloud gets the raw text and can hash
  // it to compare. Swapping the two would break that comparison.
  EXPECT_EQ(script->requests[0].nonce, engine::Sha256Hex(c.rawNonce));
  EXPECT_EQ(c.identityToken, "id-token-apple-002");
  EXPECT_EQ(c.authorizationCode, "auth-code-apple-002");
  EXPECT_EQ(calls, 1);
  EXPECT_NE(got, nullptr);

  // A refused cloud sign-in hands back null; an Apple error does not call back at all.
  cloud->failSignIn = true;
  script->outcomes.push_back(AppleId("apple-002"));
  script->outcomes.push_back(engine::AppleError{1000, "failed"});
  Apple().LoginWithAppleAndCloud([&](const engine::CloudUser* u) {
    ++calls;
    got = u;
  });
  Apple().LoginWithAppleAndCloud([&](const engine::CloudUser*) { ++calls; });
  game->Frames(2);
  // One call from the first login and one from the refused sign-in make 2; the login that ended in
  // an Apple error adds none.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(got, nullptr);
  EXPECT_NE(script->requests[1].nonce, script->requests[0].nonce) << "a nonce is used once";
}

TEST(Nonce, ThirtyTwoCharactersOfTheSetEachTimeNewAndItsHashFixed) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::optional<std::string> n = RandomStringGenerator::GenerateRandomString(32);
    ASSERT_TRUE(n);
    ASSERT_EQ(n->size(), 32u);
    for (char ch : *n) ASSERT_NE(RandomStringGenerator::kCharset.find(ch), std::string_view::npos) << ch;
    // The character set leaves out the capital W, so a set widened to the full alphabet would fail
    // here.
    EXPECT_EQ(n->find('W'), std::string::npos);
    seen.insert(*n);
  }
  // A set keeps equal strings once, so 200 entries mean that no nonce came twice.
  EXPECT_EQ(seen.size(), 200u);
  EXPECT_EQ(RandomStringGenerator::GenerateRandomString(1)->size(), 1u);
  // The well-known SHA-256 test value for "abc", which ties the helper to the standard and not
  // just to itself.
  EXPECT_EQ(RandomStringGenerator::GenerateSHA256NonceFromRawNonce("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  const std::string h = RandomStringGenerator::GenerateSHA256NonceFromRawNonce("Zq3-._x");
  EXPECT_EQ(h, RandomStringGenerator::GenerateSHA256NonceFromRawNonce("Zq3-._x"));
  EXPECT_EQ(h.find_first_not_of("0123456789abcdef"), std::string::npos);
  // SHA-256 gives 32 bytes, written as two hex digits each.
  EXPECT_EQ(h.size(), 64u);
}

TEST(Nonce, ANonPositiveLengthIsReportedAndGivesNothing) {
  // Clears earlier lines, so the count of 2 below is one report for each of the two calls.
  engine::Log::Clear();
  EXPECT_FALSE(RandomStringGenerator::GenerateRandomString(0));
  EXPECT_FALSE(RandomStringGenerator::GenerateRandomString(-4));
  EXPECT_EQ(engine::Log::Count("Expected nonce to have positive length"), 2u);
}

}  // namespace
}  // namespace online_test
