#pragma once
// Keeps a second copy of the game from using the same data folder at the same time.
//
// The lock is an advisory exclusive flock on the data folder itself, held for the lifetime of the
// object. Nothing can be deleted from under a running copy to let a second one in, a read-only
// folder can still be locked, and the operating system drops the lock when the process ends,
// even after a crash. flock locks belong to an open file, so a second DataFolderLock on the same
// folder is refused even inside the same process.
#include <string>

namespace pc {

class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock() { release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Creates the folder if needed and takes the lock without waiting. On failure `error` gets a
    // sentence for the player or the log and false is returned. A lock already held by this
    // object is released first.
    bool acquire(const std::string& folder, std::string& error);
    void release();
    bool held() const { return fd_ >= 0; }
    // After a failed acquire: true when another holder has the lock (not a folder problem).
    bool busy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

} // namespace pc
