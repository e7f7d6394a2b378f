// The hostile texts and the fixture's photograph of the file.
#include "hostile_fixture.h"
#include "core/convert.h"
#include "data/recordset.h"
#include "startup/engine_state.h"

namespace hostile {

// Supplies the texts that the hostile tests type into forms and the checks they run on the
// database around each one. A test keeps the result of tables(), drives a form with an entry of
// texts() or numbers(), then hands that snapshot to expectOnly() with the rows it allows to be
// added. The queries run on the shared engine::DbConnection, which must be open by then. Only row
// counts are compared, so a changed cell has to be read back with value() or count().
const std::vector<Hostile>& texts()
{
    // Built on the first call and kept, so the returned reference stays valid. The
    // control-character literal is split after \x01 because the hex escape would otherwise take
    // the following d as a digit.
    static const std::vector<Hostile> all = {
        {"quotes", QStringLiteral("O'Brien \"the\" `x` ''")},
        {"a statement's end and a drop", QStringLiteral("'; drop table members; --")},
        {"a bracket's end and a drop", QStringLiteral("x]; drop table [users]; --")},
        {"ampersands", QStringLiteral("Tom & Jerry &&x &amp;")},
        {"very long", QString(4000, QLatin1Char('w'))},
        {"Arabic with marks", QString::fromUtf8("\u0639\u064E\u0628\u0652\u062F\u064F \u0627\u0644\u0644\u0651\u064E"
                                                "\u0647\u0650 \u0640\u0670")},
        {"control characters", QStringLiteral("a\tb\r\nc\x01" "d\x1b[31m\x7f")},
        {"a NUL", QStringLiteral("nul") + QChar(0) + QStringLiteral("after")},
        {"direction overrides", QString::fromUtf8("abc\u202Egpj.exe\u202C \u2067x\u2069\u200F")},
        {"path separators", QStringLiteral("../..\\etc/passwd:C:\\x")},
        {"wildcards", QStringLiteral("100% _*?#[!a]-")},
        {"format markers", QStringLiteral("%1 %2 %s %n {0}")},
    };
    return all;
}

const std::vector<Hostile>& numbers()
{
    // The lambda runs once: it copies the twelve texts and appends nine number-like ones, 21 in
    // all.
    static const std::vector<Hostile> all = [] {
        std::vector<Hostile> v = texts();
        const std::vector<Hostile> more = {
            {"exponent beyond a double", QStringLiteral("1e309")},
            {"twenty-five digits", QStringLiteral("9999999999999999999999999")},
            {"not a number", QStringLiteral("NaN")},
            {"infinity", QStringLiteral("inf")},
            {"hex", QStringLiteral("&H7FFFFFFF")},
            {"Arabic-Indic digits", QString::fromUtf8("\u0661\u0662\u0663")},
            {"doubled separators", QStringLiteral("1,,2..3")},
            {"a number and a drop", QStringLiteral("5; drop table members")},
            {"a number and a NUL", QStringLiteral("5") + QChar(0) + QStringLiteral("9")},
        };
        v.insert(v.end(), more.begin(), more.end());
        return v;
    }();
    return all;
}

void HostileTest::SetUp()
{
    // The base goes first, so English holds whatever its set-up leaves in the flag.
    ShellTest::SetUp();
    // The forms' own messages are checked in English; the Arabic ones are the same checks.
    engine::ArabicMode = false;
}

Tables tables()
{
    QStringList names;
    {
        // The names are gathered and this recordset is gone before the counting queries start on
        // the same connection.
        db::Recordset rs;
        rs.open(QStringLiteral("select name from sqlite_master where type='table' and name not like 'sqlite%' "
                               "order by name"), &engine::DbConnection,
                db::adOpenStatic, db::adLockReadOnly);
        for (; !rs.eof(); rs.moveNext())
            names << rs.field(0).value().asString();
    }
    Tables out;
    for (const QString& name : names)
        out[name] = count("select count(*) from [" + name + "]");
    return out;
}

void expectOnly(const Tables& before, const std::map<QString, long long>& added)
{
    Tables expected = before;
    // A table absent from the snapshot starts at 0 here, and whole maps are compared, so a table
    // created or dropped fails the check too.
    for (const auto& [table, n] : added)
        expected[table] += n;
    const Tables now = tables();
    EXPECT_EQ(now, expected);
}

core::Variant value(const QString& sql, const db::Params& params)
{
    db::Recordset rs;
    rs.open(sql, &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly, -1, params);
    // A query without rows gives an empty Variant.
    const core::Variant v = rs.eof() ? core::Variant() : rs.field(0).value();
    rs.close();
    return v;
}

long long count(const QString& sql, const db::Params& params)
{
    return core::CLng(value(sql, params));
}

std::string shown(const QString& text)
{
    QString out;
    for (const QChar c : text.left(60)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Format)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    // The 4000-letter text prints 60 letters and its full length.
    if (text.size() > 60)
        out += QStringLiteral("... (%1 characters)").arg(text.size());
    return out.toStdString();
}

}  // namespace hostile
