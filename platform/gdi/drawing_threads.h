// Threads kept for drawing: a large drawing fans out to them and waits for
// them within one call, and they wait, parked, for the next. Starting threads
// for every drawing cost more than some drawings take.
#pragma once

#include <functional>

// Runs job(0) .. job(count - 1), job(0) on the calling thread and the others
// on the kept threads, and returns when all have returned. Fewer run at
// once when the system gives no more threads; each index still runs once.
// The first exception a job throws is thrown here once all are done. One
// drawing at a time: a second caller waits for the first to finish.
void RunOnDrawingThreads(int count, const std::function<void(int)>& job);
