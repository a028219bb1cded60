// zedoza-setup FOLDER [--editor NAME]: builds a new installation in FOLDER. The editor's
// password is read from standard input, never from the command line, where other accounts
// could read it and the shell would keep it.
#include <QGuiApplication>
#include <QString>

#include <sodium.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "builder.h"

namespace {

void wipe(std::string& s) {
    if (!s.empty()) sodium_memzero(s.data(), s.size());
    s.clear();
}

// One line of standard input, without its line end; on a terminal asked for and not echoed.
bool read_password(const std::string& name, std::string& out) {
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    termios saved{};
    if (terminal) {
        std::fprintf(stderr, "Password for the editor %s: ", name.c_str());
        std::fflush(stderr);
        if (::tcgetattr(STDIN_FILENO, &saved) == 0) {
            termios quiet = saved;
            quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
    }
    bool got = false;
    for (int c; (c = std::getchar()) != EOF;) {
        got = true;
        if (c == '\n') break;
        out.push_back(static_cast<char>(c));
    }
    if (!out.empty() && out.back() == '\r') out.pop_back();
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fprintf(stderr, "\n");
    }
    return got;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the pictures are drawn with QPainter and need fonts
    installation::register_steps();
    installation::Options options;
    const char* folder = nullptr;
    bool editor = false, usage = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--editor") == 0 && !editor && i + 1 < argc) {
            options.editor_name = argv[++i];
            editor = true;
        } else if (!folder && argv[i][0] != '-') {
            folder = argv[i];
        } else {
            usage = true;
        }
    }
    if (!folder || usage) {
        std::fprintf(stderr,
                     "usage: zedoza-setup FOLDER [--editor NAME]\n"
                     "The editor's password is read from standard input (asked for on a terminal).\n");
        return 2;
    }
    if (editor && !read_password(options.editor_name, options.editor_password)) {
        std::fprintf(stderr, "No password for the editor was given on standard input; nothing was built.\n");
        return 1;
    }
    int status = 0;
    try {
        installation::build(folder, options);
        std::printf("Installation built in %s\n", folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    wipe(options.editor_password);
    return status;
}
