// Links planted in a folder for tests of what must never be followed.
#pragma once

#include <string>

namespace zntest {

// A symbolic link at `link` to `target`, removed (the link alone) when the
// object goes. Made with the system's own call where that makes links;
// under Wine, whose call makes none and whose links are the host's, with the
// host's ln (and removed with its rm: Wine's calls would remove the target).
class TreeLink {
public:
    TreeLink(const std::wstring& link, const std::wstring& target, bool directory);
    ~TreeLink();
    TreeLink(const TreeLink&) = delete;
    TreeLink& operator=(const TreeLink&) = delete;

    // False (with the reason in a test failure) when no link could be made.
    bool Made() const { return m_made; }

private:
    std::wstring m_link;
    bool m_directory;
    bool m_host = false;  // made by the host's ln
    bool m_made = false;
};

// Moves `from` to `to` with the host's mv, as a program outside Wine would,
// which no Windows sharing binds. False where there is no host (not under
// Wine) or the move did not happen.
bool MoveAsTheHost(const std::wstring& from, const std::wstring& to);

}  // namespace zntest
