// What the two ends of a pipe share: the names of pipes.
#pragma once

#include <string>

namespace Znapi {

class XpPipeBaseWindows {
protected:
    static constexpr const char* kPipePrefix = "\\\\.\\pipe\\";

    static std::string FullPipeName(const char* name) { return kPipePrefix + std::string(name); }

    // True for the name of one pipe. A name with a path separator, or one of
    // dots and blanks alone, would name a path outside the pipe namespace
    // ("..\C:\file" opens a plain file) or the namespace itself.
    static bool IsPipeName(const char* name) {
        if (name == nullptr) return false;
        const std::string text = name;
        return text.find_first_of("\\/") == std::string::npos &&
               text.find_first_not_of(". ") != std::string::npos;
    }
};

}  // namespace Znapi
