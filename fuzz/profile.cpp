// A profile file as the profile tool reads it, then as the game opens it: damage must be reported
// or moved aside, and the store must then save.
#include <cstdlib>

#include "FuzzInput.h"
#include "platform/core/Log.h"
#include "platform/services/ProfileStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    vk::log::set_warning_sink([](std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::filesystem::path dir = fuzz::scratch_dir() / "profile";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  const std::filesystem::path file = fuzz::write_file(dir / "profile.db", fuzz::text(data, size));
  {
    vk::ProfileStore inspected(file, vk::ProfileStore::Access::inspect);
    inspected.list();
  }
  vk::ProfileStore store(file);
  store.list();
  store.set_int("LEVEL1", 1);
  store.set_float("PROGRESS", 2.5f);
  if (!store.save()) std::abort();  // a damaged file goes aside; the fresh one must take saves
  return 0;
}
