#include "gua_words.h"

namespace installation::gua {

namespace {

const HexagramWords table[64] = {
    {"Qian", "乾", "Creative Heaven", "unceasing creative strength", "Keep moving forward steadily and do not tire.", "strong, tireless, begin"},
    {"Kun", "坤", "Receptive Earth", "yielding support that carries all things", "Follow a good lead and give without holding back.", "yield, carry, follow"},
    {"Zhun", "屯", "First Growth Through Hardship", "the struggle of every beginning", "Persist, gather helpers, and do not rush ahead.", "sprout, struggle, gather"},
    {"Meng", "蒙", "The Untaught Young", "inexperience that seeks a teacher", "Ask sincerely once, then listen and learn.", "young, ask, learn"},
    {"Xu", "需", "Patient Waiting", "waiting with confidence for the right moment", "Nourish yourself and wait; the crossing will come.", "wait, trust, nourish"},
    {"Song", "訟", "Dispute", "a quarrel that should be settled early", "Seek a fair judge and stop before the quarrel hardens.", "quarrel, halt, mediate"},
    {"Shi", "師", "Marshalled Troops", "discipline that gathers many under one aim", "Choose a worthy leader and keep order among the many.", "troops, order, lead"},
    {"Bi", "比", "Close Union", "union around a trusted centre", "Join those you trust before the chance has passed.", "unite, trust, join"},
    {"Xiao Chu", "小畜", "Small Restraint", "gentle holding back of a strong force", "Restrain gently; small steps prepare the rain.", "tame, gentle, gather"},
    {"Lu", "履", "Treading Carefully", "walking with care among the powerful", "Step lightly and keep good manners even near danger.", "tread, polite, careful"},
    {"Tai", "泰", "Peaceful Flow", "harmony between above and below", "Use the good time to share and to build.", "peace, flow, share"},
    {"Pi", "否", "Stagnation", "a time when above and below do not meet", "Hold to your worth quietly and wait for the turn.", "block, withdraw, endure"},
    {"Tong Ren", "同人", "Companions in the Open", "fellowship that hides nothing", "Meet others in the open and seek common ground.", "fellow, open, share"},
    {"Da You", "大有", "Great Possession", "abundance held with clarity", "Use what you have generously and modestly.", "wealth, clarity, give"},
    {"Qian", "謙", "Humble Measure", "modesty that levels and balances", "Lower yourself a little and let things even out.", "humble, balance, level"},
    {"Yu", "豫", "Glad Readiness", "joyful readiness that moves others", "Prepare well, then let the shared mood carry the work.", "delight, prepare, move"},
    {"Sui", "隨", "Following", "following what the time requires", "Adapt to the season and follow what is right.", "follow, adapt, rest"},
    {"Gu", "蠱", "Mending the Spoiled", "the repair of what has decayed", "Look at the causes, then set to work on the repair.", "decay, repair, renew"},
    {"Lin", "臨", "Drawing Near", "a growing force that comes closer", "Draw near with care while the season favours you.", "approach, grow, oversee"},
    {"Guan", "觀", "Looking Deeply", "seeing and being seen", "Look deeply, and let your conduct be worth seeing.", "view, reflect, example"},
    {"Shi He", "噬嗑", "Clearing Bite", "firm action that removes an obstacle", "Bite through the obstacle and judge clearly.", "bite, judge, clear"},
    {"Bi", "賁", "Adornment", "grace that decorates the form", "Value beauty, but do not let it replace substance.", "grace, form, simple"},
    {"Bo", "剝", "Stripping Away", "the wearing away of support", "Do not act; strengthen the base and let the worst pass.", "strip, yield, base"},
    {"Fu", "復", "The Turning Back", "the return of light after darkness", "Welcome the return and let it grow at its own pace.", "return, turn, renew"},
    {"Wu Wang", "無妄", "Without Falseness", "innocence that acts without scheming", "Act from a clear heart and do not plot.", "sincere, natural, guileless"},
    {"Da Chu", "大畜", "Great Restraint", "great strength held and stored", "Store your strength and learn from what came before.", "store, hold, study"},
    {"Yi", "頤", "The Jaws, Feeding", "what we take in and what we give", "Watch what you feed on and what you feed to others.", "mouth, feed, care"},
    {"Da Guo", "大過", "Great Excess", "a beam bent by too great a load", "Act boldly but with a plan; the load is too heavy.", "excess, burden, bold"},
    {"Kan", "坎", "The Gorge Doubled", "danger met again and again", "Keep faith and flow on like water through the gorge.", "pit, water, faith"},
    {"Li", "離", "Clinging Fire", "brightness that depends on what it burns", "Cling to what is right and your light will last.", "fire, cling, bright"},
    {"Xian", "咸", "Wooing, Feeling", "attraction felt and answered", "Stay open and receptive; let feeling be answered.", "feel, attract, respond"},
    {"Heng", "恆", "Enduring", "constancy that lasts through change", "Keep your course and renew it each day.", "endure, constant, course"},
    {"Dun", "遯", "Timely Retreat", "withdrawal that keeps strength intact", "Step back in good time; retreat is not defeat.", "retreat, distance, keep"},
    {"Da Zhuang", "大壯", "Great Vigour", "strength that must keep within bounds", "Use your power only for what is right.", "vigour, restraint, right"},
    {"Jin", "晉", "Rising Progress", "advance like the sun above the earth", "Move forward and let your good qualities shine.", "advance, sunrise, shine"},
    {"Ming Yi", "明夷", "Darkened Light", "light hidden in a dark time", "Keep your light inside and stay steady in hardship.", "hide, endure, inner light"},
    {"Jia Ren", "家人", "The Household", "order and care within the family", "Let each person take their place with sincerity.", "family, roles, warmth"},
    {"Kui", "睽", "Estrangement", "opposites that pull apart", "Seek agreement in small matters; it is still possible.", "oppose, divide, small"},
    {"Jian", "蹇", "Hard Going", "a hard road blocked ahead", "Turn back, seek help, and look inward.", "block, turn back, help"},
    {"Xie", "解", "Untying", "relief after tension", "Forgive, clear the way, and return to ordinary life.", "loosen, forgive, ease"},
    {"Sun", "損", "Lessening", "loss that can bring gain", "Give up the excess with sincerity; a simple offering is enough.", "reduce, simple, sincere"},
    {"Yi", "益", "Gaining", "gain that flows to the many", "Help others while the wind is fair.", "increase, help, venture"},
    {"Guai", "夬", "Decisive Parting", "resolute removal of a last wrong", "Speak the truth openly, but without force.", "resolve, declare, firm"},
    {"Gou", "姤", "Sudden Encounter", "a sudden meeting with a yielding force", "Meet it, but do not let it take control.", "meet, tempt, beware"},
    {"Cui", "萃", "Gathering", "people drawn together around a centre", "Gather with a shared aim and prepare for the unexpected.", "gather, assemble, prepare"},
    {"Sheng", "升", "Rising Upward", "steady growth like a tree from the ground", "Climb step by step with effort and trust.", "rise, grow, effort"},
    {"Kun", "困", "Exhaustion", "pressure that drains the spring", "Say little, keep your spirit, and endure.", "exhaust, endure, silent"},
    {"Jing", "井", "The Well", "a lasting source that nourishes all", "Tend the source so that all may draw from it.", "well, source, tend"},
    {"Ge", "革", "Radical Change", "change whose time has come", "Change only when the time is ripe and trust is won.", "change, season, trust"},
    {"Ding", "鼎", "The Cauldron", "nourishment and culture held in the vessel", "Offer your best and let it be shared.", "vessel, offer, culture"},
    {"Zhen", "震", "Thunder Shock", "a shock that awakens", "Let the shock sharpen you, then laugh and go on.", "shock, fear, awaken"},
    {"Gen", "艮", "The Still Mountain", "the stillness of the mountain", "Rest when it is time to rest; quiet the mind.", "still, rest, stop"},
    {"Jian", "漸", "Gradual Progress", "development step by step", "Advance slowly and the result will last.", "gradual, steady, grow"},
    {"Gui Mei", "歸妹", "The Younger Bride", "a bond begun from a weak place", "Know your place and keep your aims modest.", "bond, modest, place"},
    {"Feng", "豐", "Fullness", "fullness at its peak", "Enjoy the peak without fear; it will not last.", "full, noon, enjoy"},
    {"Lu", "旅", "The Traveller", "the traveller in strange lands", "Be careful and courteous; do not linger in disputes.", "travel, courtesy, move"},
    {"Xun", "巽", "Gentle Wind", "gentle penetration that never stops", "Persist gently and let your aim be clear.", "wind, gentle, persist"},
    {"Dui", "兌", "Glad Lake", "gladness that is shared", "Share joy, but keep it sincere.", "joy, lake, share"},
    {"Huan", "渙", "Dissolving", "dissolving what divides", "Loosen what is frozen and gather hearts again.", "disperse, loosen, unite"},
    {"Jie", "節", "Measured Limits", "measure that gives shape", "Set limits that help, not limits that bind.", "limit, measure, balance"},
    {"Zhong Fu", "中孚", "Sincere Centre", "sincerity at the centre", "Let honesty reach even the hardest heart.", "sincere, centre, trust"},
    {"Xiao Guo", "小過", "Small Exceeding", "care in small things", "Keep to small steps; do not reach too high.", "small, careful, humble"},
    {"Ji Ji", "既濟", "Already Across", "order reached, and the risk it brings", "Stay watchful now that the task is done.", "complete, watch, order"},
    {"Wei Ji", "未濟", "Not Yet Across", "the crossing not yet made", "Move with care; the goal is near but not reached.", "unfinished, care, cross"},
};

// Ruling lines: governing rulers upper case, constituting rulers lower case.
const char* const rulers[64] = {
    "E",   "B",   "AE",  "BE",   "E",  "E",  "BE",  "E",   "dE",   "cE",  "BE",  "bE",  "BE",
    "E",   "C",   "D",   "AE",   "E",  "AB", "EF",  "E",   "BF",   "F",   "A",   "AE",  "EF",
    "EF",  "BD",  "BE",  "BE",   "DE", "B",  "abE", "D",   "E",    "BEf", "BE",  "BE",  "E",
    "BE",  "cEF", "aBdE", "Ef",  "aBE", "DE", "aE",  "BE",  "E",    "E",   "EF",  "A",   "F",
    "BE",  "cEf", "E",   "E",    "adE", "AbEf", "bdE", "E",  "cdE",  "BE",  "B",   "E",
};

const TrigramWords trigrams[8] = {
    {"QIAN", "heaven", "strength"},        {"ZHEN", "thunder", "arousing movement"},
    {"KAN", "water", "danger"},            {"GEN", "the mountain", "stillness"},
    {"KUN", "earth", "yielding devotion"}, {"XUN", "wind", "gentle penetration"},
    {"LI", "fire", "clear brightness"},    {"DUI", "the lake", "gladness"},
};
const char* const trigram_code_order[8] = {"777", "788", "878", "887", "888", "877", "787", "778"};

}  // namespace

const HexagramWords& words(int king_wen) {
    static const HexagramWords blank{"", "", "", "", "", ""};
    return king_wen < 1 || king_wen > 64 ? blank : table[king_wen - 1];
}

const TrigramWords& trigram_words(const std::string& code) {
    static const TrigramWords blank{"", "", ""};
    for (int i = 0; i < 8; ++i)
        if (code == trigram_code_order[i]) return trigrams[i];
    return blank;
}

const char* ruling_lines(int king_wen) { return king_wen < 1 || king_wen > 64 ? "" : rulers[king_wen - 1]; }

}  // namespace installation::gua
