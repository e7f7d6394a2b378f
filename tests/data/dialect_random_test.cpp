// A check of the dialect that no list of cases can be tuned to: thousands of random
// conditions where dates meet numbers (written, read from a column, bound, computed,
// returned by functions), texts and booleans run on the table of days, and the same
// conditions run on a copy whose dates are day numbers, written with plain numbers
// where the dialect reads dates, texts and booleans. The old engine's answer is the
// copy's: each condition must give the same rows on both, or be refused: as it is read,
// or as it runs for a bound value that cannot be compared (a day number below 0).
#include "fixture.h"
#include "days_table.h"
#include "data/jetsql.h"
#include "data/jetsql_catalog.h"
#include "data/session.h"
#include "core/convert.h"
#include "core/error.h"
#include <gtest/gtest.h>
#include <cstdio>

namespace {

// The same sequence on every machine and compiler: no library distribution.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    int below(int n)
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return int(state_ % uint64_t(n));
    }
    bool chance(int percent) { return below(100) < percent; }

private:
    uint64_t state_;
};

// One expression, written twice: in the dialect for `days`, and in plain numbers for the
// copy, where a date is its day number, a boolean is -1 or 0 where it counts, and a
// parameter is bound as the number it stands for (read through cdbl, a plain number).
struct Side {
    QString text;
    db::Params params;
};

struct Expression {
    Side jet, plain;
};

QString number(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return QString::fromLatin1(buf);
}

class Generator {
public:
    explicit Generator(uint64_t seed) : r_(seed) {}

    Expression condition(int depth = 0)
    {
        const int pick = r_.below(depth < 2 ? 10 : 8);
        if (pick == 8) return join(r_.chance(50) ? " and " : " or ", condition(depth + 1), condition(depth + 1));
        if (pick == 9) return wrap("not (", condition(depth + 1), ")");
        static const char* ops[] = {"=", "<>", "<", ">", "<=", ">="};
        const char* op = ops[r_.below(6)];
        switch (pick) {
        case 0: return join(op, date(1), date(1));
        case 1: return r_.chance(50) ? join(op, date(1), numeric(1)) : join(op, numeric(1), date(1));
        case 2: return r_.chance(50) ? join(op, date(1), dateText()) : join(op, dateText(), date(1));
        case 3: return r_.chance(50) ? join(op, date(1), parameter()) : join(op, parameter(), date(1));
        case 4: return join(op, booleanNumber(1), numeric(1));
        case 5: {
            Expression e = join(" between ", date(1), anyOperand());
            return join(" and ", e, anyOperand());
        }
        case 6: {
            Expression e = wrap("", date(1), " in (");
            e = join("", e, anyOperand());
            for (int i = r_.below(3); i > 0; --i) e = join(", ", e, anyOperand());
            return wrap("", e, ")");
        }
        default: return join(op, numeric(1), numeric(1));
        }
    }

private:
    // A value that can stand beside a date in a comparison.
    Expression anyOperand()
    {
        switch (r_.below(4)) {
        case 0: return date(2);
        case 1: return numeric(2);
        case 2: return dateText();
        default: return parameter();
        }
    }

    Expression date(int depth)
    {
        switch (depth > 3 ? r_.below(2) : r_.below(9)) {
        case 0: return same("ddate");
        case 8: return table("(select ddate from %1 where id = " + QString::number(1 + r_.below(12)) + ")");
        case 1: return dateLiteral();
        case 2: return wrap("(", join(" + ", date(depth + 1), smallNumber()), ")");
        case 3: return wrap("(", join(" - ", date(depth + 1), smallNumber()), ")");
        case 4: return wrap(r_.chance(50) ? "int(" : "fix(", date(depth + 1), ")");
        case 5: {
            // cdate of a day number that names whole seconds: the date is that number.
            Expression e = r_.chance(50) ? same("daynum") : same("(id + 45650)");
            return Expression{{"cdate(" + e.jet.text + ")", {}}, {e.plain.text, {}}};
        }
        case 6: {
            Expression e = wrap("iif(", boolean(depth + 1), ", ");
            e = join("", e, date(depth + 1));
            e = join(", ", e, date(depth + 1));
            return wrap("", e, ")");
        }
        default: return wrap("(", join(" + ", smallNumber(), date(depth + 1)), ")");
        }
    }

    Expression numeric(int depth)
    {
        switch (depth > 3 ? r_.below(3) : r_.below(13)) {
        case 0: return numberLiteral();
        case 12: return table(r_.chance(50) ? "(select max(daynum) + id from %1)" : "(select cdbl(ddate) from %1 where id = 4)");
        case 1: return same(r_.chance(50) ? "daynum" : "id");
        case 2: return same(QString::number(45400 + r_.below(800)));
        case 3: return wrap("(", join(" + ", same("id"), numeric(depth + 1)), ")");
        case 4: return wrap("abs(", r_.chance(50) ? date(depth + 1) : numeric(depth + 1), ")");
        case 5: return wrap("cdbl(", date(depth + 1), ")");
        case 6: return wrap("year(", date(depth + 1), ")");
        case 7: return wrap("(", join(" - ", date(depth + 1), date(depth + 1)), ")");
        case 8: return wrap(r_.chance(50) ? "int(" : "fix(", numeric(depth + 1), ")");
        case 9: return wrap("(", join(" * ", date(depth + 1), same(r_.chance(50) ? "2" : "0.5")), ")");
        case 10: return booleanNumber(depth + 1);
        default: return numberParameter();
        }
    }

    // A boolean where it counts as a number: the dialect's True is -1.
    Expression booleanNumber(int depth)
    {
        const Expression b = boolean(depth);
        return Expression{{"(" + b.jet.text + ")", b.jet.params}, {"iif(" + b.plain.text + ", -1, 0)", b.plain.params}};
    }

    Expression boolean(int depth)
    {
        switch (r_.below(5)) {
        case 0: return Expression{{"true", {}}, {"(1 = 1)", {}}};
        case 1: return Expression{{"false", {}}, {"(1 = 0)", {}}};
        case 2: return Expression{{"paid", {}}, {"(paid <> 0)", {}}};
        case 3: return same(QStringLiteral("(id > %1)").arg(r_.below(12)));
        default: return depth > 3 ? same("(id = 4)") : condition(3);
        }
    }

    Expression smallNumber()
    {
        static const char* numbers[] = {"1", "0.5", "0.25", "30", "1.5", "0.000001", "0.00001", "366", "0"};
        if (r_.chance(15)) return numberParameter();
        if (r_.chance(15)) return same("(daynum - 45650)");
        return same(numbers[r_.below(9)]);
    }

    Expression numberLiteral()
    {
        switch (r_.below(6)) {
        case 0: return same(QString::number(45400 + r_.below(800)));
        case 1: return same(QStringLiteral("%1.%2").arg(45650 + r_.below(100)).arg(r_.below(100000), 5, 10, QLatin1Char('0')));
        case 2: return same(QString::number(r_.below(7) - 3));
        case 3: return same(QStringLiteral("-%1.5").arg(r_.below(3)));
        case 4: return same(r_.chance(50) ? "3000000" : "-700000");
        default: return same(QStringLiteral("45657.99999"));
        }
    }

    // A date of the rows' span, often one of the rows' own, sometimes with a time.
    core::DateTime someDate()
    {
        const std::vector<core::DateTime>& rows = fixture::dayDates();
        if (r_.chance(40)) return rows[size_t(r_.below(int(rows.size())))];
        const core::DateTime day = core::DateTime::fromParts(2024, 5, 1).addDays(r_.below(720));
        return r_.chance(50) ? day : day.addSeconds(r_.below(86400));
    }

    Expression dateLiteral()
    {
        const core::DateTime d = someDate();
        const QString text = QStringLiteral("#%1-%2-%3 %4:%5:%6#")
                                 .arg(d.year()).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.day(), 2, 10, QLatin1Char('0'))
                                 .arg(d.hour(), 2, 10, QLatin1Char('0')).arg(d.minute(), 2, 10, QLatin1Char('0'))
                                 .arg(d.second(), 2, 10, QLatin1Char('0'));
        return Expression{{text, {}}, {number(d.toSerial()), {}}};
    }

    // A text of a date in one of the forms the regional settings (day first) read.
    Expression dateText()
    {
        const core::DateTime d = someDate();
        const QString date = QStringLiteral("%1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year());
        QString text;
        switch (r_.below(4)) {
        case 0: text = QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.day(), 2, 10, QLatin1Char('0')); break;
        case 1: text = date; break;
        case 2: text = date + QStringLiteral(" %1:%2:%3").arg(d.hour()).arg(d.minute(), 2, 10, QLatin1Char('0')).arg(d.second(), 2, 10, QLatin1Char('0')); break;
        default: text = QStringLiteral("%1/%2/%3 %4:%5").arg(d.year()).arg(d.month()).arg(d.day()).arg(d.hour()).arg(d.minute(), 2, 10, QLatin1Char('0')); break;
        }
        const double serial = core::CDate(core::Variant(text)).toSerial();
        return Expression{{"'" + text + "'", {}}, {number(serial), {}}};
    }

    Expression numberParameter()
    {
        const double v = r_.chance(50) ? double(45400 + r_.below(800)) : (45650 + r_.below(100)) + r_.below(86400) / 86400.0;
        const db::Param p = r_.chance(50) ? db::Param::lng(core::Variant::lng(int32_t(v))) : db::Param(db::ParamType::Double, v);
        const db::Param plain = p.type == db::ParamType::Long ? p : db::Param(db::ParamType::Double, v);
        if (r_.chance(10)) {
            const db::Param negative = db::Param::lng(core::Variant::lng(-1 - r_.below(5)));
            return Expression{{"?", {negative}}, {"cdbl(?)", {negative}}};
        }
        return Expression{{"?", {p}}, {"cdbl(?)", {plain}}};
    }

    // A parameter beside a date: a date, a text of one, or a number.
    Expression parameter()
    {
        const core::DateTime d = someDate();
        const db::Param plain(db::ParamType::Double, d.toSerial());
        switch (r_.below(3)) {
        case 0: return Expression{{"?", {db::Param::date(core::Variant(d))}}, {"cdbl(?)", {plain}}};
        case 1: {
            const QString text = QStringLiteral("%1/%2/%3 %4:%5:%6").arg(d.day()).arg(d.month()).arg(d.year())
                                     .arg(d.hour()).arg(d.minute()).arg(d.second());
            return Expression{{"?", {db::Param::text(text)}}, {"cdbl(?)", {plain}}};
        }
        default: return numberParameter();
        }
    }

    static Expression same(const QString& text) { return Expression{{text, {}}, {text, {}}}; }
    // A subquery of the table itself, whichever it is.
    static Expression table(const QString& text) { return Expression{{text.arg("days"), {}}, {text.arg("daysn"), {}}}; }

    static Expression join(const QString& op, const Expression& a, const Expression& b)
    {
        return Expression{{a.jet.text + op + b.jet.text, a.jet.params + b.jet.params},
                          {a.plain.text + op + b.plain.text, a.plain.params + b.plain.params}};
    }

    static Expression wrap(const QString& before, const Expression& e, const QString& after)
    {
        return Expression{{before + e.jet.text + after, e.jet.params}, {before + e.plain.text + after, e.plain.params}};
    }

    Random r_;
};

class RandomDialect : public fixture::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        fixture::createDays(cn, "days", false);
        // The copy lives in a file of its own, where ddate is declared a number.
        const QString copy = dir.filePath("daysn.mdb");
        db::Schema schema;
        schema.tables = {fixture::daysTable("daysn", true)};
        db::Database::create(copy, password, schema);
        numbers.open(fixture::connectionString(copy, password));
        fixture::fillDays(numbers, "daysn", true);
    }

    void TearDown() override
    {
        numbers.close();
        DataTest::TearDown();
    }

    static QString ids(db::Connection& c, const QString& table, const Side& side)
    {
        db::Recordset rs;
        rs.open("select id from " + table + " where " + side.text + " order by id", &c, db::adOpenStatic, db::adLockReadOnly,
                db::adCmdText, side.params);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) out << fixture::show(rs.field("id").value());
        rs.close();
        return out.join(' ');
    }

    db::Connection numbers;
};

TEST_F(RandomDialect, AnswersAsDayNumbersDoOrRefuses)
{
    Generator generate(20250101);
    int compared = 0, refused = 0;
    for (int i = 0; i < 3000; ++i) {
        const Expression e = generate.condition();
        QString expected;
        try {
            expected = ids(numbers, "daysn", e.plain);
        } catch (const core::Error& error) {
            ADD_FAILURE() << "as numbers: where " << e.plain.text.toStdString() << ": " << error.description().toStdString();
            continue;
        }
        try {
            const QString got = ids(cn, "days", e.jet);
            EXPECT_EQ(got.toStdString(), expected.toStdString())
                << "where " << e.jet.text.toStdString() << "\n  (as numbers: where " << e.plain.text.toStdString() << ")";
            ++compared;
        } catch (const core::Error& error) {
            // Refused as the statement is read, or when it runs for a bound day number
            // that no stored date can be compared with.
            bool whenRead = false;
            try {
                db::sql::rewrite("select id from days where " + e.jet.text, &db::catalogOf(*cn.session()));
            } catch (const core::Error&) {
                whenRead = true;
            }
            EXPECT_TRUE(whenRead || error.description().contains("bound day number"))
                << "where " << e.jet.text.toStdString() << ": " << error.description().toStdString();
            ++refused;
        }
    }
    std::printf("compared %d conditions, %d refused\n", compared, refused);
    EXPECT_GT(compared, 2 * refused);
}

}  // namespace
