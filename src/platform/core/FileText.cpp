/*
 * Reads regular files up to a size cap and checks or repairs text as UTF-8. Both readers share
 * readRegularFile, which opens first and then examines the open descriptor, so the file it checks
 * is the file it reads. Both UTF-8 functions walk the string with utf8Length, which answers how
 * far to step or 0 for a byte that starts no valid sequence.
 */
#include "platform/core/FileText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {

namespace {
// `head`: a larger file gives its first maxBytes bytes instead of an error.
bool readRegularFile(const std::string& path, size_t maxBytes, bool head, std::string& text, FileTextError& error) {
    text.clear();
    error = {};
    auto fail = [&](FileTextError::Kind k, std::string message) {
        error = {k, std::move(message)};
        return false;
    };
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        // A loop of symbolic links is no file at all, as a folder under the name is none.
        if (e == ELOOP) return fail(FileTextError::Kind::NotRegular, path + " is a loop of symbolic links, not a regular file");
        // errno was copied above because building the message may change it.
        return fail(e == ENOENT ? FileTextError::Kind::Missing : FileTextError::Kind::Unreadable,
                    "cannot read " + path + ": " + std::strerror(e));
    }
    // Closes the descriptor on every return below, the failures included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(FileTextError::Kind::Unreadable, "cannot read " + path + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(FileTextError::Kind::NotRegular, path + " is not a regular file");
    // The sign is tested before the cast, which would turn a negative size into a huge one.
    if (st.st_size < 0 || (size_t(st.st_size) > maxBytes && !head))
        return fail(FileTextError::Kind::TooLarge, path + " is larger than " + std::to_string(maxBytes) + " bytes");
    // The size may change under us: read at most one byte past the cap to notice growth.
    text.resize(std::min(size_t(st.st_size), maxBytes));
    size_t got = 0;
    char extra = 0;
    for (;;) {
        // Once the expected bytes are in, reads go to a one-byte probe. A file of 10 bytes gives
        // 10, then the probe gets 0 and the loop ends; if the probe gets a byte, the file has
        // grown, which is an error even below the cap unless only the head is wanted.
        char* into = got < text.size() ? text.data() + got : &extra;
        const size_t want = got < text.size() ? text.size() - got : 1;
        const ssize_t n = ::read(fd, into, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(FileTextError::Kind::Unreadable, "cannot read " + path + ": " + std::strerror(errno));
        }
        if (n == 0) break;
        if (got >= text.size()) {
            if (head) break;
            return fail(FileTextError::Kind::TooLarge, path + " grew while it was read");
        }
        got += size_t(n);
    }
    // A file that shrank meanwhile gave fewer bytes than its size promised; the unread rest is cut
    // off.
    text.resize(got);
    return true;
}
} // namespace

bool readFileText(const std::string& path, size_t maxBytes, std::string& text, FileTextError& error) {
    return readRegularFile(path, maxBytes, false, text, error);
}

bool readFileHead(const std::string& path, size_t maxBytes, std::string& text, FileTextError& error) {
    return readRegularFile(path, maxBytes, true, text, error);
}

namespace {
// Length of the valid UTF-8 sequence starting at s[i], or 0.
size_t utf8Length(const std::string& s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    size_t n;
    // Bounds of the second byte, narrowed below for four lead bytes: E0 and F0 would otherwise
    // allow overlong forms, ED the surrogates (ED A0 80 is U+D800), and F4 values above U+10FFFF.
    // C0, C1 and F5 upwards start nothing valid.
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else return 0;
    // Must come before the bytes after the lead are read: a sequence cut off by the end of the
    // string is invalid.
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}
} // namespace

bool isValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = utf8Length(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string escapeInvalidUtf8(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t n = utf8Length(s, i);
        // Only one byte is skipped, so the next one is judged afresh: a string ending in E2 82
        // gets "\xE2\x82", while a valid letter after a stray byte is kept.
        if (n == 0) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(s[i]));
            out += hex;
            ++i;
        } else {
            out.append(s, i, n);
            i += n;
        }
    }
    return out;
}

} // namespace pc
