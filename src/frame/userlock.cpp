/*
 * Guards a user name with a non-blocking exclusive flock on a file in the diary folder. take hands
 * the open descriptor to a UserLock, whose destructor closes it and so ends the lock, while held
 * probes the same file through a second opening. The file stays behind afterwards, so its presence
 * does not mean that the name is in use.
 */
#include "frame/userlock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "frame/usertables.h"
#include "store/files.h"
#include "store/store.h"

namespace fs = std::filesystem;

namespace frame {

fs::path UserLock::file_of(const fs::path& root, const std::string& name) {
    return root / "diary" / (store::alltrim(name) + ".lock");
}

std::unique_ptr<UserLock> UserLock::take(const fs::path& root, const std::string& name) {
    if (!valid_user_name(name)) throw UserTablesError("The name \"" + name + "\" cannot be used for diary files.");
    const fs::path file = file_of(root, name);
    std::error_code ec;
    store::create_folders(file.parent_path(), ec);
    if (ec) throw UserTablesError("The diary folder " + file.parent_path().string() + " cannot be created.");
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC,
                          static_cast<mode_t>(store::new_file_mode(file.parent_path())));
    if (fd < 0)
        throw UserTablesError("The sign-in lock " + file.string() + " cannot be made: " + std::strerror(errno) + ".");
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) return nullptr;
        throw UserTablesError("The sign-in lock " + file.string() + " cannot be taken: " + std::strerror(e) + ".");
    }
    return std::unique_ptr<UserLock>(new UserLock(fd));
}

bool UserLock::held(const fs::path& root, const std::string& name) {
    // Without O_CREAT, a name that never had a lock file counts as free. An flock belongs to the
    // opening, not the process, so the probe also collides with a UserLock of this same program.
    const int fd = ::open(file_of(root, name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // closing drops the probe's own lock, never another opening's
    return taken;
}

UserLock::~UserLock() { ::close(fd_); }

}  // namespace frame
