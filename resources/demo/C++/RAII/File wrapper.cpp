// RAII wrapper around a C FILE*: the file is closed on every way out of scope,
// exceptions included. Movable, not copyable.
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

class File {
public:
    File(const std::string &path, const char *mode)
        : f_(std::fopen(path.c_str(), mode))
    {
        if (!f_)
            throw std::runtime_error("cannot open " + path);
    }
    ~File() { if (f_) std::fclose(f_); }

    File(const File &) = delete;
    File &operator=(const File &) = delete;
    File(File &&other) noexcept : f_(std::exchange(other.f_, nullptr)) {}
    File &operator=(File &&other) noexcept
    {
        if (this != &other) {
            if (f_)
                std::fclose(f_);
            f_ = std::exchange(other.f_, nullptr);
        }
        return *this;
    }

    void write(const std::string &text)
    {
        if (std::fwrite(text.data(), 1, text.size(), f_) != text.size())
            throw std::runtime_error("write failed");
    }

private:
    std::FILE *f_;
};

// 更短的写法：unique_ptr 加自定义删除器
struct FileCloser {
    void operator()(std::FILE *f) const noexcept { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
// FilePtr f(std::fopen("a.txt", "r"));  if (!f) { ... }
