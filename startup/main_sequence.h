// The program's start: paths, password and connection strings, the database file found
// or made, the shared connection, the first-run marker, the settings row, the 30-day
// compaction, the login and the main window.
#pragma once

namespace engine {

// The start-up sequence. It returns after showing the main window, or earlier at one of
// its three ends (No to creating a database, a failed creation, a login that is not OK),
// and raises a core::Error on anything it does not expect.
void Main();

// Main under the one error box of start-up: an unexpected error shows its number and
// description, the shared connection is closed, and the result is a non-zero exit status.
// A start that ends without its database (not a database file in its place, No to a new
// one, a failed creation) also gives 1. 0 otherwise; the caller runs the message loop
// when a window is open.
int RunMain();

}  // namespace engine
