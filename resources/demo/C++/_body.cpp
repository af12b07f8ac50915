// C++ 代码片段 — modern C++ (C++17) helpers kept close at hand.
//   RAII     : resources that clean up after themselves
//   并发      : threads, pools and futures
//   字符串分割 : splitting text without copies
#include <string_view>
#include <vector>

// The one-liner most snippets here build on.
template <typename Container>
constexpr auto ssize(const Container &c) noexcept
{
    return static_cast<std::ptrdiff_t>(c.size());
}

int main()
{
    std::vector<std::string_view> words{"alpha", "beta", "gamma"};
    return ssize(words) == 3 ? 0 : 1;
}
