#pragma once
// The page's side of the game. The browser owns the frame loop; the profile's file system is
// copied to IndexedDB after each save; and the page (its tests) can ask what is shown where, as
// the scripts' checks do, through velkor_query:
//   rect SELECTOR    {"x","y","w","h"}: a shown UI object's box (a "Type.HANDLER" selector names
//                    its button) in fractions of the canvas from its top left corner, so a real
//                    touch can be aimed at it; null when hidden
//   position SELECTOR an object's world position [x, y, z]
//   field Type.FIELD the field's value as a script's expect-field reads it
//   key KEY          a profile key's value
//   scene            the loaded scene's index
// Anything else, or a selector that finds nothing, answers {"error": "..."}.
namespace vk {
class Engine;
class ProfileStore;
}  // namespace vk

namespace app {

class WindowMode;

// Runs the game a frame at a time from the browser's animation callback; does not return. The
// caller's stack stays as it is, so what it made lives on.
[[noreturn]] void run_in_browser(vk::Engine& engine, WindowMode& window, vk::ProfileStore& store);
// After each save that made the profile durable, the file system goes to IndexedDB.
void persist_saves(vk::ProfileStore& store);

}  // namespace app
