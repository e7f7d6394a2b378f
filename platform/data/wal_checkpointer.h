// Copies a write-ahead journal back into its database file on a thread of its own, so
// that a long run of small commits (the tutorial's generator makes thousands) does not
// stop every few hundred of them to wait for the disk. The thread reads and writes the
// file through a connection of its own; the writing connection only tells it, after a
// commit, how long the journal has grown. Should the thread fall behind, the writer
// copies the rest itself once the journal reaches a hard limit, so it never grows
// without end.
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace db {

struct Session;

class WalCheckpointer {
public:
    // Pages of journal added between wakes of the thread, and after which the writer
    // copies what is left itself.
    static constexpr int WakeAtPages = 2000;
    static constexpr int WriterCopiesAtPages = 10000;

    // writer: the connection that commits; own: a second connection to the same file,
    // used by the thread alone from now on.
    WalCheckpointer(sqlite3* writer, std::shared_ptr<Session> own);
    ~WalCheckpointer();   // stops the thread and closes its connection
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

private:
    static int afterCommit(void* self, sqlite3* db, const char* schema, int pages);
    void run();

    sqlite3* writer_;
    std::shared_ptr<Session> own_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::mutex copying_;   // held through each copy, the thread's or the writer's
    int wokenAt_ = 0;   // the journal's length at the last wake, known to the writer alone
    bool wanted_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace db
