#pragma once

// While one lives, the signals a person or the system sends to stop a program
// (Ctrl-C, SIGTERM, SIGHUP when the terminal closes; on Windows Ctrl-C and
// Ctrl-Break) ask the run to stop after the day in hand rather than end the
// process between two writes. A second one ends the process at once, as it
// always did. (Windows ends a program whose console is closed however it
// answers: that run stops as a killed one does, without its record.)
class CStopSignals {
public:
    CStopSignals();
    ~CStopSignals();
    CStopSignals(const CStopSignals&) = delete;
    CStopSignals& operator=(const CStopSignals&) = delete;

    // The signal that asked the run to stop (SIGINT, SIGTERM, SIGHUP); 0 while none has.
    int Received() const;
};

// SIGINT, SIGTERM or SIGHUP, as the summary names what stopped the run.
const char* SignalName(int signal);

// The exit status of a command stopped by a signal, as a shell reports one: 128 and its number.
inline int ExitStatusForSignal(int signal) { return 128 + signal; }
