// The Ba Gua tests: the library installation after the start-up upgrade of `tri`, the Ba Gua
// book present, no printer installed (printouts go to PDF files) unless a test installs one.
#pragma once

#include <QMouseEvent>

#include "frame/upgrades.h"
#include "library_fixture.h"
#include "platform/report.h"

namespace baguatest {

namespace fs = std::filesystem;

class Bagua : public librarytest::Library {
protected:
    void SetUp() override {
        Library::SetUp();
        frame::alter_tri();
        frame::oapp().glbagua = true;
        platform::set_printer_check([] { return false; });
    }
    std::shared_ptr<store::Table> tri() const { return store::Table::open(root / "data" / "tri.db"); }
    // The notebook's text of today, or "" without a page.
    std::string notebook_text() const {
        const auto p = pages();
        return p.empty() ? std::string() : p.back().text("entry");
    }
};

}  // namespace baguatest
