// The Ba Gua tests: the library installation after the start-up upgrade of `tri`, the Ba Gua
// book present, no printer installed (printouts go to PDF files) unless a test installs one.
#pragma once

#include <QMouseEvent>
#include <cstdlib>
#include <fstream>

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
        platform::set_printer_dialog_hook({});
    }
    void TearDown() override {
        platform::set_printer_check({});
        platform::set_printer_dialog_hook({});
        Library::TearDown();
    }
    std::shared_ptr<store::Table> tri() const { return store::Table::open(root / "data" / "tri.db"); }
    // The notebook's text of today, or "" without a page.
    std::string notebook_text() const {
        const auto p = pages();
        return p.empty() ? std::string() : p.back().text("entry");
    }
};

inline std::string pdf_text(const fs::path& pdf) {
    const fs::path txt = pdf.string() + ".txt";
    const std::string cmd = "pdftotext '" + pdf.string() + "' '" + txt.string() + "'";
    if (std::system(cmd.c_str()) != 0) return {};
    std::ifstream in(txt);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// pdftotext breaks lines and joins "fi" and "fl" into ligatures: compare on single blanks.
inline std::string squeezed(std::string s) {
    for (const auto& [lig, plain] : {std::pair<std::string, std::string>{"\xEF\xAC\x81", "fi"}, {"\xEF\xAC\x82", "fl"}})
        for (size_t at = s.find(lig); at != std::string::npos; at = s.find(lig, at)) s.replace(at, lig.size(), plain);
    std::string out;
    for (char c : s) {
        if (c == '\n' || c == '\r' || c == '\t' || c == '\f') c = ' ';
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

}  // namespace baguatest
