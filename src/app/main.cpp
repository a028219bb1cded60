// The program: runs in the installation folder it is started from.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <filesystem>

#include "builder.h"
#include "frame/register_forms.h"
#include "frame/start.h"
#include "library/register_forms.h"
#include "oracle/register_forms.h"
#include "platform/paths.h"
#include "platform/screen_scale.h"
#include "reader/register_forms.h"

namespace {

// The factor is read from the screen before the application object that draws exists, since Qt
// takes it only at its start; a factor the user set in the environment is kept.
void choose_scale(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) return;
    double factor = 1.0;
    {
        QGuiApplication probe(argc, argv);
        if (const QScreen* s = QGuiApplication::primaryScreen())
            factor = platform::screen_scale(s->availableGeometry().size());
    }
    if (factor > 1.0) qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'f', 2));
}

}  // namespace

int main(int argc, char** argv) {
    choose_scale(argc, argv);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // the bookcase's modal wait is the run
    platform::Paths::set_root(std::filesystem::current_path());
    frame::register_forms();
    reader::register_forms();
    library::register_forms();
    oracle::register_forms();
    installation::register_steps();  // the start check refuses an installation without their tables
    return frame::yi_fuxi();
}
