// The password scheme: which stored values a typed password opens, that hashes are
// salted, and which stored values ask to be replaced by a hash.
#include "access/password_hash.h"
#include <gtest/gtest.h>

using useraccess::HashPassword;
using useraccess::IsPasswordHash;
using useraccess::NeedsRehash;
using useraccess::PasswordMatches;
using core::Variant;

namespace {

// Hashing is slow by design, so each test begins at the minimum cost. SetUp also undoes a cost
// left behind by another test.
class PasswordHash : public ::testing::Test {
protected:
    void SetUp() override { useraccess::setHashCost(useraccess::HashCost::Minimum); }
};

TEST_F(PasswordHash, StoredValuesAgainstTypedPasswords)
{
    const QString hashOfSecret = HashPassword("secret");
    const QString hashOfBlank = HashPassword("");
    const QString hashOfArabic = HashPassword(QString::fromUtf8("كلمة سر"));
    // The two results are independent: rehash depends on the stored value alone, so a wrong
    // password against clear text gives opens false and rehash true. A hash cut to 40 characters
    // is not taken for clear text: it neither opens nor asks to be replaced.
    struct Case { const char* what; Variant stored; QString typed; bool opens; bool rehash; };
    const Case cases[] = {
        {"hash, right password", hashOfSecret, "secret", true, false},
        {"hash, wrong password", hashOfSecret, "Secret", false, false},
        {"hash, typed the hash itself", hashOfSecret, hashOfSecret, false, false},
        {"hash of blank, blank typed", hashOfBlank, "", true, false},
        {"hash of blank, something typed", hashOfBlank, "x", false, false},
        {"hash of Arabic text", hashOfArabic, QString::fromUtf8("كلمة سر"), true, false},
        {"legacy clear, right", Variant("secret"), "secret", true, true},
        {"legacy clear compares exactly", Variant("secret"), "SECRET", false, true},
        {"legacy clear that looks like a hash prefix", Variant("$argon2id$abc"), "$argon2id$abc", true, true},
        {"legacy empty, blank typed", Variant(""), "", true, true},
        {"legacy empty, something typed", Variant(""), "x", false, true},
        {"Null never matches", Variant::null(), "", false, false},
        {"Empty never matches", Variant(), "", false, false},
        {"damaged hash", Variant(hashOfSecret.left(40)), "secret", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PasswordMatches(c.stored, c.typed), c.opens) << c.what;
        EXPECT_EQ(NeedsRehash(c.stored), c.rehash) << c.what;
    }
}

TEST_F(PasswordHash, EveryHashHasItsOwnSaltAndCarriesItsCost)
{
    const QString a = HashPassword("same");
    const QString b = HashPassword("same");
    // The same password gives two texts because of the salt, so hashes cannot be compared for
    // equality; PasswordMatches has to be used.
    EXPECT_NE(a, b);
    EXPECT_TRUE(IsPasswordHash(a));
    EXPECT_TRUE(a.startsWith("$argon2id$v=19$m="));
    EXPECT_LE(a.size(), 127);

    // A hash made at the interactive cost verifies whatever cost is set now.
    useraccess::setHashCost(useraccess::HashCost::Interactive);
    const QString strong = HashPassword("same");
    // Lowered again before verifying, so the check below must take its cost from the hash itself.
    useraccess::setHashCost(useraccess::HashCost::Minimum);
    // The text starts with "$", so section 0 is empty, 1 is the algorithm, 2 the version and 3 the
    // cost parameters, which differ between the two settings.
    EXPECT_NE(strong.section('$', 3, 3), a.section('$', 3, 3));
    EXPECT_TRUE(PasswordMatches(Variant(strong), "same"));
    EXPECT_FALSE(PasswordMatches(Variant(strong), "other"));
}

}  // namespace
