// What the two ends of a pipe share: the names of pipes.
#pragma once

#include <string>

namespace Znapi {

class XpPipeBaseWindows {
protected:
    static constexpr const char* kPipePrefix = "\\\\.\\pipe\\";

    static std::string FullPipeName(const char* name) { return kPipePrefix + std::string(name); }
};

}  // namespace Znapi
