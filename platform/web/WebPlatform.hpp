#pragma once

namespace platform {

class App;

// The browser's side of the platform: the page drives the frame loop, keeps the save folder in
// IndexedDB and delivers the assets in parts. Everything here is a no-op on other platforms.

// Runs the game in the browser: the first scene, then one App::step() per display frame from the
// page's requestAnimationFrame. Does not return to its caller.
int runBrowser(App& app);

// Whether a sound started now is heard now. A browser starts audio only after the player's first
// touch; what is started before then would all sound at once later, so it is dropped instead.
bool audioStartsNow();

// The save folder changed on disk (a group of writes landed): the browser copies it to IndexedDB
// soon after, so closing the tab a moment later keeps it.
void saveFolderChanged();

}  // namespace platform
