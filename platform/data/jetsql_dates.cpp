// The rewriter's pass for kinds that meet: a small expression reader over the
// statement's tokens builds a tree of what each operand is, then writes the tree from
// the top, asking of each part the form its place takes (the value as the file holds
// it, or the old engine's number), so that a date's day number is computed exactly and
// turned back into a date only where a date is shown, stored or handed on.
#include "jetsql_dates.h"
#include "sqlfunctions.h"
#include "storage.h"
#include "core/convert.h"
#include "core/datetime.h"
#include "core/day_count.h"
#include "core/error.h"
#include <QHash>
#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace db::sql {

namespace {

// What an expression is in the old engine. A parameter's kind is known only when it is
// bound; DateOrNumber is what only its run tells apart: a date less a parameter (a date
// when a number is bound, the days between when a date is), a choice between a date
// and a number.
enum class Type : char { Other, Number, Date, Text, Bool, Param, DateOrNumber };

// The form a place takes: the value as the file holds it (a date as its text, a boolean
// as 1 or 0), or the old engine's number (a date's day number, True as -1).
enum class Want : char { Value, Number };

enum class Form : char { Leaf, Group, Subquery, Call, Negate, Plus, Arithmetic, Compare, Like, Logic, Assign, Loose };

// What a function of the old engine (or of SQLite) gives, and how it takes its values.
enum class Fn : char {
    Other,     // unknown: values handed over as they are
    Clock,     // now(), date(), time(): a date
    MakesDate, // cdate: a date
    Counts,    // year ... second, len, count: a number from values as they are
    Numeric,   // abs, round, sum, cdbl ...: a number from numbers (a date's day number, True as -1)
    Whole,     // int, fix: a date stays a date, a number a number
    Text,      // format, cstr, mid ...: a text
    Pick,      // iif: one of its two values
    Nz,        // nz: its value or the default
    Extreme,   // max, min: one of its values
};

struct Node {
    Form form = Form::Leaf;
    Type type = Type::Other;
    Fn fn = Fn::Other;
    bool constant = false;   // the same for every row: literals, parameters, the clock, calls on them alone
    bool fractional = false; // a date that may hold fractions of a second (from arithmetic): its text would round
    bool boolWord = false;   // the word true or false
    bool numeric = false;    // Arithmetic: computed on numbers, every operand as its number
    bool plain = true;       // Call: its parts are its arguments, one expression each
    int first = 0, last = 0; // significant positions
    int op = -1;             // Compare: the operator of a plain comparison
    int kids = 0, count = 0; // its parts, a range of kids_
    int item = -1;           // Subquery: the part that is its one select-list item
    int height = 1;
    std::optional<double> number;   // a number written out, with its signs and parentheses
};

[[noreturn]] void mismatch(const QString& why)
{
    throw core::Error(core::err::EngineRefused, QStringLiteral("Data type mismatch in criteria expression: %1").arg(why));
}

[[noreturn]] void tooDeep(const char* what)
{
    throw core::Error(core::err::EngineRefused, QStringLiteral("Syntax error in query: the statement %1.").arg(QLatin1String(what)));
}

// The words that never stand for a value. Every word of a statement is looked up, so
// the word is folded to lower case in place rather than compared with each in turn.
bool reserved(const Token& t)
{
    static constexpr std::string_view words[] = {
        "and", "or", "not", "as", "from", "where", "between", "like", "is", "in", "select", "distinct", "all", "when",
        "then", "else", "end", "case", "on", "by", "having", "order", "group", "asc", "desc", "set", "values", "into",
        "union", "intersect", "except", "limit", "offset", "escape", "join", "inner", "outer", "cross", "natural",
        "using", "exists", "collate", "update", "delete", "insert", "top", "percent", "glob", "match", "regexp"};
    const qsizetype n = t.text.size();
    if (t.kind != Tok::Word || n < 2 || n > 9) return false;
    char folded[9];
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t.text[i].unicode();
        if (c >= u'A' && c <= u'Z') folded[i] = char(c - u'A' + 'a');
        else if (c >= u'a' && c <= u'z') folded[i] = char(c);
        else return false;
    }
    const std::string_view word(folded, size_t(n));
    for (std::string_view w : words)
        if (w == word) return true;
    return false;
}

bool isDateText(const Token& t)
{
    if (t.kind != Tok::String || t.text.size() != 21) return false;
    const QByteArray s = t.value().toLatin1();
    core::DateTime d;
    return store::parseCanonicalDate(s.constData(), int(s.size()), &d);
}

// A name in lower case; the program writes its names so, and then no copy is made.
QString lowerName(const Token& t)
{
    QString name = t.kind == Tok::Word ? t.text : t.value();
    for (QChar ch : name)
        if (ch.unicode() > 127 || (ch >= u'A' && ch <= u'Z')) return name.toLower();
    return name;
}

bool isName(const Token& t) { return t.kind == Tok::Word || t.kind == Tok::QuotedName; }

Type columnType(const Token& t, const Catalog* c)
{
    if (!c || !isName(t)) return Type::Other;
    const QString name = lowerName(t);
    if (c->dates.contains(name)) return Type::Date;
    if (c->booleans.contains(name)) return Type::Bool;
    if (c->numbers.contains(name)) return Type::Number;
    if (c->texts.contains(name)) return Type::Text;
    return Type::Other;
}

Fn functionOf(const QString& name)
{
    static const QHash<QString, Fn> functions = [] {
        QHash<QString, Fn> f;
        const auto add = [&](Fn fn, std::initializer_list<const char*> names) {
            for (const char* n : names) f.insert(QLatin1String(n), fn);
        };
        add(Fn::Clock, {"now", "date", "time"});
        add(Fn::MakesDate, {"cdate"});
        add(Fn::Counts, {"year", "month", "day", "hour", "minute", "second", "len", "count"});
        add(Fn::Numeric, {"abs", "round", "sgn", "sqr", "exp", "log", "sum", "avg", "total", "cdbl", "clng", "cint", "ccur"});
        add(Fn::Whole, {"int", "fix"});
        add(Fn::Text, {"format", "cstr", "ucase", "lcase", "upper", "lower", "mid", "left", "right", "trim", "ltrim",
                       "rtrim", "substr", "replace", "strftime", "group_concat"});
        f.insert(QLatin1String(concatFunction()), Fn::Text);
        add(Fn::Pick, {"iif"});
        add(Fn::Nz, {"nz"});
        add(Fn::Extreme, {"max", "min"});
        return f;
    }();
    return functions.value(name, Fn::Other);
}

// Functions over the rows of a group: the same for every row of none.
bool aggregate(const QString& name, int arguments)
{
    static const QStringList words = {"sum", "avg", "total", "count", "group_concat"};
    if (name == QLatin1String("max") || name == QLatin1String("min")) return arguments == 1;
    return words.contains(name);
}

bool numberLike(Type t) { return t == Type::Number || t == Type::Bool; }
bool unknownKind(Type t) { return t == Type::Param || t == Type::DateOrNumber; }

// The day numbers that the stored text can write (years 100 to 9999).
constexpr qint64 LastDay = 2958465;

class KindPass {
public:
    KindPass(QList<Token>& t, const Catalog* c) : t_(t), c_(c)
    {
        sig_.reserve(t.size());
        for (int i = 0; i < t.size(); ++i)
            if (t[i].significant()) sig_.append(i);
        match_.fill(-1, sig_.size());
        starts_.resize(size_t(sig_.size()));
        QList<int> open;
        for (int p = 0; p < sig_.size(); ++p) {
            starts_[size_t(p)] = canStart(at(p));
            if (at(p).kind == Tok::LParen) open.append(p);
            else if (at(p).kind == Tok::RParen && !open.isEmpty()) {
                match_[p] = open.last();
                match_[open.takeLast()] = p;
            }
        }
        nodes_.reserve(size_t(sig_.size()) + 8);
    }

    void run()
    {
        int setAt = -1, setEnd = -1;
        if (!sig_.isEmpty() && at(0).isWord("update")) {
            int depth = 0;
            for (int p = 0; p < sig_.size(); ++p) {
                if (at(p).kind == Tok::LParen) ++depth;
                else if (at(p).kind == Tok::RParen) --depth;
                else if (depth == 0 && setAt < 0 && at(p).isWord("set")) setAt = p;
                else if (depth == 0 && setAt >= 0 && at(p).isWord("where")) { setEnd = p; break; }
            }
            if (setAt >= 0 && setEnd < 0) setEnd = int(sig_.size());
        }
        for (int n : scan(0, int(sig_.size()), 0, setAt, setEnd)) write(n, Want::Value);
    }

private:
    const Token& at(int p) const { return t_[sig_[p]]; }
    Token& tokenAt(int p) { return t_[sig_[p]]; }
    const Node& node(int n) const { return nodes_[size_t(n)]; }
    int kid(const Node& k, int i) const { return kids_[size_t(k.kids + i)]; }

    static bool canStart(const Token& k)
    {
        switch (k.kind) {
        case Tok::Number: case Tok::String: case Tok::Param: case Tok::QuotedName: case Tok::LParen: return true;
        case Tok::Word: return !reserved(k) || k.isWord("not") || k.isWord("exists");
        case Tok::Op: return k.isOp("-") || k.isOp("+");
        default: return false;
        }
    }

    bool startsOperand(int p, int hi) const { return p < hi && starts_[size_t(p)]; }

    static void checkDepth(int depth)
    {
        if (depth > 100) tooDeep("nests more than 100 levels deep");
    }

    int add(Node k, const std::vector<int>& parts)
    {
        k.kids = int(kids_.size());
        k.count = int(parts.size());
        for (int n : parts) {
            kids_.push_back(n);
            k.height = std::max(k.height, node(n).height + 1);
        }
        if (k.height > 1000) tooDeep("holds an expression more than 1000 operators deep");
        nodes_.push_back(k);
        return int(nodes_.size()) - 1;
    }

    int leaf(int p, Type type, bool constant)
    {
        Node k;
        k.type = type;
        k.constant = constant;
        k.first = k.last = p;
        return add(k, {});
    }

    // Parts that make no expression the pass reads; each is written as a value.
    int loose(const std::vector<int>& parts, int first, int last)
    {
        Node k;
        k.form = Form::Loose;
        k.first = first;
        k.last = last;
        return add(k, parts);
    }

    int boolean(Form form, const std::vector<int>& parts, int first, int last, int op = -1)
    {
        Node k;
        k.form = form;
        k.type = Type::Bool;
        k.first = first;
        k.last = last;
        k.op = op;
        k.constant = std::all_of(parts.begin(), parts.end(), [&](int n) { return node(n).constant; });
        return add(k, parts);
    }

    // Reads every expression of [lo, hi). Inside an UPDATE's SET list, "column = value"
    // assigns.
    std::vector<int> scan(int lo, int hi, int depth, int setAt = -1, int setEnd = -1)
    {
        checkDepth(depth);
        std::vector<int> out;
        for (int p = lo; p < hi;) {
            if (p > setAt && p < setEnd && p + 1 < hi && (at(p - 1).isWord("set") || at(p - 1).kind == Tok::Comma)
                && isName(at(p)) && at(p + 1).isOp("=")) {
                Node k;
                k.form = Form::Assign;
                k.type = columnType(at(p), c_);
                k.first = p;
                p += 2;
                if (!startsOperand(p, hi)) continue;
                const int value = expression(p, hi, depth);
                k.last = node(value).last;
                out.push_back(add(k, {value}));
                continue;
            }
            if (!startsOperand(p, hi)) { ++p; continue; }
            out.push_back(expression(p, hi, depth));
        }
        return out;
    }

    // The comma-separated items of [lo, hi) (a call's arguments, an IN list) into out;
    // false when one of them is not a single expression (then all its parts go to out).
    bool list(int lo, int hi, int depth, std::vector<int>& out)
    {
        bool plain = true;
        for (int p = lo; p < hi;) {
            int e = p;
            while (e < hi && at(e).kind != Tok::Comma) e = (at(e).kind == Tok::LParen && match_[e] > e) ? match_[e] + 1 : e + 1;
            const std::vector<int> parts = scan(p, e, depth);
            if (parts.size() != 1 || node(parts[0]).first != p || node(parts[0]).last != e - 1) plain = false;
            out.insert(out.end(), parts.begin(), parts.end());
            p = e + 1;
        }
        return plain;
    }

    int expression(int& p, int hi, int depth) { return joined(p, hi, depth, false); }

    // a OR b, whose parts are a AND b, whose parts are NOT a or a comparison.
    int joined(int& p, int hi, int depth, bool conjunction)
    {
        const auto part = [&] { return conjunction ? negation(p, hi, depth) : joined(p, hi, depth, true); };
        int l = part();
        while (p < hi && at(p).isWord(conjunction ? "and" : "or")) {
            ++p;
            if (!startsOperand(p, hi)) break;
            const int r = part();
            l = boolean(Form::Logic, {l, r}, node(l).first, node(r).last);
        }
        return l;
    }

    int negation(int& p, int hi, int depth)
    {
        if (!at(p).isWord("not")) return comparison(p, hi, depth);
        checkDepth(depth);
        const int word = p++;
        if (!startsOperand(p, hi)) return leaf(word, Type::Other, false);
        const int operand = negation(p, hi, depth + 1);
        return boolean(Form::Logic, {operand}, word, node(operand).last);
    }

    int comparison(int& p, int hi, int depth)
    {
        int l = additive(p, hi, depth);
        for (;;) {
            if (p >= hi) return l;
            if (at(p).isComparison()) {
                const int op = p++;
                if (!startsOperand(p, hi)) return l;
                const int r = additive(p, hi, depth);
                l = boolean(Form::Compare, {l, r}, node(l).first, node(r).last, op);
                continue;
            }
            if (at(p).isWord("is")) {
                ++p;
                if (p < hi && at(p).isWord("not")) ++p;
                if (!startsOperand(p, hi)) return l;
                const int r = additive(p, hi, depth);
                l = boolean(Form::Logic, {l, r}, node(l).first, node(r).last);
                continue;
            }
            int q = p;
            if (at(q).isWord("not") && q + 1 < hi) ++q;
            if (at(q).isWord("between")) {
                p = q + 1;
                if (!startsOperand(p, hi)) return l;
                const int low = additive(p, hi, depth);
                if (!(p < hi && at(p).isWord("and"))) return loose({l, low}, node(l).first, node(low).last);
                ++p;
                if (!startsOperand(p, hi)) return loose({l, low}, node(l).first, node(low).last);
                const int high = additive(p, hi, depth);
                l = boolean(Form::Compare, {l, low, high}, node(l).first, node(high).last);
                continue;
            }
            if (at(q).isWord("in") && q + 1 < hi && at(q + 1).kind == Tok::LParen && match_[q + 1] > q + 1) {
                const int close = match_[q + 1];
                std::vector<int> ops = {l};
                bool plain = true;
                if (q + 2 < close && at(q + 2).isWord("select")) ops.push_back(subquery(q + 1, depth + 1));
                else plain = list(q + 2, close, depth + 1, ops);
                p = close + 1;
                l = plain ? boolean(Form::Compare, ops, node(l).first, close) : loose(ops, node(l).first, close);
                continue;
            }
            if (at(q).isWord("like")) {
                p = q + 1;
                if (!startsOperand(p, hi)) return l;
                std::vector<int> ops = {l, additive(p, hi, depth)};
                if (p < hi && at(p).isWord("escape") && startsOperand(p + 1, hi)) {
                    ++p;
                    ops.push_back(additive(p, hi, depth));
                }
                l = boolean(Form::Like, ops, node(l).first, node(ops.back()).last);
                continue;
            }
            return l;
        }
    }

    int additive(int& p, int hi, int depth)
    {
        int l = multiplicative(p, hi, depth);
        while (p < hi && (at(p).isOp("+") || at(p).isOp("-"))) {
            const bool plus = at(p).isOp("+");
            ++p;
            if (!startsOperand(p, hi)) return l;
            const int r = multiplicative(p, hi, depth);
            l = sum(l, r, plus);
        }
        return l;
    }

    // a + b or a - b, typed as the old engine typed them.
    int sum(int l, int r, bool plus)
    {
        const Type a = node(l).type, b = node(r).type;
        Node k;
        k.form = Form::Arithmetic;
        k.first = node(l).first;
        k.last = node(r).last;
        k.constant = node(l).constant && node(r).constant;
        const bool dated = a == Type::Date || b == Type::Date;
        if (dated && (a == Type::Text || b == Type::Text)) mismatch(QStringLiteral("a date cannot be moved by a text."));
        if (plus && a == Type::Date && b == Type::Date) mismatch(QStringLiteral("a date cannot be added to a date."));
        if (!plus && numberLike(a) && b == Type::Date) mismatch(QStringLiteral("a date cannot be taken from a number."));
        if (dated) {
            k.numeric = true;
            if (plus) k.type = Type::Date;
            else if (a == Type::Date && b == Type::Date) k.type = Type::Number;
            else if (a == Type::Date && numberLike(b)) k.type = Type::Date;
            else k.type = Type::DateOrNumber;
        } else if (unknownKind(a) || unknownKind(b)) {
            // A parameter bound as a date moves as one: its kind decides what the sum is.
            const bool numbers = (unknownKind(a) || numberLike(a)) && (unknownKind(b) || numberLike(b));
            k.numeric = numbers;
            k.type = numbers ? Type::DateOrNumber : Type::Other;
        } else if (numberLike(a) && numberLike(b)) {
            k.numeric = a == Type::Bool || b == Type::Bool;
            k.type = Type::Number;
        } else {
            k.numeric = (a == Type::Bool || b == Type::Bool) && a != Type::Text && b != Type::Text;
        }
        k.fractional = k.type == Type::Date;
        return add(k, {l, r});
    }

    int multiplicative(int& p, int hi, int depth)
    {
        int l = unary(p, hi, depth);
        while (p < hi && (at(p).isOp("*") || at(p).isOp("/") || at(p).isOp("%") || at(p).isOp("||"))) {
            const bool join = at(p).isOp("||");
            ++p;
            if (!startsOperand(p, hi)) return l;
            const int r = unary(p, hi, depth);
            const Type a = node(l).type, b = node(r).type;
            const auto counts = [](Type t) { return t == Type::Date || numberLike(t) || unknownKind(t); };
            Node k;
            k.form = Form::Arithmetic;
            k.first = node(l).first;
            k.last = node(r).last;
            k.constant = node(l).constant && node(r).constant;
            if (join) {
                k.type = Type::Text;
            } else {
                k.numeric = (counts(a) && a != Type::Number) || (counts(b) && b != Type::Number);
                k.type = counts(a) && counts(b) ? Type::Number : Type::Other;
            }
            l = add(k, {l, r});
        }
        return l;
    }

    int unary(int& p, int hi, int depth)
    {
        if (!at(p).isOp("-") && !at(p).isOp("+")) return primary(p, hi, depth);
        checkDepth(depth);
        const int op = p++;
        const bool minus = at(op).isOp("-");
        if (!startsOperand(p, hi)) return leaf(op, Type::Other, false);
        const int operand = unary(p, hi, depth + 1);
        const Node& o = node(operand);
        Node k;
        k.form = minus ? Form::Negate : Form::Plus;
        k.first = op;
        k.last = o.last;
        k.constant = o.constant;
        if (o.number) k.number = minus ? -*o.number : *o.number;
        if (!minus) {
            k.type = o.type;
            k.fractional = o.fractional;
        } else {
            k.type = o.type == Type::Date || numberLike(o.type) || unknownKind(o.type) ? Type::Number : Type::Other;
        }
        return add(k, {operand});
    }

    int primary(int& p, int hi, int depth)
    {
        const int here = p;
        const Token& k = at(p);
        switch (k.kind) {
        case Tok::Number: {
            ++p;
            const int n = leaf(here, Type::Number, true);
            bool ok = false;
            const double v = k.text.toDouble(&ok);
            if (ok) nodes_[size_t(n)].number = v;
            return n;
        }
        case Tok::String: ++p; return leaf(here, isDateText(k) ? Type::Date : Type::Text, true);
        case Tok::Param: ++p; return leaf(here, Type::Param, true);
        case Tok::LParen: return group(p, depth);
        case Tok::Word:
        case Tok::QuotedName: break;
        default: ++p; return leaf(here, Type::Other, false);
        }
        if (k.isWord("not")) return negation(p, hi, depth + 1);
        const bool call = p + 1 < hi && at(p + 1).kind == Tok::LParen && match_[p + 1] > p + 1;
        if (call && k.isWord("exists")) {
            int inner = p + 1;
            const int sub = group(inner, depth);
            p = inner;
            return boolean(Form::Logic, {sub}, here, node(sub).last);
        }
        if (call) {
            const int close = match_[p + 1];
            std::vector<int> args;
            const bool plain = list(p + 2, close, depth + 1, args);
            p = close + 1;
            return function(here, close, lowerName(k), args, plain);
        }
        if (k.kind == Tok::Word && (k.isWord("true") || k.isWord("false")) && !(p + 1 < hi && at(p + 1).kind == Tok::Dot)) {
            ++p;
            const int n = leaf(here, Type::Bool, true);
            nodes_[size_t(n)].boolWord = true;
            return n;
        }
        if (k.kind == Tok::Word && k.isWord("null")) { ++p; return leaf(here, Type::Other, true); }
        int last = p;
        while (last + 2 < hi && at(last + 1).kind == Tok::Dot && isName(at(last + 2))) last += 2;
        p = last + 1;
        const int n = leaf(here, columnType(at(last), c_), false);
        nodes_[size_t(n)].last = last;
        return n;
    }

    // A parenthesis at p: a subquery, one expression, or parts (a row, a list).
    int group(int& p, int depth)
    {
        const int open = p, close = match_[p];
        if (close < 0) { ++p; return leaf(open, Type::Other, false); }
        p = close + 1;
        if (open + 1 < close && at(open + 1).isWord("select")) return subquery(open, depth + 1);
        const std::vector<int> parts = scan(open + 1, close, depth + 1);
        Node k;
        k.form = Form::Group;
        k.first = open;
        k.last = close;
        if (parts.size() == 1 && node(parts[0]).first == open + 1 && node(parts[0]).last == close - 1) {
            const Node& inner = node(parts[0]);
            k.type = inner.type;
            k.fractional = inner.fractional;
            k.constant = inner.constant;
            k.number = inner.number;
        } else {
            k.form = Form::Loose;
        }
        return add(k, parts);
    }

    // (select ...) at open: what its one select-list item is, if it has one.
    int subquery(int open, int depth)
    {
        const int close = match_[open];
        const std::vector<int> parts = scan(open + 1, close, depth);
        int s = open + 2;
        if (s < close && (at(s).isWord("distinct") || at(s).isWord("all"))) ++s;
        if (s < close && at(s).isWord("top")) {
            s += 2;
            if (s < close && at(s).isWord("percent")) ++s;
        }
        Node k;
        k.form = Form::Subquery;
        k.first = open;
        k.last = close;
        for (size_t i = 0; i < parts.size(); ++i) {
            const Node& part = node(parts[i]);
            if (part.first != s) continue;
            const int after = part.last + 1;
            if (after == close || at(after).isWord("from")) {
                k.item = int(i);
                k.type = part.type;
                k.fractional = part.fractional;
            }
            break;
        }
        return add(k, parts);
    }

    int function(int first, int close, const QString& name, const std::vector<int>& args, bool plain)
    {
        Node k;
        k.form = Form::Call;
        k.fn = functionOf(name);
        k.plain = plain;
        k.first = first;
        k.last = close;
        const int n = int(args.size());
        k.constant = k.fn != Fn::Other && !aggregate(name, n)
                     && std::all_of(args.begin(), args.end(), [&](int a) { return node(a).constant; });
        // The kind two values of a choice share: their own if they share one, a date or a
        // number known only when it runs if each is one of these; a date may hold fractions
        // of a second if either may.
        const auto same = [&](int a, int b) {
            const Node &x = node(args[size_t(a)]), &y = node(args[size_t(b)]);
            const auto dateOrNumber = [](Type t) { return t == Type::Date || t == Type::Number || unknownKind(t); };
            if (x.type == y.type) return std::pair{x.type, x.fractional || y.fractional};
            if (dateOrNumber(x.type) && dateOrNumber(y.type)) return std::pair{Type::DateOrNumber, false};
            return std::pair{Type::Other, false};
        };
        std::pair<Type, bool> result{Type::Other, false};
        switch (k.fn) {
        case Fn::Clock: result.first = n == 0 ? Type::Date : Type::Other; break;
        case Fn::MakesDate: result.first = Type::Date; break;
        case Fn::Counts:
        case Fn::Numeric: result.first = Type::Number; break;
        case Fn::Text: result.first = Type::Text; break;
        case Fn::Whole:
            if (plain && n == 1) {
                const Node& a = node(args[0]);
                if (a.type == Type::Date || unknownKind(a.type)) result = {a.type, a.fractional};
                else if (numberLike(a.type)) result.first = Type::Number;
            }
            break;
        case Fn::Pick:
            if (plain && n == 3) result = same(1, 2);
            break;
        case Fn::Nz:
            if (plain && (n == 1 || n == 2)) result = same(0, n - 1);
            break;
        case Fn::Extreme:
            if (plain && n >= 1) {
                result = same(0, 0);
                for (int i = 1; i < n; ++i) {
                    const auto pair = same(0, i);
                    if (pair.first != node(args[0]).type
                        && (node(args[0]).type == Type::Date || node(args[size_t(i)]).type == Type::Date))
                        mismatch(QStringLiteral("%1() cannot choose between a date and another value.").arg(name));
                    result = {pair.first, result.second || pair.second};
                }
            }
            break;
        case Fn::Other: break;
        }
        k.type = result.first;
        k.fractional = result.first == Type::Date && result.second;
        return add(k, args);
    }

    // ---- writing

    void wrap(const Node& k, const QString& before, const char* after)
    {
        tokenAt(k.first).text.prepend(before);
        tokenAt(k.last).text.append(QLatin1String(after));
    }

    void wrapCall(const Node& k, const char* function) { wrap(k, QLatin1String(function) + '(', ")"); }

    // The node's tokens become the one text given.
    void replace(const Node& k, const QString& text, Tok kind)
    {
        tokenAt(k.first) = Token{kind, text};
        for (int p = k.first + 1; p <= k.last; ++p) tokenAt(p).text.clear();
    }

    // A text compared with a date must read as one.
    void checkDateText(const Node& k)
    {
        if (k.form != Form::Leaf || k.type != Type::Text) return;
        const QString text = at(k.first).value();
        try {
            core::CDate(core::Variant(text));
        } catch (const core::Error&) {
            mismatch(QStringLiteral("'%1' is not a date.").arg(text));
        }
    }

    // Writes node n in the form its place wants.
    void write(int n, Want want)
    {
        const Node& k = node(n);
        bool number = false;   // what is written gives the old engine's number
        switch (k.form) {
        case Form::Leaf:
            if (k.boolWord) {
                const bool yes = at(k.first).isWord("true");
                tokenAt(k.first) = Token{Tok::Number, yes ? (want == Want::Number ? QStringLiteral("-1") : QStringLiteral("1"))
                                                          : QStringLiteral("0")};
                number = want == Want::Number;
            } else {
                number = k.type == Type::Number;
            }
            break;
        case Form::Group:
        case Form::Plus:
            write(kid(k, 0), want);
            number = want == Want::Number || k.type == Type::Number;
            break;
        case Form::Subquery:
            for (int i = 0; i < k.count; ++i) write(kid(k, i), i == k.item ? want : Want::Value);
            number = k.item >= 0 ? want == Want::Number : false;
            break;
        case Form::Call: number = writeCall(k, want); break;
        case Form::Negate:
            write(kid(k, 0), k.type == Type::Number ? Want::Number : Want::Value);
            number = k.type == Type::Number;
            break;
        case Form::Arithmetic:
            for (int i = 0; i < k.count; ++i) write(kid(k, i), k.numeric ? Want::Number : Want::Value);
            number = k.numeric || k.type == Type::Number;
            break;
        case Form::Compare: writeComparison(k); break;
        case Form::Like:
            for (int i = 0; i < k.count; ++i) {
                write(kid(k, i), Want::Value);
                // The date as the text the old engine matched: the one it shows.
                if (i == 0 && node(kid(k, 0)).type == Type::Date) wrapCall(node(kid(k, 0)), "cstr");
            }
            break;
        case Form::Assign: writeAssignment(k); break;
        case Form::Logic:
        case Form::Loose:
            for (int i = 0; i < k.count; ++i) write(kid(k, i), Want::Value);
            break;
        }
        if (want == Want::Number && !number) {
            if (k.type == Type::Bool) wrap(k, QStringLiteral("(-("), "))");
            else if (k.type != Type::Number) wrapCall(k, serialFunction());
        } else if (want == Want::Value && number) {
            if (k.type == Type::Date) wrapCall(k, "cdate");
            else if (k.type == Type::DateOrNumber)
                mismatch(QStringLiteral("whether this value is a date or a number is known only as the statement runs (a date "
                                        "less a parameter, a choice of a date and a number); write cdate(...) or cdbl(...) "
                                        "around it."));
        }
    }

    // Returns whether what it wrote gives the old engine's number.
    bool writeCall(const Node& k, Want want)
    {
        const auto each = [&](auto wantOf) {
            for (int i = 0; i < k.count; ++i) write(kid(k, i), wantOf(node(kid(k, i))));
        };
        const auto asGiven = [](const Node&) { return Want::Value; };
        // What a choice hands on keeps the form of its place, where the two forms differ; a
        // numeric function takes the number.
        const auto differs = [](Type t) { return t == Type::Date || t == Type::Bool || unknownKind(t); };
        const auto passed = [&](const Node& a) { return differs(a.type) ? want : Want::Value; };
        const auto asNumber = [&](const Node& a) { return differs(a.type) ? Want::Number : Want::Value; };
        const bool handedOn = k.type == Type::Number || (differs(k.type) && want == Want::Number);
        if (!k.plain) {
            each(asGiven);
            return k.type == Type::Number;
        }
        switch (k.fn) {
        case Fn::Numeric:
            each(asNumber);
            return true;
        case Fn::Whole:
            each([&](const Node& a) { return a.type == Type::Bool ? Want::Number : passed(a); });
            return handedOn;
        case Fn::Pick:
            for (int i = 0; i < k.count; ++i) write(kid(k, i), i == 0 ? Want::Value : passed(node(kid(k, i))));
            return handedOn;
        case Fn::Nz:
        case Fn::Extreme:
            each(passed);
            return handedOn;
        default:
            each(asGiven);
            return k.type == Type::Number;
        }
    }

    // Where a date meets another value in one comparison (=, between, in), each value is
    // written as text that sorts among the stored dates when a stored date can be
    // compared so (its index then serves), else every value as its day number. A boolean
    // meeting a number counts as -1 or 0.
    void writeComparison(const Node& k)
    {
        bool dated = false, column = false, sortable = true, boolean = false, numbers = false, bound = false;
        for (int i = 0; i < k.count; ++i) {
            const Node& o = node(kid(k, i));
            dated = dated || o.type == Type::Date || o.type == Type::DateOrNumber;
            column = column || (o.type == Type::Date && !o.fractional && !o.constant);
            sortable = sortable
                       && ((o.type == Type::Date && !o.fractional) || (o.number && *o.number >= 0)
                           || (o.form == Form::Leaf && o.type == Type::Param) || (o.type == Type::Text && o.constant));
            boolean = boolean || o.type == Type::Bool;
            numbers = numbers || o.type == Type::Number;
            bound = bound || (o.form == Form::Leaf && o.type == Type::Param);
        }
        if (dated) {
            const bool asText = column && sortable;
            for (int i = 0; i < k.count; ++i) {
                const Node& o = node(kid(k, i));
                checkDateText(o);
                if (!asText) {
                    write(kid(k, i), Want::Number);
                } else if (o.type == Type::Date) {
                    write(kid(k, i), Want::Value);
                } else if (o.number) {
                    replace(o, quoteText(QString::fromLatin1(*dateBoundText(*o.number))), Tok::String);
                } else {
                    write(kid(k, i), Want::Value);
                    wrapCall(o, dateBoundFunction());
                }
            }
            return;
        }
        // True is -1 beside a number, beside a bound value (a bound 1 is the layer's True,
        // which it cannot tell from the number) and wherever booleans are ordered.
        const bool ordered = k.op < 0 ? k.count == 3 : !(at(k.op).isOp("=") || at(k.op).isOp("==") || at(k.op).isOp("<>") || at(k.op).isOp("!="));
        if (boolean && (numbers || ordered || bound)) {
            const Node& a = node(kid(k, 0));
            const Node* b = k.count == 2 ? &node(kid(k, 1)) : nullptr;
            if (k.op >= 0 && b && ((a.type == Type::Bool && b->number) || (b->type == Type::Bool && a.number))) {
                // True is stored as 1: the number is negated, the order of the two sides swapped.
                const Node& literal = a.number ? a : *b;
                write(a.number ? kid(k, 1) : kid(k, 0), Want::Value);
                negate(literal);
                Token& op = tokenAt(k.op);
                if (op.text != QLatin1String("<>")) {
                    if (op.text.startsWith('<')) op.text.replace(0, 1, '>');
                    else if (op.text.startsWith('>')) op.text.replace(0, 1, '<');
                }
                return;
            }
            for (int i = 0; i < k.count; ++i) {
                const Node& o = node(kid(k, i));
                write(kid(k, i), o.type == Type::Bool ? Want::Number : Want::Value);
                if (o.form == Form::Leaf && o.type == Type::Param) wrapCall(o, boundBooleanFunction());
            }
            return;
        }
        for (int i = 0; i < k.count; ++i) write(kid(k, i), Want::Value);
    }

    // A number written out becomes its negation, from its own digits.
    void negate(const Node& literal)
    {
        if (*literal.number == 0) return;
        QString digits;
        for (int p = literal.first; p <= literal.last; ++p)
            if (at(p).kind == Tok::Number) digits = at(p).text;
        replace(literal, *literal.number < 0 ? digits : '-' + digits, Tok::Number);
    }

    // What is assigned to a date column is a date, to a boolean column True or False.
    void writeAssignment(const Node& k)
    {
        const int v = kid(k, 0);
        const Node& value = node(v);
        if (k.type == Type::Date && value.type != Type::Date) {
            checkDateText(value);
            write(v, numberLike(value.type) ? Want::Number : Want::Value);
            wrapCall(value, "cdate");
        } else if (k.type == Type::Bool && value.type == Type::Number) {
            write(v, Want::Value);
            wrap(value, QStringLiteral("(("), ") <> 0)");
        } else {
            write(v, Want::Value);
        }
    }

    QList<Token>& t_;
    const Catalog* c_;
    QList<int> sig_;      // the significant tokens' indexes
    QList<int> match_;    // per significant token, its matching parenthesis
    std::vector<char> starts_;   // per significant token, whether an operand can begin there
    std::vector<Node> nodes_;
    std::vector<int> kids_;
};

}  // namespace

std::optional<QByteArray> dateBoundText(double n)
{
    if (!(n >= 0)) return std::nullopt;
    constexpr int64_t lastSecond = LastDay * core::SecondsPerDay + core::SecondsPerDay - 1;
    const auto serial = [](int64_t s) { return core::DateTime::fromSeconds(s).toSerial(); };
    int64_t s = lastSecond;
    if (n < double(LastDay + 1)) {
        s = int64_t(n * double(core::SecondsPerDay));
        while (s > 0 && serial(s) > n) --s;
        while (s < lastSecond && serial(s + 1) <= n) ++s;
    }
    QByteArray text = store::canonicalDate(core::DateTime::fromSeconds(s));
    if (serial(s) != n) text += ".5";
    return text;
}

void numberParameters(QList<Token>& t)
{
    int largest = 0;
    for (Token& k : t) {
        if (k.kind != Tok::Param) continue;
        const int q = int(k.text.indexOf('?'));
        if (q < 0) continue;
        int e = q + 1;
        while (e < k.text.size() && k.text[e].isDigit()) ++e;
        if (e > q + 1) largest = std::max(largest, k.text.mid(q + 1, e - q - 1).toInt());
        else k.text.insert(q + 1, QString::number(++largest));
    }
}

void translateMixedKinds(QList<Token>& t, const Catalog* catalog)
{
    KindPass(t, catalog).run();
}

}  // namespace db::sql
