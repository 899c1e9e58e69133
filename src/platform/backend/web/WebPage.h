#pragma once
// The page around the game (library.js and the page's own script): what only the browser can do.
#include <string>

namespace pc::web {

// Gives control back to the page until its next animation frame (the game's stack waits).
void yieldToPage();
// Copies the data folder to the browser's storage (IndexedDB) if anything in it changed.
void saveDataFolder();
// Opens an address in a new tab or window; false when the browser refused (a pop-up blocker).
bool openPage(const std::string& url);
// Whether the browser believes it is online (navigator.onLine).
bool browserOnline();

} // namespace pc::web
