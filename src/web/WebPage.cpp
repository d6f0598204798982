/*
 * Carries calls from the game into the page's JavaScript; a hook the page has not set on Module is
 * skipped.
 */
#include "web/WebPage.h"

#include <emscripten.h>

namespace web {

namespace {

// clang-format off
EM_JS(void, salvage_sync_js, (), {
  if (Module.salvageSync) Module.salvageSync("save");
});

// The typeof test comes first because reading an undeclared AL would throw.
EM_JS(void, salvage_resume_sound_js, (), {
  if (typeof AL === "undefined" || !AL.contexts) return;
  for (var id in AL.contexts) {
    var context = AL.contexts[id];
    // Only suspended contexts are resumed, so calling this on every key or tap costs little.
    if (context && context.audioCtx && context.audioCtx.state === "suspended") context.audioCtx.resume();
  }
});

EM_JS(void, salvage_first_frame_js, (), {
  if (Module.salvageFirstFrame) Module.salvageFirstFrame();
});

// The pointer refers to the program's memory, so the text is decoded into a JavaScript string
// first.
EM_JS(void, salvage_fatal_js, (const char* message), {
  var text = UTF8ToString(message);
  console.error(text);
  if (Module.salvageFatal) Module.salvageFatal(text);
});
// clang-format on

}  // namespace

void SyncDataFolder() { salvage_sync_js(); }
void ResumeSound() { salvage_resume_sound_js(); }
void AnnounceFirstFrame() { salvage_first_frame_js(); }
void ShowFatal(const std::string& message) { salvage_fatal_js(message.c_str()); }

}  // namespace web
