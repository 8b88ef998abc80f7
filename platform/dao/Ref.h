#pragma once

#include "platform/dao/Error.h"

#include <memory>

namespace torvex::dao {

// A program-wide object variable: empty until set, shared by value. Using an
// empty one fails with error 91; the object itself fails with 3420 once it
// has been closed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U *, T *>>>
    Ref(const Ref<U> &other) : p_(other.shared()) {}

    T *operator->() const
    {
        if (!p_)
            throw Error(err::ObjectNotSet);
        return p_.get();
    }
    T &operator*() const { return *operator->(); }

    bool isSet() const noexcept { return p_ != nullptr; }
    explicit operator bool() const noexcept { return isSet(); }
    void reset() noexcept { p_.reset(); }
    const std::shared_ptr<T> &shared() const noexcept { return p_; }
    T *get() const noexcept { return p_.get(); }

    friend bool operator==(const Ref &a, const Ref &b) { return a.p_ == b.p_; }

private:
    std::shared_ptr<T> p_;
};

} // namespace torvex::dao
