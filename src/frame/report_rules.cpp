/*
 * Keeps a fixed table of report layouts and prints through it. A hexagram screen can get its
 * layout name from `reader_layout`; `print_layout` then finds the rule by that name, takes the
 * dialog choice from it and hands the values on to the platform's printing.
 */
#include "frame/report_rules.h"

#include <algorithm>

namespace frame {

// Built on first use and kept until the program ends, so the pointers given out by `report_rule`
// stay valid. The size is fixed at 12: a further row needs a larger number here and in the header,
// and a removed row a smaller one, or an empty rule would remain at the end.
const std::array<ReportRule, 12>& report_rules() {
    static const std::array<ReportRule, 12> rules{{
        {"gua2c", "hexagram reader, reading 1 (Translation)", "the current hexagram", false},
        {"gua6c", "hexagram reader, reading 2 (Annotated Translation)", "the current hexagram", false},
        {"gua3c", "hexagram reader, reading 3 (Transliteration)", "the current hexagram", false},
        {"gua1c", "hexagram reader, reading 4 (Expounded Transliteration)", "the current hexagram", false},
        {"gua7c", "hexagram reader, readings 7 to 9 (personal editions)", "the current hexagram", false},
        {"dia011", "diary viewer", "the current oracle", false},
        {"divsess", "session view of the diary", "the session's first oracle", false},
        {"triess1", "Ba Gua trigram viewer", "the current trigram", true},
        {"tridiag", "Ba Gua diagram viewer", "the current diagram", false},
        {"yi_ess1", "essay reader", "the current essay", false},
        {"yi_ess2", "introduction and foreword text viewer", "the current text", false},
        {"guamut1", "mutation cycle appendix", "the mutation text shown, the one row of its own cursor", true},
    }};
    return rules;
}

// The name must match exactly, case included: "gua2c" is found, "GUA2C" is not.
const ReportRule* report_rule(std::string_view layout) {
    const auto& rules = report_rules();
    auto it = std::find_if(rules.begin(), rules.end(), [&](const ReportRule& r) { return r.layout == layout; });
    return it == rules.end() ? nullptr : &*it;
}

std::optional<std::string_view> reader_layout(int reading) {
    switch (reading) {
        case 1: return "gua2c";
        case 2: return "gua6c";
        case 3: return "gua3c";
        case 4: return "gua1c";
        case 7:
        case 8:
        case 9: return "gua7c";
        // Readings 5 and 6 end here, as does a number outside 1 to 9.
        default: return std::nullopt;
    }
}

platform::PrintResult print_layout(std::string_view layout, const platform::ReportValues& fields,
                                   const platform::ReportValues& variables, QWidget* parent) {
    const ReportRule* rule = report_rule(layout);
    if (!rule) {
        platform::PrintResult r;
        // An unknown name is reported in the result and not thrown, so callers must look at
        // `error`.
        r.error = "\"" + std::string(layout) + "\" is not one of the report layouts of the system.";
        return r;
    }
    platform::PrintOptions options;
    options.prompt = rule->printer_dialog;
    options.parent = parent;
    return platform::print_report(std::string(layout), fields, variables, options);
}

}  // namespace frame
