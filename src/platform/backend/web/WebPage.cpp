#include "platform/backend/web/WebPage.h"

extern "C" {
void pcWebYield();
void pcWebSave();
int pcWebOpen(const char* url);
int pcWebOnline();
}

namespace pc::web {

void yieldToPage() {
    pcWebSave();
    pcWebYield();
}
void saveDataFolder() { pcWebSave(); }
bool openPage(const std::string& url) { return pcWebOpen(url.c_str()) != 0; }
bool browserOnline() { return pcWebOnline() != 0; }

} // namespace pc::web
