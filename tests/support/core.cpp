#include "core.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace zdtest {

fs::path new_temp_folder(const std::string& stem) {
    std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

TempFolder::TempFolder(const std::string& stem) : path_(new_temp_folder(stem)) {}

TempFolder::~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

SmallDisk::SmallDisk(int megabytes) : mount_(folder_.path() / "disk") {
    fs::create_directory(mount_);
    const std::string options = "size=" + std::to_string(megabytes) + "m,mode=0700";
    mounted_ = ::mount("tmpfs", mount_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_) why_ = std::string("mounting a small file system is not allowed here: ") + std::strerror(errno);
}

SmallDisk::~SmallDisk() {
    if (mounted_) ::umount2(mount_.c_str(), MNT_DETACH);
}

void SmallDisk::fill(unsigned long long leave) {
    const int fd = ::open((mount_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string block(64 * 1024, 'f');
    for (;;) {
        struct statvfs sv {};
        if (::statvfs(mount_.c_str(), &sv) != 0) break;
        const unsigned long long free_bytes = static_cast<unsigned long long>(sv.f_bavail) * sv.f_frsize;
        if (free_bytes <= leave) break;
        const size_t n = static_cast<size_t>(std::min<unsigned long long>(block.size(), free_bytes - leave));
        if (::write(fd, block.data(), n) <= 0) break;
    }
    ::close(fd);
}

std::vector<store::Row> rows_of(const fs::path& table) {
    std::vector<store::Row> rows;
    store::Table::open(table)->for_each([&](const store::Row& r) { rows.push_back(r); });
    return rows;
}

}  // namespace zdtest
