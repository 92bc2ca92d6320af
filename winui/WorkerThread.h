#pragma once

#include <functional>

// Runs work on a thread of its own while the calling thread goes on taking and
// dispatching its messages, so that its windows keep answering and calls sent
// to them are made; returns when work has ended and throws again, on the
// calling thread, whatever escaped it.
void RunOnWorkerThread(const std::function<void()>& work);
