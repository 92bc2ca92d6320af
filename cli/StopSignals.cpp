#include "cli/StopSignals.h"

#include <csignal>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

volatile std::sig_atomic_t g_received = 0;

#ifdef _WIN32
BOOL WINAPI OnConsoleEvent(DWORD event) {
    if (g_received != 0) return FALSE;  // the second ends the process
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: g_received = SIGINT; return TRUE;
    default: return FALSE;
    }
}
#else
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_previous[3];

void OnSignal(int signal) {
    if (g_received != 0) {
        // The second ends the process as the signal always did.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_received = signal;
}
#endif

}  // namespace

CStopSignals::CStopSignals() {
    g_received = 0;
#ifdef _WIN32
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
#else
    struct sigaction action {};
    action.sa_handler = OnSignal;
    // A write to the terminal or a pipe goes on rather than fail for the signal.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) ::sigaction(kStopSignals[i], &action, &g_previous[i]);
#endif
}

CStopSignals::~CStopSignals() {
#ifdef _WIN32
    ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
#else
    for (int i = 0; i < 3; ++i) ::sigaction(kStopSignals[i], &g_previous[i], nullptr);
#endif
}

int CStopSignals::Received() const { return g_received; }

const char* SignalName(int signal) {
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
#ifdef SIGHUP
    case SIGHUP: return "SIGHUP";
#endif
    default: return "a signal";
    }
}
