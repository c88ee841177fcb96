// The signal mask that prepare_process leaves: the ending signals blocked in the program
// (read from a signalfd there), an ignored one left alone, and every one unblocked again in
// a child that the program forks. Each case runs in a child process of its own, as the
// program's first step.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/process.h"

namespace {

bool blocked(int number) {
    sigset_t mask;
    sigemptyset(&mask);
    ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, number) == 1;
}

// What the program found, as bits of its exit status.
enum Finding {
    kTermOrIntNotBlocked = 1,
    kIgnoredHupBlocked = 2,
    kChildInheritsTheBlock = 4,
};

// Runs prepare_process as a program started with SIGHUP ignored; returns the findings.
int findings_of_a_program() {
    const pid_t program = ::fork();
    if (program == 0) {
        ::signal(SIGTERM, SIG_DFL);
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGHUP, SIG_IGN);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        kelmora::prepare_process();
        int found = 0;
        if (!blocked(SIGTERM) || !blocked(SIGINT)) found |= kTermOrIntNotBlocked;
        if (blocked(SIGHUP)) found |= kIgnoredHupBlocked;
        const pid_t child = ::fork();
        if (child == 0) ::_exit(blocked(SIGTERM) || blocked(SIGINT) ? 1 : 0);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) found |= kChildInheritsTheBlock;
        ::_exit(found);
    }
    int status = 0;
    ::waitpid(program, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(SignalMask, BlockedInTheProgramIgnoredLeftAloneUnblockedInChildren) {
    const int found = findings_of_a_program();
    ASSERT_GE(found, 0) << "the program did not exit";
    EXPECT_FALSE(found & kTermOrIntNotBlocked) << "SIGTERM and SIGINT are not blocked";
    EXPECT_FALSE(found & kIgnoredHupBlocked) << "SIGHUP, ignored at start, is blocked";
    EXPECT_FALSE(found & kChildInheritsTheBlock) << "a forked child starts with them blocked";
}
