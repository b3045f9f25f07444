#pragma once
// What the current GL window shows on the X server's screen, read back from the server (X's own
// headers stay in OnScreen.cpp: their macros clash with everything else).
#include <string>

#include "GlFixture.h"

namespace vkt {

// The window's pixels as the screen has them; empty with why set when there is no X window.
Frame on_screen(std::string& why);

}  // namespace vkt
