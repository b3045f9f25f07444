#pragma once
// The second map's eleven missions as the story machine's data.
#include "missions/StoryMachine.h"

namespace story {
const StoryTable& second_map();
}
