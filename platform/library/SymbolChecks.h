// The checks of a symbol library that need every file read: classes defined twice, placed
// classes nobody defines, and classes that place themselves.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/library/SymbolDefinition.h"

namespace platform {

class SymbolChecks {
  public:
    // Where a class of that name is already defined ("" when it is not): what was loaded or
    // registered before this library.
    using KnownClass = std::function<std::string(const std::string& className)>;

    SymbolChecks(const std::vector<SymbolDefinition>& symbols, std::vector<std::string>& errors)
        : _symbols(symbols), _errors(errors) {}

    // All three, each fault one line.
    void run(const KnownClass& known);

  private:
    void duplicates(const KnownClass& known);
    void missingClasses(const KnownClass& known);
    void cycles();

    const std::vector<SymbolDefinition>& _symbols;
    std::vector<std::string>& _errors;
};

}  // namespace platform
