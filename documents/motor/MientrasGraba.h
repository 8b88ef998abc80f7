#pragma once

namespace torvex::documents {

// What a save keeps for its own length on this thread: the innermost one
// alive is the current one, and the one it hid comes back when it goes.
template <typename T>
class MientrasGraba {
public:
    MientrasGraba(const MientrasGraba &) = delete;
    MientrasGraba &operator=(const MientrasGraba &) = delete;

    // The innermost one alive on this thread, or nullptr.
    static T *Actual() { return actual(); }

protected:
    MientrasGraba() : anterior_(actual()) { actual() = static_cast<T *>(this); }
    ~MientrasGraba() { actual() = anterior_; }

private:
    static T *&actual()
    {
        thread_local T *a = nullptr;
        return a;
    }
    T *anterior_;
};

} // namespace torvex::documents
