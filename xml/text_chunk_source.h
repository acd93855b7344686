// Where the node scanner gets more text when a streamed text runs out.
#pragma once

#include <cstdint>

namespace Znapi {

class TextChunkSource {
public:
    virtual ~TextChunkSource() = default;
    // Appends the next piece of the text, after dropping `*dropped`
    // characters from its front. False when nothing more will come.
    virtual bool ReadNextChunk(int32_t* dropped) = 0;
};

}  // namespace Znapi
