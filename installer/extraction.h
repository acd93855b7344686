// Writing the kit into the chosen folder.
#pragma once

// Creates the folder g_extractFolder (normalised as the preview shows it), the
// eight directories of the tree and the thirty payload files. Shows nothing
// and returns on success. A missing resource, or a directory that cannot be
// created for any reason but something standing in its place, is reported at
// once. A file or link in place of a tree directory, and the files that
// cannot be written (those below such a directory among them), are reported
// together after all the others are written. Each report ends the process
// with exit code 1. Links in the tree are never followed: the folder and the
// tree's directories are held open from when they are made or found until
// the files are written, and each name is opened through its directory's
// handle, so nothing that takes a directory's name meanwhile leads anywhere.
void ExtractPayload();
