// The rewriter's pass for dates meeting numbers: a small expression reader over the
// statement's tokens that knows what each operand is, and rewrites where they mix.
#include "jetsql_dates.h"
#include "sqlfunctions.h"
#include "storage.h"
#include "core/datetime.h"
#include "core/error.h"
#include <QHash>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace db::sql {

namespace {

enum class Type { Other, Number, Date, Text };

struct Operand {
    int first = -1, last = -1;   // token indexes
    Type type = Type::Other;
    bool wholeLiteral = false;   // a whole number written out
};

[[noreturn]] void mismatch(const QString& why)
{
    throw core::Error(core::err::EngineRefused, QStringLiteral("Data type mismatch in criteria expression: %1").arg(why));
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

// A name of a column that the catalogue knows as a date.
bool namesDateColumn(const Token& t, const Catalog* c)
{
    if (!c || c->dates.isEmpty() || (t.kind != Tok::Word && t.kind != Tok::QuotedName)) return false;
    return c->dates.contains(lowerName(t));
}

// The day numbers that the stored text can write (years 100 to 9999).
constexpr qint64 FirstDay = -657434, LastDay = 2958465;

class DatePass {
public:
    DatePass(QList<Token>& t, const Catalog* c) : t_(t), c_(c)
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
        scan(0, int(sig_.size()), 0, setAt, setEnd);
    }

private:
    const Token& at(int p) const { return t_[sig_[p]]; }

    bool isDateColumn(const Token& t) const { return namesDateColumn(t, c_); }

    static bool canStart(const Token& k)
    {
        switch (k.kind) {
        case Tok::Number: case Tok::String: case Tok::Param: case Tok::QuotedName: case Tok::LParen: return true;
        case Tok::Word: return !reserved(k);
        case Tok::Op: return k.isOp("-") || k.isOp("+");
        default: return false;
        }
    }

    bool startsOperand(int p, int hi) const { return p < hi && starts_[size_t(p)]; }

    static void checkDepth(int depth)
    {
        if (depth > 100)
            throw core::Error(core::err::EngineRefused,
                              QStringLiteral("Syntax error in query: the statement nests more than 100 levels deep."));
    }

    void wrap(const Operand& o, const char* function)
    {
        t_[o.first].text.prepend(QLatin1String(function) + '(');
        t_[o.last].text.append(')');
    }

    // Reads every expression of [lo, hi); the one expression that is the whole range, if so.
    // Inside an UPDATE's SET list, "column = value" assigns (a number to a date column
    // goes as its date).
    std::optional<Operand> scan(int lo, int hi, int depth, int setAt = -1, int setEnd = -1)
    {
        checkDepth(depth);
        std::optional<Operand> only;
        int items = 0;
        for (int p = lo; p < hi;) {
            ++items;
            if (p > setAt && p < setEnd && p + 1 < hi && (at(p - 1).isWord("set") || at(p - 1).kind == Tok::Comma)
                && (at(p).kind == Tok::Word || at(p).kind == Tok::QuotedName) && at(p + 1).isOp("=")) {
                const bool dateColumn = isDateColumn(at(p));
                p += 2;
                if (!startsOperand(p, hi)) continue;
                const Operand v = comparison(p, hi, depth);
                if (dateColumn && v.type == Type::Number) wrap(v, "cdate");
                continue;
            }
            if (!startsOperand(p, hi)) { ++p; continue; }
            only = comparison(p, hi, depth);
        }
        return items == 1 ? only : std::nullopt;
    }

    // The comma-separated items of [lo, hi) (a call's arguments, an IN list); false when
    // one of them is not a single expression.
    bool list(int lo, int hi, int depth, QList<Operand>& out)
    {
        bool plain = true;
        for (int p = lo; p < hi;) {
            int e = p;
            while (e < hi && at(e).kind != Tok::Comma) e = (at(e).kind == Tok::LParen && match_[e] > e) ? match_[e] + 1 : e + 1;
            const auto item = scan(p, e, depth);
            if (item) out.append(*item);
            else plain = false;
            p = e + 1;
        }
        return plain;
    }

    // Where a date meets a number in one comparison: a whole day number becomes its date
    // text, or else each date becomes its day number.
    void settle(const QList<Operand>& ops)
    {
        bool date = false, number = false, foldable = true;
        for (const Operand& o : ops) {
            if (o.type == Type::Date) date = true;
            if (o.type != Type::Number) continue;
            number = true;
            if (!o.wholeLiteral) { foldable = false; continue; }
            bool ok = false;
            const qint64 n = t_[o.first].text.toLongLong(&ok);
            if (!ok || n < FirstDay || n > LastDay) foldable = false;
        }
        if (!date || !number) return;
        for (const Operand& o : ops) {
            if (foldable && o.type == Type::Number) {
                const qint64 n = t_[o.first].text.toLongLong();
                const QByteArray d = store::canonicalDate(core::DateTime::fromSeconds(n * 86400));
                t_[o.first] = Token{Tok::String, quoteText(QString::fromLatin1(d))};
            } else if (!foldable && o.type == Type::Date) {
                wrap(o, serialFunction());
            }
        }
    }

    Operand comparison(int& p, int hi, int depth)
    {
        Operand l = additive(p, hi, depth);
        for (;;) {
            if (p < hi && at(p).isComparison()) {
                ++p;
                if (!startsOperand(p, hi)) return {l.first, l.last};
                const Operand r = additive(p, hi, depth);
                settle({l, r});
                l = {l.first, r.last};
                continue;
            }
            int q = p;
            if (q < hi && at(q).isWord("not")) ++q;
            if (q < hi && at(q).isWord("between")) {
                p = q + 1;
                if (!startsOperand(p, hi)) return {l.first, l.last};
                const Operand low = additive(p, hi, depth);
                if (!(p < hi && at(p).isWord("and"))) return {l.first, low.last};
                ++p;
                if (!startsOperand(p, hi)) return {l.first, low.last};
                const Operand high = additive(p, hi, depth);
                settle({l, low, high});
                l = {l.first, high.last};
                continue;
            }
            if (q + 1 < hi && at(q).isWord("in") && at(q + 1).kind == Tok::LParen && match_[q + 1] > q + 1) {
                const int close = match_[q + 1];
                QList<Operand> ops = {l};
                if (list(q + 2, close, depth + 1, ops)) settle(ops);
                p = close + 1;
                l = {l.first, sig_[close]};
                continue;
            }
            return l;
        }
    }

    Operand additive(int& p, int hi, int depth)
    {
        Operand l = multiplicative(p, hi, depth);
        while (p < hi && (at(p).isOp("+") || at(p).isOp("-"))) {
            const int op = p++;
            if (!startsOperand(p, hi)) return {l.first, sig_[op]};
            const Operand r = multiplicative(p, hi, depth);
            const bool plus = at(op).isOp("+");
            if (l.type != Type::Date && r.type != Type::Date) {
                l = {l.first, r.last, l.type == Type::Number && r.type == Type::Number ? Type::Number : Type::Other};
                continue;
            }
            if (plus && l.type == Type::Date && r.type == Type::Date) mismatch(QStringLiteral("a date cannot be added to a date."));
            if (!plus && l.type == Type::Number) mismatch(QStringLiteral("a date cannot be taken from a number."));
            t_[l.first].text.prepend(QLatin1String(plus ? addFunction() : subtractFunction()) + '(');
            t_[sig_[op]].text = QStringLiteral(",");
            t_[r.last].text.append(')');
            Type type = Type::Date;
            if (!plus && r.type == Type::Date) type = l.type == Type::Date ? Type::Number : Type::Other;
            l = {l.first, r.last, type};
        }
        return l;
    }

    Operand multiplicative(int& p, int hi, int depth)
    {
        Operand l = unary(p, hi, depth);
        while (p < hi && (at(p).isOp("*") || at(p).isOp("/") || at(p).isOp("%") || at(p).isOp("||"))) {
            const int op = p++;
            if (!startsOperand(p, hi)) return {l.first, sig_[op]};
            const Operand r = unary(p, hi, depth);
            if (at(op).isOp("||")) {
                l = {l.first, r.last, Type::Text};
                continue;
            }
            const auto numeric = [&](const Operand& o) {
                if (o.type == Type::Date) wrap(o, serialFunction());
                return o.type == Type::Date || o.type == Type::Number;
            };
            const bool a = numeric(l), b = numeric(r);
            l = {l.first, r.last, a && b ? Type::Number : Type::Other};
        }
        return l;
    }

    Operand unary(int& p, int hi, int depth)
    {
        if (!at(p).isOp("-") && !at(p).isOp("+")) return primary(p, hi, depth);
        checkDepth(depth);
        const int op = p++;
        if (!startsOperand(p, hi)) return {sig_[op], sig_[op]};
        const Operand o = unary(p, hi, depth + 1);
        if (at(op).isOp("+")) return {sig_[op], o.last, o.type};
        if (o.type == Type::Date) wrap(o, serialFunction());
        return {sig_[op], o.last, o.type == Type::Date || o.type == Type::Number ? Type::Number : Type::Other};
    }

    Operand primary(int& p, int hi, int depth)
    {
        const int i = sig_[p];
        const Token& k = at(p);
        switch (k.kind) {
        case Tok::Number:
            ++p;
            return {i, i, Type::Number, !k.text.contains('.') && !k.text.contains('e') && !k.text.contains('E')};
        case Tok::String: ++p; return {i, i, isDateText(k) ? Type::Date : Type::Text};
        case Tok::LParen: {
            const int close = match_[p];
            if (close < 0) { ++p; return {i, i}; }
            const auto inner = scan(p + 1, close, depth + 1);
            p = close + 1;
            return {i, sig_[close], inner ? inner->type : Type::Other};
        }
        case Tok::Word:
        case Tok::QuotedName: break;
        default: ++p; return {i, i};
        }
        if (p + 1 < hi && at(p + 1).kind == Tok::LParen && match_[p + 1] > p + 1) {
            const int close = match_[p + 1];
            QList<Operand> args;
            const bool plain = list(p + 2, close, depth + 1, args);
            p = close + 1;
            return {i, sig_[close], plain ? resultOf(lowerName(k), args) : Type::Other};
        }
        int last = p;
        while (last + 2 < hi && at(last + 1).kind == Tok::Dot
               && (at(last + 2).kind == Tok::Word || at(last + 2).kind == Tok::QuotedName))
            last += 2;
        const Type type = isDateColumn(at(last)) ? Type::Date : Type::Other;
        p = last + 1;
        return {i, sig_[last], type};
    }

    // What a function of the old engine returns, from what it is given.
    static Type resultOf(const QString& name, const QList<Operand>& args)
    {
        // What each function gives: a date, a number, a text, or what its arguments are
        // (the one argument; the two values of iif; the value and the default of nz).
        enum class Gives { Clock, Date, Number, Text, Same };
        static const QHash<QString, Gives> functions = [] {
            QHash<QString, Gives> f;
            for (const char* n : {"now", "date", "time"}) f.insert(QLatin1String(n), Gives::Clock);
            f.insert(QStringLiteral("cdate"), Gives::Date);
            for (const char* n : {"cint", "clng", "cdbl", "ccur", "len", "year", "month", "day", "hour", "minute", "second",
                                  "count"})
                f.insert(QLatin1String(n), Gives::Number);
            for (const char* n : {"format", "cstr", "ucase", "lcase", "mid", "left", "right"}) f.insert(QLatin1String(n), Gives::Text);
            for (const char* n : {"int", "fix", "max", "min", "iif", "nz"}) f.insert(QLatin1String(n), Gives::Same);
            return f;
        }();
        const auto same = [&](int a, int b) {
            return args[a].type == args[b].type && (args[a].type == Type::Date || args[a].type == Type::Number)
                       ? args[a].type : Type::Other;
        };
        const auto it = functions.constFind(name);
        if (it == functions.constEnd()) return Type::Other;
        switch (*it) {
        case Gives::Clock: return args.isEmpty() ? Type::Date : Type::Other;
        case Gives::Date: return Type::Date;
        case Gives::Number: return Type::Number;
        case Gives::Text: return Type::Text;
        case Gives::Same: break;
        }
        if (args.size() == 1 && name != QLatin1String("iif") && name != QLatin1String("nz")) return same(0, 0);
        if (args.size() == 3 && name == QLatin1String("iif")) return same(1, 2);
        if (args.size() == 2 && name == QLatin1String("nz")) return same(0, 1);
        return Type::Other;
    }

    QList<Token>& t_;
    const Catalog* c_;
    QList<int> sig_;      // the significant tokens' indexes
    QList<int> match_;    // per significant token, its matching parenthesis
    std::vector<char> starts_;   // per significant token, whether an operand can begin there
};

// Most statements name no date at all; those need no reading.
bool mentionsDates(const QList<Token>& t, const Catalog* c)
{
    for (int i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.kind == Tok::String && isDateText(k)) return true;
        if (namesDateColumn(k, c)) return true;
        if (k.kind == Tok::Word && k.text.size() >= 3 && k.text.size() <= 5
            && (k.isWord("now") || k.isWord("date") || k.isWord("time") || k.isWord("cdate")))
            return true;
    }
    return false;
}

}  // namespace

void translateDateArithmetic(QList<Token>& t, const Catalog* catalog)
{
    if (!mentionsDates(t, catalog)) return;
    DatePass(t, catalog).run();
}

}  // namespace db::sql
