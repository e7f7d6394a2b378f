// The one LIKE matcher of the program: SQL's LIKE operator and the recordset filters
// both use it, so a pattern finds the same rows whichever way it is written. It reads
// the old engine's wildcards and the standard ones alike: "*" or "%" for any run of
// characters, "?" or "_" for one character, "[abc]", "[a-z]" and "[!abc]" for one
// character of (or not of) a list. Letters compare without case. A pattern is compiled
// once and then matched against any number of values.
#pragma once
#include <QString>
#include <QStringView>
#include <vector>

namespace db {

class LikePattern {
public:
    LikePattern() = default;
    // escape: a character that makes the next one literal (SQL's ESCAPE clause), or none.
    explicit LikePattern(QStringView pattern, QChar escape = QChar());
    bool matches(QStringView value) const;

private:
    struct Range { char16_t low, high; };
    struct Step {
        enum Kind { Literal, One, Any, Set } kind = Literal;
        char16_t ch = 0;               // Literal: the folded character
        bool negated = false;          // Set
        std::vector<Range> ranges;     // Set: folded bounds
    };
    bool stepMatches(const Step& s, char16_t folded) const;
    std::vector<Step> steps_;
};

}  // namespace db
