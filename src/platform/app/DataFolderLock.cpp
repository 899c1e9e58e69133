#include "platform/app/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pc {

bool DataFolderLock::acquire(const std::string& folder, std::string& error) {
    release();
    busy_ = false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the data folder " + folder + ": " + ec.message();
        return false;
    }
    // The folder itself is locked: it opens read-only, so a read-only folder can be locked, and
    // no one can delete it from under a running copy and so let a second one in.
    // O_CLOEXEC: a program started by the game must not inherit, and so keep, the lock.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the data folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        busy_ = err == EWOULDBLOCK;
        if (busy_)
            error = "another copy of Puppy Care is already using the data folder " + folder;
        else
            error = "cannot lock the data folder " + folder + ": " + std::strerror(err);
        return false;
    }
    fd_ = fd;
    error.clear();
    return true;
}

void DataFolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_); // closing the only descriptor of the open folder drops the flock
    fd_ = -1;
}

} // namespace pc
