// Creating the directories of the installed tree.
#pragma once

#include "platform/scoped_handle.h"

enum class DirectoryResult {
    Created,
    AlreadyThere,     // an existing directory: accepted
    InTheWay,         // a file, a link or anything else but a plain directory has the name
    Failed,           // any other failure, a missing parent among them
};

// Creates the last component of `path` with default security.
DirectoryResult CreateDirectoryAt(const wchar_t* path);

// Creates the directory `name` in the held directory `parent`, or accepts a
// plain directory already there, and holds it in `*held` (see
// held_directory.h); a link at the name is never followed.
DirectoryResult CreateDirectoryIn(HANDLE parent, const wchar_t* name, Znapi::FileHandle* held);

// Creates one directory or accepts an existing one. Any other outcome is
// reported ("Failed to create directory "<path>"") and ends the process with
// exit code 1.
void CreateDirectoryOrExit(const wchar_t* path);

// The report text for a directory that could not be created.
const wchar_t* DirectoryFailureFormat();
