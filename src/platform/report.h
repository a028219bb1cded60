// The report writer: stored report layouts, printed for one row to the printer that is the
// default at the moment of printing, or to the one picked in the printer dialog. With no
// printer installed the printout goes to a PDF file in the installation's reports folder.
//
// A layout is a small text file, reports/NAME.report, one directive a line:
//
//   # the Translation of the current hexagram        (comments and blank lines are ignored)
//   report 1                                          (format version, first directive)
//   page A4 portrait                                  (A4, A5, Letter, Legal; portrait, landscape)
//   margins 20 15 20 15                               (left top right bottom, millimetres)
//   font title "Noto Serif" 16 bold                   (name, family, points, bold/italic)
//   header fixed "Ze Doza" font=small align=right     (on every page, above the margin line)
//   footer fixed "Page {page} of {pages}" font=small align=center
//   text field ename font=title space=4               (the current row's field)
//   text var mfirst x=30 width=60 line=same           (a report variable, beside the previous item)
//   text fixed "The Judgement" keep=next              (fixed text, on the page of the next item's
//                                                     first line: a heading never ends a page)
//   text fixed "{mfirst} {ml1val}"                    (report variables inside a fixed text)
//   rule space=2                                      (a thin line across the item's width)
//   picture field icon x=146 width=20 height=20 line=same   (a picture named by a field, or
//                                                     "fixed" with a path; millimetres)
//
// A text line that begins with "*" prints as the rule the page turner shows for it, with a
// blank line above and below.
//
// Items flow down the page in order; long texts wrap at word boundaries and flow over as many
// pages as they need. A layout holds no printer settings, so nothing binds it to one printer.
#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/store.h"

class QPrinter;
class QWidget;

namespace platform {

// Field name (lower case) -> text of the row being printed; report variables alike.
using ReportValues = std::map<std::string, std::string>;

// The fields of a store row as the writer prints them.
inline ReportValues report_fields(const store::Row& row) {
    ReportValues out;
    for (const auto& [name, value] : row.values)
        if (!value.is_blob()) out[name] = value.text();
    return out;
}

struct ReportFont {
    std::string family = "DejaVu Serif";
    double points = 11;
    bool bold = false, italic = false;
};

struct ReportItem {
    enum class Kind { Text, Rule, Picture };
    enum class Source { Field, Variable, Fixed };
    enum class Align { Left, Center, Right };
    Kind kind = Kind::Text;
    Source source = Source::Fixed;
    std::string value;  // field or variable name, or the fixed text
    std::string font = "body";
    Align align = Align::Left;
    double x = 0;            // mm from the left margin
    double width = 0;        // mm; 0: to the right margin (a picture: 20)
    double height = 20;      // mm, a picture's
    double space = 0;        // mm above the item
    bool same_line = false;  // starts at the top of the previous item
    bool keep_next = false;  // stands on the page where the next item's first line stands
    int line_no = 0;         // in the layout file, for messages
};

class ReportLayout {
public:
    // Loads reports/NAME.report from the installation. NAME is a plain layout name (letters,
    // digits, underscores). Nullopt with a readable message in `error` when the name is bad,
    // the file is missing or it does not parse.
    static std::optional<ReportLayout> load(const std::string& name, std::string* error = nullptr);
    static std::optional<ReportLayout> load_file(const std::filesystem::path& file, std::string* error = nullptr);
    static std::optional<ReportLayout> parse(const std::string& text, const std::string& name,
                                             std::string* error = nullptr);
    static std::filesystem::path file_of(const std::string& name);

    std::string name;
    std::string page_size = "A4";
    bool landscape = false;
    double margin_left = 20, margin_top = 15, margin_right = 20, margin_bottom = 15;  // mm
    std::map<std::string, ReportFont> fonts;                                          // always holds "body"
    std::vector<ReportItem> header, footer, body;
};

struct PrintOptions {
    bool prompt = false;  // offer the printer dialog first
    // Print to this PDF file instead of a printer (tests, and forced file output).
    std::optional<std::filesystem::path> pdf_path;
    QWidget* parent = nullptr;  // for the printer dialog
};

struct PrintResult {
    enum class Status { Printed, Cancelled, Pdf, Error };
    Status status = Status::Error;
    std::filesystem::path pdf;  // the file written when status is Pdf
    std::string error;          // the message when status is Error
    int pages = 0;
    bool ok() const { return status == Status::Printed || status == Status::Pdf; }
};

// Prints `layout` for one row. Nothing is shown on the screen but the printer dialog.
PrintResult print_report(const ReportLayout& layout, const ReportValues& fields, const ReportValues& variables,
                         const PrintOptions& options = {});

// Loads the layout by name and prints it; a layout that does not load is an Error result.
PrintResult print_report(const std::string& layout_name, const ReportValues& fields, const ReportValues& variables,
                         const PrintOptions& options = {});

// Test seams. The dialog hook stands in for the printer dialog (return false to cancel); the
// printer check decides whether a printer is installed. Empty functions restore the real ones.
void set_printer_dialog_hook(std::function<bool(QPrinter&)> hook);
void set_printer_check(std::function<bool()> has_printer);

}  // namespace platform
