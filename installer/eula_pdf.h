// The agreement as a PDF document in the current directory.
#pragma once

// Writes the agreement PDF into the current directory unless a file of that
// name is there already, then opens it with its associated program. Returns
// only on success; otherwise reports "Failed to open EULA pdf, aborting." and
// ends the process with exit code 1.
void OpenEulaPdf();
