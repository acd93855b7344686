// Creating the directories of the installed tree.
#pragma once

enum class DirectoryResult {
    Created,
    AlreadyThere,     // an existing directory: accepted
    FileInTheWay,     // something that is not a directory has the name
    Failed,           // any other failure, a missing parent among them
};

// Creates the last component of `path` with default security.
DirectoryResult CreateDirectoryAt(const wchar_t* path);

// Creates one directory or accepts an existing one. Any other outcome is
// reported ("Failed to create directory "<path>"") and ends the process with
// exit code 1.
void CreateDirectoryOrExit(const wchar_t* path);

// True when what stands at `path` itself (not what it may point to) is a
// link or another reparse point.
bool IsReparsePoint(const wchar_t* path);

// The report text for a directory that could not be created.
const wchar_t* DirectoryFailureFormat();
