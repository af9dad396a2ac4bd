#pragma once
// CatchedException: how the framework logs an exception it caught at a boundary
// (event subscribers, queued calls, routine callbacks...). The message names the
// boundary: prefix, a blank, the caught exception's short type name, " - " and its
// message ("NextFrameCall runtime_error - no car"). The stack trace is the one of the
// place that caught it, cleaned of empty location suffixes and closed by a "^^^" line.

#include <exception>
#include <string>
#include <string_view>

namespace framework {

class CatchedException : public std::exception {
 public:
  // stackTrace: empty takes the caller's stack.
  CatchedException(std::string_view prefix, std::exception_ptr e, std::string_view stackTrace = {});

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const { return message_; }
  const std::string& StackTrace() const { return stackTrace_; }
  const std::exception_ptr& Inner() const { return e_; }

  // Logs a new wrapper as an exception on the engine log.
  static void Log(std::string_view prefix, std::exception_ptr e);

 private:
  std::exception_ptr e_;
  std::string message_;
  std::string stackTrace_;
};

}  // namespace framework
