// zedoza-setup FOLDER [--editor NAME PASSWORD]: builds a new installation in FOLDER.
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <exception>

#include "builder.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the pictures are drawn with QPainter and need fonts
    installation::Options options;
    const char* folder = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--editor") == 0 && i + 2 < argc) {
            options.editor_name = argv[++i];
            options.editor_password = argv[++i];
        } else if (!folder && argv[i][0] != '-') {
            folder = argv[i];
        } else {
            folder = nullptr;
            break;
        }
    }
    if (!folder) {
        std::fprintf(stderr, "usage: zedoza-setup FOLDER [--editor NAME PASSWORD]\n");
        return 2;
    }
    try {
        installation::build(folder, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("Installation built in %s\n", folder);
    return 0;
}
