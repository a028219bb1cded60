/*
 * Supplies the column layouts of newly installed tables and looks after the settings row, which
 * counts the starts and remembers the install date. At a start check_fuxi creates that row if need
 * be, stamps the date and hands what it read to the application object; at shut-down
 * reset_when_no_user can turn the row back into that of a new installation. Both work on record 1
 * and move the work area there. Columns that only an upgrade adds are looked up with has_field
 * before use.
 */
#include "frame/tables.h"

#include <cstdio>

#include "frame/app.h"
#include "frame/password.h"

namespace frame {

using store::FieldDef;

const char* const website_placeholder = "https://example.org/ze-doza/";

store::TableDef supplied_yiuser_def() {
    return {{FieldDef::chr("pass1", 7), FieldDef::chr("pass3", password_width), FieldDef::logical("opmed"),
             FieldDef::logical("sconf"), FieldDef::logical("smessage"), FieldDef::num("smess", 1),
             FieldDef::logical("sicons"), FieldDef::num("guaseq", 1), FieldDef::num("gua_ed", 1),
             FieldDef::num("dia_ed", 1), FieldDef::chr("dlstyle", 1), FieldDef::num("guabkmk", 6),
             FieldDef::num("diabkmk", 8), FieldDef::num("resbkmk", 8), FieldDef::num("lexbkmk", 8)},
            {}};
}

store::TableDef supplied_fu_xi_def() { return {{FieldDef::num("opening", 8), FieldDef::date("date")}, {}}; }

store::TableDef messconf_def() {
    return {{FieldDef::num("id", 4), FieldDef::chr("conftext", 200), FieldDef::chr("messyes", 200),
             FieldDef::chr("messno", 200), FieldDef::chr("messtext", 3)},
            {}};
}

store::TableDef version_def() { return {{FieldDef::chr("build", 20), FieldDef::date("date")}, {}}; }

long long append_settings_row(store::WorkArea& fuxi) {
    store::Values v{{"opening", 0}, {"date", store::Date{}}};
    // The supplied layout has only `opening` and `date`. These three columns come with the
    // upgrades, so each is filled only if the table already has it.
    if (fuxi.table().has_field("website")) v.emplace_back("website", std::string(website_placeholder));
    if (fuxi.table().has_field("datefmt")) v.emplace_back("datefmt", std::string("DMY"));
    if (fuxi.table().has_field("appres")) v.emplace_back("appres", std::string("800x600"));
    return fuxi.append(v);
}

InstallDate install_date_state(const store::WorkArea& fuxi) {
    if (!fuxi.date("date").empty()) return InstallDate::Day;
    // Past either end there is no stored text to look at, so that counts as blank. On a row, text
    // that gives no date is told apart from an empty field, because check_fuxi overwrites only a
    // blank date.
    if (fuxi.eof() || fuxi.bof()) return InstallDate::Blank;
    return store::alltrim(fuxi.table().stored_text(fuxi.recno(), "date")).empty() ? InstallDate::Blank
                                                                                  : InstallDate::Unreadable;
}

std::string website_address(const store::Row& settings) {
    const std::string stored = settings.has("website") ? store::alltrim(settings.text("website")) : std::string();
    return stored.empty() ? std::string(website_placeholder) : stored;
}

bool is_editor(const store::Row& settings, const std::string& name, const std::string& password) {
    if (!settings.has("editname") || !settings.has("editpass")) return false;
    const std::string editname = store::alltrim(settings.text("editname"));
    const std::string editpass = settings.text("editpass");
    // Only a stored hash is accepted: an `editpass` in another form means no editor, even if the
    // typed password equals it.
    if (editname.empty() || password::form_of(editpass) != password::Form::Hash) return false;
    if (!store::equals_whole(store::upper(store::alltrim(name)), store::upper(editname))) return false;
    return password::check(editpass, password).ok;
}

void check_fuxi(store::WorkArea& fuxi, yi_app& a) {
    // A new installation's row gets the values it starts with, the web address among them.
    if (fuxi.table().reccount() == 0) append_settings_row(fuxi);
    fuxi.go(1);
    switch (install_date_state(fuxi)) {
        case InstallDate::Day: break;
        case InstallDate::Blank: fuxi.replace({{"date", store::Date::today()}}); break;
        case InstallDate::Unreadable:
            // Kept: it may be mended by hand, and today's date would be a wrong one.
            std::fprintf(stderr,
                         "The installation date in fu_xi (\"%s\") is not a calendar day; it is kept and "
                         "shown as unknown.\n",
                         store::alltrim(fuxi.table().stored_text(fuxi.recno(), "date")).c_str());
            break;
    }
    const double opening = fuxi.number("opening");
    // Decided before the count is raised: a stored 0 gives true and becomes 1, so the next start
    // reads 1 and gives false.
    a.glnewinstall = opening == 0;
    // Only 0 against any other count means something: stop short of the field's width.
    if (opening < 9999999) fuxi.replace({{"opening", opening + 1}});
    const store::Table& t = fuxi.table();
    a.glopenfast = t.has_field("openfast") && fuxi.logical("openfast");
    a.glopenslow = t.has_field("openslow") && fuxi.logical("openslow");
    a.glcliptexton = t.has_field("cliptext") && fuxi.logical("cliptext");
}

void reset_when_no_user(const store::Table& yiuser, store::WorkArea& fuxi) {
    // Does nothing while a user exists, or when there is no settings row to go to. A count of 0
    // and a blank date make the next check_fuxi report a new installation and stamp that day's
    // date.
    if (yiuser.reccount() > 0 || fuxi.table().reccount() == 0) return;
    fuxi.go(1);
    fuxi.replace({{"opening", 0}, {"date", store::Date{}}});
}

}  // namespace frame
