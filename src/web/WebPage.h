#pragma once

#include <string>

namespace web {

// Calls into the page (salvage-isles.html's Module.salvage* functions).

// Persists the data folder to IndexedDB. Syncs run one at a time: asked for while one runs, one
// more runs after it (with everything written by then). The page syncs on its own too when it is
// hidden or left.
void SyncDataFolder();
// Starts the browser's sound if it is still waiting for a gesture (call from input handlers).
void ResumeSound();
// Tells the page the first frame is drawn (it hides the loading note and stamps the time).
void AnnounceFirstFrame();
// The page shows the message instead of the game (and logs it on the console).
void ShowFatal(const std::string& message);

}  // namespace web
