// The checks on a reopened file. The entries of base tables and their archives are read
// as one set, as archiving moves rows between them and must neither lose nor double one.
#include "file_checks.h"
#include "names.h"
#include "core/convert.h"
#include "core/error.h"
#include "data/connection.h"
#include "data/database.h"
#include "data/recordset.h"
#include "startup/connection_strings.h"
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <cstdlib>

namespace crashloop {

namespace {

using Row = QList<core::Variant>;

// Reads the whole result into memory, so the recordset is gone before the caller issues its next
// query. Values keep the order of the columns in the select, and the callers index them by that
// position.
QList<Row> rows(db::Connection& cn, const QString& sql)
{
    QList<Row> out;
    db::Recordset rs;
    rs.open(sql, &cn, db::adOpenForwardOnly, db::adLockReadOnly);
    for (; !rs.eof(); rs.moveNext()) {
        Row r;
        for (int i = 0; i < rs.fieldCount(); ++i)
            r << rs.field(i).value();
        out << r;
    }
    return out;
}

// Null and Empty both become a null QString, which compares equal to an empty one, so a title
// never set and a title of no text count as the same.
QString text(const core::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : core::CStr(v); }
// Raw currency units are ten-thousandths, so 100.00 is 1000000 and amounts are compared as whole
// numbers.
int64_t money(const core::Variant& v) { return core::CCur(v).raw(); }

struct Transaction {
    int64_t amount = 0;
    bool credit = false;
    bool valid = true;
    int edits = 0;          // browser edits, as its detail counts them
};

// The share rows of one transaction folded together. The sets gather distinct values, so a single
// element means the rows agree and two mean that some rows differ from the others.
struct Shares {
    int rows = 0;
    int64_t sum = 0;
    QSet<int64_t> totals;
    QSet<bool> credits;
    QSet<bool> valids;
    QSet<QString> details;
};

// Runs the checks once over an open connection and appends to the caller's Verdict. It keeps
// references only, so connection, journal, baseline and verdict must outlive it.
class Checker {
public:
    Checker(db::Connection& cn, const Journal& j, const Baseline& b, Verdict& v) : cn_(cn), j_(j), base_(b), v_(v) {}

    void run()
    {
        // The order matters: all() needs the table lists that readFamilies() fills, and members()
        // compares against the share names that entries() leaves behind.
        readFamilies();
        entries();
        members();
    }

private:
    void partial(const QString& what) { v_.partial << what; }

    // A base table and its archives, as `archives` lists them; a numbered table that is
    // not listed, or a listed one that is missing, is an archive half made or half undone.
    QStringList family(const QString& table) const { return families_.value(table); }

    void readFamilies()
    {
        QSet<QString>& present = present_;
        for (const db::TableInfo& t : cn_.tables())
            if (t.type == "TABLE")
                present.insert(t.name.toLower());
        QSet<QString> listed;
        for (const Row& r : rows(cn_, "select [table], [archive] from archives")) {
            const QString table = text(r[0]).toLower(), archive = text(r[1]).toLower();
            // A second listing is also added to the family, so the rows of that archive are then
            // read twice.
            if (listed.contains(archive))
                partial("archive " + archive + " listed twice");
            listed.insert(archive);
            if (!present.contains(archive))
                partial("archive " + archive + " listed but missing");
            // A missing archive stays in the family; all() skips it because it is not in present_.
            families_[table] << archive;
        }
        // The digits are required, so the base tables themselves do not match.
        static const QRegularExpression numbered("^(general|ledger|members|audit_general|audit_members)\\d+$");
        for (const QString& t : present)
            if (numbered.match(t).hasMatch() && !listed.contains(t))
                partial("table " + t + " not listed as an archive");
        // The base table joins its own family, so a table with no archives is still read.
        for (const char* base : {"general", "ledger", "members", "audit_general", "audit_members"})
            families_[base].prepend(base);

        // The archives made and given back as the worker reported them.
        QSet<QString> made;
        // Replayed in journal order, as an archive may be made, given back and made again under
        // the same name. key[1] is the archive's name.
        for (const Event& e : j_.events) {
            if (!e.done || e.key.size() < 2)
                continue;
            if (e.step == "archive")
                made.insert(e.key[1].toLower());
            else if (e.step == "dearchive")
                made.remove(e.key[1].toLower());
        }
        const Event* cut = j_.inFlight();
        // The list must equal the reported state, or that state with the cut step applied. If
        // ledger1 was begun but not reported, made is empty and cutDone holds ledger1: either list
        // passes, and only the second sets inFlightKept.
        if (listed != made) {
            QSet<QString> cutDone = made;
            if (cut && cut->key.size() >= 2 && cut->step == "archive")
                cutDone.insert(cut->key[1].toLower());
            else if (cut && cut->key.size() >= 2 && cut->step == "dearchive")
                cutDone.remove(cut->key[1].toLower());
            if (listed == cutDone)
                v_.inFlightKept = true;
            else
                partial("the archives listed are not the ones made");
        }
    }

    // Joins the rows of a base table and its archives without removing repeats, so a row found in
    // both comes back twice and the callers can report it.
    QList<Row> all(const QString& table, const QString& columns)
    {
        QList<Row> out;
        for (const QString& t : family(table))
            if (present_.contains(t))
                out += rows(cn_, "select " + columns + " from [" + t + "]");
        return out;
    }

    void entries();
    void browserChanges(const QMap<long, Transaction>& general);
    void members();

    db::Connection& cn_;
    const Journal& j_;
    const Baseline& base_;
    Verdict& v_;
    QMap<QString, QStringList> families_;
    QSet<QString> shareNames_;
    QSet<QString> present_;     // the tables of the file, in lower case
};

// Matches each transaction with its journal entry and its share rows, going from the file to the
// journal and back, so that stray rows and lost ones both show. It then checks the counter in
// settings and leaves the share names for members().
void Checker::entries()
{
    QMap<long, Transaction> general;
    for (const Row& r : all("general", "transactionid, amount, creditordebit, valid, transactiondetail")) {
        const long id = core::CLng(r[0]);
        if (general.contains(id))
            partial(QString("transaction %1 doubled").arg(id));
        general[id] = {money(r[1]), core::CBool(r[2]), core::CBool(r[3]), DetailEdits(text(r[4]))};
    }
    QMap<long, Shares> ledger;
    QSet<QString> shareNames;
    for (const Row& r : all("ledger", "transactionid, amount, totalamount, creditordebit, name, valid, transactiondetail")) {
        Shares& s = ledger[core::CLng(r[0])];
        ++s.rows;
        s.sum += money(r[1]);
        s.totals.insert(money(r[2]));
        s.credits.insert(core::CBool(r[3]));
        shareNames.insert(text(r[4]));
        s.valids.insert(core::CBool(r[5]));
        s.details.insert(text(r[6]));
    }

    // What the worker typed for each entry it began, and the members it divided among.
    struct Typed { QString step; int64_t amount; int members; bool done; };
    QMap<long, Typed> typed;
    QList<Typed> begun;
    // A begin carries amount and member count, and a done carries the transaction number, so a
    // done is paired with the latest begin. From "begin revenue 100.00 4" and "done revenue 1"
    // comes typed[1] with 1000000 and 4 members.
    for (const Event& e : j_.events) {
        if (e.step != "revenue" && e.step != "expense")
            continue;
        if (!e.done && e.key.size() >= 2)
            begun << Typed{e.step, core::Currency::fromPlainText(e.key[0]).value_or(core::Currency()).raw(),
                           e.key[1].toInt(), false};
        else if (e.done && !begun.isEmpty() && !e.key.isEmpty())
            typed[e.key[0].toLong()] = {begun.back().step, begun.back().amount, begun.back().members, true};
    }
    const Event* cut = j_.inFlight();
    const bool entryCut = cut && (cut->step == "revenue" || cut->step == "expense");

    // Starts from the baseline, so a file with no entries must still hold the counter it was made
    // with.
    long last = base_.sn;
    for (auto it = general.cbegin(); it != general.cend(); ++it) {
        const long id = it.key();
        last = std::max(last, id);
        const Transaction& t = it.value();
        // With two entries reported and three rows in the file, the unreported one is taken as the
        // entry cut; with four rows neither extra one is.
        if (!typed.contains(id)) {
            // Only the entry the kill cut may be there without having been reported.
            if (!entryCut || typed.size() + 1 != general.size()) {
                partial(QString("transaction %1 was never begun").arg(id));
                continue;
            }
            // The cut entry is the last one begun, so its amount and members come from there. done
            // stays false, so the check for missing transactions below does not count it as
            // reported.
            typed[id] = {cut->step, begun.back().amount, begun.back().members, false};
            v_.inFlightKept = true;
        }
        const Typed& want = typed[id];
        const Shares s = ledger.value(id);
        const QString name = QString("transaction %1").arg(id);
        if (s.rows == 0) {
            partial(name + " has no share rows");
            continue;
        }
        if (s.rows != want.members)
            partial(QString("%1 has %2 share rows for %3 members").arg(name).arg(s.rows).arg(want.members));
        if (s.totals.size() != 1 || *s.totals.begin() != want.amount)
            partial(name + " shares carry another total than the amount typed");
        // Each share may be off by one raw unit from rounding: four shares of 100.00 may sum to
        // anything within 0.0004 of it.
        if (std::llabs(s.sum - want.amount) > s.rows)
            partial(QString("%1 shares sum to %2, not %3").arg(name).arg(s.sum).arg(want.amount));
        // 50 raw units are 0.005, so an amount rounded to two decimals still passes.
        if (std::llabs(t.amount - want.amount) > 50)
            partial(name + " amount is not the amount typed");
        const bool credit = want.step == "revenue";
        if (t.credit != credit || s.credits != QSet<bool>{credit})
            partial(name + " is recorded on the wrong side");
        // Only agreement between the two is checked here; whether the transaction ought to be
        // cancelled is settled in browserChanges().
        if (s.valids != QSet<bool>{t.valid})
            partial(name + " and its shares differ in being cancelled");
        if (t.edits > 0 && s.details != QSet<QString>{EditedDetail(t.edits)})
            partial(name + " shares do not carry its edited detail");
    }
    browserChanges(general);
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        if (it.value().done && !general.contains(it.key()))
            partial(QString("transaction %1 was reported done and is missing").arg(it.key()));
    // The other direction: a transaction absent from general was not visited above, so its
    // leftover shares are found here.
    for (auto it = ledger.cbegin(); it != ledger.cend(); ++it)
        if (!general.contains(it.key()))
            partial(QString("%1 share rows of transaction %2, which is missing").arg(it.value().rows).arg(it.key()));

    const QList<Row> settings = rows(cn_, "select sn from settings");
    if (settings.size() != 1)
        partial(QString("%1 settings rows").arg(settings.size()));
    else if (core::CLng(settings[0][0]) != last)
        partial(QString("settings.sn is %1, the highest number used %2").arg(core::CLng(settings[0][0])).arg(last));

    // A rename reaches every share row or none.
    shareNames_ = shareNames;
}


// The browser's edits and soft deletes against the journal, and their audit rows: one
// "Modified" row for each edit, holding the detail before it, and one "Deleted" row for
// a cancelled transaction.
void Checker::browserChanges(const QMap<long, Transaction>& general)
{
    QMap<long, int> modified, deleted;
    for (const Event& e : j_.events) {
        if (!e.done || e.key.isEmpty())
            continue;
        if (e.step == "modify")
            ++modified[e.key[0].toLong()];
        else if (e.step == "delete")
            ++deleted[e.key[0].toLong()];
    }
    const Event* cut = j_.inFlight();
    const long cutId = cut && !cut->key.isEmpty() ? cut->key[0].toLong() : -1;

    QMap<long, QList<int>> before;
    QMap<long, int> deleteRows;
    for (const Row& r : all("audit_general", "transactionid, transactiondetail, updatetype")) {
        const long id = core::CLng(r[0]);
        const QString type = text(r[2]);
        // An edit's audit row holds the detail before it, so the count read from it is the number
        // of edits that came earlier: the first holds 0, the second 1.
        if (type == "Modified")
            before[id] << DetailEdits(text(r[1]));
        else if (type == "Deleted")
            ++deleteRows[id];
        else
            partial("an audit row of transaction " + QString::number(id) + " of type " + type);
        if (!general.contains(id))
            partial(QString("an audit row of transaction %1, which is missing").arg(id));
    }
    for (auto it = general.cbegin(); it != general.cend(); ++it) {
        const long id = it.key();
        const Transaction& t = it.value();
        const QString name = QString("transaction %1").arg(id);
        const bool cutHere = cut && cutId == id;
        const int doneEdits = modified.value(id);
        // The file may be one edit ahead of the journal only on the transaction the cut edit
        // names.
        if (t.edits == doneEdits + 1 && cutHere && cut->step == "modify")
            v_.inFlightKept = true;
        else if (t.edits != doneEdits)
            partial(QString("%1 shows %2 edits, %3 were done").arg(name).arg(t.edits).arg(doneEdits));
        // Sorted because rows come table by table. Three edits want exactly 0, 1, 2, so a lost or
        // doubled audit row shows. The count comes from the file, so a kept cut edit needs its
        // audit row too.
        QList<int> held = before.value(id);
        std::sort(held.begin(), held.end());
        QList<int> want;
        for (int k = 0; k < t.edits; ++k)
            want << k;
        if (held != want)
            partial(QString("%1 has %2 edit audit rows for %3 edits").arg(name).arg(held.size()).arg(t.edits));

        const bool doneDelete = deleted.value(id) > 0;
        if (!t.valid && !doneDelete && cutHere && cut->step == "delete")
            v_.inFlightKept = true;
        else if (t.valid == doneDelete)
            partial(name + (t.valid ? " was deleted and is valid" : " is cancelled and was never deleted"));
        if (deleteRows.value(id) != (t.valid ? 0 : 1))
            partial(QString("%1 has %2 delete audit rows").arg(name).arg(deleteRows.value(id)));
    }
}

// The members against the adds and edits reported, and their audit rows: one "add" row
// for each member added, one "edit" row for each edit, holding the values before it.
void Checker::members()
{
    QMap<QString, int> version;     // base name -> edits found in the file
    QSet<QString> names;
    for (const Row& r : all("members", "name, title")) {
        const QString name = text(r[0]);
        names.insert(name);
        const Version v = ParseVersion(name);
        // A base seen before means that the old and the new name both stand, or that the row is
        // doubled.
        if (!v.valid || version.contains(v.base)) {
            partial("member " + name + " is not one the worker made");
            continue;
        }
        version[v.base] = v.edits;
        const QString title = text(r[1]);
        if (title != (v.edits == 0 ? QString() : VersionTitle(v.edits)))
            partial("member " + name + " has the title " + title);
    }
    // After a rename that missed the shares, they still hold the old name, which is no longer in
    // members.
    for (const QString& n : shareNames_)
        if (!names.contains(n))
            partial("share rows name " + n + ", who is no member");

    // What the journal says: the members added and each base's edits done.
    QSet<QString> bases;
    for (const SeedMember& m : SeedMembers)
        bases.insert(QString::fromLatin1(m.name));
    QMap<QString, int> edits;
    for (const Event& e : j_.events) {
        if (!e.done || e.key.isEmpty())
            continue;
        // An edit is journaled under the name before it, which may itself come from an earlier
        // edit, so edits are counted under the base.
        if (e.step == "add")
            bases.insert(e.key[0]);
        else if (e.step == "edit")
            ++edits[ParseVersion(e.key[0]).base];
    }
    const Event* cut = j_.inFlight();
    const QString cutBase = cut && !cut->key.isEmpty() ? ParseVersion(cut->key[0]).base : QString();
    for (auto it = version.cbegin(); it != version.cend(); ++it) {
        const QString& base = it.key();
        if (!bases.contains(base)) {
            if (cut && cut->step == "add" && cut->key[0] == base)
                v_.inFlightKept = true;
            else
                partial("member " + base + " was never added");
        }
        const int want = edits.value(base);
        if (it.value() == want + 1 && cut && cut->step == "edit" && cutBase == base)
            v_.inFlightKept = true;
        else if (it.value() != want)
            partial(QString("member %1 shows %2 edits, %3 were done").arg(base).arg(it.value()).arg(want));
    }
    for (const QString& base : bases)
        if (!version.contains(base))
            partial("member " + base + " was added and is missing");

    // Each add and each edit in the file has its audit row, and there is no other.
    QMap<QString, int> adds;
    QMap<QString, QList<int>> before;    // base -> the versions the edit rows hold
    for (const Row& r : all("audit_members", "name, title, updatetype")) {
        const QString type = text(r[2]);
        const Version v = ParseVersion(text(r[0]));
        if (type == "add") {
            ++adds[text(r[0])];
        } else if (type == "edit") {
            before[v.base] << v.edits;
            if (text(r[1]) != (v.edits == 0 ? QString() : VersionTitle(v.edits)))
                partial("the audit row of " + text(r[0]) + " holds another title");
        } else {
            partial("an audit row of type " + type);
        }
    }
    const QSet<QString> seeds = [] {
        QSet<QString> s;
        for (const SeedMember& m : SeedMembers)
            s.insert(QString::fromLatin1(m.name));
        return s;
    }();
    for (auto it = version.cbegin(); it != version.cend(); ++it) {
        const QString& base = it.key();
        // The seeded members were in the file before the worker began and have no add row.
        const int wantAdds = seeds.contains(base) ? 0 : 1;
        if (adds.value(base) != wantAdds)
            partial(QString("member %1 has %2 add audit rows").arg(base).arg(adds.value(base)));
        // Rows are taken out as they are matched, so what is left in adds and before belongs to no
        // member in the file.
        adds.remove(base);
        QList<int> held = before.take(base);
        std::sort(held.begin(), held.end());
        QList<int> want;
        for (int k = 0; k < it.value(); ++k)
            want << k;
        if (held != want)
            partial(QString("member %1 has %2 edit audit rows for %3 edits").arg(base).arg(held.size()).arg(it.value()));
    }
    for (auto it = adds.cbegin(); it != adds.cend(); ++it)
        partial("an add audit row for " + it.key() + ", who is no member");
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        partial("edit audit rows for " + it.key() + ", who is no member");
}

}  // namespace

// Asks the engine for its own check first and reads rows only if that passes. A core::Error while
// reading marks the file damaged but keeps what the checker found so far, since it writes straight
// into v.
Verdict CheckFile(const QString& path, const QString& password, const Journal& journal, const Baseline& base)
{
    Verdict v;
    if (!db::Database::integrityOk(path, password)) {
        v.damaged = true;
        return v;
    }
    try {
        db::Connection cn;
        cn.open(engine::ConnectionStringFor(path, password));
        Checker(cn, journal, base, v).run();
        cn.close();
    } catch (const core::Error& e) {
        v.damaged = true;
        v.partial << "the file could not be read: " + e.description();
    }
    return v;
}

}  // namespace crashloop
