// Writing the kit into the chosen folder.
#pragma once

// Creates the folder g_extractFolder (normalised as the preview shows it), the
// eight directories of the tree and the thirty payload files. Shows nothing
// and returns on success. A missing resource or a directory that cannot be
// created is reported at once; files that cannot be written are reported
// together after all the others are written. Each report ends the process
// with exit code 1.
void ExtractPayload();
