// The one transaction of an entry. The settings counter is read and advanced inside it,
// so a rolled-back entry leaves no gap in the numbers and nothing else is half-written.
#include "entry/recording.h"
#include "startup/transaction_numbers.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/error.h"
#include "data/connection.h"
#include "data/recordset.h"

namespace entry {

namespace {

// The unknown deceased of a settings row made in passing, whatever the language.
const QString UnknownDeceased = QString::fromUtf8("غير معروف");

// Does nothing while no hook is set. An exception thrown by the hook passes through RecordEntry's
// handler like a failed database write, which is how a test sees the rollback at each stage.
void fault(const char* stage)
{
    if (recordingFault())
        recordingFault()(QString::fromLatin1(stage));
}

int32_t nextNumber(db::Connection& cn, SettingsRule rule, const core::Variant& lastCompacted)
{
    db::Recordset rs;
    rs.open("select sn as maxid from settings", &cn, db::adOpenStatic, db::adLockReadOnly);
    if (rs.eof()) {
        rs.close();
        if (rule == SettingsRule::MustExist)
            throw core::Error(core::err::BofOrEof);
        // The row was lost, not the transactions: the count goes on after them.
        const int32_t number = engine::HighestTransactionNumber(cn) + 1;
        cn.execute("insert into settings (lastcompacted, desceased, sn) values (?, ?, ?)",
                   {db::Param::date(lastCompacted.isEmpty() ? core::Variant::null() : lastCompacted),
                    db::Param::text(UnknownDeceased), db::Param::lng(number)});
        return number;
    }
    const int32_t number = core::CLng(rs.value("maxid")) + 1;
    rs.close();
    cn.execute("update settings set sn=sn+1");
    return number;
}

}  // namespace

int32_t RecordEntry(db::Connection& cn, const EntryRows& rows, const QStringList& names,
                    const std::function<core::Currency(int position)>& shareOf, SettingsRule rule,
                    const core::Variant& lastCompacted)
{
    // Stands outside the try block, so a failure to begin goes straight to the caller without an
    // attempt to roll back.
    cn.beginTrans();
    try {
        // Comes before the writes because the transaction row and each share row carry this
        // number, which ties them together.
        const int32_t number = nextNumber(cn, rule, lastCompacted);
        fault("number");
        // One entry, one moment: its rows are stamped alike, and the clock is read once.
        const core::DateTime at = core::now();

        cn.execute("insert into [general] (transactionid, amount, ddate, enteredon, enteredby, valid, "
                   "creditordebit, transactiondetail, paymentdetail, paymentmethod, gtype, lastupdate) "
                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {db::Param::lng(number), db::Param::currency(rows.Amount), db::Param::date(rows.DDate),
                    db::Param::date(at), db::Param::text(rows.EnteredBy), db::Param::boolean(true),
                    db::Param::boolean(rows.Credit), db::Param::text(rows.Note), db::Param::text(rows.Detail),
                    db::Param::text(rows.PaymentWord), db::Param::lng(rows.GType),
                    db::Param::date(at)});
        fault("general");

        // Trimmed once here for the share rows; the transaction row above has already taken the
        // texts as typed.
        const QString note = core::Trim(rows.Note);
        const QString detail = core::Trim(rows.Detail);
        db::Recordset ledger;
        ledger.open("ledger", &cn, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
        // The position i links a name to its share, so shareOf must follow the order of names. An
        // empty list writes no share rows, and the transaction row is still committed.
        for (int i = 0; i < names.size(); ++i) {
            // Asked before addNew, so a lookup that throws does so with no half-filled row pending
            // in the recordset.
            const core::Currency share = shareOf(i);
            ledger.addNew();
            ledger.setValue("name", names[i]);
            ledger.setValue("transactionid", core::Variant::lng(number));
            ledger.setValue("creditordebit", rows.Credit);
            ledger.setValue("amount", share);
            ledger.setValue("totalamount", rows.TotalAmount);
            ledger.setValue("ddate", rows.DDate);
            ledger.setValue("enteredon", at);
            // An author set for the shares wins even if it is an empty string; only an unset value
            // falls back to EnteredBy.
            ledger.setValue("enteredby", rows.ShareEnteredBy.value_or(rows.EnteredBy));
            ledger.setValue("valid", true);
            ledger.setValue("transactiondetail", note);
            ledger.setValue("paymentdetail", detail);
            ledger.setValue("paymentmethod", rows.PaymentWord);
            ledger.setValue("gtype", core::Variant::lng(rows.GType));
            ledger.update();
            fault("ledger");
        }
        ledger.close();

        cn.commitTrans();
        return number;
    } catch (...) {
        // The rollback must not hide the error that caused it.
        try {
            // The error may have come from the commit itself, so the connection is asked whether a
            // transaction is still open before it is rolled back.
            if (cn.inTransaction())
                cn.rollbackTrans();
        } catch (...) {
        }
        // Raises the original error again, not one from the rollback, which the inner handler has
        // already swallowed.
        throw;
    }
}

std::function<void(const QString& stage)>& recordingFault()
{
    // One hook serves the whole process and is created empty on the first call. The caller gets a
    // reference and assigns to it; a hook stays in force for later entries until it is replaced or
    // emptied.
    static std::function<void(const QString&)> hook;
    return hook;
}

}  // namespace entry
