// The event result bookkeeping the frame loop runs in every event scene, after the start lights:
// drift result, championship result, rally result, drift failure, generic failure, parking or drag
// result. Not built yet: until it is, a finished or failed run shows no result screen.
#include "scene/GAME_MANAGER.h"

void GAME_MANAGER::event_results() {}
