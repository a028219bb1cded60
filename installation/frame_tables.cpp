// The settings, user and version tables of a new installation. `yiuser` and `fu_xi` come in
// the layout older installations had, empty: the first start adds the newer columns. Given an
// editor, the settings row is written with the editor's name and the hash of its password.
#include <cctype>
#include <stdexcept>

#include "builder.h"
#include "frame/password.h"
#include "frame/tables.h"
#include "store/store.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* build_name = "1.0";

// Characters as the sign-in box counts them (UTF-16 units), without copying the text.
int typed_length(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) n += c >= 0xF0 ? 2 : 1;
    return n;
}

// A control character (C0, DEL or C1 in UTF-8), which no one can type into the sign-in box.
bool has_control_character(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20 || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}

void make_frame_tables(const fs::path& root, const installation::Options& options) {
    const bool editor = !options.editor_name.empty() || !options.editor_password.empty();
    const std::string name = store::upper(store::alltrim(options.editor_name));
    const fs::path data = root / "data";
    store::Table::create(data / "yiuser.db", frame::supplied_yiuser_def());
    store::TableDef settings = frame::supplied_fu_xi_def();
    if (editor)
        for (auto f : {store::FieldDef::chr("editname", 7), store::FieldDef::chr("editpass", frame::password_width),
                       store::FieldDef::chr("website", 80)})
            settings.fields.push_back(f);
    auto fuxi = store::Table::create(data / "fu_xi.db", settings);
    auto version = store::Table::create(data / "version.db", frame::version_def());
    version->append({{"build", std::string(build_name)}, {"date", store::Date::today()}});
    if (!editor) return;
    fuxi->append({{"opening", 0},
                  {"date", store::Date{}},
                  {"editname", name},
                  {"editpass", frame::password::hash(options.editor_password)},
                  {"website", std::string(frame::website_placeholder)}});
}

}  // namespace

void installation::check_editor(const Options& options) {
    if (options.editor_name.empty() && options.editor_password.empty()) return;
    const std::string name = store::upper(store::alltrim(options.editor_name));
    if (name.empty() || name.size() > 7) throw std::runtime_error("The editor's name must be 1 to 7 characters long.");
    for (unsigned char c : name)
        if (!std::isalnum(c)) throw std::runtime_error("The editor's name may hold only letters and digits.");
    const std::string& pw = options.editor_password;
    if (pw.find_first_not_of(" \t") == std::string::npos) throw std::runtime_error("The editor's password is empty.");
    // What the sign-in box cannot take could never be typed there.
    if (typed_length(pw) > password_length)
        throw std::runtime_error("The editor's password is longer than " + std::to_string(password_length) +
                                 " characters, more than the sign-in box takes.");
    if (has_control_character(pw))
        throw std::runtime_error(
            "The editor's password holds a control character (a tab, for one), which the "
            "sign-in box does not take.");
}

installation::Step installation::frame_tables_step() {
    return {"the settings, user and version tables", 10, make_frame_tables, {"yiuser", "fu_xi", "version"}};
}
