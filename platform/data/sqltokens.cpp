// Splits SQL text into tokens, keeping every character so that joining the tokens
// gives the text back unchanged.
#include "sqltokens.h"
#include "core/error.h"

namespace db::sql {

// Cutting one character off each end is sound because tokenize() refuses a string or name without
// its closing quote. The token 'it''s' gives it's; other kinds give their text unchanged.
QString Token::value() const
{
    if (kind == Tok::String) {
        QString inner = text.mid(1, text.size() - 2);
        return inner.replace(QLatin1String("''"), QLatin1String("'"));
    }
    if (kind == Tok::QuotedName) {
        QChar open = text.front();
        QString inner = text.mid(1, text.size() - 2);
        if (open == '"') return inner.replace(QLatin1String("\"\""), QLatin1String("\""));
        if (open == '`') return inner.replace(QLatin1String("``"), QLatin1String("`"));
        // A bracketed name has no escape to undo, since tokenize() ends it at the first closing
        // bracket.
        return inner;
    }
    return text;
}

bool Token::isWord(const char* w) const
{
    // A quoted name has another kind, so [Select] never matches the keyword.
    return kind == Tok::Word && text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

bool Token::isComparison() const
{
    static const char* ops[] = {"=", "==", "<>", "!=", "<", ">", "<=", ">="};
    for (const char* op : ops)
        if (isOp(op)) return true;
    return false;
}

static bool isWordStart(QChar c) { return c.isLetter() || c == '_' || c.unicode() > 127; }
static bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$' || c.unicode() > 127; }

// Does not return, so tokenize() can use the index it has just tested.
static void unterminated(const char* what)
{
    throw core::Error(core::err::EngineRefused,
                      QStringLiteral("Syntax error in query: unterminated %1.").arg(QLatin1String(what)));
}

// Each pass consumes at least one character and stores exactly the stretch from start to i, so the
// tokens cover the input without gap or overlap. Branch order matters: comments are tested before
// the operators - and /, and a point before a digit is tested before Dot.
QList<Token> tokenize(const QString& s)
{
    QList<Token> out;
    const int n = s.size();
    int i = 0;
    while (i < n) {
        const int start = i;
        const QChar c = s[i];
        Tok kind;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace()) ++i;
            kind = Tok::Space;
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n') ++i;
            // The line break stays outside the comment and begins the next Space token.
            kind = Tok::Comment;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            int end = s.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) unterminated("comment");
            i = end + 2;
            kind = Tok::Comment;
        } else if (c == '\'' || c == '"' || c == '`') {
            // A doubled quote inside stands for one quote.
            ++i;
            for (;;) {
                if (i >= n) unterminated(c == '\'' ? "string" : "name");
                if (s[i] == c) {
                    // Both quotes stay in the token's text; value() folds them. In '''' the pair
                    // at 1 and 2 is skipped, and the quote at 3 closes the string.
                    if (i + 1 < n && s[i + 1] == c) { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            kind = c == '\'' ? Tok::String : Tok::QuotedName;
        } else if (c == '[') {
            int end = s.indexOf(']', i + 1);
            if (end < 0) unterminated("name");
            i = end + 1;
            kind = Tok::QuotedName;
        } else if (c.isDigit() || (c == '.' && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && (s[i].isDigit() || s[i] == '.')) ++i;
            // The exponent is taken only when a digit follows: 1e-3 is one number, while 2e gives
            // the number 2 and the word e.
            if (i < n && (s[i] == 'e' || s[i] == 'E')) {
                int j = i + 1;
                if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit()) ++i;
                }
            }
            kind = Tok::Number;
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(s[i])) ++i;
            kind = Tok::Word;
        } else if (c == '?') {
            ++i;
            while (i < n && s[i].isDigit()) ++i;
            kind = Tok::Param;
        } else if (c == '(') { ++i; kind = Tok::LParen; }
        else if (c == ')') { ++i; kind = Tok::RParen; }
        else if (c == ',') { ++i; kind = Tok::Comma; }
        else if (c == '.') { ++i; kind = Tok::Dot; }
        else if (c == ';') { ++i; kind = Tok::Semicolon; }
        else {
            // Without this list <= would split into < and =, and isComparison() would miss it. A
            // character no other branch takes becomes a one-character operator instead of an
            // error.
            static const char* two[] = {"<>", "<=", ">=", "==", "!=", "||", "<<", ">>"};
            kind = Tok::Op;
            i += 1;
            for (const char* t : two)
                if (s.mid(start, 2) == QLatin1String(t)) { i = start + 2; break; }
        }
        out.append(Token{kind, s.mid(start, i - start)});
    }
    return out;
}

QString join(const QList<Token>& tokens)
{
    QString out;
    for (const Token& t : tokens) out += t.text;
    return out;
}

// Tokenizing the result and calling value() gives the name back.
QString quoteName(const QString& name)
{
    QString inner = name;
    inner.replace('"', QLatin1String("\"\""));
    return '"' + inner + '"';
}

QString quoteText(const QString& text)
{
    QString inner = text;
    inner.replace('\'', QLatin1String("''"));
    return '\'' + inner + '\'';
}

}  // namespace db::sql
