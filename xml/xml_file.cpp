#include "xml/xml_file.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "xml/declared_encoding.h"
#include "xml/encoding_names.h"
#include "xml/result_notes.h"
#include "xml/text_search.h"
#include "xml/text_converter.h"
#include "xml/utf8_coder.h"
#include "platform/win32.h"
#include "xml/xml_flags.h"

namespace Znapi {
namespace {

struct ByteOrderMark {
    unsigned char bytes[3];
    size_t length;
    const wchar_t* encoding;
    uint32_t flag;
    int unitWidth;
};

// Tried in this order.
const ByteOrderMark kByteOrderMarks[] = {
    {{0xEF, 0xBB, 0xBF}, 3, L"UTF-8", BomUtf8, 1},
    {{0xFF, 0xFE}, 2, L"UTF-16LE", BomUtf16Le, 2},
    {{0xFE, 0xFF}, 2, L"UTF-16BE", BomUtf16Be, 2},
};

constexpr size_t kMessageRoom = 100;

std::wstring FirstLineOfSystemMessage(DWORD code) {
    wchar_t message[kMessageRoom];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), message, kMessageRoom, nullptr);
    std::wstring line(message, length);
    const size_t end = line.find_first_of(L"\r\n");
    if (end != std::wstring::npos) line.erase(end);
    return line;
}

void SwapUnitBytes(unsigned char* data, size_t units) {
    for (size_t i = 0; i < units; ++i) std::swap(data[2 * i], data[2 * i + 1]);
}

// Encodings whose text is not a sequence of bytes: without their
// byte-order mark they cannot be read or written as a byte encoding.
bool IsWideEncoding(int codePage) {
    return codePage == 1200 || codePage == 1201 || codePage == 12000 || codePage == 12001 ||
           codePage == kCodePageUtf32;
}

// Encodings text is written in as bytes. UTF-7 is not among them: it would
// write the declaration that names it in its own form, where no reader looks
// for one, so the file could not be read back.
bool IsWritableAsBytes(int codePage) {
    return codePage != kCodePageUnknown && codePage != kCodePageUtf7 && !IsWideEncoding(codePage);
}

// The encoding to write `text` in so that a reader of the file takes the same
// one: the encoding the text declares if a reader finds that declaration in
// its first look at the written bytes, else UTF-8, which a reader takes for a
// file that declares none where it looks. A declared encoding that cannot be
// written is kept, for the write to refuse.
std::wstring EncodingForWriting(const std::wstring& text) {
    const std::wstring declared = FindDeclaredEncoding(text);
    if (declared.empty()) return L"UTF-8";
    if (!IsWritableAsBytes(EncodingCodePage(declared.c_str()))) return declared;
    // A first look's worth of characters, and one more for a pair cut there.
    TextConverter encoder(L"UTF-16", text.data(), std::min(text.size(), kFirstLookBytes + 1));
    std::string start(static_cast<size_t>(std::max(encoder.Convert(nullptr, declared.c_str()), 0)), '\0');
    if (start.empty()) return declared;
    encoder.SetCapacity(start.size());
    encoder.Convert(&start[0], declared.c_str());
    const size_t look = std::min(start.size(), kFirstLookBytes);
    const bool seen =
        EncodingDeclaredInFirstLook(reinterpret_cast<const unsigned char*>(start.data()), look) == declared;
    return seen ? declared : L"UTF-8";
}

}  // namespace

XmlFile::XmlFile(uint32_t flags, FileByteBuffer* bytes) : m_flags(flags), m_bytes(bytes ? bytes : &m_ownBytes) {}

XmlFile::~XmlFile() = default;

bool XmlFile::FileError() {
    const DWORD code = GetLastError();
    AddResultNote(m_notes, NoteTextIsMsg | NoteNumberIsN, L"file_error", FirstLineOfSystemMessage(code).c_str(),
                  static_cast<long long>(code), kNoNumber);
    return false;
}

bool XmlFile::Open(const wchar_t* path) {
    m_notes.clear();
    const ByteFile::Mode mode = (m_flags & AppendFileMode)  ? ByteFile::Mode::Append
                                : (m_flags & WriteFileMode) ? ByteFile::Mode::Replace
                                                            : ByteFile::Mode::Read;
    if (!m_file.Open(path, mode)) return FileError();
    m_unitWidth = 1;
    const bool opened = (m_flags & (WriteFileMode | AppendFileMode)) ? OpenForWriting() : OpenForReading();
    if (!opened) m_file.Close();
    return opened;
}

bool XmlFile::OpenForReading() {
    if (!m_file.Size(&m_fileSize)) return FileError();
    const size_t look = static_cast<size_t>(std::min<int64_t>(m_fileSize, kFirstLookBytes));
    unsigned char start[kFirstLookBytes];
    if (look > 0 && !m_file.Read(start, look)) return FileError();
    m_flags &= ~kBomFlags;

    size_t markLength = 0;
    for (const ByteOrderMark& mark : kByteOrderMarks) {
        if (look >= mark.length && std::memcmp(start, mark.bytes, mark.length) == 0) {
            m_flags |= mark.flag;
            m_unitWidth = mark.unitWidth;
            m_encoding = mark.encoding;
            markLength = mark.length;
            break;
        }
    }
    if (look > 0 && !m_file.Seek(static_cast<int64_t>(markLength))) return FileError();
    if (markLength == 0 && look > 0) {
        m_firstLook.assign(start, start + look);
        m_encoding = EncodingDeclaredInFirstLook(start, look);
        if (m_encoding.empty() && start[0] == '<') m_encoding = L"UTF-8";
    }
    m_position = static_cast<int64_t>(markLength);
    if (markLength > 0) AddResultNote(m_notes, 0, L"bom", nullptr, kNoNumber, kNoNumber);
    return true;
}

bool XmlFile::OpenForWriting() {
    if ((m_flags & AppendFileMode) && !m_file.Size(&m_fileSize)) return FileError();
    const ByteOrderMark* mark = nullptr;
    for (const ByteOrderMark& candidate : kByteOrderMarks) {
        if (m_flags & candidate.flag) {
            mark = &candidate;
            break;
        }
    }
    bool wroteMark = false;
    if (mark) {
        m_encoding = mark->encoding;
        m_unitWidth = mark->unitWidth;
        // Appending to a file that has bytes already writes no mark.
        if (m_fileSize == 0) {
            if (!m_file.Write(mark->bytes, mark->length)) return FileError();
            wroteMark = true;
        }
    }
    m_position = (m_flags & AppendFileMode) ? m_fileSize : 0;
    if (wroteMark) {
        m_position += static_cast<int64_t>(mark->length);
        AddResultNote(m_notes, 0, L"bom", nullptr, kNoNumber, kNoNumber);
    }
    return true;
}

bool XmlFile::Close() {
    if (!m_file.IsOpen()) return true;
    return m_file.Close() ? true : FileError();
}

// Reads the block, notes it, counts its NUL units (they are left out of the
// text) and turns big-endian units around.
bool XmlFile::ReadBlock(unsigned char* buffer, int64_t bytes, int64_t* units) {
    if (!m_file.Read(buffer, static_cast<size_t>(bytes))) return FileError();
    *units = bytes / m_unitWidth;
    m_position += bytes;
    AddResultNote(m_notes, NoteTextIsEncoding | NoteNumberIsLength, L"read", m_encoding.c_str(), *units, kNoNumber);

    const size_t count = static_cast<size_t>(*units);
    const int64_t nuls = static_cast<int64_t>(m_unitWidth == 2 ? CountNulUnits(reinterpret_cast<wchar_t*>(buffer), count)
                                                                : CountNulBytes(buffer, count));
    if (nuls > 0) AddResultNote(m_notes, NoteNumberIsCount, L"nulls_removed", nullptr, nuls, kNoNumber);
    if (m_unitWidth == 2 && (m_flags & BomUtf16Be)) {
        SwapUnitBytes(buffer, static_cast<size_t>(*units));
        AddResultNote(m_notes, 0, L"endian_swap", nullptr, kNoNumber, kNoNumber);
    }
    return true;
}

bool XmlFile::TrimIncompleteTail(unsigned char* buffer, int64_t& bytes, int64_t& units) {
    const bool wide = m_unitWidth == 2;
    // A two-byte unit split by the block end goes to the next block whole.
    const int64_t oddByte = bytes % m_unitWidth;
    const wchar_t* const encoding = wide ? L"UTF-16" : m_encoding.c_str();
    // The converter counts the block in the units of its encoding.
    const size_t encodingUnits = static_cast<size_t>(bytes) / TextConverter::UnitWidth(EncodingCodePage(encoding));
    TextConverter converter(encoding, buffer, encodingUnits);
    size_t cut = 0;
    if (!converter.FindCutPoint(cut)) {
        AddResultNote(m_notes, NoteTextIsEncoding, L"truncation_error", m_encoding.empty() ? L"ANSI" : m_encoding.c_str(),
                      kNoNumber, kNoNumber);
        cut = 0;
    }
    const int64_t drop = static_cast<int64_t>(cut) + oddByte;
    if (drop == 0) return true;
    m_position -= drop;
    if (!m_file.Seek(m_position)) return FileError();
    bytes -= drop;
    units = bytes / m_unitWidth;
    AddResultNote(m_notes, NoteUpdate | NoteNumberIsLength, L"read", nullptr, units, kNoNumber);
    return true;
}

bool XmlFile::ReadText(std::wstring& out) {
    return ReadTextAt(out, out.size());
}

bool XmlFile::ReadWholeText(std::wstring& text) {
    m_blockBytes = m_fileSize - m_position;
    if (m_blockBytes <= 0) text.clear();
    return ReadTextAt(text, 0);
}

bool XmlFile::ReadTextAt(std::wstring& out, size_t kept) {
    m_notes.clear();
    if (m_blockBytes <= 0) {
        AddResultNote(m_notes, NoteTextIsEncoding | NoteNumberIsLength, L"read", m_encoding.c_str(), 0, kNoNumber);
        return true;
    }
    int64_t bytes = m_blockBytes;
    const bool last = bytes >= m_fileSize - m_position;
    if (last) bytes = m_fileSize - m_position;
    return m_unitWidth == 2 ? ReadUtf16Block(out, kept, bytes, last) : ReadByteBlock(out, kept, bytes, last);
}

// Reads the units straight into the text from `kept` on and leaves out the
// NUL units there.
bool XmlFile::ReadUtf16Block(std::wstring& out, size_t kept, int64_t bytes, bool last) {
    const int64_t halves = bytes / 2;
    out.reserve(kept + halves + halves / 100);
    out.resize(kept + halves + 1);  // room for the odd byte of a unit the block end splits
    int64_t count = 0;
    unsigned char* buffer = reinterpret_cast<unsigned char*>(&out[kept]);
    if (!ReadBlock(buffer, bytes, &count) || (!last && !TrimIncompleteTail(buffer, bytes, count))) {
        out.resize(kept);
        return false;
    }
    out.resize(kept + RemoveNulUnits(&out[kept], static_cast<size_t>(count)));
    return true;
}

bool XmlFile::ReadByteBlock(std::wstring& out, size_t kept, int64_t bytes, bool last) {
    unsigned char* const buffer = m_bytes->Room(static_cast<size_t>(bytes) + 1);
    if (!buffer) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FileError();
    }
    int64_t units = 0;
    const bool read = ReadBlock(buffer, bytes, &units);
    const bool converted = read && ConvertBlock(out, kept, buffer, bytes, units, last);
    if (!converted) out.resize(kept);
    return converted;
}

// Settles the encoding if the file names none, trims an incomplete tail off
// a block that more blocks follow, and converts the block onto the text.
bool XmlFile::ConvertBlock(std::wstring& out, size_t kept, unsigned char* buffer, int64_t bytes, int64_t units,
                           bool last) {
    if (m_encoding.empty() && !m_encodingTested) {
        // Decided once, on the first block or the first look at the file if
        // that saw more: strict UTF-8, else the ANSI page.
        m_encodingTested = true;
        const bool useFirstLook = m_firstLook.size() > static_cast<size_t>(bytes);
        const unsigned char* tested = useFirstLook ? m_firstLook.data() : buffer;
        const size_t testedBytes = useFirstLook ? m_firstLook.size() : static_cast<size_t>(bytes);
        const bool moreFollows = useFirstLook ? m_firstLook.size() < static_cast<size_t>(m_fileSize) : !last;
        const bool utf8 = IsStrictUtf8(tested, testedBytes, moreFollows);
        if (utf8) m_encoding = L"UTF-8";
        AddResultNote(m_notes, NoteUpdate | NoteTextIsEncoding, L"read", utf8 ? L"UTF-8" : L"ANSI", kNoNumber,
                      kNoNumber);
        AddResultNote(m_notes, 0, L"utf8_detection", nullptr, kNoNumber, kNoNumber);
    }
    // Refused before the tail is trimmed: the trim would read a wide
    // encoding's units where the buffer holds bytes.
    if (IsWideEncoding(EncodingCodePage(m_encoding.c_str()))) return RefuseEncoding();
    if (!last && !TrimIncompleteTail(buffer, bytes, units)) return false;

    // An empty block converts to nothing; otherwise nothing means the page is
    // one the system cannot convert.
    if (bytes > 0 && !ConvertOnto(out, kept, buffer, static_cast<size_t>(bytes))) return RefuseEncoding();
    if (bytes == 0) out.resize(kept);
    AddResultNote(m_notes, NoteTextIsEncoding | NoteNumberIsLength, L"converted_to", L"UTF-16",
                  static_cast<long long>(out.size() - kept), kNoNumber);
    return true;
}

size_t XmlFile::ConvertedRoom(size_t bytes) {
    return bytes + bytes / 100;
}

// Converts the bytes into the text from `kept` on, in one pass, leaving out
// NUL units, and ends the text after them; false when the system cannot
// convert them. Units the text holds from `kept` on are overwritten, not
// cleared first. Well-formed UTF-8 is converted here; anything else the
// system converts, straight into the text when the room ConvertedRoom gives
// holds its units, as with nearly every page, and else after counting them.
bool XmlFile::ConvertOnto(std::wstring& out, size_t kept, const unsigned char* bytes, size_t count) {
    const size_t room = ConvertedRoom(count);
    if (out.size() < kept + room) {
        out.reserve(kept + room);
        out.resize(kept + room);
    }
    if (EncodingCodePage(m_encoding.c_str()) == kCodePageUtf8) {
        const ptrdiff_t units = ConvertWellFormedUtf8(bytes, count, &out[kept]);
        if (units >= 0) {
            out.resize(kept + static_cast<size_t>(units));
            return true;
        }
    }
    TextConverter converter(m_encoding.c_str(), bytes, count);
    converter.SetCapacity(room);
    int converted = converter.Convert(&out[kept], L"UTF-16");
    if (converted == 0) {
        converter.SetCapacity(0);
        const int needed = converter.Convert(nullptr);
        if (needed <= 0) {
            out.resize(kept);
            return false;
        }
        TextConverter counted(m_encoding.c_str(), bytes, count);
        out.resize(kept + static_cast<size_t>(needed));
        counted.SetCapacity(static_cast<size_t>(needed));
        converted = std::max(counted.Convert(&out[kept], L"UTF-16"), 0);
    }
    out.resize(kept + RemoveNulUnits(&out[kept], static_cast<size_t>(converted)));
    return true;
}

bool XmlFile::RefuseEncoding() {
    AddResultNote(m_notes, NoteTextIsEncoding, L"encoding_error", m_encoding.empty() ? L"ANSI" : m_encoding.c_str(),
                  kNoNumber, kNoNumber);
    return false;
}

void XmlFile::ChooseEncodingFor(const std::wstring& text) {
    if (m_written || !m_encoding.empty() || text.empty()) return;
    m_encoding = EncodingForWriting(text);
}

bool XmlFile::FlushText(std::wstring& text, int64_t count) {
    if (count < 0 || count > static_cast<int64_t>(text.size())) count = static_cast<int64_t>(text.size());
    ChooseEncodingFor(text);
    if (!WriteText(text, count)) return false;
    text.erase(0, static_cast<size_t>(count));
    return true;
}

bool XmlFile::WriteText(const std::wstring& text, int64_t count) {
    m_notes.clear();
    if (count < 0 || count > static_cast<int64_t>(text.size())) count = static_cast<int64_t>(text.size());
    if (count == 0) {
        AddResultNote(m_notes, NoteTextIsEncoding | NoteNumberIsLength, L"write", m_encoding.c_str(), 0, kNoNumber);
        return true;
    }
    if (m_unitWidth == 2) return WriteUnits(text.data(), static_cast<size_t>(count));
    return WriteEncoded(text.data(), static_cast<size_t>(count));
}

// Converts and writes; refuses (writing nothing) when the encoding is one
// the class cannot write as bytes, when the system lacks the page, or when a
// character has no form in it.
bool XmlFile::WriteEncoded(const wchar_t* text, size_t count) {
    const int codePage = EncodingCodePage(m_encoding.c_str());
    if (!IsWritableAsBytes(codePage)) return RefuseEncoding();

    TextConverter converter(L"UTF-16", text, count);
    const int needed = converter.Convert(nullptr, m_encoding.c_str());
    if (needed <= 0) return RefuseEncoding();
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[needed]);
    if (!bytes) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FileError();
    }
    converter.SetCapacity(static_cast<size_t>(needed));
    const int converted = converter.Convert(bytes.get(), m_encoding.c_str());
    AddResultNote(m_notes, NoteTextIsEncoding | NoteNumberIsLength, L"converted_from", L"UTF-16",
                  static_cast<long long>(count), kNoNumber);
    bool lost = converted != needed || converter.UsedDefault();
    if (!lost) {
        // Some pages report no default characters, and others replace what
        // they lack by a look-alike ("e" for an accented e): convert back
        // and compare.
        TextConverter back(m_encoding.c_str(), bytes.get(), static_cast<size_t>(converted));
        std::wstring again(static_cast<size_t>(back.Convert(nullptr, L"UTF-16")), L'\0');
        back.SetCapacity(again.size());
        if (!again.empty()) back.Convert(&again[0], L"UTF-16");
        lost = again.size() != count || std::wmemcmp(again.data(), text, count) != 0;
    }
    if (lost) {
        AddResultNote(m_notes, 0, L"conversion_loss", nullptr, kNoNumber, kNoNumber);
        return false;
    }
    return WriteUnits(bytes.get(), static_cast<size_t>(converted));
}

bool XmlFile::WriteUnits(const void* data, size_t units) {
    const size_t bytes = units * static_cast<size_t>(m_unitWidth);
    std::vector<unsigned char> swapped;
    if (m_unitWidth == 2 && (m_flags & BomUtf16Be)) {
        const unsigned char* source = static_cast<const unsigned char*>(data);
        swapped.assign(source, source + bytes);
        SwapUnitBytes(swapped.data(), units);
        data = swapped.data();
        AddResultNote(m_notes, 0, L"endian_swap", nullptr, kNoNumber, kNoNumber);
    }
    if (!m_file.Write(data, bytes)) return FileError();
    m_written = true;
    m_position += static_cast<int64_t>(bytes);
    AddResultNote(m_notes, NoteTextIsEncoding | NoteNumberIsLength, L"write", m_encoding.c_str(),
                  static_cast<long long>(units), kNoNumber);
    return true;
}

// Reads the next piece onto the streamed text. Nothing of the text is
// dropped here: the whole document stays indexed. The block doubles up to
// kLargestStreamBlock; a block that held only part of one character is read
// again larger, so every call makes progress.
bool XmlFile::ReadNextChunk(int32_t* dropped) {
    *dropped = 0;
    if (!m_streamedText || !m_file.IsOpen() || m_position >= m_fileSize) return false;
    int64_t want = static_cast<int64_t>(m_streamBlock);
    m_streamBlock = std::min(m_streamBlock * 2, kLargestStreamBlock);
    std::wstring& text = *m_streamedText;
    const size_t kept = text.size();
    for (;;) {
        const int64_t before = m_position;
        m_blockBytes = want / 4 * 4 + 4;
        text.resize(kept);
        const bool ok = ReadText(text);
        if (m_streamNotes && m_streamNotes->size() < kResultNotesLimit) *m_streamNotes += m_notes;
        if (!ok) return false;
        if (m_position > before || m_position >= m_fileSize) break;
        want *= 2;
    }
    // Positions in the index are 32-bit.
    if (text.size() >= static_cast<size_t>(INT32_MAX)) {
        text.resize(kept);
        return false;
    }
    return true;
}

}  // namespace Znapi
