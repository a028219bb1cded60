// The report layouts supplied with the system, the screens that print them, and whether the
// printer dialog comes first. Printing screens ask here rather than deciding for themselves.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/report.h"

namespace frame {

struct ReportRule {
    std::string_view layout;
    std::string_view printed_from;
    std::string_view what;
    bool printer_dialog;
};

const std::array<ReportRule, 12>& report_rules();

// The rule of a layout, or nullptr for a name that is not one of the system's layouts.
const ReportRule* report_rule(std::string_view layout);

// The layout printed by a reading of the hexagram reader (1..9); none for the readings that
// print nothing (the Chinese-English and the Lexical Chinese readings among them).
std::optional<std::string_view> reader_layout(int reading);

// Prints one of the system's layouts for one row, with the printer dialog where its rule asks
// for it. A name without a rule is refused as an error.
platform::PrintResult print_layout(std::string_view layout, const platform::ReportValues& fields,
                                   const platform::ReportValues& variables, QWidget* parent = nullptr);

}  // namespace frame
