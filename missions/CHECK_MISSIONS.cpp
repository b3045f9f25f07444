#include "missions/CHECK_MISSIONS.h"

#include <vector>

#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"
#include "state/MENU_MANAGER_state.h"

VK_REGISTER(CHECK_MISSIONS);

namespace {
// Field names of the copies, "ZAD_1" or "ZAD2_1".
std::vector<std::string> numbered(const char* head, size_t n) {
  std::vector<std::string> out;
  for (size_t i = 1; i <= n; ++i) out.push_back(head + std::to_string(i));
  return out;
}

// Reads one map's keys into its copies and counts the ones that are exactly 1 (a mission offered
// but not finished is never stored, and any other value is not a finish).
template <size_t N>
int count(std::array<int, N>& copies, const char* key_prefix) {
  int done = 0;
  for (size_t i = 0; i < N; ++i) {
    copies[i] = prefs::get_int(key_prefix + std::to_string(i + 1));
    done += copies[i] == 1;
  }
  return done;
}

void set(const vk::Ref<vk::Text>& line, const std::string& text) {
  if (line) line->text = text;
}
}  // namespace

void CHECK_MISSIONS::fields(vk::FieldVisitor& v) {
  v("MAP1_TXT", MAP1_TXT);
  v("MAP2_TXT", MAP2_TXT);
  v("MAP3_TXT", MAP3_TXT);
  static const auto zad = numbered("ZAD_", 14), zad2 = numbered("ZAD2_", 11), zad3 = numbered("ZAD3_", 11);
  for (size_t i = 0; i < ZAD.size(); ++i) v(zad[i].c_str(), ZAD[i]);
  for (size_t i = 0; i < ZAD2.size(); ++i) v(zad2[i].c_str(), ZAD2[i]);
  for (size_t i = 0; i < ZAD3.size(); ++i) v(zad3[i].c_str(), ZAD3[i]);
  v("MAP1_", MAP1_);
  v("MAP2_", MAP2_);
  v("MAP3_", MAP3_);
}

void CHECK_MISSIONS::on_enable() {
  MAP1_ = count(ZAD, "ZADANIE_");
  MAP2_ = count(ZAD2, "_ZADANIE_");
  MAP3_ = count(ZAD3, "__ZADANIE_");
  const std::string prefix = MENU_MANAGER_state::LANGUNAGE == 1 ? "Сюжет " : "Story ";
  set(MAP1_TXT, prefix + std::to_string(MAP1_) + " / 14");
  set(MAP2_TXT, prefix + std::to_string(MAP2_) + " / 11");
  set(MAP3_TXT, prefix + std::to_string(MAP3_) + " / 11");
}
