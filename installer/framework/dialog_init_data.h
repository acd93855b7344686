// Dialog initialisation data: a resource of type 240 with the id of a
// dialog template, holding messages for the dialog's controls that a template
// cannot express (such as a browse field's mode). The dialog sends them to
// its controls once they are bound.
//
// The resource is a list of records that follow each other with no padding:
//   WORD  control id (0 ends the list)
//   WORD  message
//   DWORD byte count
//   BYTE  bytes[byte count]
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win32.h"

// The message of a record meant for the control itself; the control receives
// wParam = the byte count and lParam = a pointer to the bytes, which carry no
// terminator.
constexpr UINT kControlInitMessage = 0x037C;

// The resource type of dialog initialisation data.
constexpr WORD kDialogInitResourceType = 240;

struct DialogInitRecord {
    int controlId;
    UINT message;
    const unsigned char* data;
    size_t size;
};

// The records of the list up to its end, or up to a record that does not fit
// in `size` bytes, which is dropped with everything after it.
std::vector<DialogInitRecord> ParseDialogInitData(const unsigned char* data, size_t size);

// Sends the records of the initialisation data `templateId` of `module`, if
// there is one, to the controls of `dialog`.
void SendDialogInitData(HWND dialog, HINSTANCE module, UINT templateId);
