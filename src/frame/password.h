// Passwords and the editor credential are kept only as argon2id hash strings (libsodium's
// crypto_pwhash_str). What is hashed is the typed text trimmed of blanks and in upper case, so
// the check ignores case and blanks at either end. Tables written by older installations may
// still hold a password in clear (at most 10 upper-case characters); such a value is told
// apart by its form, never by trying it as a hash.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace frame::password {

// The typed text as it is hashed and compared: trimmed, upper case.
std::string normalise(std::string_view typed);

// A fresh hash string of `typed` (normalised first). Throws std::runtime_error when the
// hashing library fails (out of memory).
std::string hash(std::string_view typed);

enum class Form { Empty, Hash, Clear, Unknown };
// Empty: nothing stored; Hash: an argon2id string; Clear: an older clear value (1 to 10
// characters, no "$" prefix); Unknown: anything else, which never matches.
Form form_of(std::string_view stored);

struct Check {
    bool ok = false;
    // Set when the stored value was in clear and matched: the hash to store in its place.
    std::optional<std::string> replacement;
};
// Checks `typed` against the stored value (padding blanks of the field do not count). A clear
// value matches only when it equals the normalised typed text whole.
Check check(std::string_view stored, std::string_view typed);

// Tests may lower the cost of hashing; the stored form stays a standard argon2id string.
void use_minimum_cost_for_tests(bool on);

}  // namespace frame::password
