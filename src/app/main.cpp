// The program: runs in the installation folder it is started from.
#include <QApplication>
#include <filesystem>

#include "frame/start.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // the bookcase's modal wait is the run
    platform::Paths::set_root(std::filesystem::current_path());
    return frame::yi_fuxi();
}
