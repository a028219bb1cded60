// Reading report layout files.
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/paths.h"
#include "platform/report.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Thrown by the helpers below from whatever depth they have reached and caught in
// ReportLayout::parse, which turns it into the caller's error text. It does not derive from
// std::exception, so a handler for that type would not catch it.
struct ParseError {
    std::string message;
};

[[noreturn]] void fail(int line_no, const std::string& what) {
    throw ParseError{"line " + std::to_string(line_no) + ": " + what};
}

// Splits a line into words; a double-quoted word may hold blanks, \" and \\.
std::vector<std::string> split_words(const std::string& line, int line_no) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // A comment starts only where a word would start. In a#b, or inside quotes, the # is
        // ordinary text.
        if (line[i] == '#') break;
        std::string w;
        // Tells an empty quoted text from no word at all, so that "" is still pushed as an empty
        // word and the words after it keep their positions.
        bool quoted_part = false;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            // Quotes may open and close in the middle of a word: a"b c"d gives the single word ab
            // cd.
            if (line[i] == '"') {
                quoted_part = true;
                ++i;
                bool closed = false;
                while (i < line.size()) {
                    char c = line[i++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    // After a backslash, n becomes a line break and any other character stands for
                    // itself, which is how a quote or a backslash gets into a quoted text.
                    if (c == '\\' && i < line.size()) {
                        char e = line[i++];
                        w += e == 'n' ? '\n' : e;
                    } else {
                        w += c;
                    }
                }
                // Each line is split on its own, so a quoted text cannot run on into the next
                // line.
                if (!closed) fail(line_no, "a quoted text is not closed");
            } else {
                w += line[i++];
            }
        }
        if (!w.empty() || quoted_part) words.push_back(w);
    }
    return words;
}

double number(const std::string& s, int line_no, const std::string& what) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "20mm" stops at the first m and fails. Negative values and
    // values above 10000 fail with the same message. The decimal sign is a point whatever the
    // locale, because from_chars ignores it.
    if (ec != std::errc() || end != s.data() + s.size() || v < 0 || v > 10000)
        fail(line_no, what + " must be a number, not \"" + s + "\"");
    return v;
}

// Accepts 1 to 64 letters, digits or underscores. Besides field, variable and font names it checks
// the layout name in ReportLayout::load, where it keeps dots and path separators out of the file
// name.
bool plain_name(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '_') return false;
    return true;
}

// Field and variable names are lowered because the keys of ReportValues are lower case; a layout
// may then write Ename for ename.
std::string lowered(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// text/header/footer/rule items: "field NAME", "var NAME", "fixed TEXT", then key=value options.
ReportItem parse_item(const std::vector<std::string>& w, int line_no) {
    ReportItem item;
    item.line_no = line_no;
    // Options of a rule start at word 1, since it has no source. For the other kinds words 1 and 2
    // are the source and its value, so options start at word 3.
    size_t next = 1;
    if (w[0] == "rule") {
        item.kind = ReportItem::Kind::Rule;
    } else {
        // A width of 0 means "to the right margin", so a picture gets its own default of 20 here,
        // before the options are read and may replace it.
        if (w[0] == "picture") item.kind = ReportItem::Kind::Picture, item.width = 20;
        if (w.size() < 3) fail(line_no, "\"" + w[0] + "\" needs a source: field NAME, var NAME or fixed \"TEXT\"");
        if (w[1] == "field" || w[1] == "var") {
            item.source = w[1] == "field" ? ReportItem::Source::Field : ReportItem::Source::Variable;
            if (!plain_name(w[2])) fail(line_no, "\"" + w[2] + "\" is not a field or variable name");
            item.value = lowered(w[2]);
        } else if (w[1] == "fixed") {
            item.source = ReportItem::Source::Fixed;
            item.value = w[2];
        } else {
            fail(line_no, "unknown source \"" + w[1] + "\" (field, var or fixed)");
        }
        next = 3;
    }
    for (size_t i = next; i < w.size(); ++i) {
        const auto eq = w[i].find('=');
        if (eq == std::string::npos) fail(line_no, "expected key=value, found \"" + w[i] + "\"");
        // The split is at the first equals sign; a later one stays in the value.
        const std::string key = w[i].substr(0, eq), val = w[i].substr(eq + 1);
        // Font, align and height are tested together with the kind, so "rule font=title" drops
        // through to the unknown option error.
        if (key == "font" && item.kind == ReportItem::Kind::Text) item.font = val;
        else if (key == "align" && item.kind == ReportItem::Kind::Text) {
            if (val == "left") item.align = ReportItem::Align::Left;
            else if (val == "center") item.align = ReportItem::Align::Center;
            else if (val == "right") item.align = ReportItem::Align::Right;
            else fail(line_no, "align must be left, center or right");
        } else if (key == "x") item.x = number(val, line_no, "x");
        else if (key == "width") item.width = number(val, line_no, "width");
        else if (key == "height" && item.kind == ReportItem::Kind::Picture)
            item.height = number(val, line_no, "height");
        else if (key == "space") item.space = number(val, line_no, "space");
        else if (key == "line") {
            if (val != "same") fail(line_no, "line must be \"same\"");
            item.same_line = true;
        } else if (key == "keep") {
            if (val != "next") fail(line_no, "keep must be \"next\"");
            item.keep_next = true;
        } else fail(line_no, "unknown option \"" + key + "\"");
    }
    return item;
}

ReportLayout parse_layout(const std::string& text) {
    ReportLayout layout;
    // Items without a font option use "body", so it must exist even if the layout defines no
    // fonts. A "font body" line replaces this default.
    layout.fonts["body"] = ReportFont{};
    std::istringstream in(text);
    std::string line;
    int line_no = 0;
    bool seen_version = false;
    while (std::getline(in, line)) {
        ++line_no;
        // The file is read in binary mode, so a CRLF line end leaves a carriage return here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto w = split_words(line, line_no);
        if (w.empty()) continue;
        const std::string& d = w[0];
        if (!seen_version) {
            if (d != "report" || w.size() != 2) fail(line_no, "not a report layout (it must begin with \"report 1\")");
            if (w[1] != "1") fail(line_no, "unknown layout version " + w[1]);
            seen_version = true;
        } else if (d == "page") {
            if (w.size() < 2 || w.size() > 3) fail(line_no, "page needs a size and an orientation");
            if (w[1] != "A4" && w[1] != "A5" && w[1] != "Letter" && w[1] != "Legal")
                fail(line_no, "unknown page size \"" + w[1] + "\" (A4, A5, Letter, Legal)");
            layout.page_size = w[1];
            // Without a third word the orientation keeps its current value, portrait at the start.
            if (w.size() == 3) {
                if (w[2] != "portrait" && w[2] != "landscape")
                    fail(line_no, "orientation must be portrait or landscape");
                layout.landscape = w[2] == "landscape";
            }
        } else if (d == "margins") {
            if (w.size() != 5) fail(line_no, "margins needs four numbers: left top right bottom");
            layout.margin_left = number(w[1], line_no, "a margin");
            layout.margin_top = number(w[2], line_no, "a margin");
            layout.margin_right = number(w[3], line_no, "a margin");
            layout.margin_bottom = number(w[4], line_no, "a margin");
        } else if (d == "font") {
            if (w.size() < 4) fail(line_no, "font needs a name, a family and a size");
            if (!plain_name(w[1])) fail(line_no, "\"" + w[1] + "\" is not a font name");
            ReportFont f;
            f.family = w[2];
            f.points = number(w[3], line_no, "a font size");
            if (f.points < 1 || f.points > 200) fail(line_no, "a font size must lie between 1 and 200 points");
            for (size_t i = 4; i < w.size(); ++i) {
                if (w[i] == "bold") f.bold = true;
                else if (w[i] == "italic") f.italic = true;
                else fail(line_no, "unknown font style \"" + w[i] + "\" (bold, italic)");
            }
            // The name is kept as written, so font=Title does not find a font called title. A
            // repeated name replaces the earlier font.
            layout.fonts[w[1]] = f;
        } else if (d == "text" || d == "rule" || d == "picture") {
            layout.body.push_back(parse_item(w, line_no));
        } else if (d == "header" || d == "footer") {
            if (w.size() < 2 || w[1] == "rule") fail(line_no, d + " holds text items only");
            // With the first word changed to "text", parse_item reads a header or footer line by
            // the same rules as a body text.
            std::vector<std::string> as_text = w;
            as_text[0] = "text";
            (d == "header" ? layout.header : layout.footer).push_back(parse_item(as_text, line_no));
        } else {
            fail(line_no, "unknown directive \"" + d + "\"");
        }
    }
    if (!seen_version) throw ParseError{"the file is empty"};
    // Fonts are checked only after the last line, so a font may be defined below the items that
    // use it. The error names the item's own line.
    for (const auto* items : {&layout.header, &layout.footer, &layout.body})
        for (const auto& it : *items)
            if (it.kind == ReportItem::Kind::Text && !layout.fonts.count(it.font))
                fail(it.line_no, "unknown font \"" + it.font + "\"");
    return layout;
}

void set_error(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

// The name goes into the path unchecked; load tests it first, and other callers must do so
// themselves.
fs::path ReportLayout::file_of(const std::string& name) { return Paths::resolve("reports\\" + name + ".report"); }

std::optional<ReportLayout> ReportLayout::parse(const std::string& text, const std::string& name, std::string* error) {
    try {
        ReportLayout layout = parse_layout(text);
        layout.name = name;
        return layout;
    } catch (const ParseError& e) {
        // On success the error string is left untouched, so callers must test the returned
        // optional and not the text.
        set_error(error, "The report layout " + name + " cannot be read: " + e.message + ".");
        return std::nullopt;
    }
}

std::optional<ReportLayout> ReportLayout::load_file(const fs::path& file, std::string* error) {
    const std::string name = file.stem().string();
    std::error_code ec;
    // With the error code a failed file system query does not throw; it counts as a missing file.
    if (!fs::is_regular_file(file, ec)) {
        set_error(error, "The report layout " + name + " is missing (" + file.string() + ").");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        set_error(error, "The report layout " + name + " cannot be opened (" + file.string() + ").");
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file inserts nothing and puts the stream in a failed state, but str() still gives
    // an empty text, which parse reports as an empty file.
    text << in.rdbuf();
    return parse(text.str(), name, error);
}

std::optional<ReportLayout> ReportLayout::load(const std::string& name, std::string* error) {
    if (!plain_name(name)) {
        set_error(error, "\"" + name + "\" is not a report layout name.");
        return std::nullopt;
    }
    return load_file(file_of(name), error);
}

}  // namespace platform
