/*
 * Forks a program, ties its standard input and output to one end of a socket pair, and reads and
 * writes lines at the other end. Bytes that arrive beyond a line wait in a buffer for the next
 * read. The stored exit code also marks that the process has been reaped: from then on its id may
 * belong to a stranger, so no signal is sent to it.
 */
#include "support/child_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

ChildProcess::ChildProcess(
    const std::string& program, std::vector<std::string> arguments, Errors errors, const std::string& errorFile)
{
    // The program is looked for beside the running test binary, whatever the working directory is.
    arguments.insert(arguments.begin(), std::filesystem::read_symlink("/proc/self/exe").parent_path() / program);
    // Built before the fork, as the child of a program with threads should not allocate. The
    // pointers lead into `arguments`, which must not change from here on.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // A socket rather than pipes, since writing to a dead child must not raise a signal.
    int ends[2];
    // Both ends close on exec, but the copies that dup2 makes do not, so the program keeps just
    // its standard streams.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0 || (id = fork()) < 0)
        throw std::system_error(errno, std::generic_category(), "cannot start " + program);
    if (id == 0) {
        // Linux sends this when the thread that forked ends, so that thread must live as long as
        // the child is needed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(ends[1], STDIN_FILENO);
        dup2(ends[1], STDOUT_FILENO);
        if (errors == Errors::Read)
            dup2(ends[1], STDERR_FILENO);
        if (errors == Errors::ToFile) {
            const int file = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (file < 0)
                _exit(126);
            dup2(file, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        // Shows up in `Wait` as 127 when the program cannot be run, and 126 above when the error
        // file cannot be opened. `_exit` skips the test's own exit handlers and buffers.
        _exit(127);
    }
    // With this copy open, the end of the child's output would never be seen.
    close(ends[1]);
    channel = ends[0];
}

ChildProcess::~ChildProcess()
{
    Kill();
    close(channel);
}

void ChildProcess::WriteLine(const std::string& line)
{
    const std::string bytes = line + '\n';
    send(channel, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::optional<std::string> ChildProcess::ReadLine(int timeoutSeconds)
{
    // The time limit holds for each wait, so it starts anew whenever bytes arrive. An unfinished
    // last line is not given out.
    while (unread.find('\n') == std::string::npos) {
        pollfd readable{.fd = channel, .events = POLLIN};
        if (poll(&readable, 1, timeoutSeconds * 1000) == 0)
            throw std::runtime_error("the program did not answer in time");
        char buffer[4096];
        const ssize_t count = read(channel, buffer, sizeof buffer);
        if (count <= 0)
            return std::nullopt;
        unread.append(buffer, static_cast<size_t>(count));
    }
    std::string line = unread.substr(0, unread.find('\n'));
    unread.erase(0, line.size() + 1);
    return line;
}

void ChildProcess::Kill()
{
    if (!exitCode)
        kill(id, SIGKILL);
    Wait();
}

void ChildProcess::Interrupt()
{
    if (!exitCode)
        kill(id, SIGTERM);
}

void ChildProcess::Freeze(bool frozen)
{
    if (exitCode)
        return;
    kill(id, frozen ? SIGSTOP : SIGCONT);
    if (!frozen)
        return;
    int status = 0;
    pid_t waited = 0;
    do
        waited = waitpid(id, &status, WUNTRACED);
    while (waited < 0 && errno == EINTR);
    // The child ended instead of stopping, and this waitpid has already reaped it, so the code
    // must be kept here: `Wait` could not get it again.
    if (waited == id && !WIFSTOPPED(status)) {
        while (ReadLine()) {}
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
}

int ChildProcess::Wait()
{
    if (!exitCode) {
        // Reading comes first, because a child blocked on a full socket would never exit. A child
        // killed by SIGKILL, signal 9, then gives 128 + 9 = 137.
        while (ReadLine()) {}
        int status = 0;
        waitpid(id, &status, 0);
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return *exitCode;
}
