/*
 * Fixes the rules for stored passwords: hash() salts the trimmed upper-case text, form_of()
 * classifies a stored value, and check() accepts a typed text against a hash or a clear value. A
 * matching clear value also yields a replacement hash, which the test passes back through check().
 */
#include <gtest/gtest.h>

#include "frame/password.h"

namespace pw = frame::password;

class Password : public ::testing::Test {};

TEST_F(Password, HashIsAStandardArgon2idStringOfTheTrimmedUpperCaseText) {
    const std::string h = pw::hash("  secret ");
    EXPECT_TRUE(h.starts_with("$argon2id$v=19$")) << h;
    EXPECT_LE(h.size(), 128u);
    EXPECT_EQ(pw::form_of(h), pw::Form::Hash);
    EXPECT_NE(pw::hash("secret"), h);  // salted
    for (const char* typed : {"SECRET", "secret", " Secret  "}) {
        auto c = pw::check(h + "   ", typed);  // padded as a field reads back
        EXPECT_TRUE(c.ok) << typed;
        EXPECT_FALSE(c.replacement);
    }
    // Blanks are dropped only at the ends, so the spaced-out word is a different password.
    for (const char* typed : {"SECRE", "SECRETS", "", "S E C R E T"}) EXPECT_FALSE(pw::check(h, typed).ok) << typed;
}

TEST_F(Password, ClearValueOfAnOlderTableIsAcceptedOnlyWholeAndThenReplaced) {
    auto c = pw::check("ROSE      ", " rose ");
    ASSERT_TRUE(c.ok);
    ASSERT_TRUE(c.replacement);
    EXPECT_EQ(pw::form_of(*c.replacement), pw::Form::Hash);
    EXPECT_TRUE(pw::check(*c.replacement, "ROSE").ok);
    // the replaced form no longer takes the clear text itself as a password
    EXPECT_FALSE(pw::check(*c.replacement, *c.replacement).ok);

    EXPECT_FALSE(pw::check("ROSE", "ROS").ok);    // a prefix
    EXPECT_FALSE(pw::check("ROSE", "ROSES").ok);  // longer
    EXPECT_FALSE(pw::check("ROSE", "").ok);
}

TEST_F(Password, StoredFormsAreToldApartByTheirShape) {
    struct Case {
        const char* stored;
        pw::Form form;
    };
    // Ten characters still count as clear and eleven do not. The last value also has ten, so
    // length alone does not make a value clear.
    const Case cases[] = {
        {"", pw::Form::Empty},  {"      ", pw::Form::Empty},        {"ABCDEFGHIJ", pw::Form::Clear},
        {"A", pw::Form::Clear}, {"ABCDEFGHIJK", pw::Form::Unknown}, {"$2y$10$abc", pw::Form::Unknown}};
    for (const auto& c : cases) EXPECT_EQ(pw::form_of(c.stored), c.form) << c.stored;
    // An empty stored value admits nobody, not even with an empty entry.
    EXPECT_FALSE(pw::check("", "").ok);
    EXPECT_FALSE(pw::check("ABCDEFGHIJK", "ABCDEFGHIJK").ok);
}
