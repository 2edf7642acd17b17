// Cloud save sync on the real scene: the version check and its table, the warning's two answers,
// uploads only with the mark, the document's seven fields, failed requests, one retry chain and
// one repeating timer, and documents that are not what an upload writes.
#include <climits>

#include "app/headless/state_dump.h"
#include "game/online/online_tuning.h"
#include "online_fixture.h"

namespace online_test {
namespace {

// Runs the save sync against a fake cloud and checks both sides: the stored values and mark on the
// device, the documents and writes in the cloud. A check compares the versions and either warns or
// allows uploads and starts the timer; a tick then sends the document if the mark is set, and a
// successful write raises the local version by one. Tests store a document before Launch, because
// the start already runs the check. The extra second here carries the clock just past the first
// tick.
constexpr float kFirstTick = online_tuning::kUploadFirstDelay + 1;

// Uploads are allowed when the device is level or ahead, or when there is no document; a device
// behind is warned. Level at 0 is the exception: 0 against 0 warns, since a device that never
// synced has nothing to show that it knows the cloud save. A download that succeeds stores the
// cloud version plus one, so 3 becomes 4 and 0 becomes 1.
TEST_F(OnlineTest, TheVersionTableDecidesTheCheckAndTheDownload) {
  struct Case {
    const char* name;
    int local;
    int cloud;  // -1: no document
    bool warned, allowed;
    const char* download;  // the result a download request shows; null: none
    int localAfter;
  };
  const Case cases[] = {
      {"behind", 0, 3, true, false, "Success", 4},
      {"fresh device level with the cloud", 0, 0, true, false, "Success", 1},
      {"equal", 3, 3, false, true, "No", 3},
      {"ahead", 5, 3, false, true, "No", 5},
      {"no document", 0, -1, false, true, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one fixture, so saves, documents and the sign-in are reset before each
    // launch.
    prefs.DeleteAll();
    cloud->documents.clear();
    services->authenticated = false;  // every run signs in afresh
    // A version of 0 is left unstored, as on a fresh device.
    if (c.local) PlayerSaves::SetInt("UpdateID", c.local);
    if (c.cloud >= 0) StoreDocument(Document(c.cloud));
    Launch();
    EXPECT_EQ(GameServices::uid, "fake-uid");
    EXPECT_EQ(Fb().DownloadWarningShown(), c.warned);
    EXPECT_EQ(Api().canUpload, c.allowed);
    // The timer runs exactly when uploads are allowed, so a warned device does not tick.
    EXPECT_EQ(Api().IsInvoking(APIManager::kUploadTimer), c.allowed);
    if (c.warned) {
      EXPECT_EQ(Api().updateIDcloud, c.cloud);
    }

    // Asked for directly and in every row, also where no warning offers it, to show that the
    // download makes its own version check.
    Api().OnDownloadData();
    game->Frames(2);
    EXPECT_EQ(Fb().lastResult, c.download ? c.download : "");
    EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), c.localAfter);
    // 150 is the coin count of the default document; in the other rows the device keeps its own 0.
    EXPECT_EQ(PlayerSaves::GetInt("Coins"), c.download && std::string(c.download) == "Success" ? 150 : 0);
  }
}

TEST_F(OnlineTest, TakingTheCloudProgressReplacesTheMirroredValuesAndMarksThemForUpload) {
  PlayerSaves::SetInt("Coins", 5);
  PlayerSaves::SetInt("HighScore", 2);
  StoreDocument(Document(3, 40, 6, 900, "{\"inv\":1}"));
  Launch();
  ASSERT_TRUE(Fb().DownloadWarningShown());
  // The order differs between the two: a summary is level, coins, chests, while Document takes
  // version, level, chests, coins.
  EXPECT_EQ(Fb().warning.thisDevice, (SaveSummary{2, 5, 0}));
  EXPECT_EQ(Fb().warning.cloud, (SaveSummary{40, 900, 6}));
  EXPECT_EQ(Fb().thisDeviceColumn.coins->text, "Coins 5");
  EXPECT_EQ(Fb().cloudColumn.level->text, "Level 40");
  const engine::Json before = headless::DumpState(*game)["cloud"];
  // The start's tier-4 unlock saved the inventory, which set the mark.
  EXPECT_EQ(before, (engine::Json{{"uid", "fake-uid"},
                                  {"canUpload", false},
                                  {"updateID", 0},
                                  {"needUpload", true},
                                  {"warning", true},
                                  {"result", nullptr}}));
  ASSERT_TRUE(game->Click("BtnDownloadCloud"));
  game->Frames(30);
  const engine::Json after = headless::DumpState(*game)["cloud"];
  EXPECT_EQ(after["result"], "Success");
  EXPECT_EQ(after["updateID"], 4);
  EXPECT_EQ(after["needUpload"], true);
  EXPECT_EQ(after["warning"], false);
  EXPECT_FALSE(Fb().DownloadWarningShown()) << "the answer puts the warning away";
  EXPECT_EQ(Fb().lastResult, "Success");
  EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 4);
  EXPECT_EQ(PlayerSaves::GetInt("HighScore"), 40);
  EXPECT_EQ(PlayerSaves::GetInt("Chests"), 6);
  EXPECT_EQ(PlayerSaves::GetInt("Coins"), 900);
  // The downloaded values go through the normal saves, so they set the mark like any other change.
  EXPECT_TRUE(PlayerSaves::HasKey("NeedUpload"));
  EXPECT_FALSE(Api().canUpload) << "the next sync entry runs the check again";

  // The next check finds the device ahead and sends the downloaded values back with the new
  // version.
  Api().OnUploadData();
  game->Frames(2);
  ASSERT_TRUE(Api().canUpload);
  game->Seconds(kFirstTick);
  ASSERT_NE(Stored(), nullptr);
  // The document carries the version as it was before the upload, and the device then moves on to
  // 5. It stays one ahead of the cloud, so its next check passes.
  EXPECT_EQ((*Stored())["UpdateID"], 4);
  EXPECT_EQ((*Stored())["Coins"], 900);
  EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 5);
}

TEST_F(OnlineTest, KeepingTheLocalProgressUploadsItOverTheCloudOnesWithTheCloudVersion) {
  PlayerSaves::SetInt("Coins", 12);
  StoreDocument(Document(3));
  Launch();
  ASSERT_TRUE(game->Click("BtnKeepLocal"));
  // Keeping the local save takes over the cloud's version, from 0 to 3. The device is now level at
  // a version above 0, which is what lets the next check pass.
  EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 3);
  EXPECT_EQ(Fb().lastResult, "");
  // The answer alone does not open uploads; a new check has to run first.
  EXPECT_FALSE(Api().canUpload);

  Api().OnUploadData();  // as the app's pause would
  game->Frames(2);
  ASSERT_TRUE(Api().canUpload);
  game->Seconds(kFirstTick);
  ASSERT_EQ(cloud->writes.size(), 1u);
  // Written over the old document with the same version 3, and only then does the local one become
  // 4.
  EXPECT_EQ(cloud->writes[0].second["UpdateID"], 3);
  EXPECT_EQ(cloud->writes[0].second["Coins"], 12);
  EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 4);
  EXPECT_FALSE(PlayerSaves::HasKey("NeedUpload"));
}

TEST_F(OnlineTest, TicksWithoutTheMarkUploadNothingAndTheFirstUploadIsTheWholeDocument) {
  Launch();
  ASSERT_TRUE(Api().canUpload);
  // The start itself sets the mark, so it is removed to see ticks with nothing to send.
  prefs.DeleteKey("NeedUpload");
  game->Seconds(kFirstTick + online_tuning::kUploadRepeatRate);
  EXPECT_TRUE(cloud->writes.empty());
  // Two ticks fall in this time, one after the first delay and one a repeat later, and each logs
  // that no upload was needed.
  EXPECT_EQ(engine::Log::Count("UPLOAD DESNECESSARIO"), 2u);

  PlayerSaves::SetInt("Chests", 3);  // a mirrored key; "HighScore" was never stored
  prefs.DeleteKey("HighScore");
  PlayerSaves::SetInt("CheckPoint", 9);  // not mirrored
  game->Seconds(online_tuning::kUploadRepeatRate);
  ASSERT_EQ(cloud->writes.size(), 1u);
  const engine::Json& doc = cloud->writes[0].second;
  std::vector<std::string> keys;
  for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
  // The vectors are compared in order, so this fixes the sequence of the fields as well as their
  // names.
  EXPECT_EQ(keys, (std::vector<std::string>{"UserId", "UserName", "UpdateID", "HighScore", "Chests", "Coins", "JsonInventory"}));
  EXPECT_EQ(doc["UserId"], "fake-player");
  EXPECT_EQ(doc["UserName"], "Fake Player");
  EXPECT_EQ(doc["UpdateID"], 0);
  // With nothing stored the level is sent as 1 and not as 0.
  EXPECT_EQ(doc["HighScore"], 1);
  EXPECT_EQ(doc["Chests"], 3);
  EXPECT_EQ(doc["JsonInventory"], PlayerSaves::GetString("JsonInventory", ""));
  EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 1);
  EXPECT_TRUE(engine::Log::Contains("Added data to the document in the users collection"));
}

TEST_F(OnlineTest, AFailedWriteKeepsTheVersionAndTheMarkAndTheNextTickSendsIt) {
  Launch();
  PlayerSaves::SetInt("Coins", 30);
  cloud->failWrites = true;
  game->Seconds(kFirstTick);
  EXPECT_TRUE(engine::Log::Contains("Algo deu ruim"));
  // Version and mark change only after a successful write. Raising the version earlier would put
  // the device ahead of a cloud that never got the data.
  EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 0);
  EXPECT_TRUE(PlayerSaves::HasKey("NeedUpload"));
  cloud->failWrites = false;
  game->Seconds(online_tuning::kUploadRepeatRate);
  ASSERT_EQ(cloud->writes.size(), 1u);
  EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 1);
  EXPECT_FALSE(PlayerSaves::HasKey("NeedUpload"));
}

TEST_F(OnlineTest, AValueWrittenWhileTheUploadIsOnItsWayKeepsTheMark) {
  Launch();
  PlayerSaves::SetInt("Coins", 30);
  // Holding keeps the write pending, which opens the gap in which a value can change.
  cloud->hold = true;
  game->Seconds(kFirstTick);
  ASSERT_EQ(cloud->held(), 1u);
  PlayerSaves::SetInt("Coins", 45);  // not in the document on its way
  cloud->Release();
  cloud->hold = false;
  game->Frames(2);
  EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 1);
  // The finished upload held 30 while the device has 45. Clearing the mark here would leave the
  // new value unsent until some later change.
  EXPECT_TRUE(PlayerSaves::HasKey("NeedUpload"));
  game->Seconds(online_tuning::kUploadRepeatRate);
  ASSERT_EQ(cloud->writes.size(), 2u);
  EXPECT_EQ(cloud->writes[1].second["Coins"], 45);
  EXPECT_FALSE(PlayerSaves::HasKey("NeedUpload"));
}

TEST_F(OnlineTest, SignedOutCallsKeepOneRetryChainAndPassingChecksOneTimer) {
  services->authenticateDefault = false;
  Launch();
  EXPECT_TRUE(GameServices::uid.empty());
  // Drops the lines of the launch, so the counts below start with the five calls.
  engine::Log::Clear();
  for (int i = 0; i < 5; ++i) Api().OnUploadData();  // pauses and resumes while signed out
  EXPECT_EQ(engine::Log::Count("OnDownloadUpdateID: Not Authenticated"), 5u);
  game->Seconds(online_tuning::kSignedOutRetryDelay + 1);
  // The five calls plus one retry make 6; a retry for each call would make 10.
  EXPECT_EQ(engine::Log::Count("OnUploadData"), 6u) << "one retry, not five";
  game->Seconds(online_tuning::kSignedOutRetryDelay);
  EXPECT_EQ(engine::Log::Count("OnUploadData"), 7u) << "the chain goes on every 60 s";

  // Signed in now; three checks in flight at once (two resumes and the pending retry) all pass.
  services->authenticated = true;
  GameServices::uid = "fake-uid";
  cloud->hold = true;
  Api().OnUploadData();
  Api().OnUploadData();
  game->Seconds(online_tuning::kSignedOutRetryDelay + 1);
  // Two direct calls and the pending retry, all waiting for their answers together, so that three
  // checks pass at the same moment.
  ASSERT_EQ(cloud->held(), 3u);
  cloud->Release();
  cloud->hold = false;
  game->Frames(2);
  ASSERT_TRUE(Api().canUpload);
  // The developer key that deletes the saves blocks uploads; the running timer re-checks.
  Api().canUpload = false;
  Api().OnUploadData();
  game->Frames(2);
  engine::Log::Clear();
  game->Seconds(online_tuning::kUploadFirstDelay + 3 * online_tuning::kUploadRepeatRate + 1);
  // One timer ticks once after the first delay and three times at the repeat rate, which makes 4.
  // A second timer would add ticks of its own.
  EXPECT_EQ(engine::Log::Count("OnUploadData"), 4u) << "one repeating timer";
}

TEST_F(OnlineTest, ADocumentTheGameCannotReadIsShownAndKeepingThisDevicesProgressReplacesIt) {
  // Each helper starts from a readable document of version 9 and spoils a single field, so a case
  // fails for that field alone.
  auto without = [](const char* key) {
    engine::Json d = Document(9);
    d.erase(key);
    return d;
  };
  auto with = [](const char* key, engine::Json v) {
    engine::Json d = Document(9);
    d[key] = std::move(v);
    return d;
  };
  const std::pair<const char*, engine::Json> cases[] = {
      {"no UpdateID", without("UpdateID")},
      {"no JsonInventory", without("JsonInventory")},
      {"Coins as text", with("Coins", "150")},
      {"HighScore a fraction", with("HighScore", 7.5)},
      {"Chests beyond 32 bits", with("Chests", 5000000000LL)},
      {"UpdateID above the top", with("UpdateID", INT_MAX)},
      {"UpdateID below zero", with("UpdateID", -1)},
      {"UpdateID null", with("UpdateID", nullptr)},
      {"not a JSON object", "{\"UpdateID\": 9,"},
  };
  for (const auto& [name, doc] : cases) {
    SCOPED_TRACE(name);
    prefs.DeleteAll();
    cloud->writes.clear();
    services->authenticated = false;
    PlayerSaves::SetInt("Coins", 11);
    PlayerSaves::SetInt("UpdateID", 2);
    StoreDocument(doc);
    Launch();
    // Here even an unmarked tick has to write, unlike a tick over a readable document.
    prefs.DeleteKey("NeedUpload");  // the replacement needs no change to be sent
    EXPECT_FALSE(Api().canUpload) << "the check takes nothing from it";
    ASSERT_TRUE(Fb().DownloadWarningShown());
    EXPECT_FALSE(Fb().warning.cloud.has_value());
    EXPECT_EQ(Fb().warning.thisDevice.coins, 11);
    EXPECT_EQ(Fb().cloudColumn.level->text, "Unreadable");
    EXPECT_FALSE(game->Click("BtnDownloadCloud")) << "there is nothing to take";
    // The hidden button is not the only guard: the call itself answers "Fail" and leaves the coins
    // at 11.
    Api().OnDownloadData();  // were it pressed all the same
    game->Frames(2);
    EXPECT_EQ(Fb().lastResult, "Fail");
    EXPECT_EQ(PlayerSaves::GetInt("Coins"), 11);

    ASSERT_TRUE(game->Click("BtnKeepLocal"));
    Api().OnApplicationPause(true);
    game->Frames(2);
    ASSERT_TRUE(Api().canUpload);
    game->Seconds(kFirstTick);
    ASSERT_EQ(cloud->writes.size(), 1u) << "the document is replaced";
    // An unreadable document has no version to take over, so the device sends its own 2 and then
    // moves to 3.
    EXPECT_EQ(cloud->writes[0].second["UpdateID"], 2);
    EXPECT_EQ(cloud->writes[0].second["Coins"], 11);
    EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 3);
  }
}

TEST_F(OnlineTest, FailedReadsChangeNothingAndShowNoResult) {
  cloud->failReads = true;
  StoreDocument(Document(3));
  Launch();
  // A failed read is not the same as a missing document: uploads stay closed, because the cloud
  // may hold progress that could not be seen.
  EXPECT_FALSE(Api().canUpload);
  EXPECT_FALSE(Api().IsInvoking(APIManager::kUploadTimer));
  EXPECT_FALSE(Fb().DownloadWarningShown());
  Api().OnDownloadData();
  game->Frames(2);
  EXPECT_EQ(Fb().lastResult, "");
  EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 0);
  cloud->failReads = false;
  Api().OnApplicationPause(true);  // the next pause checks again
  game->Frames(2);
  // The document of version 3 was there all along, and against the local 0 it now warns.
  EXPECT_TRUE(Fb().DownloadWarningShown());
}

TEST_F(OnlineTest, TestNeedUploadMarksOnlyForListedKeysAndOnlyOnce) {
  Launch();
  prefs.DeleteKey("NeedUpload");
  Api().TestNeedUpload("CheckPoint");
  EXPECT_FALSE(prefs.HasKey("NeedUpload"));
  Api().TestNeedUpload("JsonInventory");
  EXPECT_EQ(Raw("NeedUpload"), 1);
  EXPECT_FALSE(prefs.HasKey("HashNeedUpload")) << "the mark carries no tag";
  // Setting the mark writes 1, so a 7 that survives shows that an existing mark was not written
  // again.
  prefs.SetInt("NeedUpload", 7);
  Api().TestNeedUpload("Coins");
  EXPECT_EQ(Raw("NeedUpload"), 7) << "a set mark is left alone";
}

// A download writes what the cloud holds; counts no game reaches are bounded when read like any
// stored ones (one line naming the key), and the values that are fine arrive as they are.
TEST_F(OnlineTest, ADownloadOfValuesNoGameReachesIsBoundedLikeTheStoredOnes) {
  // Level, chests and coins all fit a 32-bit int, so the document counts as readable and the
  // download succeeds; the bounds apply only when the values are read.
  StoreDocument(Document(3, 2147483647, -5, -1));
  Launch();
  ASSERT_TRUE(Fb().DownloadWarningShown());
  engine::Log::Clear();
  Api().OnDownloadData();
  game->Frames(2);
  ASSERT_EQ(Fb().lastResult, "Success");
  EXPECT_EQ(PlayerSaves::GetInt("Coins"), 0);
  EXPECT_EQ(PlayerSaves::GetInt("Chests"), 0);
  // Unlike coins and chests, which fall back to 0, the level falls back to the 1 given as default.
  EXPECT_EQ(PlayerSaves::GetInt("HighScore", 1), 1);
  EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), 4) << "the version is taken";
  for (const char* key : {"\"Coins\" -1 is outside", "\"Chests\" -5 is outside", "\"HighScore\" 2147483647 is outside"}) {
    std::size_t n = 0;
    // Adds one for each log line that contains the text, so a value reported twice would give 2
    // and fail.
    for (const auto& l : engine::Log::Lines()) n += l.text.find(key) != std::string::npos;
    EXPECT_EQ(n, 1u) << key;
  }
}

}  // namespace
}  // namespace online_test
