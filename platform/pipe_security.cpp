/*
 * Builds the pipes' security in PipeSecurity::Build. It copies the process user's SID, makes the
 * local system SID and fits both into a DACL sized exactly for two allow entries. It then points
 * the descriptor at that DACL and the attributes at the descriptor. The descriptor refers into
 * m_acl, and the entries refer to the member SIDs, so all of these must stay unchanged while
 * Attributes() is in use.
 */
#include "platform/pipe_security.h"


#include "platform/scoped_handle.h"

namespace Znapi {
namespace {

constexpr DWORD kPipeAccess = GENERIC_READ | GENERIC_WRITE;

bool CopyProcessUser(std::vector<BYTE>* sid) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    KernelHandle owned(token);
    DWORD size = 0;
    // This first call, with no buffer, only reports the size needed; its failure is expected and
    // is not checked.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0) return false;
    std::vector<BYTE> user(size);
    if (!GetTokenInformation(token, TokenUser, user.data(), size, &size)) return false;
    const PSID userSid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
    sid->resize(GetLengthSid(userSid));
    return CopySid(static_cast<DWORD>(sid->size()), sid->data(), userSid) != FALSE;
}

bool MakeLocalSystem(std::vector<BYTE>* sid) {
    DWORD size = SECURITY_MAX_SID_SIZE;
    sid->resize(size);
    if (!CreateWellKnownSid(WinLocalSystemSid, nullptr, sid->data(), &size)) return false;
    sid->resize(size);
    return true;
}

DWORD AceSize(const std::vector<BYTE>& sid) {
    // ACCESS_ALLOWED_ACE ends in the DWORD SidStart, which the SID overlays. That DWORD is
    // subtracted and the whole SID length added.
    return sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + static_cast<DWORD>(sid.size());
}

}  // namespace

bool PipeSecurity::Build() {
    if (!CopyProcessUser(&m_user) || !MakeLocalSystem(&m_system)) return false;
    // Exactly the header and two entries; AddAccessAllowedAce fails if the list has too little
    // room.
    m_acl.assign(sizeof(ACL) + AceSize(m_user) + AceSize(m_system), 0);
    PACL acl = reinterpret_cast<PACL>(m_acl.data());
    if (!InitializeAcl(acl, static_cast<DWORD>(m_acl.size()), ACL_REVISION) ||
        !AddAccessAllowedAce(acl, ACL_REVISION, kPipeAccess, m_user.data()) ||
        !AddAccessAllowedAce(acl, ACL_REVISION, kPipeAccess, m_system.data()) ||
        !InitializeSecurityDescriptor(&m_descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&m_descriptor, TRUE, acl, FALSE)) {
        return false;
    }
    m_attributes.nLength = sizeof m_attributes;
    m_attributes.lpSecurityDescriptor = &m_descriptor;
    m_attributes.bInheritHandle = FALSE;
    return true;
}

}  // namespace Znapi
