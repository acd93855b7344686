// Directories held open while the tree is made and written, and the names in
// them reached through those handles: a name is looked up in the very
// directory that was made or checked, whatever its path leads to by then.
#pragma once

#include "platform/scoped_handle.h"

// Opens the directory at `path`, following links on the way, and holds it:
// while the handle is open, nothing can rename or remove the directory and
// put something else in its place. Invalid when it cannot be opened.
Znapi::FileHandle OpenHeldDirectory(const wchar_t* path);

enum class EntryKind {
    Directory,  // held as OpenHeldDirectory holds one
    File,       // opened for writing and removal, shared with no one
};

enum class EntryDisposition {
    OpenExisting,
    CreateNew,  // only where nothing stands at the name
};

// Opens or creates the entry `name` (one name, no path) of the held
// `directory`. A link at the name is opened as itself where the system
// allows; some systems follow it all the same (see IsOwnEntry). Invalid when
// it fails; `nameTaken` (may be null) then tells whether CreateNew found
// something already standing at the name.
Znapi::FileHandle OpenEntryIn(HANDLE directory, const wchar_t* name, EntryKind kind,
                              EntryDisposition disposition, bool* nameTaken);

// True when `entry`, opened through OpenEntryIn(`directory`, `name`), is that
// directory's own entry and not a link or another reparse point: neither its
// attributes say so nor the system places it anywhere else. Where the system
// cannot name the final paths, the attributes decide.
bool IsOwnEntry(HANDLE directory, const wchar_t* name, HANDLE entry);
