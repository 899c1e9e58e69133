#include "platform/backend/web/WebPage.h"

extern "C" {
void pcWebYield();
void pcWebSave();
int pcWebOpen(const char* url);
int pcWebOnline();
int pcWebSecure();
int pcWebPromotion();
void pcWebAbortFetch(unsigned id);
void pcWebFetchLanguage(const char* code);
void pcWebGameSeconds(double seconds);
}

namespace pc::web {

void yieldToPage() {
    pcWebSave();
    pcWebYield();
}
bool openPage(const std::string& url) { return pcWebOpen(url.c_str()) != 0; }
bool browserOnline() { return pcWebOnline() != 0; }
bool pageIsSecure() { return pcWebSecure() != 0; }
bool promotionConfigured() { return pcWebPromotion() != 0; }
void abortFetch(unsigned id) { pcWebAbortFetch(id); }
void fetchLanguage(const std::string& code) { pcWebFetchLanguage(code.c_str()); }
void showGameSeconds(double seconds) { pcWebGameSeconds(seconds); }

} // namespace pc::web
