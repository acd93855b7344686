// The standard controls the installer binds: edit fields, buttons and static
// texts. They add nothing to CWnd but the calls that belong to their kind.
#pragma once

#include "installer/framework/wnd.h"

class CEdit : public CWnd {};

class CButton : public CWnd {
public:
    // BST_CHECKED, BST_UNCHECKED or BST_INDETERMINATE.
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
};

class CStatic : public CWnd {};
