#pragma once
// The winter map's eleven missions as the story machine's data.
#include "missions/StoryMachine.h"

namespace story {
const StoryTable& winter_map();
}
