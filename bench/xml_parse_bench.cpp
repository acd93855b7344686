// Parse times of documents that stress the index: deep nesting closed by
// matching end tags, the same left unended (its elements are moved up when
// the parent closes), and a flat document of many small elements.
#include <chrono>
#include <cstdio>
#include <string>

#include "xml/xml_document.h"

namespace {

double MillisecondsToParse(const std::wstring& text) {
    Znapi::XmlDocument document;
    const auto start = std::chrono::steady_clock::now();
    document.SetText(text.c_str());
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

std::wstring Repeat(const wchar_t* piece, int count) {
    std::wstring text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

}  // namespace

int main() {
    constexpr int kCount = 50000;
    const std::wstring nestedUnended = L"<r>" + Repeat(L"<a>", kCount) + L"</r>";
    const std::wstring nestedEnded = Repeat(L"<a>", kCount) + Repeat(L"</a>", kCount);
    const std::wstring flat = L"<r>" + Repeat(L"<item id='1' name=\"x\">text</item>\r\n", 20 * kCount) + L"</r>";
    std::printf("50000 nested unended <a>: %8.2f ms\n", MillisecondsToParse(nestedUnended));
    std::printf("50000 nested ended <a>:   %8.2f ms\n", MillisecondsToParse(nestedEnded));
    std::printf("1000000 flat elements:    %8.2f ms\n", MillisecondsToParse(flat));
    return 0;
}
