/*
 * Converts Mandarin readings in pinyin with tone marks to Wade-Giles with tone digits. A text is
 * cut into words at blanks; each word is split into plain lower-case letters and a tone, the
 * letters are looked up in a fixed syllable table, and the tone is put back as a digit. The
 * conversion is all or nothing: one word that is not in the table makes the whole text fail. The
 * tables are constant, so calls share no changing state.
 */
#include "wade_giles.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace installation::lexicon {

namespace {

// Every Mandarin syllable the Unihan readings use, toneless, with its Wade-Giles spelling.
const std::map<std::string_view, std::string_view>& table() {
    // Built once, on the first call, and shared afterwards. The views point at string literals,
    // which live as long as the program, so no text is copied; a key or value built at run time
    // could not be put here without an owner. Lookup compares bytes, so ü in a key must be written
    // in the same single-letter form that split_tone produces. The mapping is not reversible, as
    // "luo" and "lo" both give "lo". Nor may it be applied twice: "ba" gives "pa", and "pa" is
    // itself a key that gives "p'a".
    static const std::map<std::string_view, std::string_view> t = {
        {"a", "a"},           {"ai", "ai"},          {"an", "an"},        {"ang", "ang"},       {"ao", "ao"},
        {"ba", "pa"},         {"bai", "pai"},        {"ban", "pan"},      {"bang", "pang"},     {"bao", "pao"},
        {"bei", "pei"},       {"ben", "pen"},        {"beng", "peng"},    {"bi", "pi"},         {"bian", "pien"},
        {"biang", "piang"},   {"biao", "piao"},      {"bie", "pieh"},     {"bin", "pin"},       {"bing", "ping"},
        {"bo", "po"},         {"bu", "pu"},          {"ca", "ts'a"},      {"cai", "ts'ai"},     {"can", "ts'an"},
        {"cang", "ts'ang"},   {"cao", "ts'ao"},      {"ce", "ts'e"},      {"cei", "ts'ei"},     {"cen", "ts'en"},
        {"ceng", "ts'eng"},   {"cha", "ch'a"},       {"chai", "ch'ai"},   {"chan", "ch'an"},    {"chang", "ch'ang"},
        {"chao", "ch'ao"},    {"che", "ch'e"},       {"chen", "ch'en"},   {"cheng", "ch'eng"},  {"chi", "ch'ih"},
        {"chong", "ch'ung"},  {"chou", "ch'ou"},     {"chu", "ch'u"},     {"chua", "ch'ua"},    {"chuai", "ch'uai"},
        {"chuan", "ch'uan"},  {"chuang", "ch'uang"}, {"chui", "ch'ui"},   {"chun", "ch'un"},    {"chuo", "ch'o"},
        {"ci", "tz'u"},       {"cong", "ts'ung"},    {"cou", "ts'ou"},    {"cu", "ts'u"},       {"cuan", "ts'uan"},
        {"cui", "ts'ui"},     {"cun", "ts'un"},      {"cuo", "ts'o"},     {"da", "ta"},         {"dai", "tai"},
        {"dan", "tan"},       {"dang", "tang"},      {"dao", "tao"},      {"de", "te"},         {"den", "ten"},
        {"deng", "teng"},     {"di", "ti"},          {"dian", "tien"},    {"diao", "tiao"},     {"die", "tieh"},
        {"din", "tin"},       {"ding", "ting"},      {"diu", "tiu"},      {"dong", "tung"},     {"dou", "tou"},
        {"du", "tu"},         {"duan", "tuan"},      {"dui", "tui"},      {"dun", "tun"},       {"duo", "to"},
        {"e", "o"},           {"ei", "ei"},          {"en", "en"},        {"eng", "eng"},       {"er", "erh"},
        {"fa", "fa"},         {"fan", "fan"},        {"fang", "fang"},    {"fei", "fei"},       {"fen", "fen"},
        {"feng", "feng"},     {"fiao", "fiao"},      {"fo", "fo"},        {"fou", "fou"},       {"fu", "fu"},
        {"ga", "ka"},         {"gai", "kai"},        {"gan", "kan"},      {"gang", "kang"},     {"gao", "kao"},
        {"ge", "ko"},         {"gei", "kei"},        {"gen", "ken"},      {"geng", "keng"},     {"gong", "kung"},
        {"gou", "kou"},       {"gu", "ku"},          {"gua", "kua"},      {"guai", "kuai"},     {"guan", "kuan"},
        {"guang", "kuang"},   {"gui", "kuei"},       {"gun", "kun"},      {"guo", "kuo"},       {"ha", "ha"},
        {"hai", "hai"},       {"han", "han"},        {"hang", "hang"},    {"hao", "hao"},       {"he", "ho"},
        {"hei", "hei"},       {"hen", "hen"},        {"heng", "heng"},    {"hm", "hm"},         {"hong", "hung"},
        {"hou", "hou"},       {"hu", "hu"},          {"hua", "hua"},      {"huai", "huai"},     {"huan", "huan"},
        {"huang", "huang"},   {"hui", "hui"},        {"hun", "hun"},      {"huo", "huo"},       {"ji", "chi"},
        {"jia", "chia"},      {"jian", "chien"},     {"jiang", "chiang"}, {"jiao", "chiao"},    {"jie", "chieh"},
        {"jin", "chin"},      {"jing", "ching"},     {"jiong", "chiung"}, {"jiu", "chiu"},      {"ju", "chü"},
        {"juan", "chüan"},    {"jue", "chüeh"},      {"jun", "chün"},     {"ka", "k'a"},        {"kai", "k'ai"},
        {"kan", "k'an"},      {"kang", "k'ang"},     {"kao", "k'ao"},     {"ke", "k'o"},        {"kei", "k'ei"},
        {"ken", "k'en"},      {"keng", "k'eng"},     {"kong", "k'ung"},   {"kou", "k'ou"},      {"ku", "k'u"},
        {"kua", "k'ua"},      {"kuai", "k'uai"},     {"kuan", "k'uan"},   {"kuang", "k'uang"},  {"kui", "k'uei"},
        {"kun", "k'un"},      {"kuo", "k'uo"},       {"la", "la"},        {"lai", "lai"},       {"lan", "lan"},
        {"lang", "lang"},     {"lao", "lao"},        {"le", "le"},        {"lei", "lei"},       {"leng", "leng"},
        {"li", "li"},         {"lia", "lia"},        {"lian", "lien"},    {"liang", "liang"},   {"liao", "liao"},
        {"lie", "lieh"},      {"lin", "lin"},        {"ling", "ling"},    {"liu", "liu"},       {"lo", "lo"},
        {"long", "lung"},     {"lou", "lou"},        {"lu", "lu"},        {"luan", "luan"},     {"lun", "lun"},
        {"luo", "lo"},        {"lü", "lü"},          {"lüe", "lüeh"},     {"m", "m"},           {"ma", "ma"},
        {"mai", "mai"},       {"man", "man"},        {"mang", "mang"},    {"mao", "mao"},       {"me", "me"},
        {"mei", "mei"},       {"men", "men"},        {"meng", "meng"},    {"mi", "mi"},         {"mian", "mien"},
        {"miao", "miao"},     {"mie", "mieh"},       {"min", "min"},      {"ming", "ming"},     {"miu", "miu"},
        {"mo", "mo"},         {"mou", "mou"},        {"mu", "mu"},        {"n", "n"},           {"na", "na"},
        {"nai", "nai"},       {"nan", "nan"},        {"nang", "nang"},    {"nao", "nao"},       {"ne", "ne"},
        {"nei", "nei"},       {"nen", "nen"},        {"neng", "neng"},    {"ni", "ni"},         {"nian", "nien"},
        {"niang", "niang"},   {"niao", "niao"},      {"nie", "nieh"},     {"nin", "nin"},       {"ning", "ning"},
        {"niu", "niu"},       {"nong", "nung"},      {"nou", "nou"},      {"nu", "nu"},         {"nuan", "nuan"},
        {"nun", "nun"},       {"nuo", "no"},         {"nü", "nü"},        {"nüe", "nüeh"},      {"o", "o"},
        {"ou", "ou"},         {"pa", "p'a"},         {"pai", "p'ai"},     {"pan", "p'an"},      {"pang", "p'ang"},
        {"pao", "p'ao"},      {"pei", "p'ei"},       {"pen", "p'en"},     {"peng", "p'eng"},    {"pi", "p'i"},
        {"pian", "p'ien"},    {"piao", "p'iao"},     {"pie", "p'ieh"},    {"pin", "p'in"},      {"ping", "p'ing"},
        {"po", "p'o"},        {"pou", "p'ou"},       {"pu", "p'u"},       {"qi", "ch'i"},       {"qia", "ch'ia"},
        {"qian", "ch'ien"},   {"qiang", "ch'iang"},  {"qiao", "ch'iao"},  {"qie", "ch'ieh"},    {"qin", "ch'in"},
        {"qing", "ch'ing"},   {"qiong", "ch'iung"},  {"qiu", "ch'iu"},    {"qu", "ch'ü"},       {"quan", "ch'üan"},
        {"que", "ch'üeh"},    {"qun", "ch'ün"},      {"ran", "jan"},      {"rang", "jang"},     {"rao", "jao"},
        {"re", "je"},         {"ren", "jen"},        {"reng", "jeng"},    {"ri", "jih"},        {"rong", "jung"},
        {"rou", "jou"},       {"ru", "ju"},          {"rua", "jua"},      {"ruan", "juan"},     {"rui", "jui"},
        {"run", "jun"},       {"ruo", "jo"},         {"sa", "sa"},        {"sai", "sai"},       {"san", "san"},
        {"sang", "sang"},     {"sao", "sao"},        {"se", "se"},        {"sen", "sen"},       {"seng", "seng"},
        {"sha", "sha"},       {"shai", "shai"},      {"shan", "shan"},    {"shang", "shang"},   {"shao", "shao"},
        {"she", "she"},       {"shei", "shei"},      {"shen", "shen"},    {"sheng", "sheng"},   {"shi", "shih"},
        {"shou", "shou"},     {"shu", "shu"},        {"shua", "shua"},    {"shuai", "shuai"},   {"shuan", "shuan"},
        {"shuang", "shuang"}, {"shui", "shui"},      {"shun", "shun"},    {"shuo", "shuo"},     {"si", "ssu"},
        {"song", "sung"},     {"sou", "sou"},        {"su", "su"},        {"suan", "suan"},     {"sui", "sui"},
        {"sun", "sun"},       {"suo", "so"},         {"ta", "t'a"},       {"tai", "t'ai"},      {"tan", "t'an"},
        {"tang", "t'ang"},    {"tao", "t'ao"},       {"te", "t'e"},       {"teng", "t'eng"},    {"ti", "t'i"},
        {"tian", "t'ien"},    {"tiao", "t'iao"},     {"tie", "t'ieh"},    {"ting", "t'ing"},    {"tong", "t'ung"},
        {"tou", "t'ou"},      {"tu", "t'u"},         {"tuan", "t'uan"},   {"tui", "t'ui"},      {"tun", "t'un"},
        {"tuo", "t'o"},       {"wa", "wa"},          {"wai", "wai"},      {"wan", "wan"},       {"wang", "wang"},
        {"wei", "wei"},       {"wen", "wen"},        {"weng", "weng"},    {"wo", "wo"},         {"wu", "wu"},
        {"xi", "hsi"},        {"xia", "hsia"},       {"xian", "hsien"},   {"xiang", "hsiang"},  {"xiao", "hsiao"},
        {"xie", "hsieh"},     {"xin", "hsin"},       {"xing", "hsing"},   {"xiong", "hsiung"},  {"xiu", "hsiu"},
        {"xu", "hsü"},        {"xuan", "hsüan"},     {"xue", "hsüeh"},    {"xun", "hsün"},      {"ya", "ya"},
        {"yan", "yen"},       {"yang", "yang"},      {"yao", "yao"},      {"ye", "yeh"},        {"yi", "i"},
        {"yin", "yin"},       {"ying", "ying"},      {"yo", "yo"},        {"yong", "yung"},     {"you", "yu"},
        {"yu", "yü"},         {"yuan", "yüan"},      {"yue", "yüeh"},     {"yun", "yün"},       {"za", "tsa"},
        {"zai", "tsai"},      {"zan", "tsan"},       {"zang", "tsang"},   {"zao", "tsao"},      {"ze", "tse"},
        {"zei", "tsei"},      {"zen", "tsen"},       {"zeng", "tseng"},   {"zha", "cha"},       {"zhai", "chai"},
        {"zhan", "chan"},     {"zhang", "chang"},    {"zhao", "chao"},    {"zhe", "che"},       {"zhen", "chen"},
        {"zheng", "cheng"},   {"zhi", "chih"},       {"zhong", "chung"},  {"zhou", "chou"},     {"zhu", "chu"},
        {"zhua", "chua"},     {"zhuai", "chuai"},    {"zhuan", "chuan"},  {"zhuang", "chuang"}, {"zhui", "chui"},
        {"zhun", "chun"},     {"zhuo", "cho"},       {"zi", "tzu"},       {"zong", "tsung"},    {"zou", "tsou"},
        {"zu", "tsu"},        {"zuan", "tsuan"},     {"zui", "tsui"},     {"zun", "tsun"},      {"zuo", "tso"},
    };
    return t;
}

// One accented letter as it appears in UTF-8 text, with the plain letter and the tone it stands
// for. The letter field is a single char and ü takes two bytes in UTF-8, hence the substitute 'v',
// which split_tone turns back into ü.
struct Marked {
    std::string_view utf8;
    char letter;  // 'v' stands for ü
    int tone;
};
// Scanned from the start, and the first match wins. Capitals map to the same lower-case letters as
// their small forms, so the syllable table needs lower-case keys only. Plain ü is listed with tone
// 5, which split_tone reads as "no mark here", so that it can be recognised without setting a
// tone. A letter missing from this list is not an error in itself, but it keeps its accent and the
// later table lookup then finds nothing.
const Marked marked[] = {
    {"ā", 'a', 1}, {"á", 'a', 2}, {"ǎ", 'a', 3}, {"à", 'a', 4}, {"ē", 'e', 1}, {"é", 'e', 2}, {"ě", 'e', 3},
    {"è", 'e', 4}, {"ī", 'i', 1}, {"í", 'i', 2}, {"ǐ", 'i', 3}, {"ì", 'i', 4}, {"ō", 'o', 1}, {"ó", 'o', 2},
    {"ǒ", 'o', 3}, {"ò", 'o', 4}, {"ū", 'u', 1}, {"ú", 'u', 2}, {"ǔ", 'u', 3}, {"ù", 'u', 4}, {"ǖ", 'v', 1},
    {"ǘ", 'v', 2}, {"ǚ", 'v', 3}, {"ǜ", 'v', 4}, {"ü", 'v', 5}, {"ń", 'n', 2}, {"ň", 'n', 3}, {"ǹ", 'n', 4},
    {"ḿ", 'm', 2}, {"Ā", 'a', 1}, {"Á", 'a', 2}, {"Ǎ", 'a', 3}, {"À", 'a', 4}, {"Ē", 'e', 1}, {"É", 'e', 2},
    {"Ě", 'e', 3}, {"È", 'e', 4}, {"Ō", 'o', 1}, {"Ó", 'o', 2}, {"Ǒ", 'o', 3}, {"Ò", 'o', 4},
};

}  // namespace

// Walks the bytes once, collecting letters without marks and remembering the tone of the last mark
// seen. "lüè" gives the letters "lüe" and tone 4: l is copied, ü matches without touching the
// tone, and è adds e and sets 4. Without any mark, the tone keeps the value a new Syllable starts
// with. Digits are not read as tones: "ma3" keeps the 3 among its letters.
std::optional<Syllable> split_tone(const std::string& s) {
    Syllable out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            // Only ASCII capitals are lowered here; accented ones get their small letter from the
            // marked table. An ASCII v stays v and is not taken for ü, so "nv" will not match the
            // key "nü".
            out.letters += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            ++i;
            continue;
        }
        bool known = false;
        for (const Marked& m : marked) {
            // Compares only as many bytes as the entry has, starting at i. Near the end of s
            // compare uses the shorter remainder, which then simply does not match.
            if (s.compare(i, m.utf8.size(), m.utf8) != 0) continue;
            out.letters += m.letter == 'v' ? std::string("ü") : std::string(1, m.letter);
            // Tone 5 must not be stored: a plain ü after a marked vowel would otherwise wipe out
            // the tone already found.
            if (m.tone != 5) out.tone = m.tone;
            // Advances by the length of the UTF-8 sequence, not by one, so that the next round
            // starts on a new letter; the entries are two or three bytes long.
            i += m.utf8.size();
            known = true;
            break;
        }
        if (!known) {  // any other letter is kept as it is
            // The length comes from the lead byte, so that the whole letter is copied and not
            // split. If the text ends in the middle of it, append takes what is left and i moves
            // past the end, which stops the loop.
            const size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            out.letters.append(s, i, len);
            i += len;
        }
    }
    // Each round of the loop adds at least one byte, so this happens only for an empty s.
    if (out.letters.empty()) return std::nullopt;
    return out;
}

// Expects letters as split_tone leaves them: lower case, without tone marks, with ü as itself. The
// match is exact, so "tian" gives "t'ien", while "Tian" or "tiān" gives nullopt.
std::optional<std::string> wade_giles_letters(const std::string& letters) {
    const auto it = table().find(letters);
    if (it == table().end()) return std::nullopt;
    return std::string(it->second);
}

// Splits at blanks only; a tab or line break stays inside its word. Runs of blanks and blanks at
// either end produce no empty words, so "  a  b " gives "a" and "b", and a text of blanks gives an
// empty list.
std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> w;
    std::string cur;
    for (char c : text) {
        if (c == ' ') {
            if (!cur.empty()) w.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last word has no blank after it to trigger the push in the loop, so it is added here.
    if (!cur.empty()) w.push_back(cur);
    return w;
}

// "tiān dì" becomes "t'ien1 ti4": the words are "tiān" and "dì", their letters "tian" and "di" are
// found as "t'ien" and "ti", and the tones 1 and 4 follow as digits. Words are joined by one
// blank, however many separated them in the input.
std::optional<std::string> wade_giles(const std::string& pinyin) {
    std::string out;
    const auto words = words_of(pinyin);
    // Empty or blank text counts as a failure, so a returned string is never empty.
    if (words.empty()) return std::nullopt;
    for (const auto& w : words) {
        const auto syl = split_tone(w);
        if (!syl) return std::nullopt;
        const auto wg = wade_giles_letters(syl->letters);
        // Gives up on the whole text instead of leaving the word out, so a result has exactly as
        // many words as the input, in the same order, and a caller never gets a partly converted
        // one.
        if (!wg) return std::nullopt;
        // out is empty only before the first word, as no spelling in the table is empty; this puts
        // blanks between words and none at the ends.
        if (!out.empty()) out += ' ';
        out += *wg;
        // A syllable with tone 5 gets no digit. The marks yield tones 1 to 4, so adding to '0'
        // gives a single character, for example '0' + 4 = '4'; a tone above 9 would not fit this
        // form.
        if (syl->tone != 5) out += static_cast<char>('0' + syl->tone);
    }
    return out;
}

}  // namespace installation::lexicon
