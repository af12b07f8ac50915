// A small fixed-size thread pool: submit() queues a task and returns a future for its
// result; the destructor finishes the queued tasks, then joins.  用法见文件末尾。
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <type_traits>
#include <vector>

class ThreadPool {
public:
    explicit ThreadPool(unsigned threads = std::thread::hardware_concurrency())
    {
        for (unsigned i = 0; i < (threads > 0 ? threads : 1); ++i)
            workers_.emplace_back([this] { run(); });
    }

    ~ThreadPool()
    {
        { std::lock_guard<std::mutex> lock(mutex_); stopping_ = true; }
        ready_.notify_all();
        for (auto &t : workers_) t.join();
    }

    template <typename F>
    std::future<std::invoke_result_t<F>> submit(F f)
    {
        auto task = std::make_shared<std::packaged_task<std::invoke_result_t<F>()>>(std::move(f));
        auto result = task->get_future();
        { std::lock_guard<std::mutex> lock(mutex_); tasks_.emplace([task] { (*task)(); }); }
        ready_.notify_one();
        return result;
    }

private:
    void run()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
                if (stopping_ && tasks_.empty())
                    return;
                task = std::move(tasks_.front());
                tasks_.pop();
            }
            task();   // 异常由 packaged_task 存进 future，不会杀死工作线程
        }
    }
    std::vector<std::thread> workers_;
    std::queue<std::function<void()>> tasks_;
    std::mutex mutex_;
    std::condition_variable ready_;
    bool stopping_ = false;
};
// ThreadPool pool(4);  auto f = pool.submit([] { return 2 + 3; });  // f.get() == 5
