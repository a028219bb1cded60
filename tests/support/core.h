// The part of the test support that needs no widgets: the store's seams and the check of a
// layer's seams, temporary folders, a small disk, the rows of a table. The store's tests link
// only this part (no Qt); widgets.h includes it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "store/store.h"

namespace zdtest {

namespace fs = std::filesystem;

// The store's test seams back to their start (the busy timeout). The test main of every
// program runs it, itself or through the reset of the layers above, before and after each
// test; a new store seam is added here and to the tables of tests/store/seams_test and
// tests/frame/seams_test.
void reset_store_seams();

// A test seam as the seams tests check it: how a test replaces it, and whether it is at its start.
struct Seam {
    const char* name;
    std::function<void()> replace;
    std::function<bool()> at_start;
};

// The seams test of a program, on the table of its seams `seams()` and the reset of its layer
// `reset`: SeamReset.PutsEveryReplacedSeamBack checks that each replacement shows and that the
// reset undoes it; SeamReset.TheNextTestFindsEverySeamAtItsStart runs the program again as a
// child on the two SeamChild tests, unshuffled, the first leaving every seam replaced (from
// their start, so that nothing real is shown), the second finding each at its start again, as
// the test main puts them back between two tests.
#define ZD_SEAM_TESTS(seams, reset)                                                                \
    TEST(SeamReset, PutsEveryReplacedSeamBack) { zdtest::expect_reset_puts_back(seams(), reset); } \
    TEST(SeamChild, LeavesEverySeamReplaced) { zdtest::leave_replaced_as_child(seams(), reset); }  \
    TEST(SeamChild, FindsEverySeamAtItsStart) { zdtest::expect_at_start_as_child(seams()); }       \
    TEST(SeamReset, TheNextTestFindsEverySeamAtItsStart) { zdtest::expect_seams_back_in_child(); }
void expect_reset_puts_back(const std::vector<Seam>& seams, const std::function<void()>& reset);
void leave_replaced_as_child(const std::vector<Seam>& seams, const std::function<void()>& reset);
void expect_at_start_as_child(const std::vector<Seam>& seams);
void expect_seams_back_in_child();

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
