// Parse and file-reading speed of the XML class on generated documents of
// the shapes it meets: mostly text, mostly attributes, many small elements,
// deep nesting, many references, a mix of every kind of markup, and the
// ill-formed shapes that once took quadratic time. For each: MB/s of
// SetText (over the UTF-16 text), LoadFile and LoadFileInChunks (over the
// UTF-8 file), and a streaming copy of the same bytes in the same run. Then
// LoadFile of one document in each file encoding. The document object is
// reused between calls, as a caller parsing many documents reuses it.
//
//   xml_parse_bench [shape name filter]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/bench_timer.h"
#include "bench/streaming_copy.h"
#include "platform/win32.h"
#include "xml/xml_document.h"

namespace {

using Znapi::XmlDocument;

// Repeatable pseudo-random numbers, the same in every run.
class Random {
public:
    uint32_t Below(uint32_t bound) {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(m_state >> 33) % bound;
    }
    template <size_t N>
    const wchar_t* Pick(const wchar_t* const (&items)[N]) {
        return items[Below(N)];
    }

private:
    uint64_t m_state = 0x2545F4914F6CDD1Dull;
};

const wchar_t* const kWords[] = {
    L"the", L"device", L"returns", L"a", L"frame", L"when", L"its", L"buffer", L"is", L"full", L"of",
    L"samples", L"and", L"each", L"channel", L"may", L"be", L"configured", L"to", L"stream", L"caf\u00e9",
    L"r\u00e9sum\u00e9", L"\u2014", L"\u00fcber", L"modulator", L"transport", L"packets", L"with", L"timing",
};

void Words(Random& random, std::wstring& out, int count) {
    for (int i = 0; i < count; ++i) {
        if (i) out += L' ';
        out += random.Pick(kWords);
    }
}

const wchar_t kDeclaration[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// A manual in XHTML: paragraphs of text with a little inline markup.
std::wstring TextHeavy(size_t characters) {
    Random random;
    std::wstring out = kDeclaration;
    out += L"<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>Manual</title></head><body>\r\n";
    for (int section = 1; out.size() < characters; ++section) {
        out += L"<h2 id=\"s" + std::to_wstring(section) + L"\">Section " + std::to_wstring(section) + L"</h2>\r\n";
        for (int p = 0; p < 6; ++p) {
            out += L"<p>";
            for (int sentence = 0; sentence < 8; ++sentence) {
                Words(random, out, 6 + static_cast<int>(random.Below(12)));
                switch (random.Below(8)) {
                case 0: out += L" <b>"; Words(random, out, 2); out += L"</b>"; break;
                case 1: out += L" <a href=\"#s" + std::to_wstring(random.Below(section) + 1) + L"\">see</a>"; break;
                case 2: out += L" <code>Get()</code>"; break;
                default: break;
                }
                out += L". ";
            }
            out += L"</p>\r\n";
        }
    }
    return out + L"</body></html>\r\n";
}

// A code list: one empty element per entry, its data all in attributes.
std::wstring AttributeHeavy(size_t characters) {
    Random random;
    std::wstring out = kDeclaration;
    out += L"<codes version=\"4\">\r\n";
    for (int n = 0; out.size() < characters; ++n) {
        out += L"  <code id=\"C" + std::to_wstring(100000 + n) + L"\" name='";
        Words(random, out, 2);
        out += L"' value=\"" + std::to_wstring(random.Below(1000000)) + L"\" status=\"" +
               (random.Below(5) ? L"active" : L"retired") + L"\" since=\"20" +
               std::to_wstring(10 + random.Below(15)) + L"-0" + std::to_wstring(1 + random.Below(9)) +
               L"-15\" group=\"g" + std::to_wstring(random.Below(40)) + L"\" lang = \"en\" kind='" +
               random.Pick(kWords) + L"'/>\r\n";
    }
    return out + L"</codes>\r\n";
}

// Many small elements in one root: a large document, and one of a 2.4 MB
// file, whose load the reading and converting weigh on more.
std::wstring Flat(int elements) {
    std::wstring out = kDeclaration;
    out += L"<r>\r\n";
    for (int n = 0; n < elements; ++n) out += L"<e n=\"" + std::to_wstring(n % 1000) + L"\">v</e>\r\n";
    return out + L"</r>\r\n";
}

std::wstring Deep(int levels) {
    std::wstring out = kDeclaration;
    for (int n = 0; n < levels; ++n) out += L"<d i=\"" + std::to_wstring(n % 10) + L"\">";
    out += L"bottom";
    for (int n = 0; n < levels; ++n) out += L"</d>";
    return out;
}

// Text in which every few words stands a reference.
std::wstring ManyReferences(size_t characters) {
    static const wchar_t* const kReferences[] = {L"&amp;", L"&lt;", L"&gt;", L"&#233;", L"&#x20AC;",
                                                 L"&eacute;", L"&quot;", L"&nbsp;"};
    Random random;
    std::wstring out = kDeclaration;
    out += L"<list>\r\n";
    while (out.size() < characters) {
        out += L"<item>";
        for (int i = 0; i < 12; ++i) {
            Words(random, out, 1 + static_cast<int>(random.Below(3)));
            out += L' ';
            out += random.Pick(kReferences);
            out += L' ';
        }
        out += L"</item>\r\n";
    }
    return out + L"</list>\r\n";
}

// Every kind of node: a document type, comments, processing instructions,
// scripts in CDATA sections, elements with attributes, text.
std::wstring Mixed(size_t characters) {
    Random random;
    std::wstring out = kDeclaration;
    out += L"<!DOCTYPE page [<!ENTITY product \"ZNAPI\"><!-- declared here -->]>\r\n<page>\r\n";
    for (int n = 0; out.size() < characters; ++n) {
        out += L"<!-- block " + std::to_wstring(n) + L" -->\r\n<?render mode=\"fast\"?>\r\n";
        out += L"<script type=\"text/javascript\"><![CDATA[\r\nfunction f" + std::to_wstring(n) +
               L"(a, b) { if (a < b && b > 0) { return a << 2; } return b; }\r\n]]></script>\r\n";
        out += L"<div class=\"block\" id=\"b" + std::to_wstring(n) + L"\"><span>";
        Words(random, out, 10);
        out += L"</span><br/><input type='checkbox' checked/>";
        Words(random, out, 5);
        out += L"</div>\r\n";
    }
    return out + L"</page>\r\n";
}

// Ill formed: the elements are never closed, and end tags close nothing.
std::wstring NestedUnended(int levels) {
    std::wstring out = L"<r>";
    for (int n = 0; n < levels; ++n) out += L"<a>";
    return out + L"</r>";
}

std::wstring LoneEndTags(int count) {
    std::wstring out;
    for (int n = 0; n < count; ++n) out += L"<a>";
    for (int n = 0; n < count; ++n) out += L"</b>";
    return out;
}

struct Shape {
    const char* name;
    std::wstring (*make)();
};

constexpr size_t kLargeDocument = 12u << 20;  // characters

const Shape kShapes[] = {
    {"text-heavy", [] { return TextHeavy(kLargeDocument); }},
    {"attribute-heavy", [] { return AttributeHeavy(kLargeDocument); }},
    {"flat", [] { return Flat(1900000); }},
    {"flat, 2.4 MB file", [] { return Flat(134000); }},
    {"deep", [] { return Deep(100000); }},
    {"many references", [] { return ManyReferences(kLargeDocument); }},
    {"mixed", [] { return Mixed(kLargeDocument); }},
    {"small", [] { return TextHeavy(50000); }},
    {"nested unended", [] { return NestedUnended(50000); }},
    {"unmatched end tags", [] { return LoneEndTags(100000); }},
};

constexpr double kMega = 1e6;
// The first block of a chunked load; later blocks double.
constexpr size_t kFirstChunkBytes = 16384;

int64_t FileBytes(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Writes the text as the class writes it with the byte-order mark `bom`
// (UTF-8, or the encoding it declares, without one).
bool Save(const std::wstring& text, uint32_t bom, const std::wstring& path) {
    XmlDocument document;
    document.SetText(text.c_str());
    document.SetFlags(bom);
    return document.SaveFile(path.c_str());
}

double MegabytesPerSecond(double bytes, double seconds) {
    return bytes / seconds / kMega;
}

// MB/s of a streaming copy of `bytes` bytes, counted as the operations are
// counted: each byte once, though the copy reads and writes it.
double CopyMegabytesPerSecond(double bytes) {
    return znbench::StreamingCopyRate(bytes) / 2 / kMega;
}

void MeasureShape(const Shape& shape, const std::wstring& path) {
    const std::wstring text = shape.make();
    const double textBytes = 2.0 * static_cast<double>(text.size());
    XmlDocument document;
    const double setText = znbench::SecondsPerCall([&] { document.SetText(text.c_str()); });

    if (!Save(text, 0, path)) {
        std::printf("%-19s cannot write %ls\n", shape.name, path.c_str());
        return;
    }
    const double fileBytes = static_cast<double>(FileBytes(path));
    const double load = znbench::SecondsPerCall([&] { document.LoadFile(path.c_str()); });
    const double chunks = znbench::SecondsPerCall(
        [&] { document.LoadFileInChunks(path.c_str(), kFirstChunkBytes); });

    const double copyRate = CopyMegabytesPerSecond(textBytes);
    const double fileCopyRate = CopyMegabytesPerSecond(fileBytes);
    std::printf("%-19s %7.2f %9.1f %6.3f %8.2f %9.1f %6.3f %9.1f %6.3f\n", shape.name, textBytes / kMega,
                MegabytesPerSecond(textBytes, setText), MegabytesPerSecond(textBytes, setText) / copyRate,
                fileBytes / kMega, MegabytesPerSecond(fileBytes, load),
                MegabytesPerSecond(fileBytes, load) / fileCopyRate, MegabytesPerSecond(fileBytes, chunks),
                MegabytesPerSecond(fileBytes, chunks) / fileCopyRate);
}

struct FileEncoding {
    const char* name;
    uint32_t bom;
    const wchar_t* declaration;  // replaces the UTF-8 one
};

void MeasureEncodings(const std::wstring& path) {
    const FileEncoding encodings[] = {
        {"UTF-8", 0, nullptr},
        {"UTF-8, mark", Znapi::BomUtf8, nullptr},
        {"UTF-16LE", Znapi::BomUtf16Le, nullptr},
        {"UTF-16BE", Znapi::BomUtf16Be, nullptr},
        {"windows-1252", 0, L"<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"},
        {"undeclared", 0, L"\r\n"},  // not "<" first: the strict UTF-8 test runs
    };
    std::wstring text = TextHeavy(kLargeDocument);
    // Characters every encoding holds.
    std::replace(text.begin(), text.end(), L'\u2014', L'-');
    const size_t declarationEnd = text.find(L"\r\n") + 2;
    std::printf("\nLoadFile of text-heavy in each file encoding\n%-19s %8s %9s %6s\n", "encoding", "file MB",
                "MB/s", "copy");
    for (const FileEncoding& encoding : encodings) {
        const std::wstring saved =
            encoding.declaration ? encoding.declaration + text.substr(declarationEnd) : text;
        if (!Save(saved, encoding.bom, path)) {
            std::printf("%-19s cannot write\n", encoding.name);
            continue;
        }
        const double fileBytes = static_cast<double>(FileBytes(path));
        XmlDocument document;
        const double load = znbench::SecondsPerCall([&] { document.LoadFile(path.c_str()); });
        const double rate = MegabytesPerSecond(fileBytes, load);
        std::printf("%-19s %8.2f %9.1f %6.3f\n", encoding.name, fileBytes / kMega, rate,
                    rate / CopyMegabytesPerSecond(fileBytes));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* filter = argc > 1 ? argv[1] : "";
    wchar_t folder[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH) return 1;
    const std::wstring path = std::wstring(folder) + L"xml_parse_bench_" + std::to_wstring(GetCurrentProcessId()) +
                              L".xml";

    std::printf("%-19s %7s %9s %6s %8s %9s %6s %9s %6s\n", "shape", "text MB", "SetText", "copy", "file MB",
                "LoadFile", "copy", "InChunks", "copy");
    std::printf("%-19s %7s %9s %6s %8s %9s %6s %9s %6s\n", "", "UTF-16", "MB/s", "ratio", "UTF-8", "MB/s", "ratio",
                "MB/s", "ratio");
    for (const Shape& shape : kShapes) {
        if (std::strstr(shape.name, filter) == nullptr) continue;
        MeasureShape(shape, path);
        std::fflush(stdout);
    }
    if (std::strstr("encodings", filter) != nullptr) MeasureEncodings(path);
    DeleteFileW(path.c_str());
    return 0;
}
