/*
 * Builds display strings from one hexagram row and small selector numbers, keeping nothing between
 * calls. A selector outside the listed cases falls to a default: King Wen heading, Judgement page,
 * manual footer.
 */
#include "gua/gua_seq_text.h"

#include "gua/gua_text.h"

namespace gua {

using store::alltrim;

// The chosen sequence's number leads; the other two follow in brackets. Each field is trimmed so
// that padding does not open gaps.
std::string gua_seq_heading(const store::Row& r, int sequence) {
    auto t = [&r](const char* f) { return alltrim(r.text(f)); };
    const std::string names = ": " + t("hchname") + ", " + t("henname") + ", ";
    switch (sequence) {
        case 2: return "MW" + t("mwdno") + names + "[KW" + t("hexno") + "], [SY" + t("syno1") + "]";
        case 3: return "SY" + t("syno1") + names + "[MWD" + t("mwdno") + "], [KW" + t("hexno") + "]";
        default: return "KW" + t("hexno") + names + "[MWD" + t("mwdno") + "], [SY" + t("syno1") + "]";
    }
}

// Both stored texts go in untrimmed, parted by an empty line.
std::string gua_seq_text(const store::Row& r, int whichtext, const std::string& point) {
    const std::string cr(1, CR);
    if (whichtext == 2) return point + "The Image" + cr + r.text("gshsuan") + cr + cr + r.text("gs2hsuan");
    return point + "The Judgement" + cr + r.text("gstuan") + cr + cr + r.text("gs2tuan");
}

std::string gua_seq_footer(int speed) {
    if (speed >= 1 && speed <= 3)
        return "Sequence is automatic " + std::to_string(speed) +
               " : Press <Start> to run, or <0> to set sequence to manual.";
    return "Sequence is manual : Use controls <First>, <Last>, <Prev>, <Next> to move, or <1>, <2>, or <3> to set "
           "sequence to automatic.";
}

}  // namespace gua
