// The free drift and free rally runs of the winter map: the start prompts and the per-frame steps
// the frame loop calls while a run is requested or in progress. The runs themselves are not built
// yet: until they are, a stop in a zone opens nothing and a run does nothing.
#include "scene/GAME_MANAGER.h"

void GAME_MANAGER::free_drift_step() {}
void GAME_MANAGER::open_drift_prompt() {}
void GAME_MANAGER::free_rally_step() {}
void GAME_MANAGER::open_rally_prompt() {}
