// The layer forwards every call to the default file system of the process and counts
// the bytes of each write against the budget; a refused write writes nothing.
#include "tests/support/full_disk.h"
#include <sqlite3.h>
#include <atomic>
#include <cstring>

namespace test_support {

namespace {

// Registers a copy of the default VFS whose xOpen puts a LayerFile in front of each real file, so
// SQLite's calls pass through kMethods to that file. Only xWrite consults g_budget, which the
// FullDisk members set. The state is global to the process, so one FullDisk may live at a time: a
// second would find the layer as its own real VFS and xOpen would call itself. A connection keeps
// the VFS it was opened with, so databases must be opened after construction.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_layer;
// Bytes still allowed; any negative value means no limit.
std::atomic<int64_t> g_budget{-1};
std::atomic<int> g_refusals{0};

// SQLite sees this as a plain sqlite3_file, so base must stay the first member for the casts to
// hold.
struct LayerFile {
    sqlite3_file base;          // our methods
    sqlite3_file* real;         // the real file, stored right after this struct
};

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<LayerFile*>(f)->real; }

int xClose(sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); }
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return realOf(f)->pMethods->xRead(realOf(f), b, n, o); }
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    int64_t left = g_budget.load();
    // With 5000 left, a write of 4096 leaves 904; the next 4096 is refused and drops the budget to
    // 0, so a later write of 100 fails too.
    while (left >= 0) {
        if (left < n) {
            g_budget.store(0);
            ++g_refusals;
            return SQLITE_FULL;
        }
        // A failed exchange reloads left, so the size check runs again on the current value.
        if (g_budget.compare_exchange_weak(left, left - n))
            break;
    }
    return realOf(f)->pMethods->xWrite(realOf(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) { return realOf(f)->pMethods->xTruncate(realOf(f), s); }
int xSync(sqlite3_file* f, int fl) { return realOf(f)->pMethods->xSync(realOf(f), fl); }
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return realOf(f)->pMethods->xFileSize(realOf(f), s); }
int xLock(sqlite3_file* f, int l) { return realOf(f)->pMethods->xLock(realOf(f), l); }
int xUnlock(sqlite3_file* f, int l) { return realOf(f)->pMethods->xUnlock(realOf(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* r) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), r); }
int xFileControl(sqlite3_file* f, int op, void* a) { return realOf(f)->pMethods->xFileControl(realOf(f), op, a); }
int xSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int xShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) { return realOf(f)->pMethods->xShmMap(realOf(f), i, s, e, p); }
int xShmLock(sqlite3_file* f, int o, int n, int fl) { return realOf(f)->pMethods->xShmLock(realOf(f), o, n, fl); }
void xShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int xShmUnmap(sqlite3_file* f, int d) { return realOf(f)->pMethods->xShmUnmap(realOf(f), d); }

// Version 2 includes the shared memory methods but keeps SQLite from calling the two null entries
// at the end.
const sqlite3_io_methods kMethods = {
    2, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock,
    xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier, xShmUnmap,
    nullptr, nullptr,
};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* lf = reinterpret_cast<LayerFile*>(f);
    lf->real = reinterpret_cast<sqlite3_file*>(lf + 1);
    // SQLite calls xClose only when pMethods is set, so it stays null until the real open
    // succeeds.
    lf->base.pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, name, lf->real, flags, outFlags);
    if (rc == SQLITE_OK && lf->real->pMethods)
        lf->base.pMethods = &kMethods;
    return rc;
}

}  // namespace

FullDisk::FullDisk()
{
    g_real = sqlite3_vfs_find(nullptr);
    g_layer = *g_real;
    g_layer.zName = "tolvane-full-disk";
    // SQLite allocates this many bytes per file, which must hold LayerFile and the real file
    // behind it.
    g_layer.szOsFile = int(sizeof(LayerFile)) + g_real->szOsFile;
    g_layer.xOpen = xOpen;
    g_layer.pNext = nullptr;
    g_budget = -1;
    g_refusals = 0;
    sqlite3_vfs_register(&g_layer, 1);
}

FullDisk::~FullDisk()
{
    // Registering a VFS already in the list just makes it the default again.
    sqlite3_vfs_register(g_real, 1);
    sqlite3_vfs_unregister(&g_layer);
}

// Replaces what was left rather than adding to it, and keeps the refusal count.
void FullDisk::allow(int64_t bytes) { g_budget = bytes; }
void FullDisk::unlimited() { g_budget = -1; }
int FullDisk::refusals() const { return g_refusals; }

}  // namespace test_support
