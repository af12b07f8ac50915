// RAII 示例：文件和互斥锁都交给对象的析构函数释放，不需要手写 close/unlock
#include <fstream>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// Four threads each append one line to the same file, and this shared mutex lets one at a time
// open, write and close it.
std::mutex logMutex;

void appendLog(const std::string &path, const std::string &line)
{
    std::lock_guard<std::mutex> lock(logMutex);   // 离开作用域自动解锁
    std::ofstream out(path, std::ios::app);        // 离开作用域自动关闭
    if (!out)
        throw std::runtime_error("cannot open " + path);
    out << line << '\n';
}   // 先关闭文件，再解锁（按声明的相反顺序析构）

int main()
{
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([i] { appendLog("demo.log", "worker " + std::to_string(i)); });
    // Destroying a joinable std::thread calls std::terminate, so each must be joined before the
    // vector goes.
    for (auto &w : workers)
        w.join();
    std::cout << "done\n";
}
