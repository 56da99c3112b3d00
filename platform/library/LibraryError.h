#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// Everything wrong with a symbol library at once, so an author fixes a broken load in one pass.
// what() lists every problem, one a line.
class LibraryError : public std::runtime_error {
  public:
    explicit LibraryError(std::vector<std::string> errors);

    const std::vector<std::string>& errors() const { return _errors; }
    // Whether some problem mentions `fragment` (tests and start-up reports).
    bool mentions(const std::string& fragment) const;

  private:
    std::vector<std::string> _errors;
};

}  // namespace platform
