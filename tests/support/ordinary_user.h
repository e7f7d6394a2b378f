// Root reads and writes any file whatever its mode, so a test of what a user without the
// right sees runs its work in a child process that has given up root (as user nobody)
// when the test runs as root, and as it is otherwise.
#pragma once
#include <QString>
#include <functional>
#include <optional>

namespace test_support {

// The text the work handed back in the child; nothing when the child could not give up
// root or did not end normally.
std::optional<QString> asOrdinaryUser(const std::function<QString()>& work);

}  // namespace test_support
