// Task: a step of the program that may wait, as a C++20 coroutine. A task that waits returns
// control to the window's message loop, which resumes it when the wait is over; a task awaited by
// another runs inside it, and its end hands control straight back to the one awaiting it. So
// however deep the steps that wait, the message loop stays the one place that handles events.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace zindle {

template <typename T>
class Task;

namespace task_detail {

struct PromiseBase {
  // Who awaits this task: resumed when it ends. None for a task that the loop drives.
  std::coroutine_handle<> awaiting = std::noop_coroutine();
  std::exception_ptr failure;

  // A task runs only when it is awaited or started.
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct HandBack {
    bool await_ready() noexcept { return false; }
    template <typename Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> ended) noexcept {
      return ended.promise().awaiting;
    }
    void await_resume() noexcept {}
  };
  HandBack final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { failure = std::current_exception(); }
};

template <typename T>
struct Promise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  template <typename U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
  T Take() {
    if (failure) std::rethrow_exception(failure);
    return std::move(*value);
  }
};

template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
  void Take() const {
    if (failure) std::rethrow_exception(failure);
  }
};

}  // namespace task_detail

template <typename T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = task_detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle handle) noexcept : handle_(handle) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Drop();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  // A task let go of before its end is ended where it waits: its locals, and the tasks it awaits,
  // go with it.
  ~Task() { Drop(); }

  // Awaited by another task: runs now, inside it; its value (or its exception) is the
  // co_await's.
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle_.promise().awaiting = awaiting;
    return handle_;
  }
  T await_resume() { return handle_.promise().Take(); }

  // Driven by the loop: runs the task up to its first wait (or its end).
  void Start() { handle_.resume(); }
  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return handle_ && handle_.done(); }
  // The value of a task that has ended; its exception is thrown here.
  T Result() { return handle_.promise().Take(); }

 private:
  void Drop() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace task_detail {

template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Task<void> Promise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

}  // namespace task_detail

}  // namespace zindle
