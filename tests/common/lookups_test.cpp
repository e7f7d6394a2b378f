// The shared checks and lookups: the members gate, the kind-caption lookup, the year-first
// date text and the responsive pause.
#include "common/detail_id.h"
#include "common/members_complete.h"
#include "common/sql_date_text.h"
#include "common/wait.h"
#include "seeded_database.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace {

// The fields are variants so that a row can hold Null. Their order here is name, relation, sex,
// group, which differs from the column order of the insert, so a row written as 1, 2, 1 means
// relation 1, sex 2, group 1.
struct Member { core::Variant name, relation, sex, group; bool valid = true; };

class MembersCompleteTest : public SeededDatabase {
protected:
    void add(const Member& m)
    {
        exec("insert into members (name, sex, relation, [group], valid) values (?, ?, ?, ?, ?)",
             {db::Param::text(m.name), db::Param(m.sex), db::Param(m.relation), db::Param(m.group),
              db::Param::boolean(m.valid)});
    }
};

TEST_F(MembersCompleteTest, NeedsTwoCompleteValidMembers)
{
    // No member and one member both fail; the check passes only once the second complete row is
    // in.
    EXPECT_FALSE(engine::MembersComplete());
    add({"Amina", 1, 2, 1});
    EXPECT_FALSE(engine::MembersComplete());
    add({"Omar", 2, 1, 0});                          // group 0 passes
    EXPECT_TRUE(engine::MembersComplete());
    EXPECT_EQ(engine::SqlText, "select * from members where valid=true");
}

TEST_F(MembersCompleteTest, OneFaultyValidMemberFailsTheCheck)
{
    const Member faulty[] = {
        {core::Variant::null(), 1, 2, 1},     // the file itself refuses an empty name
        {"Bad relation", 4, 2, 1},
        {"No relation", 0, 2, 1},
        {"Null relation", core::Variant::null(), 2, 1},
        {"Bad sex", 3, 3, 1},
        {"Null sex", 3, core::Variant::null(), 1},
        {"Null group", 3, 2, core::Variant::null()},
    };
    // Each round starts again from two members that pass, so a refusal can only come from the
    // third row.
    for (const Member& m : faulty) {
        exec("delete from members");
        add({"Amina", 1, 2, 1});
        add({"Omar", 2, 1, 1});
        add(m);
        EXPECT_FALSE(engine::MembersComplete()) << (m.name.isText() ? m.name.asString().toStdString() : "<null>");
    }
}

TEST_F(MembersCompleteTest, InvalidMembersAreNotJudgedAndBlankNamesPass)
{
    add({"Amina", 1, 2, 1});
    add({"   ", 3, 2, 1});
    // Every field of this row would fail the check, but it is stored with valid off and the query
    // reads valid rows only. The blank name above it does count, and passes.
    add({core::Variant::null(), 9, 9, core::Variant::null(), false});
    EXPECT_TRUE(engine::MembersComplete());
}

class DetailIdTest : public SeededDatabase {};

TEST_F(DetailIdTest, LooksUpTheCaptionOfTheInterfaceLanguage)
{
    struct Case { const char* lang; const char* caption; int id; };
    // Captions match in any letter case, but only in the current language. A caption that is
    // empty, unknown or from the other language gives 10, the same id as the caption for other
    // kinds, so a caller cannot tell a miss from that kind.
    const Case cases[] = {
        {"en", "Phone", 1}, {"en", "phone", 1}, {"en", "Salary", 13},
        {"en", "Other", 10},                  // the expense row is stored first
        {"en", "تلفون", 10}, {"en", "", 10}, {"en", "Unknown kind", 10},
        {"ar", "تلفون", 1}, {"ar", "راتب", 13}, {"ar", "أخرى", 10}, {"ar", "Phone", 10},
    };
    for (const Case& c : cases) {
        engine::LanguageCode = c.lang;
        EXPECT_EQ(engine::GetDetailId(QString::fromUtf8(c.caption)), c.id) << c.lang << " " << c.caption;
    }
    EXPECT_FALSE(engine::SharedRecordset.isOpen());
    // The last rows run in Arabic, so the text left behind must name the Arabic column.
    EXPECT_TRUE(engine::SqlText.contains("detailar"));
}

TEST_F(DetailIdTest, CaptionTravelsAsAParameter)
{
    engine::LanguageCode = "en";
    // Pasted into the SQL text, this caption would end the quoted string and select id 13. As a
    // parameter it is compared as one whole caption, matches nothing and falls back to 10.
    EXPECT_EQ(engine::GetDetailId("x' or id=13 or '"), 10);
    EXPECT_FALSE(engine::SqlText.contains("x'"));
}

TEST(SqlDateText, HidesTheTimeWhenTheHourIsZero)
{
    struct Case { int h, m, s; const char* text; };
    // Only the hour decides: 00:30:15 loses its time although minutes and seconds are set, while
    // 01:00:00 keeps it.
    for (const Case c : {Case{0, 0, 0, "2024/03/07"}, Case{0, 30, 15, "2024/03/07"},
                         Case{1, 0, 0, "2024/03/07 01:00:00"}, Case{13, 5, 9, "2024/03/07 13:05:09"},
                         Case{23, 59, 59, "2024/03/07 23:59:59"}})
        EXPECT_EQ(engine::SqlDateText(core::DateTime::fromParts(2024, 3, 7, c.h, c.m, c.s)), c.text);
    // The year is padded to four digits, so 987 becomes 0987.
    EXPECT_EQ(engine::SqlDateText(core::DateTime::fromParts(987, 1, 2)), "0987/01/02");
}

TEST(Wait, LetsPendingEventsRunAndLastsAtLeastItsLength)
{
    bool ran = false;
    // A timer of zero length fires only when the event loop runs, so even a wait of 0 must process
    // events once.
    QTimer::singleShot(0, [&] { ran = true; });
    engine::Wait(0);
    EXPECT_TRUE(ran);

    QElapsedTimer t;
    t.start();
    engine::Wait(50);
    // Only the lower bound is checked, since a busy machine may take longer.
    EXPECT_GE(t.elapsed(), 50);
}

}  // namespace
