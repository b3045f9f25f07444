#include "platform/services/DesktopDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "Scratch.h"

namespace vk {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Puts a stand-in xdg-open first on PATH that records its arguments, so the real launch code runs
// without starting a browser.
class OpenUrlTest : public ::testing::Test {
 protected:
  // Declared first because record is built from its path.
  test::ScratchDir scratch;
  test::LogCapture log;
  fs::path record = scratch.path / "opened.txt";
  std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";

  void SetUp() override {
    const fs::path opener = scratch.path / "xdg-open";
    // The script writes its argument count and first argument, so a link passed whole gives
    // "1|link", while one split at a space would give a higher count. The temporary stream closes
    // at the end of the statement, so the script is complete before anything runs it.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << record.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    setenv("PATH", (scratch.path.string() + ":" + old_path).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", old_path.c_str(), 1); }

  std::string wait_for_record() {
    // Waits at most 500 × 10 ms, about 5 seconds; if no file appears, the read below yields an
    // empty string.
    for (int i = 0; i < 500 && !fs::exists(record); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let a second, unwanted launch show up
    std::ifstream in(record);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(OpenUrlTest, HeadlessOnlyLogs) {
  DesktopDevice(false, true).open_url("https://example.org/store?id=1");
  EXPECT_THAT(log.events, ElementsAre("url https://example.org/store?id=1"));
  EXPECT_THAT(log.warnings, IsEmpty());

  DesktopDevice(false, false).open_url("https://example.org/second");  // a launch to wait for
  EXPECT_EQ(wait_for_record(), "1|https://example.org/second\n");
}

TEST_F(OpenUrlTest, DesktopPassesTheLinkAsOneArgumentWithoutAShell) {
  const fs::path marker = scratch.path / "pwned";
  const std::string link = "HTTPS://vk.example/share?url=a b&title=$(touch " + marker.string() + ");`touch " +
                           marker.string() + "`'\"";
  DesktopDevice(false, false).open_url(link);
  EXPECT_EQ(wait_for_record(), "1|" + link + "\n");
  EXPECT_FALSE(fs::exists(marker));
  // The launcher reaped its own child: nothing is left for the game to wait for.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  EXPECT_THAT(log.events, ElementsAre("url " + link));
}

TEST_F(OpenUrlTest, RefusesLinksThatAreNotWebPages) {
  const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "--help", "", "httpx://a", "ftp://a",
                           "/usr/bin/xterm",     "http:/missing-slash"};
  DesktopDevice desktop(false, false);
  for (const char* url : refused) desktop.open_url(url);
  EXPECT_THAT(log.events, SizeIs(std::size(refused)));
  EXPECT_EQ(log.events[0], "url file:///etc/passwd");
  ASSERT_THAT(log.warnings, SizeIs(std::size(refused)));
  EXPECT_THAT(log.warnings[0], ::testing::HasSubstr("refusing to open file:///etc/passwd"));

  desktop.open_url("http://example.org/");  // proves the opener works, so the refusals were real
  EXPECT_EQ(wait_for_record(), "1|http://example.org/\n");
}

TEST(DeviceState, DefaultsAndOffline) {
  DesktopDevice device(true, true);
  EXPECT_FALSE(device.internet_reachable());
  EXPECT_EQ(device.screen_size().width, 1280);
  EXPECT_EQ(device.screen_size().height, 720);
  device.set_screen_size(1920, 1080);
  EXPECT_EQ(device.screen_size().width, 1920);
  EXPECT_EQ(device.screen_size().height, 1080);
  EXPECT_FALSE(device.never_sleep());
  device.set_never_sleep(true);
  EXPECT_TRUE(device.never_sleep());
}

}  // namespace
}  // namespace vk
