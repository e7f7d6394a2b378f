// A small recursive-descent parser and evaluator for filter and find texts.
#include "criteria.h"
#include "likepattern.h"
#include "sqlfunctions.h"
#include "sqltokens.h"
#include "core/convert.h"
#include "core/error.h"

namespace db {

// Turns a filter text into a tree of nodes once, then tests row after row against it.
// Criteria::parse tokenizes the text, drops the insignificant tokens and lets Parser descend from
// OR to AND to NOT, parentheses and single comparisons. Criteria::matches walks the finished tree
// with evaluate, which fetches field values through the caller's function and hands ordinary
// comparisons to compareTo. The tree is immutable and shared, so copies of a Criteria use the same
// nodes. Malformed text fails while parsing; a value that cannot be compared only makes its
// comparison false.
struct Criteria::Node {
    enum Kind { And, Or, Not, Compare } kind = Compare;
    std::shared_ptr<const Node> left, right;
    int field = -1;
    QString op;                  // = <> < > <= >= LIKE, IS, ISNOT
    core::Variant literal;       // Null for IS NULL and "= Null"
    LikePattern like;            // LIKE: the literal, compiled once for every row
};

namespace {

using sql::Tok;
using sql::Token;
using NodeP = std::shared_ptr<const Criteria::Node>;

[[noreturn]] void bad(const QString& text, const QString& why)
{
    throw core::Error(3001, QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in "
                                           "conflict with one another (criteria \"%1\": %2).").arg(text, why));
}

// i is the next token to read, and each parsing method leaves it just past what it consumed. text
// and fieldIndex are borrowed from the arguments of Criteria::parse, so a Parser must not outlive
// that call.
struct Parser {
    QList<Token> t;
    int i = 0;
    const QString& text;
    const std::function<int(const QString&)>& fieldIndex;

    const Token* peek() const { return i < t.size() ? &t[i] : nullptr; }
    bool word(const char* w) const { return peek() && peek()->isWord(w); }

    // Binds loosest and chains to the left: a=1 or b=2 and c=3 becomes Or(a=1, And(b=2, c=3)),
    // because andExpr takes the whole right side before the loop looks for another OR.
    NodeP orExpr()
    {
        NodeP l = andExpr();
        while (word("or")) {
            ++i;
            auto n = std::make_shared<Criteria::Node>();
            n->kind = Criteria::Node::Or;
            n->left = l;
            n->right = andExpr();
            l = n;
        }
        return l;
    }
    NodeP andExpr()
    {
        NodeP l = factor();
        while (word("and")) {
            ++i;
            auto n = std::make_shared<Criteria::Node>();
            n->kind = Criteria::Node::And;
            n->left = l;
            n->right = factor();
            l = n;
        }
        return l;
    }
    // NOT applies to the next factor only, so not a=1 and b=2 means (not a=1) and b=2; parentheses
    // widen its reach by going back to orExpr.
    NodeP factor()
    {
        if (word("not")) {
            ++i;
            auto n = std::make_shared<Criteria::Node>();
            n->kind = Criteria::Node::Not;
            n->left = factor();
            return n;
        }
        if (peek() && peek()->kind == Tok::LParen) {
            ++i;
            NodeP inner = orExpr();
            if (!peek() || peek()->kind != Tok::RParen) bad(text, QStringLiteral("a parenthesis is not closed"));
            ++i;
            return inner;
        }
        return comparison();
    }
    NodeP comparison()
    {
        const Token* f = peek();
        if (!f || (f->kind != Tok::Word && f->kind != Tok::QuotedName)) bad(text, QStringLiteral("a field name is expected"));
        auto n = std::make_shared<Criteria::Node>();
        // The name is resolved now and only the index is kept, so the criteria hold for rows with
        // this same field order.
        n->field = fieldIndex(f->value());
        if (n->field < 0) bad(text, QStringLiteral("no field named %1").arg(f->value()));
        ++i;
        const Token* op = peek();
        if (!op) bad(text, QStringLiteral("an operator is expected"));
        if (op->isWord("is")) {
            ++i;
            n->op = QStringLiteral("IS");
            if (word("not")) { ++i; n->op = QStringLiteral("ISNOT"); }
            if (!word("null")) bad(text, QStringLiteral("IS takes NULL"));
            ++i;
            n->literal = core::Variant::null();
            return n;
        }
        if (op->isWord("like")) n->op = QStringLiteral("LIKE");
        else if (op->kind == Tok::Op && QStringList{"=", "<>", "<", ">", "<=", ">=", "!="}.contains(op->text))
            n->op = op->text == QLatin1String("!=") ? QStringLiteral("<>") : op->text;
        else bad(text, QStringLiteral("unknown operator %1").arg(op->text));
        ++i;
        n->literal = literal();
        // A Null literal has no pattern to compile; evaluate answers it before it reaches LIKE.
        if (n->op == QLatin1String("LIKE") && !n->literal.isNull()) n->like = LikePattern(core::CStr(n->literal));
        return n;
    }
    core::Variant literal()
    {
        const Token* v = peek();
        if (!v) bad(text, QStringLiteral("a value is expected"));
        ++i;
        if (v->kind == Tok::String) return core::Variant(v->value());
        if (v->kind == Tok::Number) return numberOf(v->text, false);
        if (v->isOp("-") && peek() && peek()->kind == Tok::Number) return numberOf(t[i++].text, true);
        if (v->isWord("true")) return core::Variant(true);
        if (v->isWord("false")) return core::Variant(false);
        if (v->isWord("null")) return core::Variant::null();
        if (v->isOp("#")) {
            QString inner;
            while (peek() && !peek()->isOp("#")) inner += t[i++].text;
            if (!peek()) bad(text, QStringLiteral("a date is not closed by #"));
            ++i;
            // A failed conversion is raised again through bad, so it carries the same error number
            // as the syntax errors.
            try {
                return core::Variant(core::CDate(core::Variant(inner.trimmed())));
            } catch (const core::Error&) {
                bad(text, QStringLiteral("not a date: %1").arg(inner));
            }
        }
        bad(text, QStringLiteral("unexpected %1").arg(v->text));
    }
    core::Variant numberOf(const QString& s, bool negative)
    {
        bool ok = false;
        // Whole numbers up to 2147483647 become a Long; 3000000000, like 2.5 or 1e3, falls through
        // to Double. The sign is applied after the check, so -2147483648 is a Double too.
        if (!s.contains('.') && !s.contains('e') && !s.contains('E')) {
            const qlonglong n = s.toLongLong(&ok);
            if (ok && n <= INT32_MAX) return core::Variant::lng(int32_t(negative ? -n : n));
        }
        const double d = s.toDouble(&ok);
        if (!ok) bad(text, QStringLiteral("not a number: %1").arg(s));
        return core::Variant(negative ? -d : d);
    }
};

// -2, -1, 0, 1: the comparison of a value with a literal, converted to the value's kind;
// nullopt when they cannot be compared (Null, or a literal of another kind).
std::optional<int> compareTo(const core::Variant& v, const core::Variant& lit)
{
    using core::VarType;
    // The field's kind decides, not the literal's: a text field holding 9 against the number 10
    // compares "9" with "10" as text, and so is not less. A literal that fails to convert gives no
    // answer instead of an error.
    try {
        switch (v.type()) {
        case VarType::String: return compareText(v.asString(), core::CStr(lit));
        case VarType::Boolean: {
            const bool b = core::CBool(lit);
            return int(v.asBool()) - int(b);
        }
        case VarType::Date: {
            const auto a = v.asDate(), b = core::CDate(lit);
            return a < b ? -1 : (a == b ? 0 : 1);
        }
        case VarType::Currency: {
            const auto a = v.asCurrency(), b = core::CCur(lit);
            return a < b ? -1 : (a == b ? 0 : 1);
        }
        case VarType::Byte:
        case VarType::Integer:
        case VarType::Long:
        case VarType::Single:
        case VarType::Double: {
            const double a = core::CDbl(v), b = core::CDbl(lit);
            return a < b ? -1 : (a == b ? 0 : 1);
        }
        default: return std::nullopt;
        }
    } catch (const core::Error&) {
        return std::nullopt;
    }
}

// There is no third truth value: an ordinary comparison with a Null field is false, so NOT around
// it is true.
bool evaluate(const Criteria::Node& n, const std::function<core::Variant(int)>& valueOf)
{
    switch (n.kind) {
    case Criteria::Node::And: return evaluate(*n.left, valueOf) && evaluate(*n.right, valueOf);
    case Criteria::Node::Or: return evaluate(*n.left, valueOf) || evaluate(*n.right, valueOf);
    case Criteria::Node::Not: return !evaluate(*n.left, valueOf);
    case Criteria::Node::Compare: break;
    }
    const core::Variant v = valueOf(n.field);
    const bool isNull = v.isNull() || v.isEmpty();
    if (n.op == QLatin1String("IS")) return isNull;
    if (n.op == QLatin1String("ISNOT")) return !isNull;
    // "= Null" behaves as IS NULL and "<> Null" as IS NOT NULL; other operators with Null match
    // nothing. This must come before the LIKE test, whose pattern was not compiled for a Null
    // literal.
    if (n.literal.isNull()) return n.op == QLatin1String("=") ? isNull : (n.op == QLatin1String("<>") && !isNull);
    if (isNull) return false;
    if (n.op == QLatin1String("LIKE")) return v.isText() ? n.like.matches(v.asString()) : n.like.matches(core::CStr(v));
    const std::optional<int> c = compareTo(v, n.literal);
    // Even <> is false here: a value and a literal that cannot be compared do not count as
    // different.
    if (!c) return false;
    if (n.op == QLatin1String("=")) return *c == 0;
    if (n.op == QLatin1String("<>")) return *c != 0;
    if (n.op == QLatin1String("<")) return *c < 0;
    if (n.op == QLatin1String(">")) return *c > 0;
    if (n.op == QLatin1String("<=")) return *c <= 0;
    // Only >= can be left, since comparison() rejects operators outside its list.
    return *c >= 0;
}

}  // namespace

Criteria Criteria::parse(const QString& text, const std::function<int(const QString&)>& fieldIndex)
{
    Criteria c;
    // A blank text leaves root_ empty, and matches then accepts every row.
    if (text.trimmed().isEmpty()) return c;
    QList<Token> all;
    try {
        all = sql::tokenize(text);
    } catch (const core::Error& e) {
        bad(text, e.description());
    }
    Parser p{{}, 0, text, fieldIndex};
    for (const Token& t : all)
        if (t.significant()) p.t.append(t);
    c.root_ = p.orExpr();
    // orExpr stops at the first token it cannot use; without this test "id = 5 name" would pass as
    // "id = 5" and the rest would be ignored.
    if (p.i != p.t.size()) bad(text, QStringLiteral("unexpected %1").arg(p.t[p.i].text));
    return c;
}

bool Criteria::matches(const std::function<core::Variant(int)>& valueOf) const
{
    return !root_ || evaluate(*root_, valueOf);
}

}  // namespace db
