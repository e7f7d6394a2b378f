// The record events in the order forms rely on: scripted actions on a recordset and
// the list of (event, reason) they raise, with the rows the file holds afterwards.
#include "fixture.h"
#include "core/convert.h"
#include "core/error.h"

using namespace db;
using fixture::DataTest;

namespace {

// Logs the events one recordset raises as short texts such as "will 3", so that a test can compare
// them and their order with a list. SetUp stores two members, opens rs on them and wires four
// handlers to the log; take() returns the log and empties it, so a call covers what happened since
// the last. A test that must act inside an event sets onWill, which runs after the line is logged.
class Events : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        for (const char* n : {"Huda", "Omar"}) cn.execute("insert into members (name) values (?)", {Param::text(n)});
        rs.open("select * from members order by name", &cn, adOpenStatic, adLockOptimistic);
        // Wired after the open, so the move that opening raises stays out of the log.
        RecordsetEvents& e = rs.events();
        e.willChangeRecord = [this](int reason, int, int& status) {
            log << QString("will %1").arg(reason);
            if (onWill) onWill(reason, status);
        };
        e.recordChangeComplete = [this](int reason, int, int) { log << QString("done %1").arg(reason); };
        e.willChangeField = [this](Field& f, int&) { log << "field " + f.name(); };
        e.moveComplete = [this](int reason, int) { log << QString("moved %1").arg(reason); };
    }
    void TearDown() override
    {
        // onWill may hold references to locals of the test body, which are gone by now, so the
        // handlers go before the recordset closes.
        rs.events() = {};
        if (rs.isOpen()) rs.close();
        DataTest::TearDown();
    }
    QStringList take()
    {
        QStringList out = log;
        log.clear();
        return out;
    }

    Recordset rs;
    QStringList log;
    std::function<void(int, int&)> onWill;
};

TEST_F(Events, AnEditRaisesItsEventsInOrder)
{
    struct Step {
        const char* action;
        std::function<void(Recordset&)> run;
        QStringList events;
    };
    // The steps share one recordset, so each starts from the row and edit state the one before
    // left. Only the first change of a stored row raises the 11 pair. Leaving a changed row, by
    // moveNext or another addNew, saves it first, hence 3 ahead of 13 or 1. A new row has no 11
    // pair, and cancelling an untouched one gives 5 with no will before it.
    const std::vector<Step> script = {
        {"first change", [](Recordset& r) { r.field("title") = QString("Mrs"); },
         {"will 11", "field title", "done 11"}},
        {"second change", [](Recordset& r) { r.field("sex") = 2; }, {"field sex"}},
        {"move off the changed row", [](Recordset& r) { r.moveNext(); }, {"will 3", "done 3", "moved 13"}},
        {"change and update", [](Recordset& r) { r.field("title") = QString("Mr"); r.update(); },
         {"will 11", "field title", "done 11", "will 3", "done 3"}},
        {"update with nothing changed", [](Recordset& r) { r.update(); }, {}},
        {"add new twice", [](Recordset& r) { r.addNew(); r.field("name") = QString("Zaid"); r.addNew(); },
         {"will 1", "done 1", "moved 10", "field name", "will 3", "done 3", "will 1", "done 1", "moved 10"}},
        {"cancel the second new row", [](Recordset& r) { r.cancelUpdate(); }, {"done 5", "moved 10"}},
    };
    take();
    for (const Step& s : script) {
        SCOPED_TRACE(s.action);
        s.run(rs);
        EXPECT_EQ(take(), s.events);
    }
    // Zaid was saved by the second addNew without a title, hence the Null; the row cancelled
    // afterwards left nothing.
    EXPECT_EQ(column("select name, title from members order by name", "title"), QStringList({"Mrs", "Mr", "<null>"}));
    EXPECT_EQ(column("select name from members order by name", "name"), QStringList({"Huda", "Omar", "Zaid"}));
}

TEST_F(Events, TheFirstChangeIsAnnouncedBeforeTheValueChanges)
{
    QString seen;
    onWill = [&](int reason, int&) {
        if (reason == adRsnFirstChange) seen = rs.field("name").value().asString();
    };
    rs.field("name") = QString("Hoda");
    EXPECT_EQ(seen, "Huda");
}

TEST_F(Events, CancelUpdateInsideTheSaveHandlerWritesNothing)
{
    onWill = [&](int reason, int&) {
        if (reason == adRsnUpdate) rs.cancelUpdate();
    };
    rs.field("name") = QString("Hoda");
    take();
    // The move first tries to save the changed row; the handler cancels that, so the save ends in
    // 4 instead of 3, yet the move goes on.
    rs.moveNext();
    EXPECT_EQ(take(), QStringList({"will 3", "done 4", "moved 13"}));
    rs.moveFirst();
    EXPECT_EQ(rs.field("name").value().asString(), "Huda");
    // A new row cancelled the same way vanishes, so the count stays at 2.
    rs.addNew();
    rs.field("name") = QString("Zaid");
    rs.update();
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(column("select name from members order by name", "name"), QStringList({"Huda", "Omar"}));
}

TEST_F(Events, TheSaveHandlerMayWriteAuditRowsOnTheSameConnection)
{
    QString before;
    // At the save the field already holds Hoda, so the old name is kept at the first change. The
    // audit recordset has no handlers, so its own update does not come back here.
    onWill = [&](int reason, int&) {
        if (reason == adRsnFirstChange) before = rs.field("name").value().asString();
        if (reason == adRsnUpdate) {
            Recordset audit;
            audit.open("audit_users", &cn, adOpenKeyset, adLockOptimistic);
            audit.addNew();
            audit.field("userid") = before;
            audit.field("password") = QString("-");
            audit.update();
            audit.close();
        }
    };
    cn.beginTrans();
    rs.field("name") = QString("Hoda");
    rs.update();
    cn.commitTrans();
    EXPECT_EQ(column("select userid from audit_users", "userid"), QStringList({"Huda"}));
    EXPECT_EQ(column("select name from members order by name", "name"), QStringList({"Hoda", "Omar"}));
}

TEST_F(Events, HandlersSetBeforeOpeningStayThroughReopening)
{
    Recordset other;
    RecordsetEvents& events = other.events();
    int moves = 0;
    events.moveComplete = [&](int, int) { ++moves; };
    other.open("select * from members", &cn, adOpenStatic, adLockReadOnly);
    other.close();
    other.open("select * from members", &cn, adOpenStatic, adLockReadOnly);
    other.moveNext();
    // Opening, reopening and moveNext count one move each; closing counts none.
    EXPECT_EQ(moves, 3);
    EXPECT_EQ(&events, &other.events());
}

TEST_F(Events, ACancelledStatusRefusesTheChange)
{
    onWill = [&](int reason, int& status) {
        if (reason == adRsnFirstChange) status = adStatusCancel;
    };
    try {
        rs.field("name") = QString("Hoda");
        FAIL();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.number(), err::OperationCancelled);
    }
    // The refusal surfaces as an error from the assignment and leaves the row unedited.
    EXPECT_EQ(rs.editMode(), adEditNone);
    EXPECT_EQ(rs.field("name").value().asString(), "Huda");
}

}  // namespace
