/*
 * Turns the reader's group hand-off into a filter and an index order, and supplies small helpers
 * for working with line codes. group_spec picks both by the group code; for the line analyser's
 * group it passes the condition text to line_condition, which parses it into a predicate. The
 * predicates copy what they need from the hand-off, so they stay valid after it changes.
 * changed_code and place_cursor stand apart and keep no state.
 */
#include "reader/groups.h"

#include <regex>
#include <utility>
#include <vector>

#include "frame/handoff_reader.h"
#include "gua/gua_facts.h"
#include "gua/gua_text.h"

namespace reader {

using store::alltrim;
using store::equals_whole;

namespace {

bool contains(const std::string& s, char c) { return s.find(c) != std::string::npos; }

}  // namespace

// Cuts the text at each ".AND." and matches the pieces one by one. "l1 = '8' .AND. l3 = '7'" gives
// the pairs (l1, 8) and (l3, 7), and a row passes when both hold. Empty text fails the first match
// and gives nullopt.
std::optional<store::Predicate> line_condition(const std::string& gchlafilter) {
    // Only terms "l<place> = '<7 or 8>'" joined by ".AND." are read; anything else in the text
    // makes the whole condition unreadable.
    static const std::regex term_form(R"(^\s*l([1-6])\s*=\s*'([78])'\s*$)", std::regex::icase);
    std::vector<std::pair<std::string, std::string>> terms;  // field, value
    std::string rest = gchlafilter;
    while (true) {
        // The search runs on an upper-cased copy so that ".and." counts too, but the position is
        // applied to the original text; this relies on both having the same length.
        const size_t at = store::upper(rest).find(".AND.");
        const std::string term = at == std::string::npos ? rest : rest.substr(0, at);
        std::smatch m;
        if (!std::regex_match(term, m, term_form)) return std::nullopt;
        terms.emplace_back("l" + m[1].str(), m[2].str());
        if (at == std::string::npos) break;
        rest = rest.substr(at + 5);
    }
    return store::Predicate([terms](const store::Row& r) {
        for (const auto& [field, value] : terms)
            if (!equals_whole(r.text(field), value)) return false;
        return true;
    });
}

// An unknown or blank code reaches the last return: no predicate, which means every hexagram, in
// the order of the sequence.
GroupSpec group_spec(const frame::ReaderHandoff& h, int gc_guaseq) {
    const std::string seq = ::gua::sequence_tag(gc_guaseq);
    const std::string code = store::upper(alltrim(h.gcwhichguagroup));
    auto flag = [](const char* f) { return store::Predicate([f](const store::Row& r) { return r.logical(f); }); };
    if (code == "TRI") {
        static const char* const fields[5] = {"", "ukua", "unkua", "lnkua", "lkua"};
        // A position outside 1 to 4 names no field, so the group falls back to all hexagrams. Slot
        // 0 of the table is only filler that lets the position serve as the index.
        if (h.ln_posval < 1 || h.ln_posval > 4) return {{}, seq};
        const std::string field = fields[h.ln_posval], tri = h.lc_trival;
        return {[field, tri](const store::Row& r) { return equals_whole(r.text(field), tri); }, seq};
    }
    if (code == "CHA") return {[](const store::Row& r) { return contains(r.text("charfam"), 'C'); }, "hexno"};
    if (code == "CAL") return {[](const store::Row& r) { return contains(r.text("calfam"), 'C'); }, "calfam"};
    if (code == "NUC")
        return {[](const store::Row& r) {
                    const std::string v = alltrim(r.text("nucfam"));
                    return v == "p" || v == "s";
                },
                "hexno"};
    if (code == "YY") {
        // family_field may give null for a value it does not know; the group then has no filter.
        const char* f = ::gua::family_field(h.lc_yaoval.empty() ? ' ' : h.lc_yaoval[0], h.ln_yy_select);
        return {f ? flag(f) : store::Predicate{}, seq};
    }
    if (code == "EH") return {flag("fuxigrp"), "hexno"};
    if (code == "LH") return {flag("wengrp"), "hexno"};
    if (code == "CH") return {flag("fuwengrp"), "hexno"};
    if (code == "HS") {
        const std::string digit = std::to_string(h.ln_yy_select);
        return {[digit](const store::Row& r) { return equals_whole(r.text("house"), digit); }, "house2"};
    }
    if (code == "ANA") {
        // An unreadable condition selects nothing, never all 64.
        auto cond = line_condition(h.gchlafilter);
        return {cond ? *cond : store::Predicate([](const store::Row&) { return false; }), "hexno"};
    }
    return {{}, seq};
}

std::string changed_code(const std::string& kua, int line) {
    std::string code = kua;
    if (line >= 1 && line <= 6 && code.size() >= size_t(line)) code[line - 1] = code[line - 1] == '7' ? '8' : '7';
    return code;
}

std::shared_ptr<store::Table> place_cursor() {
    auto field_of = [](int place) { return "l" + std::to_string(place); };
    store::TableDef def;
    for (int p = 1; p <= 6; ++p) def.fields.push_back(store::FieldDef::logical(field_of(p)));
    auto c = store::Table::create_cursor(def);
    store::Values v;
    for (int p = 1; p <= 6; ++p) v.emplace_back(field_of(p), false);
    c->append(v);
    return c;
}

}  // namespace reader
