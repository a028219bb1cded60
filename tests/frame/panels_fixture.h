// A small installation in a temporary folder for the bookcase panel and screen tests.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <QWidget>

#include <filesystem>
#include <string>

#include "builder.h"
#include "frame/app.h"
#include "frame/messages.h"
#include "platform/form.h"
#include "platform/hotkeys.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "platform/screenshot.h"
#include "store/store.h"

class PanelsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("zd_panels_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        for (const char* f : {"data", "diary", "yilin", "bmps", "icon", "reports"})
            std::filesystem::create_directories(root / f);
        // The installation's own message table, so questions ask and notices announce.
        for (const auto& step : installation::steps())
            if (step.name == "the message table") step.run(root, {});
        old_root = platform::Paths::root();
        platform::Paths::set_root(root);
        frame::reset_oapp();
        frame::message_script().clear();
        frame::message_script().headless = true;
        platform::ModalRunner::clear_scripts();
        platform::Notices::set_capture(true);
        platform::Notices::clear_captured();
        platform::HotKeys::disarm_all();
    }
    void TearDown() override {
        platform::ModalRunner::clear_scripts();
        platform::Notices::set_capture(false);
        platform::HotKeys::disarm_all();
        frame::message_script().clear();
        platform::Paths::set_root(old_root);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // A table under data/ with the given fields and one row of values (no row when empty).
    std::shared_ptr<store::Table> table(const std::string& name, const store::TableDef& def,
                                        const store::Values& row = {}) {
        auto t = store::Table::create(root / "data" / (name + ".db"), def);
        if (!row.empty()) t->append(row);
        return t;
    }

    // The pictures of the screens, for the shots.
    void draw_pictures() {
        for (const auto& step : installation::steps())
            if (step.name == "panel pictures" || step.name == "pictures of the forms and shared controls")
                step.run(root, {});
    }

    // The screen as a person would see it, under build/shots/.
    static void shot(QWidget& w, const std::string& name) { platform::save_screenshot(w, name); }

    std::filesystem::path root, old_root;
};
