/*
 * Carries termination signals out of the signal handler, where hardly anything may be called, into
 * the Qt event loop. The handler writes the signal's number as one byte to a socket pair, and a
 * QSocketNotifier on the other end reads it and emits quitRequested(). The pair is shared by the
 * process, and its descriptors are -1 while no notifier is active.
 */
#include "QuitSignalNotifier.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only write to a pipe; the main thread reads the signal's number from it.
int g_signalPipe[2] = {-1, -1};
const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void writeSignal(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

QuitSignalNotifier::QuitSignalNotifier(QObject *parent)
    : QObject(parent)
{
    if (g_signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    // The write end must not block: with a full buffer the handler would otherwise hang the thread
    // it interrupted.
    for (int fd : g_signalPipe)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        if (::read(g_signalPipe[0], &byte, 1) != 1)
            return;
        // Asked once: a second signal (the quit is held up by a question) ends the process.
        struct sigaction standard = {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        for (int signalNumber : kSignals)
            ::sigaction(signalNumber, &standard, nullptr);
        Q_EMIT quitRequested(int(byte));
    });
    struct sigaction action = {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    // Lets many interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

QuitSignalNotifier::~QuitSignalNotifier()
{
    teardown();
}

void QuitSignalNotifier::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // A notifier that never became active stops here, so it cannot close the pair that another one
    // is using.
    if (!m_notifier)
        return;
    // Default handling comes back before the descriptors close, so that no later signal writes to
    // a closed one.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    for (int &fd : g_signalPipe) {
        ::close(fd);
        fd = -1;
    }
}
