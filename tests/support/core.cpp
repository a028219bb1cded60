/*
 * Checks that a reset undoes what tests put into their seams, and makes the temporary folders and
 * the small tmpfs that tests write to. The seams are checked inside one test, which replaces them
 * all and resets, and again in a child process, where one test leaves them replaced and the next
 * looks at them. An environment variable marks the child, so its two tests skip in an ordinary
 * run.
 */
#include "core.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace zdtest {

void reset_store_seams() {
    // As the program starts it: taken at the first reset, before any test has changed it.
    static const int busy_timeout_ms = store::Table::busy_timeout_ms();
    store::Table::busy_timeout_ms() = busy_timeout_ms;
}

void expect_reset_puts_back(const std::vector<Seam>& seams, const std::function<void()>& reset) {
    reset();
    for (const auto& s : seams) {
        // ASSERT leaves this function at the first seam off its start, without the closing reset.
        // As the seams before it are still replaced, this also catches a replacement that disturbs
        // a later seam.
        ASSERT_TRUE(s.at_start()) << s.name << " is not at its start before the test";
        s.replace();
        EXPECT_FALSE(s.at_start()) << s.name << ": the replacement does not show";
    }
    reset();
    for (const auto& s : seams) EXPECT_TRUE(s.at_start()) << s.name << " kept what the test put there";
}

namespace {

constexpr const char* kChildVariable = "ZD_TEST_CHILD";
constexpr const char* kOnlyAsChild = "only run as the child of SeamReset.TheNextTestFindsEverySeamAtItsStart";

bool in_test_child() { return std::getenv(kChildVariable) != nullptr; }

// This test program run again in a child process on the tests `filter` names, unshuffled (in
// their order in the source), with in_test_child() true there: its exit code (-1 when it did not
// exit) and what it wrote.
struct ChildRun {
    int exit_code = -1;
    std::string output;
};

ChildRun run_tests_in_child(const std::string& filter) {
    std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=" + filter, "--gtest_shuffle=0",
                                     "--gtest_repeat=1"};
    std::vector<std::string> env = {std::string(kChildVariable) + "=1"};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    const auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> p;
        for (auto& s : strings) p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    };
    std::vector<char*> argv = pointers(args), envp = pointers(env);
    int out[2];
    // Close-on-exec keeps both pipe ends out of the child, which is left with the copies dup2
    // makes on stdout and stderr.
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ChildRun run;
    // posix_spawn returns the error number itself. exit_code stays -1, so the caller's comparison
    // with 0 fails and prints this text.
    if (spawned != 0) {
        ::close(out[0]);
        run.output = std::string("cannot start the test program: ") + std::strerror(spawned);
        return run;
    }
    char buffer[4096];
    // Reads to the end before waiting: a child with more output than the pipe holds would block
    // for good if waitpid came first. The end is seen only because the parent has closed its own
    // write end.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) run.output.append(buffer, static_cast<size_t>(n));
        else if (errno != EINTR) break;
    }
    ::close(out[0]);
    int status = 0;
    pid_t waited = 0;
    while ((waited = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (waited == pid && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    return run;
}

}  // namespace

void leave_replaced_as_child(const std::vector<Seam>& seams, const std::function<void()>& reset) {
    if (!in_test_child()) GTEST_SKIP() << kOnlyAsChild;
    reset();
    for (const auto& s : seams) s.replace();
}

// Calls no reset of its own, since that would hide a seam not put back between the two tests.
void expect_at_start_as_child(const std::vector<Seam>& seams) {
    if (!in_test_child()) GTEST_SKIP() << kOnlyAsChild;
    for (const auto& s : seams) EXPECT_TRUE(s.at_start()) << s.name << " came over from the test before";
}

void expect_seams_back_in_child() {
    const ChildRun child = run_tests_in_child("SeamChild.LeavesEverySeamReplaced:SeamChild.FindsEverySeamAtItsStart");
    EXPECT_EQ(child.exit_code, 0) << child.output;
    // Exit code 0 alone would also come from skipped tests or a filter that matches nothing, so
    // the number of passed tests is checked too.
    EXPECT_NE(child.output.find("[  PASSED  ] 2 tests."), std::string::npos) << child.output;
}

fs::path new_temp_folder(const std::string& stem) {
    // mkdtemp overwrites the six X in this buffer, which then holds the real name.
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

// Runs before folder_ is destroyed, so the recursive removal meets an unmounted folder. MNT_DETACH
// takes the mount away even while a file in it is open.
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
        // With 164 KiB free and 60 to leave, it writes 64 and then 40 KiB and stops at 60. The
        // room is measured anew each round, so a short write does no harm.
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
