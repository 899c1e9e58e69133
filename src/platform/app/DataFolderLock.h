#pragma once
// Keeps a second copy of the game from using the same data folder at the same time.
//
// The lock is an advisory exclusive flock on "<folder>/puppy-care.lock", held for the lifetime of
// the object. The operating system drops it when the process ends, even after a crash, so a lock
// file left on disk never blocks the next start. flock locks belong to an open file, so a second
// DataFolderLock on the same folder is refused even inside the same process.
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
    // Gives the lock up. The lock file stays: deleting it could let two processes each lock a
    // different file of the same name.
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace pc
