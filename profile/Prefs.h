#pragma once
// Typed access to the player's profile for every game component. A key must be in the catalogue
// and be used with its catalogued type: anything else is a programming error and asserts.
// Without a profile store (none configured) reads give 0 and writes are dropped.
#include <string_view>

#include "profile/Catalogue.h"

namespace prefs {

// True when key is catalogued with that type; the accessors assert on it.
bool check(std::string_view key, profile::KeyType type);

int get_int(std::string_view key);
float get_float(std::string_view key);
void set_int(std::string_view key, int value);
void set_float(std::string_view key, float value);

// Makes every pending write durable; false when the store is absent or the write failed (the
// values stay pending and the next save retries).
bool save();

}  // namespace prefs
