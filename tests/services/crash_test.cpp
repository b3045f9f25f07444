// A saving process killed at random moments leaves the last complete save, never a mix.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

#include "Scratch.h"
#include "harness/TestWorld.h"
#include "platform/services/ProfileStore.h"

namespace vk {
namespace {

constexpr int kKeys = 300;  // enough rows that one save spans several database pages
// VELKOR_KILLS=1000 for a long run by hand.
const int kKills = std::getenv("VELKOR_KILLS") ? std::atoi(std::getenv("VELKOR_KILLS")) : 40;

std::string key(int i) { return "GENERATION_KEY_WITH_A_LONG_NAME_" + std::to_string(i); }

// Child side: bump every key to the next generation and save, until killed.
[[noreturn]] void save_forever(const std::filesystem::path& file) {
  ProfileStore store(file);
  for (int generation = store.get_int(key(0)) + 1;; ++generation) {
    for (int i = 0; i < kKeys; ++i) {
      if (i % 2)
        store.set_float(key(i), static_cast<float>(generation));
      else
        store.set_int(key(i), generation);
    }
    store.save();
  }
}

TEST(ProfileCrash, KilledWhileSavingKeepsOneCompleteGeneration) {
  test::ScratchDir scratch;
  test::LogCapture log;
  const auto file = scratch.path / "profile.db";
  std::mt19937 rng(20240611);
  // Saves take several times longer under the sanitizers; the kills wait as much longer.
  std::uniform_int_distribution<int> delay_us(0, static_cast<int>(40000 * vkt::slow_factor()));

  int last = 0;
  for (int kill_no = 0; kill_no < kKills; ++kill_no) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) save_forever(file);
    usleep(delay_us(rng));  // some kills land while the child is still opening the file
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    ProfileStore store(file);
    const int generation = store.get_int(key(0));
    int mixed = 0;
    for (int i = 1; i < kKeys; ++i) {
      if (i % 2)
        mixed += store.get_float(key(i)) != static_cast<float>(generation);
      else
        mixed += store.get_int(key(i)) != generation;
    }
    ASSERT_EQ(mixed, 0) << "kill " << kill_no << " left keys of different saves (key 0 at " << generation
                        << ")";
    ASSERT_GE(generation, last) << "a completed save was lost";
    last = generation;
  }
  EXPECT_GT(last, kKills / 2);  // the kills did interrupt real saving, not just start-up
  EXPECT_THAT(log.warnings, ::testing::IsEmpty());
}

}  // namespace
}  // namespace vk
