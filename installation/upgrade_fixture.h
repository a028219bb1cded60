// Tables in the layouts older installations shipped, for the tests of the start-up upgrades:
// a trigram table as the Ba Gua book supplies it, a small hexagram table with the fields the
// start reads, and a user table of an older installation (narrow password column).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace installation::fixture {

// data/tri.db: 15 rows (8 trigrams, 7 diagrams) with stored picture names and pictures.
void make_tri(const std::filesystem::path& root);

// data/gua.db with the 64 hexagrams (`hexno`, `kua`, `hchname`, `henname`, `gs2hsuan`), when
// the installation has no hexagram table yet.
void make_gua_if_missing(const std::filesystem::path& root);

// The line code of King Wen hexagram n (1..64), bottom line first.
std::string king_wen_kua(int n);

struct OldUser {
    std::string name, password;  // password stored in clear, as older installations did
    long long guabkmk = 0;
};
// Replaces data/yiuser.db with the older layout (`pass3` 10 characters wide) holding `users`.
void make_old_yiuser(const std::filesystem::path& root, const std::vector<OldUser>& users);

}  // namespace installation::fixture
