/*
 * Finds the encoding that a document's start declares by walking its nodes with NodeScanner and
 * looking at tag names through TagTokenizer, ignoring case. An XML declaration at offset 0 gives
 * its encoding attribute. Otherwise the first start tag must be html, and a later meta whose
 * http-equiv is Content-Type gives the charset named in its content attribute. The search gives
 * up, returning empty, at the end of the text, at a malformed node, or at the end tag of head.
 * EncodingDeclaredInFirstLook first decodes raw bytes as UTF-8 with a counting pass and a
 * converting pass.
 */
#include "xml/declared_encoding.h"

#include "xml/entities.h"
#include "xml/node_scanner.h"
#include "xml/text_converter.h"
#include "xml/tag_tokenizer.h"
#include "xml/xml_flags.h"

namespace Znapi {
namespace {

bool NameIs(const std::wstring& text, int32_t at, const wchar_t* name) {
    TagTokenizer tokenizer(&text, at, IgnoreCase);
    return tokenizer.NextToken() && tokenizer.TokenEquals(name);
}

std::wstring AttributeOf(const std::wstring& text, int32_t at, const wchar_t* name) {
    TagTokenizer tokenizer(&text, at, IgnoreCase);
    if (!tokenizer.FindAttribute(name)) return std::wstring();
    return DecodeEntities(text.c_str() + tokenizer.TokenStart(), tokenizer.TokenLength());
}

// "text/html; charset=utf-8" gives "utf-8".
std::wstring CharsetOf(const std::wstring& content) {
    TagTokenizer tokens(&content, 0, IgnoreCase);
    bool sawCharset = false;
    bool sawEquals = false;
    while (tokens.NextToken()) {
        // The token after "charset" and "=" is the value. "text/html; charset = utf-8" tokenizes
        // to "charset", "=", "utf-8" and gives "utf-8".
        if (sawEquals) return tokens.TokenText();
        if (sawCharset && tokens.TokenEquals(L"=")) {
            sawEquals = true;
        } else {
            // Any other token resets the match, so "charset" must be directly followed by "=".
            sawCharset = tokens.TokenEquals(L"charset");
        }
    }
    return std::wstring();
}

}  // namespace

std::wstring FindDeclaredEncoding(const std::wstring& text) {
    NodeScanner scanner(&text, IgnoreCase);
    NodeInfo node;
    bool insideHtml = false;
    for (;;) {
        const int type = scanner.NextNode(node);
        if (type == NodeEndOfText || type == NodeMalformed) return std::wstring();
        // node.start == 0 accepts a declaration only at the very first character. Offset 2 skips
        // "<?" to reach the name.
        if (type == NodePi && node.start == 0 && NameIs(text, 2, L"xml")) return AttributeOf(text, 2, L"encoding");
        // Offset 2 skips "</"; a meta found after the head ends is not looked at.
        if (type == NodeEndTag && NameIs(text, node.start + 2, L"head")) return std::wstring();
        if (type != NodeStartTag) continue;
        if (!insideHtml) {
            // When the first start tag is not html, the document is not taken as HTML and nothing
            // is declared.
            if (!NameIs(text, node.start + 1, L"html")) return std::wstring();
            insideHtml = true;
        } else if (NameIs(text, node.start + 1, L"meta") &&
                   NameIs(AttributeOf(text, node.start + 1, L"http-equiv"), 0, L"Content-Type")) {
            return CharsetOf(AttributeOf(text, node.start + 1, L"content"));
        }
    }
}

std::wstring EncodingDeclaredInFirstLook(const unsigned char* bytes, size_t count) {
    if (count == 0) return std::wstring();
    TextConverter decoder(L"UTF-8", bytes, count);
    // A Convert call with no buffer returns the number of UTF-16 units needed, which sizes `text`
    // for the second, converting call.
    std::wstring text(static_cast<size_t>(decoder.Convert(nullptr, L"UTF-16")), L'\0');
    decoder.SetCapacity(text.size());
    if (!text.empty()) decoder.Convert(&text[0], L"UTF-16");
    return FindDeclaredEncoding(text);
}

}  // namespace Znapi
