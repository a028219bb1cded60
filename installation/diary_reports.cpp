// The diary's report layouts: `dia011`, the oracle in view with the texts the viewer composes
// (`ortexts`, `or2texts`) and its four print words, and `divsess`, a divination session printed
// from its first row (the numbered oracles in `or2texts`, the session's notes in `mdivnotes`).
// The printing screens hand `date` already written in the installation's date format.
#include <string>

#include "builder.h"

namespace fs = std::filesystem;

namespace {

const char* const kHead = R"(report 1
page A4 portrait
margins 22 18 22 18
font title "DejaVu Serif" 15 bold
font head "DejaVu Serif" 11 bold
font small "DejaVu Sans" 8
header fixed "Ze Doza - Oracles Diary" font=small align=right
footer fixed "Page {page} of {pages}" font=small align=center
)";

std::string dia011() {
    std::string s = kHead;
    s += "text var mhch3 font=title\n"
         "text fixed \"Received on\" font=small space=2\ntext field date font=small x=24 line=same\n"
         "text fixed \"Question\" font=head space=3\ntext field question space=1\n"
         "text var mtrans font=small space=3\nrule space=2\n"
         "text var mhch1 font=head space=3\ntext field ortexts space=2\n"
         "text var mhch2 font=head space=5\ntext field or2texts space=2\n";
    return s;
}

std::string divsess() {
    std::string s = kHead;
    s += "text fixed \"A Divination Session\" font=title\n"
         "text fixed \"Held on\" font=small space=2\ntext field date font=small x=18 line=same\n"
         "rule space=2\n"
         "text field or2texts space=2\n"
         "text var mdivnotes space=6\n";
    return s;
}

void build_diary_reports(const fs::path& root, const installation::Options&) {
    installation::write_report(root, "dia011", dia011());
    installation::write_report(root, "divsess", divsess());
}

}  // namespace

installation::Step installation::diary_reports_step() { return {"diary report layouts", 42, build_diary_reports, {}}; }
