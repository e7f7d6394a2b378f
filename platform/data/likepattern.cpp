// Compiles a LIKE pattern into steps and matches with the usual single-backtrack walk
// over the last "any run" seen, which never takes more than value length times pattern
// length steps and needs no memory per value.
#include "likepattern.h"

namespace db {

namespace {

char16_t fold(QChar c) { return c.toCaseFolded().unicode(); }

}  // namespace

LikePattern::LikePattern(QStringView p, QChar escape)
{
    const qsizetype n = p.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = p[i];
        Step s;
        if (!escape.isNull() && c == escape && i + 1 < n) {
            s.ch = fold(p[++i]);
        } else if (c == u'*' || c == u'%') {
            if (!steps_.empty() && steps_.back().kind == Step::Any) continue;
            s.kind = Step::Any;
        } else if (c == u'?' || c == u'_') {
            s.kind = Step::One;
        } else if (c == u'[' && p.indexOf(u']', i + 1) > i + 1) {
            // "[]" and an unclosed "[" are plain characters.
            const qsizetype close = p.indexOf(u']', i + 1);
            qsizetype j = i + 1;
            s.kind = Step::Set;
            if (p[j] == u'!' || p[j] == u'^') {
                s.negated = true;
                ++j;
            }
            for (; j < close; ++j) {
                const char16_t low = fold(p[j]);
                if (j + 2 < close && p[j + 1] == u'-') {
                    const char16_t high = fold(p[j + 2]);
                    s.ranges.push_back({std::min(low, high), std::max(low, high)});
                    j += 2;
                } else {
                    s.ranges.push_back({low, low});
                }
            }
            i = close;
        } else {
            s.ch = fold(c);
        }
        steps_.push_back(std::move(s));
    }
}

bool LikePattern::stepMatches(const Step& s, char16_t c) const
{
    switch (s.kind) {
    case Step::Literal: return s.ch == c;
    case Step::One: return true;
    case Step::Set: {
        bool in = false;
        for (const Range& r : s.ranges)
            if (c >= r.low && c <= r.high) { in = true; break; }
        return in != s.negated;
    }
    case Step::Any: break;
    }
    return false;
}

bool LikePattern::matches(QStringView value) const
{
    const size_t ns = steps_.size();
    const qsizetype nv = value.size();
    size_t si = 0;
    qsizetype vi = 0;
    size_t starStep = size_t(-1);
    qsizetype starValue = 0;
    while (vi < nv) {
        if (si < ns && steps_[si].kind == Step::Any) {
            starStep = si++;
            starValue = vi;
            continue;
        }
        if (si < ns && stepMatches(steps_[si], fold(value[vi]))) {
            ++si;
            ++vi;
            continue;
        }
        if (starStep == size_t(-1)) return false;
        // Let the last run take one more character and try again after it.
        si = starStep + 1;
        vi = ++starValue;
    }
    while (si < ns && steps_[si].kind == Step::Any) ++si;
    return si == ns;
}

}  // namespace db
