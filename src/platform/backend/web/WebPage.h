#pragma once
// The page around the game (library.js and the page's own script, web/puppy.js): what only the
// browser can do.
#include <string>

namespace pc::web {

// Writes the data folder through to IndexedDB if anything in it changed, then gives control
// back to the page until its next animation frame (the game's stack waits meanwhile).
void yieldToPage();
// Opens an address in a new tab, now if the browser still counts the player's last press, else
// at the next press or release; false when the page cannot.
bool openPage(const std::string& url);
// Tells the page the game time so far (puppy.gameSeconds; not in a run of the built-in player),
// so what drives the page waits for game time instead of the clock.
void showGameSeconds(double seconds);
// Whether the browser believes it is online (navigator.onLine).
bool browserOnline();
// Whether the page was served over https (its requests to plain http are blocked).
bool pageIsSecure();
// Whether the page's host set up a promotion (the query's promo-url, or promotion.txt beside
// the page): without one the page sends no web request.
bool promotionConfigured();
// Stops a running request of emscripten's Fetch without a callback (its id), if it still runs.
void abortFetch(unsigned id);
// Asks the page for a language's voice lines (build/web/lang/CODE/): it writes them into the
// content folder in one go once they have all come (offline, maybe never).
void fetchLanguage(const std::string& code);

} // namespace pc::web
