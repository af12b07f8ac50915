// ScopeGuard：离开作用域时执行一段清理代码，除非 dismiss()
#include <utility>

// Runs the stored callable from the destructor while active_ is true. Moving a guard clears the
// flag in the source, so the cleanup passes to the new guard and does not run twice.
template <typename F>
class ScopeGuard {
public:
    explicit ScopeGuard(F f) noexcept : f_(std::move(f)) {}
    ScopeGuard(ScopeGuard &&other) noexcept
        : f_(std::move(other.f_)), active_(std::exchange(other.active_, false)) {}
    ScopeGuard(const ScopeGuard &) = delete;
    ScopeGuard &operator=(const ScopeGuard &) = delete;
    ~ScopeGuard()
    {
        if (active_)
            f_();
    }
    void dismiss() noexcept { active_ = false; }

private:
    F f_;
    bool active_ = true;
};

// 用法：转账时第二步失败就撤销第一步（C++17 可以省略模板参数）
struct Account {
    long balance = 0;
    void withdraw(long amount) { balance -= amount; }
    void deposit(long amount) { balance += amount; }
};

void transfer(Account &from, Account &to, long amount)
{
    from.withdraw(amount);
    // Created after the withdrawal, so a throwing deposit restores only what was taken: 500 - 100
    // = 400, then back to 500.
    ScopeGuard undo([&] { from.deposit(amount); });
    to.deposit(amount);   // 真实代码里这一步可能抛异常
    undo.dismiss();       // 成功了，不再回滚
}
