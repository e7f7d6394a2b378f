// Whole-file operations: making a new database from a schema description, and
// compacting a closed file into a fresh copy with the same password.
#pragma once
#include "data/schema.h"
#include <QString>

namespace db {

struct Database {
    // Makes a new encrypted file holding exactly the schema's tables, columns, types,
    // constraints and indexes, in order. Refuses an existing path. On any failure the
    // half-made file is deleted and an Error is raised.
    static void create(const QString& path, const QString& password, const Schema& schema);

    // Copies src, rows and password unchanged, into a freshly written dst (a leftover dst
    // is deleted first). Refused with an Error, src untouched, while any connection of
    // this process to src is open. The caller renames dst over src if it wants to.
    static void compact(const QString& src, const QString& dst, const QString& password);

    // True when the file opens with the password and passes SQLite's integrity check.
    static bool integrityOk(const QString& path, const QString& password);

    // Open connections of this process to the file (recordsets' private ones included).
    static int openConnections(const QString& path);
};

}  // namespace db
