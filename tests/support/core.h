// The part of the test support that needs no widgets: temporary folders, a small disk, the rows
// of a table. The store's tests link only this part (no Qt); support.h includes it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "store/store.h"

namespace zdtest {

namespace fs = std::filesystem;

// A new empty folder in the temporary folder, its name made from `stem`; the caller removes it.
fs::path new_temp_folder(const std::string& stem);

// A new empty temporary folder, removed with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& stem = "zd-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A small file system of its own (a tmpfs of `megabytes`) mounted in a new temporary folder,
// unmounted and removed with the object. Mounting needs the right to mount: without it
// mounted() is false and why() says so, and the test skips.
class SmallDisk {
public:
    explicit SmallDisk(int megabytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const fs::path& path() const { return mount_; }
    // Fills it with the file "filler" until at most `leave` bytes are free (0: to the last page).
    void fill(unsigned long long leave = 0);

private:
    TempFolder folder_{"zd-disk"};
    fs::path mount_;
    bool mounted_ = false;
    std::string why_;
};

// Every row of a table file, in record order.
std::vector<store::Row> rows_of(const fs::path& table);

}  // namespace zdtest
