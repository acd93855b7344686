// The file side of the XML class: opens a file, recognises or writes a
// byte-order mark, settles the encoding, and reads blocks into UTF-16 text
// or writes UTF-16 text out in the file's encoding, noting each step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "xml/byte_file.h"
#include "xml/file_byte_buffer.h"
#include "xml/open_tag_stack.h"
#include "xml/text_chunk_source.h"

namespace Znapi {

class XmlFile : public TextChunkSource {
public:
    static constexpr size_t kInitialStreamBlock = 16384;
    // Streamed reads double their block up to this size.
    static constexpr size_t kLargestStreamBlock = 1u << 22;

    // `flags`: the document flags with ReadFileMode, WriteFileMode or
    // AppendFileMode, and for writing the byte-order mark to write.
    // Bytes in a byte encoding are read into `bytes` when given (it must
    // outlast the file), else into memory of the file's own.
    explicit XmlFile(uint32_t flags, FileByteBuffer* bytes = nullptr);
    ~XmlFile() override;  // closes; an unfinished replacement is abandoned

    bool Open(const wchar_t* path);
    // Closes; false with a "file_error" note when flushing or closing failed.
    bool Close();

    // Appends the current block, as UTF-16 text, to `out`.
    bool ReadText(std::wstring& out);
    // Reads the rest of the file, as UTF-16 text, in place of `text`. The
    // text's memory is reused as it stands: the read overwrites it, so only
    // what it lacks is cleared first.
    bool ReadWholeText(std::wstring& text);
    // Writes `count` units of `text` (-1: all of it) in the file's encoding.
    bool WriteText(const std::wstring& text, int64_t count);
    // Writes the first `count` units (-1: all), then removes them from `text`.
    bool FlushText(std::wstring& text, int64_t count);
    // Before the first write: the encoding the text declares where a reader
    // of the file will find the declaration, else UTF-8.
    void ChooseEncodingFor(const std::wstring& text);

    // Streaming read: the text the chunks are appended to, and where the
    // notes of each chunk go.
    void AttachStreamedText(std::wstring* text, std::wstring* notes) {
        m_streamedText = text;
        m_streamNotes = notes;
    }
    void SetStreamBlockSize(size_t bytes) { m_streamBlock = bytes < 4 ? 4 : bytes; }
    size_t StreamBlockSize() const { return m_streamBlock; }
    bool ReadNextChunk(int32_t* dropped) override;

    uint32_t Flags() const { return m_flags; }
    const std::wstring& Notes() const { return m_notes; }
    const std::wstring& EncodingName() const { return m_encoding; }
    int64_t FileSize() const { return m_fileSize; }
    int64_t Position() const { return m_position; }
    OpenTagStack& TagStack() { return m_tagStack; }

private:
    bool OpenForReading();
    bool OpenForWriting();
    bool ReadBlock(unsigned char* buffer, int64_t bytes, int64_t* units);
    bool TrimIncompleteTail(unsigned char* buffer, int64_t& bytes, int64_t& units);
    // Reads the current block onto `out` from `kept` units on.
    bool ReadTextAt(std::wstring& out, size_t kept);
    bool ReadUtf16Block(std::wstring& out, size_t kept, int64_t bytes, bool last);
    bool ReadByteBlock(std::wstring& out, size_t kept, int64_t bytes, bool last);
    bool ConvertBlock(std::wstring& out, size_t kept, unsigned char* buffer, int64_t bytes, int64_t units,
                      bool last);
    // Units of text that converting `bytes` bytes is given room for.
    static size_t ConvertedRoom(size_t bytes);
    bool ConvertOnto(std::wstring& out, size_t kept, const unsigned char* bytes, size_t count);
    bool WriteEncoded(const wchar_t* text, size_t count);
    bool WriteUnits(const void* data, size_t units);
    bool RefuseEncoding();
    bool FileError();

    ByteFile m_file;
    uint32_t m_flags;
    int64_t m_blockBytes = 0;
    size_t m_streamBlock = kInitialStreamBlock;
    int64_t m_fileSize = 0;
    int64_t m_position = 0;
    int m_unitWidth = 1;
    std::wstring m_notes;
    std::wstring m_encoding;
    bool m_encodingTested = false;  // the UTF-8 test ran on an earlier block
    std::vector<unsigned char> m_firstLook;  // the start of a file without a mark
    bool m_written = false;
    std::wstring* m_streamedText = nullptr;
    std::wstring* m_streamNotes = nullptr;
    FileByteBuffer m_ownBytes;
    FileByteBuffer* m_bytes;  // the bytes of a block in a byte encoding
    OpenTagStack m_tagStack;
};

}  // namespace Znapi
