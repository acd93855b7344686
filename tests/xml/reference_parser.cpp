/*
 * Parses XML bytes with the system's XmlLite reader, loaded from xmllite.dll at run time, into a
 * ReferenceElement tree that tests compare against another parser. The DLL handle is loaded once
 * into a function-local static. Each call builds a memory stream and a new reader, and the
 * Released holders release both on every return path. The read loop keeps a stack of open
 * elements. A start tag appends a child to the top of the stack, an end tag pops it, and character
 * data is added to the top element's text. The wide-string overload encodes to UTF-8 behind a
 * byte-order mark and passes the result to the byte overload.
 */
#include "tests/xml/reference_parser.h"

// clang-format off
#include "platform/win32.h"
#include <initguid.h>
#include <objbase.h>
#include <shlwapi.h>
#include <xmllite.h>
// clang-format on

#include <sstream>

namespace zntest {
namespace {

using CreateXmlReaderFunction = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

// The static is initialised on the first call only. If that load fails, every later call also gets
// null and reports the reader as unavailable instead of trying again.
CreateXmlReaderFunction LoadCreateXmlReader() {
    static HMODULE module = LoadLibraryW(L"xmllite.dll");
    if (!module) return nullptr;
    return reinterpret_cast<CreateXmlReaderFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "CreateXmlReader")));
}

// Calls Release on the held COM pointer when it goes out of scope, so each early return below
// frees the stream and the reader without extra code.
template <class T>
struct Released {
    T* p = nullptr;
    ~Released() {
        if (p) p->Release();
    }
};

// Calls one of the reader's string getters through the member pointer and copies exactly `length`
// characters. A failed call or a null result gives an empty string.
std::wstring ReaderString(HRESULT (STDMETHODCALLTYPE IXmlReader::*get)(LPCWSTR*, UINT*), IXmlReader* reader) {
    LPCWSTR value = nullptr;
    UINT length = 0;
    if (FAILED((reader->*get)(&value, &length)) || !value) return std::wstring();
    return std::wstring(value, length);
}

std::wstring HresultText(HRESULT hr, UINT line, UINT column) {
    std::wostringstream out;
    out << L"0x" << std::hex << static_cast<unsigned long>(hr) << std::dec << L" at " << line << L":" << column;
    return out.str();
}

}  // namespace

ReferenceDocument ReadWithReferenceParser(const std::string& given) {
    // Without a byte-order mark or a declaration a document is UTF-8. The
    // reader under Wine misses that when a name beyond ASCII comes first,
    // so such a document gets the UTF-8 mark, which changes nothing else.
    const bool marked = given.compare(0, 3, "\xEF\xBB\xBF") == 0 || given.compare(0, 2, "\xFF\xFE") == 0 ||
                        given.compare(0, 2, "\xFE\xFF") == 0;
    // Input that starts with "<?xml" is passed through unchanged so that its declaration decides
    // the encoding. Only input with neither a mark nor a declaration gets the three-byte prefix.
    const std::string bytes = marked || given.compare(0, 5, "<?xml") == 0 ? given : "\xEF\xBB\xBF" + given;
    ReferenceDocument result;
    CreateXmlReaderFunction create = LoadCreateXmlReader();
    // A missing DLL or export returns with available false and no error text, which callers treat
    // as a reason to skip.
    if (!create) return result;
    // Set before the stream and reader exist. Both failure paths below clear it again, so
    // available stays true only when a reader has accepted the input.
    result.available = true;

    Released<IStream> stream;
    stream.p = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    Released<IXmlReader> reader;
    if (!stream.p || FAILED(create(IID_IXmlReader, reinterpret_cast<void**>(&reader.p), nullptr))) {
        result.available = false;
        return result;
    }
    // DTDs are prohibited, so a document containing one fails with an error HRESULT instead of
    // having its declarations processed.
    reader.p->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
    if (FAILED(reader.p->SetInput(stream.p))) {
        result.available = false;
        return result;
    }

    // Holds pointers into result.root and into children vectors. Children are only ever appended
    // to the top entry, and no entry below the top changes while it stays below. The stored
    // pointers therefore stay valid.
    std::vector<ReferenceElement*> open;
    bool sawRoot = false;
    XmlNodeType type;
    HRESULT hr;
    // Read returns S_OK for each node, S_FALSE at the end of input and a failing HRESULT on an
    // error. The loop stops on either of the last two.
    while ((hr = reader.p->Read(&type)) == S_OK) {
        switch (type) {
        case XmlNodeType_Element: {
            ReferenceElement* element;
            if (open.empty()) {
                // A start tag at depth zero after the root has closed ends the read, leaving
                // wellFormed false.
                if (sawRoot) {
                    result.error = L"second root element";
                    return result;
                }
                sawRoot = true;
                element = &result.root;
            } else {
                open.back()->children.emplace_back();
                element = &open.back()->children.back();
            }
            element->name = ReaderString(&IXmlReader::GetQualifiedName, reader.p);
            // Read before moving onto the attributes, while the reader is still positioned on the
            // element node.
            const bool empty = reader.p->IsEmptyElement() != FALSE;
            for (HRESULT a = reader.p->MoveToFirstAttribute(); a == S_OK; a = reader.p->MoveToNextAttribute()) {
                element->attributes.emplace_back(ReaderString(&IXmlReader::GetQualifiedName, reader.p),
                                                 ReaderString(&IXmlReader::GetValue, reader.p));
            }
            // Moves the reader back from the last attribute to the element itself.
            reader.p->MoveToElement();
            // A self-closing element produces no EndElement node. If it were pushed, it would
            // never be popped.
            if (!empty) open.push_back(element);
            break;
        }
        case XmlNodeType_EndElement:
            if (!open.empty()) open.pop_back();
            break;
        case XmlNodeType_Text:
        case XmlNodeType_CDATA:
        case XmlNodeType_Whitespace:
            // Character data outside every element is dropped. Text on both sides of a child is
            // joined, so "<a>x<b/>y</a>" gives a.text "xy".
            if (!open.empty()) open.back()->text += ReaderString(&IXmlReader::GetValue, reader.p);
            break;
        default:
            break;
        }
    }
    // The line and column are taken from the reader at the point where it failed.
    if (FAILED(hr)) {
        UINT line = 0, column = 0;
        reader.p->GetLineNumber(&line);
        reader.p->GetLinePosition(&column);
        result.error = HresultText(hr, line, column);
        return result;
    }
    // Both conditions are needed: exactly one root element, and no element still open when input
    // ended.
    result.wellFormed = sawRoot && open.empty();
    if (!sawRoot) result.error = L"no root element";
    return result;
}

// The first WideCharToMultiByte call only measures the size, and the second writes after the mark.
// For empty text, needed is 0 and only the mark is passed on.
ReferenceDocument ReadWithReferenceParser(const std::wstring& text) {
    std::string bytes = "\xEF\xBB\xBF";
    const int needed = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    const size_t offset = bytes.size();
    bytes.resize(offset + needed);
    if (needed > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[offset], needed, nullptr,
                            nullptr);
    }
    return ReadWithReferenceParser(bytes);
}

}  // namespace zntest
