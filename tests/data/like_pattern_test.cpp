// The one LIKE matcher: the old engine's wildcards and the standard ones, letters
// without case, lists and ranges, and patterns that would make a naive matcher slow.
#include "data/likepattern.h"
#include <gtest/gtest.h>

namespace {

// Checks db::LikePattern against a table of pattern, value and expected answer, then against one
// long value that several runs must search. The table's texts are UTF-8 and are converted before
// matching.
struct LikeCase {
    const char* pattern;
    const char* value;
    bool matches;
};

TEST(LikePattern, MatchesTheWildcardsOfBothDialects)
{
    // Brackets make a star literal, a [ that is never closed stands for itself, and a bare alef
    // does not match one with hamza.
    const LikeCase cases[] = {
        {"A*", "Ali", true},          {"A*", "bAli", false},       {"a%", "ALI", true},
        {"?li", "Ali", true},         {"_li", "Ali", true},        {"?li", "Alli", false},
        {"*li", "Ali", true},         {"*", "", true},             {"?", "", false},
        {"A*i*", "Abcixi", true},     {"A*i*x", "Abcixiy", false}, {"*ab*ab*", "xxabyyab", true},
        {"[a-c]*", "Bob", true},      {"[!a-c]*", "Bob", false},   {"[!a-c]*", "Omar", true},
        {"[*]*", "*star", true},      {"[*]*", "star", false},     {"a[", "a[", true},
        {"أ*", "أحمد", true},         {"*مد", "أحمد", true},       {"ا*", "أحمد", false},
        {"O'B*", "O'Brien", true},    {"", "", true},              {"", "x", false},
    };
    for (const LikeCase& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.value);
        EXPECT_EQ(db::LikePattern(QString::fromUtf8(c.pattern)).matches(QString::fromUtf8(c.value)), c.matches);
    }
    // The escape makes the % literal; as a wildcard it would also take 1000.
    EXPECT_TRUE(db::LikePattern(QStringLiteral("100!%"), QChar('!')).matches(QStringLiteral("100%")));
    EXPECT_FALSE(db::LikePattern(QStringLiteral("100!%"), QChar('!')).matches(QStringLiteral("1000")));
}

TEST(LikePattern, ManyRunsOnALongValueStayLinearInPractice)
{
    // The value has no c, so a matcher that retried each placement of the five a's would hardly
    // finish. No time is asserted: slowness shows only as a long run.
    const QString value = QString(20000, QChar('a')) + 'b';
    const db::LikePattern p(QStringLiteral("*a*a*a*a*a*c"));
    EXPECT_FALSE(p.matches(value));
    EXPECT_TRUE(db::LikePattern(QStringLiteral("*a*a*a*a*a*b")).matches(value));
}

}  // namespace
