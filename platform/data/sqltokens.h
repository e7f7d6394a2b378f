// A tokenizer for SQL text as the program writes it: string literals, bracketed and
// quoted names, numbers, comments, parameters and operators. The dialect rewriter and
// the filter parser work on its tokens, so nothing inside a literal is ever read as SQL.
#pragma once
#include <QList>
#include <QString>

namespace db::sql {

enum class Tok { Space, Comment, Word, QuotedName, String, Number, Param, Op, LParen, RParen, Comma, Dot, Semicolon };

struct Token {
    Tok kind;
    QString text;      // exactly as written
    QString value() const;                 // a string's or a quoted name's content, unquoted
    bool isWord(const char* w) const;      // a bare word, compared without letter case
    bool isOp(const char* op) const { return kind == Tok::Op && text == QLatin1String(op); }
    bool isComparison() const;             // = == <> != < > <= >=
    bool significant() const { return kind != Tok::Space && kind != Tok::Comment; }
};

// Raises an Error for an unterminated string, name or comment.
QList<Token> tokenize(const QString& text);
QString join(const QList<Token>& tokens);
QString quoteName(const QString& name);    // "name" with inner quotes doubled
QString quoteText(const QString& text);    // 'text' with inner quotes doubled

}  // namespace db::sql
