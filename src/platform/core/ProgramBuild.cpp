/*
 * Forms a string that identifies the running program. It looks for the GNU build ID in the notes
 * mapped into memory and returns it as hex digits; without one it falls back to the size and
 * modification time of the executable, read through /proc.
 */
#include "platform/core/ProgramBuild.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#if __has_include(<link.h>) && !defined(__EMSCRIPTEN__)   // the browser build has no ELF notes
#include <elf.h>
#include <link.h>
#define PC_HAVE_ELF_NOTES 1
#endif

namespace pc {
namespace {

#ifdef PC_HAVE_ELF_NOTES
// The first object dl_iterate_phdr reports is the program itself.
int readBuildId(dl_phdr_info* info, size_t, void* out) {
    auto& id = *static_cast<std::string*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const unsigned char* end = p + ph.p_memsz;
        // A note is a header, a name and a descriptor, the latter two padded to 4 bytes: a name of
        // 5 bytes takes (5 + 3) & ~3 = 8. The unpadded size in the header tells how much of the
        // descriptor counts.
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) n;
            std::memcpy(&n, p, sizeof n);
            const unsigned char* name = p + sizeof n;
            const unsigned char* desc = name + ((n.n_namesz + 3) & ~3u);
            if (desc + n.n_descsz > end) break;
            if (n.n_type == NT_GNU_BUILD_ID && n.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                char hex[3];
                for (unsigned k = 0; k < n.n_descsz; ++k) std::snprintf(hex, sizeof hex, "%02x", desc[k]), id += hex;
                return 1;
            }
            p = desc + ((n.n_descsz + 3) & ~3u);
        }
    }
    // Nonzero stops dl_iterate_phdr, so no shared library's ID is taken for the program's.
    return 1;
}
#endif

} // namespace

std::string programBuild() {
    std::string id;
#ifdef PC_HAVE_ELF_NOTES
    dl_iterate_phdr(readBuildId, &id);
    if (!id.empty()) return "build-id " + id;
#endif
    struct stat st {};
    if (::stat("/proc/self/exe", &st) != 0) return {};
    char line[80];
    std::snprintf(line, sizeof line, "program %lld %lld.%09ld", (long long)st.st_size, (long long)st.st_mtim.tv_sec, (long)st.st_mtim.tv_nsec);
    return line;
}

} // namespace pc
