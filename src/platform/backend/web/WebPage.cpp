#include "platform/backend/web/WebPage.h"

extern "C" {
void pcWebYield();
void pcWebSave();
int pcWebOpen(const char* url);
int pcWebOnline();
void pcWebAbortFetch(unsigned id);
}

namespace pc::web {

void yieldToPage() {
    pcWebSave();
    pcWebYield();
}
bool openPage(const std::string& url) { return pcWebOpen(url.c_str()) != 0; }
bool browserOnline() { return pcWebOnline() != 0; }
void abortFetch(unsigned id) { pcWebAbortFetch(id); }

} // namespace pc::web
