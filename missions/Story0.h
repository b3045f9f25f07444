#pragma once
// The first map's fourteen missions as the story machine's data.
#include "missions/StoryMachine.h"

namespace story {
const StoryTable& first_map();
}
