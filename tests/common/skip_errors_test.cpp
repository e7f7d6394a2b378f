// The step-by-step error skipping of the layout helpers: a step that the runtime refuses
// is passed over and the next one runs, but running out of memory and a fault of the
// program itself are never taken for a refused step.
#include "common/skip_errors.h"
#include "core/error.h"
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

TEST(SkipErrors, SkipsWhatTheRuntimeRefusesAndLetsEverythingElseThrough)
{
    int ran = 0;
    engine::skipErrors([&] {
        ++ran;
        throw core::Error(core::err::InvalidProcedureCall, "refused");
    });
    engine::skipErrors([&] { ++ran; });
    EXPECT_EQ(ran, 2);

    EXPECT_THROW(engine::skipErrors([] { throw std::bad_alloc(); }), std::bad_alloc);
    EXPECT_THROW(engine::skipErrors([] { throw std::logic_error("a fault of the program"); }), std::logic_error);
    EXPECT_THROW(engine::skipErrors([] { throw 7; }), int);
}

}  // namespace
