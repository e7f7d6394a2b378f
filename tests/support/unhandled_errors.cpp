// The handler that turns an unhandled error into a test failure.
#include "unhandled_errors.h"
#include "core/error.h"
#include "forms/application.h"
#include <gtest/gtest.h>

namespace test_support {

void failOnUnhandledErrors()
{
    forms::Application::setUnhandledErrorHandler([](const core::Error& e) {
        ADD_FAILURE() << "unhandled error " << e.number() << ": " << e.description().toStdString();
    });
}

}  // namespace test_support
