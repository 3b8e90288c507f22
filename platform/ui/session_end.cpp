/*
 * A signal's number travels through a pipe from the handler to a Qt notifier, which calls the
 * stored function from the event loop. The signal is then raised again with its default action,
 * which ends the process.
 */
#include "platform/ui/session_end.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

int g_pipe[2] = {-1, -1};

std::function<void(int)>& Callback() {
  static std::function<void(int)> callback;
  return callback;
}

// Only what a signal handler may do: the number goes through the pipe.
void OnSignal(int sig) {
  const unsigned char byte = static_cast<unsigned char>(sig);
  // The write may change errno under the code that the signal interrupted, so it is put back.
  const int saved = errno;
  [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
  errno = saved;
}

void OnReadable() {
  unsigned char byte = 0;
  if (::read(g_pipe[0], &byte, 1) != 1) {
    return;
  }
  const int sig = byte;
  if (Callback()) {
    Callback()(sig);
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

}  // namespace

void HandleSessionEndSignals(std::function<void(int)> onSignal) {
  Callback() = std::move(onSignal);
  if (g_pipe[0] >= 0) {
    return;
  }
  // Non-blocking, so a full pipe cannot stall the handler; close-on-exec keeps both ends out of
  // programs started from here.
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    return;
  }
  auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read);
  QObject::connect(notifier, &QSocketNotifier::activated, [] { OnReadable(); });
  struct sigaction action {};
  action.sa_handler = &OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}
