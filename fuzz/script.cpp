// A script through the reader and all the checks made before the first frame.
#include "FuzzInput.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file = fuzz::scratch_dir() / "script.txt";
  fuzz::write_file(file, fuzz::text(data, size));
  try {
    app::Script script(file, 1.0f / 60.0f);
  } catch (const app::ScriptError& e) {
    if (e.status != 2) __builtin_trap();  // reading the script fails as a syntax error only
  }
  return 0;
}
