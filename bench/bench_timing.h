#pragma once
// Timing shared by the bench programs: CPU time of this thread (or of every
// thread) with the wall time beside it, and medians of repeated runs.

#include <QElapsedTimer>
#include <QVector>

#include <algorithm>
#include <ctime>
#include <functional>

namespace mp::bench {

inline double cpuMsOf(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// CPU time of the calling thread.
inline double cpuMs()
{
    return cpuMsOf(CLOCK_THREAD_CPUTIME_ID);
}

// CPU time of every thread of the process.
inline double processCpuMs()
{
    return cpuMsOf(CLOCK_PROCESS_CPUTIME_ID);
}

struct Time {
    double cpu = 0;
    double wall = 0;
};

inline Time measureWith(double (*cpuClock)(), const std::function<void()> &work)
{
    QElapsedTimer wall;
    wall.start();
    const double cpu = cpuClock();
    work();
    return {cpuClock() - cpu, double(wall.nsecsElapsed()) / 1e6};
}

inline Time measure(const std::function<void()> &work)
{
    return measureWith(cpuMs, work);
}

// The same with the CPU time of every thread: for work that runs part of
// itself on threads of its own.
inline Time measureAllThreads(const std::function<void()> &work)
{
    return measureWith(processCpuMs, work);
}

// The median CPU time and, on its own, the median wall time.
inline Time median(QVector<Time> times)
{
    if (times.isEmpty())
        return {};
    std::sort(times.begin(), times.end(), [](const Time &a, const Time &b) { return a.cpu < b.cpu; });
    Time mid = times.at(times.size() / 2);
    std::sort(times.begin(), times.end(), [](const Time &a, const Time &b) { return a.wall < b.wall; });
    mid.wall = times.at(times.size() / 2).wall;
    return mid;
}

// Runs `work` `repeat` times and returns the medians.
inline Time median(int repeat, const std::function<void()> &work)
{
    QVector<Time> times;
    for (int i = 0; i < repeat; ++i)
        times << measure(work);
    return median(times);
}

} // namespace mp::bench
