#pragma once
// The page around the game (library.js and the page's own script, web/puppy.js): what only the
// browser can do.
#include <functional>
#include <string>

namespace pc::web {

// Runs the program from the page's animation frames (those the page does not hold: a run's
// language on its way): each calls `step` until a step ends the page's frame (endPageFrame) or
// answers false; then the program exits with what `finish` answers. Between two animation
// frames the page draws, takes input, runs downloads and writes the data folder through to
// IndexedDB if anything in it changed. Does not return.
void runMainLoop(std::function<bool()> step, std::function<int()> finish);
// Called by a step: the page's frame ends as soon as this step returns.
void endPageFrame();
// Seconds since the page's current animation frame began.
double pageFrameSeconds();
// Opens an address in a new tab, now if the browser still counts the player's last press, else
// at the next press or release; false when the page cannot.
bool openPage(const std::string& url);
// Tells the page the game time so far (puppy.gameSeconds; not in a run of the built-in player),
// so what drives the page waits for game time instead of the clock.
void showGameSeconds(double seconds);
// Tells the page what a frame of the game spent making art (puppy.art): its milliseconds, the
// pixels of its largest piece rasterised in one go, whether it was held for a picture (not
// drawn: the page counts no frame shown), and the budget it had once the game shows.
void showArtFrame(double ms, long largestPiece, bool held, double budgetMs);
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
