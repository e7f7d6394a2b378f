// Writing one entry: the next transaction number, the transaction row and one share
// row per member, inside one database transaction that is committed whole or rolled
// back whole. Both entry forms record through it.
#pragma once
#include "core/currency.h"
#include "core/datetime.h"
#include "core/variant.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace db { class Connection; }

namespace entry {

// What the transaction row and every share row of one entry carry.
struct EntryRows {
    bool Credit = true;               // a revenue; false for an expense
    core::Currency Amount;            // the transaction row's amount
    core::Currency TotalAmount;       // the whole amount repeated on every share row
    core::DateTime DDate;
    QString EnteredBy;
    std::optional<QString> ShareEnteredBy;   // the share rows' author when it is written otherwise
    QString Note;                     // stored as typed on the transaction row, trimmed of blanks on the shares
    QString Detail;                   // likewise
    QString PaymentWord;
    int32_t GType = 10;
};

// A revenue may be the first entry of a file whose settings row was lost and makes the
// row, numbered after every transaction the file already holds; an expense needs the
// row to exist.
enum class SettingsRule { CreateWhenMissing, MustExist };

// Takes sn + 1 as the entry's number, writes the transaction row and, in order, one
// share row for each name with the share that shareOf gives for its position (asked
// inside the transaction, so a failing lookup aborts the entry). lastCompacted goes
// into a settings row that has to be made. Returns the number. On any error the
// transaction is rolled back and the error raised again: nothing of the entry stays.
int32_t RecordEntry(db::Connection& cn, const EntryRows& rows, const QStringList& names,
                    const std::function<core::Currency(int position)>& shareOf, SettingsRule rule,
                    const core::Variant& lastCompacted = {});

// A point where tests interrupt a recording halfway; empty in the program. Called with
// "number" once sn is advanced, "general" once the transaction row is written, and
// "ledger" after each share row.
std::function<void(const QString& stage)>& recordingFault();

}  // namespace entry
