// Loading, saving and streaming a document through its file.
#include <new>

#include "xml/xml_document.h"
#include "xml/xml_file.h"

namespace Znapi {

// Refused while a streaming read or write is under way. The file borrows m_fileBytes, so its byte
// buffer is kept for the next load. The notes of Open replace the old notes, and the notes of the
// read and the close are appended after them.
bool XmlDocument::LoadFile(const wchar_t* path) {
    if (m_flags & (ReadFileMode | WriteFileMode)) return false;
    XmlFile file(m_flags | ReadFileMode, &m_fileBytes);
    const bool opened = file.Open(path);
    m_notes = file.Notes();
    bool read = false;
    bool closed = true;
    if (opened) {
        // Not emptied first, the text's memory need not be cleared again
        // before the read overwrites it.
        read = file.ReadWholeText(m_text);
        closed = file.Close();
        m_notes += file.Notes();
        // The byte-order-mark bit found on opening stays in m_flags without the mode bits, so a
        // later SaveFile writes the same mark.
        m_flags = file.Flags() & ~kFileModeFlags;
    }
    if (!read) {
        // The index must not describe a text that is gone.
        m_text.clear();
        Parse();
        return false;
    }
    // A text that parses still gives false when the close failed. The parse has run either way, so
    // the index matches the text.
    return Parse() && closed;
}

// `file` lives only in this frame, so m_file and ReadFileMode are set just around Parse and are
// cleared before it goes out of scope.
bool XmlDocument::LoadFileInChunks(const wchar_t* path, size_t firstBlockBytes) {
    if (m_flags & (ReadFileMode | WriteFileMode)) return false;
    XmlFile file(m_flags | ReadFileMode, &m_fileBytes);
    file.SetStreamBlockSize(firstBlockBytes);
    const bool opened = file.Open(path);
    m_notes = file.Notes();
    m_text.clear();
    if (!opened) {
        Parse();
        return false;
    }
    file.AttachStreamedText(&m_text, &m_notes);
    m_file = &file;
    m_flags |= ReadFileMode;
    Parse();
    m_file = nullptr;
    m_flags = file.Flags() & ~kFileModeFlags;

    // Only what Close adds is appended; the read notes reached m_notes through AttachStreamedText.
    const size_t notesBefore = file.Notes().size();
    const bool closed = file.Close();
    if (!closed) m_notes += file.Notes().substr(notesBefore);
    // False when the parse ended before the whole file was read.
    const bool complete = file.Position() >= file.FileSize();
    return complete && closed && IsWellFormed();
}

bool XmlDocument::SaveFile(const wchar_t* path) {
    if (m_flags & (ReadFileMode | WriteFileMode)) return false;
    // Only the byte-order-mark bits are passed on. When none is set, ChooseEncodingFor picks the
    // declared encoding or UTF-8, and only for a non-empty text.
    XmlFile file((m_flags & kBomFlags) | WriteFileMode);
    const bool opened = file.Open(path);
    m_notes = file.Notes();
    if (!opened) return false;
    file.ChooseEncodingFor(m_text);
    const bool written = file.WriteText(m_text, -1);
    m_notes += file.Notes();
    if (!written) return false;  // the file goes, the target stays as it was
    // The notes of Close are appended only when it fails.
    const size_t notesBefore = file.Notes().size();
    if (file.Close()) return true;
    m_notes += file.Notes().substr(notesBefore);
    return false;
}

bool XmlDocument::BeginStreamingWrite(const wchar_t* path, bool append, size_t blockBytes) {
    if (m_flags & (ReadFileMode | WriteFileMode)) return false;
    const uint32_t mode = WriteFileMode | (append ? static_cast<uint32_t>(AppendFileMode) : 0u);
    // Allocated on the heap because it outlives this call. m_file owns it until EndStreamingWrite
    // or a failed open deletes it.
    XmlFile* file = new (std::nothrow) XmlFile((m_flags & kBomFlags) | mode);
    if (!file) return false;
    file->SetStreamBlockSize(blockBytes);
    const bool opened = file->Open(path);
    m_notes = file->Notes();
    if (!opened) {
        delete file;
        return false;
    }
    m_file = file;
    m_flags |= mode;
    // The document starts empty, so the parse leaves only the document record in the index.
    m_text.clear();
    Parse();
    return true;
}

bool XmlDocument::EndStreamingWrite() {
    if (!(m_flags & WriteFileMode) || !m_file) return false;
    // A count of -1 writes all the text still held. Close is tried only after that write
    // succeeded.
    bool ok = m_file->FlushText(m_text, -1);
    m_notes = m_file->Notes();
    if (ok) {
        const size_t notesBefore = m_file->Notes().size();
        ok = m_file->Close();
        if (!ok) m_notes += m_file->Notes().substr(notesBefore);
    }
    delete m_file;  // a replacement not closed is abandoned: the target stays
    m_file = nullptr;
    m_flags &= ~kFileModeFlags;
    // Whatever the outcome, the document is empty and parsed again, with the mode bits cleared.
    m_text.clear();
    Parse();
    return ok;
}

}  // namespace Znapi
