// Passive copies only: they never wait for the writer nor make it wait, and a copy that
// finds the journal busy simply leaves the rest for the next one.
#include "wal_checkpointer.h"
#include "session.h"

namespace db {

WalCheckpointer::WalCheckpointer(sqlite3* writer, std::shared_ptr<Session> own)
    : writer_(writer), own_(std::move(own))
{
    // Its copies wait for the disk as the writer's would have; a first read opens its
    // view of the journal, without which the engine would have nothing to copy.
    own_->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    own_->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    // Replaces the engine's own copying after every commit of some size.
    sqlite3_wal_hook(writer_, &WalCheckpointer::afterCommit, this);
    thread_ = std::thread([this] { run(); });
}

WalCheckpointer::~WalCheckpointer()
{
    sqlite3_wal_hook(writer_, nullptr, nullptr);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    own_->close();
}

int WalCheckpointer::afterCommit(void* self, sqlite3* db, const char* schema, int pages)
{
    auto* c = static_cast<WalCheckpointer*>(self);
    if (pages >= WriterCopiesAtPages) {
        // The writer is idle here: the copy catches up, and the next commit starts the
        // journal over from its beginning. A copy of the thread's still under way would
        // make this one give up at once and let the journal grow on: it is waited for.
        std::lock_guard<std::mutex> copying(c->copying_);
        sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        c->wokenAt_ = 0;
    } else if (pages < c->wokenAt_) {
        c->wokenAt_ = 0;   // the journal has started over
    } else if (pages - c->wokenAt_ >= WakeAtPages) {
        // Each copy sorts the whole journal: woken on every commit, the thread would
        // spend more than the writer saves.
        c->wokenAt_ = pages;
        {
            std::lock_guard<std::mutex> lock(c->mutex_);
            c->wanted_ = true;
        }
        c->wake_.notify_one();
    }
    return SQLITE_OK;
}

void WalCheckpointer::run()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return wanted_ || stopping_; });
            if (stopping_) return;
            wanted_ = false;
        }
        std::lock_guard<std::mutex> copying(copying_);
        sqlite3_wal_checkpoint_v2(own_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
}

}  // namespace db
