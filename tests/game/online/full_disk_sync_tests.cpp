// Cloud sync on a store that refuses writes (a full disk): a mirrored value changed while the
// store refuses the upload mark is still uploaded in this run, and a run that cannot upload
// leaves the mark for the next run once the store takes it again.
#include <filesystem>

#include "game/online/online_tuning.h"
#include "online_fixture.h"
#include "platform/storage/sqlite_preference_store.h"
#include "tests/platform/storage/full_disk_vfs.h"
#include "tests/platform/storage/temp_dir.h"

namespace online_test {
namespace {

using engine::testing::FullDisk;

constexpr float kFirstTick = online_tuning::kUploadFirstDelay + 1;

class FullDiskSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FullDisk::Install();
    FullDisk::Unlimited();
    engine::Log::SetEcho(false);
    scope_ = std::make_unique<app::ServicesScope>(FakeOnline(cloud, services));
  }
  void TearDown() override {
    game.reset();
    PlayerSaves::UseStore(nullptr);
    store.reset();
    scope_.reset();
    FullDisk::Unlimited();
    engine::Log::SetEcho(true);
  }
  /// A run of the app on the data folder, with uploads allowed and no mark left from its start.
  void Launch() {
    game.reset();
    PlayerSaves::UseStore(nullptr);
    store.reset();
    services->authenticated = false;  // every run signs in afresh
    store = engine::SqlitePreferenceStore::Open(dir.path() / engine::SqlitePreferenceStore::kFileName);
    ASSERT_TRUE(store);
    game = std::make_unique<game_test::HeadlessGame>(7, store.get());
    game->Frames(3);
    ASSERT_TRUE(APIManager::Instance->canUpload);
  }
  static std::size_t MarkRefusedLines() {
    std::size_t n = 0;
    for (const auto& l : engine::Log::Lines()) n += l.text.find("\"NeedUpload\" could not be saved") != std::string::npos;
    return n;
  }

  engine::testing::TempDir dir;
  std::unique_ptr<engine::SqlitePreferenceStore> store;
  engine::FakeCloud* cloud = nullptr;
  engine::FakeGameServices* services = nullptr;
  std::unique_ptr<game_test::HeadlessGame> game;

 private:
  std::unique_ptr<app::ServicesScope> scope_;
};

TEST_F(FullDiskSyncTest, AChangeWhoseMarkTheDiskRefusedIsUploadedInThisRun) {
  Launch();
  game->Seconds(kFirstTick);  // the start's own mark goes up
  ASSERT_EQ(cloud->writes.size(), 1u);
  ASSERT_FALSE(store->HasKey("NeedUpload"));

  engine::Log::Clear();
  FullDisk::Limit(0);
  EXPECT_FALSE(PlayerSaves::SetInt("Chests", 3));
  EXPECT_FALSE(PlayerSaves::SetInt("Coins", 30));
  EXPECT_FALSE(store->HasKey("NeedUpload"));
  EXPECT_EQ(MarkRefusedLines(), 1u) << "one line, however many changes";

  game->Seconds(online_tuning::kUploadRepeatRate);
  EXPECT_EQ(cloud->writes.size(), 2u) << "the need to upload was kept in memory";
  EXPECT_TRUE(engine::Log::Contains("Added data to the document in the users collection"));
  FullDisk::Unlimited();
  game->Seconds(online_tuning::kUploadRepeatRate);
  EXPECT_EQ(cloud->writes.size(), 2u) << "sent once";
  EXPECT_FALSE(store->HasKey("NeedUpload"));
  EXPECT_EQ(MarkRefusedLines(), 1u);
}

TEST_F(FullDiskSyncTest, AMarkTheDiskRefusedIsWrittenOnceItHasRoomSoTheNextRunUploads) {
  Launch();
  store->DeleteKey("NeedUpload");
  FullDisk::Limit(0);
  EXPECT_FALSE(PlayerSaves::SetInt("Coins", 30));
  // This run cannot upload: the cloud refuses the document.
  cloud->failWrites = true;
  game->Seconds(kFirstTick);
  EXPECT_TRUE(engine::Log::Contains("Algo deu ruim"));
  EXPECT_FALSE(store->HasKey("NeedUpload"));
  FullDisk::Unlimited();
  game->Seconds(online_tuning::kUploadRepeatRate);
  EXPECT_TRUE(store->HasKey("NeedUpload")) << "written again once the disk took it";
  EXPECT_TRUE(cloud->writes.empty());
  game->Quit();

  cloud->failWrites = false;
  Launch();
  game->Seconds(kFirstTick);
  EXPECT_EQ(cloud->writes.size(), 1u) << "the next run sends the change";
  EXPECT_FALSE(store->HasKey("NeedUpload"));
}

}  // namespace
}  // namespace online_test
