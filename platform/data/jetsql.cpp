// Token-level translation of the program's SQL dialect into SQLite's.
#include "jetsql.h"
#include "sqltokens.h"

namespace db::sql {

namespace {

int nextSignificant(const QList<Token>& t, int i)
{
    for (++i; i < t.size(); ++i)
        if (t[i].significant()) return i;
    return -1;
}

int prevSignificant(const QList<Token>& t, int i)
{
    for (--i; i >= 0; --i)
        if (t[i].significant()) return i;
    return -1;
}

bool isName(const Token& t) { return t.kind == Tok::Word || t.kind == Tok::QuotedName; }

void translateWords(QList<Token>& t)
{
    for (int i = 0; i < t.size(); ++i) {
        Token& tok = t[i];
        if (tok.kind == Tok::Op && tok.text == QLatin1String("&")) {
            tok.text = QStringLiteral("||");
            continue;
        }
        if (tok.kind != Tok::Word) continue;
        const int next = nextSignificant(t, i);
        const int prev = prevSignificant(t, i);
        const bool qualified = (prev >= 0 && t[prev].kind == Tok::Dot);
        if (tok.isWord("group")) {
            if (next < 0 || !t[next].isWord("by")) tok = Token{Tok::QuotedName, QStringLiteral("[group]")};
        } else if ((tok.isWord("true") || tok.isWord("false")) && !qualified
                   && !(next >= 0 && (t[next].kind == Tok::Dot || t[next].kind == Tok::LParen))) {
            tok = Token{Tok::Number, tok.isWord("true") ? QStringLiteral("1") : QStringLiteral("0")};
        }
    }
}

bool isClauseWord(const Token& t)
{
    static const char* words[] = {"where", "group", "order", "having", "limit", "union",
                                  "intersect", "except", "window"};
    for (const char* w : words)
        if (t.isWord(w)) return true;
    return false;
}

bool isAggregate(const Token& t)
{
    static const char* words[] = {"count", "sum", "max", "min", "avg", "total", "group_concat"};
    for (const char* w : words)
        if (t.isWord(w)) return true;
    return false;
}

}  // namespace

Statement rewrite(const QString& jetSql)
{
    Statement st;
    QList<Token> t = tokenize(jetSql);
    translateWords(t);
    // A closing semicolon ends the one statement; the layer adds clauses after it.
    for (int i = t.size() - 1; i >= 0 && (!t[i].significant() || t[i].kind == Tok::Semicolon); --i)
        if (t[i].kind == Tok::Semicolon) t[i].text.clear();

    const int first = nextSignificant(t, -1);
    st.isSelect = first >= 0 && t[first].isWord("select");
    if (!st.isSelect) {
        st.sql = join(t);
        return st;
    }

    // Walk the top level of the SELECT once, noting where its parts begin.
    int depth = 0, fromAt = -1, intoAt = -1, listStart = nextSignificant(t, first);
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
        if (i >= intoAt && intoAt >= 0) break;
        if (!tok.significant()) continue;
        if (tok.kind == Tok::LParen) ++depth;
        if (tok.kind == Tok::RParen) --depth;
        if (depth == 0 && tok.kind == Tok::Comma) { items.append(QList<int>()); continue; }
        items.last().append(i);
    }
    for (const QList<int>& item : items) {
        QString name;
        const int n = item.size();
        if (n == 1 && t[item[0]].isOp("*")) st.selectStar = true;
        if (n == 1 && isName(t[item[0]])) name = t[item[0]].value();
        else if (n == 3 && isName(t[item[0]]) && t[item[1]].kind == Tok::Dot && isName(t[item[2]]))
            name = t[item[2]].value();
        else if (n >= 3 && t[item[n - 2]].isWord("as") && isName(t[item[n - 1]]))
            name = t[item[n - 1]].value();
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
        bool plain = false;
        if (from.size() == 1) plain = isName(t[from[0]]);
        else if (from.size() == 2) plain = isName(t[from[0]]) && isName(t[from[1]]) && !joinWord(t[from[1]]);
        else if (from.size() == 3)
            plain = isName(t[from[0]]) && t[from[1]].isWord("as") && isName(t[from[2]]);
        if (plain) st.baseTable = t[from[0]].value();
    }

    st.sql = join(t);
    if (!st.baseTable.isEmpty() && !distinct && !compound && !grouped && !aggregate
        && st.intoTable.isEmpty() && fromAt >= 0) {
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
        t = tokenize(source.trimmed());
    } catch (...) {
        return {};
    }
    if (t.size() == 1 && isName(t[0]) && !t[0].isWord("select")) return t[0].value();
    return {};
}

}  // namespace db::sql
