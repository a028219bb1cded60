/*
 * Turns typed passwords into argon2id strings and compares typed text with a stored value. Both
 * `hash` and `check` put the typed text through `normalise` and hold the result in a `ClearText`,
 * which zeroes it at the end of the scope. `check` asks `form_of` what the stored value is and
 * picks the comparison from that; a clear match goes on through `hash` to make the replacement.
 */
#include "frame/password.h"

#include <sodium.h>

#include <cctype>
#include <stdexcept>

namespace frame::password {

namespace {

bool g_min_cost = false;

void ensure_sodium() {
    // Runs once, and the outcome is kept: after a failed start each later call throws too.
    // `sodium_init` gives 1 when the library is already running, so just a negative result is a
    // failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("The password library could not be started.");
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

constexpr std::string_view hash_prefix = "$argon2id$";

}  // namespace

std::string normalise(std::string_view typed) {
    std::string out(trimmed(typed));
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

namespace {
// The normalised copy of a typed password, zeroed when it goes.
struct ClearText {
    std::string text;
    ~ClearText() {
        if (!text.empty()) sodium_memzero(text.data(), text.size());
    }
};
}  // namespace

std::string hash(std::string_view typed) {
    ensure_sodium();
    const ClearText held{normalise(typed)};
    const std::string& clear = held.text;
    char out[crypto_pwhash_STRBYTES];
    const unsigned long long ops = g_min_cost ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = g_min_cost ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str_alg(out, clear.data(), clear.size(), ops, mem, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("The password could not be hashed (not enough memory).");
    return std::string(out);
}

Form form_of(std::string_view stored) {
    stored = trimmed(stored);
    if (stored.empty()) return Form::Empty;
    if (stored.starts_with(hash_prefix)) return Form::Hash;
    // "ABC123" is Clear; "$ABC" and an 11-character text are Unknown. The empty case has to go
    // first, as `front()` needs a character.
    if (stored.size() <= 10 && stored.front() != '$') return Form::Clear;
    return Form::Unknown;
}

Check check(std::string_view stored, std::string_view typed) {
    const ClearText held{normalise(typed)};
    const std::string& clear = held.text;
    const std::string_view value = trimmed(stored);
    switch (form_of(value)) {
        case Form::Hash: {
            ensure_sodium();
            // Verifying needs a zero-terminated string, which a view does not promise.
            const std::string h(value);
            return {crypto_pwhash_str_verify(h.c_str(), clear.data(), clear.size()) == 0, std::nullopt};
        }
        case Form::Clear:
            // The sizes are compared first because `sodium_memcmp` reads the same number of bytes
            // from both sides.
            if (!clear.empty() && clear.size() == value.size() &&
                sodium_memcmp(clear.data(), value.data(), clear.size()) == 0)
                return {true, hash(clear)};
            return {};
        case Form::Empty:
        case Form::Unknown: return {};
    }
    return {};
}

void use_minimum_cost_for_tests(bool on) { g_min_cost = on; }

}  // namespace frame::password
