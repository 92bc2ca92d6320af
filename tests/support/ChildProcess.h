#pragma once

// Runs a piece of a test in a forked child, so that limits set there (a file
// size limit to make writes fail, even for root) never reach the test runner.

#include <csignal>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct ChildResult {
    bool exitedNormally = false;
    int exitCode = -1;
    std::string output;  // what the child's function returned
};

inline ChildResult RunInChild(const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) return {};
    const pid_t pid = ::fork();
    if (pid < 0) return {};
    if (pid == 0) {
        ::close(channel[0]);
        std::string output;
        int code = 0;
        try {
            output = body();
        } catch (const std::exception& error) {
            output = std::string("unexpected exception: ") + error.what();
            code = 1;
        } catch (...) {
            output = "unexpected exception";
            code = 1;
        }
        for (std::size_t done = 0; done < output.size();) {
            const ssize_t put = ::write(channel[1], output.data() + done, output.size() - done);
            if (put <= 0) break;
            done += static_cast<std::size_t>(put);
        }
        ::close(channel[1]);
        ::_exit(code);  // no test runner teardown in the child
    }

    ::close(channel[1]);
    ChildResult result;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(channel[0], chunk, sizeof chunk);
        if (got <= 0) break;
        result.output.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitedNormally = WIFEXITED(status);
    result.exitCode = result.exitedNormally ? WEXITSTATUS(status) : -1;
    return result;
}

// In the child: files may not grow past `bytes`; writes beyond fail with EFBIG
// instead of raising SIGXFSZ.
inline void LimitFileSizeInThisProcess(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

inline void LiftFileSizeLimitInThisProcess() {
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}
