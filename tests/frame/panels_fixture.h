// A small installation in a temporary folder for the bookcase panel and screen tests.
#pragma once

#include <gtest/gtest.h>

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
#include "support.h"

class PanelsFixture : public zdtest::SeamTest {
protected:
    void SetUp() override {
        for (const char* f : {"data", "diary", "yilin", "bmps", "icon", "reports"})
            std::filesystem::create_directories(root / f);
        // The installation's own message table, so questions ask and notices announce.
        for (const auto& step : installation::steps())
            if (step.name == "the message table") step.run(root, {});
        zdtest::use_root(root);
    }
    void TearDown() override { zdtest::reset_seams(); }  // its tables closed before their folder goes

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

    zdtest::TempFolder folder{"zd-panels"};
    const std::filesystem::path root = folder.path();
};
