// Token-level translation of the program's SQL dialect into SQLite's, pass by pass.
#include "jetsql.h"
#include "jetsql_dates.h"
#include "sqlfunctions.h"
#include "sqltokens.h"
#include "storage.h"
#include "core/error.h"
#include <QDate>
#include <QRegularExpression>
#include <optional>

namespace db::sql {

namespace {

// Starts after i, so -1 finds the first significant token of the statement. The answer is -1 when
// nothing follows; passed back in, that would start again from the front.
int nextSignificant(const QList<Token>& t, int i)
{
    for (++i; i < t.size(); ++i)
        if (t[i].significant()) return i;
    return -1;
}

// The mirror of nextSignificant: i itself is skipped, and a start of 0 or -1 gives -1.
int prevSignificant(const QList<Token>& t, int i)
{
    for (--i; i >= 0; --i)
        if (t[i].significant()) return i;
    return -1;
}

bool isName(const Token& t) { return t.kind == Tok::Word || t.kind == Tok::QuotedName; }

// Blanks out a token, keeping the positions of the others.
void drop(Token& tok) { tok = Token{Tok::Space, QString()}; }

// Where the operands of "&" end: the old engine joins after arithmetic and before
// comparisons and the logical words.
bool endsOperand(const Token& t)
{
    static const char* words[] = {"and", "or", "not", "as", "from", "where", "between", "like", "is", "in",
                                  "select", "distinct", "all", "when", "then", "else", "end", "case", "on",
                                  "by", "having", "order", "group", "asc", "desc", "set", "values", "into",
                                  "union", "intersect", "except", "limit", "escape", "join", "exists", "collate"};
    if (t.kind == Tok::Comma || t.kind == Tok::Semicolon || t.kind == Tok::LParen || t.kind == Tok::RParen
        || t.isComparison())
        return true;
    // Past the punctuation, a quoted name such as [order] belongs to the operand; the words below
    // count when they stand bare.
    if (t.kind != Tok::Word) return false;
    for (const char* w : words)
        if (t.isWord(w)) return true;
    return false;
}

// Gives each parenthesis the position of its partner, in both directions, and -1 to every other
// token and to a parenthesis without a partner. "( ( ) )" at 0 to 3 gives 3, 2, 1, 0. The
// positions go stale once a token is inserted or removed, so a pass that changes the count needs a
// fresh list.
QList<int> matchParens(const QList<Token>& t)
{
    QList<int> match(t.size(), -1);
    QList<int> open;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].kind == Tok::LParen) open.append(i);
        else if (t[i].kind == Tok::RParen && !open.isEmpty()) {
            match[i] = open.last();
            match[open.takeLast()] = i;
        }
    }
    return match;
}

// Reads "10:30", "10:30:15" or "1:05 pm"; missing seconds are 0. The outputs may already be
// overwritten when the answer is false.
bool parseTime(const QString& s, int& h, int& m, int& sec)
{
    static const QRegularExpression rx(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?$"));
    const auto mt = rx.match(s);
    if (!mt.hasMatch()) return false;
    h = mt.captured(1).toInt();
    m = mt.captured(2).toInt();
    sec = mt.captured(3).isEmpty() ? 0 : mt.captured(3).toInt();
    const QString ampm = mt.captured(4).toLower();
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12) return false;
        // The remainder turns hour 12 into 0 before the half day is added: 12:30 am is 0:30, 12:30
        // pm is 12:30 and 1:05 pm is 13:05.
        h = h % 12 + (ampm == QLatin1String("pm") ? 12 : 0);
    }
    // The pattern checks the count of digits, not their range, so 24:00 or 10:75 gets as far as
    // here and is turned down.
    return h < 24 && m < 60 && sec < 60;
}

// The text between two "#": a date as the old engine wrote it in SQL, year first
// (2024-01-31, 2024/01/31) or month first (1/31/2024), with an optional time.
std::optional<QString> dateLiteral(const QString& inner)
{
    static const QRegularExpression yearFirst(QStringLiteral("^(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})(?:[ T]+(.+))?$"));
    static const QRegularExpression monthFirst(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(.+))?$"));
    const QString s = inner.trimmed();
    int y, mo, d;
    QString time;
    if (const auto m = yearFirst.match(s); m.hasMatch()) {
        y = m.captured(1).toInt(); mo = m.captured(2).toInt(); d = m.captured(3).toInt(); time = m.captured(4);
    } else if (const auto m2 = monthFirst.match(s); m2.hasMatch()) {
        mo = m2.captured(1).toInt(); d = m2.captured(2).toInt(); y = m2.captured(3).toInt(); time = m2.captured(4);
    } else {
        return std::nullopt;
    }
    // The order of the parts is fixed by the pattern and not guessed from their values: 31/1/2024
    // is read as month 31 and fails here instead of being taken as 31 January.
    if (!QDate(y, mo, d).isValid()) return std::nullopt;
    int h = 0, mi = 0, se = 0;
    // A time that cannot be read rejects the whole literal; dropping it would silently change the
    // moment that is compared.
    if (!time.isEmpty() && !parseTime(time.trimmed(), h, mi, se)) return std::nullopt;
    return QString::fromLatin1(store::canonicalDate(core::DateTime::fromParts(y, mo, d, h, mi, se)));
}

[[noreturn]] void refuse(const QString& why)
{
    throw core::Error(core::err::EngineRefused, QStringLiteral("Syntax error in query: %1").arg(why));
}

// Double-quoted strings and #dates#; outside DDL, where a quoted name stays a name.
void translateLiterals(QList<Token>& t, bool ddl)
{
    for (int i = 0; i < t.size(); ++i) {
        Token& tok = t[i];
        // Bracketed names have the same token kind, so the opening character tells a double-quoted
        // string from a [name], which stays a name.
        if (!ddl && tok.kind == Tok::QuotedName && tok.text.startsWith('"')) {
            tok = Token{Tok::String, quoteText(tok.value())};
        } else if (tok.isOp("#")) {
            // The date between the signs may be spread over several tokens. The search stops at a
            // semicolon, so an unclosed # is refused and not paired with one further on.
            int j = i + 1;
            while (j < t.size() && !t[j].isOp("#") && t[j].kind != Tok::Semicolon) ++j;
            if (j >= t.size() || !t[j].isOp("#")) refuse(QStringLiteral("a date is not closed by #."));
            QList<Token> inner = t.mid(i + 1, j - i - 1);
            const auto date = dateLiteral(join(inner));
            if (!date) refuse(QStringLiteral("'#%1#' is not a date.").arg(join(inner)));
            tok = Token{Tok::String, quoteText(*date)};
            // The first token now holds the whole string and the others are blanked in place. The
            // list keeps its length, so j is still right and the loop goes on after the closing
            // sign.
            for (int k = i + 1; k <= j; ++k) drop(t[k]);
            i = j;
        }
    }
}

// Outside definitions the pass of mixed kinds writes true and false, by their place.
void translateWords(QList<Token>& t, bool ddl)
{
    for (int i = 0; i < t.size(); ++i) {
        Token& tok = t[i];
        if (tok.kind != Tok::Word) continue;
        const int next = nextSignificant(t, i);
        const int prev = prevSignificant(t, i);
        const bool qualified = (prev >= 0 && t[prev].kind == Tok::Dot);
        if (tok.isWord("group")) {
            // GROUP is a reserved word in SQLite, so as a column name, also after a table name and
            // a dot, it has to be quoted to parse.
            if (next < 0 || !t[next].isWord("by")) tok = Token{Tok::QuotedName, QStringLiteral("[group]")};
        } else if ((tok.isWord("left") || tok.isWord("right")) && next >= 0 && t[next].kind == Tok::LParen) {
            // Words of SQLite's joins; as calls, the old engine's text functions.
            tok = Token{Tok::QuotedName, quoteName(tok.text.toLower())};
        } else if (tok.isWord("distinctrow") && prev >= 0 && t[prev].isWord("select")) {
            // Has to be gone before joinAmpersands runs: the word does not end an operand there
            // and would be drawn into a join in the first item.
            drop(tok);
        } else if (ddl && (tok.isWord("true") || tok.isWord("false")) && !qualified
                   && !(next >= 0 && (t[next].kind == Tok::Dot || t[next].kind == Tok::LParen))) {
            // In a definition, DEFAULT true becomes DEFAULT 1. A word next to a dot or before a
            // parenthesis is a name or a call and is left as it is.
            tok = Token{Tok::Number, tok.isWord("true") ? QStringLiteral("1") : QStringLiteral("0")};
        }
    }
}

// Every run "a & b & c" of t[lo, hi) becomes jet_concat(a, b, c); parentheses first.
QList<Token> joinAmpersands(const QList<Token>& t, int lo, int hi, const QList<int>& match)
{
    // "run" gathers the tokens since the last delimiter and "out" holds what is finished. Whether
    // the run is a join is known only at its end, so nothing is written before flush. In a + b & c
    // = 5 the run up to "=" becomes jet_concat(a + b, c), and "= 5" follows it.
    QList<Token> out, run;
    bool joined = false;
    const auto flush = [&] {
        if (!joined) {
            out += run;
        } else {
            // Blanks at both ends of the run are moved outside the call, so the words around it
            // stay apart.
            int a = 0, b = int(run.size());
            while (a < b && !run[a].significant()) out.append(run[a++]);
            QList<Token> tail;
            while (b > a && !run[b - 1].significant()) tail.prepend(run[--b]);
            out.append(Token{Tok::Word, QLatin1String(concatFunction())});
            out.append(Token{Tok::LParen, QStringLiteral("(")});
            // Any "&" still in the run belongs to this level, since the recursion has already
            // turned those inside parentheses into commas of their own calls.
            for (int k = a; k < b; ++k)
                out.append(run[k].isOp("&") ? Token{Tok::Comma, QStringLiteral(",")} : run[k]);
            out.append(Token{Tok::RParen, QStringLiteral(")")});
            out += tail;
        }
        run.clear();
        joined = false;
    };
    for (int i = lo; i < hi; ++i) {
        const Token& tok = t[i];
        // A closed group goes into the run as part of one operand, its inside translated first: (a
        // & b) & c becomes jet_concat((jet_concat(a, b)), c). An opening parenthesis without a
        // partner in this range falls through and ends the operand.
        if (tok.kind == Tok::LParen && match[i] > i && match[i] < hi) {
            run.append(tok);
            run += joinAmpersands(t, i + 1, match[i], match);
            run.append(t[match[i]]);
            i = match[i];
        } else if (tok.isOp("&")) {
            joined = true;
            run.append(tok);
        } else if (endsOperand(tok)) {
            flush();
            out.append(tok);
        } else {
            run.append(tok);
        }
    }
    // The last run has no delimiter behind it and would be lost without this call.
    flush();
    return out;
}

// A bound compared with a join (a parameter or a string) is read as the join's result
// is: a plain whole number as the number.
void readBoundsOfJoins(QList<Token>& t)
{
    // Taken once for the whole pass: wrap replaces tokens one for one, so the positions hold to
    // the end.
    const QList<int> match = matchParens(t);
    const auto wrap = [&](int i) {
        // A parameter stays one, so that it is still numbered where the statement is copied.
        if (i >= 0 && (t[i].kind == Tok::Param || t[i].kind == Tok::String))
            t[i] = Token{t[i].kind == Tok::Param ? Tok::Param : Tok::Word, QLatin1String(keyFunction()) + '(' + t[i].text + ')'};
    };
    for (int w = 0; w < t.size(); ++w) {
        if (!(t[w].kind == Tok::Word && t[w].text == QLatin1String(concatFunction()))) continue;
        const int open = nextSignificant(t, w);
        if (open < 0 || t[open].kind != Tok::LParen || match[open] < 0) continue;
        int s = w, e = match[open];
        // Steps outwards while the parentheses enclose just what was found so far, so that ((a &
        // b)) = ? is seen as a comparison with the join too.
        for (;;) {
            const int l = prevSignificant(t, s), r = nextSignificant(t, e);
            if (l < 0 || r < 0 || t[l].kind != Tok::LParen || match[l] != r) break;
            s = l;
            e = r;
        }
        int n = nextSignificant(t, e);
        // Lets NOT BETWEEN reach the same branch as BETWEEN.
        if (n >= 0 && t[n].isWord("not")) n = nextSignificant(t, n);
        if (n >= 0 && t[n].isComparison()) {
            wrap(nextSignificant(t, n));
        } else if (n >= 0 && t[n].isWord("between")) {
            // Both bounds are read alike. The upper one is looked for right after a lower bound of
            // one token; where something other than AND follows, it is left as written.
            const int low = nextSignificant(t, n);
            const int andAt = nextSignificant(t, low);
            wrap(low);
            if (andAt >= 0 && t[andAt].isWord("and")) wrap(nextSignificant(t, andAt));
        }
        // The join may also stand on the right, as in ? = a & b, so the token before the
        // comparison is treated the same way.
        const int p = prevSignificant(t, s);
        if (p >= 0 && t[p].isComparison()) wrap(prevSignificant(t, p));
    }
}

// A select-list item that is one join is returned as the text the old engine gave (its
// comparisons inside the statement keep reading a whole number as a number).
void showJoinAsText(QList<Token>& t, const QList<int>& match, int first, int last)
{
    // Peels off parentheses that enclose the whole item. In (a & b) + 1 the first one closes
    // before the end, so nothing is peeled and the item is left alone.
    int s = first, e = last;
    while (s >= 0 && e >= 0 && s < e && t[s].kind == Tok::LParen && match[s] == e) {
        s = nextSignificant(t, s);
        e = prevSignificant(t, e);
    }
    if (s < 0 || !(t[s].kind == Tok::Word && t[s].text == QLatin1String(concatFunction()))) return;
    const int open = nextSignificant(t, s);
    // The call must reach to the end of the item; a join followed by more is part of a larger
    // expression and gets no CAST.
    if (open < 0 || t[open].kind != Tok::LParen || match[open] != e) return;
    // The text is added to existing tokens instead of inserting new ones, because the caller goes
    // on using positions in this list for the next items and for FROM.
    t[first].text.prepend(QStringLiteral("CAST("));
    t[last].text.append(QStringLiteral(" AS TEXT)"));
}

// The significant tokens of t[lo, hi), split at the commas of their own level.
QList<QList<int>> itemsOf(const QList<Token>& t, int lo, int hi)
{
    // Begins with one empty item, so an empty range gives one empty item and not none; orderTerms
    // relies on this to notice a missing term. Commas inside parentheses do not split: a, f(b, c)
    // is two items.
    QList<QList<int>> items(1);
    int depth = 0;
    for (int k = lo; k < hi; ++k) {
        if (!t[k].significant()) continue;
        if (t[k].kind == Tok::LParen) ++depth;
        else if (t[k].kind == Tok::RParen) --depth;
        if (depth == 0 && t[k].kind == Tok::Comma) { items.append(QList<int>()); continue; }
        items.last().append(k);
    }
    return items;
}

// Copies of the tokens t[at...], a blank before each.
QList<Token> tokensAt(const QList<Token>& t, const QList<int>& at)
{
    QList<Token> out;
    for (int k : at) {
        // The positions come from itemsOf, which leaves blanks out, so words would run together
        // without one here. The COLLATE token from collateOrder brings its own.
        if (!t[k].text.startsWith(' ')) out.append(Token{Tok::Space, QStringLiteral(" ")});
        out.append(t[k]);
    }
    return out;
}

// Kept apart because translateTop uses the expression alone, as a column and in a comparison,
// where ASC or DESC would not parse.
struct OrderTerm {
    QList<Token> expression;
    QList<Token> direction;   // ASC, DESC or nothing
};

// The terms of an ORDER BY in t[by + 1, end), each a select-list item's expression where
// it names the item by its alias or its place, as SQLite reads it.
QList<OrderTerm> orderTerms(const QList<Token>& t, int by, int end, const QList<QList<int>>& list)
{
    // Aliases and places must be resolved because translateTop puts the terms into SELECTs with
    // other lists, where they would mean something else or nothing. With the list a, b + 1 AS c,
    // both ORDER BY 2 and ORDER BY c yield b + 1.
    QList<OrderTerm> out;
    for (QList<int> term : itemsOf(t, by + 1, end)) {
        if (term.isEmpty()) refuse(QStringLiteral("ORDER BY lacks a term."));
        QList<int> direction;
        if (t[term.last()].isWord("asc") || t[term.last()].isWord("desc")) direction.append(term.takeLast());
        QList<int> expression = term;
        if (term.size() == 1) {
            const Token& only = t[term[0]];
            bool number = false;
            // A number that is not whole, such as 1.5, leaves "number" false and stays an
            // expression.
            const int place = only.kind == Tok::Number ? only.text.toInt(&number) : 0;
            bool found = false;
            for (int i = 0; i < list.size() && !found; ++i) {
                const QList<int>& item = list[i];
                const int n = int(item.size());
                const bool aliased = n >= 3 && t[item[n - 2]].isWord("as");
                const bool named = aliased && isName(only) && t[item[n - 1]].value().compare(only.value(), Qt::CaseInsensitive) == 0;
                // Places count from 1, the list from 0. The first item that fits wins, since the
                // loop stops once one is found.
                if (!(number && place == i + 1) && !named) continue;
                // A lone * has no expression of its own that could be copied into the tie
                // comparison.
                if (n == 1 && t[item[0]].isOp("*")) refuse(QStringLiteral("ORDER BY names the place of *."));
                expression = aliased ? item.mid(0, n - 2) : item;
                found = true;
            }
            if (number && !found) refuse(QStringLiteral("ORDER BY %1 names no column.").arg(only.text));
        }
        out.append({tokensAt(t, expression), tokensAt(t, direction)});
    }
    return out;
}

// SELECT TOP n ... keeps, as the old engine did, every row tied with the n-th in its
// order: LIMIT n and the number of the rows after the n-th whose order terms are those
// of the n-th, counted by copies of the SELECT's FROM ... part (its parameters numbered,
// so that the copies bind the same values). Without an order, the first n rows: LIMIT n.
// Runs after the order has its collation, which the tie then compares with.
void translateTop(QList<Token>& t)
{
    // Goes from the back so that a nested SELECT is finished before the one around it, whose
    // copies then contain it already translated. Insertions happen behind i and leave the
    // positions still to be visited unchanged.
    for (int i = t.size() - 1; i >= 0; --i) {
        if (!t[i].isWord("select")) continue;
        int top = nextSignificant(t, i);
        bool distinct = false;
        if (top >= 0 && (t[top].isWord("distinct") || t[top].isWord("all"))) {
            distinct = t[top].isWord("distinct");
            top = nextSignificant(t, top);
        }
        if (top < 0 || !t[top].isWord("top")) continue;
        const int count = nextSignificant(t, top);
        if (count < 0 || t[count].kind != Tok::Number) refuse(QStringLiteral("TOP takes a number."));
        const int after = nextSignificant(t, count);
        if (after >= 0 && t[after].isWord("percent")) refuse(QStringLiteral("TOP n PERCENT is not supported."));
        bool whole = false;
        const int n = t[count].text.toInt(&whole);
        if (!whole || n < 0) refuse(QStringLiteral("TOP takes a whole number."));
        drop(t[top]);
        drop(t[count]);
        // Finds where this SELECT ends: at the parenthesis that closes around it, at a semicolon
        // or at the end of the statement. The depth is compared before it is lowered, so a ")" met
        // at depth 0 is the one that opened before this SELECT. FROM and ORDER BY of nested
        // queries lie deeper and are passed over.
        int depth = 0, end = t.size(), from = -1, order = -1;
        bool compound = false;
        for (int k = i + 1; k < t.size(); ++k) {
            if (t[k].kind == Tok::LParen) ++depth;
            else if (t[k].kind == Tok::RParen && depth-- == 0) { end = k; break; }
            else if (t[k].kind == Tok::Semicolon && depth == 0) { end = k; break; }
            else if (depth == 0 && t[k].kind == Tok::Word) {
                if (from < 0 && t[k].isWord("from")) from = k;
                const int by = nextSignificant(t, k);
                if (t[k].isWord("order") && by >= 0 && t[by].isWord("by")) order = k;
                if (t[k].isWord("union") || t[k].isWord("intersect") || t[k].isWord("except")) compound = true;
            }
        }
        // TOP 0 takes this way even with an order: it has no last row to tie with, and the offset
        // n - 1 below would be -1.
        if (order < 0 || n == 0) {
            t.insert(end, Token{Tok::Word, QStringLiteral(" LIMIT %1").arg(n)});
            continue;
        }
        if (distinct)
            refuse(QStringLiteral("TOP with DISTINCT and ORDER BY is not supported: which rows tie with the last is not known."));
        // The copies are cut from FROM up to ORDER BY, which in a UNION would take in the other
        // SELECTs as well.
        if (compound) refuse(QStringLiteral("TOP with ORDER BY is not supported in a UNION."));
        // Must come before any token is copied, because SQLite counts every bare ? as a further
        // parameter.
        numberParameters(t);
        const int listEnd = from >= 0 ? from : order;
        const QList<OrderTerm> terms = orderTerms(t, nextSignificant(t, order), end, itemsOf(t, count + 1, listEnd));
        // The rows in order from the given offset: the FROM ... part, ORDER BY, LIMIT.
        const auto rows = [&](const QString& limit) {
            // Without a FROM, listEnd equals order and the copied part is empty.
            QList<Token> out = {Token{Tok::Space, QStringLiteral(" ")}};
            out += t.mid(listEnd, order - listEnd);
            out += tokenize(QStringLiteral("ORDER BY"));
            for (int k = 0; k < terms.size(); ++k) {
                if (k > 0) out.append(Token{Tok::Comma, QStringLiteral(",")});
                out += terms[k].expression + terms[k].direction;
            }
            return out + tokenize(limit);
        };
        // Example: TOP 2 ordered by a, over the values 1, 2, 2, 3. The rows after the second are 2
        // and 3, the second row has 2, so one of them ties and the limit becomes 2 + 1, giving 1,
        // 2, 2.
        QList<Token> limit = tokenize(QStringLiteral(" LIMIT %1 + (SELECT count(*) FROM (SELECT ").arg(n));
        for (int k = 0; k < terms.size(); ++k) {
            if (k > 0) limit.append(Token{Tok::Comma, QStringLiteral(",")});
            limit += terms[k].expression + tokenize(QStringLiteral(" AS __tie%1").arg(k));
        }
        // In SQLite an OFFSET needs a LIMIT before it, and -1 means no limit. With n rows or fewer
        // nothing is left after the offset, the count is 0 and the limit stays n.
        limit += rows(QStringLiteral(" LIMIT -1 OFFSET %1) WHERE ").arg(n));
        for (int k = 0; k < terms.size(); ++k) {
            // IS and not "=", so that two rows whose order term is Null count as tied. All terms
            // must agree for a row to be a tie.
            limit += tokenize(QStringLiteral("%1__tie%2 IS (SELECT ").arg(k > 0 ? QStringLiteral(" AND ") : QString()).arg(k));
            limit += terms[k].expression + rows(QStringLiteral(" LIMIT 1 OFFSET %1)").arg(n - 1));
        }
        limit += tokenize(QStringLiteral(")"));
        // Inserting from the last token to the first at one fixed place leaves them in their right
        // order.
        for (int k = limit.size() - 1; k >= 0; --k) t.insert(end, limit[k]);
    }
}

// ORDER BY a text column sorts in the Arabic-aware order without letter case.
void collateOrder(QList<Token>& t, const Catalog& c)
{
    QList<int> after;   // insert the collation after these tokens
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].isWord("order")) continue;
        const int by = nextSignificant(t, i);
        if (by < 0 || !t[by].isWord("by")) continue;
        QList<int> term;
        int depth = 0;
        const auto endTerm = [&] {
            // The direction is taken off first, as COLLATE has to stand before it: name DESC
            // becomes name COLLATE ARABIC_NOCASE DESC.
            if (!term.isEmpty() && (t[term.last()].isWord("asc") || t[term.last()].isWord("desc"))) term.removeLast();
            const int n = term.size();
            // A column or table.column can be looked up in the catalogue; a term of any other
            // shape keeps the order SQLite gives it.
            const bool plain = (n == 1 && isName(t[term[0]]))
                               || (n == 3 && isName(t[term[0]]) && t[term[1]].kind == Tok::Dot && isName(t[term[2]]));
            if (plain && c.texts.contains(t[term.last()].value().toLower())) after.append(term.last());
            term.clear();
        };
        int k = by + 1;
        for (; k < t.size(); ++k) {
            const Token& tok = t[k];
            if (!tok.significant()) continue;
            if (tok.kind == Tok::LParen) ++depth;
            if (tok.kind == Tok::RParen && depth-- == 0) break;
            if (depth == 0 && (tok.kind == Tok::Semicolon || tok.isWord("limit") || tok.isWord("union")
                               || tok.isWord("intersect") || tok.isWord("except") || tok.isWord("offset")))
                break;
            if (depth == 0 && tok.kind == Tok::Comma) { endTerm(); continue; }
            term.append(k);
        }
        // The last term is ended by the end of the list and not by a comma.
        endTerm();
        i = k - 1;
    }
    // The positions were gathered from front to back, so inserting from the back keeps those still
    // waiting correct.
    for (int k = after.size() - 1; k >= 0; --k)
        t.insert(after[k] + 1, Token{Tok::Word, QStringLiteral(" COLLATE ") + QLatin1String(textCollation())});
}

bool isClauseWord(const Token& t)
{
    static const char* words[] = {"where", "group", "order", "having", "limit", "union",
                                  "intersect", "except", "window"};
    for (const char* w : words)
        if (t.isWord(w)) return true;
    return false;
}

// Looks at the word alone; the caller also asks for a parenthesis after it, so that a column
// called count is not taken for a call.
bool isAggregate(const Token& t)
{
    static const char* words[] = {"count", "sum", "max", "min", "avg", "total", "group_concat"};
    for (const char* w : words)
        if (t.isWord(w)) return true;
    return false;
}

}  // namespace

// The passes build on each other: literals become strings before readBoundsOfJoins looks for
// strings, and joins become calls before it looks for those calls. A statement that a pass refuses
// leaves as a core::Error, with no partial result.
Statement rewrite(const QString& jetSql, const Catalog* catalog)
{
    Statement st;
    QList<Token> t = tokenize(jetSql);
    // The passes follow parentheses by recursion; the engine's own limit is far below.
    int depth = 0;
    for (const Token& k : t) {
        // Level 100 still passes and the 101st is refused. The check comes before the first pass,
        // since joinAmpersands goes one call deeper for each level.
        if (k.kind == Tok::LParen && ++depth > 100) refuse(QStringLiteral("the statement nests more than 100 levels deep."));
        if (k.kind == Tok::RParen) --depth;
    }
    const int head = nextSignificant(t, -1);
    const bool ddl = head >= 0 && (t[head].isWord("create") || t[head].isWord("alter") || t[head].isWord("drop"));
    translateLiterals(t, ddl);
    translateWords(t, ddl);
    t = joinAmpersands(t, 0, t.size(), matchParens(t));
    readBoundsOfJoins(t);
    if (!ddl) translateMixedKinds(t, catalog);
    if (catalog) collateOrder(t, *catalog);
    translateTop(t);
    // A closing semicolon ends the one statement; the layer adds clauses after it.
    for (int i = t.size() - 1; i >= 0 && (!t[i].significant() || t[i].kind == Tok::Semicolon); --i)
        if (t[i].kind == Tok::Semicolon) t[i].text.clear();

    // Looked up again because the passes have inserted tokens since head was found.
    const int first = nextSignificant(t, -1);
    st.isSelect = first >= 0 && t[first].isWord("select");
    // For other statements the text is the whole result; the remaining fields keep their empty
    // defaults.
    if (!st.isSelect) {
        st.sql = join(t);
        return st;
    }

    // Walk the top level of the SELECT once, noting where its parts begin.
    depth = 0;
    int fromAt = -1, intoAt = -1, listStart = nextSignificant(t, first);
    bool distinct = false, compound = false, grouped = false, aggregate = false;
    if (listStart >= 0 && (t[listStart].isWord("distinct") || t[listStart].isWord("all"))) {
        distinct = t[listStart].isWord("distinct");
        listStart = nextSignificant(t, listStart);
    }
    for (int i = first + 1; i < t.size(); ++i) {
        const Token& tok = t[i];
        if (tok.kind == Tok::LParen) ++depth;
        else if (tok.kind == Tok::RParen) --depth;
        if (depth != 0 || !tok.significant()) continue;
        // INTO counts as the target clause only before FROM and outside parentheses.
        if (fromAt < 0 && intoAt < 0 && tok.isWord("into")) intoAt = i;
        else if (fromAt < 0 && tok.isWord("from")) fromAt = i;
        else if (tok.isWord("union") || tok.isWord("intersect") || tok.isWord("except")) compound = true;
        else if (tok.isWord("group")) grouped = true;
        if (fromAt < 0 && isAggregate(tok)) {
            int n = nextSignificant(t, i);
            if (n >= 0 && t[n].kind == Tok::LParen) aggregate = true;
        }
    }

    if (intoAt >= 0) {
        const int target = nextSignificant(t, intoAt);
        if (target >= 0 && isName(t[target])) {
            st.intoTable = t[target].value();
            // The tokens are emptied, not removed, so that fromAt, found before, still points at
            // FROM.
            for (int i = intoAt; i <= target; ++i) t[i].text.clear();
        }
    }

    // The select list, item by item.
    const int listEnd = fromAt >= 0 ? fromAt : (intoAt >= 0 ? intoAt : t.size());
    QList<QList<int>> items;
    items.append(QList<int>());
    depth = 0;
    for (int i = listStart; i >= 0 && i < listEnd; ++i) {
        const Token& tok = t[i];
        // The list stops at INTO, whose emptied tokens still have their places in front of FROM.
        if (i >= intoAt && intoAt >= 0) break;
        if (!tok.significant()) continue;
        if (tok.kind == Tok::LParen) ++depth;
        if (tok.kind == Tok::RParen) --depth;
        if (depth == 0 && tok.kind == Tok::Comma) { items.append(QList<int>()); continue; }
        items.last().append(i);
    }
    const QList<int> match = matchParens(t);
    for (const QList<int>& item : items) {
        QString name;
        const int n = item.size();
        // With an alias the expression ends two tokens earlier: in a & b AS c the CAST closes
        // before AS.
        if (n > 0) showJoinAsText(t, match, item.first(), n >= 3 && t[item[n - 2]].isWord("as") ? item[n - 3] : item.last());
        if (n == 1 && t[item[0]].isOp("*")) st.selectStar = true;
        if (n == 1 && isName(t[item[0]])) name = t[item[0]].value();
        else if (n == 3 && isName(t[item[0]]) && t[item[1]].kind == Tok::Dot && isName(t[item[2]]))
            name = t[item[2]].value();
        else if (n >= 3 && t[item[n - 2]].isWord("as") && isName(t[item[n - 1]]))
            name = t[item[n - 1]].value();
        // Every item adds an entry, so that the names line up with the list by place: total,
        // t.total, sum(x) AS s, a + b gives "total", "total", "s" and "".
        st.writtenNames.append(name);
    }

    // FROM one plain table, optionally with an alias.
    if (fromAt >= 0) {
        QList<int> from;
        depth = 0;
        for (int i = fromAt + 1; i < t.size(); ++i) {
            if (!t[i].significant()) continue;
            if (t[i].kind == Tok::LParen) ++depth;
            if (t[i].kind == Tok::RParen) --depth;
            if (depth == 0 && (isClauseWord(t[i]) || t[i].kind == Tok::Semicolon)) break;
            from.append(i);
        }
        const auto joinWord = [](const Token& tk) {
            return tk.isWord("join") || tk.isWord("left") || tk.isWord("inner") || tk.isWord("cross")
                || tk.isWord("natural") || tk.isWord("outer");
        };
        // Accepts "ledger", "ledger l" and "ledger AS l". A comma, a join or a subquery gives
        // another shape, which leaves baseTable empty and so yields no sqlWithRowid either.
        bool plain = false;
        if (from.size() == 1) plain = isName(t[from[0]]);
        else if (from.size() == 2) plain = isName(t[from[0]]) && isName(t[from[1]]) && !joinWord(t[from[1]]);
        else if (from.size() == 3)
            plain = isName(t[from[0]]) && t[from[1]].isWord("as") && isName(t[from[2]]);
        if (plain) st.baseTable = t[from[0]].value();
    }

    st.sql = join(t);
    // With DISTINCT, a UNION, grouping or an aggregate, a result row does not stand for one row of
    // the table, so a rowid would not tell which row to write back. It would also make every row
    // distinct.
    if (!st.baseTable.isEmpty() && !distinct && !compound && !grouped && !aggregate
        && st.intoTable.isEmpty() && fromAt >= 0) {
        // Works on a copy, as st.sql must stay without the hidden column. Placed just before FROM,
        // it becomes the last item: SELECT a FROM t turns into SELECT a , rowid AS __rowid FROM t.
        QList<Token> withRowid = t;
        withRowid.insert(fromAt, Token{Tok::Word, QStringLiteral(", rowid AS %1 ").arg(QLatin1String(rowidColumn()))});
        st.sqlWithRowid = join(withRowid);
    }
    return st;
}

QString tableNameSource(const QString& source)
{
    QList<Token> t;
    try {
        // The source may be anything a caller passes; text that cannot be split into tokens is
        // simply not a table name, so the error is turned into an empty answer.
        t = tokenize(source.trimmed());
    } catch (...) {
        return {};
    }
    // More than one token means a statement or an expression. The word select alone is ruled out,
    // as it would otherwise pass for a name.
    if (t.size() == 1 && isName(t[0]) && !t[0].isWord("select")) return t[0].value();
    return {};
}

}  // namespace db::sql
