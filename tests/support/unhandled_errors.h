// An error that reaches the forms runtime unhandled fails the running test instead of
// ending the program's message loop unseen.
#pragma once

namespace test_support {

// Call after every reset of the forms runtime, which drops the handler.
void failOnUnhandledErrors();

}  // namespace test_support
