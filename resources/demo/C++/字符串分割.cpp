/*
 * Cuts text into views and strips whitespace from a view, both without copying characters.
 */
#include <string>
#include <string_view>
#include <vector>

// 按单个字符分割；连续的分隔符得到空项。
// 注意：string_view 不拥有数据，原字符串必须比结果活得久。
std::vector<std::string_view> split(std::string_view text, char sep)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t pos = text.find(sep, start);
        if (pos == std::string_view::npos) {
            // The rest after the last separator is kept even when empty: "a," gives "a" and "",
            // and empty text gives one empty part.
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

// 去掉两端的空白
std::string_view trim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    // For "  ab ", first is 2 and last is 3, so the length is 2.
    return s.substr(first, last - first + 1);
}

// for (auto field : split("a, b,,c", ','))
//     std::cout << '[' << trim(field) << "]\n";   // [a] [b] [] [c]
