// The child writes its text into a pipe and ends at once, leaving the test's state to
// the parent.
#include "tests/support/ordinary_user.h"
#include <QByteArray>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

std::optional<QString> asOrdinaryUser(const std::function<QString()>& work)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        // The group goes first, since setgid would be refused once setuid has given up root.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        const QByteArray text = work().toUtf8();
        // A write may take only part of the text, so each turn resumes at done.
        for (qsizetype done = 0; done < text.size();) {
            const ssize_t n = ::write(pipe[1], text.constData() + done, size_t(text.size() - done));
            if (n <= 0)
                ::_exit(3);
            done += n;
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    QByteArray text;
    char buffer[4096];
    // Reading ends before waitpid starts; otherwise a child with more text than the pipe holds
    // would block while the parent waits.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    ::close(pipe[0]);
    int status = 0;
    // A failed fork (child is -1) ends here too, while exit 0 without text gives an empty string,
    // not nullopt.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(text);
}

}  // namespace test_support
