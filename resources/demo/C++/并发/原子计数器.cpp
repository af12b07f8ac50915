// 多个线程累加同一个计数器：std::atomic 不需要加锁
#include <atomic>
#include <iostream>
#include <thread>
#include <vector>

// Four threads each add 1 to a shared atomic 100000 times. The total is read after every join, so
// it is 4 * 100000 however the threads interleave.
int main()
{
    std::atomic<long> counter{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&counter] {
            for (int i = 0; i < 100000; ++i)
                counter.fetch_add(1, std::memory_order_relaxed);
        });
    for (auto &th : threads)
        th.join();
    std::cout << counter.load() << '\n';   // 400000
}

// 计数器只要求原子性、不用来保护其他数据时，memory_order_relaxed 就够了；
// join() 保证之后的读取能看到所有线程的写入。
// 如果用普通的 long，多个线程同时 ++ 是数据竞争（未定义行为），结果通常偏小。
