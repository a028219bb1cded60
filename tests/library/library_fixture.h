// The notebook, text viewer and Foreword tests: a fresh installation with one signed-in user
// JOHN and his (empty) notebook.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/app.h"
#include "frame/messages.h"
#include "frame/usertables.h"
#include "platform/form.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "store/store.h"
#include "support.h"

namespace librarytest {

namespace fs = std::filesystem;

class Library : public zdtest::InstalledTest {
protected:
    void SetUp() override {
        zdtest::InstalledTest::SetUp();
        sign_in("JOHN");
        frame::oapp().glmisc = true;
        notebook_file = user_table(2);
    }

    // The notebook's pages as stored: date and text.
    std::vector<store::Row> pages() const { return zdtest::rows_of(notebook_file); }
    void add_pages(const std::vector<std::pair<store::Date, std::string>>& p) {
        auto t = store::Table::open(notebook_file);
        for (const auto& [d, e] : p) t->append({{"date", d}, {"entry", e}});
    }

    fs::path notebook_file;
};

}  // namespace librarytest
