// A rollback that fails in its turn, for the tests of what a failed change reports: while
// a FailingRollback lives, the first rollback of any connection raises its error before
// it rolls anything back (the connection then opens its file afresh); later rollbacks run
// as usual.
#pragma once
#include "core/error.h"
#include "data/connection.h"

namespace test_support {

class FailingRollback {
public:
    static inline const QString Text = QStringLiteral("The rollback failed as well.");
    FailingRollback()
    {
        db::rollbackFault() = [this] {
            if (failed_++ == 0)
                throw core::Error(core::err::EngineRefused, Text);
        };
    }
    ~FailingRollback() { db::rollbackFault() = {}; }
    FailingRollback(const FailingRollback&) = delete;
    FailingRollback& operator=(const FailingRollback&) = delete;
    // Rollbacks tried while it lived, the failed one included.
    int tried() const { return failed_; }

private:
    int failed_ = 0;
};

}  // namespace test_support
