/*
 * Turns the readings texts into checked records, stopping at the first fault with its file and
 * line. written_readings walks the built-in files in name order, hands their bytes to
 * parse_readings and gathers the results in one map. parse_readings goes line by line: a header
 * opens a hexagram, a key opens a field, and other text is added to the open field. written_fields
 * supplies the expected order both while keys are read and when finish closes a hexagram, so
 * changing that list changes what the files must contain.
 */
#include "readings.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <regex>

#include "gua/sequences.h"
#include "gua_words.h"

namespace installation::gua {

namespace {

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
    throw ReadingsError(file + ":" + std::to_string(line) + ": " + what);
}

// The pure line code gives the longest list, 4 groups of 9 or 36 names against 32 otherwise, so a
// name missing from it is unknown for every hexagram.
const std::vector<std::string>& all_field_names() {
    static const std::vector<std::string> names = written_fields("777777");
    return names;
}

// Checks a finished hexagram: every field present (order and emptiness are checked as read).
void finish(const WrittenReading& r, int empty_line) {
    if (empty_line) fail(r.file, empty_line, "field " + r.fields.back().first + " is empty");
    const std::vector<std::string> want = written_fields(r.kua);
    // Keys are accepted only in order, so the count of fields read is also the index of the first
    // one missing: with 31 of 32 read, want[31] names mlx6.
    if (r.fields.size() < want.size())
        fail(r.file, r.line, "hexagram " + two(r.king_wen) + " lacks the field " + want[r.fields.size()]);
}

}  // namespace

const std::string& WrittenReading::text(const std::string& field) const {
    // Static, so that the reference returned for an absent field stays valid after the call.
    static const std::string none;
    for (const auto& [name, value] : fields)
        if (name == field) return value;
    return none;
}

std::vector<std::string> written_fields(const std::string& kua) {
    const bool pure = kua == "777777" || kua == "888888";
    std::vector<std::string> out;
    auto group = [&](const std::string& judgement, const std::string& image, const std::string& line) {
        out.push_back(judgement);
        out.push_back(image);
        for (int n = 1; n <= (pure ? 7 : 6); ++n) out.push_back(line + std::to_string(n));
    };
    group("gs2tuan", "gs2hsuan", "gs2ml");
    group("tuan2x", "hsuan2x", "mlx2");
    group("gstuan", "gshsuan", "gsml");
    group("tuanx", "hsuanx", "mlx");
    return out;
}

std::vector<WrittenReading> parse_readings(const std::string& text, const std::string& file) {
    static const std::regex header(R"(==\s+(\d\d)\s+([78]{6})\s+(\S.*))");
    // A line of prose made up of just a lower-case word and a colon is taken as a key too.
    static const std::regex key(R"(([a-z][a-z0-9]*):)");
    std::vector<WrittenReading> out;
    WrittenReading* cur = nullptr;
    int empty_line = 0;  // key line of the field being read while it has no text yet
    int number = 0;
    size_t from = 0;
    while (from <= text.size()) {
        ++number;
        size_t nl = text.find('\n', from);
        if (nl == std::string::npos) nl = text.size();
        const std::string line = trimmed(text.substr(from, nl - from));
        from = nl + 1;
        if (line.empty() || line[0] == '#') continue;
        std::smatch m;
        if (std::regex_match(line, m, header)) {
            if (cur) finish(*cur, empty_line);
            empty_line = 0;
            const int n = std::stoi(m[1]);
            const std::string kua = ::gua::king_wen_code(n);
            if (kua.empty()) fail(file, number, "no hexagram numbered " + m[1].str());
            if (m[2] != kua)
                fail(file, number, "hexagram " + m[1].str() + " has the line code " + kua + ", not " + m[2].str());
            if (trimmed(m[3]) != words(n).pinyin)
                fail(file, number,
                     "hexagram " + m[1].str() + " is named " + words(n).pinyin + ", not " + trimmed(m[3]));
            if (!out.empty() && n <= out.back().king_wen)
                fail(file, number, "hexagram " + m[1].str() + " comes after " + two(out.back().king_wen));
            out.push_back(WrittenReading{n, kua, file, number, {}});
            // push_back may move the elements, so the pointer is taken afresh after it.
            cur = &out.back();
            continue;
        }
        if (line.rfind("==", 0) == 0) fail(file, number, "a header reads \"== NN <line code> <name>\"");
        if (std::regex_match(line, m, key)) {
            const std::string field = m[1];
            if (std::find(all_field_names().begin(), all_field_names().end(), field) == all_field_names().end())
                fail(file, number, "unknown field " + field);
            if (!cur) fail(file, number, "field " + field + " before any hexagram header");
            if (empty_line) fail(cur->file, empty_line, "field " + cur->fields.back().first + " is empty");
            const std::vector<std::string> want = written_fields(cur->kua);
            const size_t at = cur->fields.size();
            if (at >= want.size())
                fail(file, number, "hexagram " + two(cur->king_wen) + " has no field " + field + " here");
            // In an ordinary hexagram gs2ml7 is a known name but fails here: after gs2ml6 eight
            // fields are read, and want[8] is tuan2x.
            if (want[at] != field) fail(file, number, "field " + field + " out of order: " + want[at] + " comes here");
            cur->fields.emplace_back(field, std::string{});
            empty_line = number;
            continue;
        }
        if (!cur || cur->fields.empty()) fail(file, number, "text before any field");
        std::string& value = cur->fields.back().second;
        // CR can serve as the joint because trimmed has stripped it from the line ends. Blank
        // lines were skipped above, so they leave no paragraph break.
        if (!value.empty()) value += '\r';
        value += line;
        empty_line = 0;
    }
    if (cur) finish(*cur, empty_line);
    return out;
}

const std::map<int, WrittenReading>& written_readings() {
    // Built on the first call; if that throws, the static stays uninitialised and the next call
    // parses again.
    static const std::map<int, WrittenReading> all = [] {
        std::map<int, WrittenReading> m;
        QDir dir(":/readings");
        for (const QString& name : dir.entryList({"*.txt"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) throw ReadingsError("cannot read the built-in " + name.toStdString());
            const QByteArray bytes = f.readAll();
            for (WrittenReading& r : parse_readings(bytes.toStdString(), "readings/" + name.toStdString())) {
                // emplace leaves an existing entry alone, so on a clash it->second is still the
                // earlier reading and the message can name both files.
                auto [it, fresh] = m.emplace(r.king_wen, r);
                if (!fresh) fail(r.file, r.line, "hexagram " + two(r.king_wen) + " is also in " + it->second.file);
            }
        }
        return m;
    }();
    return all;
}

}  // namespace installation::gua
