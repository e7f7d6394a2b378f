// The raw reference of a benchmark: a handle of its own on the file the layer's
// connection has open, opened and keyed by the layer (the same key, collation and SQL
// functions), then set to the layer connection's page cache and pragmas, checked to hold
// them, and from there on used through sqlite3 calls alone. A reference with a smaller
// cache, or a safer journal, would measure the engine's settings and not the layer.
#pragma once
#include "data/connection.h"
#include "data/session.h"
#include <QByteArray>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace bench {

class RawReference {
public:
    explicit RawReference(db::Connection& layer) : layer_(layer)
    {
        keeper_.open(layer.connectionString());
        match();
    }
    RawReference(const RawReference&) = delete;
    RawReference& operator=(const RawReference&) = delete;

    sqlite3* handle() const { return keeper_.session()->db; }

    // Sets the pragmas again from the layer's connection, after the layer changed one.
    // Only a value that differs is set: some read back otherwise than they were left, and
    // setting them changes what the engine does (cache_spill reads as the cache's pages
    // while left at its default, and set to that number spills sooner).
    void match()
    {
        for (const char* name : Settable) {
            const QByteArray wanted = pragma(layer_.session()->db, name);
            if (!wanted.isNull() && wanted != pragma(handle(), name))
                run(handle(), "PRAGMA " + QByteArray(name) + " = " + wanted);
        }
        QStringList differing;
        for (const char* name : Settable)
            if (pragma(layer_.session()->db, name) != pragma(handle(), name)) differing << QString::fromLatin1(name);
        for (const char* name : FileWide)
            if (pragma(layer_.session()->db, name) != pragma(handle(), name)) differing << QString::fromLatin1(name);
        if (!differing.isEmpty()) {
            std::fprintf(stderr, "the raw reference differs from the layer in: %s\n", qPrintable(differing.join(", ")));
            std::exit(1);
        }
    }

    // "cache_size=-2000 synchronous=2 ...": what both sides run with, for the log.
    QByteArray settings() const
    {
        QByteArrayList parts;
        for (const char* name : Settable) parts << QByteArray(name) + '=' + pragma(handle(), name);
        for (const char* name : FileWide) parts << QByteArray(name) + '=' + pragma(handle(), name);
        return parts.join(' ');
    }

private:
    // Per connection, and set from the layer's. journal_mode is the file's (a write-ahead
    // journal stays with it), so it is only compared.
    static constexpr const char* Settable[] = {"cache_size", "cache_spill", "synchronous", "temp_store",
                                               "mmap_size", "secure_delete", "locking_mode", "automatic_index",
                                               "foreign_keys", "recursive_triggers", "journal_size_limit",
                                               "wal_autocheckpoint", "cell_size_check", "query_only", "busy_timeout"};
    static constexpr const char* FileWide[] = {"journal_mode", "page_size"};

    static QByteArray pragma(sqlite3* db, const char* name)
    {
        sqlite3_stmt* st = nullptr;
        QByteArray value;
        if (sqlite3_prepare_v2(db, (QByteArray("PRAGMA ") + name).constData(), -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            value = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return value;
    }

    static void run(sqlite3* db, const QByteArray& sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {}
        sqlite3_finalize(st);
    }

    db::Connection& layer_;
    db::Connection keeper_;
};

}  // namespace bench
