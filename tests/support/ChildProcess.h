// Child processes for the tests that need a process to die or to run apart: a function run in
// a forked copy of the test program, and the test program started again in one of its child
// modes (see QtTestMain.h) with its output read through a pipe.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace velmoc::test {

// Runs `body` in a forked child and returns its exit status (what `body` returned), or minus
// the signal that ended it.
template <typename Body>
int RunInChild(Body body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// This test program started again with `arguments` (argv[1] on), its standard output in a
// pipe. Ended with Kill, or killed when the object goes away.
class ChildProcess {
  public:
    explicit ChildProcess(const std::vector<std::string>& arguments) {
        // Built before the fork: the child of a program with threads only calls exec.
        std::vector<char*> argv{const_cast<char*>("velmoc-test-child")};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execv("/proc/self/exe", argv.data());
            _exit(127);
        }
        close(out[1]);
        if (pid_ < 0) {
            close(out[0]);
            return;
        }
        out_ = out[0];
    }
    ~ChildProcess() {
        if (pid_ > 0 && status_ == kRunning) Kill(SIGKILL);
        if (out_ >= 0) close(out_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0 && out_ >= 0; }

    // Reads the child's output until it holds `text` or the child closes it; all read so far.
    std::string ReadUntil(const std::string& text) {
        char buffer[64];
        ssize_t n = 0;
        while (said_.find(text) == std::string::npos && out_ >= 0 &&
               (n = read(out_, buffer, sizeof buffer)) > 0) {
            said_.append(buffer, static_cast<std::size_t>(n));
        }
        return said_;
    }

    // Sends `signal` and waits for the child; its wait(2) status (-1 when none was started).
    int Kill(int signal) {
        if (pid_ <= 0 || status_ != kRunning) return status_;
        kill(pid_, signal);
        waitpid(pid_, &status_, 0);
        return status_;
    }

    // Waits for the child to end by itself, at most `limit` (a guard against a hang, not a
    // measure); one still running then is killed. Its wait(2) status.
    int Wait(std::chrono::milliseconds limit) {
        constexpr std::chrono::milliseconds kPoll(20);
        if (pid_ <= 0 || status_ != kRunning) return status_;
        for (std::chrono::milliseconds waited(0); waited < limit; waited += kPoll) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = status;
                return status_;
            }
            std::this_thread::sleep_for(kPoll);
        }
        return Kill(SIGKILL);
    }

  private:
    static constexpr int kRunning = -1;
    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = kRunning;
    std::string said_;
};

}  // namespace velmoc::test
