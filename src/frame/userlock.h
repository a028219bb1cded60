// One copy of the program per user of an installation: each copy would otherwise save its own
// buffers over the same rows. The sign-in takes the user's lock, an flock on diary/NAME.lock
// that lasts as long as the UserLock (sign-out or exit); the system drops it when the program
// dies, so a crashed copy never locks a user out.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace frame {

class UserLock {
public:
    // The lock of NAME (a valid user name) in the installation `root`; nullptr when another copy
    // holds it. Throws UserTablesError when the lock file cannot be made.
    static std::unique_ptr<UserLock> take(const std::filesystem::path& root, const std::string& name);
    // True when some copy holds the lock of NAME now (this one included).
    static bool held(const std::filesystem::path& root, const std::string& name);
    static std::filesystem::path file_of(const std::filesystem::path& root, const std::string& name);

    ~UserLock();
    UserLock(const UserLock&) = delete;
    UserLock& operator=(const UserLock&) = delete;

private:
    explicit UserLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace frame
