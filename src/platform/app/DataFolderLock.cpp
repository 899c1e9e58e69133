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
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the data folder " + folder + ": " + ec.message();
        return false;
    }
    const std::string path = (std::filesystem::path(folder) / "puppy-care.lock").string();
    // O_CLOEXEC: a program started by the game must not inherit, and so keep, the lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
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
    ::close(fd_); // closing the only descriptor of the open file drops the flock
    fd_ = -1;
}

} // namespace pc
