#pragma once
// Runs part of a test in a forked child, for what must not touch the test process itself: a lowered
// file-size limit, another user id. The child's body returns its findings as text (empty: all held);
// the parent gets that text, or a line saying how the child died.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>

namespace storetest {

// Collects what a child found wrong; gtest's own macros do not report from a child.
class Findings {
  public:
    void Check(bool held, const std::string& what) {
        if (!held) text_ += what + "\n";
    }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

inline std::string RunInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::string("pipe failed: ") + std::strerror(errno);
    pid_t child = fork();
    if (child < 0) return std::string("fork failed: ") + std::strerror(errno);
    if (child == 0) {
        close(fds[0]);
        std::string found = body();
        for (std::size_t done = 0; done < found.size();) {
            ssize_t n = write(fds[1], found.data() + done, found.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // No exit handlers, no flushing of the parent's buffers: the child ends as if killed.
        _exit(0);
    }
    close(fds[1]);
    std::string found;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) found.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) found += "the child was killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")\n";
    return found;
}

}  // namespace storetest
