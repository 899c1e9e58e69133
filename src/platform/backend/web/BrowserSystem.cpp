// The two system calls the desktop's devices make, answered by the browser: the network
// interfaces (one interface, up while navigator.onLine says so) and starting xdg-open (the
// address opens with window.open).
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend/web/WebPage.h"

extern "C" {

int getifaddrs(struct ifaddrs** list) {
    *list = nullptr;
    if (!pc::web::browserOnline()) return 0;
    struct Entry {
        ifaddrs ifa;
        sockaddr_in addr;
        char name[8];
    };
    auto* e = static_cast<Entry*>(std::calloc(1, sizeof(Entry)));
    if (!e) return errno = ENOMEM, -1;
    std::strcpy(e->name, "browser");
    e->addr.sin_family = AF_INET;
    e->addr.sin_addr.s_addr = 0x0100000a;   // 10.0.0.1: any address that is neither loopback nor link-local
    e->ifa.ifa_name = e->name;
    e->ifa.ifa_flags = IFF_UP | IFF_RUNNING;
    e->ifa.ifa_addr = reinterpret_cast<sockaddr*>(&e->addr);
    *list = &e->ifa;
    return 0;
}

void freeifaddrs(struct ifaddrs* list) { std::free(list); }

int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                 char* const argv[], char* const[]) {
    if (std::strcmp(file, "xdg-open") != 0 || !argv[0] || !argv[1]) return ENOSYS;
    if (!pc::web::openPage(argv[1])) return EPERM;
    *pid = 0;
    return 0;
}

} // extern "C"
