// Whole-file operations: making a new database from a schema description, and
// compacting a closed file into a fresh copy with the same password. New files and
// compacted copies have 4 KiB pages; a new file is readable by its owner only, a copy
// has the permissions of its original.
#pragma once
#include "data/schema.h"
#include <QString>
#include <atomic>

namespace db {

struct Database {
    static constexpr unsigned PrivateMode = 0600;

    // Makes a new encrypted file holding exactly the schema's tables, columns, types,
    // constraints and indexes, in order. Refuses an existing path. On any failure the
    // half-made file (and its journal) is deleted and an Error is raised.
    static void create(const QString& path, const QString& password, const Schema& schema);

    // Copies src, rows and password unchanged, into a freshly written dst (a leftover dst
    // is deleted first). Refused with an Error, src untouched, while any connection of
    // this process to src or dst is open. On a failure no copy and no journal of it is
    // left. The caller renames dst over src if it wants to.
    static void compact(const QString& src, const QString& dst, const QString& password);

    // True when the file opens with the password and passes SQLite's integrity check.
    static bool integrityOk(const QString& path, const QString& password);

    // The engine's quick check of the whole file (every page of every table and index
    // read, without comparing the indexes with their tables), on a read-only connection
    // of its own: empty when the file is sound, else what was found. While it runs the
    // file is held for reading, so a write of another connection waits for its end. Stop,
    // set from any thread, makes the check give up (as if sound) at its next step: the
    // engine checks all the pages in one step, which this engine version does not break
    // off. Raises an Error when the file does not open.
    static QString quickCheck(const QString& path, const QString& password, const std::atomic<bool>& stop);

    // From now on, for the rest of this run, every connection of this process to the file
    // (recordsets' private ones included, open now or later) refuses to write, and each
    // refused write raises FileRefused(Damaged): for a file found damaged.
    static void refuseWrites(const QString& path);
    static bool writesRefused(const QString& path);

    // The page size the file was written with.
    static int pageSize(const QString& path, const QString& password);

    // Raises FileRefused when the file's folder takes no new files (the engine writes its
    // journal there) or the file cannot be written: a program started on such a file
    // could show its data but save nothing.
    static void requireWritable(const QString& path);

    // Open connections of this process to the file (recordsets' private ones included).
    static int openConnections(const QString& path);
};

}  // namespace db
